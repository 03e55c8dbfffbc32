// Every command of the ribbon, reached once in the real frame over the 3:1 haul as a user reaches
// it: a click on its button where it is drawn, a pick from the menu of the button (or the Help or
// Style menu) that holds it, or a value typed or chosen in its box. Modal dialogs are answered in
// the user's place. Each row says what the user then sees; after every command the frame has
// tripped no debugging check and the document needs no repair.
#include "app/gui/ProgramFrame.h"

#include "app/CommandIds.h"
#include "app/RibbonTable.h"
#include "app/wx/MessageBarPanel.h"
#include "app/wx/RibbonBuilder.h"
#include "document/GearClipboard.h"
#include "document/ToskerDoc.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "gear_library/wx/InsertGalleryPopup.h"
#include "items/Tool.h"
#include "view/ImageServices.h"
#include "platform/KindCast.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/menu.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <set>

namespace {

using kvtest::CRecordingImageClipboard;
using kvtest::SettleFrame;

struct RibbonWalkTest : ::testing::Test, kvtest::ProgramFrame
{
    // Stands in for the browser (and for a dialog where a test answers it).
    kvtest::CFrameDialogsRecorder dialogs;
    // The inherited frame is already built, or has failed to build, when this body runs. The
    // window's hooks are therefore set only if there is a window, and the test reports a missing
    // one.
    RibbonWalkTest()
    {
        SetGearClipboard(&gearClipboard);
        // Help pages go to a stand-in browser.
        settings.Store().SetString("Settings", "Help Site Address", "https://help.quoril.example/");
        if (pWindow)
        {
            dialogs.fnOpenBrowser = [this](const wxString& s) {
                vBrowsed.push_back(s);
                return true;
            };
            pWindow->m_fnRunPageSetup = [this](wxPageSetupDialogData&) {
                ++nPageSetups;
                return false;
            };
            pWindow->m_fnPopupMenu = [this](wxWindow*, wxMenu& menu, const wxPoint&) { return PickFrom(menu); };
        }
    }
    // This runs before the inherited destructor takes the frame down, and the clipboards are
    // members that are gone by then. The view and the global gear clipboard must let go of them
    // here. pWindow is null if the frame was destroyed during the test.
    ~RibbonWalkTest() override
    {
        if (pWindow)
            pWindow->GetView().m_pImageClipboard = nullptr;
        SetGearClipboard(nullptr);
    }

    // --- Reaching a command ---
    // The menu stand-in: keeps the labels and picks the item labelled sPick, if any.
    int PickFrom(wxMenu& menu)
    {
        ++nMenus;
        vMenuLabels.clear();
        int iPicked = wxID_NONE;
        for (const wxMenuItem* pItem : menu.GetMenuItems())
        {
            if (pItem->IsSeparator())
                continue;
            EXPECT_LT(pItem->GetId(), SHRT_MAX) << pItem->GetItemLabelText();
            vMenuLabels.push_back(pItem->GetItemLabelText());
            // With sPick empty nothing is picked and the menu is only recorded, which the MenuOnly
            // rows rely on. A disabled item is not picked either, so its command does not run and
            // the row's own check fails.
            if (!sPick.empty() && pItem->GetItemLabelText() == sPick && pItem->IsEnabled())
                iPicked = pItem->GetId();
        }
        return iPicked;
    }
    // Table texts are brought to the form in which wxMenuItem gives its label, without
    // accelerators, so that the two can be compared as they stand.
    static wxString MenuLabel(const RibbonMenuItem& m) { return StripAccelerators(RibbonTextLabel(m.sText)); }
    static const RibbonMenuItem* FindItem(const RibbonElement& e, int iCommand)
    {
        for (const RibbonMenuItem& m : e.vMenu)
            if (m.iCommand == iCommand)
                return &m;
        return nullptr;
    }
    // The ribbon button whose menu holds the command, 0 when none.
    int HolderOf(int iCommand) const
    {
        // Only buttons that were really built are searched, so a command whose holder is missing
        // from the ribbon is not found here and Reach goes on to the Help and Style menus.
        for (const auto& [iButton, pBar] : pWindow->GetRibbonControls().mButtons)
            if (const RibbonElement* e = FindBuiltElement(iButton); e && FindItem(*e, iCommand))
                return iButton;
        return 0;
    }
    void ClickStyleButton()
    {
        for (wxWindow* p : pWindow->GetChildren())
            if (auto* pButton = KindCast<wxButton>(p); pButton && pButton->GetLabel().StartsWith("Style"))
            {
                wxUIActionSimulator sim;
                sim.MouseMove(pButton->GetScreenRect().GetPosition() + wxPoint(8, pButton->GetSize().y / 2));
                SettleFrame(5);
                sim.MouseClick();
                SettleFrame();
                // Returning after the click keeps the failure below for the case where no child
                // matched.
                return;
            }
        ADD_FAILURE() << "no Style button";
    }
    // Reaches the command as a user would; the way taken, for the failure messages.
    wxString Reach(int iCommand)
    {
        // The ways are tried in a fixed order: the two boxes, the command's own button, a button
        // whose menu holds it, the Help menu and last the Style menu. The first that fits is
        // taken.
        const CRibbonControls& controls = pWindow->GetRibbonControls();
        wxUIActionSimulator sim;
        // A label left from the row before could make a plain menu button run a command, so it is
        // cleared before any way is tried.
        sPick.clear();
        if (iCommand == ID_SAFETY_FACTOR)
        {
            // ShowPageOf finds a page through a ribbon button, so the Calculate Forces button is
            // named to bring the box's page forward.
            ShowPageOf(ID_CALCULATE_FORCES);
            controls.pSafetyFactor->SetFocus();
            // The typed text must replace what is in the box: with 10 there and nothing selected,
            // typing 7 could give 107 or 710.
            controls.pSafetyFactor->SelectAll();
            SettleFrame(5);
            sim.Text("7");
            sim.Char(WXK_RETURN);
            SettleFrame();
            return "typed into its box";
        }
        if (iCommand == ID_FORCE_UNITS)
        {
            ShowPageOf(ID_CALCULATE_FORCES);
            controls.pForceUnits->SetFocus();
            SettleFrame(5);
            // Select works on the control that has the focus, which is why the focus is set and
            // given time to settle first.
            EXPECT_TRUE(sim.Select("Kilonewtons"));
            SettleFrame();
            return "chosen in its box";
        }
        // The lookup is guarded by count, as many commands stand only in a menu and have no
        // button.
        const RibbonElement* e = controls.mButtons.count(iCommand) ? FindBuiltElement(iCommand) : nullptr;
        // A menu button that lists its own command in its menu only opens that menu when clicked,
        // so such a command goes on to the menu way below. A split button's face runs the command
        // itself: ID_PANES_SIDES is clicked here, while ID_PANES_RIGHT, with no button of its own,
        // is picked from a menu.
        if (e && !(e->eKind == RibbonKind::MenuButton && FindItem(*e, iCommand)))
        {
            ClickRibbonButton(iCommand);
            return "its button";
        }
        if (const int iHolder = HolderOf(iCommand))
        {
            const RibbonElement* pHolder = FindBuiltElement(iHolder);
            sPick = MenuLabel(*FindItem(*pHolder, iCommand));
            // A split button opens its menu from the arrow in its lower part, any other holder
            // from its face. The label has to be in sPick before the click, because the menu is
            // answered during it.
            ClickRibbonButton(iHolder, pHolder->eKind == RibbonKind::SplitButton);
            return "the menu of " + StripAccelerators(pHolder->GetLabel());
        }
        if (const RibbonMenuItem* m = FindItem(GetRibbonHelpButton(), iCommand))
        {
            sPick = MenuLabel(*m);
            wxRibbonBarEvent help(wxEVT_RIBBONBAR_HELP_CLICK, pWindow->GetRibbonBar()->GetId());
            help.SetEventObject(pWindow->GetRibbonBar());
            pWindow->GetRibbonBar()->ProcessWindowEvent(help);
            SettleFrame();
            return "the Help menu";
        }
        if (const RibbonMenuItem* m = FindItem(GetRibbonStyleButton(), iCommand))
        {
            sPick = MenuLabel(*m);
            ClickStyleButton();
            return "the Style menu";
        }
        // A command that is in the table but cannot be reached from the ribbon fails here, with
        // its number.
        ADD_FAILURE() << iCommand << " is on no button and in no menu";
        return wxString();
    }

    // --- The haul and its items ---
    bool OpenFreshHaul(int iStep)
    {
        // Each row works on a numbered copy, walk-1.tqf for the first, so a row that saves cannot
        // change the haul that later rows start from.
        const std::string sCopy = dir.File("walk-" + std::to_string(iStep) + ".tqf");
        if (sHaul.empty())
        {
            // The haul is built by the outside tool only once in a test. Later calls find sHaul
            // filled and just copy the file.
            if (!OpenHaul())
                return false;
            sHaul = dir.File("haul.tqf");
        }
        std::filesystem::copy_file(sHaul, sCopy, std::filesystem::copy_options::overwrite_existing);
        // The row before may have left changes. With the flag cleared, opening the next copy has
        // no unsaved work to ask about.
        pWindow->GetDocument().SetModifiedFlag(false);
        if (!theApp.OpenDocumentFile(wxString::FromUTF8(sCopy)))
            return false;
        // Every row starts from the fitted zoom, whatever zoom an earlier row left behind.
        pWindow->RunCommand(ID_ZOOM_TO_FIT);
        SettleFrame(5);
        return true;
    }
    CToskerDoc& Doc() { return pWindow->GetDocument(); }
    CMainFrame& Frame() { return pWindow->GetMainFrame(); }
    int Count() { return Doc().GetToolCount(); }
    int Undos() { return Doc().m_UndoStore.GetUndoCount(); }
    int Selected() { return Doc().GetSelectedCount(false, false); }
    // The iNth item whose name holds sPart.
    CTool* Item(const char* sPart, int iNth = 0)
    {
        // The count goes down only on a name that matches, because the second half of the
        // condition is not evaluated otherwise. For Item("pulley", 1) the first pulley takes iNth
        // from 1 to 0 and the second one is returned. Names are lowered before the comparison, so
        // sPart must be in lower case.
        for (CTool* p : Doc().GetTools())
            if (p->GetName(true).Lower().Contains(sPart) && iNth-- == 0)
                return p;
        ADD_FAILURE() << "no " << sPart;
        return nullptr;
    }
    int IndexOf(const CTool* p)
    {
        // The position in the document's list is what the arranging rows take as the drawing
        // order: 0 is drawn first and Count() - 1 last. An item that is not in the document gives
        // -1.
        for (int i = 0; i < Count(); ++i)
            if (Doc().GetTool(i) == p)
                return i;
        return -1;
    }
    void Select(std::initializer_list<CTool*> items)
    {
        // The old selection is dropped first, so exactly the given items end up selected. The last
        // one in the list becomes the most recently selected, for instance the hand winch for
        // anchor and hand winch.
        Doc().SelectAllTools(false, false);
        for (CTool* p : items)
        {
            p->m_bSelected = true;
            Doc().m_pToolRecentlySelected = p;
        }
        // The flags were set directly on the items, so the command states have to be refreshed by
        // hand.
        pWindow->UpdateCommandStates();
    }
    bool PaneShown(const char* sName) { return pWindow->GetAuiManager().GetPane(sName).IsShown(); }
    int PaneSide(const char* sName) { return pWindow->GetAuiManager().GetPane(sName).dock_direction; }
    bool Modal(const char* sTitlePart) const
    {
        // All titles since the last clearing are searched, as one command may open more than one
        // dialog. A part of the title is enough.
        return std::any_of(modals.vTitles.begin(), modals.vTitles.end(),
                           [&](const wxString& s) { return s.Contains(sTitlePart); });
    }

    CMemoryGearClipboard gearClipboard;
    CRecordingImageClipboard imageClipboard;
    // Path of the built haul, empty until the first OpenFreshHaul has succeeded in building it.
    std::string sHaul;
    wxString sPick;
    std::vector<wxString> vMenuLabels;
    int nMenus = 0;
    std::vector<wxString> vBrowsed;
    int nPageSetups = 0;
    // What a row's first part noted for its second.
    int iNoted = 0;
    bool bNoted = false;
    // Points at an item of the document the row opened, so it may be used only within the row that
    // set it.
    CTool* pNoted = nullptr;
};

using W = RibbonWalkTest;

// One row of the walk. Both functions are handed the fixture instead of capturing it, so the table
// can be built with no frame at all, as the completeness test and GroupNames do.
struct Step
{
    int iCommand;
    const char* sSeen;                      // what the user sees
    // May be empty, and is then skipped.
    std::function<void(W&)> fnBefore;       // puts the haul where the command applies
    // Called for every row, so it must be set. It may also finish the user's action, as the
    // galleries do by clicking in the palette that has opened.
    std::function<bool(W&)> fnSeen;
};

// Notes the count, or the undo count, for the row's check.
void NoteCount(W& w) { w.iNoted = w.Count(); }
// Goes last in a row's preparation. Commands run while preparing can add undo steps of their own,
// which must already be in the noted number.
void NoteUndos(W& w) { w.iNoted = w.Undos(); }
bool UndosRose(W& w) { return w.Undos() > w.iNoted; }

// A menu button that only opens its menu: the menu shows the element's items.
Step MenuOnly(int iCommand, std::function<void(W&)> fnBefore = nullptr)
{
    // The expected labels come from the ribbon's table. Entries without a positive command number
    // are left out, just as PickFrom leaves out separators. Exactly one menu must have opened,
    // with the labels in table order.
    return {iCommand, "its menu opens with its items", fnBefore, [iCommand](W& w) {
                std::vector<wxString> v;
                for (const RibbonMenuItem& m : FindBuiltElement(iCommand)->vMenu)
                    if (m.iCommand > 0)
                        v.push_back(W::MenuLabel(m));
                return w.nMenus == 1 && w.vMenuLabels == v;
            }};
}
// An Insert gallery: its palette of gear drops down, and the gear clicked in it joins the workspace.
Step Gallery(int iCommand)
{
    // Reach only opens the palette, so the click on the gear belongs to the check.
    return {iCommand, "its palette drops down and the clicked gear joins the workspace", NoteCount, [](W& w) {
                CInsertGalleryPopup* p = CInsertGalleryPopup::GetOpenPopup();
                if (!p)
                    return false;
                // The first gear is clicked in the middle. An empty rectangle means there is
                // nothing drawn to click, and the row fails.
                const wxRect rc = p->GetItemScreenRect(0);
                if (rc.IsEmpty())
                    return false;
                wxUIActionSimulator sim;
                sim.MouseMove(rc.GetPosition() + rc.GetSize() / 2);
                SettleFrame(5);
                sim.MouseClick();
                SettleFrame();
                // The palette must have closed itself, and exactly one item must have been added:
                // with 12 items noted, 13 are expected.
                return !CInsertGalleryPopup::GetOpenPopup() && w.Count() == w.iNoted + 1;
            }};
}
// A check box of the ribbon: its state turns over.
Step Toggle(int iCommand, std::function<void(W&)> fnBefore = nullptr)
{
    // The captures are by value since the row outlives this call. The preparation runs before the
    // state is noted, as it may itself change the check.
    return {iCommand, "its check turns over", [iCommand, fnBefore](W& w) {
                if (fnBefore)
                    fnBefore(w);
                w.bNoted = w.pWindow->IsWindowCommandChecked(iCommand);
            },
            [iCommand](W& w) { return w.pWindow->IsWindowCommandChecked(iCommand) != w.bNoted; }};
}
// A command that opens a modal dialog or a file dialog (answered Cancel).
Step Dialog(int iCommand, const char* sTitle, std::function<void(W&)> fnBefore = nullptr)
{
    // The title serves twice, as the row's description and as the text looked for among the
    // answered dialogs.
    return {iCommand, sTitle, fnBefore, [sTitle](W& w) { return w.Modal(sTitle); }};
}
// A command that changes the selected gear, with an undo step.
Step Changes(int iCommand, std::function<void(W&)> fnSelect)
{
    // Selecting comes first and the undo count is noted after it, so only the command's own step
    // can satisfy UndosRose.
    return {iCommand, "the selected gear changes, with an undo step", [fnSelect](W& w) {
                fnSelect(w);
                NoteUndos(w);
            },
            UndosRose};
}
Step Look(int iCommand)
{
    // The application keeps the look as the command's own number, so the two are compared
    // directly.
    return {iCommand, "the frame takes that look", nullptr,
            [iCommand](W&) { return theApp.m_nAppLook == static_cast<unsigned>(iCommand); }};
}

// The rows by the part of the ribbon they stand on, each part a test of its own.
struct WalkGroup
{
    // Becomes part of the test's name, so it must be unique and made only of letters, digits and
    // underscores. It points at a string literal and stays valid after the group is gone.
    const char* sName;
    std::vector<Step> vSteps;
};

// Builds the table anew at each call. Rows of one group share a frame: the document is fresh for
// each row, but settings of the frame, such as the force labels or the panes shown, carry over.
// Rows that depend on such a setting put it in a known state or note it first. A command added to
// the ribbon needs a row here, or the completeness test fails.
std::vector<WalkGroup> WalkGroups()
{
    // These selections are shared by several rows. Aligning is tried with two items and
    // distributing with three.
    const auto anchor = [](W& w) { w.Select({w.Item("anchor")}); };
    const auto grab = [](W& w) { w.Select({w.Item("rope grab")}); };
    const auto two = [](W& w) { w.Select({w.Item("anchor"), w.Item("hand winch")}); };
    const auto three = [](W& w) { w.Select({w.Item("anchor"), w.Item("hand winch"), w.Item("load")}); };
    // Setting the flag does not refresh the commands by itself, so their states are updated here
    // for the rows that need unsaved changes.
    const auto modified = [](W& w) {
        w.Doc().SetModifiedFlag(true);
        w.pWindow->UpdateCommandStates();
    };
    return {
        {"HomeClipboardEditing", {
        {ID_EDIT_PASTE, "a copy of the copied gear joins the workspace",
         [](W& w) {
             w.Select({w.Item("anchor")});
             // Paste needs gear on the clipboard, so the anchor is copied first. The count is
             // noted after that, and only the paste can raise it.
             w.pWindow->RunCommand(ID_EDIT_COPY);
             NoteCount(w);
         },
         [](W& w) { return w.Count() > w.iNoted; }},
        {ID_EDIT_CUT, "the gear leaves the workspace for the clipboard",
         [](W& w) {
             // Emptied first, so gear found there afterwards can only have come from the cut.
             w.gearClipboard.Empty();
             w.Select({w.Item("anchor")});
             NoteCount(w);
         },
         [](W& w) { return w.Count() < w.iNoted && w.gearClipboard.IsGearDataAvailable(); }},
        {ID_EDIT_COPY, "the clipboard holds the gear, and Paste can run",
         [](W& w) {
             w.gearClipboard.Empty();
             // The clipboard was emptied behind the commands' back. Refreshing here makes Paste
             // start from the empty clipboard, so finding it enabled later is the work of Copy.
             w.pWindow->GetCommands().RefreshClipboardState();
             w.Select({w.Item("anchor")});
         },
         [](W& w) {
             return w.gearClipboard.IsGearDataAvailable() && w.pWindow->GetCommands().IsEnabled(ID_EDIT_PASTE);
         }},
        MenuOnly(ID_COPY_IMAGE),
        {ID_COPY_SMALL_IMAGE, "the clipboard holds a picture of the workspace",
         [](W& w) { w.imageClipboard.m_image = wxImage(); }, [](W& w) { return w.imageClipboard.m_image.IsOk(); }},
        {ID_COPY_MEDIUM_IMAGE, "the clipboard holds a picture of the workspace",
         [](W& w) { w.imageClipboard.m_image = wxImage(); }, [](W& w) { return w.imageClipboard.m_image.IsOk(); }},
        {ID_COPY_LARGE_IMAGE, "the clipboard holds a picture of the workspace",
         [](W& w) { w.imageClipboard.m_image = wxImage(); }, [](W& w) { return w.imageClipboard.m_image.IsOk(); }},
        {ID_EDIT_DELETE, "the gear leaves the workspace",
         [anchor](W& w) {
             anchor(w);
             NoteCount(w);
         },
         [](W& w) { return w.Count() < w.iNoted; }},
        {ID_EDIT_UNDO, "the deleted gear is back",
         [anchor](W& w) {
             anchor(w);
             w.pWindow->RunCommand(ID_EDIT_DELETE);
             // Noted after the deletion, so that bringing the gear back shows as a higher count.
             NoteCount(w);
         },
         [](W& w) { return w.Count() > w.iNoted; }},
        {ID_EDIT_REDO, "the gear is deleted again",
         [anchor](W& w) {
             anchor(w);
             w.pWindow->RunCommand(ID_EDIT_DELETE);
             // Redo needs something undone: the anchor is deleted and brought back, and the count
             // is noted with it present.
             w.pWindow->RunCommand(ID_EDIT_UNDO);
             NoteCount(w);
         },
         [](W& w) { return w.Count() < w.iNoted; }},
        MenuOnly(ID_SELECT_MENU),
        {ID_EDIT_SELECT_ALL, "every item is selected", nullptr, [](W& w) { return w.Selected() == w.Count(); }},
        {ID_EDIT_DESELECT_ALL, "nothing is selected", [](W& w) { w.Doc().SelectAllTools(true, false); },
         [](W& w) { return w.Selected() == 0; }},
        }},
        {"HomeDisconnectAttributes", {
        Changes(ID_DISCONNECT_ALL, grab),
        Changes(ID_DISCONNECT_GEAR, grab),
        Changes(ID_DISCONNECT_ROPES, grab),
        {ID_FLOAT_SELECTED, "the pulley let go of its carabiner floats on the rope",
         [](W& w) {
             CTool* pPulley = w.Item("pulley", 1);
             w.Select({pPulley});
             // The second pulley is first freed from its gear and then selected again. The undo
             // count is noted only now, so the step left by disconnecting does not pass for the
             // floating.
             w.pWindow->RunCommand(ID_DISCONNECT_GEAR);
             w.Select({pPulley});
             NoteUndos(w);
         },
         UndosRose},
        {ID_REVERSE_ROUTING, "the pulley's rope routing turns over",
         [](W& w) {
             w.pNoted = w.Item("pulley");
             w.Select({w.pNoted});
             // The old value is noted instead of assuming false, so the row holds whichever way
             // the pulley is routed in the haul.
             w.bNoted = w.pNoted->m_bReverseRopeRouting;
         },
         [](W& w) { return w.pNoted->m_bReverseRopeRouting != w.bNoted; }},
        {ID_WRAP, "the rope wraps the pulley",
         [](W& w) {
             w.pNoted = w.Item("pulley");
             w.Select({w.pNoted});
             w.bNoted = w.pNoted->m_bWrap3Pull2;
         },
         [](W& w) { return w.pNoted->m_bWrap3Pull2 != w.bNoted; }},
        {ID_FLIP, "the hand winch is flipped",
         [](W& w) {
             w.pNoted = w.Item("hand winch");
             w.Select({w.pNoted});
             // As the flag is only compared with its earlier value, the winch may start out
             // flipped.
             w.bNoted = w.pNoted->m_bFlipped;
         },
         [](W& w) { return w.pNoted->m_bFlipped != w.bNoted; }},
        {ID_LOCK, "the anchor is locked",
         [](W& w) {
             w.pNoted = w.Item("anchor");
             w.Select({w.pNoted});
         },
         [](W& w) { return w.pNoted->m_bLocked; }},
        {ID_UNLOCK_ALL, "nothing is locked",
         [anchor](W& w) {
             anchor(w);
             // Something has to be locked first, or the check would pass without the command doing
             // anything.
             w.pWindow->RunCommand(ID_LOCK);
         },
         [](W& w) {
             return std::none_of(w.Doc().GetTools().begin(), w.Doc().GetTools().end(),
                                 [](const CTool* p) { return p->m_bLocked; });
         }},
        }},
        {"HomeArrangeAlign", {
        {ID_AUTO_ARRANGE, "the drawing order is worked out again, with an undo step",
         [](W& w) {
             // An order of the user's own, with the last-drawn item sent to the back.
             w.Doc().m_bAutoArrange = false;
             w.Select({w.Doc().GetTool(w.Count() - 1)});
             // Sending an item to the back changes the order by hand, which gives the arranging
             // something to work on. Its own undo step is in the count noted next.
             w.pWindow->RunCommand(ID_SEND_TO_BACK);
             NoteUndos(w);
         },
         UndosRose},
        {ID_BRING_TO_FRONT, "the first-drawn item is drawn last",
         [](W& w) {
             w.pNoted = w.Doc().GetTool(0);
             w.Select({w.pNoted});
         },
         [](W& w) { return w.IndexOf(w.pNoted) == w.Count() - 1; }},
        {ID_BRING_FORWARD, "the first-drawn item moves up the drawing order",
         [](W& w) {
             w.pNoted = w.Doc().GetTool(0);
             w.Select({w.pNoted});
         },
         [](W& w) { return w.IndexOf(w.pNoted) > 0; }},
        {ID_SEND_TO_BACK, "the last-drawn item is drawn first",
         [](W& w) {
             w.pNoted = w.Doc().GetTool(w.Count() - 1);
             w.Select({w.pNoted});
         },
         [](W& w) { return w.IndexOf(w.pNoted) == 0; }},
        {ID_SEND_BACKWARD, "the last-drawn item moves down the drawing order",
         [](W& w) {
             w.pNoted = w.Doc().GetTool(w.Count() - 1);
             w.Select({w.pNoted});
         },
         [](W& w) { return w.IndexOf(w.pNoted) < w.Count() - 1; }},
        Toggle(ID_PANE_SELECTION),
        MenuOnly(ID_ALIGN_MENU, two),
        Changes(ID_ALIGN_LEFT, two),
        Changes(ID_ALIGN_CENTER, two),
        Changes(ID_ALIGN_RIGHT, two),
        Changes(ID_ALIGN_TOP, two),
        Changes(ID_ALIGN_MIDDLE, two),
        Changes(ID_ALIGN_BOTTOM, two),
        Changes(ID_DISTRIBUTE_H, three),
        Changes(ID_DISTRIBUTE_V, three),
        }},
        {"Gear", {
        Gallery(ID_INSERT_ANCHORS),
        Gallery(ID_INSERT_CONNECTORS),
        Gallery(ID_INSERT_DESCENDERS),
        Gallery(ID_INSERT_FIRE),
        Gallery(ID_INSERT_KNOTS),
        Gallery(ID_INSERT_LOADS),
        Gallery(ID_INSERT_PEOPLE),
        Gallery(ID_INSERT_PULLEYS),
        Gallery(ID_INSERT_RATCHETS),
        Gallery(ID_INSERT_OTHER),
        Gallery(ID_INSERT_ALL),
        Dialog(ID_INSERT_PICTURE, "Insert Picture"),
        {ID_GEAR_FINDER, "the Gear Finder comes up", nullptr,
         [](W& w) {
             CGearFinderDlg* p = GetGearFinder(w.pWindow, false);
             const bool bShown = p && p->IsShown();
             // The finder is not modal and would stay up over the places later rows click, so it
             // is hidden once its state has been read.
             if (p)
                 p->Hide();
             return bShown;
         }},
        Dialog(ID_GEAR_REPORT, "Gear Report"),
        Dialog(ID_GEAR_BUILDER, "Gear Builder"),
        Dialog(ID_CHECK_UPDATES, "Options"),
        Dialog(ID_GEAR_MANAGER, "Gear Manager"),
        }},
        {"Forces", {
        {ID_SAFETY_FACTOR, "the safety factor is the typed 7.0", nullptr,
         [](W& w) { return w.Frame().m_dForcesSafetyFactor == 7.0; }},
        Toggle(ID_SAFETY_IN_TIPS),
        Toggle(ID_OVERLOAD_SYMBOLS),
        {ID_LABELS_NONE, "no force labels", [](W& w) { w.Frame().SetForcesLabelWhat(0); },
         [](W& w) { return w.Frame().m_iForceLabelWhat == 2; }},
        {ID_LABELS_MAIN, "labels on the main gear", [](W& w) { w.Frame().SetForcesLabelWhat(0); },
         [](W& w) { return w.Frame().m_iForceLabelWhat == 1; }},
        {ID_LABELS_ALL, "labels on all gear", [](W& w) { w.Frame().SetForcesLabelWhat(2); },
         [](W& w) { return w.Frame().m_iForceLabelWhat == 0; }},
        {ID_CALCULATE_FORCES, "the forces are calculated", nullptr,
         [](W& w) { return w.Doc().m_bForcesCalculated; }},
        Toggle(ID_CONSIDER_ANGLES),
        Toggle(ID_CONSIDER_FRICTION),
        {ID_FORCE_UNITS, "forces show in kilonewtons", nullptr,
         [](W& w) { return w.Frame().m_iForceDisplayUnits == 1; }},
        }},
        {"View", {
        {ID_PANES_SIDES, "the gear panes are back on the left", [](W& w) { w.pWindow->ResetPanes(false); },
         [](W& w) { return w.PaneSide("GearPaneIcons") == wxAUI_DOCK_LEFT; }},
        {ID_PANES_RIGHT, "the panes stand shown on the right", [](W& w) { w.pWindow->ResetPanes(true); },
         [](W& w) { return w.PaneShown("GearPaneIcons") && w.PaneSide("GearPaneIcons") == wxAUI_DOCK_RIGHT; }},
        Toggle(ID_PANE_FOLDERS),
        Toggle(ID_PANE_ICONS),
        Toggle(ID_PANE_PROPERTIES),
        Toggle(ID_VIEW_MESSAGE_BAR),
        Toggle(ID_PANE_SNIPPETS),
        Toggle(ID_VIEW_STATUS_BAR),
        Toggle(ID_SHOW_ROPE_ANGLES),
        Toggle(ID_SHOW_ROPE_BENDERS),
        Dialog(ID_SHOW_ROPE_LENGTHS, "Rope"),
        Toggle(ID_SHOW_GRID),
        Toggle(ID_SNAP_TO_GRID, [](W& w) { w.Frame().m_bShowGrid = 1; }),
        {ID_ZOOM_TO_FIT, "the haul fills the workspace again",
         [](W& w) { w.Frame().SetZoomPercent(800, {}); },
         [](W& w) { return w.Doc().m_iZoomPercent < 800; }},
        {ID_ZOOM_TO_SELECTION, "the anchor fills the workspace",
         [anchor](W& w) {
             // From 20 percent, zooming to the anchor has to raise the number, so a command that
             // does nothing cannot pass.
             w.Frame().SetZoomPercent(20, {});
             anchor(w);
         },
         [](W& w) { return w.Doc().m_iZoomPercent > 20; }},
        Dialog(ID_ZOOM_DIALOG, "Zoom"),
        {ID_ZOOM_IN, "the workspace is enlarged", [](W& w) { w.iNoted = w.Doc().m_iZoomPercent; },
         [](W& w) { return w.Doc().m_iZoomPercent > w.iNoted; }},
        {ID_ZOOM_OUT, "the workspace is shrunk", [](W& w) { w.iNoted = w.Doc().m_iZoomPercent; },
         [](W& w) { return w.Doc().m_iZoomPercent < w.iNoted; }},
        {ID_ZOOM_BOX, "a drag on the workspace now draws the zoom box", nullptr,
         [](W& w) { return w.pWindow->GetView().m_oMouseActivity.m_enumDraggingState == DRAGGING_ZOOM_BOX_ARMED; }},
        }},
        {"File", {
        {ID_FILE_NEW, "an empty, untitled document", nullptr,
         [](W& w) { return w.Count() == 0 && w.Doc().GetPathName().empty(); }},
        Dialog(ID_FILE_OPEN, "Open"),
        Dialog(ID_FILE_INSERT, "Insert"),
        {ID_FILE_SAVE, "the changed haul is saved", modified, [](W& w) { return !w.Doc().IsModified(); }},
        Dialog(ID_FILE_SAVE_AS, "Save"),
        Dialog(ID_SAVE_IMAGE, "Save as Image"),
        {ID_SAVE_GEAR_REPORT, "only the save dialog of the gear report", nullptr,
         [](W& w) {
             // Modal looks for a part of a title, and "Save Gear Report" itself contains "Gear
             // Report". The report's own dialog is therefore ruled out by comparing whole titles.
             return w.Modal("Save Gear Report") &&
                    std::count(w.modals.vTitles.begin(), w.modals.vTitles.end(), "Gear Report") == 0;
         }},
        Dialog(ID_FILE_PRINT, "Print"),
        {ID_FILE_PRINT_SETUP, "the page setup comes up", nullptr, [](W& w) { return w.nPageSetups == 1; }},
        {ID_FILE_CLOSE, "the haul is closed", nullptr, [](W& w) { return w.Count() == 0; }},
        Dialog(ID_OPTIONS, "Options"),
        Dialog(ID_APP_ABOUT, "About Kelvane"),
        {ID_APP_EXIT, "the save question, and Cancel keeps the program and the haul", modified,
         [](W& w) {
             // Settling gives a closing frame time to go, which would set pWindow to null. That is
             // why the pointer is tested before the document is touched.
             SettleFrame();
             return w.pWindow && w.Doc().IsModified() && !w.messages.shown.empty();
         }},
        }},
        {"StyleAndHelp", {
        Look(ID_LOOK_LIGHT_BLUE),
        Look(ID_LOOK_COLORFUL),
        Look(ID_LOOK_WHITE),
        Look(ID_LOOK_DARK_GRAY),
        Look(ID_LOOK_BLACK),
        {ID_HELP_TOPIC, "a help page opens in the browser", nullptr, [](W& w) { return !w.vBrowsed.empty(); }},
        {ID_HELP_SELECTED, "the anchor's help page opens in the browser", anchor,
         [](W& w) { return !w.vBrowsed.empty(); }},
        // Where the tips file is not installed beside the program, the box says so.
        {ID_TIP_OF_DAY, "the tip of the day, or the word that its file is missing", nullptr,
         [](W& w) { return w.Modal("Tip") || w.messages.LastText().Contains("\"Tip of the day\" file is missing"); }},
        }},
    };
}

std::vector<const char*> GroupNames()
{
    // The names are pointers to literals, so they stay valid when the temporary table is destroyed
    // at the end of the loop.
    std::vector<const char*> v;
    for (const WalkGroup& g : WalkGroups())
        v.push_back(g.sName);
    return v;
}

// Needs no frame, as only the command numbers are read. Sorted lists are compared, not sets, so a
// missing row, a surplus row and a doubled row all fail: 1, 2, 2 in the table does not equal 1, 2
// on the ribbon.
TEST(RibbonWalk, TheWalkHoldsEveryRibbonCommandOnce)
{
    std::vector<int> vTable;
    for (const WalkGroup& g : WalkGroups())
        for (const Step& s : g.vSteps)
            vTable.push_back(s.iCommand);
    std::vector<int> vRibbon = GetAllRibbonCommands();
    std::sort(vTable.begin(), vTable.end());
    std::sort(vRibbon.begin(), vRibbon.end());
    EXPECT_EQ(vTable, vRibbon);
}

// RibbonWalkTest already derives from ::testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
struct RibbonWalkPart : RibbonWalkTest, ::testing::WithParamInterface<const char*>
{
};

TEST_P(RibbonWalkPart, EachCommandIsBuiltReachedAndDoesWhatTheUserSees)
{
    ASSERT_NE(pWindow, nullptr);
    // The fixture's destructor takes this pointer back, also when an ASSERT ends the test early.
    pWindow->GetView().m_pImageClipboard = &imageClipboard;
    const std::vector<WalkGroup> groups = WalkGroups();
    // Both names are plain character pointers, and == on them would compare addresses. Making one
    // a wxString compares the text.
    const auto it = std::find_if(groups.begin(), groups.end(),
                                 [](const WalkGroup& g) { return wxString(g.sName) == GetParam(); });
    ASSERT_NE(it, groups.end());
    int iStep = 0;
    for (const Step& s : it->vSteps)
    {
        ++iStep;
        // Each failure below, including those raised inside Reach or the row's functions, is
        // reported with this row's command and description.
        SCOPED_TRACE(wxString::Format("command %d (%s)", s.iCommand, s.sSeen).utf8_string());
        ASSERT_TRUE(CFrameCommands::IsBuilt(s.iCommand));
        // Stops the whole group on failure, because the rows would otherwise run against the
        // document of the row before.
        ASSERT_TRUE(OpenFreshHaul(iStep)) << messages.LastText();
        ASSERT_NE(pWindow, nullptr);
        // The panes at their standard places, whatever the last command did with them.
        pWindow->ResetPanes(true);
        if (s.fnBefore)
            s.fnBefore(*this);
        // Preparations may set fields directly, so the states are refreshed before the command is
        // expected to be enabled.
        pWindow->UpdateCommandStates();
        EXPECT_TRUE(pWindow->GetCommands().IsEnabled(s.iCommand));
        // Cleared after the preparation and before the command: dialogs, messages or menus that
        // the preparation caused must not count as the command's result.
        modals.vTitles.clear();
        messages.shown.clear();
        vBrowsed.clear();
        nMenus = 0;
        nPageSetups = 0;
        const wxString sWay = Reach(s.iCommand);
        SettleFrame(5);
        // A command that closed the frame has set pWindow to null, and everything from here on
        // uses it.
        ASSERT_NE(pWindow, nullptr) << "the frame went";
        EXPECT_TRUE(s.fnSeen(*this)) << "reached by " << sWay << "; dialogs: "
                                     << (modals.vTitles.empty() ? wxString() : modals.vTitles.back())
                                     << "; message: " << messages.LastText();
        std::vector<CDocumentReadNote> vRepairs;
        // The repair made after reading a file doubles as a consistency check, and 0 means nothing
        // had to be mended. It comes after the row's own check because mending would change the
        // document being looked at.
        EXPECT_EQ(Doc().RepairConnectionsAfterRead(vRepairs), 0) << "the document needed mending";
        EXPECT_TRUE(kvtest::CAssertRecorder::Failures().empty()) << kvtest::CAssertRecorder::Text();
        // Emptied so that a failed check is reported against the row that caused it and not again
        // for each row after it.
        kvtest::CAssertRecorder::Failures().clear();
        // A drag or zoom box the command began ends before the next one.
        pWindow->GetView().EndDragging(true);
        pWindow->GetView().m_oMouseActivity.Reset();
    }
}

// Makes one test for each group, named after it, such as Forces or View. Each builds its own frame
// and haul, so a group can be run alone. GroupNames is called while tests are being registered,
// before a fixture exists, so building the table must not need a window.
INSTANTIATE_TEST_SUITE_P(Ribbon, RibbonWalkPart,
                         ::testing::ValuesIn(GroupNames()),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

}
