/*
 * Builds a wxMenu from the view's menu entries, calling itself for submenus. All levels write to
 * the same table, which turns a picked id back into its command.
 */
#include "view/wx/ContextMenuPopup.h"

#include <wx/menu.h>

namespace {
constexpr int kFirstMenuId = 1000;
}

void FillContextMenu(wxMenu& menu, const std::vector<CViewMouseWindow::ContextMenuEntry>& entries,
                     std::map<int, int>* pCommands)
{
    for (const CViewMouseWindow::ContextMenuEntry& e : entries)
    {
        if (e.IsSeparator())
            menu.AppendSeparator();
        else if (!e.vSubmenu.empty())
        {
            // The parent menu owns the submenu once it is appended, so nothing deletes it here.
            auto* pSub = new wxMenu;
            FillContextMenu(*pSub, e.vSubmenu, pCommands);
            menu.AppendSubMenu(pSub, e.sLabel);
        }
        else
        {
            // A checked entry is a check item; the others stay plain so that GTK draws no box.
            const int iId = kFirstMenuId + static_cast<int>(pCommands->size());
            (*pCommands)[iId] = e.iCommand;
            wxMenuItem* pItem = e.bChecked ? menu.AppendCheckItem(iId, e.sLabel) : menu.Append(iId, e.sLabel);
            if (e.bChecked)
                pItem->Check(true);
            pItem->Enable(e.bEnabled);
        }
    }
}
