/*
 * Drives CMouseActivity::SetCursorAndMessage directly and checks the cursor and hint text it
 * leaves in the record, with no window or mouse events involved. Each test builds a small document
 * of gear and a rope, puts the record in a dragging state, asks for a state over an item or over
 * nothing, then reads m_iCursor and m_sMessage back. Error boxes are captured by the test world,
 * so a case can demand either silence or a particular report.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "items/MouseActivity.h"

#include <gtest/gtest.h>

using kvtest::DocTestWorld;

namespace {

// The items the hints are worded from: plain gear, gear with a defined linkspot, and a rope
// running from the tail through the gear back to the same tail.
struct HintWorld : DocTestWorld
{
    HintWorld()
    {
        pGear = Add();
        // The hints are expected to say just "pulley": lower case, without the part in
        // parentheses.
        pGear->m_sName = "Pulley (small)";
        pLinked = Add();
        pLinked->m_sName = "Anchor";
        // One defined linkspot is what sets this item apart from pGear, and its move hint gains
        // the sentence about aligning the blue dots.
        pLinked->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
        pRope = Add<CRope>();
        pTail = Add<CRopeDot>();
        // The casts give the braced list a single element type; with CRopeDot* and CTool* mixed,
        // its type could not be deduced.
        for (CTool* p : {static_cast<CTool*>(pTail), pGear, static_cast<CTool*>(pTail)})
            pRope->m_aRopeConnection[pRope->m_iToolsOnRope++].AddTool(p);
        pTail->m_alRopedTo[0] = pRope->m_lID;
    }
    CTool* pGear;
    CTool* pLinked;
    CRope* pRope;
    CRopeDot* pTail;
};

TEST(MouseActivity, EachStateHasItsCursorAndHint)
{
    // Used as an index into the items array of the loop below, so both must keep the same order.
    enum Item
    {
        NONE,
        GEAR,
        LINKED,
        ROPE,
        TAIL
    };
    struct Case
    {
        int iCurrent;   // the record's state
        int iAsked;
        Item item;
        // CURSOR_UNCHANGED here means that the value set before the call must survive it.
        int iCursor;
        // Wide text, so that the degree sign does not depend on the narrow character encoding.
        const wchar_t* sHint;
    };
    // Equal first and second states stand for a drag under way, differing ones for hovering: the
    // sizer over the pulley reads "Drag to resize" in the first case and "Click and drag to
    // resize" in the second.
    const Case cases[] = {
        {DRAGGING_NONE, DRAGGING_NONE, GEAR, CURSOR_SYSTEM_ARROW, L""},
        {DRAGGING_NEW_TOOL, DRAGGING_NEW_TOOL, GEAR, CURSOR_DROP_NEW, L"Drag the pulley onto the workspace"},
        {DRAGGING_NONE, DRAGGING_GEAR, GEAR, CURSOR_MOVE, L"Drag the pulley to a new location"},
        {DRAGGING_NONE, DRAGGING_GEAR, LINKED, CURSOR_MOVE,
         L"Drag the anchor to a new location. Align the blue dots to connect the anchor to other gear."},
        {DRAGGING_NONE, DRAGGING_GEAR, ROPE, CURSOR_MOVE,
         L"Drop this rope on other gear (e.g., a carabiner, knot, pulley, etc)"},
        {DRAGGING_NONE, DRAGGING_GEAR, TAIL, CURSOR_MOVE,
         L"Drop this rope on other gear (e.g., a carabiner, knot, pulley, etc)"},
        {DRAGGING_NONE, DRAGGING_SIZER, GEAR, CURSOR_UNCHANGED, L"Click and drag to resize this pulley"},
        {DRAGGING_SIZER, DRAGGING_SIZER, GEAR, CURSOR_UNCHANGED, L"Drag to resize this pulley"},
        {DRAGGING_NONE, DRAGGING_ROTATOR, GEAR, CURSOR_UNCHANGED,
         L"Click and drag to rotate this pulley. Press Shift while dragging to constrain rotation to 15\u00B0 "
         L"increments."},
        {DRAGGING_MULTIROTATOR, DRAGGING_MULTIROTATOR, NONE, CURSOR_UNCHANGED,
         L"Drag to rotate the selected items. Press Shift while dragging to constrain rotation to 15\u00B0 "
         L"increments."},
        {DRAGGING_NONE, DRAGGING_BENDER, ROPE, CURSOR_BENDER, L"Click and drag the bender to curve the rope."},
        {DRAGGING_NONE, DRAGGING_BENDER, GEAR, CURSOR_UNCHANGED, L""},
        {DRAGGING_NONE, DRAGGING_BENDER, NONE, CURSOR_UNCHANGED, L""},
        {DRAGGING_SELECT_BOX, DRAGGING_SELECT_BOX, NONE, CURSOR_SELECT_BOX, L"Drag the box to select gear"},
        {DRAGGING_WORKSPACE, DRAGGING_WORKSPACE, NONE, CURSOR_PAN, L"Drag the workspace."},
        {DRAGGING_NONE, DRAGGING_WORKSPACE, NONE, CURSOR_PAN, L"Click to drag the workspace."},
        {DRAGGING_NONE, DRAGGING_ZOOM_BOX_ARMED, NONE, CURSOR_ZOOM_BOX,
         L"Click and drag the mouse to select an area to enlarge"},
        {DRAGGING_ZOOM_BOX, DRAGGING_ZOOM_BOX, NONE, CURSOR_ZOOM_BOX,
         L"Select the area to enlarge and release the mouse button"},
    };
    for (const Case& c : cases)
    {
        // A fresh world for each row keeps one row's reports and selection out of the next.
        HintWorld w;
        CTool* const items[] = {nullptr, w.pGear, w.pLinked, w.pRope, w.pTail};
        CMouseActivity m;
        // Both values are ones no row expects as a result, so an untouched cursor shows as 4242,
        // and a row with an empty hint proves that the old text was cleared.
        m.m_iCursor = 4242;
        m.m_sMessage = "old";
        m.m_enumDraggingState = c.iCurrent;
        if (c.iCurrent == DRAGGING_SIZER)
            m.m_iHandle = 1;
        if (c.iCurrent == DRAGGING_WORKSPACE || c.iCurrent == DRAGGING_SELECT_BOX)
            m.m_ptAnchor = CPoint(3, 3);
        m.SetCursorAndMessage(c.iAsked, items[c.item]);
        EXPECT_EQ(m.m_iCursor, c.iCursor == CURSOR_UNCHANGED ? 4242 : c.iCursor) << c.iAsked << "/" << c.item;
        EXPECT_EQ(m.m_sMessage, wxString(c.sHint)) << c.iAsked << "/" << c.item;
        EXPECT_TRUE(w.messages.shown.empty()) << c.iAsked;
        EXPECT_EQ(w.TakeAssertions(), 0) << c.iAsked;
    }
}

TEST(MouseActivity, HintsFollowTheSelectionAndTheOptions)
{
    HintWorld w;
    CMouseActivity m;
    // Two selected items switch the move hint from the pulley's name to the plural wording.
    w.pGear->m_bSelected = true;
    w.pLinked->m_bSelected = true;
    m.SetCursorAndMessage(DRAGGING_GEAR, w.pGear);
    EXPECT_EQ(m.m_sMessage, "Drag the selected items to a new location");

    // The option swaps what Shift does, so both rotation hints must now offer to free the
    // rotation. The single rotator still names the pulley although two items are selected.
    w.frame.m_bReverseShiftKeyDuringRotation = 1;
    m.SetCursorAndMessage(DRAGGING_ROTATOR, w.pGear);
    EXPECT_EQ(m.m_sMessage, "Click and drag to rotate this pulley. Press Shift while dragging to allow unconstrained "
                            "rotation.");
    m.SetCursorAndMessage(DRAGGING_MULTIROTATOR, nullptr);
    EXPECT_EQ(m.m_sMessage, wxString(L"Click and drag to rotate the selected items. Press Shift while dragging to "
                                     L"unconstrain rotation to 15\u00B0 increments."));
}

// Three places on the rope leave two spans with two benders each. Benders 0 and 3 lie at the
// rope's ends; only 1 and 2 have a neighbour to synchronize with.
TEST(MouseActivity, TheShiftHintIsForInnerBendersOnly)
{
    const char* const kShift = "  Hold the Shift key pressed to synchronize the adjacent bender.";
    // Three places: benders 0..3.
    for (int iBender : {0, 1, 2, 3})
    {
        HintWorld w;
        CMouseActivity m;
        m.m_enumDraggingState = DRAGGING_BENDER;
        m.m_iBender = iBender;
        m.SetCursorAndMessage(DRAGGING_BENDER, w.pTail);
        // Compares both ways: it fails if an inner bender lacks the Shift sentence or an outer one
        // has it.
        EXPECT_EQ(m.m_sMessage.EndsWith(kShift), iBender == 1 || iBender == 2) << iBender;
        EXPECT_TRUE(m.m_sMessage.StartsWith("Drag the bender to curve the rope tail.")) << m.m_sMessage;
    }
}

TEST(MouseActivity, MissingItemsAndUnknownStatesAreReported)
{
    HintWorld w;
    CMouseActivity m;
    // Differs from the move cursor that a successful DRAGGING_GEAR call sets, so an early exit can
    // be told from a completed one.
    m.m_iCursor = CURSOR_PAN;
    m.m_sMessage = "kept";
    m.SetCursorAndMessage(DRAGGING_GEAR, nullptr);
    EXPECT_TRUE(w.Shown("pToolUnderMouse is null."));
    EXPECT_EQ(m.m_iCursor, CURSOR_PAN);
    EXPECT_EQ(m.m_sMessage, "kept");

    // A state without a case of its own is reported too, but unlike the null item it empties the
    // hint while leaving the cursor alone.
    m.SetCursorAndMessage(11, w.pGear);
    EXPECT_TRUE(w.Shown("An \"invalid case\" error occurred."));
    EXPECT_EQ(m.m_iCursor, CURSOR_PAN);
    EXPECT_EQ(m.m_sMessage, "");
}

}
