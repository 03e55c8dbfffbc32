// The View tab's commands without a window: the toggles with their rules, the zoom commands at
// the limits, the zoom box, the Zoom dialog's choices and Cancel, and the rope lengths restore.
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "support/CommandRowCalls.h"
#include "app/ZoomDlgForm.h"
#include "editing_ui/PaneTestWorld.h"
#include "editing_ui/RopeLengthForm.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>

namespace {

// The pane test world with calls that take a command id: Enabled and Checked read a command's
// state, and Run carries it out.
struct ViewWorld : kvtest::CommandRowCalls<kvtest::PaneWorld>
{
    // A 20 x 20 item at (x, y).
    CTool* Box(double x, double y)
    {
        CTool* p = Gear();
        p->m_iImageWidth = 20;
        p->m_iImageHeight = 20;
        p->m_ptPosition.Set(x, y);
        // The box is updated last, once the size and the position are both in place.
        p->UpdateMainImageBox();
        return p;
    }
};

TEST(ViewToggles, TogglesMarkTheDrawingAndFollowTheirRules)
{
    ViewWorld w;
    EXPECT_TRUE(w.Enabled(ID_SHOW_GRID));
    // Snapping depends on the grid: it stays disabled until ID_SHOW_GRID has been run below.
    EXPECT_FALSE(w.Enabled(ID_SNAP_TO_GRID));
    // Set directly on the frame, since the command that would set it is disabled at this point.
    w.frame.m_bSnapToGrid = 1;
    EXPECT_TRUE(w.Checked(ID_SNAP_TO_GRID));   // the stored value shows though disabled
    w.Run(ID_SHOW_GRID);
    EXPECT_TRUE(w.Checked(ID_SHOW_GRID));
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_TRUE(w.Enabled(ID_SNAP_TO_GRID));

    // Rope angles and lengths need a rope that is not a hose; benders an unlocked round rope.
    for (int iCommand : {ID_SHOW_ROPE_ANGLES, ID_SHOW_ROPE_LENGTHS, ID_SHOW_ROPE_BENDERS})
        EXPECT_FALSE(w.Enabled(iCommand)) << iCommand;
    // A hose alone is enough for the benders but not for the angles; the plain rope added next
    // enables angles and lengths.
    w.RopeThrough<CHose>({w.Gear()});
    EXPECT_FALSE(w.Enabled(ID_SHOW_ROPE_ANGLES));
    EXPECT_TRUE(w.Enabled(ID_SHOW_ROPE_BENDERS));
    CRope* pRope = w.RopeThrough({w.Gear()});
    EXPECT_TRUE(w.Enabled(ID_SHOW_ROPE_ANGLES));
    EXPECT_TRUE(w.Enabled(ID_SHOW_ROPE_LENGTHS));
    // A drag in progress disables the rope toggles but leaves the grid toggle alone. The state is
    // put back afterwards, or the commands run below would still be disabled.
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_GEAR;
    EXPECT_FALSE(w.Enabled(ID_SHOW_ROPE_ANGLES));
    EXPECT_TRUE(w.Enabled(ID_SHOW_GRID));
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NONE;
    (void)pRope;

    w.Run(ID_SHOW_ROPE_ANGLES);
    EXPECT_TRUE(w.Checked(ID_SHOW_ROPE_ANGLES));
    w.Run(ID_SHOW_ROPE_BENDERS);
    EXPECT_TRUE(w.Checked(ID_SHOW_ROPE_BENDERS));
}

TEST(ViewToggles, TurningBendersOffDropsABenderBeingDragged)
{
    ViewWorld w;
    w.RopeThrough({w.Gear()});
    w.frame.m_bShowRopeBenders = 1;
    // The drag is set up by hand, with the benders shown. Running the toggle then hides them and
    // must end the drag too, which would otherwise go on with a bender that no longer shows.
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_BENDER;
    w.Run(ID_SHOW_ROPE_BENDERS);
    EXPECT_EQ(w.view.m_oMouseActivity.m_enumDraggingState, DRAGGING_NONE);
    EXPECT_FALSE(w.Checked(ID_SHOW_ROPE_BENDERS));
}

TEST(ViewToggles, ZoomCommandsStopAtTheLimits)
{
    ViewWorld w;
    w.Box(100, 100)->m_bSelected = true;
    struct Case
    {
        int iFrom;
        int iCommand;
        bool bEnabled;
        int iTo;
    };
    // Zooming in adds a tenth (500 to 550) and zooming out takes off a twentieth (500 to 475).
    // From 95 the step in stops at 100, where a tenth would pass it. The ends are limited: 799
    // goes to 800 and 21 to 20, and at 800 or 20 the command is disabled.
    const Case cases[] = {
        {800, ID_ZOOM_IN, false, 800}, {799, ID_ZOOM_IN, true, 800}, {95, ID_ZOOM_IN, true, 100},
        {100, ID_ZOOM_IN, true, 110},  {500, ID_ZOOM_IN, true, 550}, {20, ID_ZOOM_OUT, false, 20},
        {21, ID_ZOOM_OUT, true, 20},   {500, ID_ZOOM_OUT, true, 475}, {100, ID_ZOOM_OUT, true, 95},
    };
    for (const Case& c : cases)
    {
        w.doc.m_iZoomPercent = c.iFrom;
        EXPECT_EQ(w.Enabled(c.iCommand), c.bEnabled) << c.iFrom;
        // A disabled command isn't run; its row then checks that asking for the state left the
        // percent alone.
        if (c.bEnabled)
            w.Run(c.iCommand);
        EXPECT_EQ(w.doc.m_iZoomPercent, c.iTo) << c.iFrom;
    }
    EXPECT_TRUE(w.Enabled(ID_ZOOM_TO_SELECTION));
    // Deselects everything: zooming to the selection needs at least one selected item.
    w.doc.SelectAllTools(false, false);
    EXPECT_FALSE(w.Enabled(ID_ZOOM_TO_SELECTION));
    // While a new item is being dragged in, the five zoom commands below are all disabled,
    // whatever the percent.
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
    for (int iCommand : {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_TO_FIT, ID_ZOOM_BOX, ID_ZOOM_DIALOG})
        EXPECT_FALSE(w.Enabled(iCommand)) << iCommand;
}

// The first run arms the zoom box and shows the command checked. A second run before any box is
// drawn takes that back.
TEST(ViewToggles, ZoomBoxArmsAndCancels)
{
    ViewWorld w;
    w.Box(100, 100);
    w.Run(ID_ZOOM_BOX);
    EXPECT_EQ(w.view.m_oMouseActivity.m_enumDraggingState, DRAGGING_ZOOM_BOX_ARMED);
    EXPECT_TRUE(w.Checked(ID_ZOOM_BOX));
    w.Run(ID_ZOOM_BOX);
    EXPECT_EQ(w.view.m_oMouseActivity.m_enumDraggingState, DRAGGING_NONE);
    EXPECT_FALSE(w.Checked(ID_ZOOM_BOX));
}

TEST(ZoomDialog, ChoicesAndTypedPercentsStayApart)
{
    ViewWorld w;
    w.frame.m_bShowGrid = 0;
    CZoomDlgForm form;
    form.m_iPercent = 100;
    // The fit percent is given by hand, as no dialog runs here. The selection percent isn't set,
    // and its choice is disabled.
    form.m_iFitPercent = 240;
    form.Initialize();
    EXPECT_EQ(form.m_iZoomChoice, 7);   // 100%
    EXPECT_TRUE(form.IsChoiceEnabled(CZoomDlgForm::CHOICE_FIT));
    EXPECT_FALSE(form.IsChoiceEnabled(CZoomDlgForm::CHOICE_SELECTION));

    struct Typed
    {
        const char* sText;
        int iPercent;
        int iChoice;
    };
    // The rows share one form, so their order matters: the empty text and "12a" are ignored and
    // leave the 800 and choice 12 of the row before. A percent that matches no choice gives -1.
    // The form keeps 0 and 1 as typed, though both are below the smallest zoom.
    const Typed typed[] = {{"150", 150, 8}, {"120", 120, -1}, {"1", 1, -1}, {"0", 0, -1}, {"800", 800, 12},
                           {"", 800, 12},   {"12a", 800, 12}};
    for (const Typed& t : typed)
    {
        form.OnPercentTyped(t.sText);
        EXPECT_EQ(form.m_iPercent, t.iPercent) << t.sText;
        EXPECT_EQ(form.m_iZoomChoice, t.iChoice) << t.sText;
        EXPECT_FALSE(form.m_bZoomToSelection) << t.sText;
    }
    // Fit takes the percent set above, 240, and is choice 0. It is kept as a choice of its own
    // although 240 was never typed.
    form.Choose(CZoomDlgForm::CHOICE_FIT);
    EXPECT_EQ(form.m_iPercent, 240);
    EXPECT_EQ(form.m_iZoomChoice, 0);
    form.Choose(CZoomDlgForm::CHOICE_SELECTION);   // disabled: nothing selected
    EXPECT_EQ(form.m_iZoomChoice, 0);
    // A numbered choice sets its own percent: 3 stands for 50, as 7 does for 100 above.
    form.Choose(3);
    EXPECT_EQ(form.m_iPercent, 50);
}

// The recorder's function takes the place of the dialog: it works the form as a user would, and
// its return value says OK (true) or Cancel (false). The first run previews and cancels; the
// second leaves the preview off and accepts.
TEST(ZoomDialog, OkAppliesThePercentAndCancelRestoresAPreview)
{
    ViewWorld w;
    kvtest::CFrameDialogsRecorder dialogs;
    w.Box(100, 100);
    w.doc.m_iZoomPercent = 100;
    // The dialog initialises its form as it starts.
    dialogs.fnZoomDialog = [&](CZoomDlgForm& form) {
        form.Initialize();
        EXPECT_EQ(form.m_iPercent, 100);
        EXPECT_GE(form.m_iFitPercent, 20);
        EXPECT_EQ(form.m_iSelectionPercent, -1);
        // From here each typed percent goes to the document at once. A typed 1 shows there as 20,
        // the lower limit.
        form.SetRedrawImmediately(true);
        form.OnPercentTyped("1");
        EXPECT_EQ(w.doc.m_iZoomPercent, 20);   // previewed, limited
        form.OnPercentTyped("200");
        EXPECT_EQ(w.doc.m_iZoomPercent, 200);
        return false;
    };
    w.frame.OnViewZoomdialog();
    EXPECT_EQ(w.doc.m_iZoomPercent, 100);
    // The redraw option is stored even though the dialog was cancelled; only the zoom is put back.
    // The second run starts from this stored value.
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Zoom Dlg Redraw Immediately", 0), 1);

    dialogs.fnZoomDialog = [&](CZoomDlgForm& form) {
        form.Initialize();
        EXPECT_TRUE(form.m_bRedrawImmediately);
        // Without the preview, typing changes the form alone. The document stays at 100 until OK,
        // when the typed 1 is limited to 20.
        form.SetRedrawImmediately(false);
        form.OnPercentTyped("1");
        EXPECT_EQ(w.doc.m_iZoomPercent, 100);
        return true;
    };
    w.frame.OnViewZoomdialog();
    EXPECT_EQ(w.doc.m_iZoomPercent, 20);
}

TEST(ZoomDialog, CancelOnAnEmptyDocumentPutsBackTheZoomTheStatusBarShowsAndTheHelpPageGoes)
{
    ViewWorld w;
    kvtest::CFrameDialogsRecorder dialogs;
    w.doc.m_iZoomPercent = 100;
    dialogs.fnZoomDialog = [&](CZoomDlgForm& form) {
        // The help page is already set when the dialog's function starts, and it must be empty
        // again after the command returns.
        EXPECT_EQ(w.frame.m_sCurrentHelpURL, "zooming.php");
        form.Initialize();
        form.SetRedrawImmediately(true);
        form.OnPercentTyped("400");
        EXPECT_EQ(w.frame.GetStatusBarModel().m_asText[SBP_ZOOM], "400%");
        return false;
    };
    w.frame.OnViewZoomdialog();
    EXPECT_EQ(w.doc.m_iZoomPercent, 100);
    // The percent, the view's scaling and the status bar text are separate values. Cancel must
    // bring all three back together, here from 400% to 100%, even with no items in the document.
    EXPECT_DOUBLE_EQ(w.view.m_oScaling.m_dZoomScaling, 1.0);
    EXPECT_EQ(w.frame.GetStatusBarModel().m_asText[SBP_ZOOM], "100%");
    EXPECT_TRUE(w.frame.m_sCurrentHelpURL.empty());
}

TEST(RopeLengths, CancelRestoresTheOptionsAndScalingAndTheDrawingStaysModified)
{
    ViewWorld w;
    kvtest::CFrameDialogsRecorder dialogs;
    w.RopeThrough({w.Gear()});
    w.frame.m_bShowRopeLengths = 1;
    w.frame.m_bShowGrid = 1;
    // The form is created inside the function, so it ends before the command goes on to handle the
    // answer. It writes its changes straight into the frame and the document, as the checks
    // between the calls show.
    dialogs.fnRopeLengthDialog = [&] {
        CRopeLengthForm form;
        EXPECT_TRUE(form.Initialize());
        EXPECT_TRUE(form.AreLengthControlsEnabled());
        EXPECT_EQ(form.GetScalingText(), "1x");
        form.SetScaling(25);
        EXPECT_EQ(form.GetScalingText(), "25x");
        EXPECT_EQ(w.doc.m_iRopeScaling, 25);
        form.SelectUnits(1);
        form.SetShowOption(CRopeLengthForm::SHOW_ANGLES, true);
        // The length controls follow the option to show lengths, so hiding the lengths disables
        // them.
        form.SetShowOption(CRopeLengthForm::SHOW_LENGTHS, false);
        EXPECT_FALSE(form.AreLengthControlsEnabled());
        EXPECT_EQ(w.frame.m_bShowRopeLengths, 0);
        EXPECT_EQ(w.frame.m_bShowRopeAngles, 1);
        w.frame.m_bShowGrid = 0;
        return false;
    };
    // Cleared just before the command, so that the modified flag checked after Cancel comes from
    // this run.
    w.doc.SetModifiedFlag(false);
    w.Run(ID_SHOW_ROPE_LENGTHS);
    EXPECT_EQ(w.frame.m_bShowRopeLengths, 1);
    EXPECT_EQ(w.frame.m_bShowRopeAngles, 0);
    EXPECT_EQ(w.frame.m_iLengthUnits, 0);
    EXPECT_EQ(w.doc.m_iRopeScaling, 1);
    EXPECT_EQ(w.frame.m_bShowGrid, 1);   // the form puts the grid back when it goes
    EXPECT_TRUE(w.doc.IsModified());

    // The same change of units, this time accepted: the choice must still be there after the form
    // has gone.
    dialogs.fnRopeLengthDialog = [&] {
        CRopeLengthForm form;
        form.Initialize();
        form.SelectUnits(1);
        return true;
    };
    w.Run(ID_SHOW_ROPE_LENGTHS);
    EXPECT_EQ(w.frame.m_iLengthUnits, 1);
}

}
