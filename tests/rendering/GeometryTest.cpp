/*
 * Checks points with bounds, angles, distances, segment crossings and drawing handles against
 * tables of literal cases, streaming the case into the message when one fails. Angles are degrees
 * with 0 straight up, growing clockwise while y grows downward; the expected points follow from
 * that. The GSegment tests rest on the GPoint ones, because a segment's ends clamp to their own
 * bounds and results come back as GPoint copies. The last test swaps the shared handle scaling
 * source, so it has to reach its final line to put it back.
 */
#include "rendering/GPoint.h"
#include "rendering/GSegment.h"
#include "rendering/Geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>

// Kept outside the unnamed namespace so that gtest finds it by argument-dependent lookup when it
// prints a CPoint in a failed comparison.
inline std::ostream& operator<<(std::ostream& os, const CPoint& p) { return os << "(" << p.x << ", " << p.y << ")"; }

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

TEST(GPoint, StaysInsideItsBounds)
{
    GPoint p;
    p.SetBounds(0, 0, 3000, 3000);
    // Each coordinate is clamped by itself: -5 rises to the minimum 0 and 3100 falls to the
    // maximum 3000.
    p.Set(-5, 3100);
    EXPECT_EQ(p.m_dX, 0);
    EXPECT_EQ(p.m_dY, 3000);
    EXPECT_TRUE(p.Offset(0, 10));   // asked to move, even though the bound held it
    EXPECT_EQ(p.m_dY, 3000);
    EXPECT_FALSE(p.Offset(0, 0));
    // Assigning a plain CPoint goes through the same clamp: -7 becomes 0, 12 is within bounds and
    // stays.
    p = CPoint(-7, 12);
    EXPECT_EQ(p.GetPoint(), CPoint(0, 12));

    GPoint inverted;
    inverted.SetBounds(10, 10, 0, 0);   // recorded; the maximum wins
    inverted.Set(5, 5);
    EXPECT_EQ(inverted.GetPoint(), CPoint(0, 0));
}

TEST(GPoint, CopyTakesBoundsAssignmentDoesNot)
{
    GPoint bounded;
    bounded.SetBounds(0, 0, 100, 100);
    bounded.Set(50, 60);

    GPoint free;
    // Assignment moves the coordinates and leaves the receiver's bounds alone, so the next Set can
    // still reach (500, -500).
    free = bounded;
    EXPECT_EQ(free.m_dX, 50);
    free.Set(500, -500);
    EXPECT_EQ(free.GetPoint(), CPoint(500, -500));   // still unbounded

    // Copy construction brings the bounds along: 500 is cut to 100 and -500 raised to 0.
    GPoint copy(bounded);
    copy.Set(500, -500);
    EXPECT_EQ(copy.GetPoint(), CPoint(100, 0));

    GPoint target;
    target.SetBounds(0, 0, 10, 10);
    target = free;   // clamped into the target's own bounds
    EXPECT_EQ(target.GetPoint(), CPoint(10, 0));
}

TEST(GPoint, GetPointRoundsHalvesAwayAndChecksRange)
{
    struct Case { double x, y; CPoint expected; };
    // Halves go away from zero, so 2.5 gives 3 and -2.5 gives -3. Values beyond int stop at
    // INT_MAX or INT_MIN, and a NaN coordinate becomes 0 without disturbing the other one.
    static const Case cases[] = {
        {2.5, -2.5, {3, -3}}, {2.49, -2.49, {2, -2}}, {1e12, -1e12, {INT_MAX, INT_MIN}}, {kNaN, 7, {0, 7}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GPoint(c.x, c.y).GetPoint(), c.expected) << c.x;
}

TEST(Angles, BetweenPoints)
{
    struct Case { CPoint from, to; double expected; };
    // From (100, 100) to (110, 90) is 10 right and 10 up, hence 45. Two equal points have no
    // direction and yield 180, the same as straight down.
    static const Case cases[] = {
        {{100, 100}, {100, 50},  0},
        {{100, 100}, {100, 150}, 180},
        {{100, 100}, {100, 100}, 180},
        {{100, 100}, {150, 100}, 90},
        {{100, 100}, {50, 100},  270},
        {{100, 100}, {110, 90},  45},
        {{100, 100}, {90, 110},  225},
        {{100, 100}, {90, 90},   315},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(GetAngleBetweenPoints(c.from, c.to), c.expected, 1e-9) << c.from << "->" << c.to;
}

TEST(Angles, AcuteAngle)
{
    struct Case { double angle, expected; };
    // The result is the angle to the vertical, folded into 0 to 90: 350 gives 10 and 100 gives 80.
    // Near 1e18 doubles lie 128 apart, so 1e18 + 45 is stored as 1e18; its remainder by 180 is
    // 100, which the loop folds to 80.
    static const Case cases[] = {{100, 80}, {270, 90}, {350, 10}, {180, 0}, {-10, 10}, {90, 90}, {1e18 + 45, std::fmod(1e18 + 45, 180.0)}};
    for (const Case& c : cases)
        EXPECT_NEAR(GetAcuteAngle(c.angle), c.expected <= 90 ? c.expected : 180 - c.expected, 1e-9) << c.angle;
    EXPECT_TRUE(std::isnan(GetAcuteAngle(kNaN)));
}

TEST(Points, AtAngleAndRotated)
{
    struct AtAngle { double angle; int distance; CPoint expected; };
    // At 45 degrees a distance of 10 is about 7.07 on both axes, so (107, 93) after rounding. A
    // negative distance goes the opposite way, and 720 counts as 0.
    static const AtAngle atAngle[] = {
        {0, 10, {100, 90}}, {90, 10, {110, 100}}, {180, 10, {100, 110}}, {270, 10, {90, 100}},
        {45, 10, {107, 93}}, {0, -10, {100, 110}}, {720, 10, {100, 90}},
    };
    for (const AtAngle& c : atAngle)
        EXPECT_EQ(GetPointAtAngle({100, 100}, c.angle, c.distance), c.expected) << c.angle;

    struct Rotated { CPoint pt, centre; double angle; CPoint expected; };
    // A positive angle turns clockwise: the point above the centre moves to its right at 90. In
    // the last case the difference is 4294967295, too large for int, and the turned point is held
    // at INT_MIN.
    static const Rotated rotated[] = {
        {{100, 90},  {100, 100}, 90,   {110, 100}},
        {{100, 90},  {100, 100}, 180,  {100, 110}},
        {{100, 90},  {100, 100}, -90,  {90, 100}},
        {{100, 90},  {100, 100}, 360,  {100, 90}},
        {{5, 5},     {5, 5},     0,    {5, 5}},
        {{7, 3},     {0, 0},     0,    {7, 3}},
        // Differences of far-apart points do not overflow.
        {{INT_MAX, 0}, {INT_MIN, 0}, 180, {INT_MIN, 0}},
    };
    for (const Rotated& c : rotated)
        EXPECT_EQ(RotatePoint(c.pt, c.centre, c.angle), c.expected) << c.pt << " by " << c.angle;
}

TEST(Points, DistanceAlongLineAndNearestEdge)
{
    EXPECT_DOUBLE_EQ(GetDistance({0, 0}, {3, 4}, false), 5);
    EXPECT_DOUBLE_EQ(GetDistance({0, 0}, {1, 1}, false), std::sqrt(2.0));
    // The last argument asks for a whole number: 1.414 becomes 1.
    EXPECT_DOUBLE_EQ(GetDistance({0, 0}, {1, 1}, true), 1);
    EXPECT_DOUBLE_EQ(GetDistance({INT_MIN, 0}, {INT_MAX, 0}, false), 4294967295.0);

    struct Along { CPoint a, b; int distance; CPoint expected; };
    // The distance counts from the second point, away from the first; a negative one steps back.
    // For (0, 0), (3, 4) and 5 the unit step is (0.6, 0.8), adding (3, 4) to reach (6, 8). Equal
    // points give no direction, so the point stays.
    static const Along along[] = {
        {{0, 0}, {10, 0}, 5, {15, 0}},   {{0, 0}, {10, 0}, -4, {6, 0}},  {{0, 0}, {0, 10}, 3, {0, 13}},
        {{4, 4}, {4, 4}, 9, {4, 4}},     {{0, 0}, {10, 0}, 0, {10, 0}},  {{0, 0}, {3, 4}, 5, {6, 8}},
    };
    for (const Along& c : along)
        EXPECT_EQ(GetPointAlongLine(c.a, c.b, c.distance), c.expected) << c.a << c.b << c.distance;

    const CRect r(0, 0, 100, 50);
    struct Edge { CPoint pt; CPoint expected; };
    static const Edge edges[] = {
        {{50, 10},   {50, 0}},     // inside, nearest the top
        {{50, 45},   {50, 50}},
        {{3, 25},    {0, 25}},
        {{98, 25},   {100, 25}},
        {{25, 25},   {25, 0}},     // equally near top and bottom: top first
        {{-20, -20}, {0, 0}},      // beyond a corner: the corner
        {{150, 30},  {100, 30}},
        {{40, 200},  {40, 50}},
    };
    for (const Edge& c : edges)
        EXPECT_EQ(GetNearestEdgePoint(c.pt, r), c.expected) << c.pt;
}

TEST(Segments, Crossing)
{
    struct Case { const char* name; CPoint a, b, c, d; bool crosses; bool hasPoint; CPoint point; };
    // The two tests differ on purpose in this table: for collinear segments the quick one says
    // false, while the exact one says true with (0, 0), overlapping or not. In "crossing rounded"
    // the lines meet at (1.5, 0.5), which rounds to (2, 1).
    static const Case cases[] = {
        {"crossing",              {0, 0},  {10, 10}, {0, 10}, {10, 0},  true,  true,  {5, 5}},
        {"crossing rounded",      {0, 0},  {3, 1},   {0, 1},  {3, 0},   true,  true,  {2, 1}},
        {"apart",                 {0, 0},  {10, 0},  {0, 5},  {10, 20}, false, false, {-1, -1}},
        {"parallel",              {0, 0},  {10, 0},  {0, 5},  {10, 5},  false, false, {-1, -1}},
        {"collinear overlapping", {0, 0},  {10, 0},  {5, 0},  {15, 0},  false, true,  {0, 0}},
        {"collinear apart",       {0, 0},  {10, 0},  {20, 0}, {30, 0},  false, true,  {0, 0}},
        // Touching at an end counts by orientation in the quick test, always in the exact one.
        {"touch at c",            {0, 0},  {10, 0},  {5, 0},  {5, 10},  false, true,  {5, 0}},
        {"touch at d",            {0, 0},  {10, 0},  {5, 10}, {5, 0},   true,  true,  {5, 0}},
        {"touch at a",            {5, 0},  {5, 10},  {0, 0},  {10, 0},  false, true,  {5, 0}},
        {"touch at b",            {5, 10}, {5, 0},   {0, 0},  {10, 0},  true,  true,  {5, 0}},
        {"beyond the end",        {0, 0},  {10, 0},  {12, -5}, {12, 5}, false, false, {-1, -1}},
        {"far apart coordinates", {INT_MIN, INT_MIN}, {INT_MAX, INT_MAX}, {INT_MIN, INT_MAX}, {INT_MAX, INT_MIN},
                                  true, true, {-1, -1}},   // (-0.5, -0.5), halves away from zero
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SegmentsIntersect(c.a, c.b, c.c, c.d), c.crosses) << c.name;
        // Starts at a value no case expects, which proves that the point is written on a miss too,
        // as (-1, -1). A real crossing can also lie there, as in the last case, so callers must go
        // by the return value.
        CPoint out(99, 99);
        EXPECT_EQ(GetSegmentIntersection(c.a, c.b, c.c, c.d, &out), c.hasPoint) << c.name;
        EXPECT_EQ(out, c.point) << c.name;
        EXPECT_EQ(GetSegmentIntersection(c.a, c.b, c.c, c.d, nullptr), c.hasPoint) << c.name;
    }
}

TEST(GSegment, RotateEndToAngle)
{
    GSegment s;
    EXPECT_EQ(s.m_iFlag, 1);
    s.m_gStart.Set(10, 10);
    s.m_gEnd.Set(13, 14);   // length 5
    // The start is the pivot and the length is kept: 5 straight up from (10, 10) is (10, 5).
    EXPECT_EQ(s.RotateEndToAngle(0).GetPoint(), CPoint(10, 5));
    EXPECT_EQ(s.RotateEndToAngle(90).GetPoint(), CPoint(15, 10));
    EXPECT_EQ(s.RotateEndToAngle(-90).GetPoint(), CPoint(5, 10));

    s.m_gEnd.SetBounds(0, 8, 100, 100);   // the end's own bounds hold, and travel with the copy
    const GPoint end = s.RotateEndToAngle(0);
    EXPECT_EQ(end.GetPoint(), CPoint(10, 8));
    EXPECT_EQ(end.m_dMinY, 8);
}

// A scaling source fills both arguments and returns true; NoView returns false and leaves them
// untouched.
bool Zoom2(double& zoom, int& offsetY)
{
    zoom = 2.0;
    offsetY = 0;
    return true;
}
bool NoView(double&, int&) { return false; }

TEST(GSegment, SetHandleLengthKeepsTheHandleOnItsSide)
{
    struct Case { CPoint start, end; double zoom; int offsetY; CPoint expected; };
    // A handle is 40 long at zoom 1.0, along its present direction. From (100, 100) to (97, 104)
    // the length is 5, so (-3, 4) is multiplied by 8 into (-24, 32). With zoom 1.5 and offset 3
    // the rounded rows lie 61 apart, giving 161 and not 160.
    static const Case cases[] = {
        {{100, 100}, {100, 90},  1.0, 0,  {100, 60}},    // above stays above
        {{100, 100}, {130, 100}, 1.0, 0,  {140, 100}},
        {{100, 100}, {100, 190}, 2.0, 0,  {100, 180}},   // 80 at 200 %
        {{100, 100}, {100, 100}, 1.0, 0,  {100, 140}},   // on the contact point: straight down
        {{100, 100}, {100, 100}, 1.5, 3,  {100, 161}},   // client rows -5 and 56 of workspace 0 and 40
        {{100, 100}, {97, 104},  1.0, 0,  {76, 132}},
    };
    for (const Case& c : cases)
    {
        GSegment s;
        s.m_gStart = c.start;
        s.m_gEnd = c.end;
        EXPECT_EQ(s.SetHandleLength(c.zoom, c.offsetY).GetPoint(), c.expected) << c.end;
        // The new end is stored in the segment as well as returned.
        EXPECT_EQ(s.m_gEnd.GetPoint(), c.expected);
    }

    // Without an active view handles get the length of 100 %; with one, its zoom.
    GSegment s;
    s.m_gStart = CPoint(0, 0);
    s.m_gEnd = CPoint(0, 0);
    // The view's own source may be linked into this program; it is put back at the end.
    const HandleScalingSource pViewSource = GetHandleScalingSource();
    // The source is shared by the whole program. Checks from here on are EXPECT, since a failing
    // ASSERT would return before it is restored.
    SetHandleScalingSource(nullptr);
    EXPECT_EQ(s.SetHandleLength().GetPoint(), CPoint(0, 40));
    SetHandleScalingSource(&Zoom2);
    EXPECT_EQ(s.SetHandleLength().GetPoint(), CPoint(0, 80));
    SetHandleScalingSource(&NoView);
    EXPECT_EQ(s.SetHandleLength().GetPoint(), CPoint(0, 40));
    SetHandleScalingSource(pViewSource);
}

} // namespace
