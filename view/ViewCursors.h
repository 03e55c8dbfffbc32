#pragma once
// The cursors the view's mouse handling shows, beyond those of the drag states
// (items/MouseActivity.h): the system's cross and sizing arrows, the rotation cursors pointing the
// eight ways, and the hover cursors. The core keeps only these ids; the window side turns them
// into cursors.
#include "items/MouseActivity.h"

enum : int
{
    // System cursors (negative ids below CURSOR_UNCHANGED, so they never meet a resource id).
    CURSOR_SYSTEM_CROSS = -2,
    CURSOR_SIZE_NS = -3,
    CURSOR_SIZE_NESW = -4,
    CURSOR_SIZE_WE = -5,
    CURSOR_SIZE_NWSE = -6,

    CURSOR_ITEM_MENU = 3046,     // several items under the pointer: a click shows the menu
    CURSOR_HOVER = 3086,         // over an item that a drag would move
    CURSOR_HOVER_LINKED = 3087,  // the same with Ctrl: the linked gear goes along
    CURSOR_ROTATING = 3277,      // a rotation is under way
    // Over a corner's rotation zone: by the way the pointer lies from a point just beyond the
    // corner, in 45-degree sectors.
    CURSOR_ROTATE_FROM_N = 3395,
    CURSOR_ROTATE_FROM_NE = 3393,
    CURSOR_ROTATE_FROM_E = 3392,
    CURSOR_ROTATE_FROM_SE = 3396,
    CURSOR_ROTATE_FROM_S = 3400,
    CURSOR_ROTATE_FROM_SW = 3397,
    CURSOR_ROTATE_FROM_W = 3401,
    CURSOR_ROTATE_FROM_NW = 3394,
    CURSOR_ROTATE_KNOB = 3424,
    CURSOR_UNLOCK = 3446,
    // The lists gear and snippets are dragged from: an open hand over a row that can be grabbed;
    // while the button is down they show the closed hand the workspace drops new items with.
    CURSOR_OPEN_HAND = 3091,
    CURSOR_CLOSED_HAND = CURSOR_DROP_NEW,
};
