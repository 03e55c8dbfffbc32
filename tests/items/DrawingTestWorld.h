#pragma once
// Items that draw: gear made from a picture held in memory, a rope of the test's own that
// stands in for the rope kinds, and doubles of the rope tables that record what the item code
// asks of a rope.
#include "items/ItemTestWorld.h"
#include "items/RopeDrawing.h"
#include "items/RopeServices.h"
#include "rendering/GPoint.h"

#include <wx/image.h>

#include <string>
#include <vector>

namespace kvtest {

constexpr unsigned kGearImageID = 710;
constexpr int kGearWidth = 60;
constexpr int kGearHeight = 40;
constexpr COLORREF kGearBody = RGB(30, 60, 160);
constexpr COLORREF kGearMarkTopLeft = RGB(220, 20, 20);
constexpr COLORREF kGearMarkBottomRight = RGB(20, 170, 40);

// A 60 x 40 picture: a blue plate on a clear ground, a red square near its top-left corner
// and a green one near its bottom-right, so that a turn or a mirror shows.
inline wxImage MakeGearImage()
{
    wxImage image(kGearWidth, kGearHeight);
    image.InitAlpha();
    for (int y = 0; y < kGearHeight; ++y)
        for (int x = 0; x < kGearWidth; ++x)
        {
            const bool bPlate = x >= 2 && x < kGearWidth - 2 && y >= 2 && y < kGearHeight - 2;
            COLORREF c = kGearBody;
            if (x >= 4 && x < 16 && y >= 4 && y < 16)
                c = kGearMarkTopLeft;
            else if (x >= kGearWidth - 16 && x < kGearWidth - 4 && y >= kGearHeight - 16 && y < kGearHeight - 4)
                c = kGearMarkBottomRight;
            image.SetRGB(x, y, GetRValue(c), GetGValue(c), GetBValue(c));
            image.SetAlpha(x, y, bPlate ? 255 : 0);
        }
    return image;
}

// An item of the rope family as far as the item code asks: a rope by its kind tests, with its
// own label force.
class CTestRope : public CTool
{
public:
    bool IsRope() const override { return true; }
    bool IsRopeFamily() const override { return true; }
    double GetLabelForce() const override { return m_dTestLabelForce; }
    double m_dTestLabelForce = 0;
};

// What a rope double knows of one rope, and what the drawing asked of it.
struct TestRopeData
{
    int iStyle = ROPESTYLE_ROUND;
    std::vector<CTool*> places;
    std::vector<GPoint> placePoints;
    std::vector<double> angles;     // per segment, at its start; the end's is the opposite way
    std::vector<double> tensions;   // per segment
    int iSelectedSegment = -1;
};

class TestRopes : public CRopeServices, public CRopeDrawing
{
public:
    // The tables the program installed when it started are put back afterwards.
    TestRopes() : m_pPreviousServices(GetRopeServices()), m_pPreviousDrawing(GetRopeDrawing())
    {
        SetRopeServices(this);
        SetRopeDrawing(this);
    }
    ~TestRopes() override
    {
        SetRopeServices(m_pPreviousServices);
        SetRopeDrawing(m_pPreviousDrawing);
    }
    CRopeServices* m_pPreviousServices;
    CRopeDrawing* m_pPreviousDrawing;

    TestRopeData& Data(CTool* pRope) { return m_data[pRope]; }
    static CRope* R(CTool* p) { return reinterpret_cast<CRope*>(p); }
    static CTool* T(CRope* p) { return reinterpret_cast<CTool*>(p); }
    static CTool* T(const CRope* p) { return reinterpret_cast<CTool*>(const_cast<CRope*>(p)); }

    // CRopeServices
    CRope* AsRope(CTool* pTool) const override { return pTool && pTool->IsRope() ? R(pTool) : nullptr; }
    CTool* AsTool(CRope* pRope) const override { return T(pRope); }
    int GetRopeStyle(const CRope* pRope) const override { return Get(pRope).iStyle; }
    int DetachToolFromRope(CRope*, int, bool, bool) override { return 0; }
    int GetToolsOnRope(const CRope* pRope) const override { return static_cast<int>(Get(pRope).places.size()); }
    CTool* GetToolOnSegmentEnd(CRope* pRope, int iPlace) override
    {
        const TestRopeData& d = Get(pRope);
        return iPlace >= 0 && iPlace < static_cast<int>(d.places.size()) ? d.places[iPlace] : nullptr;
    }
    GSegment* GetBenderSegment(CRope*, int, bool) override { return nullptr; }

    // CRopeDrawing: every drawing call is written down as one line.
    void DrawSegment(CRope*, CPoint a, CPoint, CPoint, CPoint d, CTool*, CTool*, int) override
    {
        Log("segment " + Pt(a) + " " + Pt(d));
    }
    void DrawSegmentsAtTool(CRope*, int lToolID, int iSide, const CBox*) override
    {
        Log("at tool " + std::to_string(lToolID) + " side " + std::to_string(iSide));
    }
    void DrawSegmentsAtPoint(CRope*, const GPoint& pt, const CBox*) override { Log("at point " + Pt(pt.GetPoint())); }
    void DrawRopeSegment(CRope*, CPoint a, CPoint, CPoint, CPoint d, int) override { Log("rope " + Pt(a) + " " + Pt(d)); }
    void DrawChainLine(CRope*, CPoint a, CPoint b) override { Log("chain " + Pt(a) + " " + Pt(b)); }
    void DrawWebbingSegment(CRope*, CPoint a, CPoint b, CTool* p1, CTool* p2) override
    {
        Log("webbing " + Pt(a) + " " + Pt(b) + (p1 && p2 && !p1->m_bWebbingVertical ? " across" : " along"));
    }
    GPoint GetPlacePoint(const CRope* pRope, int iPlace) const override
    {
        const TestRopeData& d = Get(pRope);
        return iPlace >= 0 && iPlace < static_cast<int>(d.placePoints.size()) ? d.placePoints[iPlace] : GPoint(-1, -1);
    }
    int GetSelectedSegment(const CRope* pRope) const override { return Get(pRope).iSelectedSegment; }
    double GetSegmentAngle(CRope* pRope, int iSegment, bool bAtStart) override
    {
        const double a = Get(pRope).angles.at(iSegment);
        return bAtStart ? a : NormalizeAngle(a + 180);
    }
    double GetSegmentTension(CRope* pRope, int iSegment) override { return Get(pRope).tensions.at(iSegment); }
    // Vertical pulls only, as with horizontal forces off.
    void ReportSegmentForces(CRope* pRope, int iSegment, bool bAtStart, double* pdUp, double* pdDown, double* pdLeft,
                             double* pdRight, wxString*) override
    {
        *pdUp = *pdDown = *pdLeft = *pdRight = 0;
        const double t = GetSegmentTension(pRope, iSegment);
        if (t < 0)
            return;
        const double a = GetSegmentAngle(pRope, iSegment, bAtStart);
        if (a <= 90 || a > 270)
            *pdUp = -t;
        else
            *pdDown = t;
    }

    std::vector<std::string> calls;

private:
    const TestRopeData& Get(const CRope* pRope) const
    {
        static const TestRopeData none;
        auto it = m_data.find(T(pRope));
        return it == m_data.end() ? none : it->second;
    }
    static std::string Pt(CPoint p) { return "(" + std::to_string(p.x) + "," + std::to_string(p.y) + ")"; }
    void Log(const std::string& s) { calls.push_back(s); }

    std::map<CTool*, TestRopeData> m_data;
};

// A world whose gear is made from the in-memory picture, with forces calculated.
struct DrawingTestWorld : ItemTestWorld
{
    DrawingTestWorld() { resources.Add(kGearImageID, EncodeImage(MakeGearImage(), wxBITMAP_TYPE_PNG)); }

    // A gear item of the picture with its top-left at (x, y), in the document.
    CTool* AddGear(double x, double y)
    {
        CTool* p = Add();
        p->m_iBuiltInMainImageResourceID = static_cast<int>(kGearImageID);
        p->CreateMainImage();
        p->m_ptPosition.Set(x, y);
        return p;
    }

    // Gives pTool a linkspot on its left edge linked to pOther, so that it is connected and
    // can carry a force.
    static void Link(CTool* pTool, CTool* pOther, int iLinkspot = 0)
    {
        for (auto [a, b] : {std::pair{pTool, pOther}, std::pair{pOther, pTool}})
        {
            CLinkspot& spot = a->m_oLinkspots.m_aLinkspot[iLinkspot];
            spot.m_bDefined = true;
            spot.m_ptLocation = CPoint(0, kGearHeight / 2);
            spot.m_iAngle = 270;
            spot.m_aLink[spot.m_iLinkCount++].m_iToolID = b->m_lID;
        }
    }

    // The label force an item shows once the document's forces are calculated.
    void SetLabelForce(CTool* pTool, double dNewtons)
    {
        doc.m_bForcesCalculated = true;
        pTool->m_oDisplayForces.m_bValid = 1;
        pTool->m_oDisplayForces.m_dMidlineForce = dNewtons;
    }

    ScopedItemResources resources;
};

}
