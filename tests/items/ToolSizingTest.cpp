/*
 * Drags an item's sizers and rotators to chosen points and checks the resulting percentages, angle
 * and position. A test reads the client box before the drag, derives the pointer position or the
 * fixed point from it, and compares it with the box afterwards. Turned boxes are compared within
 * one pixel, since their corners are rounded to whole pixels. Keys and the frame's rotation option
 * are read during the drag, so they have to be set in the world first.
 */
#include "foundation/ToskerMath.h"
#include "items/ItemTestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using kvtest::ItemTestWorld;

namespace {

// An item of 100 x 60 pixels whose client box is (100, 100) to (200, 160) at 100 % with no scroll.
struct SizingWorld : ItemTestWorld
{
    SizingWorld()
    {
        pTool = Add();
        pTool->m_iImageWidth = 100;
        pTool->m_iImageHeight = 60;
        // Frees the two axes so that a corner drag can give different percentages; tests of the
        // kept ratio turn it on again.
        pTool->m_bKeepAspectRatio = false;
        // The name appears in the messages that refused drags show, and the tests compare that
        // text in full.
        pTool->m_sName = "Pulley";
        pTool->UpdateMainImageBox();
        pTool->m_ptPosition.Set(100, 100);
    }
    // Returns a copy of the box as it is now, so one taken before a drag stays valid for
    // comparison afterwards.
    CBox Box() const
    {
        CBox box;
        pTool->GetRotatedBox(&box, {.bClient = true});
        return box;
    }
    CTool* pTool;
};

// Integer division can drop half a pixel, which the tolerance in ExpectNear absorbs.
CPoint Middle(CPoint a, CPoint b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

void ExpectNear(CPoint a, CPoint b, const char* what)
{
    EXPECT_LE(std::abs(a.x - b.x), 1) << what << ": (" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
    EXPECT_LE(std::abs(a.y - b.y), 1) << what << ": (" << a.x << ", " << a.y << ") vs (" << b.x << ", " << b.y << ")";
}

// The point each anchor keeps in place for a drag of iHandle.
CPoint AnchorPoint(const CBox& box, int iAnchor, int iHandle)
{
    // Left and right are the item's own sides, found by corner number, so they turn with it. Only
    // the opposite anchor depends on the handle.
    switch (iAnchor)
    {
    case ANCHOR_OPPOSITE: return box.GetPointFromOppositeHandle(iHandle);
    case ANCHOR_LEFT: return Middle(box.m_pt1, box.m_pt4);
    case ANCHOR_RIGHT: return Middle(box.m_pt2, box.m_pt3);
    default: return box.GetCenter();
    }
}

TEST(ToolSizing, HandDragsSizeTheAxesTheyMoveAndKeepTheAnchorInPlace)
{
    struct Case
    {
        int iHandle;
        CPoint to;
        int iAnchor;
        int width, height;
        CPoint position;
    };
    // The percentages depend on the pointer and the anchor only decides the position. Handle 3
    // moves from (200, 160) to (250, 190): 50 on 100 and 30 on 60, both 150 %, so the item becomes
    // 150 x 90. Around the centre (150, 130) this puts the position at (75, 85); with the opposite
    // corner fixed it stays at (100, 100). Side handles ignore the other axis, as the y of 999
    // shows.
    const Case cases[] = {
        {3, {250, 190}, ANCHOR_CENTER, 150, 150, {75, 85}},
        {3, {250, 190}, ANCHOR_OPPOSITE, 150, 150, {100, 100}},
        {3, {250, 190}, ANCHOR_LEFT, 150, 150, {100, 85}},
        {3, {250, 190}, ANCHOR_RIGHT, 150, 150, {75, 85}},   // the right side moves: the centre stays
        {8, {50, 999}, ANCHOR_OPPOSITE, 150, 100, {50, 100}},
        {8, {50, 999}, ANCHOR_LEFT, 150, 100, {75, 100}},    // the left side moves: the centre stays
        {8, {50, 999}, ANCHOR_RIGHT, 150, 100, {50, 100}},
        {5, {0, 70}, ANCHOR_OPPOSITE, 100, 150, {100, 70}},
        {7, {0, 130}, ANCHOR_CENTER, 100, 50, {100, 115}},
        {1, {80, 70}, ANCHOR_OPPOSITE, 120, 150, {80, 70}},
        {6, {300, 0}, ANCHOR_CENTER, 200, 100, {50, 100}},
    };
    for (const Case& c : cases)
    {
        SizingWorld world;
        world.pTool->m_iSizingAnchor = c.iAnchor;
        world.pTool->DragSizer(c.iHandle, c.to);
        SCOPED_TRACE(testing::Message() << "handle " << c.iHandle << " anchor " << c.iAnchor);
        EXPECT_EQ(world.pTool->m_iUserSizingPercentageWidth, c.width);
        EXPECT_EQ(world.pTool->m_iUserSizingPercentageHeight, c.height);
        EXPECT_EQ(world.pTool->m_ptPosition.GetPoint(), c.position);
    }
}

TEST(ToolSizing, TurnedItemsKeepTheirAnchorAtEveryHandle)
{
    for (int iRotation : {0, 30, 90, 200})
        for (int iHandle = 1; iHandle <= 8; ++iHandle)
            for (int iAnchor : {ANCHOR_CENTER, ANCHOR_OPPOSITE})
            {
                SizingWorld world;
                world.pTool->SetRotation(iRotation);
                // Set after the turn, so that each case starts from the same position whatever
                // SetRotation did to it.
                world.pTool->m_ptPosition.Set(400, 400);
                world.pTool->m_iSizingAnchor = iAnchor;
                const CBox old = world.Box();
                // Out along the handle's own direction, so every handle grows the item.
                const CPoint from = old.GetPointFromHandle(iHandle);
                // The negative distance leads away from the item; the check below that the
                // percentages add up to more than 200 would fail if it led inwards.
                const CPoint to = GetPointAtAngle(from, old.GetAngleOfHandle(iHandle), -30);
                world.pTool->DragSizer(iHandle, to);
                SCOPED_TRACE(testing::Message() << "rotation " << iRotation << " handle " << iHandle << " anchor "
                                                << iAnchor);
                EXPECT_GT(world.pTool->m_iUserSizingPercentageWidth + world.pTool->m_iUserSizingPercentageHeight, 200);
                // The anchor is worked out from the new box and the old one, and may differ by the
                // rounding of the turned corners.
                ExpectNear(AnchorPoint(world.Box(), iAnchor, iHandle), AnchorPoint(old, iAnchor, iHandle), "anchor");
            }
}

TEST(ToolSizing, KeptAspectAveragesTheTwoChanges)
{
    SizingWorld world;
    world.pTool->m_bKeepAspectRatio = true;
    // 20 on 100 and 6 on 60 average to 15 %, and both axes end at 115.
    world.pTool->DragSizer(3, CPoint(220, 166));   // +20 % in width, +10 % in height
    EXPECT_EQ(world.pTool->m_iUserSizingPercentageWidth, 115);
    EXPECT_EQ(world.pTool->m_iUserSizingPercentageHeight, 115);
}

TEST(ToolSizing, ShiftOnACornerEndsBothAxesAtOnePercentage)
{
    SizingWorld world;
    world.messages.keysDown = {KvKey::Shift};
    // The aspect ratio is free in this world, so the shared value comes from Shift: the average of
    // 50 and 10 is 30.
    world.pTool->DragSizer(3, CPoint(250, 166));   // +50 % and +10 %
    EXPECT_EQ(world.pTool->m_iUserSizingPercentageWidth, 130);
    EXPECT_EQ(world.pTool->m_iUserSizingPercentageHeight, 130);
}

TEST(ToolSizing, ASideDraggedAcrossTheOtherStopsAtTheLowestSize)
{
    SizingWorld world;
    // The pointer is 100 px past the right side at x = 200, which would make the width negative.
    // It is held at the minimum, and the item is neither mirrored nor turned inside out.
    world.pTool->DragSizer(8, CPoint(300, 130));
    EXPECT_EQ(world.pTool->m_iUserSizingPercentageWidth, MIN_USER_SIZING_PERCENTAGE);
    EXPECT_FALSE(world.pTool->m_bFlipped);
    const CBox box = world.Box();
    EXPECT_LT(box.m_pt1.x, box.m_pt2.x);
}

TEST(ToolSizing, RefusedDragsChangeNothing)
{
    struct Rope : CTool
    {
        bool IsRope() const override { return true; }
    };
    struct Case
    {
        const char* what;
        void (*prepare)(CTool&);
        int iHandle;
        const char* message;
    };
    // A lock gives the same message as a missing permission. Only 1 to 8 are sizers, so both a
    // rotation zone and the first number past the range are refused.
    const Case cases[] = {
        {"locked", [](CTool& t) { t.m_bLocked = true; }, 3, "Tool does not allow sizing (\"Pulley\")"},
        {"no sizing", [](CTool& t) { t.m_bAllowSizing = false; }, 3, "Tool does not allow sizing (\"Pulley\")"},
        {"a rotation handle", [](CTool&) {}, -1, "iHandle is not a sizer"},
        {"handle 9", [](CTool&) {}, 9, "iHandle is not a sizer"},
    };
    for (const Case& c : cases)
    {
        SizingWorld world;
        c.prepare(*world.pTool);
        world.pTool->DragSizer(c.iHandle, CPoint(250, 190));
        EXPECT_EQ(world.pTool->m_iUserSizingPercentageWidth, 100) << c.what;
        EXPECT_EQ(world.pTool->m_ptPosition.GetPoint(), CPoint(100, 100)) << c.what;
        EXPECT_TRUE(world.Shown(c.message)) << c.what;
    }
    SizingWorld world;
    // The rope needs a world entry of its own type, because the refusal depends on the overridden
    // IsRope and not on a field.
    Rope* pRope = world.Add<Rope>();
    pRope->DragSizer(3, CPoint(250, 190));
    EXPECT_TRUE(world.Shown("Unexpected rope when sizing"));
}

TEST(ToolSizing, AnItemWithNoExtentIsLeftAsItIs)
{
    ItemTestWorld world;
    CTool* t = world.Add();   // no image: an empty box
    t->m_ptPosition.Set(100, 100);
    t->m_bKeepAspectRatio = false;
    // The change in percent is the drag relative to the item's extent, which is zero here, so the
    // drag must leave size and position alone.
    t->DragSizer(3, CPoint(500, 500));
    EXPECT_EQ(t->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(t->m_iUserSizingPercentageHeight, 100);
    EXPECT_EQ(t->m_ptPosition.GetPoint(), CPoint(100, 100));
}

// A point from which the pivot lies at the given direction (degrees, 0 up, clockwise).
CPoint PointSeeingPivotAt(CPoint pivot, double dDirection, double dDistance)
{
    // Adding 180 degrees turns the view towards the pivot into the offset away from it. For
    // direction 180 the angle is 360, so the point lies straight above the pivot and sees it
    // straight below.
    const double r = DegreesToRadians(dDirection + 180.0);
    return {static_cast<int>(std::lround(pivot.x + std::sin(r) * dDistance)),
            static_cast<int>(std::lround(pivot.y - std::cos(r) * dDistance))};
}

TEST(ToolRotating, StickRotatorStepsByOneOrFifteenDegreesAsShiftAndTheOptionSay)
{
    struct Case
    {
        bool bShift;
        bool bReverse;
        int iRotation;
    };
    // Shift and the reverse option cancel each other: exactly one of them gives steps of 15
    // degrees. The turn of 36.87 degrees then becomes 30, the nearest multiple, and otherwise 37.
    const Case cases[] = {{false, false, 37}, {true, false, 30}, {false, true, 30}, {true, true, 37}};
    for (const Case& c : cases)
    {
        SizingWorld world;
        if (c.bShift)
            world.messages.keysDown = {KvKey::Shift};
        world.frame.m_bReverseShiftKeyDuringRotation = c.bReverse;
        const CBox old = world.Box();
        // The stick sees the centre straight below it; turn that by 36.87 degrees.
        world.pTool->DragRotator(-5, PointSeeingPivotAt(old.GetCenter(), 180.0 + 36.87, 100));
        EXPECT_EQ(world.pTool->m_iRotation, c.iRotation) << c.bShift << c.bReverse;
        ExpectNear(world.Box().GetCenter(), old.GetCenter(), "centre");
    }
}

TEST(ToolRotating, RotationAboutEachAnchorKeepsItsPivot)
{
    for (int iHandle : {-1, -2, -3, -4})
        for (int iAnchor : {ANCHOR_CENTER, ANCHOR_OPPOSITE, ANCHOR_LEFT, ANCHOR_RIGHT})
        {
            SizingWorld world;
            world.pTool->m_ptPosition.Set(400, 400);
            world.pTool->m_iRotationAnchor = iAnchor;
            const CBox old = world.Box();
            // Unlike in sizing, a left or right anchor stays the pivot even when the grabbed
            // corner is on that side; there is no change to the centre.
            const CPoint pivot = AnchorPoint(old, iAnchor, iHandle);
            // The turn is measured from the direction in which the grabbed corner sees the pivot,
            // so a pointer that sees it 50 degrees further on must give a rotation of 50. Its
            // distance of 80 px plays no part.
            const double a = GetAngleBetweenPoints(old.GetPointFromHandle(iHandle), pivot);
            world.pTool->DragRotator(iHandle, PointSeeingPivotAt(pivot, a + 50.0, 80));
            SCOPED_TRACE(testing::Message() << "handle " << iHandle << " anchor " << iAnchor);
            EXPECT_EQ(world.pTool->m_iRotation, 50);
            ExpectNear(AnchorPoint(world.Box(), iAnchor, iHandle), pivot, "pivot");
        }
}

TEST(ToolRotating, ATurnThatRoundsToTheSameAngleChangesNothing)
{
    SizingWorld world;
    const CBox old = world.Box();
    // The long distance matters because the pointer is rounded to whole pixels. At 300 px the
    // sideways offset of 1.57 becomes 2, about 0.4 degrees, which still rounds to 0; at 100 px it
    // would become 1, about 0.6 degrees, and turn the item.
    world.pTool->DragRotator(-5, PointSeeingPivotAt(old.GetCenter(), 180.3, 300));
    EXPECT_EQ(world.pTool->m_iRotation, 0);
    EXPECT_EQ(world.pTool->m_ptPosition.GetPoint(), CPoint(100, 100));

    // A full turn is stored as 0, not as 360.
    world.pTool->SetRotation(360);
    EXPECT_EQ(world.pTool->m_iRotation, 0);

    world.pTool->m_bAllowRotation = false;
    world.pTool->DragRotator(-5, CPoint(300, 300));
    EXPECT_TRUE(world.Shown("Tool does not support rotation (\"Pulley\")"));
}

TEST(ToolDefaults, DefaultSizeAndRotationComeBackAboutTheCentre)
{
    SizingWorld world;
    CTool* t = world.pTool;
    EXPECT_TRUE(t->IsDefaultSizeAndRotation());
    t->SetRotation(45);
    t->SetUserSizingPercentages(200, 200);
    t->SetFlipped(true);
    t->m_dOpacity = 0.5;
    EXPECT_FALSE(t->IsDefaultSizeAndRotation());
    // Taken after the turn and the sizing, since this is the centre that the reset must keep; the
    // position itself is not restored.
    const CPoint centre = world.Box().GetCenter();
    t->SetDefaultSizeAndRotation();
    EXPECT_TRUE(t->IsDefaultSizeAndRotation());
    EXPECT_EQ(t->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(t->m_iRotation, 0);
    EXPECT_FALSE(t->m_bFlipped);
    EXPECT_EQ(t->m_dOpacity, 1.0);
    ExpectNear(world.Box().GetCenter(), centre, "centre");

    // The default of 450 and the rotation of 90 are the same direction, so the item counts as
    // being at its default.
    t->m_iDefaultRotation = 360 + 90;
    t->SetRotation(90);
    EXPECT_TRUE(t->IsDefaultSizeAndRotation()) << "angles compare after wrapping";
    EXPECT_EQ(t->GetAverageSizingPercent(), 100);
}

}
