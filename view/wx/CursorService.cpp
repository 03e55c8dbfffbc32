/*
 * Turns the view's cursor ids into wxCursor objects. Get looks in its cache first; on a miss, Make
 * picks a stock cursor or has LoadPicture decode the embedded PNG and attach its hot spot. A
 * picture that cannot be used ends as the system arrow, and that result is cached like the others.
 */
#include "view/wx/CursorService.h"

#include "platform/Resources.h"
#include "view/ViewCursors.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <map>

namespace {

struct HotSpot
{
    int iCursor;
    int x;
    int y;
};

// Where each picture points: the tip of the arrow for the arrow cursors, the middle for the
// rotation, panning, box and hand cursors, the lens for the zoom box.
constexpr HotSpot kHotSpots[] = {
    {CURSOR_ITEM_MENU, 1, 1},      {CURSOR_BENDER, 1, 1},         {CURSOR_MOVE, 1, 1},
    {CURSOR_MOVE_LINKED, 1, 1},    {CURSOR_HOVER, 1, 1},          {CURSOR_HOVER_LINKED, 1, 1},
    {CURSOR_CLOSED_HAND, 16, 16},  {CURSOR_OPEN_HAND, 16, 16},    {CURSOR_SELECT_BOX, 9, 9},     {CURSOR_PAN, 16, 16},
    {CURSOR_ROTATING, 16, 16},     {CURSOR_ROTATE_FROM_N, 16, 16}, {CURSOR_ROTATE_FROM_NE, 16, 16},
    {CURSOR_ROTATE_FROM_E, 16, 16}, {CURSOR_ROTATE_FROM_SE, 16, 16}, {CURSOR_ROTATE_FROM_S, 16, 16},
    {CURSOR_ROTATE_FROM_SW, 16, 16}, {CURSOR_ROTATE_FROM_W, 16, 16}, {CURSOR_ROTATE_FROM_NW, 16, 16},
    {CURSOR_ROTATE_KNOB, 16, 16},  {CURSOR_UNLOCK, 16, 16},       {CURSOR_ZOOM_BOX, 13, 13},
};

// Null means the id has no entry in the table, and LoadPicture then refuses it even if a picture
// exists.
const HotSpot* FindHotSpot(int iCursor)
{
    for (const HotSpot& h : kHotSpots)
        if (h.iCursor == iCursor)
            return &h;
    return nullptr;
}

// The image is ready for use only when this returns true; a hot spot outside the picture is found
// after the image has been filled.
bool LoadPicture(int iCursor, wxImage* pImage)
{
    const HotSpot* pHot = FindHotSpot(iCursor);
    const auto bytes = GetResourceBytes(static_cast<unsigned>(iCursor));
    if (!pHot || bytes.empty())
        return false;
    // wxImage can read PNG only with this handler registered. It takes ownership of the handler,
    // and the test keeps a second one from being added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // The stream reads the bytes in place, so they must stay alive until the image is loaded.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    // Pixels count from 0, so a hot spot at 16, 16 needs a picture at least 17 pixels wide and
    // high.
    if (!pImage->LoadFile(in, wxBITMAP_TYPE_PNG) || pHot->x >= pImage->GetWidth() || pHot->y >= pImage->GetHeight())
        return false;
    // The wxCursor constructor takes the hot spot from these options, so they must be set before
    // the cursor is made.
    pImage->SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, pHot->x);
    pImage->SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, pHot->y);
    return true;
}

wxCursor Make(int iCursor)
{
    switch (iCursor)
    {
    case CURSOR_SYSTEM_ARROW: return wxCursor(wxCURSOR_ARROW);
    case CURSOR_SYSTEM_CROSS: return wxCursor(wxCURSOR_CROSS);
    case CURSOR_SIZE_NS: return wxCursor(wxCURSOR_SIZENS);
    case CURSOR_SIZE_NESW: return wxCursor(wxCURSOR_SIZENESW);
    case CURSOR_SIZE_WE: return wxCursor(wxCURSOR_SIZEWE);
    case CURSOR_SIZE_NWSE: return wxCursor(wxCURSOR_SIZENWSE);
    default: break;
    }
    wxImage image;
    if (LoadPicture(iCursor, &image))
        return wxCursor(image);
    return wxCursor(wxCURSOR_ARROW);
}

}

const wxCursor& CCursorService::Get(int iCursor)
{
    // Adding to a std::map leaves its other elements in place, so references handed out earlier
    // stay valid as the cache grows.
    static std::map<int, wxCursor> cache;
    auto it = cache.find(iCursor);
    if (it == cache.end())
        it = cache.emplace(iCursor, Make(iCursor)).first;
    return it->second;
}

// Decodes the picture anew on each call and leaves the cache alone.
bool CCursorService::HasPicture(int iCursor)
{
    wxImage image;
    return LoadPicture(iCursor, &image);
}
