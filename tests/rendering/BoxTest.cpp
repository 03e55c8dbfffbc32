/*
 * Checks the geometry of a box held as four corner points: its handles and their angles, rotation,
 * growing, and the tests for points and overlaps. Most tests run a table of cases, with values on
 * both sides of each limit. Upright boxes come from a position and size, turned ones from Rotate
 * or from setting the corners directly. Where bad input is passed, a message recorder counts the
 * complaints, so those totals depend on how many bad calls came before in the same test.
 */
#include "rendering/Box.h"

#include "platform/MessageFacade.h"

#include <gtest/gtest.h>

#include <ostream>

// Lets a failed check print a point readably. It stands outside the unnamed namespace, next to
// CPoint, because the test library finds it by the argument's namespace.
inline std::ostream& operator<<(std::ostream& os, const CPoint& p) { return os << "(" << p.x << ", " << p.y << ")"; }

namespace {

struct Corners
{
    CPoint p1, p2, p3, p4;
};

// The order is top-left, top-right, bottom-right, bottom-left for an upright box, which is
// clockwise on a screen where y grows downwards.
void ExpectCorners(const CBox& box, const Corners& c)
{
    EXPECT_EQ(box.m_pt1, c.p1);
    EXPECT_EQ(box.m_pt2, c.p2);
    EXPECT_EQ(box.m_pt3, c.p3);
    EXPECT_EQ(box.m_pt4, c.p4);
}

TEST(Box, ConstructionBoundsAndCentre)
{
    // Position and size, not edges: right is 10 + 30 = 40 and bottom 20 + 40 = 60. The CRect form
    // below takes the edges.
    const CBox box(10, 20, 30, 40);
    ExpectCorners(box, {{10, 20}, {40, 20}, {40, 60}, {10, 60}});
    EXPECT_EQ(CBox(CRect(10, 20, 40, 60)), box);
    EXPECT_EQ(box.GetBoundingRect(), CRect(10, 20, 40, 60));
    EXPECT_EQ(box.GetCenter(), CPoint(25, 40));
    // The middle is 2.5, which rounds to 3; in the next line it is -2.5 and rounds to -3.
    EXPECT_EQ(CBox(0, 0, 5, 5).GetCenter(), CPoint(3, 3));
    EXPECT_EQ(CBox(-5, -5, 5, 5).GetCenter(), CPoint(-3, -3));   // halves away from zero

    CBox copy;
    copy = box;
    EXPECT_EQ(copy, box);
}

TEST(Box, HandlePointsOppositesAndAngles)
{
    const CBox box(10, 20, 30, 40);
    struct Case { int handle; CPoint point, opposite; double angle; };
    // 1 to 4 are the corners and 5 to 8 the middles of the top, right, bottom and left sides; -1
    // to -4 sit on the same corners. -5 lies 28 above the top middle, 20 - 28 = -8, and its
    // opposite is the centre. Angles start at 0 for the bottom and grow clockwise: left 90, top
    // 180, right 270. An angle of -1 means that it is not checked.
    static const Case cases[] = {
        // handle  point       opposite     angle
        {1,        {10, 20},   {40, 60},    135},
        {2,        {40, 20},   {10, 60},    225},
        {3,        {40, 60},   {10, 20},    315},
        {4,        {10, 60},   {40, 20},    45},
        {5,        {25, 20},   {25, 60},    180},
        {6,        {40, 40},   {10, 40},    270},
        {7,        {25, 60},   {25, 20},    0},
        {8,        {10, 40},   {40, 40},    90},
        {-1,       {10, 20},   {40, 60},    -1},
        {-2,       {40, 20},   {10, 60},    -1},
        {-3,       {40, 60},   {10, 20},    -1},
        {-4,       {10, 60},   {40, 20},    -1},
        {-5,       {25, -8},   {25, 40},    -1},
    };
    CScopedMessageRecorder rec;
    for (const Case& c : cases)
    {
        EXPECT_EQ(box.GetPointFromHandle(c.handle), c.point) << c.handle;
        EXPECT_EQ(box.GetPointFromOppositeHandle(c.handle), c.opposite) << c.handle;
        if (c.angle >= 0)
        {
            EXPECT_NEAR(box.GetAngleOfHandle(c.handle), c.angle, 1e-9) << c.handle;
        }
    }
    EXPECT_TRUE(rec.shown.empty());

    // Just outside both ends of the valid range, and the gap at 0. Two calls for each of three
    // numbers make six messages, and the angle of -5 below adds the seventh.
    for (int bad : {0, 9, -6})
    {
        EXPECT_EQ(box.GetPointFromHandle(bad), CPoint(0, 0));
        EXPECT_EQ(box.GetPointFromOppositeHandle(bad), CPoint(0, 0));
    }
    EXPECT_EQ(box.GetAngleOfHandle(-5), 0);
    EXPECT_EQ(rec.shown.size(), 7u);
    EXPECT_TRUE(rec.LastText().StartsWith("An \"invalid case\" error occurred.")) << rec.LastText();
}

TEST(Box, HandleClasses)
{
    // The drag code starts a sizing, a rotation or a move from these; a range off by one turns a
    // stick-rotator drag into a move or a side handle into a rotation.
    struct Case { int handle; bool sizing, cornerRotator, rotator; };
    // The rows sit at the ends of the ranges and just beyond: sizing is 1 to 8, corner rotators
    // are -4 to -1, and rotators also take in -5.
    static const Case cases[] = {
        // handle  sizing  corner rotator  rotator
        {-6,       false,  false,          false},
        {-5,       false,  false,          true},
        {-4,       false,  true,           true},
        {-1,       false,  true,           true},
        {0,        false,  false,          false},
        {1,        true,   false,          false},
        {4,        true,   false,          false},
        {5,        true,   false,          false},
        {8,        true,   false,          false},
        {9,        false,  false,          false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(IsSizingHandle(c.handle), c.sizing) << c.handle;
        EXPECT_EQ(IsCornerRotator(c.handle), c.cornerRotator) << c.handle;
        EXPECT_EQ(IsRotator(c.handle), c.rotator) << c.handle;
    }
    for (int iCorner = HANDLE_CORNER_FIRST; iCorner <= HANDLE_CORNER_LAST; ++iCorner)
        EXPECT_EQ(CornerOfRotator(-iCorner), iCorner);
    EXPECT_EQ(ROTATOR_STICK, -5);
    EXPECT_EQ(HANDLE_TOP, 5);
}

TEST(Box, RotatedHandles)
{
    CBox box(0, 0, 10, 10);
    // A quarter turn clockwise about the centre (5, 5) takes corner 1 from (0, 0) to (10, 0).
    box.Rotate(90);
    // The corners keep their names: corner 1 is now top-right.
    ExpectCorners(box, {{10, 0}, {10, 10}, {0, 10}, {0, 0}});
    // The top handle's 180 degrees plus the turn of 90.
    EXPECT_NEAR(box.GetAngleOfHandle(5), 270, 1e-9);
    EXPECT_EQ(box.GetPointFromHandle(5), CPoint(10, 5));
    EXPECT_EQ(box.GetPointFromHandle(-5), CPoint(38, 5));   // 28 to the right of the turned top edge

    CBox turned(100, 100, 40, 20);
    turned.Rotate(45);
    const CPoint mid = turned.GetPointFromHandle(5);
    const CPoint knob = turned.GetPointFromHandle(-5);
    // Points are whole pixels, so after a turn by 45 degrees length and angle are off by a little;
    // the tolerances allow for that rounding.
    EXPECT_NEAR(GetDistance(mid, knob, false), 28, 1.5);
    EXPECT_NEAR(GetAngleBetweenPoints(mid, knob), 45, 3);

    CBox same(3, 4, 10, 20);
    // No turn and a full turn must give back the very same corners, without rounding drift.
    same.Rotate(0);
    EXPECT_EQ(same, CBox(3, 4, 10, 20));
    same.Rotate(360);
    EXPECT_EQ(same, CBox(3, 4, 10, 20));
}

TEST(Box, NearestCornerInflateAndContains)
{
    const CBox box(0, 0, 10, 10);
    struct Case { CPoint pt; int handle; };
    // The answer is the negative, rotator number of the corner. The last two points are equally
    // far from two corners, and the lower numbered one wins: (5, 0) gives 1 over 2, (10, 5) gives
    // 2 over 3.
    static const Case cases[] = {{{1, 1}, -1}, {{9, 2}, -2}, {{12, 12}, -3}, {{-3, 11}, -4}, {{5, 0}, -1}, {{10, 5}, -2}};
    for (const Case& c : cases)
    {
        int handle = 0;
        box.GetNearestCorner(c.pt, &handle);
        EXPECT_EQ(handle, c.handle) << c.pt;
    }
    // A caller that wants just the point may pass no handle.
    EXPECT_EQ(box.GetNearestCorner({20, 20}, nullptr), CPoint(10, 10));

    CBox grown = box;
    grown.Inflate(0);
    EXPECT_EQ(grown, box);
    // The amount goes on every side, so 10 pixels of width become 14 and the centre stays.
    grown.Inflate(2);
    EXPECT_EQ(grown, CBox(CRect(-2, -2, 12, 12)));
    CBox shrunk = box;
    shrunk.Inflate(-1);
    EXPECT_EQ(shrunk, CBox(CRect(1, 1, 9, 9)));
    EXPECT_EQ(shrunk.GetCenter(), box.GetCenter());

    // Shared edges count as contained, so a box contains itself.
    EXPECT_TRUE(box.ContainsBox(box));
    EXPECT_TRUE(grown.ContainsBox(box));
    EXPECT_FALSE(box.ContainsBox(grown));
    EXPECT_TRUE(box.ContainsBox(CBox(CRect(0, 0, 10, 3))));
}

TEST(Box, PointTestsAtEdges)
{
    const CBox box(0, 0, 10, 10);
    struct Case { CPoint pt; bool inside; };
    // Left and top edges belong to the box, right and bottom ones do not, so boxes side by side
    // never both claim a pixel.
    static const Case square[] = {
        {{0, 0}, true}, {{9, 9}, true}, {{5, 0}, true}, {{0, 5}, true},
        {{10, 5}, false}, {{5, 10}, false}, {{-1, 5}, false}, {{5, -1}, false}, {{10, 10}, false},
    };
    for (const Case& c : square)
        EXPECT_EQ(box.PtInBox(c.pt), c.inside) << c.pt;

    CBox diamond;   // a square turned by 45 degrees about (0, 0)
    diamond.m_pt1 = {0, -10};
    diamond.m_pt2 = {10, 0};
    diamond.m_pt3 = {0, 10};
    diamond.m_pt4 = {-10, 0};
    // Pixel centres exactly on a slanted edge count on the left-hand edges only.
    static const Case turned[] = {
        {{0, 0}, true},    {{-1, -10}, true}, {{0, -10}, false}, {{-10, -1}, true}, {{-10, 0}, true},
        {{-11, 0}, false}, {{7, 1}, true},    {{8, 1}, false},   {{9, 0}, false},   {{-5, 5}, true}, 
        {{6, 6}, false},   {{-6, -6}, false}, {{10, 0}, false},
    };
    for (const Case& c : turned)
        EXPECT_EQ(diamond.PtInBox(c.pt), c.inside) << c.pt;
}

TEST(Box, OverlapTests)
{
    const CBox box(0, 0, 10, 10);
    // Its bounding rectangle starts at (5, 5) and so overlaps the box, but its upper left edge
    // follows x + y = 20 and meets the box just at the corner (10, 10). Comparing bounding
    // rectangles would wrongly report an overlap.
    CBox diamond;
    diamond.m_pt1 = {15, 5};
    diamond.m_pt2 = {25, 15};
    diamond.m_pt3 = {15, 25};
    diamond.m_pt4 = {5, 15};
    struct Case { const char* name; CBox other; bool overlaps; };
    const Case cases[] = {
        {"same",                        box,                       true},
        {"overlapping",                 CBox(5, 5, 10, 10),        true},
        {"inside",                      CBox(3, 3, 2, 2),          true},
        {"sharing the right edge",      CBox(10, 0, 10, 10),       false},
        {"sharing the bottom edge",     CBox(0, 10, 10, 10),       false},
        {"one pixel in",                CBox(9, 9, 10, 10),        true},
        {"apart",                       CBox(20, 20, 5, 5),        false},
        {"empty box",                   CBox(5, 5, 0, 0),          false},
        {"turned, rectangles overlap",  diamond,                   false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(box.IntersectsBox(c.other), c.overlaps) << c.name;
        // Asked the other way round as well, since the answer must not depend on which box is
        // asked.
        EXPECT_EQ(c.other.IntersectsBox(box), c.overlaps) << c.name;
    }
    CBox reaching = diamond;
    reaching.m_pt4 = {2, 15};   // no longer a rectangle, but its edge now reaches into the box
    reaching.m_pt1 = {5, 2};
    EXPECT_TRUE(box.IntersectsBox(reaching));
}

TEST(Box, SwapKeepsEachPointsBounds)
{
    GPoint first;
    // Only the first point has limits. The swap exchanges positions, not limits, so it receives
    // (200, -7) and holds it to (100, 0), while the second takes (50, 50) as it is.
    first.SetBounds(0, 0, 100, 100);
    first.Set(50, 50);
    GPoint second(200, -7);
    CBox::Swap(&first, &second);
    EXPECT_EQ(first.GetPoint(), CPoint(100, 0));
    EXPECT_EQ(second.GetPoint(), CPoint(50, 50));

    CScopedMessageRecorder rec;
    // A missing point on either side raises one message and leaves the other point alone.
    CBox::Swap(nullptr, &second);
    CBox::Swap(&first, nullptr);
    EXPECT_EQ(rec.shown.size(), 2u);
    EXPECT_EQ(second.GetPoint(), CPoint(50, 50));

    // A missing region is reported in the same way, the third message in this recorder.
    CBox(0, 0, 1, 1).GetRegion(nullptr);
    EXPECT_EQ(rec.shown.size(), 3u);
}

} // namespace
