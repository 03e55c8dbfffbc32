#pragma once
// The workspace's cursors as wxCursor: the view's cursor ids (view/ViewCursors.h) made from the
// embedded pictures with their hot spots, or the system's own for the arrow, the cross and the
// sizing arrows. Each is made once, on first use.
#include <wx/cursor.h>

class CCursorService
{
public:
    // The cursor for a cursor id; the system arrow for an id without a picture.
    static const wxCursor& Get(int iCursor);
    // Whether the id has an embedded picture with a hot spot inside it.
    static bool HasPicture(int iCursor);
};
