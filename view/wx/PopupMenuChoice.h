#pragma once
// A popup menu shown over a window that answers the chosen item's id without sending it on.
//
// wxWindow::GetPopupMenuSelectionFromUser binds two handlers to the window for the time the menu
// is up and unbinds them after; wx leaves an empty slot in the window's handler list for each,
// and tidies the list up at the next event of the window that nothing handles. When that next
// event is one the window lets pass on (a key going up, the release of the very Escape that
// closed the menu) and its handler paints the window at once, the paint's own unhandled event
// tidies the list while wx is still walking it for the key, and wx's check of its handler list
// fails. The handlers here belong to the menu, which goes with the call.
#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

// Shows the menu at the window's client point and waits: the chosen item's id, wxID_NONE when
// the menu was dismissed. Update events of the menu's items are answered here, so that no
// update handler elsewhere enables or disables them by their ids.
int ChoosePopupMenuItem(wxWindow& window, wxMenu& menu, wxPoint ptClient);
