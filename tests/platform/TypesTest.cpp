/*
 * Checks that the colour and rectangle types keep the Win32 conventions which other code
 * calculates with, such as byte order and exclusive edges.
 */
#include "platform/Types.h"

#include <gtest/gtest.h>

TEST(Types, ColourComponents)
{
    constexpr COLORREF c = RGB(0x12, 0x34, 0x56);
    // Red 0x12 is the lowest byte and blue 0x56 the third, so the number reads in reverse order.
    static_assert(c == 0x00563412);
    EXPECT_EQ(GetRValue(c), 0x12);
    EXPECT_EQ(GetGValue(c), 0x34);
    EXPECT_EQ(GetBValue(c), 0x56);
}

TEST(Types, RectangleEdgesAreExclusive)
{
    CRect r(10, 20, 30, 40);
    EXPECT_TRUE(r.PtInRect({10, 20}));
    EXPECT_TRUE(r.PtInRect({29, 39}));
    EXPECT_FALSE(r.PtInRect({30, 39}));
    EXPECT_FALSE(r.PtInRect({29, 40}));
    EXPECT_EQ(r.Width(), 20);
    EXPECT_EQ(r.CenterPoint(), CPoint(20, 30));
}

TEST(Types, RectangleOperations)
{
    // Left is greater than right, so this counts as empty until it is normalised.
    CRect r(30, 40, 10, 20);
    EXPECT_TRUE(r.IsRectEmpty());
    r.NormalizeRect();
    EXPECT_EQ(r, CRect(10, 20, 30, 40));
    r.InflateRect(2, 3);
    EXPECT_EQ(r, CRect(8, 17, 32, 43));
    r.OffsetRect(-8, -17);
    EXPECT_EQ(r, CRect(0, 0, 24, 26));

    CRect i;
    EXPECT_TRUE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(5, 5, 20, 20)));
    EXPECT_EQ(i, CRect(5, 5, 10, 10));
    // A failed intersection must also clear the 5, 5, 10, 10 left from before.
    EXPECT_FALSE(i.IntersectRect(CRect(0, 0, 10, 10), CRect(10, 0, 20, 10)));   // touching only
    EXPECT_TRUE(i.IsRectNull());

    CRect u;
    EXPECT_TRUE(u.UnionRect(CRect(0, 0, 10, 10), CRect(20, 5, 30, 15)));
    EXPECT_EQ(u, CRect(0, 0, 30, 15));
    // An empty rectangle adds nothing; otherwise the result would stretch to 0, 0.
    EXPECT_TRUE(u.UnionRect(CRect(), CRect(1, 2, 3, 4)));
    EXPECT_EQ(u, CRect(1, 2, 3, 4));
    EXPECT_FALSE(u.UnionRect(CRect(), CRect(5, 5, 5, 9)));
}
