// What a rigger takes out of the program in the first hour, end to end: a piece of the rig saved
// as a snippet and inserted again, the rig exported as a PNG picture, printed to a PDF file, and a
// gear file of their own made in the Gear Builder from a picture and used in the rig. Each step
// checks what the user would see: the document through kvtool, the message bar, the pictures'
// pixels and the PDF's pages.
#include "e2e/OutputsSteps.h"

#include "app/wx/MainFrameWindow.h"
#include "editing_ui/SnippetList.h"
#include "editing_ui/wx/PrintCustomDlg.h"
#include "editing_ui/wx/SnippetNameDialog.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "gear_builder/wx/GearFileNameWindow.h"
#include "gear_library/GearPane.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "rendering/Box.h"
#include "view/ToskerView.h"
#include "view/wx/WorkspaceWindow.h"

#include <gtest/gtest.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <filesystem>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

CSnippetPaneWindow* SnippetPane()
{
    return dynamic_cast<CSnippetPaneWindow*>(Program().Window().GetPane("Snippets"));
}

// The number of items kvtool lists in a saved document, -1 when it could not read it.
int ItemsInFile(const std::string& sDocument)
{
    const kve2e::ToolRun run = Program().KvToolInfo(sDocument);
    if (run.iExit != 0)
        return -1;
    return static_cast<int>(kve2e::LinesStartingWith(run.sOutput, "item ").size());
}

} // namespace

TEST(FirstHourOutputs, APieceOfTheRigSavedAsASnippetIsInsertedAgain)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(kve2e::OpenScene("haul-3to1-z.txt", "haul.tqf")) << p.MessagesText();
    const std::string sDocument = p.WorkFile("haul.tqf");
    const int nItems = ItemsInFile(sDocument);
    ASSERT_GT(nItems, 0);
    const size_t nCalcItems = kve2e::LinesStartingWith(p.KvToolCalc(sDocument).sOutput, "item ").size();
    ASSERT_GT(nCalcItems, 0u);

    // The Snippets pane is where the user keeps pieces of drawings; it starts empty.
    CSnippetPaneWindow* pPane = SnippetPane();
    ASSERT_NE(pPane, nullptr);
    if (!pPane->IsShownOnScreen())
    {
        ASSERT_TRUE(p.ClickRibbonCommand(ID_PANE_SNIPPETS));
    }
    ASSERT_TRUE(pPane->IsShownOnScreen());
    EXPECT_EQ(pPane->GetListBox()->GetCount(), 0u);

    // Everything selected with Ctrl+A in the workspace, then the pane's Save As Snippet button.
    const wxRect rcWork = p.Workspace()->GetScreenRect();
    p.Click(wxPoint(rcWork.GetRight() - 30, rcWork.GetBottom() - 30));
    p.Key('A', wxMOD_CONTROL);
    ASSERT_EQ(p.Doc().GetSelectedCount(false, false), p.Doc().GetToolCount());
    p.AnswerDialogWith("Save Snippet", [&p](const kve2e::ShownDialog& d) {
        auto* pDialog = dynamic_cast<CSnippetNameDialog*>(d.pDialog);
        ASSERT_NE(pDialog, nullptr);
        p.Click(ProgramUnderTest::CentreOf(pDialog->GetEdit()));
        p.Type("Three to one");
        p.Screenshot("e2e-snippet-name", pDialog);
        p.Key(WXK_RETURN);
    });
    p.Screenshot("e2e-snippet-pane", pPane);
    const wxPoint ptSave = kve2e::ToolOnScreen(pPane->GetToolBar(), ID_SNIPPET_SAVE);
    ASSERT_NE(ptSave, wxDefaultPosition);
    p.Click(ptSave);
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    p.Settle();

    // The snippet is a file in the gear folder, listed in the pane and selected there.
    EXPECT_TRUE(std::filesystem::exists(p.GearFolder() / "Three to one.kqn"));
    ASSERT_EQ(pPane->GetListBox()->GetCount(), 1u);
    EXPECT_EQ(pPane->GetListBox()->GetString(0), "Three to one");
    EXPECT_EQ(pPane->GetListBox()->GetSelection(), 0);
    // Saving a snippet changes nothing in the document.
    EXPECT_EQ(p.Doc().GetToolCount(), nItems);
    p.Screenshot("e2e-snippet-saved");

    // A double click on its row inserts a copy of every item in it.
    p.NewItems();
    p.DoubleClick(p.ScreenPoint(pPane->GetListBox(), wxPoint(40, 10)));
    p.Settle();
    const std::vector<CTool*> vInserted = p.NewItems();
    EXPECT_EQ(static_cast<int>(vInserted.size()), nItems);
    EXPECT_TRUE(p.Doc().IsModified());
    p.Screenshot("e2e-snippet-inserted");

    // Saved with Ctrl+S, the document holds both rigs.
    p.Click(wxPoint(rcWork.GetRight() - 30, rcWork.GetBottom() - 30));
    p.Key('S', wxMOD_CONTROL);
    p.Settle();
    EXPECT_FALSE(p.Doc().IsModified());
    EXPECT_EQ(ItemsInFile(sDocument), 2 * nItems);
    const kve2e::ToolRun calc = p.KvToolCalc(sDocument);
    EXPECT_EQ(calc.iExit, 0) << calc.sOutput;
    // Both rigs hold their loads.
    EXPECT_EQ(kve2e::LinesStartingWith(calc.sOutput, "item ").size(), 2 * nCalcItems);
    EXPECT_EQ(kve2e::LinesStartingWith(calc.sOutput, "solved ").front(), "solved yes");
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

TEST(FirstHourOutputs, TheRigExportedAsAPngShowsItsItems)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(kve2e::OpenScene("haul-3to1-z.txt", "haul.tqf")) << p.MessagesText();
    const kve2e::ToolRun infoBefore = p.KvToolInfo(p.WorkFile("haul.tqf"));

    // File > Save As > Save as Image; the Save dialog is answered with a PNG name, and the
    // question of a transparent background with No.
    kve2e::CAnsweredImageChooser chooser;
    const std::string sPng = p.WorkFile("haul.png");
    p.AnswerFileDialog(wxString::FromUTF8(sPng));
    p.AnswerDialog("Kelvane", WXK_ESCAPE);
    ASSERT_TRUE(kve2e::PickFromRibbonMenu(ID_FILE_SAVE_AS, 1));
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    p.Settle();
    ASSERT_EQ(p.FileDialogsAsked().size(), 2u);
    EXPECT_EQ(p.FileDialogsAsked().back(), "Save as Image");
    EXPECT_EQ(chooser.m_lastRequest.sProposedName, "haul.png");
    ASSERT_FALSE(p.Messages().empty());
    EXPECT_TRUE(p.Messages().back().sText.StartsWith("Do you want the image to have a transparent background?"));
    EXPECT_EQ(p.Messages().back().iAnswer, IDNO);
    EXPECT_EQ(kve2e::MessageBarText(), "Done saving workspace to png file");

    wxImage picture;
    ASSERT_TRUE(std::filesystem::exists(sPng));
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(sPng), wxBITMAP_TYPE_PNG));
    // The large size: the drawing at eight times the workspace, held to the picture caps.
    CRect rcItems;
    ASSERT_TRUE(p.Doc().GetRectExtremes(
        &rcItems, {.bWorkspaceUnits = true, .bIncludeRopeBenders = true, .bIncludeLocked = true}, nullptr));
    EXPECT_TRUE(picture.GetHeight() == 6000 || picture.GetWidth() == 6000 ||
                picture.GetHeight() == rcItems.Height() * 8)
        << picture.GetWidth() << " x " << picture.GetHeight();
    const double dScale = static_cast<double>(picture.GetHeight()) / rcItems.Height();
    EXPECT_GE(picture.GetWidth(), static_cast<int>(rcItems.Width() * dScale) - 2);

    // Every gear item of the rig is drawn where it stands, and the background is white.
    int nChecked = 0;
    for (const CTool* pTool : p.Doc().GetTools())
    {
        if (pTool->IsRope())
            continue;
        CBox box;
        pTool->GetRotatedBox(&box, {.bBoundingRect = true});
        const CRect rc = box.GetBoundingRect();
        const wxRect rcPicture(static_cast<int>((rc.left - rcItems.left) * dScale),
                               static_cast<int>((rc.top - rcItems.top) * dScale),
                               static_cast<int>(rc.Width() * dScale), static_cast<int>(rc.Height() * dScale));
        EXPECT_GT(kve2e::InkShare(picture, rcPicture), 0.05) << pTool->GetName(true) << " at " << rcPicture.x << ","
                                                             << rcPicture.y;
        ++nChecked;
    }
    EXPECT_GE(nChecked, 9);
    EXPECT_FALSE(kve2e::IsInk(picture, 0, 0));
    EXPECT_FALSE(picture.HasAlpha() && picture.GetAlpha(picture.GetWidth() / 2, 0) < 255);
    p.Screenshot("e2e-png-exported");
    wxImage small = picture.Scale(picture.GetWidth() / 8, picture.GetHeight() / 8, wxIMAGE_QUALITY_HIGH);
    if (const char* sFolder = std::getenv("KELVANE_SCREENSHOTS"))
        small.SaveFile(wxString(sFolder) + "/e2e-png-export-small.png", wxBITMAP_TYPE_PNG);

    // Exporting leaves the document as it was.
    EXPECT_FALSE(p.Doc().IsModified());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    EXPECT_EQ(p.KvToolInfo(p.WorkFile("haul.tqf")).sOutput, infoBefore.sOutput);
}

TEST(FirstHourOutputs, TheRigPrintedToAPdfFileFillsOnePage)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(kve2e::OpenScene("haul-3to1-z.txt", "haul.tqf")) << p.MessagesText();
    const kve2e::ToolRun infoBefore = p.KvToolInfo(p.WorkFile("haul.tqf"));

    // The printing system's dialog offers the desktop's file printer only (no print server
    // here), set to a PDF file in the work folder as a user who chose it before.
    kve2e::OfferOnlyTheFilePrinter();
    const std::string sPdf = p.WorkFile("haul.pdf");
    auto* pWorkspace = dynamic_cast<CWorkspaceWindow*>(p.Workspace());
    ASSERT_NE(pWorkspace, nullptr);
    pWorkspace->GetPrinter().PreselectPdfFile(wxString::FromUTF8(sPdf));

    // File > Print > Print: our quality and size dialog first, its choice taken with Enter, then
    // the printing system's dialog, printed with Enter.
    p.AnswerDialogWith("Print", [&p](const kve2e::ShownDialog& d) {
        auto* pDialog = dynamic_cast<CPrintCustomDlg*>(d.pDialog);
        ASSERT_NE(pDialog, nullptr) << d.sTitle;
        p.Screenshot("e2e-print-quality", pDialog);
        p.ClickWindow(pDialog->FindWindow(wxID_OK));
    });
    p.AnswerDialogWith("Print", [&p](const kve2e::ShownDialog& d) {
        EXPECT_EQ(d.pDialog, nullptr);
        wxUIActionSimulator sim;
        sim.MouseMove(d.rcScreen.GetTopLeft() + wxPoint(d.rcScreen.width / 2, 60));
        p.Settle(20);
        p.Screenshot("e2e-print-dialog", nullptr);
        sim.Char(WXK_RETURN);
    });
    ASSERT_TRUE(kve2e::PickFromRibbonMenu(ID_FILE_PRINT, 0));
    ASSERT_TRUE(p.WaitForAnswers(30000)) << p.MessagesText();
    for (int i = 0; i < 100 && !std::filesystem::exists(sPdf); ++i)
        p.Settle(5);
    p.Settle();

    ASSERT_TRUE(std::filesystem::exists(sPdf)) << p.MessagesText();
    const std::string sBytes = kve2e::ReadBytes(sPdf);
    EXPECT_EQ(sBytes.substr(0, 5), "%PDF-");
    EXPECT_EQ(kve2e::CountPdfPages(sBytes), 1u);
    // The page holds the picture of the rig, not an empty page.
    EXPECT_GT(sBytes.size(), 10000u);
    EXPECT_EQ(kve2e::MessageBarText(), "Done printing workspace");
    // The choice of our dialog is kept for the next print.
    EXPECT_TRUE(GetSettings().HasValue("Settings", "Print Quality"));

    // Printing leaves the document as it was.
    EXPECT_FALSE(p.Doc().IsModified());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    EXPECT_EQ(p.KvToolInfo(p.WorkFile("haul.tqf")).sOutput, infoBefore.sOutput);
    if (const char* sFolder = std::getenv("KELVANE_SCREENSHOTS"))
        std::filesystem::copy_file(sPdf, std::string(sFolder) + "/e2e-print.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST(FirstHourOutputs, AGearFileMadeInTheGearBuilderHangsInTheRigAndCarriesItsWeight)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(kve2e::OpenScene("haul-3to1-z.txt", "haul.tqf")) << p.MessagesText();
    // The load the sandbag hangs on is on the screen.
    p.FitDocumentOnScreen();
    const std::string sDocument = p.WorkFile("haul.tqf");
    const kve2e::ToolRun calcBefore = p.KvToolCalc(sDocument);
    ASSERT_EQ(calcBefore.iExit, 0) << calcBefore.sOutput;
    const CTool* pLoad = nullptr;
    for (const CTool* pTool : p.Doc().GetTools())
        if (pTool->GetName(true) == "Load")
            pLoad = pTool;
    ASSERT_NE(pLoad, nullptr);

    // The picture the rigger drew of their sandbag.
    const std::string sPicture = p.WorkFile("sandbag.png");
    ASSERT_TRUE(kve2e::DrawSandbag(sPicture));

    // Gear > Gear Builder: New, the file named, the gear named and put with the loads, its
    // picture loaded, a gear connection that opens added at the top of its loop, a weight typed,
    // saved and closed.
    bool bBuilt = false;
    int nSaveQuestions = 0;
    double dWeight = 0.0;   // newtons, as the weight box reads what was typed in its units
    p.AnswerDialogWith("Gear Builder", [&](const kve2e::ShownDialog& d) {
        auto* pBuilder = dynamic_cast<CGearBuilderDialog*>(d.pDialog);
        ASSERT_NE(pBuilder, nullptr);
        kve2e::CGearBuilderSteps steps(*pBuilder);
        kve2e::CNestedAnswer fileName("Gear File Name", [&p](const kve2e::ShownDialog& name) {
            auto* pName = dynamic_cast<CGearFileNameWindow*>(name.pDialog);
            ASSERT_NE(pName, nullptr);
            p.Click(ProgramUnderTest::CentreOf(pName->GetNameBox()));
            pName->GetNameBox()->SelectAll();
            p.Type("Sandbag");
            p.Key(WXK_RETURN);
        });
        steps.ClickControl(IDC_GB_NEW);
        ASSERT_TRUE(fileName.Wait()) << p.MessagesText();
        EXPECT_EQ(pBuilder->GetShell().m_sFilename, "Sandbag.kqd");

        steps.ShowTab(GBTAB_GENERAL);
        steps.TypeInto(IDC_GB_NAME, "Sandbag");
        steps.ClickControl(IDC_GB_CAT_LOADS);
        EXPECT_TRUE(pBuilder->GetShell().GetForm().IsChecked(IDC_GB_CAT_LOADS));

        steps.ShowTab(GBTAB_GRAPHICS);
        p.AnswerFileDialog(wxString::FromUTF8(sPicture));
        // The builder offers to make the pane's icon from the picture: Enter takes its Yes.
        kve2e::CNestedAnswer icon("Kelvane", kve2e::PressKey(WXK_RETURN));
        steps.ClickControl(IDC_GB_LOAD_MAIN_IMAGE);
        EXPECT_TRUE(icon.Wait()) << p.MessagesText();
        EXPECT_FALSE(pBuilder->GetShell().GetTool()->GetIconData().empty());
        ASSERT_NE(pBuilder->GetShell().GetTool(), nullptr);
        EXPECT_FALSE(pBuilder->GetShell().GetTool()->GetMainImageData().empty()) << p.MessagesText();
        p.Screenshot("e2e-gear-builder-picture", pBuilder);

        steps.ShowTab(GBTAB_CONNECTIONS);
        steps.ClickControl(IDC_GB_ADD_CONNECTION);
        steps.DragConnectionTo(0, kve2e::kSandbagLoopTop);
        // Its snap hook opens, so it clips onto the load's ring.
        steps.ClickControl(IDC_GB_CONNECTION_OPENS);
        EXPECT_TRUE(pBuilder->GetShell().GetForm().IsChecked(IDC_GB_CONNECTION_OPENS));

        steps.ShowTab(GBTAB_FORCES);
        steps.TypeInto(IDC_GB_WEIGHT, "50");
        dWeight = pBuilder->GetShell().GetForm().Control(IDC_GB_WEIGHT).ReadWeight();
        p.Screenshot("e2e-gear-builder-forces", pBuilder);

        // The save's checks ask about what was left at its default (the connection's sound): the
        // rigger takes each offer with Enter.
        {
            kve2e::CNestedAnswer offers("Kelvane", kve2e::PressKey(WXK_RETURN), true);
            steps.ClickControl(IDC_GB_SAVE);
            p.Settle(100);
            nSaveQuestions = offers.AnswerCount();
        }
        bBuilt = pBuilder->GetShell().m_bFileSaved && !pBuilder->GetShell().m_bModified;
        p.Screenshot("e2e-gear-builder-saved", pBuilder);
        steps.ClickControl(IDC_GB_CLOSE);
    });
    ASSERT_TRUE(p.ClickRibbonCommand(ID_GEAR_BUILDER));
    ASSERT_TRUE(p.WaitForAnswers(30000)) << p.MessagesText();
    p.Settle();
    ASSERT_TRUE(bBuilt) << p.MessagesText();
    ASSERT_GT(dWeight, 0.0);

    // The gear file is in the gear folder, and kvtool reads back what was typed.
    const std::filesystem::path gearFile = p.GearFolder() / "Sandbag.kqd";
    ASSERT_TRUE(std::filesystem::exists(gearFile));
    const kve2e::ToolRun gear = p.KvTool("gear '" + gearFile.string() + "'");
    ASSERT_EQ(gear.iExit, 0) << gear.sOutput;
    EXPECT_NE(gear.sOutput.find("name \"Sandbag\""), std::string::npos) << gear.sOutput;
    EXPECT_NE(gear.sOutput.find("loads"), std::string::npos) << gear.sOutput;
    EXPECT_NE(gear.sOutput.find("linkspot 0 "), std::string::npos) << gear.sOutput;
    EXPECT_NE(gear.sOutput.find("opens=1"), std::string::npos) << gear.sOutput;

    // The gear panes list it now; dragged from the icon pane, its connection lands on the load's.
    const int iSandbag = p.GearIndex("Sandbag");
    ASSERT_GE(iSandbag, 0);
    CGearPaneWindow* pIcons = p.GearPane(GEAR_PANE_ICONS);
    ASSERT_NE(pIcons, nullptr);
    pIcons->GetGearRowScreenRect(iSandbag);
    p.Settle(5);
    const wxRect rcRow = pIcons->GetGearRowScreenRect(iSandbag);
    ASSERT_FALSE(rcRow.IsEmpty());
    p.Screenshot("e2e-gear-pane-sandbag", pIcons);
    CTool* pSandbag =
        p.DragGearIn(wxPoint(rcRow.x + std::min(rcRow.width / 2, 10), rcRow.y + rcRow.height / 2),
                     p.LinkspotOnScreen(pLoad, 0), 0);
    ASSERT_NE(pSandbag, nullptr) << p.MessagesText();
    EXPECT_EQ(pSandbag->GetName(true), "Sandbag");
    EXPECT_EQ(pSandbag->m_oLinkspots.GetLinkCount(), 1);
    const long lSandbag = pSandbag->m_lID;

    // Forces > Calculate, then saved: the sandbag's weight hangs on the load.
    ASSERT_TRUE(p.ClickRibbonCommand(ID_CALCULATE_FORCES));
    p.Settle();
    p.Screenshot("e2e-sandbag-calculated");
    p.Key('S', wxMOD_CONTROL);
    p.Settle();
    EXPECT_FALSE(p.Doc().IsModified());
    // The saved document keeps the sandbag linked into the rig.
    const kve2e::ToolRun info = p.KvToolInfo(sDocument);
    const std::string sSandbagInfo = kve2e::ItemLine(info.sOutput, lSandbag);
    EXPECT_NE(sSandbagInfo.find(" links="), std::string::npos) << info.sOutput;
    const kve2e::ToolRun calc = p.KvToolCalc(sDocument);
    ASSERT_EQ(calc.iExit, 0) << calc.sOutput;
    EXPECT_EQ(kve2e::LinesStartingWith(calc.sOutput, "solved ").front(), "solved yes") << calc.sOutput;
    const std::string sSandbag = kve2e::ItemLine(calc.sOutput, lSandbag);
    ASSERT_FALSE(sSandbag.empty()) << calc.sOutput;
    EXPECT_NEAR(kve2e::ForceOf(sSandbag), dWeight, 1.0) << sSandbag;
    // The largest force was the load's 1000 N; now the sandbag adds its own.
    EXPECT_NEAR(kve2e::MaxForceOf(calc.sOutput), kve2e::MaxForceOf(calcBefore.sOutput) + dWeight, 5.0)
        << calc.sOutput;
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
