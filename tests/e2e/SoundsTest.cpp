// The program's sounds as a user hears them: a carabiner linked to an anchor with the mouse
// clicks through the desktop's sound server (a private one here, whose output is recorded),
// "Enable Sounds" off keeps it silent, a refused link sounds the refusal, not the click, and
// with no sound server the link is silent and nothing is shown.
#include "e2e/ProgramUnderTest.h"

#include "app/MainFrame.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "items/Tool.h"
#include "items/ToolTypes.h"
#include "platform/Resources.h"
#include "support/SoundServer.h"
#include "view/ToskerView.h"

#include <fstream>
#include <string>

#include <gtest/gtest.h>

using kve2e::Program;
using kve2e::ProgramUnderTest;
using namespace kvtest;

namespace {

// The middle of a gear's icon in the gear pane, scrolled into view.
wxPoint GearIcon(ProgramUnderTest& p, const wxString& sName)
{
    CGearPaneWindow* pPane = p.GearPane(GEAR_PANE_ICONS);
    const int iGear = p.GearIndex(sName);
    if (!pPane || iGear < 0)
        return wxPoint(-1, -1);
    pPane->GetGearRowScreenRect(iGear);
    p.Settle(5);
    return ProgramUnderTest::CentreOf(pPane->GetGearRowScreenRect(iGear));
}

CTool* PlaceAnchor(ProgramUnderTest& p, int x, int y)
{
    return p.DragGearIn(GearIcon(p, "anchor bolt"), p.Workspace()->ClientToScreen(wxPoint(x, y)));
}

// A carabiner dragged from the gear pane so that its upper linkspot lands on the item's.
CTool* HangCarabinerFrom(ProgramUnderTest& p, const CTool* pItem, int iLinkspot)
{
    return p.DragGearIn(GearIcon(p, "steel carabiner"), p.LinkspotOnScreen(pItem, iLinkspot), 0);
}

SoundShape ShapeOfResource(int id) { return ShapeOfWave(GetResourceBytes(static_cast<unsigned>(id))); }

// What the sound server played while fnAct ran and a second and a half after it.
template <typename Act>
SoundShape Hear(ProgramUnderTest& p, PrivateSoundServer& server, Act fnAct)
{
    if (!server.StartRecording())
        return SoundShape{-1, -1};
    fnAct();
    p.Settle(150);
    return ShapeOfSamples(server.StopRecording(), PrivateSoundServer::kRecordRate);
}

// Lines of the program's debug log that speak of the sound server.
int SoundServerLogLines(ProgramUnderTest& p)
{
    std::ifstream in(p.GearFolder() / "debug.log");
    int n = 0;
    for (std::string s; std::getline(in, s);)
        n += s.find("sound server") != std::string::npos;
    return n;
}

} // namespace

TEST(Sounds, ALinkClicksThroughTheSoundServerAndARefusalSoundsTheRefusal)
{
    auto& p = Program();
    PrivateSoundServer server;
    if (!server.IsRunning())
        GTEST_SKIP() << "No private sound server could start here, so nothing can be heard: " << server.Problem();
    server.UseFromThisProcess();
    ASSERT_TRUE(p.Frame().m_bEnableSounds);
    const SoundShape click = ShapeOfResource(IDW_CLICK);
    const SoundShape refused = ShapeOfResource(IDW_REFUSED);
    // The two are told apart by how long and how loud they are.
    ASSERT_FALSE(SoundsLike(click, refused)) << Describe(click) << " / " << Describe(refused);

    CTool* pAnchor = PlaceAnchor(p, 300, 80);
    ASSERT_NE(pAnchor, nullptr) << p.MessagesText();
    CTool* pBiner = nullptr;
    const SoundShape link = Hear(p, server, [&] { pBiner = HangCarabinerFrom(p, pAnchor, 0); });
    ASSERT_NE(pBiner, nullptr);
    EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), 1);
    // A carabiner clicks, the anchor makes no sound of its own: the click is heard.
    EXPECT_TRUE(SoundsLike(link, click)) << "heard " << Describe(link) << ", the click is " << Describe(click);
    EXPECT_FALSE(SoundsLike(link, refused)) << Describe(link);

    // Two anchors cannot link, as neither opens: one dropped on the other is refused.
    CTool* pFixed = PlaceAnchor(p, 700, 80);
    CTool* pOther = PlaceAnchor(p, 700, 300);
    ASSERT_NE(pFixed, nullptr);
    ASSERT_NE(pOther, nullptr);
    const SoundShape refusal = Hear(p, server, [&] {
        const wxPoint ptGrip = p.ItemOnScreen(pOther);
        p.DragInWorkspace(ptGrip, ptGrip + (p.LinkspotOnScreen(pFixed, 0) - p.LinkspotOnScreen(pOther, 0)), pOther);
    });
    EXPECT_EQ(pOther->m_oLinkspots.GetLinkCount(), 0);
    EXPECT_EQ(p.ItemOnScreen(pOther), p.ItemOnScreen(pFixed)) << "the anchor was not dropped on the other";
    EXPECT_TRUE(SoundsLike(refusal, refused)) << "heard " << Describe(refusal) << ", the refusal is "
                                              << Describe(refused);
    EXPECT_FALSE(SoundsLike(refusal, click)) << Describe(refusal);
    EXPECT_TRUE(p.Messages().empty()) << p.MessagesText();
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    EXPECT_EQ(SoundServerLogLines(p), 0);
}

TEST(Sounds, WithEnableSoundsOffTheLinkIsSilent)
{
    auto& p = Program();
    PrivateSoundServer server;
    if (!server.IsRunning())
        GTEST_SKIP() << "No private sound server could start here, so nothing can be heard: " << server.Problem();
    server.UseFromThisProcess();
    p.Frame().m_bEnableSounds = 0;

    CTool* pAnchor = PlaceAnchor(p, 300, 80);
    ASSERT_NE(pAnchor, nullptr) << p.MessagesText();
    CTool* pBiner = nullptr;
    const SoundShape link = Hear(p, server, [&] { pBiner = HangCarabinerFrom(p, pAnchor, 0); });
    ASSERT_NE(pBiner, nullptr);
    EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), 1);
    ASSERT_GE(link.dLoudestRms, 0.0) << "nothing was recorded";
    EXPECT_EQ(link.dLoudSeconds, 0.0) << Describe(link);
    EXPECT_LT(link.dLoudestRms, 30.0) << Describe(link);
}

TEST(Sounds, WithoutASoundServerTheLinkIsSilentAndNothingIsShown)
{
    auto& p = Program();
    UseNoSoundServer();
    ASSERT_TRUE(p.Frame().m_bEnableSounds);

    CTool* pAnchor = PlaceAnchor(p, 300, 80);
    ASSERT_NE(pAnchor, nullptr) << p.MessagesText();
    CTool* pBiner = HangCarabinerFrom(p, pAnchor, 0);
    ASSERT_NE(pBiner, nullptr);
    // A second link finds no server either.
    CTool* pSecond = HangCarabinerFrom(p, pBiner, 1);
    ASSERT_NE(pSecond, nullptr);
    p.Settle(50);
    EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_EQ(pBiner->m_oLinkspots.GetLinkCount(), 2);
    EXPECT_TRUE(p.Messages().empty()) << p.MessagesText();
    EXPECT_TRUE(p.ShownDialogs().empty());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    // The debug log notes it once for the run.
    EXPECT_EQ(SoundServerLogLines(p), 1);
    p.Screenshot("e2e-sounds-no-server");
}
