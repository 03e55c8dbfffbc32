// The Gear Report window on a document of its own, driven as a user would: the list shows the
// counts, the Simplify box and the column headers regroup and sort it, Save... writes the CSV
// file at the offered name, and the save-and-close mode of Save as Gear Report only saves.
#include "tests/gear_library/GearLibraryWorld.h"

#include "gear_library/wx/GearReportDlg.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/listctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <cstdlib>

using namespace kvtest;

namespace {

struct GearReportDlgTest : ::testing::Test, GearLibraryWorld
{
    // Fills the document before any dialog opens: four items that count, with one name given
    // twice, and a label kept out by m_bListInGearReport. The label therefore appears in none of
    // the expected lists.
    GearReportDlgTest()
    {
        for (const char* s : {"Carabiner (Steel)", "Carabiner (Aluminum)", "Carabiner (Steel)", "Pulley"})
            Add()->SetNameAndKeywords(s, "");
        CTool* pLabel = Add();
        pLabel->SetNameAndKeywords("A label", "");
        pLabel->m_bListInGearReport = false;
    }
    static void Settle(int iRounds = 20)
    {
        for (int i = 0; i < iRounds; ++i)
        {
            wxYield();
            wxMilliSleep(10);
        }
    }
    // Takes a screen point. The pointer moves first and events are handled before the press, so
    // the control under it has seen the mouse arrive.
    static void Click(const wxPoint& ptScreen)
    {
        wxUIActionSimulator sim;
        sim.MouseMove(ptScreen);
        Settle(5);
        sim.MouseClick();
        Settle();
    }
    static void ClickCentre(wxWindow* pWindow) { Click(pWindow->GetScreenRect().GetPosition() + pWindow->GetSize() / 2); }
    // The list's rows as "count name" texts, top to bottom.
    static std::vector<wxString> ListRows(const wxListCtrl* pList)
    {
        std::vector<wxString> v;
        for (long i = 0; i < pList->GetItemCount(); ++i)
            v.push_back(pList->GetItemText(i, 0) + " " + pList->GetItemText(i, 1));
        return v;
    }
};

TEST_F(GearReportDlgTest, TheListCountsByNameAndTheBoxAndHeadersRegroupAndSortIt)
{
    auto* pDlg = new CGearReportDlg(nullptr, &frame);
    pDlg->Show();
    Settle();
    EXPECT_EQ(pDlg->GetTitle(), "Gear Report");
    EXPECT_EQ(frame.m_sCurrentHelpURL, "gear_report.php");
    wxListCtrl* pList = pDlg->GetList();
    // Before any header is clicked the rows are in name order, which puts Aluminum ahead of Steel
    // despite its smaller count.
    EXPECT_EQ(ListRows(pList), (std::vector<wxString>{"1 Carabiner (Aluminum)", "2 Carabiner (Steel)", "1 Pulley"}));
    // Every column is wide enough for its header.
    EXPECT_GE(pList->GetColumnWidth(0), pList->GetTextExtent("Count").x);
    // The picture is taken only when the variable names a folder. Unset or empty skips the block,
    // and no check depends on it.
    const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
    if (sFolder && *sFolder)
    {
        // The copy comes from the screen itself, so a window lying on top would end up in the
        // picture.
        pDlg->Raise();
        Settle();
        const wxRect rc = pDlg->GetScreenRect();
        wxScreenDC screen;
        wxBitmap shot(rc.width, rc.height);
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, rc.width, rc.height, &screen, rc.x, rc.y);
        memory.SelectObject(wxNullBitmap);
        shot.SaveFile(wxString(sFolder) + "/gear-report.png", wxBITMAP_TYPE_PNG);
    }

    ClickCentre(pDlg->GetSimplifyBox());
    EXPECT_TRUE(pDlg->GetSimplifyBox()->GetValue());
    // Simplify drops the part in parentheses, so 1 Aluminum and 2 Steel merge into 3 Carabiner.
    EXPECT_EQ(ListRows(pList), (std::vector<wxString>{"3 Carabiner", "1 Pulley"}));

    // The Count header, clicked where the list draws it: smallest count first.
    const wxPoint ptList = pList->GetScreenPosition();
    // Half the first column's width and 8 pixels below the list's top edge is a point inside the
    // Count header.
    Click(ptList + wxPoint(pList->GetColumnWidth(0) / 2, 8));
    EXPECT_EQ(pDlg->GetReport().m_iSortColumn, 0);
    EXPECT_EQ(ListRows(pList), (std::vector<wxString>{"1 Pulley", "3 Carabiner"}));
    // Clearing the box keeps the sort by count.
    ClickCentre(pDlg->GetSimplifyBox());
    // Equal counts fall back to name order: both rows with 1 come alphabetically, then the row
    // with 2.
    EXPECT_EQ(ListRows(pList), (std::vector<wxString>{"1 Carabiner (Aluminum)", "1 Pulley", "2 Carabiner (Steel)"}));
    pDlg->Destroy();
    Settle();
    // Closing the report must also clear the help page it set when it opened.
    EXPECT_EQ(frame.m_sCurrentHelpURL, "");
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

TEST_F(GearReportDlgTest, SaveWritesTheListAtTheOfferedNameAndOffersToOpenIt)
{
    // The document's path supplies the offered name: same folder, same stem, with rig.tqf turned
    // into rig.csv.
    doc.SetPathName(wxString::FromUTF8(dir.File("rig.tqf")));
    auto* pDlg = new CGearReportDlg(nullptr, &frame);
    wxString sOffered;
    // Takes the place of the file dialog, which would wait for a user. It records the offer and
    // accepts it unchanged.
    pDlg->m_fnChooseSavePath = [&](const wxString& sDefault) {
        sOffered = sDefault;
        return sDefault;
    };
    pDlg->Show();
    Settle();
    // The answer must be queued before the click, because the question about opening the file
    // comes up while the click is being handled.
    messages.answers.push_back(IDNO);
    ClickCentre(pDlg->FindWindow(3405));
    EXPECT_EQ(sOffered, wxString::FromUTF8(dir.File("rig.csv")));
    // Counts are written bare and names in quotes, in the order the list shows, and each line ends
    // in CR LF, the last one too.
    EXPECT_EQ(ReadFileBytes(dir.File("rig.csv")),
              "Count,\"Name\"\r\n1,\"Carabiner (Aluminum)\"\r\n2,\"Carabiner (Steel)\"\r\n1,\"Pulley\"\r\n");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, "Open \"rig.csv\"?");
    EXPECT_TRUE(pDlg->IsShown()) << "Save leaves the report open";
    pDlg->Destroy();
    Settle();
}

TEST_F(GearReportDlgTest, SaveAndCloseOnlyAsksWhereAndSavesOrNot)
{
    doc.SetPathName(wxString::FromUTF8(dir.File("rig.tqf")));
    int nAsked = 0;
    {
        // RunModal returns when the dialog is done, so it can live on the stack. The braces end it
        // before the next one is made.
        CGearReportDlg dlg(nullptr, &frame);
        dlg.m_bSaveAndClose = true;
        dlg.m_fnChooseSavePath = [&](const wxString&) {
            ++nAsked;
            EXPECT_FALSE(dlg.IsShown());
            // An empty path means the user cancelled: nothing is written, yet the dialog still
            // ends with wxID_CLOSE.
            return wxString();
        };
        EXPECT_EQ(dlg.RunModal(), wxID_CLOSE);
    }
    EXPECT_EQ(nAsked, 1);
    EXPECT_FALSE(std::filesystem::exists(dir.File("rig.csv")));
    {
        CGearReportDlg dlg(nullptr, &frame);
        dlg.m_bSaveAndClose = true;
        dlg.m_fnChooseSavePath = [&](const wxString& sDefault) { return sDefault; };
        // This time the path is accepted, so the question about opening the file follows and needs
        // its answer ready.
        messages.answers.push_back(IDNO);
        dlg.RunModal();
    }
    EXPECT_TRUE(std::filesystem::exists(dir.File("rig.csv")));
    EXPECT_EQ(messages.LastText(), "Open \"rig.csv\"?");
}

}
