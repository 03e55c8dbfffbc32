// A rigger's gear choices outlive the program: gear removed from a gear pane and in the Gear
// Manager stays removed after File > Exit and a new start, and the preferences file holds both.
#include "e2e/OutputsSteps.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/wx/ToskerWxApp.h"
#include "foundation/Prefs.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearManager.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearDragSource.h"
#include "gear_library/wx/GearManagerDlg.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "item_kinds/Addin.h"
#include "platform/KindCast.h"
#include "platform/MessageFacade.h"

#include <gtest/gtest.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Runs this test again in a process of its own, over the folders of sRoot, at one step.
std::string RunStep(const std::string& sRoot, const char* sStep, const wxString& sPaneGear, const wxString& sManagerGear)
{
    const std::string sSelf = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string sCommand = "KELVANE_E2E_ROOT=" + Quoted(sRoot) + " KELVANE_E2E_STEP=" + sStep +
                                 " KELVANE_E2E_PANE_GEAR=" + Quoted(sPaneGear.utf8_string()) +
                                 " KELVANE_E2E_MANAGER_GEAR=" + Quoted(sManagerGear.utf8_string()) + " timeout 200 " +
                                 Quoted(sSelf) + " --gtest_filter=GearChoices.* 2>&1";
    std::string sOutput;
    FILE* pipe = popen(sCommand.c_str(), "r");
    if (!pipe)
        return "cannot start " + sCommand;
    char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
        sOutput.append(buffer, n);
    const int iStatus = pclose(pipe);
    return iStatus == 0 && sOutput.find("[  PASSED  ] 1 test") != std::string::npos ? std::string() : sOutput;
}

wxString FromEnv(const char* sName) { return wxString::FromUTF8(std::getenv(sName) ? std::getenv(sName) : ""); }

// A gear file's item whose name no other item's name holds and that types as plain letters,
// digits and blanks (the Gear Manager's filter gets it typed); the iSkip-th such.
wxString DistinctGearName(ProgramUnderTest& p, int iSkip)
{
    const auto& v = p.Frame().GetGearArray()->m_vAllGear;
    for (const CTool* pTool : v)
    {
        if (!pTool->IsAddin())
            continue;
        const wxString sName = pTool->GetName(true);
        bool bDistinct = !sName.empty();
        for (const wxUniChar c : sName)
            bDistinct = bDistinct && (wxIsalnum(c) || c == ' ') && c < 128;
        for (const CTool* pOther : v)
            bDistinct = bDistinct && (pOther == pTool || !pOther->GetName(true).Lower().Contains(sName.Lower()));
        if (bDistinct && iSkip-- == 0)
            return sName;
    }
    return wxString();
}

// Whether a Gear Manager list shows a row of that name.
bool Lists(wxListCtrl* pList, const wxString& sName)
{
    for (int i = 0; i < pList->GetItemCount(); ++i)
        if (pList->GetItemText(i) == sName)
            return true;
    return false;
}

bool InCatalogue(ProgramUnderTest& p, const wxString& sName)
{
    for (const CTool* pTool : p.Frame().GetGearArray()->m_vAllGear)
        if (pTool->GetName(true) == sName)
            return true;
    return false;
}

int CatalogueIndex(ProgramUnderTest& p, const wxString& sName)
{
    const auto& v = p.Frame().GetGearArray()->m_vAllGear;
    for (size_t i = 0; i < v.size(); ++i)
        if (v[i]->GetName(true) == sName)
            return static_cast<int>(i);
    return -1;
}

// The first run: the rigger removes one item in the gear pane and one in the Gear Manager,
// then leaves through File > Exit.
void RemoveBothAndExit(ProgramUnderTest& p, const wxString& sPaneGear, const wxString& sManagerGear)
{
    CGearPaneWindow* pPane = p.GearPane(GEAR_PANE_ICONS);
    ASSERT_NE(pPane, nullptr);
    const int iGear = CatalogueIndex(p, sPaneGear);
    ASSERT_GE(iGear, 0) << sPaneGear;
    pPane->GetGearRowScreenRect(iGear);
    p.Settle(5);
    const wxRect rcRow = pPane->GetGearRowScreenRect(iGear);
    ASSERT_FALSE(rcRow.IsEmpty());
    p.Click(wxPoint(rcRow.x + std::min(rcRow.width / 2, 10), rcRow.y + rcRow.height / 2));
    ASSERT_EQ(pPane->GetPane().GetSelectedGearIndex(), iGear);
    // "Remove ...?" Yes; "open the Gear Manager ...?" takes its default, No.
    p.AnswerDialog("Kelvane", WXK_RETURN);
    p.AnswerDialog("Kelvane", WXK_RETURN);
    const wxPoint ptRemove = kve2e::ToolOnScreen(pPane->GetToolBar(), ID_GP_REMOVE);
    ASSERT_NE(ptRemove, wxDefaultPosition);
    p.Click(ptRemove);
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    ASSERT_EQ(p.Messages().size(), 2u) << p.MessagesText();
    EXPECT_EQ(p.Messages()[0].iAnswer, IDYES) << p.MessagesText();
    EXPECT_EQ(p.Messages()[1].iAnswer, IDNO) << p.MessagesText();

    bool bRemoved = false;
    // The Gear Manager's first load asks whether to hide the theatrical and the firefighting
    // gear, before the rigger gets to it: both times No.
    p.AnswerDialog("Kelvane", WXK_ESCAPE);
    p.AnswerDialog("Kelvane", WXK_ESCAPE);
    std::function<void(const kve2e::ShownDialog&)> useManager = [&](const kve2e::ShownDialog& d) {
        auto* pDlg = dynamic_cast<CGearManagerDlg*>(d.pDialog);
        ASSERT_NE(pDlg, nullptr);
        // A box shown while an answer runs waits in a loop the answering timer cannot reach,
        // so the load and its questions are left to the dialog's own loop, and the rigger
        // comes back to the dialog once its gear is in.
        if (!pDlg->GetManager().IsGearLoaded())
            return p.AnswerDialogWith("Gear Manager", useManager);
        // Whatever goes wrong in it, the rigger closes the Gear Manager at the end.
        const auto work = [&] {
            p.Settle(5);
            // The pane's choice is already in the manager's lists.
            EXPECT_FALSE(Lists(pDlg->GetList(GM_USED), sPaneGear));
            // The filter narrows the lists to the item; a click on its row, then Remove.
            auto* pFilter = KindCast<wxTextCtrl>(pDlg->GetControl(IDC_GM_FILTER));
            ASSERT_NE(pFilter, nullptr);
            p.Click(ProgramUnderTest::CentreOf(pFilter));
            p.Type(sManagerGear);
            p.Settle(10);
            wxListCtrl* pUsed = pDlg->GetList(GM_USED);
            ASSERT_GE(pUsed->GetItemCount(), 1);
            ASSERT_EQ(pUsed->GetItemText(0), sManagerGear);
            wxRect rcRow;
            ASSERT_TRUE(pUsed->GetItemRect(0, rcRow, wxLIST_RECT_LABEL));
            p.Click(GetListMouseWindow(pUsed)->ClientToScreen(ProgramUnderTest::CentreOf(rcRow)));
            p.ClickWindow(pDlg->GetControl(IDC_GM_REMOVE));
            p.Settle(5);
            bRemoved = !Lists(pDlg->GetList(GM_USED), sManagerGear);
        };
        work();
        p.ClickWindow(pDlg->FindWindow(wxID_OK));
    };
    p.AnswerDialogWith("Gear Manager", useManager);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_MANAGER));
    ASSERT_TRUE(p.WaitForAnswers(60000)) << p.MessagesText();
    p.Settle();
    EXPECT_TRUE(bRemoved);
    ASSERT_EQ(p.Messages().size(), 4u) << p.MessagesText();
    EXPECT_TRUE(p.Messages()[2].sText.Contains("theatrical")) << p.MessagesText();
    // Closing reloads the panes with the manager's choice, already saved.
    EXPECT_FALSE(InCatalogue(p, sManagerGear));
    EXPECT_FALSE(InCatalogue(p, sPaneGear));
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();

    ASSERT_TRUE(p.ClickRibbonCommand(ID_APP_EXIT));
    p.Settle();
    EXPECT_EQ(p.App().GetMainFrameWindow(), nullptr);
}

// The second run, a new start over the same folders.
void CheckBothStayRemoved(ProgramUnderTest& p, const wxString& sPaneGear, const wxString& sManagerGear)
{
    EXPECT_FALSE(InCatalogue(p, sPaneGear));
    EXPECT_FALSE(InCatalogue(p, sManagerGear));
    EXPECT_GE(p.GearIndex("pulley"), 0);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace

TEST(GearChoices, GearRemovedInAPaneAndInTheGearManagerStaysRemovedAfterExitAndANewStart)
{
    auto& p = Program();
    const wxString sStep = FromEnv("KELVANE_E2E_STEP");
    if (sStep == "remove")
        return RemoveBothAndExit(p, FromEnv("KELVANE_E2E_PANE_GEAR"), FromEnv("KELVANE_E2E_MANAGER_GEAR"));
    if (sStep == "check")
        return CheckBothStayRemoved(p, FromEnv("KELVANE_E2E_PANE_GEAR"), FromEnv("KELVANE_E2E_MANAGER_GEAR"));

    // This process drives two runs of the program over folders of their own.
    const wxString sPaneGear = DistinctGearName(p, 0);
    const wxString sManagerGear = DistinctGearName(p, 1);
    ASSERT_FALSE(sPaneGear.empty());
    ASSERT_FALSE(sManagerGear.empty());
    const std::filesystem::path root = p.Root() / "runs";
    for (const char* sFolder : {"gear", "config", "data", "cache", "tmp", "home", "work"})
        std::filesystem::create_directories(root / sFolder);
    const std::string sRemoved = RunStep(root.string(), "remove", sPaneGear, sManagerGear);
    ASSERT_TRUE(sRemoved.empty()) << sRemoved;
    const std::string sPrefs = ReadFile(root / "gear" / "Kelvane-Prefs.xml");
    const std::string sChecked = RunStep(root.string(), "check", sPaneGear, sManagerGear);
    EXPECT_TRUE(sChecked.empty()) << sChecked;
    // Both choices are in the file, each marked unused.
    CPrefs names;
    for (const wxString& sName : {sPaneGear, sManagerGear})
    {
        const CTool* pTool = p.GearPrototype(CatalogueIndex(p, sName));
        ASSERT_NE(pTool, nullptr);
        const std::string sTag = names.GetGearTagName(ADDIN_TYPE_ID, pTool->GetGearFilename()).utf8_string();
        EXPECT_NE(sPrefs.find("<" + sTag + ">Unused</" + sTag + ">"), std::string::npos) << sTag << "\n" << sPrefs;
    }
}
