// The status text's lock in the program as it starts, used with the mouse and keys: while a drop
// of many items relinks them one by one, the bars keep saying which ("Relinking NAME (k of n)"),
// whatever linking refuses meanwhile; the same refusal after a drop of one item shows.
#include "e2e/OutputsSteps.h"

#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "items/Tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

const char* const kNeitherOpens = "These items cannot connect because neither item opens.";

bool HasText(const std::vector<wxString>& v, const wxString& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

// The texts from the first that begins with sFirst up to the first sLast, both included; empty
// when there is no sFirst.
std::vector<wxString> TextsBetween(const std::vector<wxString>& v, const wxString& sFirst, const wxString& sLast)
{
    auto itFirst = std::find_if(v.begin(), v.end(), [&](const wxString& s) { return s.StartsWith(sFirst); });
    if (itFirst == v.end())
        return {};
    auto itLast = std::find(itFirst, v.end(), sLast);
    return std::vector<wxString>(itFirst, itLast == v.end() ? v.end() : itLast + 1);
}

// The texts one to a line, for failure output.
std::string Lines(const std::vector<wxString>& v)
{
    std::string s;
    for (const wxString& sText : v)
        s += std::string(sText.utf8_str()) + "\n";
    return s;
}

} // namespace

TEST(Workspace, RelinkingManyDroppedItemsKeepsItsProgressTextOverRefusals)
{
    ProgramUnderTest& p = Program();
    // Thirty-one logs, which have no link spots, in rows, two loads one on the other (their link
    // spots meet, and neither opens) and a third load apart.
    const std::string sScene = p.WorkFile("many-items.txt");
    {
        std::ofstream scene(sScene);
        for (int i = 0; i < 31; ++i)
            scene << "gear log" << i << " QPX-Log.kqd " << 120 + (i % 8) * 90 << " " << 120 + (i / 8) * 90 << "\n";
        scene << "gear loadA QPX-Load.kqd 900 200\ngear loadB QPX-Load.kqd 900 200\n"
              << "gear loadC QPX-Load.kqd 880 420\n";
    }
    ASSERT_TRUE(kve2e::OpenScene(sScene, "many-items.tqf")) << p.MessagesText();
    p.FitDocumentOnScreen();
    const int n = p.Doc().GetToolCount();
    ASSERT_EQ(n, 34);
    ASSERT_EQ(p.Frame().m_bIgnoreGearOpening, 0);
    CTool* pLog = nullptr;
    CTool* pStacked = nullptr;
    CTool* pApart = nullptr;
    for (int i = 0; i < n; ++i)
    {
        CTool* pTool = p.Doc().GetTool(i);
        if (pTool->GetName(true) == "Log")
            pLog = pTool;
        else
            (ProgramUnderTest::ItemCentre(pTool).y > 300 ? pApart : pStacked) = pTool;
    }
    ASSERT_NE(pLog, nullptr);
    ASSERT_NE(pStacked, nullptr);
    ASSERT_NE(pApart, nullptr);
    const wxRect rcWorkspace = p.Workspace()->GetScreenRect();
    ASSERT_TRUE(rcWorkspace.Contains(p.ItemOnScreen(pLog)));
    ASSERT_TRUE(rcWorkspace.Contains(p.ItemOnScreen(pApart)));

    // Everything chosen with Ctrl+A and dragged a little by one of the logs.
    p.Click(wxPoint(rcWorkspace.GetRight() - 30, rcWorkspace.GetBottom() - 30));
    p.Workspace()->SetFocus();
    p.Key('A', wxMOD_CONTROL);
    ASSERT_TRUE(p.SettleUntil([&] { return p.Doc().GetSelectedCount(false, false) == n; }));
    p.ForgetBarTexts();
    const wxPoint ptGrip = p.ItemOnScreen(pLog);
    p.DragInWorkspace(ptGrip, ptGrip + wxPoint(40, 30), pLog);
    p.Settle();

    // Whichever bar shows the progress, it counts every item in turn up to "Updating...", and
    // the refusals met on the way do not come between.
    const bool bMessageBar = std::any_of(p.MessageBarTexts().begin(), p.MessageBarTexts().end(),
                                         [](const wxString& s) { return s.StartsWith("Relinking "); });
    const std::vector<wxString>& vBar = bMessageBar ? p.MessageBarTexts() : p.StatusBarTexts();
    const std::vector<wxString> vShown = TextsBetween(vBar, "Relinking ", "Updating...");
    ASSERT_EQ(vShown.size(), static_cast<size_t>(n + 1)) << Lines(vBar);
    for (int k = 1; k <= n; ++k)
    {
        const wxString& s = vShown[static_cast<size_t>(k - 1)];
        EXPECT_TRUE(s.StartsWith("Relinking ") && s.EndsWith(wxString::Format(" (%d of %d)", k, n))) << s;
    }
    EXPECT_EQ(vShown.back(), "Updating...");
    EXPECT_FALSE(HasText(p.MessageBarTexts(), kNeitherOpens));
    EXPECT_FALSE(HasText(p.StatusBarTexts(), kNeitherOpens));
    p.Screenshot("e2e-relinked-many-items");

    // The third load dropped alone with its link spot on theirs meets the same refusal: it shows.
    p.Click(wxPoint(rcWorkspace.GetRight() - 30, rcWorkspace.GetBottom() - 30));
    ASSERT_TRUE(p.SettleUntil([&] { return p.Doc().GetSelectedCount(false, false) == 0; }));
    p.ForgetBarTexts();
    const wxPoint ptApart = p.ItemOnScreen(pApart);
    p.DragInWorkspace(ptApart, ptApart + (p.LinkspotOnScreen(pStacked, 0) - p.LinkspotOnScreen(pApart, 0)), pApart);
    EXPECT_TRUE(p.SettleUntil([&] {
        return HasText(p.MessageBarTexts(), kNeitherOpens) || HasText(p.StatusBarTexts(), kNeitherOpens);
    })) << Lines(p.MessageBarTexts()) << Lines(p.StatusBarTexts());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
