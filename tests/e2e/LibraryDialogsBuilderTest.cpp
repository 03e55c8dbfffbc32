// The gear library's windows, the small dialogs and the Gear Builder in the program as it starts,
// used with the mouse and keys: the icon pane's small icons standing in rows, the folder tree's
// picture over the whole row, the Gear Manager's icons and the picture it drags, the help page a
// dialog makes current while it is up, and the Gear Builder's instructions over a disabled
// control, a label and blank space.
#include "e2e/OutputsSteps.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/wx/ComboBoxSeparator.h"
#include "app/wx/MainFrameWindow.h"
#include "editing_ui/wx/OptionsSheetDialog.h"
#include "editing_ui/wx/RopeLengthDialog.h"
#include "editing_ui/SnippetList.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "gear_builder/GearBuilderHelpTexts.h"
#include "gear_builder/GearBuilderIds.h"
#include "gear_builder/GearBuilderShell.h"
#include "gear_builder/wx/GearBuilderDialog.h"
#include "gear_builder/wx/GearFileNameWindow.h"
#include "gear_builder/wx/ProcessFilesDialog.h"
#include "gear_library/GearManager.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearDragSource.h"
#include "gear_library/wx/GearIconGrid.h"
#include "gear_library/wx/GearManagerDlg.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "platform/Settings.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>
#include <wx/vlbox.h>

#include <filesystem>
#include <set>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

// Rests the pointer on ptScreen until fnShown says what it shows is up. GTK may hold the last
// motion of a still pointer until another event comes; a hand never rests quite still, so the
// pointer trembles by a pixel meanwhile.
bool HoverUntil(ProgramUnderTest& p, wxPoint ptScreen, const std::function<bool()>& fnShown)
{
    p.MoveTo(ptScreen);
    for (int i = 0; i < 30; ++i)
    {
        if (p.SettleUntil(fnShown, 100))
            return true;
        p.MoveTo(ptScreen + wxPoint(i % 2 ? 0 : 1, 0));
    }
    return fnShown();
}

// Every page the frame was asked to open in the browser.
std::vector<wxString>& OpenedAddresses()
{
    static std::vector<wxString> addresses;
    return addresses;
}

void CatchBrowser(kvtest::CFrameDialogsRecorder& dialogs)
{
    GetSettings().SetString("Settings", "Help Site Address", "https://help.example.org/");
    dialogs.fnOpenBrowser = [](const wxString& sAddress) {
        OpenedAddresses().push_back(sAddress);
        return true;
    };
}

bool OpenedPage(const char* pszPage)
{
    for (const wxString& s : OpenedAddresses())
        if (s.Contains(pszPage))
            return true;
    return false;
}

// A point of the window's client area that no child window covers, found on a coarse grid.
bool BlankPoint(wxWindow* pWindow, wxPoint* pScreen)
{
    const wxSize size = pWindow->GetClientSize();
    for (int y = size.y - 12; y > 12; y -= 9)
        for (int x = size.x - 12; x > 12; x -= 9)
        {
            const wxPoint pt = pWindow->ClientToScreen(wxPoint(x, y));
            bool bCovered = false;
            for (wxWindow* pChild : pWindow->GetChildren())
                if (pChild->IsShown() && pChild->GetScreenRect().Inflate(4).Contains(pt))
                    bCovered = true;
            if (!bCovered)
            {
                *pScreen = pt;
                return true;
            }
        }
    return false;
}

// Rests the pointer on a point until the Gear Builder's instructions stop changing.
wxString InstructionsAt(CGearBuilderDialog& builder, wxPoint ptScreen)
{
    ProgramUnderTest& p = Program();
    p.MoveTo(ptScreen);
    p.Settle(30);
    return builder.GetShell().GetForm().GetText(IDC_GB_INSTRUCTIONS);
}

} // namespace

TEST(LibraryWindows, SmallIconsStandInRowsAndTheFolderTreeShowsAPictureOverTheWholeRow)
{
    ProgramUnderTest& p = Program();
    CGearPaneWindow* pIcons = p.GearPane(GEAR_PANE_ICONS);
    ASSERT_NE(pIcons, nullptr);
    CGearIconGrid* pGrid = pIcons->GetIconGrid();
    ASSERT_NE(pGrid, nullptr);
    ASSERT_TRUE(pGrid->IsShownOnScreen());

    // Small icons are the pane's first view; otherwise its Small Icons button, as the user clicks it.
    if (pIcons->GetPane().GetListStyle() != GEAR_LIST_SMALL_ICONS)
    {
        const wxPoint ptSmall = kve2e::ToolOnScreen(pIcons->GetToolBar(), ID_GP_SMALL_ICONS);
        ASSERT_NE(ptSmall, wxDefaultPosition);
        p.Click(ptSmall);
        p.Settle();
    }
    ASSERT_EQ(pIcons->GetPane().GetListStyle(), GEAR_LIST_SMALL_ICONS);
    ASSERT_FALSE(pGrid->IsLarge());
    ASSERT_GT(pGrid->GetItemCount(), 10);
    // Short names share a row, each entry to the right of the one before.
    int nShared = 0;
    for (int i = 1; i < pGrid->GetItemCount(); ++i)
        if (pGrid->GetRowOf(i) == pGrid->GetRowOf(i - 1))
        {
            ++nShared;
            EXPECT_GT(pGrid->GetItemRect(i).x, pGrid->GetItemRect(i - 1).GetRight()) << i;
        }
    EXPECT_GT(nShared, 0);
    EXPECT_LT(pGrid->GetRowOf(pGrid->GetItemCount() - 1) + 1, pGrid->GetItemCount());
    p.Screenshot("e2e-icon-pane-small-icons", pIcons);

    // The mouse on an entry of the small icons shows its picture beside the pointer.
    const wxRect rcFirst = pGrid->GetIconRect(0);
    EXPECT_TRUE(HoverUntil(p, pGrid->ClientToScreen(ProgramUnderTest::CentreOf(rcFirst)),
                           [&] { return pIcons->IsPreviewShown(); }));

    // The folder tree: the picture shows with the pointer far right of a gear's label, on its row.
    CGearPaneWindow* pFolders = p.GearPane(GEAR_PANE_FOLDERS);
    ASSERT_NE(pFolders, nullptr);
    if (!pFolders->IsShownOnScreen())
    {
        ASSERT_TRUE(p.ClickRibbonCommand(ID_PANE_FOLDERS));
    }
    ASSERT_TRUE(pFolders->IsShownOnScreen());
    const int iLoad = p.GearIndex("load");
    ASSERT_GE(iLoad, 0);
    pFolders->GetGearRowScreenRect(iLoad);
    p.Settle(5);
    const wxRect rcLabel = pFolders->GetGearRowScreenRect(iLoad);
    ASSERT_FALSE(rcLabel.IsEmpty());
    const wxRect rcTree = pFolders->GetTree()->GetScreenRect();
    const wxPoint ptRowEnd(rcTree.GetRight() - 8, rcLabel.y + rcLabel.height / 2);
    ASSERT_GT(ptRowEnd.x, rcLabel.GetRight());
    EXPECT_TRUE(HoverUntil(p, ptRowEnd, [&] { return pFolders->IsPreviewShown(); }));
    // On a folder's row there is no picture.
    wxTreeCtrl* pTree = pFolders->GetTree();
    pTree->EnsureVisible(pTree->GetRootItem());
    p.Settle(5);
    wxRect rcRoot;
    ASSERT_TRUE(pTree->GetBoundingRect(pTree->GetRootItem(), rcRoot, true));
    const wxPoint ptRoot = pTree->ClientToScreen(wxPoint(pTree->GetClientSize().x - 8, rcRoot.y + rcRoot.height / 2));
    for (int i = 4; i >= 0; --i)
    {
        p.MoveTo(ptRoot + wxPoint(-2 * i, 0));
        p.Settle(3);
    }
    EXPECT_TRUE(p.SettleUntil([&] { return !pFolders->IsPreviewShown(); }, 3000));
}

TEST(LibraryWindows, TheGearManagerListsIconsAndDragsAPictureOfSeveralEntries)
{
    ProgramUnderTest& p = Program();
    // The first opening's two questions about theatrical and firefighting gear were answered before.
    GetSettings().SetInt("Settings", "Asked About Theatrical and Fire", 1);
    bool bRan = false;
    p.AnswerDialogWith("Gear Manager", [&](const kve2e::ShownDialog& d) {
        auto* pManager = dynamic_cast<CGearManagerDlg*>(d.pDialog);
        ASSERT_NE(pManager, nullptr);
        // Loading every gear file takes its time on a busy machine.
        ASSERT_TRUE(p.SettleUntil([pManager] { return pManager->GetManager().IsGearLoaded(); }, 30000));
        p.Settle();
        wxListCtrl* pUsed = pManager->GetList(GM_USED);
        wxListCtrl* pUnused = pManager->GetList(GM_UNUSED);
        ASSERT_GE(pUsed->GetItemCount(), 3);
        ASSERT_NE(pUsed->GetImageList(wxIMAGE_LIST_SMALL), nullptr);
        EXPECT_EQ(pUsed->GetImageList(wxIMAGE_LIST_SMALL)->GetImageCount(), pUsed->GetItemCount());
        const int nUnused = pUnused->GetItemCount();
        p.Screenshot("e2e-gear-manager", pManager);

        // Two entries chosen with a click and a Ctrl+click, then dragged onto the other list.
        const auto entry = [&](long i) {
            wxRect rc;
            pUsed->EnsureVisible(i);
            pUsed->GetItemRect(i, rc, wxLIST_RECT_LABEL);
            return GetListMouseWindow(pUsed)->ClientToScreen(rc.GetPosition() + wxPoint(12, rc.height / 2));
        };
        p.Click(entry(0));
        wxUIActionSimulator sim;
        sim.KeyDown(WXK_CONTROL);
        p.Click(entry(1));
        sim.KeyUp(WXK_CONTROL);
        p.Settle(5);
        ASSERT_EQ(pUsed->GetSelectedItemCount(), 2);
        // The press is on the first entry, away from the last click, so it is no double-click.
        p.Settle(50);
        const wxPoint ptFrom = entry(0);
        const wxPoint ptTo = ProgramUnderTest::CentreOf(pUnused->GetScreenRect());
        sim.MouseMove(ptFrom);
        p.Settle(3);
        sim.MouseDown();
        p.Settle(3);
        // The drag begins inside the list, as a hand starts it, then heads for the other list.
        for (int i = 1; i <= 4; ++i)
        {
            sim.MouseMove(ptFrom + wxPoint(4 * i, 2 * i));
            p.Settle(3);
        }
        const wxPoint ptStart = ptFrom + wxPoint(16, 8);
        for (int i = 1; i <= 10; ++i)
        {
            sim.MouseMove(ptStart + (ptTo - ptStart) * i / 10);
            p.Settle(3);
        }
        ASSERT_NE(pManager->GetDragImage(), nullptr);
        EXPECT_TRUE(pManager->GetDragImage()->IsShownOnScreen());
        EXPECT_EQ(pManager->GetDragImage()->GetName(), "2 items");
        p.Screenshot("e2e-gear-manager-dragging", pManager);
        sim.MouseUp();
        p.Settle();
        EXPECT_EQ(pManager->GetDragImage(), nullptr);
        EXPECT_EQ(pUnused->GetItemCount(), nUnused + 2);
        EXPECT_EQ(pUnused->GetSelectedItemCount(), 2);
        bRan = true;
        p.Key(WXK_ESCAPE);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_MANAGER));
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    EXPECT_TRUE(bRan);
}

TEST(LibraryWindows, TheGearManagersCategoryRowsStandApartAndAClickPicksTheRowUnderIt)
{
    ProgramUnderTest& p = Program();
    GetSettings().SetInt("Settings", "Asked About Theatrical and Fire", 1);
    bool bRan = false;
    p.AnswerDialogWith("Gear Manager", [&](const kve2e::ShownDialog& d) {
        auto* pManager = dynamic_cast<CGearManagerDlg*>(d.pDialog);
        ASSERT_NE(pManager, nullptr);
        ASSERT_TRUE(p.SettleUntil([pManager] { return pManager->GetManager().IsGearLoaded(); }, 30000));
        p.Settle();
        CComboBoxSeparator* pBox = pManager->GetCategoryBox();
        ASSERT_NE(pBox, nullptr);
        const std::vector<int> separators = pBox->GetSeparators();
        ASSERT_EQ(separators.size(), 2u);
        const int n = static_cast<int>(pBox->GetCount());
        ASSERT_GT(n, separators[1] + 1);

        // The row after each line and the last row, each picked with a click where it is drawn.
        for (const int iRow : {separators[0] + 1, separators[1] + 1, n - 1, separators[1]})
        {
            SCOPED_TRACE(pBox->GetString(iRow).ToStdString());
            p.Click(ProgramUnderTest::CentreOf(pBox->GetScreenRect()));
            ASSERT_TRUE(p.SettleUntil([pBox] { return pBox->IsPopupShown(); }));
            p.Settle(5);
            ASSERT_NE(pBox->GetPopupControl(), nullptr);
            auto* pList = dynamic_cast<wxVListBox*>(pBox->GetPopupControl()->GetControl());
            ASSERT_NE(pList, nullptr);
            // Every row shown holds its text's height and begins where the one above ends.
            wxRect rcAbove;
            for (int i = 0; i < n; ++i)
            {
                const wxRect rc = pList->GetItemRect(i);
                if (rc.IsEmpty())
                    continue;
                EXPECT_GE(rc.height, pList->GetTextExtent(pBox->GetString(i)).y) << i;
                if (!rcAbove.IsEmpty())
                    EXPECT_EQ(rc.y, rcAbove.GetBottom() + 1) << i;
                rcAbove = rc;
            }
            const wxRect rcRow = pList->GetItemRect(iRow);
            ASSERT_FALSE(rcRow.IsEmpty()) << "the row is not shown";
            // The lines after "All Gear" and "Other" are drawn under their rows (the pointer rests
            // on neither).
            if (iRow == separators[0] + 1)
            {
                const wxImage shot = p.Screenshot("e2e-gear-manager-categories", pList);
                for (const int iLine : separators)
                {
                    const wxRect rc = pList->GetItemRect(iLine);
                    ASSERT_FALSE(rc.IsEmpty());
                    const int y = rc.GetBottom() - 2;
                    int nDark = 0;
                    for (int x = rc.x + 4; x < rc.GetRight() - 4; ++x)
                        nDark += shot.GetRed(x, y) < 100 && shot.GetGreen(x, y) < 100 && shot.GetBlue(x, y) < 100;
                    EXPECT_GT(nDark, (rc.width - 8) * 3 / 4) << "no line under " << pBox->GetString(iLine);
                }
            }
            p.Click(pList->ClientToScreen(wxPoint(rcRow.x + rcRow.width / 3, rcRow.y + rcRow.height / 2)));
            ASSERT_TRUE(p.SettleUntil([pBox] { return !pBox->IsPopupShown(); }));
            p.Settle(5);
            EXPECT_EQ(pBox->GetSelection(), iRow);
            EXPECT_EQ(pManager->GetManager().GetCategory(), iRow);
        }
        bRan = true;
        p.Key(WXK_ESCAPE);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_MANAGER));
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    EXPECT_TRUE(bRan);
}

TEST(PropertiesAndDialogs, DialogsMakeTheirHelpPageCurrentAndOpenItFromHelpAndF1)
{
    ProgramUnderTest& p = Program();
    kvtest::CFrameDialogsRecorder dialogs;
    CatchBrowser(dialogs);
    EXPECT_TRUE(p.Frame().m_sCurrentHelpURL.empty());
    // A rig with ropes, whose lengths can be shown and which can be saved as a snippet.
    ASSERT_TRUE(kve2e::OpenScene("haul-3to1-z.txt", "haul.tqf")) << p.MessagesText();

    // Show Rope Lengths: its page while it is up, Help and F1 open it.
    p.AnswerDialogWith("Show Rope Lengths", [&](const kve2e::ShownDialog& d) {
        auto* pDialog = dynamic_cast<CRopeLengthDialog*>(d.pDialog);
        ASSERT_NE(pDialog, nullptr);
        EXPECT_EQ(p.Frame().m_sCurrentHelpURL, "rope_lengths.php");
        wxWindow* pHelp = pDialog->FindWindow(wxID_HELP);
        ASSERT_NE(pHelp, nullptr);
        p.ClickWindow(pHelp);
        EXPECT_TRUE(OpenedPage("rope_lengths.php"));
        EXPECT_TRUE(pDialog->IsShown());
        OpenedAddresses().clear();
        p.Key(WXK_F1);
        p.Settle(5);
        EXPECT_TRUE(OpenedPage("rope_lengths.php"));
        p.Key(WXK_ESCAPE);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_SHOW_ROPE_LENGTHS));
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    EXPECT_TRUE(p.Frame().m_sCurrentHelpURL.empty());

    // The Options sheet: each page its own page and its own Help button.
    OpenedAddresses().clear();
    p.AnswerDialogWith("Kelvane Options", [&](const kve2e::ShownDialog& d) {
        auto* pSheet = dynamic_cast<COptionsSheetDialog*>(d.pDialog);
        ASSERT_NE(pSheet, nullptr);
        wxBookCtrlBase* pBook = pSheet->GetBookCtrl();
        EXPECT_EQ(pBook->GetSelection(), 0);
        EXPECT_EQ(p.Frame().m_sCurrentHelpURL, "options_general.php");
        p.ClickWindow(pBook->GetPage(0)->FindWindow(wxID_HELP));
        EXPECT_TRUE(OpenedPage("options_general.php"));
        // The Updates tab, clicked where its label stands.
        for (int x = 4; x < pBook->GetSize().x && pBook->GetSelection() == 0; x += 6)
            if (pBook->HitTest(wxPoint(x, 10)) == 1)
                p.Click(pBook->GetScreenPosition() + wxPoint(x + 6, 12));
        p.Settle(5);
        ASSERT_EQ(pBook->GetSelection(), 1);
        EXPECT_EQ(p.Frame().m_sCurrentHelpURL, "options_updates.php");
        wxWindow* pHelp = pBook->GetPage(1)->FindWindow(wxID_HELP);
        ASSERT_NE(pHelp, nullptr);
        EXPECT_TRUE(pHelp->IsShownOnScreen());
        p.ClickWindow(pHelp);
        EXPECT_TRUE(OpenedPage("options_updates.php"));
        p.Key(WXK_ESCAPE);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_OPTIONS));
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    EXPECT_TRUE(p.Frame().m_sCurrentHelpURL.empty());

    // The snippet name dialog, from a selection saved as a snippet.
    const wxRect rcWork = p.Workspace()->GetScreenRect();
    p.Click(wxPoint(rcWork.GetRight() - 30, rcWork.GetBottom() - 30));
    p.Key('A', wxMOD_CONTROL);
    OpenedAddresses().clear();
    p.AnswerDialogWith("Save Snippet", [&](const kve2e::ShownDialog& d) {
        EXPECT_EQ(p.Frame().m_sCurrentHelpURL, "snippets.php");
        wxWindow* pHelp = d.pDialog ? d.pDialog->FindWindow(wxID_HELP) : nullptr;
        ASSERT_NE(pHelp, nullptr);
        p.ClickWindow(pHelp);
        EXPECT_TRUE(OpenedPage("snippets.php"));
        p.Key(WXK_ESCAPE);
    });
    auto* pSnippets = dynamic_cast<CSnippetPaneWindow*>(p.Window().GetPane("Snippets"));
    ASSERT_NE(pSnippets, nullptr);
    if (!pSnippets->IsShownOnScreen())
    {
        ASSERT_TRUE(p.ClickRibbonCommand(ID_PANE_SNIPPETS));
    }
    const wxPoint ptSave = kve2e::ToolOnScreen(pSnippets->GetToolBar(), ID_SNIPPET_SAVE);
    ASSERT_NE(ptSave, wxDefaultPosition);
    p.Click(ptSave);
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    EXPECT_TRUE(p.Frame().m_sCurrentHelpURL.empty());
}

TEST(GearBuilder, InstructionsFollowThePointerOverDisabledControlsLabelsAndBlankSpace)
{
    ProgramUnderTest& p = Program();
    bool bRan = false;
    p.AnswerDialogWith("Gear Builder", [&](const kve2e::ShownDialog& d) {
        auto* pBuilder = dynamic_cast<CGearBuilderDialog*>(d.pDialog);
        ASSERT_NE(pBuilder, nullptr);
        kve2e::CGearBuilderSteps steps(*pBuilder);
        CGearBuilderShell& shell = pBuilder->GetShell();
        p.Settle();
        p.Screenshot("e2e-gear-builder", pBuilder);

        // Every file's name shows whole in the list, the longest too.
        auto* pFiles = KindCast<wxListBox>(pBuilder->GetControlWindow(IDC_GB_FILE_LIST));
        ASSERT_NE(pFiles, nullptr);
        ASSERT_FALSE(pFiles->IsEmpty());
        for (const wxString& sName : pFiles->GetStrings())
            EXPECT_LE(pFiles->GetTextExtent(sName).x + 30, pFiles->GetSize().x) << sName;

        // A control that is disabled now, with a text of its own, on whichever page has one.
        int iDisabled = IDC_GB_NONE;
        for (int iTab = GBTAB_GENERAL; iTab < GBTAB_COUNT && iDisabled == IDC_GB_NONE; ++iTab)
        {
            steps.ShowTab(iTab);
            for (int iId = 1; iId < 4000 && iDisabled == IDC_GB_NONE; ++iId)
            {
                wxWindow* pWindow = pBuilder->GetControlWindow(iId);
                if (pWindow && pWindow->IsShownOnScreen() && !pWindow->IsEnabled() &&
                    !KindCast<wxStaticText>(pWindow) && !GetControlHelpText(shell, iId).empty())
                    iDisabled = iId;
            }
        }
        ASSERT_NE(iDisabled, IDC_GB_NONE);
        wxWindow* pDisabled = pBuilder->GetControlWindow(iDisabled);
        EXPECT_EQ(InstructionsAt(*pBuilder, ProgramUnderTest::CentreOf(pDisabled->GetScreenRect())),
                  GetControlHelpText(shell, iDisabled))
            << iDisabled;

        // A label: the default opacity's, on the Graphics page.
        steps.ShowTab(GBTAB_GRAPHICS);
        wxWindow* pLabel = pBuilder->GetControlWindow(IDC_GB_OPACITY_LABEL);
        ASSERT_NE(pLabel, nullptr);
        ASSERT_TRUE(pLabel->IsShownOnScreen());
        const wxString sLabelText = InstructionsAt(*pBuilder, ProgramUnderTest::CentreOf(pLabel->GetScreenRect()));
        EXPECT_TRUE(sLabelText.StartsWith("Enter a value between")) << sLabelText;
        EXPECT_EQ(pBuilder->FindWindow(IDC_GB_INSTRUCTIONS)->GetLabel().Left(10), sLabelText.Left(10));

        // Blank space of the page empties the area.
        auto* pTabs = KindCast<wxNotebook>(pBuilder->GetControlWindow(IDC_GB_TABS));
        ASSERT_NE(pTabs, nullptr);
        wxPoint ptBlank;
        ASSERT_TRUE(BlankPoint(pTabs->GetCurrentPage(), &ptBlank));
        EXPECT_EQ(InstructionsAt(*pBuilder, ptBlank), "");

        // The Ropes page's auto-switch box carries its whole caption.
        steps.ShowTab(GBTAB_ROPES);
        wxWindow* pSwitch = pBuilder->GetControlWindow(IDC_GB_AUTO_SWITCH);
        ASSERT_NE(pSwitch, nullptr);
        wxString sCaption = pSwitch->GetLabel();
        sCaption.Replace("\n", " ");
        EXPECT_EQ(sCaption, "Auto-switch rope between top/bottom points (like a carabiner)");
        // Nothing of it is cut by the page's edge.
        const wxWindow* pPage = pSwitch->GetParent();
        EXPECT_LE(pSwitch->GetPosition().x + pSwitch->GetBestSize().x, pPage->GetClientSize().x);
        p.Screenshot("e2e-gear-builder-ropes", pBuilder);
        bRan = true;
        p.Key(WXK_ESCAPE);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_BUILDER));
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    EXPECT_TRUE(bRan);
}

namespace {

// The name line kvtool reads from a gear file of the program's gear folder.
std::string GearNameOnDisk(const std::string& sFile)
{
    const kve2e::ToolRun run = Program().KvTool("gear '" + (Program().GearFolder() / sFile).string() + "'");
    const std::vector<std::string> v = kve2e::LinesStartingWith(run.sOutput, "name ");
    return run.iExit == 0 && !v.empty() ? v.front() : run.sOutput;
}

size_t GearFilesOnDisk()
{
    size_t n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(Program().GearFolder()))
        n += entry.path().extension() == ".kqd";
    return n;
}

}

TEST(GearBuilder, AnotherFileRenamedOntoTheOpenOneIsWhatItShowsAndSaveKeepsIt)
{
    ProgramUnderTest& p = Program();
    GetSettings().SetString("Settings", "GearBuilderLastFilename", "QPX-Anchor.kqd");
    ASSERT_EQ(GearNameOnDisk("QPX-Anchor.kqd"), "name \"Anchor Bolt Hanger\"");
    const size_t nFiles = GearFilesOnDisk();
    bool bRan = false;
    p.AnswerDialogWith("Gear Builder", [&](const kve2e::ShownDialog& d) {
        auto* pBuilder = dynamic_cast<CGearBuilderDialog*>(d.pDialog);
        ASSERT_NE(pBuilder, nullptr);
        kve2e::CGearBuilderSteps steps(*pBuilder);
        CGearBuilderShell& shell = pBuilder->GetShell();
        ASSERT_EQ(shell.m_sFilename, "QPX-Anchor.kqd");
        const size_t nListed = shell.GetFileList().GetAllFilenames().size();
        // The rigger's answers: Yes to the shipped-gear warnings and to replacing a file, No to
        // saving changes.
        kve2e::CNestedAnswer questions("Kelvane", [&p](const kve2e::ShownDialog& box) {
            const wxString sText = p.Messages().empty() ? wxString() : p.Messages().back().sText;
            wxUIActionSimulator sim;
            sim.MouseMove(box.rcScreen.GetTopLeft() + wxPoint(8, 8));
            p.Settle(3);
            sim.Char(sText.StartsWith("Save changes") ? 'n' : 'y', wxMOD_ALT);
        }, true);
        kve2e::CNestedAnswer fileName("Gear File Name", [&p](const kve2e::ShownDialog& name) {
            auto* pName = dynamic_cast<CGearFileNameWindow*>(name.pDialog);
            ASSERT_NE(pName, nullptr);
            p.Click(ProgramUnderTest::CentreOf(pName->GetNameBox()));
            pName->GetNameBox()->SelectAll();
            p.Type("QPX-Anchor.kqd");
            p.Key(WXK_RETURN);
        });

        // A filter that hides the open file (and with it the selection the file buttons follow):
        // Ctrl+S saves it and then selects the first file shown, the sling.
        steps.TypeInto(IDC_GB_FILTER, "S");
        EXPECT_FALSE(pBuilder->GetControlWindow(IDC_GB_SAVE)->IsEnabled());
        p.Key('s', wxMOD_CONTROL);
        ASSERT_TRUE(p.SettleUntil([&] { return shell.GetFileList().GetSelectedFilename() == "QPX-Anchor-Sling.kqd"; }))
            << p.MessagesText();
        ASSERT_EQ(shell.m_sFilename, "QPX-Anchor.kqd");

        // Rename: the sling onto the open file's name, the replacement confirmed.
        steps.ClickControl(IDC_GB_RENAME);
        ASSERT_TRUE(fileName.Wait()) << p.MessagesText();
        ASSERT_TRUE(p.SettleUntil([&] { return !std::filesystem::exists(p.GearFolder() / "QPX-Anchor-Sling.kqd"); }))
            << p.MessagesText();
        p.Settle(10);
        EXPECT_EQ(GearNameOnDisk("QPX-Anchor.kqd"), "name \"Anchor Sling\"");
        // The builder shows the file as it now is.
        EXPECT_EQ(KindCast<wxTextCtrl>(pBuilder->GetControlWindow(IDC_GB_NAME))->GetValue(), "Anchor Sling");
        EXPECT_EQ(shell.GetFileList().GetSelectedFilename(), "QPX-Anchor.kqd");
        EXPECT_EQ(shell.GetFileList().GetAllFilenames().size(), nListed - 1);

        // Save keeps the renamed gear.
        steps.ClickControl(IDC_GB_SAVE);
        p.Settle(20);
        EXPECT_EQ(GearNameOnDisk("QPX-Anchor.kqd"), "name \"Anchor Sling\"");
        EXPECT_EQ(shell.GetFileList().GetAllFilenames().size(), nListed - 1);
        EXPECT_FALSE(shell.m_bModified);
        p.Screenshot("e2e-gear-builder-renamed-onto-the-open-file", pBuilder);
        bRan = true;
        steps.ClickControl(IDC_GB_CLOSE);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_BUILDER));
    ASSERT_TRUE(p.WaitForAnswers(30000)) << p.MessagesText();
    EXPECT_TRUE(bRan);
    EXPECT_EQ(GearNameOnDisk("QPX-Anchor.kqd"), "name \"Anchor Sling\"");
    EXPECT_EQ(GearFilesOnDisk(), nFiles - 1);
}
