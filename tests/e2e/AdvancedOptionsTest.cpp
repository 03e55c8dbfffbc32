// The Advanced Options opened from the About box, as support staff open them: the properties
// pane floated where its option puts it, and a window preset that sizes the main window (not
// the About box it was opened from) after the panes have been put back in their places.
#include "e2e/OutputsSteps.h"

#include "app/CommandIds.h"

#include <gtest/gtest.h>
#include <wx/aui/framemanager.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>

#include <functional>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

// Opens the About box and, with Ctrl and Shift held, right-double-clicks beside its version text, where the
// hidden options open; fnOptions then works the Advanced Options dialog and closes it with OK.
// Returns the About box's size as it was when the options had closed.
wxSize RunAdvancedOptionsFromAbout(ProgramUnderTest& p, std::function<void(wxDialog&)> fnOptions)
{
    wxSize aboutBefore, aboutAfter;
    bool bOptionsShown = false;
    p.AnswerDialogWith("About Kelvane", [&](const kve2e::ShownDialog& d) {
        ASSERT_NE(d.pDialog, nullptr);
        aboutBefore = d.pDialog->GetSize();
        wxWindow* pVersion = d.pDialog->FindWindow(3455);
        ASSERT_NE(pVersion, nullptr);
        const wxRect rc = pVersion->GetScreenRect();
        kve2e::CNestedAnswer options("Advanced Options", [&](const kve2e::ShownDialog& o) {
            ASSERT_NE(o.pDialog, nullptr);
            bOptionsShown = true;
            fnOptions(*o.pDialog);
        });
        wxUIActionSimulator sim;
        sim.MouseMove(wxPoint(rc.x + 1, rc.y + rc.height / 2));
        p.Settle(3);
        sim.KeyDown(WXK_CONTROL);
        sim.KeyDown(WXK_SHIFT);
        sim.MouseDblClick(wxMOUSE_BTN_RIGHT);
        sim.KeyUp(WXK_SHIFT);
        sim.KeyUp(WXK_CONTROL);
        EXPECT_TRUE(options.Wait()) << p.MessagesText();
        p.Settle(10);
        aboutAfter = d.pDialog->GetSize();
    });
    EXPECT_TRUE(p.ClickRibbonCommand(ID_APP_ABOUT));
    EXPECT_TRUE(p.WaitForAnswers(30000)) << p.MessagesText();
    p.Settle();
    EXPECT_TRUE(bOptionsShown);
    EXPECT_EQ(aboutAfter, aboutBefore);
    return aboutAfter;
}

// Ticks a box of the dialog with the mouse, then presses OK.
void TickAndConfirm(wxDialog& dlg, int iBox)
{
    auto& p = Program();
    auto* pBox = dynamic_cast<wxCheckBox*>(dlg.FindWindow(iBox));
    ASSERT_NE(pBox, nullptr);
    ASSERT_TRUE(pBox->IsShown());
    p.ClickWindow(pBox);
    EXPECT_TRUE(pBox->GetValue());
    p.ClickWindow(dlg.FindWindow(wxID_OK));
}

} // namespace

TEST(AdvancedOptions, ThePropertiesPaneFloatsAndAPresetSizesTheMainWindowWithItsPanesReset)
{
    auto& p = Program();
    wxAuiManager& aui = p.Window().GetAuiManager();
    ASSERT_TRUE(aui.GetPane("Properties").IsDocked());

    // "Resize properties pane": the panes docked on both sides, then the properties pane floats.
    RunAdvancedOptionsFromAbout(p, [](wxDialog& dlg) { TickAndConfirm(dlg, 3034); });
    const wxAuiPaneInfo& properties = aui.GetPane("Properties");
    ASSERT_TRUE(properties.IsFloating());
    ASSERT_NE(properties.frame, nullptr);
    EXPECT_EQ(properties.frame->GetScreenPosition(), wxPoint(600, 400));
    p.Screenshot("e2e-advanced-options-floating");

    // A preset: the panes go back first (the floating pane is docked again), then the main
    // window takes the size at the work area's top left.
    ASSERT_TRUE(p.ClickRibbonCommand(ID_PANE_ICONS));
    p.Settle();
    ASSERT_FALSE(aui.GetPane("GearPaneIcons").IsShown());
    RunAdvancedOptionsFromAbout(p, [](wxDialog& dlg) { TickAndConfirm(dlg, 3037); });
    p.Settle(20);
    EXPECT_EQ(p.Window().GetSize(), wxSize(900, 675));
    EXPECT_TRUE(aui.GetPane("Properties").IsDocked());
    EXPECT_TRUE(aui.GetPane("GearPaneIcons").IsShown());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    p.Screenshot("e2e-advanced-options-900");
}
