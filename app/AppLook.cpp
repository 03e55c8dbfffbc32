/*
 * Maps a style's command id to its four fixed colours and tells the style ids from other ids.
 */
#include "app/AppLook.h"

#include "app/CommandIds.h"

AppLookColours GetAppLookColours(unsigned nAppLook)
{
    switch (nAppLook)
    {
    case ID_LOOK_LIGHT_BLUE: return {RGB(0, 80, 255), RGB(214, 228, 250), RGB(255, 255, 255), RGB(222, 233, 250)};
    case ID_LOOK_BLACK: return {RGB(40, 40, 40), RGB(200, 120, 40), RGB(90, 90, 90), RGB(70, 70, 70)};
    case ID_LOOK_WHITE: return {RGB(250, 250, 250), RGB(40, 110, 190), RGB(255, 255, 255), RGB(255, 255, 255)};
    case ID_LOOK_DARK_GRAY: return {RGB(102, 102, 102), RGB(60, 130, 200), RGB(200, 200, 200), RGB(190, 190, 190)};
    // Colorful has no case of its own: its id lands here with every unknown one, so only
    // IsAppLookMenuId can tell the two apart.
    default: return {RGB(43, 87, 154), RGB(255, 200, 80), RGB(240, 240, 240), RGB(232, 236, 242)};
    }
}

bool IsAppLookMenuId(unsigned nId)
{
    return nId == ID_LOOK_LIGHT_BLUE || nId == ID_LOOK_COLORFUL || nId == ID_LOOK_WHITE || nId == ID_LOOK_DARK_GRAY ||
           nId == ID_LOOK_BLACK;
}
