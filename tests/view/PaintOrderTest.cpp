// The view's paint: the passes in their order over a real rigging system, what hit-test drawing
// and a failing drawing layer leave out, benders, the multi-selection frame, the background,
// the workspace's edge and the grid, and the reports a paint holds back without repairing
// anything.
#include "view/ViewPaintWorld.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kvtest;

namespace {

// The colours single pixels are compared with: beyond the workspace, on a grid line, and on bare
// workspace.
constexpr COLORREF kOutside = RGB(255, 125, 125);
constexpr COLORREF kGrid = RGB(230, 230, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// The pass a step belongs to, in paint order.
int PassOf(const PaintStep& s)
{
    // Rope segments turn up in three passes, so their kind alone does not decide. The label flag
    // is asked first and wins over the layer: a label step is pass 6 whatever its iLayer holds. Of
    // the rest, the layer in front of all gear is pass 4 and any other rope step pass 1.
    switch (s.kind)
    {
    case PaintStep::ROPE_SEGMENTS:
        if (s.bLabels)
            return 6;
        return s.iLayer == ROPE_LAYER_IN_FRONT_OF_ALL_GEAR ? 4 : 1;
    case PaintStep::TOOL:
        return 2;
    case PaintStep::LINKING_CHUNK:
        return 3;
    case PaintStep::SELECTION:
        return 5;
    case PaintStep::BENDER:
        return 7;
    }
    // A kind the switch does not name sorts before all passes, so such a step coming after any
    // other would break the order check below.
    return 0;
}

// Keeps the recorded order and any repeats, so comparing the result with a list checks at once
// which items were drawn, in what order, and that none was drawn twice.
std::vector<int> IndexesOf(const std::vector<PaintStep>& steps, int iPass)
{
    std::vector<int> v;
    for (const PaintStep& s : steps)
        if (PassOf(s) == iPass)
            v.push_back(s.iIndex);
    return v;
}

// For n = 3 this gives 0, 1, 2: what a pass yields when it visits each item once in document
// order.
std::vector<int> AllIndexes(int n)
{
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i)
        v[i] = i;
    return v;
}

}

// Fills the document through the builder and does not call OnInitialUpdate, so there are items to
// draw and the paint still records no step.
TEST(ViewPaint, NothingBeforeTheFirstInitialUpdate)
{
    ViewPaintWorld w;
    w.builder.BuildText(SceneText("haul-2to1.txt"));
    EXPECT_TRUE(w.Paint().empty());
    // Not even the background: the surface keeps its transparent pixels.
    EXPECT_EQ(w.canvas.Pixel(10, 10) >> 24, 0u);
}

TEST(ViewPaint, PassesRunInTheirOrderOverEveryItem)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-3to1-z.txt"));
    const std::vector<PaintStep>& steps = w.Paint();
    const int n = w.doc.GetToolCount();
    const int iRope = w.IndexOf("main");
    ASSERT_GE(iRope, 0);

    // Equal neighbours count as sorted, so a pass may hold many steps: passes 1, 2, 2, 5 are in
    // order, while a 2 after a 3 fails.
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end(),
                               [](const PaintStep& a, const PaintStep& b) { return PassOf(a) < PassOf(b); }));
    // The rope: every layer behind the gear, then over all gear, then its labels.
    EXPECT_EQ(IndexesOf(steps, 1), std::vector<int>{iRope});
    EXPECT_EQ(IndexesOf(steps, 4), std::vector<int>{iRope});
    EXPECT_EQ(IndexesOf(steps, 6), std::vector<int>{iRope});
    for (const PaintStep& s : steps)
        if (s.kind == PaintStep::ROPE_SEGMENTS)
        {
            // The first rope pass excludes no layer. The pass over the gear and the label pass
            // both carry the layer behind all gear as excluded.
            EXPECT_EQ(s.iExcluded, PassOf(s) == 1 ? 0 : ROPE_LAYER_BEHIND_ALL_GEAR);
        }
    // Every item once in drawing order, and every selection frame after all of them.
    EXPECT_EQ(IndexesOf(steps, 2), AllIndexes(n));
    // The test selects nothing itself and still expects a selection step for each item, so such a
    // step alone does not show that its item is selected.
    EXPECT_EQ(IndexesOf(steps, 5), AllIndexes(n));
    // No benders while they are not shown.
    EXPECT_TRUE(IndexesOf(steps, 7).empty());

    // Each interlocked linked pair once, from the item earlier in the list.
    int nPairs = 0;
    // A link is counted when the partner stands later in the list, so one recorded at both ends
    // counts once. With items 2 and 5 linked, the visit to 2 adds 1 (5 > 2) and the visit to 5
    // adds 0.
    for (int i = 0; i < n; ++i)
    {
        const CTool* p = w.doc.GetTool(i);
        for (const CLinkspot& spot : p->m_oLinkspots.m_aLinkspot)
            for (int k = 0; k < spot.m_iLinkCount; ++k)
                nPairs += w.doc.GetIndexFromID(spot.m_aLink[k].m_iToolID, false, false) > i ? 1 : 0;
    }
    // Without a linked pair in the scene the comparison of the two counts would hold as 0 == 0 and
    // prove nothing.
    ASSERT_GT(nPairs, 0);
    int nChunks = 0;
    for (const PaintStep& s : steps)
        if (s.kind == PaintStep::LINKING_CHUNK)
        {
            ++nChunks;
            // The same rule as in the count above, seen from the paint: the drawing item is the
            // earlier one, which also rules out a second piece from the partner's side.
            EXPECT_LT(s.iIndex, s.iOther);
        }
    EXPECT_EQ(nChunks, nPairs);
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

TEST(ViewPaint, HitTestDrawingLeavesOutTheRopes)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    w.view.m_bDrawingWithoutRopes = true;
    const std::vector<PaintStep>& steps = w.Paint();
    const int iRope = w.IndexOf("main");
    std::vector<int> gear = AllIndexes(w.doc.GetToolCount());
    // Taking the rope out of the full list leaves the other indexes in their order, so the last
    // check also shows that the gear pass is otherwise unchanged.
    gear.erase(std::find(gear.begin(), gear.end(), iRope));
    EXPECT_TRUE(IndexesOf(steps, 1).empty());
    EXPECT_TRUE(IndexesOf(steps, 4).empty());
    EXPECT_TRUE(IndexesOf(steps, 6).empty());
    EXPECT_EQ(IndexesOf(steps, 2), gear);
}

TEST(ViewPaint, DrawingFailureStopsTheItemLoopsButEndsTheDrawing)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    // The drawing layer fails once two items are drawn, so the item pass is expected to stop after
    // indexes 0 and 1.
    w.view.iFailAfterTools = 2;
    const std::vector<PaintStep>& steps = w.Paint();
    // Must come before steps.back() below, which is undefined on an empty vector.
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(IndexesOf(steps, 2), (std::vector<int>{0, 1}));
    // The last step still belongs to the item pass: no linking piece, selection frame or label
    // follows the failure.
    EXPECT_EQ(PassOf(steps.back()), 2);
    // The drawing that was begun has been ended despite the failure, so the flag does not stay set
    // for the next paint.
    EXPECT_FALSE(w.view.m_oGraphics.m_bDrawingBegun);
}

TEST(ViewPaint, BendersTwoPerSegmentOfUnlockedRoundRopesInTheWindowOnly)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    w.frame.m_bShowRopeBenders = 1;
    CRope* pRope = w.builder.FindRope("main");
    ASSERT_NE(pRope, nullptr);
    // A rope over k items has k - 1 segments with two handles each, and each handle's step carries
    // the rope's index. Three items on the rope give 2 * 2 = 4 entries, all the same number.
    const std::vector<int> handles(2 * (pRope->m_iToolsOnRope - 1), w.IndexOf("main"));
    EXPECT_EQ(IndexesOf(w.Paint(), 7), handles);

    // The file gets the window's own size, so the flag is what sets this paint apart from the one
    // before.
    w.view.m_bRenderingWorkspaceToFile = true;
    w.view.m_iRenderingToFileWidth = ViewPaintWorld::kWidth;
    w.view.m_iRenderingToFileHeight = ViewPaintWorld::kHeight;
    EXPECT_TRUE(IndexesOf(w.Paint(), 7).empty());
    // Back to the window before the rope is locked; otherwise the handles would be missing because
    // of the file and the lock would go untested.
    w.view.m_bRenderingWorkspaceToFile = false;

    pRope->m_bLocked = true;
    EXPECT_TRUE(IndexesOf(w.Paint(), 7).empty());
}

TEST(ViewPaint, MultiSelectionFrameNeedsTwoSelectedItemsThatAreNotRopes)
{
    struct Case
    {
        std::vector<const char*> selected;
        bool bFrame;
    };
    // One item gets no frame, and a rope beside it does not count as the second. Two items that
    // are not ropes do.
    const Case cases[] = {
        {{"load"}, false},
        {{"load", "main"}, false},
        {{"load", "anchor"}, true},
    };
    for (const Case& c : cases)
    {
        // A fresh world for each case, so that a frame box left by an earlier one cannot decide
        // the comparison.
        ViewPaintWorld w;
        w.Build(SceneText("haul-2to1.txt"));
        for (const char* sName : c.selected)
            w.builder.Find(sName)->m_bSelected = true;
        w.Paint();
        CRect r;
        // The extent of the selection exists even for a single item, so it serves as the yardstick
        // in all cases: the stored box equals it when the paint set a frame and must differ from
        // it when it did not.
        ASSERT_TRUE(w.doc.GetRectExtremes(&r, {.bSelectedOnly = true}, nullptr));
        const CRect frame = w.view.m_oMouseActivity.m_oMultiSelBox.GetBoundingRect();
        EXPECT_EQ(frame == r, c.bFrame) << c.selected.size() << " selected, " << c.selected.front();
    }
}

TEST(ViewPaint, BackgroundOutsideTheWorkspaceAndTheGridWithinIt)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    w.frame.m_bShowGrid = 1;
    // The workspace's far corner in view: its right edge at client x 200, its bottom at y 100.
    w.doc.m_iScrollPositionX = 2800;
    // Both positions lie past what the scroll codes reach at 100 % (2200 and 2400), so they are
    // set directly. The edges then fall at 3000 - 2800 = 200 and 3000 - 2900 = 100.
    w.doc.m_iScrollPositionY = 2900;
    w.view.UpdateScrollBars();
    w.Paint();
    // The first point is beyond the right edge alone, the second beyond the bottom alone, the
    // third inside both.
    EXPECT_TRUE(w.canvas.Is(250, 50, kOutside));
    EXPECT_TRUE(w.canvas.Is(150, 150, kOutside));
    EXPECT_TRUE(w.canvas.Is(150, 50, kWhite));
    // The grid ends at the workspace's edges. (The drawing layer's aliased one-pixel line at x
    // fills the pixel column just before x.)
    EXPECT_TRUE(w.canvas.Is(179, 50, kGrid));
    // A grid line at client x 200 would fill column 199. It stays white because that line would
    // lie on the edge itself; the last one drawn is at 180.
    EXPECT_TRUE(w.canvas.Is(199, 50, kWhite));
    EXPECT_TRUE(w.canvas.Is(150, 79, kGrid));
    EXPECT_TRUE(w.canvas.Is(150, 99, kWhite));

    // Scrolled to (7, 3) the grid hangs from the visible corner: lines at client 0, 20, 40.
    w.doc.m_iScrollPositionX = 7;
    w.doc.m_iScrollPositionY = 3;
    w.view.UpdateScrollBars();
    w.Paint();
    // A grid tied to the workspace's origin would have its first line at 20 - 7 = 13 and fill
    // column 12. Ink in columns 19 and 39 shows that it starts from the visible corner instead.
    EXPECT_TRUE(w.canvas.Is(19, 10, kGrid));
    EXPECT_TRUE(w.canvas.Is(39, 10, kGrid));
    EXPECT_TRUE(w.canvas.Is(10, 19, kGrid));
    EXPECT_TRUE(w.canvas.Is(10, 10, kWhite));
    EXPECT_TRUE(w.canvas.Is(29, 10, kWhite));
}

// A link to an item the document does not hold, on the anchor: every paint meets it.
CTool* LinkTheAnchorToAMissingItem(ViewPaintWorld& w)
{
    CTool* pAnchor = w.builder.Find("anchor");
    CLinkspot& spot = pAnchor->m_oLinkspots.m_aLinkspot[0];
    // A full linkspot has no room for another link; the null tells the caller, and both callers
    // assert on it before they paint.
    if (spot.m_iLinkCount >= MAX_LINKS_PER_LINKSPOT)
        return nullptr;
    // The count is both the index of the first free entry and what grows by one, so the new link
    // is appended after the real ones.
    spot.m_aLink[spot.m_iLinkCount++].m_iToolID = 987654;
    pAnchor->m_bShowInterlocked = true;
    return pAnchor;
}

TEST(ViewPaint, PaintRepairsNothingAndHoldsItsBoxesUntilAfterwards)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    CTool* pAnchor = LinkTheAnchorToAMissingItem(w);
    ASSERT_NE(pAnchor, nullptr);
    // Taken after the bad link went in, so an equal count after the paint means that the link is
    // still there.
    const int nLinksBefore = pAnchor->m_oLinkspots.GetLinkCount();

    w.Paint();
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    EXPECT_TRUE(w.view.HasDeferredReports());
    EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), nLinksBefore);

    // Shows what the paint held back and empties the store, so the reports reach the user after
    // the drawing has ended.
    w.view.ShowDeferredReports();
    EXPECT_FALSE(w.view.HasDeferredReports());
    ASSERT_FALSE(w.messages.shown.empty());
    EXPECT_TRUE(w.Shown("1205") || w.Shown("Can't locate other gear.")) << w.messages.LastText();
}

TEST(ViewPaint, AReportEveryPaintRaisesIsShownOnceADocument)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    ASSERT_NE(LinkTheAnchorToAMissingItem(w), nullptr);

    // Nothing clears the recorded messages here, so the result is a running total: an unchanged
    // number means that the latest paint added no box.
    const auto paintAndShow = [&w] {
        w.Paint();
        w.view.ShowDeferredReports();
        return w.messages.shown.size();
    };
    const size_t nFirst = paintAndShow();
    ASSERT_GT(nFirst, 0u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(paintAndShow(), nFirst) << w.messages.LastText();

    // A document opened or made anew may raise it once more.
    w.view.OnInitialUpdate();
    // The initial update lets the same reports through again. If the first paint gave 1 box, the
    // totals run 1, 1, 1, 1, then 2, and stay at 2 with the next paint.
    EXPECT_EQ(paintAndShow(), 2 * nFirst) << w.messages.LastText();
    EXPECT_EQ(paintAndShow(), 2 * nFirst) << w.messages.LastText();
}

TEST(ViewPaint, EmptiedWorkspaceReturnsToTheAutomaticOrder)
{
    ViewPaintWorld w;
    w.view.OnInitialUpdate();
    // Switched off by hand in a document without items; the paint itself must switch it on again.
    w.doc.m_bAutoArrange = false;
    EXPECT_TRUE(w.Paint().empty());
    EXPECT_TRUE(w.doc.m_bAutoArrange);
    // No steps, yet the background is painted, unlike before the first initial update.
    EXPECT_TRUE(w.canvas.Is(400, 300, kWhite));
}

TEST(ViewPaint, TheNoticeOfSoftwareGraphicsWaitsForTheEndOfTheFirstPaintAndComesOnce)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    w.frame.m_bHardwareGraphics = 0;
    // A value of 1 asks for the notice. Once it has been shown the setting is 0, which is what
    // keeps it from coming again.
    GetSettings().SetInt("Settings", "Tell No Hardware Graphics", 1);
    // As before the window's first paint: no target yet.
    w.view.m_oGraphics.m_pRenderTarget.reset();
    w.Paint();
    EXPECT_TRUE(w.messages.shown.empty());
    w.view.ShowDeferredReports();
    EXPECT_TRUE(w.Shown("Hardware-accelerated graphics have been disabled."));
    // The default passed here is 1, so a 0 can only come from a stored value.
    EXPECT_EQ(GetSettings().GetInt("Settings", "Tell No Hardware Graphics", 1), 0);
    EXPECT_NE(w.view.m_oGraphics.m_pRenderTarget, nullptr);

    w.messages.shown.clear();
    // Puts the view back to having no target, so the second round differs from the first in the
    // stored setting, not in the state of the graphics.
    w.view.m_oGraphics.m_pRenderTarget.reset();
    w.Paint();
    w.view.ShowDeferredReports();
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

TEST(ViewPaint, RedrawWorkspaceTakesASnapshotOrSetsOnlyTheFlagsAsked)
{
    struct Case
    {
        bool bSaveUndo;
        bool bClearForces;
        bool bSetModified;
        bool bSnapshot;
        bool bForcesAfter;
        bool bModifiedAfter;
    };
    // Row two: a snapshot alone neither clears the forces nor marks the document modified. Row
    // three: clearing the forces without a snapshot leaves it unmodified even though bSetModified
    // is passed. Row four: the same flag does take effect when the forces are kept.
    const Case cases[] = {
        {true, true, true, true, false, true},
        {true, false, false, true, true, false},
        {false, true, true, false, false, false},
        {false, false, true, false, true, true},
        {false, false, false, false, true, false},
    };
    for (const Case& c : cases)
    {
        ViewPaintWorld w;
        w.Build(SceneText("haul-2to1.txt"));
        // Starts with forces calculated and the document unmodified, the opposite of what the call
        // may set, so that either change can be seen.
        w.doc.m_bForcesCalculated = true;
        w.doc.SetModifiedFlag(false);
        // The building may have left snapshots of its own, so the check compares with this count
        // and not with zero.
        const int nSnapshots = w.doc.m_UndoStore.GetUndoCount();
        w.site.nInvalidated = 0;
        w.view.RedrawWorkspace(c.bSaveUndo, c.bClearForces, c.bSetModified);
        // Even the call with all three flags false has to ask for a repaint.
        EXPECT_GT(w.site.nInvalidated, 0);
        EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount() > nSnapshots, c.bSnapshot) << c.bSaveUndo << c.bClearForces;
        EXPECT_EQ(w.doc.m_bForcesCalculated, c.bForcesAfter) << c.bSaveUndo << c.bClearForces << c.bSetModified;
        EXPECT_EQ(w.doc.IsModified(), c.bModifiedAfter) << c.bSaveUndo << c.bClearForces << c.bSetModified;
    }
}
