// What the pointer shows: the cursors of size and rotation handles, and the hints while nothing
// is dragged.
#include "MouseTestWorld.h"

#include "item_kinds/Hose.h"
#include "view/ViewCursors.h"

using kvtest::MouseWorld;

namespace {

// Checks pointer feedback at two levels. SetHandleCursor is called directly with a box, a point
// and a handle number, and then whole scenes are hovered through Move, which sets both the cursor
// and a hint. Both tests walk a table and use a new world for each row, since button state, keys
// and hints live in the world. The window keeps the last cursor set, and Hints returns the texts
// shown so far.
TEST(ViewMouseFeedback, HandleCursorFollowsTheHandleAndTheButton)
{
    struct Case
    {
        // 1 and 2 are the top corners, 5 the middle of the top side and 6 the middle of the right
        // side. -2 is the rotation zone at corner 2, and -5 the knob, here 28 pixels above the top
        // side.
        int iHandle;
        CPoint pt;
        bool bPressed;
        // For rotation the direction runs from (214, 86) to the pointer: (214, 40) is straight up,
        // N; (260, 86) is level to the right, E; (180, 120) is 34 left and 34 down, SW. Once the
        // button is down the direction no longer matters.
        int iCursor;
    };
    // An unrotated box from (100, 100) to (200, 200); corner 2 is its top-right, and the rotation
    // cursor points from 20 pixels beyond it, (214, 86), to the pointer.
    const Case cases[] = {
        {6, CPoint(200, 150), false, CURSOR_SIZE_WE},
        {6, CPoint(200, 150), true, CURSOR_SYSTEM_CROSS},
        {5, CPoint(150, 100), false, CURSOR_SIZE_NS},
        {1, CPoint(100, 100), false, CURSOR_SIZE_NWSE},
        {2, CPoint(200, 100), false, CURSOR_SIZE_NESW},
        {-2, CPoint(214, 40), false, CURSOR_ROTATE_FROM_N},
        {-2, CPoint(260, 86), false, CURSOR_ROTATE_FROM_E},
        {-2, CPoint(180, 120), false, CURSOR_ROTATE_FROM_SW},
        {-2, CPoint(210, 95), true, CURSOR_ROTATING},
        {-5, CPoint(150, 72), false, CURSOR_ROTATE_KNOB},
        {-5, CPoint(150, 72), true, CURSOR_ROTATING},
        {9, CPoint(0, 0), false, CURSOR_ROTATE_FROM_N},
    };
    for (const Case& c : cases)
    {
        MouseWorld w;
        // A marker value, so that a cursor left untouched can be recognised.
        w.window.cursor = 1;
        w.window.bButtonDown = c.bPressed;
        // These four numbers are origin and size, giving the box that ends at (200, 200).
        w.view.SetHandleCursor(CBox(100, 100, 100, 100), c.pt, c.iHandle);
        EXPECT_EQ(w.window.cursor, c.iCursor) << c.iHandle << " at " << c.pt.x << ", " << c.pt.y;
    }
    MouseWorld w;
    w.window.cursor = 1;
    // Handle 0 means no handle: the cursor must stay as it was.
    w.view.SetHandleCursor(CBox(100, 100, 100, 100), CPoint(150, 130), 0);
    EXPECT_EQ(w.window.cursor, 1);
}

TEST(ViewMouseFeedback, HoverHintsSayWhatAClickWouldDo)
{
    struct Case
    {
        const char* sName;
        std::function<void(MouseWorld&)> build;
        // Keys held down while the pointer moves.
        std::vector<KvKey> keys;
        // In the last row, (340, 263) is the top-right size handle of a load centred at (300,
        // 300), hence the diagonal cursor.
        CPoint pt;
        const char* sHint;
        int iCursor;
    };
    const auto twoHosesAndARope = [](MouseWorld& w) {
        // The bender hint depends on this option as well as on there being ropes to bend.
        w.frame.m_bShowRopeBenders = 1;
        // Ropes stand only with their tails.
        for (CRope* pRope : {static_cast<CRope*>(w.Add<CHose>()), static_cast<CRope*>(w.Add<CHose>()), w.Add<CRope>()})
            for (CTool* pTail : {static_cast<CTool*>(w.Add<CRopeDot>()), static_cast<CTool*>(w.Add<CRopeDot>())})
            {
                pTail->RefreshGeometry(true);
                // Kept far from the hover point, so the pointer at (300, 300) is over blank
                // workspace.
                MouseWorld::CenterAt(pTail, 500, 500);
                pRope->AddToolToRope(pTail, -1, false, true);
            }
    };
    const Case cases[] = {
        {"an empty workspace", [](MouseWorld&) {}, {}, CPoint(300, 300),
         "Drag gear from a gear pane, choose gear from the Gear toolbar (above), or type a few letters of an "
         "item's name.",
         CURSOR_SYSTEM_ARROW},
        {"blank workspace beside gear", [](MouseWorld& w) { w.Gear("QPX-Anchor.kqd", 100, 100); }, {}, CPoint(300, 300),
         "Click and drag to select gear. Right-click on anything for a menu. Press Space and click to drag the entire "
         "workspace.",
         CURSOR_SYSTEM_ARROW},
        {"benders shown", twoHosesAndARope, {}, CPoint(300, 300),
         "Drag the blue \"benders\" to curve the hoses/rope. Press Ctrl+B to hide the benders.", CURSOR_SYSTEM_ARROW},
        {"Ctrl over blank workspace", [](MouseWorld&) {}, {KvKey::Control}, CPoint(300, 300),
         "Click to drag the workspace.", CURSOR_PAN},
        {"Space anywhere", [](MouseWorld& w) { w.Gear("QPX-Anchor.kqd", 300, 300); }, {KvKey::Space}, CPoint(300, 300),
         "Click to drag the workspace.", CURSOR_PAN},
        {"a lock badge",
         [](MouseWorld& w) { w.Gear("QPX-Anchor.kqd", 300, 300)->SetLocked(true); }, {}, CPoint(300, 300),
         "Click to unlock this anchor bolt hanger.", CURSOR_UNLOCK},
        {"several items, no preference",
         [](MouseWorld& w) {
             // Neither item is selected, so nothing breaks the tie and the hint announces the
             // menu.
             w.Gear("QPX-Anchor.kqd", 300, 300);
             w.Gear("QPX-Pulley.kqd", 300, 300);
         },
         {}, CPoint(300, 300), "Click to display the gear selection menu.", CURSOR_ITEM_MENU},
        {"a size handle of the selected item",
         [](MouseWorld& w) { w.Gear("QPX-Load.kqd", 300, 300)->SetSelected(true); }, {}, CPoint(340, 263),
         "Click and drag to resize this load", CURSOR_SIZE_NESW},
    };
    for (const Case& c : cases)
    {
        MouseWorld w;
        c.build(w);
        // Keys must be set before the move, because the move is what picks the hint and cursor.
        w.messages.keysDown = c.keys;
        w.Move(c.pt);
        // Stops the test before back() is called on an empty list.
        ASSERT_FALSE(w.Hints().empty()) << c.sName;
        EXPECT_EQ(w.Hints().back(), wxString::FromUTF8(c.sHint)) << c.sName;
        EXPECT_EQ(w.window.cursor, c.iCursor) << c.sName;
    }
}

}
