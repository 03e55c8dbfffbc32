// The properties pane in a real window over the 3:1 haul: a selected pulley shows its cells, a
// strength typed into the grid changes the lowest safety factor of the next calculation, Undo
// brings it back, and two items of different kinds share only their common cells.
#include "items/ItemTestWorld.h"

#include "editing_ui/wx/PropertiesPaneWindow.h"
#include "forces/CalcForces.h"
#include "forces/DocumentFigures.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/Text.h"
#include "scene/SceneBuilder.h"
#include "support/FrameWindowRecorders.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/graphics.h>
#include <wx/aui/framemanager.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/odcombo.h>
#include <wx/propgrid/manager.h>
#include <wx/textctrl.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <memory>

namespace {

void Settle(int nRounds = 20)
{
    for (int k = 0; k < nRounds; ++k)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

// The pane's window with its properties dialog noted instead of shown.
struct CDialogNotingPane final : CPropertiesPaneWindow
{
    using CPropertiesPaneWindow::CPropertiesPaneWindow;
    void ShowPropertiesDialog() override { ++dialogs; }
    int dialogs = 0;
};

// The pane docked in a frame of its own, the way the main window docks it.
struct PaneWindowWorld : kvtest::BasicItemWorld<>
{
    PaneWindowWorld()
    {
        // A slow build must not meet the calculation's time question.
        CCalcForces::StoreMaxSeconds(CCalcForces::MAX_MAX_SECONDS);
        builder = std::make_unique<CSceneBuilder>(doc, std::vector<wxString>{GetStarterGearFolder()});
        EXPECT_TRUE(builder->BuildFile(wxString(KV_SCENES_DIR) + "/haul-3to1-z.txt")) << builder->GetError();
        SettleRopeContacts(doc);
        doc.StartUndoHistory();

        pTop = new wxFrame(nullptr, wxID_ANY, "Kelvane", wxPoint(0, 0), wxSize(460, 900));
        aui.SetManagedWindow(pTop);
        pPane = new CDialogNotingPane(pTop, &frame);
        aui.AddPane(pPane, wxAuiPaneInfo().Name("Properties").Caption("Properties").Left().BestSize(440, 860).MinSize(440, 600));
        aui.AddPane(new wxPanel(pTop), wxAuiPaneInfo().Name("Workspace").CenterPane());
        aui.Update();
        pTop->Show();
        Settle();
    }
    ~PaneWindowWorld()
    {
        aui.UnInit();
        pTop->Destroy();
        Settle(2);
    }

    double LowestSafetyFactor()
    {
        RunPaneForceCalculation(doc, &frame);
        EXPECT_TRUE(doc.m_bForcesCalculated);
        const CDocumentFigures f = GetDocumentFigures(&doc, &frame);
        EXPECT_TRUE(f.m_bHasSafetyFactor);
        return f.m_dSafetyFactor;
    }
    void SelectOnly(std::initializer_list<CTool*> items)
    {
        doc.DeselectAllTools(false);
        for (CTool* p : items)
            p->SetSelected(true);
        Settle(5);
    }
    wxPGProperty* Row(PropId id) const { return pPane->GetProperty(id); }
    bool Listed(PropId id) const { return Row(id)->IsVisible(); }
    wxString Text(PropId id) const { return Row(id)->GetValueAsString(); }

    // A picture of the pane as it is on the screen.
    void Screenshot(const wxString& sFile)
    {
        pTop->Refresh();
        pTop->Update();
        Settle(10);
        const wxRect r = pPane->GetScreenRect();
        wxBitmap bmp(r.GetSize());
        wxMemoryDC mem(bmp);
        wxScreenDC screen;
        // Cairo keeps what an earlier screenshot read from the screen until it is told that the
        // screen changed.
        if (wxGraphicsContext* pContext = screen.GetGraphicsContext())
            if (auto* cr = static_cast<cairo_t*>(pContext->GetNativeContext()))
                cairo_surface_mark_dirty(cairo_get_target(cr));
        mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
        mem.SelectObject(wxNullBitmap);
        // Kept only where KELVANE_SCREENSHOTS points, never in the folder the tests run in.
        const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
        if (sFolder && *sFolder)
        {
            EXPECT_TRUE(bmp.SaveFile(wxString(sFolder) + "/" + sFile, wxBITMAP_TYPE_PNG));
        }
    }

    std::unique_ptr<CSceneBuilder> builder;
    wxFrame* pTop = nullptr;
    wxAuiManager aui;
    CDialogNotingPane* pPane = nullptr;
};

TEST(PropertiesPaneWindow, TypingAStrengthChangesTheSafetyFactorAndUndoBringsItBack)
{
    PaneWindowWorld w;
    w.frame.m_iForceDisplayUnits = UNITS_KN;
    const double dBefore = w.LowestSafetyFactor();
    CTool* pPulley = w.builder->Find("pulley-top");
    ASSERT_TRUE(pPulley);
    const int iPulleyID = pPulley->m_lID;
    const double dStrength = pPulley->m_dStrength;

    w.SelectOnly({pPulley});
    EXPECT_EQ(w.pPane->GetCaption(), pPulley->GetShortName(true) + " Properties");
    EXPECT_TRUE(w.Listed(PROP_STRENGTH));
    EXPECT_EQ(w.Text(PROP_STRENGTH), CToskerMath::FormatForce(dStrength, UNITS_KN, true, false));
    EXPECT_TRUE(w.Listed(PROP_FRICTION));
    EXPECT_EQ(w.Text(PROP_FRICTION), "0%");
    EXPECT_FALSE(w.Listed(GROUP_PULL_RELEASE));
    EXPECT_TRUE(w.Listed(GROUP_FORCE_INFO));
    EXPECT_TRUE(w.Text(PROP_SAFETY_FACTOR).EndsWith(" (okay)")) << w.Text(PROP_SAFETY_FACTOR);
    w.Screenshot("properties-pane-pulley.png");

    // Typed into the grid as a user types it: the cell's editor, a new number, Enter.
    wxPropertyGrid* pGrid = w.pPane->GetGrid();
    pGrid->SelectProperty(w.Row(PROP_STRENGTH), true);
    Settle(5);
    auto* pEditor = dynamic_cast<wxTextCtrl*>(pGrid->GetEditorControl());
    ASSERT_TRUE(pEditor);
    pEditor->SetFocus();
    pEditor->SelectAll();
    Settle(5);
    wxUIActionSimulator sim;
    sim.Text("2");
    sim.Char(WXK_RETURN);
    Settle(30);
    EXPECT_DOUBLE_EQ(pPulley->m_dStrength, 2000);
    EXPECT_EQ(w.Text(PROP_STRENGTH), "2 kN");
    // A force-relevant edit drops the calculated forces.
    EXPECT_FALSE(w.doc.m_bForcesCalculated);
    const double dAfter = w.LowestSafetyFactor();
    EXPECT_LT(dAfter, dBefore);
    w.Screenshot("properties-pane-strength.png");

    // Undo goes back past the edit (and the calculation, which took no snapshot of its own).
    w.doc.m_UndoStore.Undo(&w.doc);
    SettleRopeContacts(w.doc);
    CTool* pRestored = w.doc.GetToolFromID(iPulleyID);
    ASSERT_TRUE(pRestored);
    EXPECT_DOUBLE_EQ(pRestored->m_dStrength, dStrength);
    // The solver stops within its tolerance of the same answer.
    EXPECT_NEAR(w.LowestSafetyFactor(), dBefore, 0.01);
}

TEST(PropertiesPaneWindow, DeselectingClosesTheCellEditorThatWasOpen)
{
    PaneWindowWorld w;
    CTool* pPulley = w.builder->Find("pulley-top");
    ASSERT_TRUE(pPulley);
    w.SelectOnly({pPulley});
    wxPropertyGrid* pGrid = w.pPane->GetGrid();
    pGrid->SelectProperty(w.Row(PROP_STRENGTH), true);
    Settle(5);
    ASSERT_NE(pGrid->GetEditorControl(), nullptr);
    // A click on the empty workspace: nothing selected, and the pane shows it.
    w.SelectOnly({});
    w.frame.RefreshPropertiesPane();
    Settle(5);
    EXPECT_EQ(pGrid->GetEditorControl(), nullptr);
    EXPECT_EQ(pGrid->GetSelection(), nullptr);
    // The item keeps what it had: nothing was typed.
    EXPECT_FALSE(w.doc.IsModified());
}

TEST(PropertiesPaneWindow, TwoItemsOfDifferentKindsShareTheirCommonCells)
{
    PaneWindowWorld w;
    CTool* pPulley = w.builder->Find("pulley-top");
    CTool* pHand = w.builder->Find("hand");
    ASSERT_TRUE(pPulley && pHand);
    ASSERT_NE(pPulley->m_dStrength, pHand->m_dStrength);
    w.SelectOnly({pPulley, pHand});
    EXPECT_EQ(w.pPane->GetCaption(), "Shared Properties");
    const CPropertiesView& v = w.pPane->GetView();
    for (const CPropertyDef& def : GetPropertyCatalogue())
        EXPECT_EQ(w.Listed(def.m_id), v[def.m_id].m_bShown) << def.m_sLabel;
    EXPECT_TRUE(w.Listed(PROP_STRENGTH));
    EXPECT_EQ(w.Text(PROP_STRENGTH), "");
    EXPECT_FALSE(w.Listed(PROP_FRICTION));   // a puller has none
    EXPECT_FALSE(w.Listed(PROP_DIRECTION));  // not every item pulls
    EXPECT_FALSE(w.Listed(GROUP_INFORMATION));
    w.Screenshot("properties-pane-shared.png");

    // In alphabetical order the rows stand without their headings, and come back under them.
    w.pPane->OnCommand(ID_PROPS_ALPHABETICAL);
    Settle(5);
    EXPECT_TRUE(w.Listed(PROP_STRENGTH));
    EXPECT_TRUE(w.pPane->GetGrid()->HasFlag(wxPG_HIDE_CATEGORIES));
    EXPECT_TRUE(w.pPane->IsCommandEnabled(ID_PROPS_CATEGORIZED));
    w.Screenshot("properties-pane-alphabetical.png");
    w.pPane->OnCommand(ID_PROPS_CATEGORIZED);
    Settle(5);
    EXPECT_FALSE(w.pPane->GetGrid()->HasFlag(wxPG_HIDE_CATEGORIES));
    EXPECT_TRUE(w.Listed(GROUP_FORCES));
    EXPECT_TRUE(w.Listed(PROP_STRENGTH));

    // A rope shows its colour as swatches of its kind, and what it runs through.
    CRope* pRope = w.builder->FindRope("main");
    ASSERT_TRUE(pRope);
    w.SelectOnly({pRope});
    EXPECT_TRUE(w.Listed(PROP_ROPE_COLOR));
    EXPECT_EQ(w.Text(PROP_ROPE_COLOR), CRope::GetRopeColor(pRope->m_enumRopeColor));
    EXPECT_TRUE(w.Listed(GROUP_ROPE_INFO));
    EXPECT_EQ(w.Text(PROP_ROPE_ITEMS), "5 items on " + pRope->GetShortName(false));
    wxPropertyGrid* pGrid = w.pPane->GetGrid();
    pGrid->SelectProperty(w.Row(PROP_ROPE_COLOR), true);
    Settle(5);
    if (auto* pCombo = dynamic_cast<wxOwnerDrawnComboBox*>(pGrid->GetEditorControl()))
        pCombo->Popup();
    Settle(10);
    w.Screenshot("properties-pane-rope.png");

    // Colours that differ show no colour; one colour shows as itself, whatever its value.
    auto* a = new CShapeRectangle();
    auto* b = new CShapeRectangle();
    w.doc.AddTool(a, false);
    w.doc.AddTool(b, false);
    a->m_iBorderColor = 0x10000;
    b->m_iBorderColor = 0x0000FF;
    w.SelectOnly({a, b});
    EXPECT_TRUE(w.Row(PROP_LINE_COLOR)->IsValueUnspecified());
    w.SelectOnly({a});
    EXPECT_FALSE(w.Row(PROP_LINE_COLOR)->IsValueUnspecified());
    EXPECT_EQ(w.Text(PROP_LINE_COLOR), "000001");

    // A locked rectangle's line rows stay listed, and so does their heading.
    a->m_bLocked = true;
    a->m_bSelected = true;
    w.frame.RefreshPropertiesPane();
    Settle(5);
    EXPECT_TRUE(w.Listed(PROP_LINE_WIDTH));
    EXPECT_TRUE(w.Listed(GROUP_APPEARANCE));
    EXPECT_FALSE(w.Listed(PROP_HEIGHT));
}

TEST(PropertiesPaneWindow, TheTextCellTakesTypedLinesAndItsButtonOpensTheTextDialog)
{
    PaneWindowWorld w;
    auto* pText = new CText();
    w.doc.AddTool(pText, false);
    pText->SetText("Haul");
    w.SelectOnly({pText});
    ASSERT_TRUE(w.Listed(PROP_TEXT));
    EXPECT_EQ(w.Text(PROP_TEXT), "Haul");

    wxPropertyGrid* pGrid = w.pPane->GetGrid();
    pGrid->SelectProperty(w.Row(PROP_TEXT), true);
    Settle(5);
    auto* pEditor = dynamic_cast<wxTextCtrl*>(pGrid->GetEditorControl());
    ASSERT_TRUE(pEditor);
    pEditor->SetFocus();
    pEditor->SelectAll();
    Settle(5);
    wxUIActionSimulator sim;
    sim.Text("Haul\\nhere");
    sim.Char(WXK_RETURN);
    Settle(30);
    EXPECT_EQ(pText->GetText(), "Haul\r\nhere");
    EXPECT_EQ(w.Text(PROP_TEXT), "Haul\\nhere");

    // The button at the cell's right end.
    pGrid->SelectProperty(w.Row(PROP_TEXT), true);
    Settle(5);
    wxWindow* pButton = pGrid->GetEditorControlSecondary();
    ASSERT_TRUE(pButton);
    const wxRect r = pButton->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    Settle(5);
    sim.MouseClick();
    Settle(10);
    EXPECT_EQ(w.pPane->dialogs, 1);
    w.Screenshot("properties-pane-text.png");
}

// The toolbar's Help opens the pane's own page in the browser when nothing with a page of its own
// is selected.
TEST(PropertiesPaneHelp, OpensThePanesPage)
{
    PaneWindowWorld w;
    std::vector<wxString> vOpened;
    kvtest::CFrameDialogsRecorder dialogs;
    dialogs.fnOpenBrowser = [&vOpened](const wxString& s) {
        vOpened.push_back(s);
        return true;
    };
    w.settings.Store().SetString("Settings", "Help Site Address", "https://help.example.org/");
    w.doc.DeselectAllTools(false);
    w.pPane->UpdateProperties(&w.doc);
    Settle(5);
    wxCommandEvent click(wxEVT_TOOL, ID_PROPS_HELP);
    click.SetEventObject(w.pPane->GetToolBar());
    w.pPane->GetToolBar()->ProcessWindowEvent(click);
    Settle(5);
    ASSERT_EQ(vOpened.size(), 1u);
    EXPECT_TRUE(vOpened[0].StartsWith("https://help.example.org/")) << vOpened[0];
    EXPECT_NE(vOpened[0].Find("properties_pane.php"), wxNOT_FOUND) << vOpened[0];
}

}
