/*
 * Answers the item code's questions about ropes through the CRopeServices interface and registers
 * the rope kinds' handlers. A null rope gives null or 0 instead of being followed. Services and
 * colour lookup are each set only where none is present, so one can be replaced without the other.
 */
#include "item_kinds/RopeKindServices.h"

#include "item_kinds/Rope.h"
#include "item_kinds/RopeDrawingTable.h"
#include "item_kinds/RopeKindOperations.h"
#include "items/KnotColors.h"
#include "items/RopeServices.h"

namespace {

class CRopeKindServices : public CRopeServices
{
public:
    CRope* AsRope(CTool* pTool) const override { return pTool ? pTool->AsRopeItem() : nullptr; }
    CTool* AsTool(CRope* pRope) const override { return pRope; }
    int GetRopeStyle(const CRope* pRope) const override { return pRope ? pRope->m_iRopeStyle : 0; }
    int DetachToolFromRope(CRope* pRope, int lToolID, bool bOnlyIfSelected, bool bReport) override
    {
        return pRope ? pRope->DetachToolFromRope(lToolID, bOnlyIfSelected, bReport) : 0;
    }
    int GetToolsOnRope(const CRope* pRope) const override { return pRope ? pRope->m_iToolsOnRope : 0; }
    CTool* GetToolOnSegmentEnd(CRope* pRope, int iPlace) override
    {
        return pRope ? pRope->GetToolOnSegmentEnd(iPlace) : nullptr;
    }
    GSegment* GetBenderSegment(CRope* pRope, int iPlace, bool bOut) override
    {
        // The pointer returned leads into the rope's own array, so it belongs to a place, not an
        // item: after an insertion or removal it may describe other gear.
        if (!pRope || iPlace < 0 || iPlace >= pRope->m_iToolsOnRope || iPlace >= MAX_TOOLS_ON_ROPE)
            return nullptr;
        CRopeConnection& c = pRope->m_aRopeConnection[iPlace];
        return bOut ? &c.m_gsOut : &c.m_gsIn;
    }
};

}

void InstallRopeKindServices()
{
    // Static, because the registered pointer must outlive this call.
    static CRopeKindServices services;
    if (!GetRopeServices())
        SetRopeServices(&services);
    if (!GetRopeColorExtractor())
        SetRopeColorExtractor(&CRope::ExtractRopeColors);
    InstallRopeKindDrawing();
    InstallRopeKindOperations();
}
