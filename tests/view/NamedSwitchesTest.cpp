// The named switches of the item and document calls reach the parameters they name: each form
// gives what the row of bools it stands for gives, for every combination.
#include "view/MouseTestWorld.h"
#include "view/ViewPaintWorld.h"

#include "document/ToskerDoc.h"
#include "items/Tool.h"

#include <gtest/gtest.h>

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

TEST(NamedSwitches, BoxPlaceGivesTheBoxOfItsSwitches)
{
    MouseWorld w;
    CTool* p = w.Gear("QPX-Pulley.kqd", 300, 300);
    p->SetRotation(30, true);
    // Client pixels differ from workspace units only under a zoom and a scroll.
    w.doc.m_iZoomPercent = 150;
    w.view.m_oScaling.m_dZoomScaling = 1.5;
    w.view.m_oScaling.m_iScrolledOffset_X = 40;
    w.view.m_oScaling.m_iScrolledOffset_Y = 25;
    p->RefreshGeometry(true);
    std::set<decltype(Corners(CBox()))> distinct;
    for (int m = 0; m < 8; ++m)
    {
        CBox named;
        CBox row;
        p->GetRotatedBox(&named, {.bClient = Bit(m, 0), .bRelative = Bit(m, 1), .bBoundingRect = Bit(m, 2)});
        p->GetRotatedBox(&row, Bit(m, 0), Bit(m, 1), Bit(m, 2));
        EXPECT_EQ(Corners(named), Corners(row)) << m;
        distinct.insert(Corners(named));
    }
    EXPECT_EQ(distinct.size(), 8u) << "a switch that changes nothing here cannot show a mix-up";
}

TEST(NamedSwitches, HandleSetTestsTheHandlesOfItsSwitches)
{
    const CBox box(CRect(100, 100, 200, 160));
    std::vector<CPoint> points;
    for (int iHandle : {1, 2, 3, 4, 5, 6, 7, 8, -1, -2, -3, -4, -5})
    {
        const CPoint pt = box.GetPointFromHandle(iHandle);
        // A rotator zone lies outside its corner.
        points.push_back(
            iHandle < 0 && iHandle > -5 ? CPoint(pt.x + (pt.x > 150 ? 6 : -6), pt.y + (pt.y > 130 ? 6 : -6)) : pt);
    }
    for (int m = 0; m < 32; ++m)
        for (const CPoint& pt : points)
            EXPECT_EQ(CTool::HitTestHandles(&box, pt,
                                            {.bCorners = Bit(m, 0),
                                             .bWidthHandles = Bit(m, 1),
                                             .bHeightHandles = Bit(m, 2),
                                             .bRotate = Bit(m, 3),
                                             .bStick = Bit(m, 4)}),
                      CTool::HitTestHandles(&box, pt, Bit(m, 0), Bit(m, 1), Bit(m, 2), Bit(m, 3), Bit(m, 4)))
                << m << " at (" << pt.x << ", " << pt.y << ")";
}

TEST(NamedSwitches, ExtentOptionsTakeInTheItemsOfTheirSwitches)
{
    // Linked gear, a rope with its benders shown, a selected item and a locked one, zoomed.
    ViewPaintWorld w;
    w.Build(SceneText("haul-3to1-z.txt"));
    w.frame.m_bShowRopeBenders = 1;
    w.builder.Find("biner-top")->SetSelected(true, true);
    w.builder.Find("load")->m_bLocked = true;
    w.doc.m_iZoomPercent = 150;
    w.view.m_oScaling.m_dZoomScaling = 1.5;
    for (CTool* p : w.doc.GetTools())
        p->RefreshGeometry(true);
    for (int m = 0; m < 32; ++m)
    {
        // Linked items are taken in only around a selection.
        if (Bit(m, 3) && !Bit(m, 2))
            continue;
        CRect named;
        CRect row;
        std::vector<int> namedIncluded;
        std::vector<int> rowIncluded;
        const bool bNamed = w.doc.GetRectExtremes(&named,
                                                  {.bWorkspaceUnits = Bit(m, 0),
                                                   .bIncludeRopeBenders = Bit(m, 1),
                                                   .bSelectedOnly = Bit(m, 2),
                                                   .bIncludeLinked = Bit(m, 3),
                                                   .bIncludeLocked = Bit(m, 4)},
                                                  &namedIncluded);
        const bool bRow =
            w.doc.GetRectExtremes(&row, Bit(m, 0), Bit(m, 1), Bit(m, 2), Bit(m, 3), Bit(m, 4), &rowIncluded);
        EXPECT_EQ(bNamed, bRow) << m;
        EXPECT_EQ(named, row) << m;
        EXPECT_EQ(namedIncluded, rowIncluded) << m;
    }
}

}
