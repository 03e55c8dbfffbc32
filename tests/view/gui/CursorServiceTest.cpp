// The workspace cursors load from their embedded pictures with their hot spots.
#include "view/ViewCursors.h"
#include "view/wx/CursorService.h"

#include <gtest/gtest.h>

// Get gives a usable cursor even for an unknown id, so IsOk alone would not reveal a missing
// picture. HasPicture is asked as well, to tell a cursor with its own picture from a fallback.
TEST(CursorService, EveryCursorOfTheViewHasItsPicture)
{
    const int pictures[] = {CURSOR_ITEM_MENU,      CURSOR_BENDER,         CURSOR_MOVE,           CURSOR_MOVE_LINKED,
                            CURSOR_DROP_NEW,       CURSOR_HOVER,          CURSOR_HOVER_LINKED,   CURSOR_SELECT_BOX,
                            CURSOR_PAN,            CURSOR_ROTATING,       CURSOR_ROTATE_FROM_N,  CURSOR_ROTATE_FROM_NE,
                            CURSOR_ROTATE_FROM_E,  CURSOR_ROTATE_FROM_SE, CURSOR_ROTATE_FROM_S,  CURSOR_ROTATE_FROM_SW,
                            CURSOR_ROTATE_FROM_W,  CURSOR_ROTATE_FROM_NW, CURSOR_ROTATE_KNOB,    CURSOR_UNLOCK,
                            CURSOR_ZOOM_BOX};
    for (int id : pictures)
    {
        EXPECT_TRUE(CCursorService::HasPicture(id)) << id;
        EXPECT_TRUE(CCursorService::Get(id).IsOk()) << id;
    }
    // These ids have no embedded picture by design, yet Get must still return a cursor that can be
    // shown.
    for (int id : std::initializer_list<int>{CURSOR_SYSTEM_ARROW, CURSOR_SYSTEM_CROSS, CURSOR_SIZE_NS, CURSOR_SIZE_NESW, CURSOR_SIZE_WE,
                   CURSOR_SIZE_NWSE})
    {
        EXPECT_FALSE(CCursorService::HasPicture(id)) << id;
        EXPECT_TRUE(CCursorService::Get(id).IsOk()) << id;
    }
    // An id with no picture falls back to the arrow.
    EXPECT_FALSE(CCursorService::HasPicture(12345));
    // An unknown id must not yield an invalid cursor.
    EXPECT_TRUE(CCursorService::Get(12345).IsOk());
}
