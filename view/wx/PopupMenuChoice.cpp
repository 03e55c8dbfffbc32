/*
 * Runs a popup menu to its end and reads the choice from handlers bound to the menu and its
 * submenus, which write into a local of the waiting call.
 */
#include "view/wx/PopupMenuChoice.h"

#include <wx/menu.h>
#include <wx/window.h>

namespace {
void BindChoice(wxMenu& menu, int* piChosen)
{
    menu.Bind(wxEVT_MENU, [piChosen](wxCommandEvent& event) { *piChosen = event.GetId(); });
    menu.Bind(wxEVT_UPDATE_UI, [](wxUpdateUIEvent&) {});
    for (wxMenuItem* pItem : menu.GetMenuItems())
        if (wxMenu* pSubmenu = pItem->GetSubMenu())
            BindChoice(*pSubmenu, piChosen);
}
}

int ChoosePopupMenuItem(wxWindow& window, wxMenu& menu, wxPoint ptClient)
{
    int iChosen = wxID_NONE;
    BindChoice(menu, &iChosen);
    window.PopupMenu(&menu, ptClient);
    return iChosen;
}
