/*
 * Reads a rectangle of the X root window into a wxImage, pixel by pixel, and returns an invalid
 * image if the display or the picture cannot be had.
 */
#include "view/gui/WorkspaceTestWindow.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace kvtest {

wxImage ScreenImage(wxPoint origin, wxSize size)
{
    wxImage image(size.GetWidth(), size.GetHeight());
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!pDisplay)
        return wxImage();
    XImage* pX = XGetImage(pDisplay, DefaultRootWindow(pDisplay), origin.x, origin.y, size.GetWidth(),
                           size.GetHeight(), AllPlanes, ZPixmap);
    if (pX)
    {
        for (int y = 0; y < size.GetHeight(); ++y)
            for (int x = 0; x < size.GetWidth(); ++x)
            {
                const unsigned long p = XGetPixel(pX, x, y);
                image.SetRGB(x, y, (p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
            }
        XDestroyImage(pX);
    }
    XCloseDisplay(pDisplay);
    // The X image is already freed; its pointer is only tested for null here.
    return pX ? image : wxImage();
}

}
