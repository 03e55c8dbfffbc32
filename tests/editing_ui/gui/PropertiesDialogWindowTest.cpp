// The Properties and Text Properties dialogs in real windows over the 3:1 haul: a strength typed
// on the Forces page reaches the pulley on OK, Cancel leaves the item and the document as they
// were, the haul turned from pulling to releasing recalculates, and a text item's text is edited.
#include "items/ItemTestWorld.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "editing_ui/PropertiesPaneModel.h"
#include "editing_ui/wx/PropertiesDialog.h"
#include "editing_ui/wx/TextPropertiesDialog.h"
#include "editing_ui/wx/WeightBox.h"
#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Text.h"
#include "scene/SceneBuilder.h"
#include "support/TestFolders.h"
#include "support/FrameWindowRecorders.h"

#include <cairo.h>
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/button.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

// Runs the event loop for at least 10 ms a round, about 200 ms by default, so that windows are
// shown and painted and simulated input is delivered before a test looks at them.
void Settle(int nRounds = 20)
{
    for (int k = 0; k < nRounds; ++k)
    {
        wxYield();
        wxMilliSleep(10);
    }
}

// Moves the real pointer to the middle of the control and clicks, so the control must be visible
// and not covered. For a null window the ASSERT leaves only this helper, and the calling test goes
// on.
void Click(wxWindow* p)
{
    ASSERT_TRUE(p);
    wxUIActionSimulator sim;
    const wxRect r = p->GetScreenRect();
    sim.MouseMove(r.x + r.width / 2, r.y + r.height / 2);
    // The move must have reached the window before the button goes down.
    Settle(5);
    sim.MouseClick();
    Settle(10);
}

// Types into the box as a user does: a click in it, everything selected, the new text.
void TypeInto(wxTextCtrl* p, const wxString& sText)
{
    Click(p);
    p->SetFocus();
    // With everything selected, the first typed character replaces the old text.
    p->SelectAll();
    Settle(5);
    wxUIActionSimulator sim;
    sim.Text(sText.utf8_str());
    Settle(10);
}

void Screenshot(wxWindow* pWindow, const wxString& sFile)
{
    // Repaints at once and waits, so that the screen holds the window's present state when it is
    // copied.
    pWindow->Refresh();
    pWindow->Update();
    Settle(10);
    const wxRect r = pWindow->GetScreenRect();
    wxBitmap bmp(r.GetSize());
    wxMemoryDC mem(bmp);
    wxScreenDC screen;
    // The windows were drawn on the screen without going through this cairo surface. Marking it
    // dirty makes cairo drop what it may have cached and read the pixels afresh for the copy.
    if (wxGraphicsContext* pContext = screen.GetGraphicsContext())
        if (auto* cr = static_cast<cairo_t*>(pContext->GetNativeContext()))
            cairo_surface_mark_dirty(cairo_get_target(cr));
    mem.Blit(0, 0, r.width, r.height, &screen, r.x, r.y);
    // The bitmap has to be released from the memory DC before it can be saved.
    mem.SelectObject(wxNullBitmap);
    // Kept only where KELVANE_SCREENSHOTS points, never in the folder the tests run in.
    const char* sFolder = std::getenv("KELVANE_SCREENSHOTS");
    if (sFolder && *sFolder)
    {
        EXPECT_TRUE(bmp.SaveFile(wxString(sFolder) + "/" + sFile, wxBITMAP_TYPE_PNG));
    }
}

// A built 3:1 haul with a top window for dialogs to belong to. The constructor leaves the document
// settled, with its undo history started and the modified flag clear, so that later changes can be
// put down to the dialog under test.
struct DialogWorld : kvtest::BasicItemWorld<>
{
    DialogWorld()
    {
        // The calculation gets the longest time allowed, so that a slow machine doesn't cut it
        // short.
        CCalcForces::StoreMaxSeconds(CCalcForces::MAX_MAX_SECONDS);
        // Fixes the unit the force boxes start in; the numbers the tests type are meant as
        // kilonewtons.
        frame.m_iForceDisplayUnits = UNITS_KN;
        builder = std::make_unique<CSceneBuilder>(doc, std::vector<wxString>{GetStarterGearFolder()});
        EXPECT_TRUE(builder->BuildFile(wxString(KV_SCENES_DIR) + "/haul-3to1-z.txt")) << builder->GetError();
        SettleRopeContacts(doc);
        // Started only once the scene is built and its rope contacts are settled, so building
        // isn't part of the history.
        doc.StartUndoHistory();
        doc.SetModifiedFlag(false);
        pTop = new wxFrame(nullptr, wxID_ANY, "Kelvane", wxPoint(0, 0), wxSize(300, 200));
        pTop->Show();
        Settle();
    }
    ~DialogWorld()
    {
        // A frame's Destroy puts off the deletion until the event loop gets to it, so the loop is
        // run once more.
        pTop->Destroy();
        Settle(2);
    }
    void SelectOnly(CTool* p)
    {
        doc.DeselectAllTools(false);
        p->SetSelected(true);
    }
    // The dialog shown without its modal loop, so that the test drives it.
    std::unique_ptr<CPropertiesDialog> Open(CPropertiesSheet& sheet)
    {
        // The dialog works on the caller's sheet. The tests declare the sheet first, so it
        // outlives the dialog.
        auto pDialog = std::make_unique<CPropertiesDialog>(pTop, sheet);
        // A fixed place near the corner of the screen, where the simulated pointer can reach the
        // controls.
        pDialog->Move(20, 20);
        pDialog->Show();
        pDialog->Raise();
        Settle();
        return pDialog;
    }
    void ShowPage(CPropertiesDialog& dialog, PropsPage page)
    {
        // The index is looked up by page because the set of pages depends on the item: the pulley
        // has two and the hand three.
        dialog.GetBookCtrl()->SetSelection(dialog.GetPageIndex(page));
        Settle(10);
    }

    std::unique_ptr<CSceneBuilder> builder;
    wxFrame* pTop = nullptr;
    kvtest::TempDir dir;
};

TEST(PropertiesDialogWindow, StrengthTypedOnTheForcesPageReachesThePulley)
{
    DialogWorld w;
    CTool* pPulley = w.builder->Find("pulley-top");
    ASSERT_TRUE(pPulley);
    // Kept for the end of the test, where undo must bring this value back.
    const double dStrength = pPulley->m_dStrength;
    w.SelectOnly(pPulley);
    CPropertiesSheet sheet(pPulley, &w.frame);
    auto pDialog = w.Open(sheet);
    EXPECT_EQ(pDialog->GetTitle(), pPulley->GetName(true) + " Properties");
    ASSERT_EQ(pDialog->GetBookCtrl()->GetPageCount(), 2u);
    EXPECT_EQ(pDialog->GetBookCtrl()->GetSelection(), 1);   // nothing saved yet: the second page
    Screenshot(pDialog.get(), "properties-dialog-gear.png");

    w.ShowPage(*pDialog, PropsPage::Forces);
    EXPECT_EQ(pDialog->m_pStrength->GetUnitsButton()->GetLabel(), "kN");
    // Typed in kilonewtons, so the item must end up with 12000 N.
    TypeInto(pDialog->m_pStrength->GetTextCtrl(), "12");
    // The unit button shows the same force in pounds and back.
    Click(pDialog->m_pStrength->GetUnitsButton());
    EXPECT_EQ(pDialog->m_pStrength->GetUnitsButton()->GetLabel(), "lb");
    // 12000 N is about 2697.7 pounds of force, shown as a whole number because it is above a
    // hundred.
    EXPECT_EQ(pDialog->m_pStrength->GetTextCtrl()->GetValue(), "2698");
    // Two more clicks go through kilograms back to kilonewtons. The typed 12 returns unchanged, as
    // the switches don't read the rounded text.
    Click(pDialog->m_pStrength->GetUnitsButton());
    Click(pDialog->m_pStrength->GetUnitsButton());
    EXPECT_EQ(pDialog->m_pStrength->GetTextCtrl()->GetValue(), "12");
    Screenshot(pDialog.get(), "properties-dialog-forces.png");

    Click(pDialog->FindWindow(wxID_OK));
    EXPECT_FALSE(pDialog->IsShown());
    EXPECT_EQ(pDialog->GetReturnCode(), wxID_OK);
    // The dialog was shown without its modal loop, so the test makes the closing call itself; true
    // says that it ended with OK.
    FinishPropertiesSheet(&w.doc, &w.frame, sheet, true);
    EXPECT_DOUBLE_EQ(pPulley->m_dStrength, 12000);
    EXPECT_TRUE(w.doc.IsModified());
    // Undo takes the one snapshot back (into items of its own: the pulley's id finds it).
    const int iPulley = pPulley->m_lID;
    w.doc.m_UndoStore.Undo(&w.doc);
    CTool* pRestored = w.doc.GetToolFromID(iPulley);
    ASSERT_TRUE(pRestored);
    EXPECT_DOUBLE_EQ(pRestored->m_dStrength, dStrength);
}

// Only the strength is wrong; the weight and the width are acceptable. Neither of them may be
// written on its own when OK is refused.
TEST(PropertiesDialogWindow, RefusedValueKeepsTheDialogOnItsPageAndCancelLeavesTheItem)
{
    DialogWorld w;
    CTool* pPulley = w.builder->Find("pulley-top");
    ASSERT_TRUE(pPulley);
    const double dWeight = pPulley->m_dWeight;
    const double dStrength = pPulley->m_dStrength;
    const int iWidth = pPulley->m_iUserSizingPercentageWidth;
    w.SelectOnly(pPulley);
    CPropertiesSheet sheet(pPulley, &w.frame);
    auto pDialog = w.Open(sheet);
    w.ShowPage(*pDialog, PropsPage::Forces);
    TypeInto(pDialog->m_pWeight->GetTextCtrl(), "5");
    TypeInto(pDialog->m_pStrength->GetTextCtrl(), "0");
    // The dialog is left on the Gear page, so that the refusal has to switch back to Forces and
    // put the focus in the strength box.
    w.ShowPage(*pDialog, PropsPage::Gear);
    TypeInto(pDialog->m_pWidth, "150%");

    Click(pDialog->FindWindow(wxID_OK));
    EXPECT_TRUE(pDialog->IsShown());
    EXPECT_EQ(pDialog->GetBookCtrl()->GetSelection(), pDialog->GetPageIndex(PropsPage::Forces));
    EXPECT_TRUE(w.Shown("strength cannot be less than"));
    EXPECT_EQ(pDialog->m_pStrength->GetTextCtrl(), wxWindow::FindFocus());
    // Nothing was written while a check failed.
    EXPECT_EQ(pPulley->m_dWeight, dWeight);
    EXPECT_EQ(pPulley->m_iUserSizingPercentageWidth, iWidth);
    Screenshot(pDialog.get(), "properties-dialog-refused.png");

    Click(pDialog->FindWindow(wxID_CANCEL));
    EXPECT_FALSE(pDialog->IsShown());
    EXPECT_EQ(pDialog->GetReturnCode(), wxID_CANCEL);
    // False says that the dialog was cancelled. The item's three values and the clear modified
    // flag must all be as they were before the dialog.
    FinishPropertiesSheet(&w.doc, &w.frame, sheet, false);
    EXPECT_EQ(pPulley->m_dWeight, dWeight);
    EXPECT_EQ(pPulley->m_dStrength, dStrength);
    EXPECT_EQ(pPulley->m_iUserSizingPercentageWidth, iWidth);
    EXPECT_FALSE(w.doc.IsModified());
}

TEST(PropertiesDialogWindow, TheHaulTurnedToReleasingIsRecalculated)
{
    DialogWorld w;
    CTool* pHand = w.builder->Find("hand");
    ASSERT_TRUE(pHand);
    // A first calculation gives the pulling force to compare with, and shows that the scene can be
    // solved before anything is changed.
    RunPaneForceCalculation(w.doc, &w.frame);
    ASSERT_TRUE(w.doc.m_bForcesCalculated);
    const double dPulling = pHand->GetLabelForce();
    w.SelectOnly(pHand);
    CPropertiesSheet sheet(pHand, &w.frame);
    auto pDialog = w.Open(sheet);
    // The hand is a puller and has a third page, where the direction is chosen.
    ASSERT_EQ(pDialog->GetBookCtrl()->GetPageCount(), 3u);
    w.ShowPage(*pDialog, PropsPage::Puller);
    EXPECT_TRUE(pDialog->m_apDirection[DIRECTION_PULLING]->GetValue());
    Click(pDialog->m_apDirection[DIRECTION_RELEASING]);
    EXPECT_TRUE(pDialog->m_apDirection[DIRECTION_RELEASING]->GetValue());
    Screenshot(pDialog.get(), "properties-dialog-pull-release.png");
    Click(pDialog->FindWindow(wxID_OK));
    ASSERT_EQ(pDialog->GetReturnCode(), wxID_OK);
    FinishPropertiesSheet(&w.doc, &w.frame, sheet, true);
    // The direction has reached the item and the forces count as calculated again, without a call
    // for it from the test.
    EXPECT_EQ(pHand->m_iPullerMovement, PULLER_RELEASING);
    EXPECT_TRUE(w.doc.m_bForcesCalculated);
    // Holding the load back takes less than hauling it up through the same pulleys.
    EXPECT_LE(pHand->GetLabelForce(), dPulling);

    // The saved file calculates to the labels shown.
    const wxString sLabel = pHand->FormatForceText(pHand->GetLabelForce(), true);
    // An empty label would make the comparison after reloading meaningless.
    EXPECT_FALSE(sLabel.empty());
    const wxString sPath = w.dir.File("released.tqf");
    ASSERT_TRUE(w.doc.OnSaveDocument(sPath));
    // Opening replaces the document's items, so pHand must not be used from here on. The label
    // needed later was taken as text beforehand.
    ASSERT_TRUE(w.doc.OnOpenDocument(sPath));
    // The contacts are settled as they were after building, so that the calculation starts from a
    // comparable state.
    SettleRopeContacts(w.doc);
    CTool* pReread = nullptr;
    // The builder's names belong to the earlier items, so the hand is found again by its puller
    // flag.
    for (int i = 0; i < w.doc.GetToolCount(); ++i)
        if (w.doc.GetTool(i)->m_bIsPuller)
            pReread = w.doc.GetTool(i);
    ASSERT_TRUE(pReread);
    EXPECT_EQ(pReread->m_iPullerMovement, PULLER_RELEASING);
    RunPaneForceCalculation(w.doc, &w.frame);
    ASSERT_TRUE(w.doc.m_bForcesCalculated);
    // Within the solver's tolerance: the same label.
    EXPECT_EQ(pReread->FormatForceText(pReread->GetLabelForce(), true), sLabel);

    // The next dialog for an item with that page opens on it (the reopened document's hand: the
    // one before went with the document it was in).
    CPropertiesSheet again(pReread, &w.frame);
    // Index 2 is the Puller page, the last one used. The first dialog for the pulley opened on
    // index 1 because no page had been saved.
    EXPECT_EQ(again.GetInitialPageIndex(), 2);
}

// Two parts: the rope's page in a dialog driven by hand, then the complete command with its own
// modal dialog.
TEST(PropertiesDialogWindow, RopePageAndTheModalRun)
{
    DialogWorld w;
    CRope* pRope = w.builder->FindRope("main");
    ASSERT_TRUE(pRope);
    w.SelectOnly(pRope);
    {
        // The block ends the first dialog and its sheet before the modal run, so the search by
        // name below can't find the wrong one.
        CPropertiesSheet sheet(pRope, &w.frame);
        auto pDialog = w.Open(sheet);
        w.ShowPage(*pDialog, PropsPage::Rope);
        Screenshot(pDialog.get(), "properties-dialog-rope.png");
        pDialog->OnCancel();
    }
    // The whole command: the modal dialog, confirmed unchanged, changes nothing.
    wxTheApp->CallAfter([] {
        // Queued before the dialog exists, this runs once the modal loop handles events. The wait
        // gives the dialog time to appear.
        Settle(10);
        // The command creates its dialog itself and hands out no pointer, so it is looked up among
        // the top windows by name.
        for (wxWindow* p : wxTopLevelWindows)
            if (p->GetName() == "PropertiesDialog")
                Click(p->FindWindow(wxID_OK));
    });
    // Blocks until the queued click on OK. The result is false because no value was changed, and
    // the document must stay unmodified.
    EXPECT_FALSE(RunPropertiesDialog(w.pTop, &w.frame, &w.doc));
    EXPECT_FALSE(w.doc.IsModified());
}

TEST(TextPropertiesDialogWindow, EditsATextItem)
{
    DialogWorld w;
    CText* pText = w.Add<CText>();
    pText->SetText("Edge protector");
    w.SelectOnly(pText);
    // The dialog gets the text and the alignment, not the item; the item changes only through
    // ApplyTextProperties at the end.
    CTextPropertiesDialog dialog(w.pTop, pText->GetText(), pText->m_enumAlignment);
    dialog.Show();
    Settle();
    EXPECT_EQ(dialog.GetTextCtrl()->GetValue(), "Edge protector");
    TypeInto(dialog.GetTextCtrl(), "Edge pad");
    Screenshot(&dialog, "text-properties-dialog.png");

    // Too long: a warning and the dialog stays.
    dialog.GetTextCtrl()->ChangeValue(wxString('x', 1501));
    Click(dialog.FindWindow(wxID_OK));
    EXPECT_TRUE(dialog.IsShown());
    EXPECT_TRUE(w.Shown("The text cannot exceed 1500 characters (it is 1 characters too long)."));

    dialog.GetTextCtrl()->ChangeValue("Edge pad");
    Click(dialog.FindWindow(wxID_OK));
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    // OK has only closed the dialog and kept the text; this call writes it to the item and returns
    // true because it differs.
    EXPECT_TRUE(ApplyTextProperties(&w.doc, &w.frame, pText, dialog.GetText()));
    EXPECT_EQ(pText->GetText(), "Edge pad");
}

}

namespace {

TEST(TextPropertiesDialogWindow, EscapeAsksAndYesKeepsTheNewText)
{
    DialogWorld w;
    // Alignment 2 is right-aligned, which shows in the style of the text box.
    CTextPropertiesDialog dialog(w.pTop, "Rope grab", 2);
    EXPECT_TRUE(dialog.GetTextCtrl()->HasFlag(wxTE_RIGHT));
    dialog.Show();
    Settle();
    // Escape on an untouched text closes without a question.
    dialog.GetTextCtrl()->SetFocus();
    wxUIActionSimulator sim;
    sim.Char(WXK_ESCAPE);
    Settle(10);
    EXPECT_FALSE(dialog.IsShown());
    EXPECT_TRUE(w.messages.shown.empty());

    // The same dialog is shown again, so it also has to cope with a second run after being closed.
    dialog.Show();
    Settle();
    TypeInto(dialog.GetTextCtrl(), "Cam");
    // The answer must be waiting before Escape is sent, as the question comes up while the key is
    // handled.
    w.messages.answers = {IDYES};
    sim.Char(WXK_ESCAPE);
    Settle(10);
    EXPECT_EQ(w.messages.LastText(), "Save changes to text?");
    EXPECT_FALSE(dialog.IsShown());
    // Yes to saving ends the dialog as OK would, so the caller takes the text by the same route.
    EXPECT_EQ(dialog.GetReturnCode(), wxID_OK);
    EXPECT_EQ(dialog.GetText(), "Cam");
}

// Help opens the dialog's own page in the browser and leaves the dialog up; the page is the
// current one (for F1) only while the dialog lives.
TEST(DialogHelpButtons, OpenTheDialogsPageAndLeaveTheDialogUp)
{
    DialogWorld w;
    CScopedMainFrame scope(&w.frame);
    std::vector<wxString> vOpened;
    kvtest::CFrameDialogsRecorder dialogs;
    // Records the address in place of opening a browser, and returns true for success.
    dialogs.fnOpenBrowser = [&vOpened](const wxString& s) {
        vOpened.push_back(s);
        return true;
    };
    // A known site address, so that the whole beginning of the opened address can be checked.
    w.settings.Store().SetString("Settings", "Help Site Address", "https://help.example.org/");
    CTool* pPulley = w.builder->Find("pulley-top");
    ASSERT_TRUE(pPulley);
    w.SelectOnly(pPulley);
    CPropertiesSheet sheet(pPulley, &w.frame);
    struct Case
    {
        wxString sPage;
        std::function<std::unique_ptr<wxDialog>()> fnOpen;
    };
    // Each case pairs a help page with a function that opens its dialog, so that a dialog exists
    // only during its own round. Both are handed on as wxDialog pointers, which own the window.
    const Case cases[] = {
        {"properties_dialog.php", [&] { return std::unique_ptr<wxDialog>(w.Open(sheet).release()); }},
        {"text.php",
         [&] {
             auto p = std::make_unique<CTextPropertiesDialog>(w.pTop, "Edge pad", 0);
             p->Move(20, 20);
             p->Show();
             Settle();
             return std::unique_ptr<wxDialog>(p.release());
         }},
    };
    for (const Case& c : cases)
    {
        vOpened.clear();
        {
            // The inner block destroys the dialog at its end; only after that is the current help
            // page expected to be empty.
            const std::unique_ptr<wxDialog> pDialog = c.fnOpen();
            EXPECT_EQ(w.frame.m_sCurrentHelpURL, c.sPage);
            wxWindow* pHelp = pDialog->FindWindow(wxID_HELP);
            ASSERT_TRUE(pHelp) << c.sPage;
            Screenshot(pDialog.get(), "help-button-" + c.sPage.BeforeFirst('.') + ".png");
            Click(pHelp);
            EXPECT_TRUE(pDialog->IsShown()) << c.sPage;
            // Exactly one address for one click; the list was cleared at the start of the round,
            // and the next line reads its first element.
            ASSERT_EQ(vOpened.size(), 1u) << c.sPage;
            // The address is the site, the page and a query, of which only the question mark is
            // checked.
            EXPECT_TRUE(vOpened[0].StartsWith("https://help.example.org/" + c.sPage + "?")) << vOpened[0];
        }
        EXPECT_TRUE(w.frame.m_sCurrentHelpURL.empty()) << c.sPage;
    }
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

}
