/*
 * Asks the X server which windows are on the screen and looks for one typed as a popup menu. It
 * uses its own short-lived connection, apart from the toolkit's.
 */
#include "app/gui/PopupMenuOnScreen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace kvtest {

// Walks the root window's direct children and stops at the first match. Without a display the
// answer is false.
bool PopupMenuIsShown()
{
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return false;
    const Atom aType = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE", False);
    const Atom aMenu = XInternAtom(pDisplay, "_NET_WM_WINDOW_TYPE_POPUP_MENU", False);
    bool bShown = false;
    ::Window root = DefaultRootWindow(pDisplay), parent = 0;
    ::Window* pChildren = nullptr;
    unsigned nChildren = 0;
    if (XQueryTree(pDisplay, root, &root, &parent, &pChildren, &nChildren))
    {
        for (unsigned i = 0; i < nChildren && !bShown; ++i)
        {
            XWindowAttributes attributes;
            if (!XGetWindowAttributes(pDisplay, pChildren[i], &attributes) || attributes.map_state != IsViewable)
                continue;
            Atom aActual = 0;
            int iFormat = 0;
            unsigned long nItems = 0, nAfter = 0;
            unsigned char* pData = nullptr;
            // Reads at most eight atoms, as a window may list several types. A window without the
            // property yields no data and is passed over.
            if (XGetWindowProperty(pDisplay, pChildren[i], aType, 0, 8, False, XA_ATOM, &aActual, &iFormat, &nItems,
                                   &nAfter, &pData) == Success &&
                pData)
            {
                // Xlib returns 32-bit format items as longs, the width of an Atom, so nItems
                // counts atoms.
                const Atom* pAtoms = reinterpret_cast<const Atom*>(pData);
                bShown = std::find(pAtoms, pAtoms + nItems, aMenu) != pAtoms + nItems;
                XFree(pData);
            }
        }
        if (pChildren)
            XFree(pChildren);
    }
    XCloseDisplay(pDisplay);
    return bShown;
}

}
