#include "view/wx/ContextMenuPopup.h"

#include <wx/menu.h>

void FillContextMenu(wxMenu& menu, const std::vector<CViewMouseWindow::ContextMenuEntry>& entries)
{
    for (const CViewMouseWindow::ContextMenuEntry& e : entries)
    {
        if (e.IsSeparator())
            menu.AppendSeparator();
        else if (!e.vSubmenu.empty())
        {
            auto* pSub = new wxMenu;
            FillContextMenu(*pSub, e.vSubmenu);
            menu.AppendSubMenu(pSub, e.sLabel);
        }
        else
        {
            // A checked entry is a check item; the others stay plain so that GTK draws no box.
            wxMenuItem* pItem = e.bChecked ? menu.AppendCheckItem(e.iCommand, e.sLabel) : menu.Append(e.iCommand, e.sLabel);
            if (e.bChecked)
                pItem->Check(true);
            pItem->Enable(e.bEnabled);
        }
    }
}
