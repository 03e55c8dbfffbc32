// The named switches of the item and document calls reach the parameters they name: each switch
// changes what it names, and only that, for every combination of the others.
#include "view/MouseTestWorld.h"
#include "view/ViewPaintWorld.h"

#include "document/ToskerDoc.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

using namespace kvtest;

namespace {

bool Bit(int iMask, int iBit) { return (iMask >> iBit & 1) != 0; }

auto Corners(const CBox& b)
{
    return std::make_tuple(b.m_pt1.x, b.m_pt1.y, b.m_pt2.x, b.m_pt2.y, b.m_pt3.x, b.m_pt3.y, b.m_pt4.x, b.m_pt4.y);
}

bool AxisAligned(const CBox& b)
{
    return b.m_pt1.y == b.m_pt2.y && b.m_pt2.x == b.m_pt3.x && b.m_pt3.y == b.m_pt4.y && b.m_pt4.x == b.m_pt1.x;
}

CBox Offset(CBox b, int dx, int dy)
{
    for (CPoint* p : {&b.m_pt1, &b.m_pt2, &b.m_pt3, &b.m_pt4})
        p->Offset(dx, dy);
    return b;
}

TEST(NamedSwitches, BoxPlaceGivesTheBoxOfItsSwitches)
{
    MouseWorld w;
    CTool* p = w.Gear("QPX-Pulley.kqd", 300, 300);
    p->SetRotation(30);
    // Client pixels differ from workspace units only under a zoom and a scroll.
    w.doc.m_iZoomPercent = 150;
    w.view.m_oScaling.m_dZoomScaling = 1.5;
    w.view.m_oScaling.m_iScrolledOffset_X = 40;
    w.view.m_oScaling.m_iScrolledOffset_Y = 24;
    p->RefreshGeometry(true);
    const auto box = [&](int m) {
        CBox b;
        p->GetRotatedBox(&b, {.bClient = Bit(m, 0), .bRelative = Bit(m, 1), .bBoundingRect = Bit(m, 2)});
        return b;
    };
    std::vector<CBox> before;
    std::set<decltype(Corners(CBox()))> distinct;
    for (int m = 0; m < 8; ++m)
    {
        before.push_back(box(m));
        distinct.insert(Corners(before.back()));
        // The bounding rectangle is the one box not turned with the item.
        EXPECT_EQ(AxisAligned(before.back()), Bit(m, 2)) << m;
        // Client pixels are the workspace units under the view's zoom and scroll.
        if (Bit(m, 0))
        {
            EXPECT_EQ(Corners(w.view.m_oScaling.GetVirtualBoxFromClient(before.back())), Corners(box(m & ~1))) << m;
        }
    }
    EXPECT_EQ(distinct.size(), 8u) << "a switch that changes nothing here cannot show a mix-up";

    // Only the boxes at the item's place follow it; 20 units are 30 pixels at 150 %.
    p->m_ptPosition.Offset(20, 20);
    p->RefreshGeometry(true);
    for (int m = 0; m < 8; ++m)
    {
        const int d = Bit(m, 1) ? 0 : Bit(m, 0) ? 30 : 20;
        EXPECT_EQ(Corners(box(m)), Corners(Offset(before[m], d, d))) << m;
    }
}

TEST(NamedSwitches, HandleSetTestsTheHandlesOfItsSwitches)
{
    const CBox box(CRect(100, 100, 200, 160));
    struct Handle
    {
        int iHandle;
        CPoint pt;
        bool (*fnOn)(HandleSet);   // the switches that take it in
    };
    std::vector<Handle> handles;
    for (int iHandle : {1, 2, 3, 4})
        handles.push_back({iHandle, box.GetPointFromHandle(iHandle), [](HandleSet h) { return h.bCorners; }});
    for (int iHandle : {HANDLE_LEFT, HANDLE_RIGHT})
        handles.push_back({iHandle, box.GetPointFromHandle(iHandle), [](HandleSet h) { return h.bWidthHandles; }});
    for (int iHandle : {HANDLE_TOP, HANDLE_BOTTOM})
        handles.push_back({iHandle, box.GetPointFromHandle(iHandle), [](HandleSet h) { return h.bHeightHandles; }});
    for (int iHandle : {-1, -2, -3, -4})
    {
        // A rotator zone lies outside its corner.
        const CPoint pt = box.GetPointFromHandle(iHandle);
        handles.push_back({iHandle, CPoint(pt.x + (pt.x > 150 ? 6 : -6), pt.y + (pt.y > 130 ? 6 : -6)),
                           [](HandleSet h) { return h.bRotate; }});
    }
    handles.push_back({-5, box.GetPointFromHandle(-5), [](HandleSet h) { return h.bRotate && h.bStick; }});
    for (int m = 0; m < 32; ++m)
    {
        const HandleSet set = {.bCorners = Bit(m, 0),
                               .bWidthHandles = Bit(m, 1),
                               .bHeightHandles = Bit(m, 2),
                               .bRotate = Bit(m, 3),
                               .bStick = Bit(m, 4)};
        for (const Handle& h : handles)
        {
            const int iHit = CTool::HitTestHandles(&box, h.pt, set);
            if (h.fnOn(set))
                EXPECT_EQ(iHit, h.iHandle) << m << " at handle " << h.iHandle;
            else
                EXPECT_NE(iHit, h.iHandle) << m << " at handle " << h.iHandle;
        }
    }
}

TEST(NamedSwitches, ExtentOptionsTakeInTheItemsOfTheirSwitches)
{
    // Linked gear, a rope with its benders shown, a selected item and a locked one, zoomed.
    ViewPaintWorld w;
    w.Build(SceneText("haul-3to1-z.txt"));
    w.frame.m_bShowRopeBenders = 1;
    CTool* pSelected = w.builder.Find("biner-top");
    CTool* pLocked = w.builder.Find("load");
    pSelected->SetSelected(true);
    pLocked->m_bLocked = true;
    w.doc.m_iZoomPercent = 150;
    w.view.m_oScaling.m_dZoomScaling = 1.5;
    for (CTool* p : w.doc.GetTools())
        p->RefreshGeometry(true);
    const auto place = [&](const CTool* p) { return w.doc.GetIndexFromID(p->m_lID, false, false); };
    struct Extent
    {
        bool bAny;
        CRect r;
        std::vector<int> included;
    };
    const auto extent = [&](int m) {
        Extent e;
        e.bAny = w.doc.GetRectExtremes(&e.r,
                                       {.bWorkspaceUnits = Bit(m, 0),
                                        .bIncludeRopeBenders = Bit(m, 1),
                                        .bSelectedOnly = Bit(m, 2),
                                        .bIncludeLinked = Bit(m, 3),
                                        .bIncludeLocked = Bit(m, 4)},
                                       &e.included);
        return e;
    };
    const auto count = [](const Extent& e) {
        return std::count_if(e.included.begin(), e.included.end(), [](int i) { return i != 0; });
    };
    for (int m = 0; m < 32; ++m)
    {
        // Linked items are taken in only around a selection.
        if (Bit(m, 3) && !Bit(m, 2))
            continue;
        const Extent e = extent(m);
        ASSERT_TRUE(e.bAny) << m;
        ASSERT_EQ(e.included.size(), w.doc.GetTools().size()) << m;
        EXPECT_EQ(e.included[place(pSelected)] != 0, true) << m;
        // The locked load is linked to no item linked to the selected carabiner.
        EXPECT_EQ(e.included[place(pLocked)] != 0, Bit(m, 4) && !Bit(m, 2)) << m;
        if (Bit(m, 2) && !Bit(m, 3))
        {
            EXPECT_EQ(count(e), 1) << m << ": the selected carabiner alone";
        }
        if (Bit(m, 3))
        {
            EXPECT_GT(count(e), count(extent(m & ~8))) << m;
        }
        if (!Bit(m, 2))
        {
            EXPECT_EQ(count(e), count(extent(m & ~16)) + (Bit(m, 4) ? 1 : 0)) << m;
        }
        // Workspace units are client pixels at 100 %: a third smaller at 150 %.
        if (Bit(m, 0))
        {
            const CRect client = extent(m & ~1).r;
            EXPECT_NEAR(e.r.Width() * 1.5, client.Width(), 3) << m;
            EXPECT_NEAR(e.r.Height() * 1.5, client.Height(), 3) << m;
        }
        // Bender points only widen the rectangle.
        if (Bit(m, 1))
        {
            CRect without = extent(m & ~2).r;
            CRect both;
            both.UnionRect(e.r, without);
            EXPECT_EQ(both, e.r) << m;
        }
    }
    // A rope has no box: selected alone, it reaches only as far as its bent segments' benders.
    w.doc.DeselectAllTools(false);
    CRope* pRope = w.builder.FindRope("main");
    ASSERT_NE(pRope, nullptr);
    pRope->SetSelected(true);
    GSegment& gs = pRope->m_aRopeConnection[0].m_gsOut;
    gs.m_iFlag = 1;
    gs.m_gEnd.Set(gs.m_gStart.m_dX - 200, gs.m_gStart.m_dY);
    CRect r;
    EXPECT_FALSE(w.doc.GetRectExtremes(&r, {.bSelectedOnly = true}, nullptr));
    ASSERT_TRUE(w.doc.GetRectExtremes(&r, {.bIncludeRopeBenders = true, .bSelectedOnly = true}, nullptr));
    const CPoint pt = gs.m_gEnd.GetPoint();
    EXPECT_TRUE(pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom)
        << pt.x << ", " << pt.y << " outside " << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom;
}

}
