#pragma once

namespace kvtest {

// Whether a pop-up menu is on the screen: GTK marks a menu's window as a popup menu for window
// managers.
bool PopupMenuIsShown();

}
