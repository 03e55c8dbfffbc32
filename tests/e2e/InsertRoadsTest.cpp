// A text item added by every road a user takes to it (the Gear Finder, a gear pane's double
// click and drag, the ribbon's Insert galleries) asks for its words in the Text Properties box
// as it lands. OK keeps it with the words typed, through a save; Cancel takes it back and leaves
// the document as it was. And a double click on an item on the workspace opens its properties,
// which OK changes and Cancel leaves alone. The program stays up throughout.
#include "e2e/OutputsSteps.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearPane.h"
#include "gear_library/InsertGalleries.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "gear_library/wx/InsertGalleryPopup.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"
#include "view/ToskerView.h"

#include <gtest/gtest.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <fstream>
#include <string>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

const wxString kWords = "Haul here";

// The catalogue's text kind, as the gear panes and galleries list it.
int TextGearIndex(ProgramUnderTest& p)
{
    return p.GearIndexWhere([](const CTool* pTool) { return pTool->IsText(); });
}

// A point of the workspace window, from its top-left corner.
wxPoint InWorkspace(ProgramUnderTest& p, int x, int y) { return p.Workspace()->ClientToScreen(wxPoint(x, y)); }

// The icon pane's row of a gear, scrolled into view as a user scrolls to it.
wxPoint IconPaneRow(ProgramUnderTest& p, int iGear)
{
    CGearPaneWindow* pPane = p.GearPane(GEAR_PANE_ICONS);
    if (!pPane || iGear < 0)
        return wxDefaultPosition;
    pPane->GetGearRowScreenRect(iGear);
    p.Settle(5);
    const wxRect rc = pPane->GetGearRowScreenRect(iGear);
    return rc.IsEmpty() ? wxDefaultPosition : wxPoint(rc.x + std::min(rc.width / 2, 10), rc.y + rc.height / 2);
}

// A click on the empty workspace gives it the keyboard (a first click may only bring the
// window forward).
void ClickIntoTheWorkspace(ProgramUnderTest& p)
{
    for (int i = 0; i < 3 && wxWindow::FindFocus() != p.Workspace(); ++i)
    {
        p.Click(InWorkspace(p, 600, 500));
        p.SettleUntil([&p] { return wxWindow::FindFocus() == p.Workspace(); }, 2000);
    }
    EXPECT_EQ(wxWindow::FindFocus(), p.Workspace());
}

// --- The roads to a new text ---

// Letters typed over the workspace open the Gear Finder on them; Enter inserts the row named so.
void ByGearFinderEnter(ProgramUnderTest& p)
{
    // The finder comes up on the first letter and takes the others in its search box.
    p.Type("t");
    CGearFinderDlg* pFinder = nullptr;
    ASSERT_TRUE(p.SettleUntil([&] {
        pFinder = p.GearFinder();
        return pFinder && pFinder->IsShown() && pFinder->GetSearchBox()->GetValue() == "t";
    }));
    p.Type("ext");
    ASSERT_TRUE(p.SettleUntil([pFinder] { return pFinder->GetSearchBox()->GetValue() == "text"; }))
        << pFinder->GetSearchBox()->GetValue();
    p.Key(WXK_RETURN);
}

void ByGearPaneDoubleClick(ProgramUnderTest& p)
{
    const wxPoint ptRow = IconPaneRow(p, TextGearIndex(p));
    ASSERT_NE(ptRow, wxDefaultPosition);
    p.DoubleClick(ptRow);
}

// Pressed on the pane's row and let go over the workspace, once the text hangs from the pointer.
void ByGearPaneDrag(ProgramUnderTest& p)
{
    const wxPoint ptRow = IconPaneRow(p, TextGearIndex(p));
    ASSERT_NE(ptRow, wxDefaultPosition);
    const wxPoint ptDrop = InWorkspace(p, 400, 300);
    wxUIActionSimulator sim;
    p.MoveTo(ptRow);
    sim.MouseDown();
    p.Settle(3);
    for (int i = 1; i <= 12; ++i)
    {
        sim.MouseMove(ptRow + (ptDrop - ptRow) * i / 12);
        p.Settle(2);
    }
    EXPECT_TRUE(p.SettleUntil([&p] {
        return p.View().m_oMouseActivity.IsDraggingState(DRAGGING_NEW_TOOL) && p.View().m_bNewToolReachedWorkspace;
    }));
    sim.MouseMove(ptDrop + wxPoint(2, 2));
    p.Settle(5);
    sim.MouseUp();
}

// A ribbon gallery's palette drops down; a click on the text's picture inserts it.
void ByGallery(ProgramUnderTest& p, int iGallery)
{
    const CZVRibbonGallery* pGallery = p.Frame().GetInsertGalleries()->Find(iGallery);
    ASSERT_NE(pGallery, nullptr);
    const std::vector<int>& vIndexes = pGallery->GetGearIndexes();
    const auto it = std::find(vIndexes.begin(), vIndexes.end(), TextGearIndex(p));
    ASSERT_NE(it, vIndexes.end()) << "no text in the gallery";
    ASSERT_TRUE(p.ClickRibbonCommand(iGallery));
    ASSERT_TRUE(p.SettleUntil([] { return CInsertGalleryPopup::GetOpenPopup() != nullptr; }));
    CInsertGalleryPopup* pPopup = CInsertGalleryPopup::GetOpenPopup();
    const int iItem = static_cast<int>(it - vIndexes.begin());
    wxRect rcItem = pPopup->GetItemScreenRect(iItem);
    ASSERT_FALSE(rcItem.IsEmpty());
    // A palette longer than the screen is scrolled to the picture, as a user scrolls it.
    if (!pPopup->GetScreenRect().Contains(rcItem))
        for (wxWindow* pChild : pPopup->GetChildren())
            if (auto* pCanvas = dynamic_cast<wxScrolledCanvas*>(pChild))
            {
                const wxPoint ptAt = pCanvas->CalcUnscrolledPosition(pCanvas->ScreenToClient(rcItem.GetTopLeft()));
                int iUnitY = 1;
                pCanvas->GetScrollPixelsPerUnit(nullptr, &iUnitY);
                pCanvas->Scroll(-1, std::max(0, ptAt.y - 8) / std::max(iUnitY, 1));
                p.Settle(5);
                rcItem = pPopup->GetItemScreenRect(iItem);
            }
    ASSERT_TRUE(pPopup->GetScreenRect().Contains(rcItem));
    p.MoveTo(ProgramUnderTest::CentreOf(rcItem));
    p.Settle(3);
    p.Screenshot("e2e-insert-roads-palette", pPopup);
    p.Click(ProgramUnderTest::CentreOf(rcItem));
}

struct Road
{
    const char* sName;
    void (*fnInsert)(ProgramUnderTest&);
};

const Road kRoads[] = {
    {"GearFinderEnter", ByGearFinderEnter},
    {"GearPaneDoubleClick", ByGearPaneDoubleClick},
    {"GearPaneDrag", ByGearPaneDrag},
    {"InsertGalleryAll", [](ProgramUnderTest& p) { ByGallery(p, ID_INSERT_ALL); }},
    {"RibbonOtherGallery", [](ProgramUnderTest& p) { ByGallery(p, ID_INSERT_OTHER); }},
};

// --- Answers to a box ---

// Types into a box's edit control as a user does who clicks into it, selects what it holds and
// types over it, then presses the box's OK button.
void TypeAndPressOk(ProgramUnderTest& p, const kve2e::ShownDialog& d, const wxString& sEdit, const wxString& sText)
{
    auto* pEdit = dynamic_cast<wxTextCtrl*>(d.pDialog ? d.pDialog->FindWindow(sEdit) : nullptr);
    ASSERT_NE(pEdit, nullptr) << "no edit box " << sEdit;
    // On a tabbed box, the page that holds the edit box is brought up first.
    for (wxWindow* pPage = pEdit; pPage && pPage != d.pDialog; pPage = pPage->GetParent())
        if (auto* pBook = dynamic_cast<wxBookCtrlBase*>(pPage->GetParent()))
        {
            pBook->SetSelection(static_cast<size_t>(pBook->FindPage(pPage)));
            p.SettleUntil([pEdit] { return pEdit->IsShownOnScreen(); });
        }
    p.Click(ProgramUnderTest::CentreOf(pEdit));
    p.Key('a', wxMOD_CONTROL);
    p.Type(sText);
    EXPECT_EQ(pEdit->GetValue(), sText);
    p.Screenshot("e2e-insert-roads-box-typed", d.pDialog);
    p.ClickWindow(d.pDialog->FindWindow(wxID_OK));
}

void PressCancel(ProgramUnderTest& p, const kve2e::ShownDialog& d)
{
    ASSERT_NE(d.pDialog, nullptr);
    p.ClickWindow(d.pDialog->FindWindow(wxID_CANCEL));
}

// What kvtool reads of the text items of a saved document.
std::vector<std::string> SavedTexts(ProgramUnderTest& p, const std::string& sPath)
{
    const kve2e::ToolRun info = p.KvToolInfo(sPath);
    EXPECT_EQ(info.iExit, 0) << info.sOutput;
    std::vector<std::string> v;
    for (const std::string& sLine : kve2e::LinesStartingWith(info.sOutput, "item "))
        if (const size_t at = sLine.find(" text=\""); at != std::string::npos)
            v.push_back(sLine.substr(at + 7, sLine.find('"', at + 7) - at - 7));
    return v;
}

// Saved with Ctrl+S over the workspace, the untitled document asking for its name.
void SaveAs(ProgramUnderTest& p, const std::string& sPath)
{
    p.AnswerFileDialog(wxString::FromUTF8(sPath));
    p.Click(InWorkspace(p, 60, 60));
    p.Key('S', wxMOD_CONTROL);
    p.SettleUntil([&p] { return !p.Doc().IsModified(); });
}

struct InsertCase
{
    const Road* pRoad;
    bool bOk;
};

std::vector<InsertCase> InsertCases()
{
    std::vector<InsertCase> v;
    for (const Road& road : kRoads)
        for (bool bOk : {true, false})
            v.push_back({&road, bOk});
    return v;
}

class ANewTextAsksForItsWords : public testing::TestWithParam<InsertCase>
{
};

} // namespace

TEST_P(ANewTextAsksForItsWords, OkKeepsThemAndCancelTakesItBack)
{
    const InsertCase& c = GetParam();
    ProgramUnderTest& p = Program();
    ASSERT_GE(TextGearIndex(p), 0);
    ASSERT_EQ(p.Doc().GetToolCount(), 0);
    ClickIntoTheWorkspace(p);
    const bool bModified = p.Doc().IsModified();
    const int nUndos = p.Doc().m_UndoStore.GetUndoCount();

    bool bAsked = false;
    bool bDragOverAtTheBox = false;
    bool bMouseFreeAtTheBox = false;
    p.AnswerDialogWith("Text Properties", [&](const kve2e::ShownDialog& d) {
        bAsked = true;
        // The drop is over before the box comes up: no drag is left to end under it.
        bDragOverAtTheBox = p.View().m_oMouseActivity.IsDraggingState(DRAGGING_NONE);
        bMouseFreeAtTheBox = !p.Workspace()->HasCapture();
        if (c.bOk)
            TypeAndPressOk(p, d, "text", kWords);
        else
            PressCancel(p, d);
    });
    p.NewItems();
    c.pRoad->fnInsert(p);
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    p.Settle(20);
    EXPECT_TRUE(bAsked);
    EXPECT_TRUE(bDragOverAtTheBox);
    EXPECT_TRUE(bMouseFreeAtTheBox);
    EXPECT_TRUE(p.View().m_oMouseActivity.IsDraggingState(DRAGGING_NONE));
    EXPECT_FALSE(p.Workspace()->HasCapture());
    p.Screenshot(c.bOk ? "e2e-insert-roads-kept" : "e2e-insert-roads-taken-back");

    const std::vector<CTool*> vNew = p.NewItems();
    if (c.bOk)
    {
        ASSERT_EQ(vNew.size(), 1u);
        ASSERT_EQ(p.Doc().GetToolCount(), 1);
        auto* pText = dynamic_cast<CText*>(p.Doc().GetTool(0));
        ASSERT_NE(pText, nullptr);
        EXPECT_EQ(pText->GetText(), kWords);
        EXPECT_TRUE(p.Doc().IsModified());
        EXPECT_GT(p.Doc().m_UndoStore.GetUndoCount(), nUndos);
        // The words are in the file, as kvtool reads it again.
        const std::string sPath = p.WorkFile("words.tqf");
        SaveAs(p, sPath);
        EXPECT_FALSE(p.Doc().IsModified());
        EXPECT_EQ(SavedTexts(p, sPath), std::vector<std::string>{kWords.ToStdString()});
    }
    else
    {
        // Taken back as an insert that never happened.
        EXPECT_TRUE(vNew.empty());
        EXPECT_EQ(p.Doc().GetToolCount(), 0);
        EXPECT_EQ(p.Doc().IsModified(), bModified);
        EXPECT_EQ(p.Doc().m_UndoStore.GetUndoCount(), nUndos);
        EXPECT_EQ(p.Doc().m_pToolRecentlySelected, nullptr);
    }
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

INSTANTIATE_TEST_SUITE_P(InsertRoads, ANewTextAsksForItsWords, ::testing::ValuesIn(InsertCases()),
                         [](const ::testing::TestParamInfo<InsertCase>& info) {
                             return std::string(info.param.pRoad->sName) + (info.param.bOk ? "Ok" : "Cancel");
                         });

// --- Ropes and text come in by the view's own drag and drop, and stay ---

// Each kind the gear pane inserts through the view's drop (ropes, webbing, chain, hose and text)
// lands in the document as the catalogue names it, with no drag left running and the mouse free.
TEST(InsertRoads, RopesAndTextFromAGearPaneStayInTheDocument)
{
    ProgramUnderTest& p = Program();
    ClickIntoTheWorkspace(p);
    int nItems = 0;
    for (const char* sKind : {"Rope", "Webbing", "Chain (flexible)", "Hose", "Text"})
    {
        SCOPED_TRACE(sKind);
        const int iGear = p.GearIndexWhere([sKind](const CTool* pTool) { return pTool->GetName(true).StartsWith(sKind); });
        ASSERT_GE(iGear, 0);
        const wxPoint ptRow = IconPaneRow(p, iGear);
        ASSERT_NE(ptRow, wxDefaultPosition);
        if (p.GearPrototype(iGear)->IsText())
            p.AnswerDialogWith("Text Properties", [&](const kve2e::ShownDialog& d) { TypeAndPressOk(p, d, "text", kWords); });
        p.NewItems();
        // A double click the pane took for two single clicks (the first may only bring the pane
        // forward after the workspace had the mouse) is made again, as a user makes it again.
        for (int i = 0; i < 3 && p.Doc().GetToolCount() == nItems; ++i)
        {
            p.DoubleClick(IconPaneRow(p, iGear));
            p.SettleUntil([&p, nItems] { return p.Doc().GetToolCount() > nItems; }, 3000);
        }
        ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
        ASSERT_TRUE(p.SettleUntil([&p, nItems] { return p.Doc().GetToolCount() > nItems; })) << p.MessagesText();
        p.Settle(10);
        const std::vector<CTool*> vNew = p.NewItems();
        ASSERT_FALSE(vNew.empty());
        const CTool* pNew = p.Doc().m_pToolRecentlySelected;
        ASSERT_NE(pNew, nullptr);
        // A text is named with its words after the kind.
        EXPECT_TRUE(pNew->GetName(true).StartsWith(p.GearPrototype(iGear)->GetName(true))) << pNew->GetName(true);
        EXPECT_GE(p.Doc().GetIndexFromID(pNew->m_lID, false, false), 0);
        EXPECT_TRUE(p.View().m_oMouseActivity.IsDraggingState(DRAGGING_NONE));
        EXPECT_FALSE(p.Workspace()->HasCapture());
        nItems = p.Doc().GetToolCount();
    }
    EXPECT_TRUE(p.Doc().IsModified());
    p.Screenshot("e2e-insert-roads-ropes-and-text");
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

// --- A double click on an item on the workspace: its properties ---

namespace {

struct PropertiesCase
{
    const char* sName;
    bool bText;   // a text item (its Text Properties box), else a load (its weight)
    bool bOk;
};

const PropertiesCase kPropertiesCases[] = {
    {"LoadWeightOk", false, true},
    {"LoadWeightCancel", false, false},
    {"TextWordsOk", true, true},
    {"TextWordsCancel", true, false},
};

class ADoubleClickOpensTheItemsProperties : public testing::TestWithParam<PropertiesCase>
{
};

// The weight the load's box shows after the typed number, in newtons.
double TypedWeight(const wxString& sUnits, double dTyped)
{
    if (sUnits == "kN")
        return dTyped * 1000.0;
    if (sUnits == "lb")
        return dTyped * 4.4482216;
    return dTyped * 9.80665;
}

} // namespace

TEST_P(ADoubleClickOpensTheItemsProperties, OkChangesItAndCancelLeavesIt)
{
    const PropertiesCase& c = GetParam();
    ProgramUnderTest& p = Program();
    const std::string sScene = p.WorkFile("one-item.txt");
    std::ofstream(sScene) << "gear load QPX-Load.kqd 500 300\n";
    ASSERT_TRUE(kve2e::OpenScene(sScene, "one-item.tqf")) << p.MessagesText();
    CTool* pItem = p.Doc().GetTool(0);
    if (c.bText)
    {
        // The text comes by the pane, with its first words.
        p.AnswerDialogWith("Text Properties", [&](const kve2e::ShownDialog& d) { TypeAndPressOk(p, d, "text", "Old"); });
        p.NewItems();
        ByGearPaneDoubleClick(p);
        ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
        p.Settle(10);
        const std::vector<CTool*> vNew = p.NewItems();
        ASSERT_EQ(vNew.size(), 1u);
        pItem = vNew[0];
        ASSERT_EQ(static_cast<CText*>(pItem)->GetText(), "Old");
    }
    const double dWeightBefore = pItem->m_dWeight;
    const int nItems = p.Doc().GetToolCount();

    wxString sUnits;
    bool bDragOverAtTheBox = false;
    p.AnswerDialogWith(c.bText ? "Text Properties" : "Properties", [&](const kve2e::ShownDialog& d) {
        bDragOverAtTheBox = p.View().m_oMouseActivity.IsDraggingState(DRAGGING_NONE) && !p.Workspace()->HasCapture();
        if (!c.bOk)
            PressCancel(p, d);
        else if (c.bText)
            TypeAndPressOk(p, d, "text", "New");
        else
        {
            if (auto* pUnits = dynamic_cast<wxButton*>(d.pDialog->FindWindow("weight.units")))
                sUnits = pUnits->GetLabel();
            TypeAndPressOk(p, d, "weight.text", "12");
        }
    });
    const wxPoint ptItem = p.ItemOnScreen(pItem);
    for (int i = 0; i < 3 && !pItem->m_bSelected; ++i)
    {
        p.Click(ptItem);
        p.SettleUntil([pItem] { return pItem->m_bSelected; }, 2000);
    }
    ASSERT_TRUE(pItem->m_bSelected);
    p.DoubleClick(ptItem);
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    p.Settle(20);
    EXPECT_TRUE(bDragOverAtTheBox);
    EXPECT_TRUE(p.View().m_oMouseActivity.IsDraggingState(DRAGGING_NONE));
    EXPECT_EQ(p.Doc().GetToolCount(), nItems);
    if (c.bText)
        EXPECT_EQ(static_cast<CText*>(pItem)->GetText(), c.bOk ? "New" : "Old");
    else if (c.bOk)
        EXPECT_NEAR(pItem->m_dWeight, TypedWeight(sUnits, 12), 0.5) << sUnits;
    else
        EXPECT_DOUBLE_EQ(pItem->m_dWeight, dWeightBefore);
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}

INSTANTIATE_TEST_SUITE_P(InsertRoads, ADoubleClickOpensTheItemsProperties, ::testing::ValuesIn(kPropertiesCases),
                         [](const ::testing::TestParamInfo<PropertiesCase>& info) { return info.param.sName; });
