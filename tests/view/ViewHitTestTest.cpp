// Which item a press lands on: the preference order among overlapping items, handles and the
// multi-selection's rotation zones, the workspace edge, the item-choice menu and its filter, and
// rope tails dropped on the blank parts of a picture.
#include "MouseTestWorld.h"

#include "item_kinds/Slack.h"

#include <functional>

using kvtest::MouseWorld;

namespace {

// Builds small scenes in a MouseWorld, asks the view which item lies at a point, and compares the
// answer with that item's document index, where -1 means no item. Items made later lie in front of
// earlier ones, so the order of the Gear and Add calls is part of the scene. The world's window
// plays the user: it records the menus it is asked to show, and iChoice or sChoice must be set
// beforehand to answer them. Some tests call the hit test directly; others go through Press and
// Release to check the selection and drag state that follow.
TEST(ViewHitTest, PreferenceOrderAmongOverlappingItems)
{
    // Each case builds its items centred near (300, 300) and clicks at the point; the expected
    // item is named by its place in the list the case returns, -1 for none, -100 the frame.
    struct Case
    {
        const char* sName;
        // Runs on a fresh world and may change more than the items it returns, such as the
        // multi-selection frame.
        std::function<std::vector<CTool*>(MouseWorld&)> build;
        CPoint pt;
        int iExpected;
    };
    const Case cases[] = {
        {"nothing under the point",
         [](MouseWorld& w) { return std::vector<CTool*>{w.Gear("QPX-Anchor.kqd", 300, 300)}; }, CPoint(500, 500), -1},
        {"a rope tail behind gear",
         [](MouseWorld& w) {
             // Made before the anchor and so behind it; the tail still wins, since 0 names the
             // first list entry.
             CTool* pDot = w.Add<CRopeDot>();
             pDot->RefreshGeometry(true);
             MouseWorld::CenterAt(pDot, 300, 300);
             return std::vector<CTool*>{pDot, w.Gear("QPX-Anchor.kqd", 300, 300)};
         },
         CPoint(300, 300), 0},
        {"a slack point behind gear",
         [](MouseWorld& w) {
             CTool* pSlack = w.Add<CSlack>();
             pSlack->RefreshGeometry(true);
             MouseWorld::CenterAt(pSlack, 300, 300);
             return std::vector<CTool*>{pSlack, w.Gear("QPX-Anchor.kqd", 300, 300)};
         },
         CPoint(300, 300), 0},
        {"all selected: the front one",
         [](MouseWorld& w) {
             std::vector<CTool*> v{w.Gear("QPX-Anchor.kqd", 300, 300), w.Gear("QPX-Pulley.kqd", 300, 300)};
             // With both selected, selection cannot decide, so the stack does: the pulley was made
             // last and lies in front.
             for (CTool* p : v)
                 p->SetSelected(true);
             return v;
         },
         CPoint(300, 300), 1},
        {"a small item on a large one",
         [](MouseWorld& w) {
             // The plate is made first, so the carabiner lies in front of it although it comes
             // first in the returned list.
             CTool* pPlate = w.Gear("QPX-Load.kqd", 300, 300);
             pPlate->SetUserSizingPercentages(300, 300);
             // Centred again because the resize need not keep the centre in place.
             MouseWorld::CenterAt(pPlate, 300, 300);
             return std::vector<CTool*>{w.Gear("QPX-Carabiner.kqd", 300, 300), pPlate};
         },
         CPoint(300, 300), 0},
        {"one of the two selected",
         [](MouseWorld& w) {
             std::vector<CTool*> v{w.Gear("QPX-Anchor.kqd", 300, 300), w.Gear("QPX-Pulley.kqd", 300, 300)};
             // Only the rear item is selected, and that outranks the pulley lying in front of it.
             v[0]->SetSelected(true);
             return v;
         },
         CPoint(300, 290), 0},
        {"a rotation zone of the one selected item",
         [](MouseWorld& w) {
             std::vector<CTool*> v{w.Gear("QPX-Anchor.kqd", 300, 300), w.Gear("QPX-Pulley.kqd", 200, 200)};
             // The anchor is 60 by 70 pixels, so its box starts at (270, 265). The click at (266,
             // 261) is 4 pixels outside that corner on both axes: off the body, but in the
             // rotation zone.
             v[0]->SetSelected(true);
             return v;
         },
         CPoint(266, 261), 0},
        {"a corner zone of the multi-selection frame",
         [](MouseWorld& w) {
             std::vector<CTool*> v{w.Gear("QPX-Anchor.kqd", 300, 300), w.Gear("QPX-Pulley.kqd", 400, 300)};
             for (CTool* p : v)
                 p->SetSelected(true);
             // The frame spans both items, x 270 to 430 and y 258 to 342. The click at (265, 253)
             // is 5 pixels beyond its top-left corner, which yields the frame's code and not an
             // item.
             w.view.m_oMouseActivity.m_oMultiSelBox = CBox(CRect(270, 258, 430, 342));
             return v;
         },
         CPoint(265, 253), -100},
        {"inside the multi-selection frame, on an item",
         [](MouseWorld& w) {
             std::vector<CTool*> v{w.Gear("QPX-Anchor.kqd", 300, 300), w.Gear("QPX-Pulley.kqd", 400, 300)};
             for (CTool* p : v)
                 p->SetSelected(true);
             // Same frame as in the corner case, but the click is at the pulley's centre: inside
             // the frame the item is returned, not -100.
             w.view.m_oMouseActivity.m_oMultiSelBox = CBox(CRect(270, 258, 430, 342));
             return v;
         },
         CPoint(400, 300), 1},
        {"a locked item is not hit on its body",
         [](MouseWorld& w) {
             CTool* p = w.Gear("QPX-Anchor.kqd", 300, 300);
             // The click is 10 pixels above the centre, on the body. The badge has a hit test of
             // its own, HitTestLockIcons.
             p->SetLocked(true);
             return std::vector<CTool*>{p};
         },
         CPoint(300, 290), -1},
        {"the last pixel column before the right edge",
         [](MouseWorld& w) { return std::vector<CTool*>{w.Gear("QPX-Load.kqd", 780, 300)}; }, CPoint(799, 300), -1},
        {"2 pixels from the right edge",
         [](MouseWorld& w) { return std::vector<CTool*>{w.Gear("QPX-Load.kqd", 780, 300)}; }, CPoint(798, 300), 0},
        {"the last pixel row before the bottom edge",
         [](MouseWorld& w) { return std::vector<CTool*>{w.Gear("QPX-Load.kqd", 300, 580)}; }, CPoint(300, 599), -1},
    };
    // In the edge cases the load reaches past the workspace border, so the pointer is over it even
    // at x 799 or y 599; the miss comes from the edge rule alone.
    for (const Case& c : cases)
    {
        // A new world for each case keeps selections, frames and recorded menus from leaking into
        // the next one.
        MouseWorld w;
        const std::vector<CTool*> items = c.build(w);
        // Starts true so that the check below shows HitTest itself cleared it.
        bool bAmbiguous = true;
        const int iHit = w.view.HitTest(c.pt, -1, true, nullptr, true, &bAmbiguous, nullptr);
        // List positions are turned into document indexes, as the two orders can differ; negative
        // codes are compared as they are.
        const int iExpected = c.iExpected >= 0 ? w.Index(items[c.iExpected]) : c.iExpected;
        EXPECT_EQ(iHit, iExpected) << c.sName;
        EXPECT_FALSE(bAmbiguous) << c.sName;
        // The call allows a menu, so an empty list means the preference order settled the choice
        // alone.
        EXPECT_TRUE(w.window.menus.empty()) << c.sName;
    }
}

// Three items on one spot, none selected. Stacking follows creation: anchor at the back, carabiner
// in the middle, pulley in front.
struct ThreeOverlapping : MouseWorld
{
    ThreeOverlapping()
    {
        pAnchor = Gear("QPX-Anchor.kqd", 300, 300);
        pBiner = Gear("QPX-Carabiner.kqd", 300, 300);
        pPulley = Gear("QPX-Pulley.kqd", 300, 300);
    }
    CTool* pAnchor;
    CTool* pBiner;
    CTool* pPulley;
};

TEST(ViewHitTest, AmbiguousPointAsksThroughTheMenuFrontToBack)
{
    ThreeOverlapping w;
    bool bShown = false;
    bool bAmbiguous = false;
    // With the menu not allowed, the front item is returned and the ambiguity is only reported.
    EXPECT_EQ(w.view.HitTest(CPoint(300, 300), -1, false, &bShown, false, &bAmbiguous, nullptr), w.Index(w.pPulley));
    EXPECT_TRUE(bAmbiguous);
    EXPECT_FALSE(bShown);
    EXPECT_TRUE(w.window.menus.empty());

    // A zero-based menu position. Entries run pulley, carabiner, anchor, so 1 picks the carabiner.
    w.window.iChoice = 1;
    EXPECT_EQ(w.view.HitTest(CPoint(300, 300), -1, true, &bShown, false, nullptr, nullptr), w.Index(w.pBiner));
    EXPECT_TRUE(bShown);
    ASSERT_EQ(w.window.menus.size(), 1u);
    const auto& entries = w.window.menus[0];
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].sLabel, w.pPulley->GetName(true));
    EXPECT_EQ(entries[2].sLabel, w.pAnchor->GetName(true));
    const std::vector<wxString> vHints = w.Hints();
    EXPECT_NE(std::find(vHints.begin(), vHints.end(), "Select an item from the menu."), vHints.end());
    EXPECT_FALSE(w.view.m_bAmbiguityMenuDisplayed);

    // A dismissed menu gives -1, the same as a miss; bShown is what lets a caller tell them apart.
    w.window.iChoice = -1;
    EXPECT_EQ(w.view.HitTest(CPoint(300, 300), -1, true, &bShown, false, nullptr, nullptr), -1);
    EXPECT_TRUE(bShown);
}

TEST(ViewHitTest, DismissedMenuOnPressLeavesNothingSelected)
{
    ThreeOverlapping w;
    w.window.iChoice = -1;
    w.Press(CPoint(300, 300));
    w.Release(CPoint(300, 300));
    EXPECT_EQ(w.doc.GetSelectedCount(false, false), 0);

    // iChoice is still -1, so the label now makes the choice.
    w.window.sChoice = w.pBiner->GetName(true);
    w.Press(CPoint(300, 300));
    w.Release(CPoint(300, 300));
    EXPECT_TRUE(w.pBiner->m_bSelected);
    EXPECT_EQ(w.doc.GetSelectedCount(false, false), 1);
    EXPECT_EQ(w.State(), DRAGGING_NONE);
}

TEST(ViewHitTest, RopeFilterListsOnlyGearThatTakesTheRope)
{
    ThreeOverlapping w;
    // Never added to the document: the filter needs only the rope passed to it.
    CRope rope;
    rope.m_iRopeStyle = ROPESTYLE_ROUND;
    // The anchor takes no rope: two entries remain.
    w.window.iChoice = 0;
    EXPECT_EQ(w.view.HitTest(CPoint(300, 300), -1, true, nullptr, false, nullptr, &rope), w.Index(w.pPulley));
    ASSERT_EQ(w.window.menus.size(), 1u);
    EXPECT_EQ(w.window.menus[0].size(), 2u);
    // A kind only the carabiner takes: chosen without a menu.
    rope.m_iRopeStyle = ROPESTYLE_WEBBING;
    EXPECT_EQ(w.view.HitTest(CPoint(300, 300), -1, true, nullptr, false, nullptr, &rope), w.Index(w.pBiner));
    // The count still includes the menu of the first call, so 1 means no second menu.
    EXPECT_EQ(w.window.menus.size(), 1u);
}

TEST(ViewHitTest, SmallItemOnALargeOneNeedsAClearLead)
{
    // Areas within 1.5 times, or less than 20 pixels more in width or height: the menu decides.
    struct Case
    {
        int iPlatePercent;
        bool bMenu;
    };
    // Tripling both sides makes the load's area 9 times larger, while 120 percent gives only 1.44
    // times.
    for (const Case& c : {Case{300, false}, Case{120, true}})
    {
        MouseWorld w;
        // Made first and so behind the load: a clear lead in size avoids the menu even for a
        // covered item.
        w.Gear("QPX-Carabiner.kqd", 300, 300);
        CTool* pPlate = w.Gear("QPX-Load.kqd", 300, 300);
        pPlate->SetUserSizingPercentages(c.iPlatePercent, c.iPlatePercent);
        MouseWorld::CenterAt(pPlate, 300, 300);
        w.view.HitTest(CPoint(300, 300), -1, true, nullptr, false, nullptr, nullptr);
        EXPECT_EQ(!w.window.menus.empty(), c.bMenu) << c.iPlatePercent;
    }
}

TEST(ViewHitTest, RopeTailDroppedOnBlankPartsOfAPictureHitsNothing)
{
    MouseWorld w;
    CTool* pAnchor = w.Gear("QPX-Anchor.kqd", 300, 300);
    CTool* pDot = w.Add<CRopeDot>();
    CRope* pRope = w.RopeThrough({pDot});
    ASSERT_NE(pRope, nullptr);
    // Calls that pass iDot and pRope act as a drop of this tail; those with -1 and nullptr are
    // plain presses.
    const int iDot = w.Index(pDot);
    // Cleared after the scene is built, so the last check catches a hit test that modifies the
    // document.
    w.doc.SetModifiedFlag(false);

    // A picture point that is clear or white and one on the drawn hanger.
    const CBox box = [&] {
        CBox b;
        pAnchor->GetRotatedBox(&b, {.bClient = true, .bBoundingRect = true});
        return b;
    }();
    const CPoint corner(box.m_pt1.x + 1, box.m_pt1.y + 1);
    const CPoint centre = MouseWorld::Centre(pAnchor);
    // The anchor's own test accepts the corner, so a miss there in the view comes from looking at
    // the picture.
    ASSERT_TRUE(pAnchor->HitTest(corner));
    const auto onPicture = [&](CPoint pt) {
        // Scales a client offset in the 60 by 70 box to image pixels: 30 across lands at half the
        // image width. Multiplying before dividing keeps the integer result from collapsing to 0.
        const CBitmap* pImage = pAnchor->m_pD2dMainImage.get();
        const std::uint32_t argb = pImage->GetPixelARGB((pt.x - box.m_pt1.x) * pImage->GetWidth() / 60,
                                                        (pt.y - box.m_pt1.y) * pImage->GetHeight() / 70);
        // The top byte is alpha: a fully clear pixel is blank whatever its colour, and pure white
        // is blank whatever its alpha.
        return (argb >> 24) != 0 && (argb & 0xFFFFFF) != 0xFFFFFF;
    };
    ASSERT_FALSE(onPicture(corner));
    ASSERT_TRUE(onPicture(centre));

    // Only gear that takes no rope, or says so in its gear file, is sampled.
    EXPECT_EQ(w.view.HitTest(corner, iDot, false, nullptr, false, nullptr, pRope), -1);
    EXPECT_EQ(w.view.HitTest(centre, iDot, false, nullptr, false, nullptr, pRope), w.Index(pAnchor));
    // Without a rope nothing is sampled, and the blank corner counts as the anchor.
    EXPECT_EQ(w.view.HitTest(corner, -1, false, nullptr, false, nullptr, nullptr), w.Index(pAnchor));
    CTool* pPulley = w.Gear("QPX-Pulley.kqd", 500, 300);
    CBox pulleyBox;
    pPulley->GetRotatedBox(&pulleyBox, {.bClient = true, .bBoundingRect = true});
    const CPoint pulleyCorner(pulleyBox.m_pt1.x + 1, pulleyBox.m_pt1.y + 1);
    // The pulley takes ropes, so its corner accepts the drop until the flag below is set.
    EXPECT_EQ(w.view.HitTest(pulleyCorner, iDot, false, nullptr, false, nullptr, pRope), w.Index(pPulley));
    pPulley->m_bIgnoreRopeDropsOnWhitespace = true;
    EXPECT_EQ(w.view.HitTest(pulleyCorner, iDot, false, nullptr, false, nullptr, pRope), -1);
    EXPECT_FALSE(w.doc.IsModified());
}

TEST(ViewHitTest, LockBadgeFindsTheLockedItem)
{
    MouseWorld w;
    CTool* pAnchor = w.Gear("QPX-Anchor.kqd", 300, 300);
    EXPECT_EQ(w.view.HitTestLockIcons(CPoint(300, 300)), -1);
    pAnchor->SetLocked(true);
    EXPECT_EQ(w.view.HitTestLockIcons(MouseWorld::Centre(pAnchor)), w.Index(pAnchor));
    // Still inside the anchor's box, which ends at y 335, but off the badge.
    EXPECT_EQ(w.view.HitTestLockIcons(CPoint(300, 330)), -1);

    // A press on the badge unlocks and selects the item and starts moving it.
    w.Press(MouseWorld::Centre(pAnchor));
    EXPECT_FALSE(pAnchor->m_bLocked);
    EXPECT_TRUE(pAnchor->m_bSelected);
    EXPECT_EQ(w.State(), DRAGGING_GEAR);
    w.Release(MouseWorld::Centre(pAnchor));
}

}
