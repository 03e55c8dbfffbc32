/*
 * Checks how the document selects, locks, measures and moves its items, using a small world with
 * one rope, its two tails and three gear items. Most tests set selection flags directly, call one
 * document operation and compare the flags, positions or rectangle it leaves. Results are compared
 * in document order, which follows the order in which the world adds its items. Each test builds
 * its own world, but within a test the selection and the frame's settings carry over from step to
 * step until they are reset.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"

#include <gtest/gtest.h>

using kvtest::DocTestWorld;

namespace {

// A rope with a tail at each end running through two gear items, and one loose item, each
// gear item 40 x 20 units.
struct SelWorld : DocTestWorld
{
    // The adding order gives the document order pT1, pA, pB, pT2, pRope, pLoose, which the
    // expected lists rely on. Attach takes its items in their order along the rope, so the tails
    // must come first and last.
    SelWorld()
    {
        pT1 = Add<CRopeDot>();
        pA = Gear(100, 100, 40, 20);
        pB = Gear(300, 100, 40, 20);
        pT2 = Add<CRopeDot>();
        pRope = Add<CRope>();
        pLoose = Gear(600, 600, 40, 20);
        pT1->m_ptPosition.Set(100, 100);
        pT2->m_ptPosition.Set(300, 100);
        Attach(pRope, {pT1, pA, pB, pT2});
    }
    // The image box is rebuilt after the size is set, because it depends on it. The position is
    // the top left corner: an item of 40 x 20 at (300, 100) covers (300, 100) to (340, 120).
    CTool* Gear(double x, double y, int w, int h)
    {
        CTool* p = Add();
        p->m_iImageWidth = w;
        p->m_iImageHeight = h;
        p->UpdateMainImageBox();
        p->m_ptPosition.Set(x, y);
        return p;
    }
    // Lists items in document order, whatever order they were selected in.
    std::vector<CTool*> Selected()
    {
        std::vector<CTool*> v;
        for (CTool* p : doc.GetTools())
            if (p->m_bSelected)
                v.push_back(p);
        return v;
    }
    // Adds to the selection without clearing it, so a test that wants a new selection calls
    // DeselectAllTools first.
    void Select(std::initializer_list<CTool*> items)
    {
        for (CTool* p : items)
            p->SetSelected(true);
    }
    CRopeDot* pT1;
    CTool* pA;
    CTool* pB;
    CRopeDot* pT2;
    CRope* pRope;
    CTool* pLoose;
};

// An item that is not in the document gives the number of items, not -1.
int IndexOf(const CToskerDoc& doc, const CTool* p)
{
    return static_cast<int>(std::find(doc.GetTools().begin(), doc.GetTools().end(), p) - doc.GetTools().begin());
}

TEST(Selection, WalkSkipsRopesAndRopeTailsStandForTheirRope)
{
    SelWorld w;
    w.Select({w.pA, w.pRope, w.pLoose});
    std::vector<int> walk;
    // The rope is selected too, but with these flags the walk passes over it and yields just the
    // two gear items.
    for (CTool* p = w.doc.GetFirstSelectedTool(false, true); p; p = w.doc.GetNextSelectedTool(false, true))
        walk.push_back(IndexOf(w.doc, p));
    EXPECT_EQ(walk, (std::vector<int>{IndexOf(w.doc, w.pA), IndexOf(w.doc, w.pLoose)}));

    w.doc.DeselectAllTools(false);
    w.Select({w.pT1, w.pT2});
    // The index walk keeps its place in this member of the document; -1 puts it before the first
    // item.
    w.doc.m_iCurrentSelectedIndex = -1;
    const int iRope = IndexOf(w.doc, w.pRope);
    // Only the tails are selected, and each is reported as the index of the rope. The rope
    // therefore comes up twice, once per tail, before -1 ends the walk.
    EXPECT_EQ(w.doc.GetNextSelectedIndex(true, false), iRope);
    EXPECT_EQ(w.doc.GetNextSelectedIndex(true, false), iRope);
    EXPECT_EQ(w.doc.GetNextSelectedIndex(true, false), -1);
}

TEST(Selection, SelectAllLeavesARecentItemOnlyInADocumentOfOne)
{
    for (int n : {1, 5})
    {
        DocTestWorld w;
        for (int i = 0; i < n; ++i)
            w.Add();
        EXPECT_TRUE(w.doc.SelectAllTools(true, true));
        EXPECT_EQ(w.doc.GetSelectedCount(false, false), n);
        EXPECT_EQ(w.doc.m_pToolRecentlySelected, n == 1 ? w.doc.GetTool(0) : nullptr);
        // With true as the first argument the count stays at 2 or less even when five items are
        // selected, which is enough to tell none, one and several apart.
        EXPECT_LE(w.doc.GetSelectedCount(true, false), 2);

        w.doc.GetTool(0)->SetSelected(false);
        w.doc.GetTool(0)->SetSelected(true);
        EXPECT_TRUE(w.doc.DeselectAllTools(true));
        EXPECT_EQ(w.doc.m_pToolRecentlySelected, nullptr);
        // The result tells whether anything was deselected, so a second call in a row returns
        // false.
        EXPECT_FALSE(w.doc.DeselectAllTools(true));
    }
}

TEST(Selection, LockingTakesEveryItemOutOfTheSelection)
{
    SelWorld w;
    w.Select({w.pA, w.pB, w.pLoose});
    kvtest::CountingSelectionPane pane;
    w.frame.m_pSelectionPane = &pane;
    // Requests made while the items were being selected are dropped, so the count below belongs to
    // the locking alone.
    w.requests.calls.clear();
    w.doc.LockSelectedTools();
    EXPECT_TRUE(w.Selected().empty());
    EXPECT_TRUE(w.pA->m_bLocked && w.pB->m_bLocked && w.pLoose->m_bLocked);
    EXPECT_EQ(w.TakeAssertions(), 0);
    // Both panes show the locked items, once, after all of them.
    EXPECT_EQ(w.requests.Count("RefreshPropertiesPane"), 1);
    EXPECT_EQ(pane.m_iUpdates, 1);
    // The pane is a local declared after the world and is destroyed before it, so the frame must
    // let go of it first.
    w.frame.m_pSelectionPane = nullptr;
}

TEST(Selection, RopesAreCompletedAlongTheirEnds)
{
    // Each row gives the starting selection, the flag passed to CompleteRopeSelection, and whether
    // the rope and each tail should be selected afterwards.
    struct Case
    {
        const char* what;
        int iSelect;   // 0 the first tail, 1 both gear items, 2 the rope
        bool bAllEnds;
        bool bRope, bT1, bT2;
    };
    const Case cases[] = {
        {"a selected tail brings its rope", 0, false, true, true, false},
        {"gear at both ends does not, for a deletion", 1, false, false, false, false},
        {"a selected rope brings its tails", 2, false, true, true, true},
        {"a copy takes a rope and its tails along with the gear", 0, true, true, true, true},
    };
    for (const Case& c : cases)
    {
        SelWorld w;
        if (c.iSelect == 1)
        {
            // Gear at both ends: the rope runs from pA to pB only.
            w.pRope->m_iToolsOnRope = 0;
            w.Attach(w.pRope, {w.pA, w.pB});
            w.Select({w.pA, w.pB});
        }
        else
            w.Select({c.iSelect == 0 ? static_cast<CTool*>(w.pT1) : w.pRope});
        w.doc.CompleteRopeSelection(c.bAllEnds);
        EXPECT_EQ(w.pRope->m_bSelected, c.bRope) << c.what;
        EXPECT_EQ(w.pT1->m_bSelected, c.bT1) << c.what;
        EXPECT_EQ(w.pT2->m_bSelected, c.bT2) << c.what;
    }

    SelWorld w;
    // Setting the count to zero drops the four earlier connections, leaving a rope that runs from
    // pA to pB alone. The same selection that left the rope out with false in the table now brings
    // it in with true.
    w.pRope->m_iToolsOnRope = 0;
    w.Attach(w.pRope, {w.pA, w.pB});
    w.Select({w.pA, w.pB});
    EXPECT_TRUE(w.doc.CompleteRopeSelection(true));
    EXPECT_TRUE(w.pRope->m_bSelected);
}

TEST(Selection, WholeRopesAndLinkedGearGrowTheSelection)
{
    SelWorld w;
    w.Select({w.pT2});
    w.doc.SelectWholeRopes();
    // One tail brings the rope and the other tail, but not pA and pB, which the rope merely runs
    // through.
    EXPECT_EQ(w.Selected(), (std::vector<CTool*>{w.pT1, w.pT2, w.pRope}));

    // pA - pLoose - pB linked in a chain; a locked item stops the growth.
    auto link = [](CTool* a, CTool* b, int iSpot) {
        // A link is recorded at both ends, each holding the other's ID. pLoose uses spot 0 towards
        // pA and spot 1 towards pB, so its two links do not share a spot.
        for (auto [p, q] : {std::pair{a, b}, std::pair{b, a}})
        {
            CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[iSpot];
            ls.m_bDefined = true;
            ls.m_aLink[ls.m_iLinkCount++].m_iToolID = q->m_lID;
        }
    };
    link(w.pA, w.pLoose, 0);
    link(w.pLoose, w.pB, 1);
    w.doc.DeselectAllTools(false);
    w.Select({w.pA});
    w.doc.SelectLinkedGear();
    // pB has no direct link to pA and is reached through pLoose, so the growth has to continue
    // from each item it adds.
    EXPECT_EQ(w.Selected(), (std::vector<CTool*>{w.pA, w.pB, w.pLoose}));

    w.doc.DeselectAllTools(false);
    w.pLoose->m_bLocked = true;
    w.Select({w.pA});
    w.doc.SelectLinkedGear();
    // With pLoose locked, neither it nor pB beyond it is reached.
    EXPECT_EQ(w.Selected(), (std::vector<CTool*>{w.pA}));
}

TEST(Extents, RectangleOfAllOrSelectedItems)
{
    SelWorld w;
    CRect r;
    EXPECT_TRUE(w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true}, nullptr));
    // The left and top come from the items at (100, 100); the loose item gives 600 + 40 = 640 and
    // 600 + 20 = 620.
    EXPECT_EQ(r, CRect(100, 100, 640, 620));

    w.doc.m_bForcesCalculated = true;
    w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true}, nullptr);
    // Calculated forces widen the rectangle by 90 on the right, giving 730; with m_iForceLabelWhat
    // at 2 the extra width goes away again.
    EXPECT_EQ(r.right, 640 + 90);
    w.frame.m_iForceLabelWhat = 2;
    w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true}, nullptr);
    EXPECT_EQ(r.right, 640);

    w.frame.m_bShowGrid = 1;
    w.pA->m_ptPosition.Set(107, 93);
    w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true}, nullptr);
    // With the grid shown the edges move outward to steps of 20: the top goes from 93 to 80, while
    // 640 and 620 already lie on a step.
    EXPECT_EQ(r, CRect(100, 80, 640, 620));

    // Only the selection: no margins, and a locked item only when asked for.
    w.Select({w.pB});
    w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true, .bSelectedOnly = true}, nullptr);
    EXPECT_EQ(r, CRect(300, 100, 340, 120));

    // An item of no width still counts one unit.
    CTool* pThin = w.Gear(900, 900, 0, 10);
    w.doc.DeselectAllTools(false);
    w.Select({pThin});
    w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true, .bSelectedOnly = true}, nullptr);
    EXPECT_EQ(r.Width(), 1);

    w.doc.DeselectAllTools(false);
    // With nothing selected the call returns false and clears the rectangle, so no values from the
    // call before remain in it.
    EXPECT_FALSE(w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true, .bSelectedOnly = true}, nullptr));
    EXPECT_EQ(r, CRect());
}

TEST(Extents, ASelectedTailBringsItsRopeAndItsBenders)
{
    SelWorld w;
    // One bent segment, its bender at (500, 400) in client pixels (100 % with no scroll); the
    // other benders lie on their items.
    w.pRope->m_aRopeConnection[1].m_gsOut.m_gEnd.Set(500, 400);
    w.pRope->m_aRopeConnection[1].m_gsOut.m_iFlag = 1;
    w.Select({w.pT1});
    std::vector<int> included;
    CRect r;
    EXPECT_TRUE(w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true, .bIncludeRopeBenders = true, .bSelectedOnly = true},
                                      &included));
    // The list has one entry per item, in document order. The rope is marked because its tail is
    // selected; pA stays at 0 although the rope runs through it.
    EXPECT_EQ(included[IndexOf(w.doc, w.pRope)], 1);
    EXPECT_EQ(included[IndexOf(w.doc, w.pA)], 0);
    // The points run from (100, 100) to the bender at (500, 400), and one unit is added on every
    // side.
    EXPECT_EQ(r, CRect(99, 99, 501, 401));

    CBox tail;
    w.pT1->GetRotatedBox(&tail, {.bBoundingRect = true});
    // Without the benders only the tail counts, so the expected rectangle is taken from the tail's
    // own rotated box.
    w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true, .bSelectedOnly = true}, nullptr);
    EXPECT_EQ(r, tail.GetBoundingRect());
}

TEST(Extents, ScreenRectanglesOutOfRangeAreRefused)
{
    SelWorld w;
    CRect r(90, 90, 110, 110);
    EXPECT_TRUE(w.doc.IsAnyGearInScreenRect(&r));
    r = CRect(200, 200, 250, 250);
    EXPECT_FALSE(w.doc.IsAnyGearInScreenRect(&r));
    r = CRect(0, 0, 40000, 10);
    EXPECT_FALSE(w.doc.IsAnyGearInScreenRect(&r));
    EXPECT_EQ(r, CRect());
    EXPECT_TRUE(w.Logged("Invalid pRectScreen (0,0,40000,10)"));
    // The refused call has emptied the rectangle, and an empty one is turned down without a log
    // entry. Logged must use up what it finds, or the earlier entry would match again here.
    EXPECT_FALSE(w.doc.IsAnyGearInScreenRect(&r));
    EXPECT_FALSE(w.Logged("Invalid pRectScreen"));
}

TEST(Extents, OverlapsNeedANearIdenticalUnselectedTwin)
{
    // Each row shifts, turns or widens a copy of pA. Two units and one degree still count as
    // overlapping, three units or two degrees do not, and 359 degrees counts as one degree the
    // other way.
    struct Case
    {
        double dx;
        int iRotation;
        int iWidth;
        bool bOverlaps;
    };
    const Case cases[] = {
        {2, 1, 100, true}, {3, 0, 100, false}, {0, 2, 100, false}, {0, 359, 100, true}, {0, 0, 120, false},
    };
    for (const Case& c : cases)
    {
        SelWorld w;
        CTool* pTwin = w.Gear(100 + c.dx, 100, 40, 20);
        pTwin->m_iRotation = c.iRotation;
        pTwin->m_iUserSizingPercentageWidth = c.iWidth;
        // Both get the same name so that the pair differs only in what the row sets.
        pTwin->m_sName = w.pA->m_sName = "Carabiner";
        w.Select({pTwin});
        EXPECT_EQ(w.doc.AllSelectedGearOverlaps(), c.bOverlaps) << c.dx << " " << c.iRotation;
    }
}

TEST(Extents, MovingStopsAtTheFirstItemThatLeavesTheWorkspace)
{
    SelWorld w;
    CTool* pEdge = w.Gear(2950, 100, 40, 20);   // its box ends at 2990
    // Items are moved in document order, so the edge item is put between pA and pLoose to have one
    // item before the failure and one after it.
    w.doc.MoveTool(IndexOf(w.doc, pEdge), IndexOf(w.doc, w.pLoose));
    w.Select({w.pA, pEdge, w.pLoose});
    EXPECT_FALSE(w.doc.MoveSelectedTools(20, 20));
    EXPECT_EQ(w.pA->m_ptPosition.GetPoint(), CPoint(120, 120));
    // Moved by 20, its box would end at 3010. The item that fails keeps its new position, and pA,
    // moved before it, is not put back either.
    EXPECT_EQ(pEdge->m_ptPosition.GetPoint(), CPoint(2970, 120));
    EXPECT_EQ(w.pLoose->m_ptPosition.GetPoint(), CPoint(600, 600));   // after the failure: not moved

    w.doc.DeselectAllTools(false);
    w.Select({w.pB});
    EXPECT_TRUE(w.doc.MoveSelectedTools(20, 20));
}

}
