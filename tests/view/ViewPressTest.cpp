// What a press starts: selection changes with and without Shift, the select box, panning, the
// handles of a single selection, and rope drags that cannot give a new tail.
#include "MouseTestWorld.h"

using kvtest::MouseWorld;

namespace {

struct TwoGear : MouseWorld
{
    TwoGear()
    {
        a = Gear("QPX-Anchor.kqd", 200, 200);
        b = Gear("QPX-Pulley.kqd", 400, 200);
    }
    CTool* a;
    CTool* b;
};

TEST(ViewPress, ShiftAddsToAndTakesFromTheSelection)
{
    TwoGear w;
    w.Press(MouseWorld::Centre(w.a));
    w.Release(MouseWorld::Centre(w.a));
    w.Keys({KvKey::Shift});
    w.Press(MouseWorld::Centre(w.b));
    w.Release(MouseWorld::Centre(w.b));
    EXPECT_TRUE(w.a->m_bSelected);
    EXPECT_TRUE(w.b->m_bSelected);
    w.Press(MouseWorld::Centre(w.a));
    w.Release(MouseWorld::Centre(w.a));
    EXPECT_FALSE(w.a->m_bSelected);
    EXPECT_TRUE(w.b->m_bSelected);
    // Without Shift a press on another item selects it alone.
    w.Keys({});
    w.Press(MouseWorld::Centre(w.a));
    w.Release(MouseWorld::Centre(w.a));
    EXPECT_TRUE(w.a->m_bSelected);
    EXPECT_FALSE(w.b->m_bSelected);
}

TEST(ViewPress, BlankWorkspaceStartsABoxOrAPan)
{
    struct Case
    {
        std::vector<KvKey> keys;
        int iState;
    };
    const Case cases[] = {
        {{}, DRAGGING_SELECT_BOX},
        {{KvKey::Control}, DRAGGING_WORKSPACE},
        {{KvKey::Space}, DRAGGING_WORKSPACE},
        {{KvKey::Space, KvKey::Alt}, DRAGGING_SELECT_BOX},
    };
    for (const Case& c : cases)
    {
        TwoGear w;
        w.a->SetSelected(true);
        w.messages.keysDown = c.keys;
        w.Press(CPoint(600, 500));
        EXPECT_EQ(w.State(), c.iState) << c.keys.size();
        EXPECT_EQ(w.view.m_oMouseActivity.m_ptAnchor, CPoint(600, 500));
        if (c.keys.empty())
        {
            EXPECT_FALSE(w.a->m_bSelected);
        }
        w.Keys({});
        w.Release(CPoint(600, 500));
        EXPECT_EQ(w.State(), DRAGGING_NONE);
    }
}

TEST(ViewPress, HandlesOfTheSingleSelectionSizeAndRotate)
{
    TwoGear w;
    w.a->SetSelected(true);
    CBox box;
    w.a->GetRotatedBox(&box, {.bClient = true});
    w.Press(box.m_pt3);
    EXPECT_EQ(w.State(), DRAGGING_SIZER);
    EXPECT_EQ(w.view.m_oMouseActivity.m_iHandle, 3);
    w.Move(box.m_pt3 + CSize(20, 20));
    w.Release(box.m_pt3 + CSize(20, 20));
    EXPECT_GT(w.a->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(w.State(), DRAGGING_NONE);

    w.a->GetRotatedBox(&box, {.bClient = true});
    const CPoint zone(box.m_pt2.x + 6, box.m_pt2.y - 6);
    w.Press(zone);
    EXPECT_EQ(w.State(), DRAGGING_ROTATOR);
    EXPECT_EQ(w.view.m_oMouseActivity.m_iHandle, -2);
    w.Move(zone + CSize(40, 60));
    w.Release(zone + CSize(40, 60));
    EXPECT_NE(w.a->m_iRotation, 0);
    EXPECT_EQ(w.State(), DRAGGING_NONE);
}

TEST(ViewPress, ARopeThatIsFullMovesNothing)
{
    MouseWorld w;
    CRope* pRope = w.Add<CRope>();
    std::vector<CTool*> items;
    for (int i = 0; i < 39; ++i)
    {
        CTool* p = w.Add<CRopeDot>();
        p->RefreshGeometry(true);
        MouseWorld::CenterAt(p, 100 + i * 15, i % 2 ? 300 : 200);
        ASSERT_TRUE(pRope->AddToolToRope(p, -1, false, false)) << i;
    }
    w.Settle();
    const int nBefore = w.doc.GetToolCount();
    const GPoint a = pRope->m_aRopeConnection[0].m_gsOut.m_gStart;
    const GPoint b = pRope->m_aRopeConnection[1].m_gsIn.m_gStart;
    const CPoint onRope(static_cast<int>((a.m_dX + b.m_dX) / 2), static_cast<int>((a.m_dY + b.m_dY) / 2));
    w.Press(onRope);
    ASSERT_EQ(w.State(), DRAGGING_GEAR);
    w.Move(onRope + CSize(30, 30));
    EXPECT_TRUE(w.messages.LastText().Contains("has the maximum number of items")) << w.messages.LastText();
    w.Release(onRope + CSize(30, 30));
    EXPECT_EQ(w.doc.GetToolCount(), nBefore);
    EXPECT_EQ(pRope->m_iToolsOnRope, 39);
}

}
