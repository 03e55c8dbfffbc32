#pragma once
// A stand-in for the rope kinds: an item of the rope kind that keeps its places in order, a rope
// tail, and the rope table the item code reaches them through, installed for one test.
#include "items/ItemTestWorld.h"
#include "items/RopeServices.h"
#include "items/RopeSlots.h"
#include "rendering/GSegment.h"

#include <algorithm>
#include <vector>

namespace kvtest {

class TestRope : public CTool
{
public:
    TestRope() { m_sName = "Rope"; }
    bool IsRope() const override { return true; }
    bool IsRopeFamily() const override { return true; }
    bool IsChain() const override { return m_iRopeStyle == ROPESTYLE_CHAIN; }
    bool IsHose() const override { return m_iRopeStyle == ROPESTYLE_HOSE; }

    struct Place
    {
        int lToolID = 0;
        GSegment in;
        GSegment out;
    };
    int m_iRopeStyle = ROPESTYLE_ROUND;
    std::vector<Place> m_aPlaces;
};

class TestRopeTail : public CTool
{
public:
    TestRopeTail()
    {
        m_sName = "Rope Tail";
        m_iMaxRopesAllowed = 1;
        m_iRopesTo = ROPESTYLE_ROUND;
    }
    bool IsRopeDot() const override { return true; }
};

class TestRopeServices : public CRopeServices
{
public:
    explicit TestRopeServices(CToskerDoc& doc) : m_doc(doc), m_pPrevious(GetRopeServices()) { SetRopeServices(this); }
    ~TestRopeServices() override { SetRopeServices(m_pPrevious); }

    static CRope* Handle(TestRope* p) { return reinterpret_cast<CRope*>(p); }
    static TestRope* Rope(CRope* p) { return reinterpret_cast<TestRope*>(p); }
    static const TestRope* Rope(const CRope* p) { return reinterpret_cast<const TestRope*>(p); }

    CRope* AsRope(CTool* pTool) const override
    {
        auto* p = dynamic_cast<TestRope*>(pTool);
        return p ? Handle(p) : nullptr;
    }
    CTool* AsTool(CRope* pRope) const override { return Rope(pRope); }
    int GetRopeStyle(const CRope* pRope) const override { return Rope(pRope)->m_iRopeStyle; }
    int GetToolsOnRope(const CRope* pRope) const override { return static_cast<int>(Rope(pRope)->m_aPlaces.size()); }
    CTool* GetToolOnSegmentEnd(CRope* pRope, int iPlace) override
    {
        return m_doc.GetToolFromID(Rope(pRope)->m_aPlaces.at(iPlace).lToolID);
    }
    GSegment* GetBenderSegment(CRope* pRope, int iPlace, bool bOut) override
    {
        auto& place = Rope(pRope)->m_aPlaces.at(iPlace);
        return bOut ? &place.out : &place.in;
    }

    // As the rope does: every place of the item goes; end-only gear at an end leaves a new rope
    // tail in its place, appended to the document.
    int DetachToolFromRope(CRope* pRope, int lToolID, bool, bool) override
    {
        ++m_iDetachCalls;
        TestRope* pR = Rope(pRope);
        auto& places = pR->m_aPlaces;
        const auto it = std::find_if(places.begin(), places.end(), [&](const auto& p) { return p.lToolID == lToolID; });
        if (it == places.end())
            return 0;
        CTool* pItem = m_doc.GetToolFromID(lToolID);
        for (std::size_t i = 0; i < places.size();)
        {
            if (places[i].lToolID != lToolID)
            {
                ++i;
                continue;
            }
            const bool bEnd = i == 0 || i + 1 == places.size();
            if (bEnd && pItem && (pItem->m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) && m_bLeaveTails)
            {
                auto* pTail = new TestRopeTail();
                m_doc.AddTool(pTail, false);
                pTail->m_alRopedTo[0] = pR->m_lID;
                pTail->m_bSelected = true;
                places[i].lToolID = pTail->m_lID;
                ++i;
            }
            else
                places.erase(places.begin() + static_cast<std::ptrdiff_t>(i));
        }
        if (pItem)
            RemoveRopeSlots(pItem->m_alRopedTo, pR->m_lID);
        return 1;
    }

    // Puts the item at the end of the rope, as the rope does: through the item's AddRope with
    // the number of times it already stands on the rope.
    bool Attach(TestRope* pRope, CTool* pItem)
    {
        const int n = static_cast<int>(std::count_if(pRope->m_aPlaces.begin(), pRope->m_aPlaces.end(),
                                                     [&](const auto& p) { return p.lToolID == pItem->m_lID; }));
        if (!pItem->AddRope(Handle(pRope), n))
            return false;
        pRope->m_aPlaces.push_back({pItem->m_lID, {}, {}});
        return true;
    }

    CToskerDoc& m_doc;
    CRopeServices* m_pPrevious;
    bool m_bLeaveTails = true;
    int m_iDetachCalls = 0;
};

}
