#pragma once
// What the view's mouse handling asks of the window that shows it beyond painting: the
// item-choice menu, the cursor, and the pointer with its button. The workspace window installs
// itself; tests install a recorder that answers from a script. With none installed the view
// shows no menu (the choice is cancelled) and sets no cursor; an installed window answers every
// method.
#include "platform/Types.h"

#include <wx/string.h>

#include <vector>

class CViewMouseWindow
{
public:
    struct MenuEntry
    {
        int iCommand = 0;   // given back when chosen
        wxString sLabel;
    };

    virtual ~CViewMouseWindow() = default;

    // Shows a popup menu at the client point and waits for the choice: the chosen entry's
    // command, 0 when the menu was dismissed.
    virtual int ChooseFromMenu(const std::vector<MenuEntry>& entries, CPoint ptClient) = 0;
    // A cursor id of view/ViewCursors.h.
    virtual void SetCursor(int iCursor) = 0;
    // Moves the pointer to a client point.
    virtual void MovePointer(CPoint ptClient) = 0;
    // The pointer in client coordinates.
    virtual CPoint GetPointerPosition() const = 0;
    // Whether the primary button is held.
    virtual bool IsPrimaryButtonDown() const = 0;
    // A drag began outside a button press (a new item handed over by a gear pane, an insert
    // command or the snippet list): the window takes the mouse until the drop.
    virtual void TakeMouseForDrag() = 0;
    // The drag ended outside a button release (a drop before the view shows a box, or one the
    // gear library ended): the window lets go of the mouse, so that a box does not take it from a
    // window that still holds it.
    virtual void ReleaseMouseAfterDrag() = 0;

    // --- Context menu ---
    struct ContextMenuEntry
    {
        int iCommand = 0;        // 0 for a separator or a submenu
        wxString sLabel;         // empty for a separator
        bool bEnabled = true;
        bool bChecked = false;
        std::vector<ContextMenuEntry> vSubmenu;
        bool IsSeparator() const { return sLabel.empty(); }
    };
    // Shows the context menu at the client point and waits: the chosen command, 0 when dismissed.
    virtual int ChooseFromContextMenu(const std::vector<ContextMenuEntry>& entries, CPoint ptClient) = 0;
};
