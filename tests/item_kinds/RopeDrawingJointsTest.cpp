// Joints and angles where segments meet: the joint style at each end, and the angle between two
// segments with where its label goes.
#include "document/DocTestWorld.h"

#include "item_kinds/Hose.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Webbing.h"
#include "rendering/Geometry.h"

#include <gtest/gtest.h>

using kvtest::DocTestWorld;

namespace {

struct JointWorld : DocTestWorld
{
    CTool* GearAt(CPoint pt)
    {
        CTool* p = Add();
        p->m_iRopesTo = ROPESTYLE_ROUND | ROPESTYLE_WEBBING | ROPESTYLE_HOSE;
        p->m_iMaxRopesAllowed = 4;
        p->m_uiRopeAttribs = RCA_CENTERED;
        p->m_ptPosition.Set(pt.x, pt.y);
        p->RefreshGeometry(true);
        return p;
    }
    template <class Rope>
    Rope* Through(std::initializer_list<CPoint> points)
    {
        Rope* pRope = Add<Rope>();
        for (CPoint pt : points)
            EXPECT_TRUE(pRope->AddToolToRope(GearAt(pt), -1, true, true));
        pRope->CalculateConnectionPoints();
        return pRope;
    }
};

}

TEST(RopeDrawingJoints, AnglesBetweenTheSegmentsAtAnItem)
{
    const CPoint P(200, 100);
    struct Case
    {
        double dIn, dOut;   // the directions in which the two legs leave the item
        double dAngle;
    };
    for (const Case& c : {Case{200, 160, 40.0}, Case{270, 90, 180.0}, Case{180, 90, 90.0}, Case{180, 180, -1.0}})
    {
        JointWorld w;
        CRope* rope = w.Through<CRope>({GetPointAtAngle(P, c.dIn, 150), P, GetPointAtAngle(P, c.dOut, 100)});
        CPoint label;
        int r = 0;
        const double d = rope->GetRopeConnectionAngle(1, &label, nullptr, nullptr, nullptr, nullptr, &r);
        // Contact points are whole pixels, so the legs' directions are near, not exact.
        EXPECT_NEAR(d, c.dAngle, 0.3) << c.dIn << " " << c.dOut;
        if (d >= 0)
        {
            EXPECT_EQ(r, 60);
            // The label stands beyond the arc, 67 from the item.
            EXPECT_NEAR(GetDistance(label, P, false), 67, 1.5) << c.dIn;
        }
    }
    JointWorld w;
    CRope* rope = w.Through<CRope>({{100, 100}, {200, 100}, {200, 200}});
    EXPECT_EQ(rope->GetRopeConnectionAngle(0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_EQ(rope->GetRopeConnectionAngle(3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    // A bent segment shows no angle.
    rope->m_aRopeConnection[1].m_gsOut.m_gEnd.Set(250, 150);
    EXPECT_EQ(rope->GetRopeConnectionAngle(1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
}

TEST(RopeDrawingJoints, JointStylesAtTheEndsAndInTheMiddle)
{
    JointWorld w;
    CRope* rope = w.Through<CRope>({{100, 100}, {200, 100}, {200, 200}});
    EXPECT_EQ(rope->GetSegmentConnectionStyle(1, true), 2);
    EXPECT_EQ(rope->GetSegmentConnectionStyle(2, false), 2);
    // A square corner at an item with one contact point in one layer: the arriving segment lies
    // in front and has its overlap cut away; the leaving one, behind, ends round.
    EXPECT_EQ(rope->GetSegmentConnectionStyle(1, false), 1);
    EXPECT_EQ(rope->GetSegmentConnectionStyle(2, true), 2);
    // Bent at the corner: round behind, plain in front.
    rope->m_aRopeConnection[1].m_gsIn.m_gEnd.Set(150, 130);
    EXPECT_EQ(rope->GetSegmentConnectionStyle(1, false), 3);

    CHose* hose = w.Through<CHose>({{100, 300}, {300, 300}});
    EXPECT_EQ(hose->GetSegmentConnectionStyle(1, true), 3);
    EXPECT_EQ(hose->GetSegmentConnectionStyle(1, false), 3);

    CWebbing* webbing = w.Through<CWebbing>({{100, 400}, {300, 400}});
    EXPECT_EQ(webbing->GetSegmentConnectionStyle(1, true), 0);
    EXPECT_TRUE(w.Logged("Invalid rope style"));
    EXPECT_EQ(rope->GetSegmentConnectionStyle(3, true), 0);
    EXPECT_TRUE(w.Logged("iSegment > m_iToolsOnRope-1"));
}
