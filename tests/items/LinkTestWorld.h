#pragma once
// A world for linking, contact-point and force tests: a frame that keeps its status texts, a
// view that keeps the sounds asked of it, gear with one linkspot per side, and a small rope
// stand-in that computes its segments' directions from its contact points and carries the
// tensions a test gives it.
#include "support/ServiceRecorders.h"
#include "foundation/ToskerMath.h"
#include "items/ItemTestWorld.h"
#include "items/RopeDrawing.h"
#include "items/RopeOperations.h"
#include "items/TestRopes.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

namespace kvtest {

class RecordingView : public CToskerView
{
public:
    void PlayWave(int a, int b) override { waves.emplace_back(a, b); }
    std::vector<std::pair<int, int>> waves;
};

// The rope operations and segment forces of TestRope: segment i runs from place i's exit
// contact point to place i + 1's entry contact point.
class TestRopeGeometry : public CRopeOperations, public CRopeDrawing
{
public:
    TestRopeGeometry(CToskerDoc& doc, TestRopeServices& ropes)
        : m_doc(doc), m_ropes(ropes), m_pPreviousOperations(GetRopeOperations()), m_pPreviousDrawing(GetRopeDrawing())
    {
        SetRopeOperations(this);
        SetRopeDrawing(this);
    }
    ~TestRopeGeometry() override
    {
        SetRopeOperations(m_pPreviousOperations);
        SetRopeDrawing(m_pPreviousDrawing);
    }

    static TestRope* R(CRope* p) { return TestRopeServices::Rope(p); }
    static CRopeConnection* Conn(TestRope::Place& place) { return reinterpret_cast<CRopeConnection*>(&place); }

    // --- CRopeOperations
    int HitTestSegment(CRope* pRope, CPoint) override { return m_hit.count(R(pRope)) ? m_hit[R(pRope)] : 0; }
    bool AddToolToRope(CRope* pRope, CTool* pTool, int iPlace, bool, bool) override
    {
        auto& places = R(pRope)->m_aPlaces;
        if (iPlace < 0 || iPlace > static_cast<int>(places.size()))
            iPlace = static_cast<int>(places.size());
        int n = 0;
        for (int p = 0; p < iPlace; ++p)
            n += places[p].lToolID == pTool->m_lID;
        if (!pTool->AddRope(pRope, n))
            return false;
        places.insert(places.begin() + iPlace, TestRope::Place{pTool->m_lID, {}, {}});
        return true;
    }
    bool IsRopeSegmentDeadTail(CRope* pRope, int iSegment, bool) override
    {
        return m_deadTails.count({R(pRope), iSegment}) > 0;
    }
    void StraightenSegment(CRope* pRope, int iSegment) override
    {
        auto& places = R(pRope)->m_aPlaces;
        places.at(iSegment).out.m_gEnd = places.at(iSegment).out.m_gStart;
        places.at(iSegment + 1).in.m_gEnd = places.at(iSegment + 1).in.m_gStart;
        straightened.push_back(iSegment);
    }
    // As the rope does: each place asks its item, with the item's slot for this occurrence.
    void CalculateConnectionPoints(CRope* pRope) override
    {
        TestRope* pR = R(pRope);
        auto& places = pR->m_aPlaces;
        std::map<int, int> seen;
        for (std::size_t p = 0; p < places.size(); ++p)
        {
            CTool* pTool = m_doc.GetToolFromID(places[p].lToolID);
            const int iSlot = pTool->FindRopeSlot(++seen[places[p].lToolID], pR->m_lID);
            const int lFrom = p == 0 ? -1 : places[p - 1].lToolID;
            const int lTo = p + 1 == places.size() ? -1 : places[p + 1].lToolID;
            pTool->GetScaledRopeContactPoints(iSlot, lFrom, lTo, Conn(places[p]));
        }
    }
    bool GetConnectionContacts(CRopeConnection* pConn, GSegment** ppIn, GSegment** ppOut, GPoint** ppMarker) override
    {
        auto* pPlace = reinterpret_cast<TestRope::Place*>(pConn);
        *ppIn = &pPlace->in;
        *ppOut = &pPlace->out;
        *ppMarker = &m_markers[pPlace];
        return true;
    }
    void MatchBenderRotationToHoseEnd(CTool*) override { ++m_iBenderMatches; }

    // --- CRopeDrawing: no drawing, only the segment forces
    void DrawSegment(CRope*, CPoint, CPoint, CPoint, CPoint, CTool*, CTool*, int) override {}
    void DrawSegmentsAtTool(CRope*, int, int, const CBox*) override {}
    void DrawSegmentsAtPoint(CRope*, const GPoint&, const CBox*) override {}
    void DrawRopeSegment(CRope*, CPoint, CPoint, CPoint, CPoint, int) override {}
    void DrawChainLine(CRope*, CPoint, CPoint) override {}
    void DrawWebbingSegment(CRope*, CPoint, CPoint, CTool*, CTool*) override {}
    GPoint GetPlacePoint(const CRope*, int) const override { return GPoint(-1, -1); }
    int GetSelectedSegment(const CRope*) const override { return -1; }
    double GetSegmentAngle(CRope* pRope, int iSegment, bool bAtStart) override
    {
        auto& places = R(pRope)->m_aPlaces;
        const GPoint& a = places.at(iSegment).out.m_gStart;
        const GPoint& b = places.at(iSegment + 1).in.m_gStart;
        return bAtStart ? a.GetAngleTo(b) : b.GetAngleTo(a);
    }
    double GetSegmentTension(CRope* pRope, int iSegment) override
    {
        auto it = m_tensions.find({R(pRope), iSegment});
        return it == m_tensions.end() ? 0.0 : it->second;
    }
    // Without horizontal forces a segment pulls straight up or down by its full tension.
    void ReportSegmentForces(CRope* pRope, int iSegment, bool bAtStart, double* pdUp, double* pdDown, double* pdLeft,
                             double* pdRight, wxString*) override
    {
        *pdUp = *pdDown = *pdLeft = *pdRight = 0;
        const double t = GetSegmentTension(pRope, iSegment);
        if (t < 0)
            return;
        const double a = GetSegmentAngle(pRope, iSegment, bAtStart);
        const bool bHorizontal = GetFrameOptions() && GetFrameOptions()->m_bCalcHorizontalForces;
        const double used = bHorizontal ? a : (a <= 90 || a > 270 ? 0.0 : 180.0);
        const double rad = DegreesToRadians(used);
        const double v = -t * std::cos(rad);
        const double h = bHorizontal ? t * std::sin(rad) : 0.0;
        (a <= 90 || a > 270 ? *pdUp : *pdDown) = v;
        (a <= 0 || a > 180 ? *pdLeft : *pdRight) = h;
    }

    CToskerDoc& m_doc;
    TestRopeServices& m_ropes;
    CRopeOperations* m_pPreviousOperations;
    CRopeDrawing* m_pPreviousDrawing;
    std::map<TestRope*, int> m_hit;
    std::set<std::pair<TestRope*, int>> m_deadTails;
    std::map<std::pair<TestRope*, int>, double> m_tensions;
    std::map<const void*, GPoint> m_markers;
    std::vector<int> straightened;
    int m_iBenderMatches = 0;
};

// The frame, document and view of one test, with a frame and view that record what they are asked.
struct LinkFrameWorld : BasicItemWorld<CWorldFrame, RecordingView, CFrameRequestsRecorder>
{
    template <class T = CTool>
    T* AddGear(const wxString& sName, double x, double y, int iAngle = 0, int w = 40, int h = 40)
    {
        T* p = Add<T>();
        p->m_sName = sName;
        p->m_iImageWidth = w;
        p->m_iImageHeight = h;
        p->UpdateMainImageBox();
        p->m_ptPosition.Set(x, y);
        CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[0];
        ls.m_bDefined = true;
        ls.m_bOpens = true;
        ls.m_iAngle = iAngle;
        ls.m_ptLocation = CPoint(w / 2, h / 2);
        return p;
    }

    // A second linkspot on the item.
    static CLinkspot& AddLinkspot(CTool* p, int i, CPoint ptImage, int iAngle)
    {
        CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[i];
        ls.m_bDefined = true;
        ls.m_bOpens = true;
        ls.m_iAngle = iAngle;
        ls.m_ptLocation = ptImage;
        return ls;
    }

    // Records a link on both linkspots directly, as a stored document holds it.
    static void JoinRecords(CTool* a, int ia, CTool* b, int ib)
    {
        for (auto [p, i, lID] : {std::tuple{a, ia, b->m_lID}, std::tuple{b, ib, a->m_lID}})
        {
            CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[i];
            ls.m_bDefined = true;
            ls.m_iMaxLinks = MAX_LINKS_PER_LINKSPOT;
            ls.m_aLink[ls.m_iLinkCount++].m_iToolID = lID;
        }
    }

    CTool::ToolMarks Marks() const { return CTool::ToolMarks(doc.GetToolCount(), 0); }

    // Links a to b as a drop does: probe, then link with a fresh list.
    bool Link(CTool* a, CTool* b)
    {
        int bCandidate = 0;
        if (!a->LinkIfPossible(b, false, &bCandidate, nullptr))
            return false;
        CTool::ToolMarks marks = Marks();
        return a->LinkIfPossible(b, true, &bCandidate, &marks);
    }

    // What the view does after moving or turning an item: it stays, its group follows.
    void Follow(CTool* p)
    {
        CTool::ToolMarks marks = Marks();
        marks[doc.GetIndexFromID(p->m_lID, false, false)] = 1;
        for (int k = 0; k < MAX_LINKSPOTS_PER_TOOL; ++k)
            p->RepositionLinkedTools(k, &marks);
    }
};

// The same with the rope stand-ins installed.
struct LinkTestWorld : LinkFrameWorld
{
    // A rope through the items in order, each taking round rope; the contact points stay where
    // the test puts them unless it computes them.
    TestRope* AddRope(std::initializer_list<CTool*> items)
    {
        TestRope* pRope = Add<TestRope>();
        for (CTool* p : items)
        {
            if (p->m_iMaxRopesAllowed == 0)
                p->m_iMaxRopesAllowed = MAX_ROPES_PER_TOOL;
            p->m_iRopesTo |= ROPESTYLE_ROUND;
            EXPECT_TRUE(ropes.Attach(pRope, p));
        }
        return pRope;
    }
    static void SetContact(TestRope* pRope, int iPlace, GPoint in, GPoint out)
    {
        pRope->m_aPlaces.at(iPlace).in.m_gStart = in;
        pRope->m_aPlaces.at(iPlace).in.m_gEnd = in;
        pRope->m_aPlaces.at(iPlace).out.m_gStart = out;
        pRope->m_aPlaces.at(iPlace).out.m_gEnd = out;
    }

    TestRopeServices ropes{doc};
    TestRopeGeometry geometry{doc, ropes};
};

inline CPoint LinkspotPoint(const CTool* p, int i = 0) { return p->GetLinkspotClientPoint(i); }

}
