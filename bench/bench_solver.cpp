// One force calculation of a 3:1 Z-rig and of a document full of hanging loads: time and
// iterations.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"
#include "items/RopeDrawing.h"
#include "items/RopeOperations.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <utility>

namespace {

// The segment geometry the rope kinds give the solver, from the contact points of real ropes.
class BenchRopeGeometry : public CRopeOperations, public CRopeDrawing
{
public:
    BenchRopeGeometry()
    {
        SetRopeOperations(this);
        SetRopeDrawing(this);
    }
    ~BenchRopeGeometry() override
    {
        SetRopeOperations(nullptr);
        SetRopeDrawing(nullptr);
    }
    int HitTestSegment(CRope*, CPoint) override { return 0; }
    bool AddToolToRope(CRope*, CTool*, int, bool, bool) override { return false; }
    bool IsRopeSegmentDeadTail(CRope*, int, bool) override { return false; }
    void StraightenSegment(CRope*, int) override {}
    void CalculateConnectionPoints(CRope*) override {}
    bool GetConnectionContacts(CRopeConnection*, GSegment**, GSegment**, GPoint**) override { return false; }
    void MatchBenderRotationToHoseEnd(CTool*) override {}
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
        const GPoint& a = pRope->m_aRopeConnection[iSegment].m_gsOut.m_gStart;
        const GPoint& b = pRope->m_aRopeConnection[iSegment + 1].m_gsIn.m_gStart;
        return bAtStart ? a.GetAngleTo(b) : b.GetAngleTo(a);
    }
    double GetSegmentTension(CRope* pRope, int iSegment) override { return pRope->m_aRopeConnection[iSegment].m_dTension; }
    void ReportSegmentForces(CRope* pRope, int iSegment, bool bAtStart, double* pdUp, double* pdDown, double* pdLeft,
                             double* pdRight, wxString*) override
    {
        *pdUp = *pdDown = *pdLeft = *pdRight = 0;
        const double t = GetSegmentTension(pRope, iSegment);
        if (t <= 0)
            return;
        const double a = GetSegmentAngle(pRope, iSegment, bAtStart);
        const double v = -t * (a <= 90 || a > 270 ? 1.0 : -1.0);
        (a <= 90 || a > 270 ? *pdUp : *pdDown) = v;
    }
};

struct BenchWorld
{
    BenchWorld() : scope(&frame)
    {
        frame.SetActiveDocument(&doc);
        frame.SetActiveView(&view);
        view.m_pDoc = &doc;
    }
    CTool* Gear(double x, double y, double dWeight, bool bAnchor)
    {
        CTool* p = new CTool();
        doc.AddTool(p, false, "bench");
        p->m_iRopesTo = ROPESTYLE_ROUND;
        p->m_iMaxRopesAllowed = MAX_ROPES_PER_TOOL;
        p->m_uiRopeAttribs = 0;
        p->m_dWeight = dWeight;
        p->m_bIsAnchor = bAnchor;
        p->m_ptPosition.Set(x, y);
        return p;
    }
    CRope* Rope(std::initializer_list<CTool*> items)
    {
        CRope* pRope = new CRope();
        doc.AddTool(pRope, false, "bench");
        for (CTool* p : items)
        {
            CRopeConnection& c = pRope->m_aRopeConnection[pRope->m_iToolsOnRope++];
            c.AddTool(p);
            c.m_gsIn.m_gStart = c.m_gsIn.m_gEnd = c.m_gsOut.m_gStart = c.m_gsOut.m_gEnd = p->m_ptPosition;
            for (int& id : p->m_alRopedTo)
                if (id == 0)
                {
                    id = pRope->m_lID;
                    break;
                }
        }
        return pRope;
    }
    CScopedMessageRecorder messages;
    CScopedMemorySettings settings;
    CMainFrame frame;
    CScopedMainFrame scope;
    CToskerView view;
    CToskerDoc doc;   // before the view goes: its items look at the view
    BenchRopeGeometry geometry;
};

void Calculate(benchmark::State& state, BenchWorld& w)
{
    int iIterations = 0;
    for (auto _ : state)
    {
        CCalcForces calc(&w.doc, false);
        calc.CalculateForces();
        iIterations = calc.m_iTotalIterations;
        benchmark::DoNotOptimize(calc.m_bSolved);
    }
    state.counters["iterations"] = iIterations;

}

void BM_ZRig3to1(benchmark::State& state)
{
    BenchWorld w;
    CTool* pL = w.Gear(300, 500, 1000, false);
    CTool* pGrab = w.Gear(300, 350, 0, false);
    CTool* pP1 = w.Gear(300, 100, 0, true);
    CTool* pP2 = w.Gear(330, 350, 0, false);
    CTool* pH = w.Gear(360, 100, 0, true);
    pGrab->m_dFriction = pGrab->m_dMinimumFriction = pGrab->m_dMaximumFriction = 1.0;
    for (auto [a, b] : {std::pair{pGrab, pP2}, std::pair{pP2, pGrab}})
    {
        CLinkspot& ls = a->m_oLinkspots.m_aLinkspot[0];
        ls.m_bDefined = true;
        ls.m_iMaxLinks = MAX_LINKS_PER_LINKSPOT;
        ls.m_aLink[ls.m_iLinkCount++].m_iToolID = b->m_lID;
    }
    w.Rope({pL, pGrab, pP1, pP2, pH});
    Calculate(state, w);
}
BENCHMARK(BM_ZRig3to1)->Unit(benchmark::kMillisecond);

void BM_FullDocumentOfLoads(benchmark::State& state)
{
    BenchWorld w;
    for (int i = 0; w.doc.GetToolCount() + 3 <= MAX_TOOL; ++i)
    {
        const double x = 20 + 60 * (i % 45);
        CTool* pA = w.Gear(x, 100, 0, true);
        CTool* pL = w.Gear(x, 400 + 10 * (i % 7), 100 + 10 * i, false);
        w.Rope({pA, pL});
    }
    Calculate(state, w);
}
BENCHMARK(BM_FullDocumentOfLoads)->Unit(benchmark::kMillisecond);

}
