// The Information group of the properties pane: the forces on the one selected item after a
// calculation with its safety verdict, what it connects to, and for a rope its items and the
// angle of its selected segment.
#include "editing_ui/PropertiesView.h"

#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "rendering/Geometry.h"

#include <cmath>

namespace {

const wxString kNA = "N/A";

// The search goes through the document's own selection cursor, set to -1 first to start from the
// beginning. The cursor is not put back, so a caller in the middle of its own walk must save it.
CTool* FirstSelected(CToskerDoc& doc)
{
    doc.m_iCurrentSelectedIndex = -1;
    const int k = doc.GetNextSelectedIndex(true, false);
    return k >= 0 ? doc.GetTool(k) : nullptr;
}

// A rope with n items has n - 1 segments: 3 items allow 0 and 1, and fewer than 2 items allow
// none.
bool SegmentInRange(const CRope& rope)
{
    return rope.m_iSelectedSegment >= 0 && rope.m_iSelectedSegment <= rope.m_iToolsOnRope - 2;
}

// Sets the force cells to N/A first, so an early return below leaves no figures from an earlier
// item.
void ForceInfo(CPropertiesView& view, CToskerDoc& doc, const CMainFrame* pFrame)
{
    for (PropId id : {PROP_FORCE_UP, PROP_FORCE_DOWN, PROP_FORCE_LEFT, PROP_FORCE_RIGHT, PROP_FORCE_NET,
                      PROP_SAFETY_FACTOR})
        view[id].m_sValue = kNA;
    CTool* p = FirstSelected(doc);
    if (!p || !doc.m_bForcesCalculated)
        return;
    const double dLabelForce = p->GetLabelForce();
    const CRope* pRope = p->IsRope() ? dynamic_cast<CRope*>(p) : nullptr;
    // A zero label force would be the divisor below; a rope also needs a valid selected segment.
    if (dLabelForce == 0 || (p->IsRope() && (!pRope || !SegmentInRange(*pRope))))
        return;
    wxString sUp, sDown, sLeft, sRight, sNet, sSafety;
    p->GetForceStrings(&sUp, &sDown, &sLeft, &sRight, &sNet);
    p->GetSafetyFactorString(&sSafety);
    const double dWanted = pFrame ? pFrame->m_dForcesSafetyFactor : 5.0;
    // For a strength of 5000 and a wanted factor of 5, a force of 1000 gives 5.0 and is okay, 1250
    // gives 4.0 and a warning, and 5000 gives 1.0, which counts as failure.
    const double dRatio = p->m_dStrength / dLabelForce;
    sSafety += dRatio <= 1.0 ? " (gear failure)" : dRatio < dWanted ? " (safety warning)" : " (okay)";
    if (pFrame && pFrame->m_bCalcHorizontalForces && !p->IsRope())
    {
        const CForceDisplayTool& f = p->m_oDisplayForces;
        const double dH = f.m_dGearLeftForce + f.m_dGearRightForce + f.m_dRopeLeftForce + f.m_dRopeRightForce;
        const double dV = f.m_dGearUpForce + f.m_dGearDownForce + f.m_dRopeUpForce + f.m_dRopeDownForce;
        // The horizontal sum is the first argument, so the angle is measured from the vertical:
        // sums of 100 and 100 give 45 degrees. The factor turns radians into degrees.
        sNet += wxString::Format(" @ %s", CToskerMath::FormatAngle(GetAcuteAngle(std::atan2(dH, dV) * 57.29577951308232)));
    }
    view[PROP_FORCE_UP].m_sValue = sUp;
    view[PROP_FORCE_DOWN].m_sValue = sDown;
    view[PROP_FORCE_LEFT].m_sValue = sLeft;
    view[PROP_FORCE_RIGHT].m_sValue = sRight;
    view[PROP_FORCE_NET].m_sValue = sNet;
    view[PROP_SAFETY_FACTOR].m_sValue = sSafety;
}

void ConnectionInfo(CPropertiesView& view, CToskerDoc& doc)
{
    CTool* p = FirstSelected(doc);
    if (!p)
        return;
    wxString sRopes;
    const struct
    {
        int iStyle;
        const char* sName;
    } kinds[] = {{ROPESTYLE_CHAIN, "Chain"}, {ROPESTYLE_HOSE, "Hose"}, {ROPESTYLE_ROUND, "Rope"},
                 {ROPESTYLE_WEBBING, "Webbing"}};
    // m_iRopesTo is a set of bits, so one item can match several rows; chain and webbing together
    // give "Chain, Webbing", in table order.
    for (const auto& k : kinds)
        if (p->m_iRopesTo & k.iStyle)
            sRopes += (sRopes.empty() ? "" : ", ") + wxString(k.sName);
    view[PROP_ROPE_CONNECTIONS].m_sValue = sRopes.empty() ? wxString("Not Supported") : sRopes;
    view[PROP_ROPE_COUNT].m_sValue = p->m_iMaxRopesAllowed < 1
                                         ? kNA
                                         : wxString::Format("%d of %d max", p->GetRopeCount(false), p->m_iMaxRopesAllowed);
    const bool bLinkspots = p->m_oLinkspots.GetUsedCount() > 0;
    wxString sGear = "Not Supported";
    if (bLinkspots)
    {
        static const char* const kConnects[] = {"Anything", "Fire hose", "Industrial gear", "Rigging gear"};
        // The first linkspot speaks for the whole item and is read only when at least one is in
        // use. A value outside the table gives an empty text.
        const int e = p->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo;
        sGear = e >= 0 && e < 4 ? kConnects[e] : "";
    }
    view[PROP_GEAR_CONNECTIONS].m_sValue = sGear;
    view[PROP_GEAR_COUNT].m_sValue = bLinkspots ? wxString::Format("%d", p->m_oLinkspots.GetLinkCount()) : kNA;
}

void RopeInfo(CPropertiesView& view, CToskerDoc& doc)
{
    CRope* pRope = dynamic_cast<CRope*>(FirstSelected(doc));
    if (!pRope)
        return;
    // Capped at MAX_TOOLS_ON_ROPE before it serves as an index.
    const int nPlaces = std::min(pRope->m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
    int n = nPlaces;
    // Rope dots at the ends are not counted as items: 4 places with a dot at both ends give 2. The
    // last place is found through nPlaces because n may already have dropped.
    if (n > 0 && pRope->m_aRopeConnection[n - 1].m_pTool)
    {
        const CTool* pFirst = pRope->m_aRopeConnection[0].m_pTool;
        if (pFirst && pFirst->IsRopeDot())
            --n;
        if (pRope->m_aRopeConnection[nPlaces - 1].m_pTool->IsRopeDot())
            --n;
    }
    view[PROP_ROPE_ITEMS].m_sValue =
        wxString::Format("%d item%s on %s", n, CHelpers::GetPluralS(n), pRope->GetShortName(false));
    // This writes to the rope itself: a selection beyond the end, say segment 3 on a rope of 3
    // items, goes back to the first.
    if (!SegmentInRange(*pRope))
        pRope->m_iSelectedSegment = 0;
    const int iSegment = pRope->m_iSelectedSegment;
    view[PROP_SEGMENT_ANGLE].m_sValue =
        pRope->m_iToolsOnRope < 1 || pRope->IsSegmentBent(iSegment)
            ? kNA
            : CToskerMath::FormatAngle(GetAcuteAngle(pRope->GetSegmentAngle(iSegment, true)));
}

}

// Settles what is shown from the sub-groups: the parent group appears when one of them does, and
// the cells follow their own. Only shown sub-groups are filled, so hidden cells keep their earlier
// text.
void UpdateInformationGroup(CPropertiesView& view, CToskerDoc& doc, const CMainFrame* pFrame, bool bForceRelevant,
                            bool bHasConnections, bool bChainRopeOrWebbing)
{
    const bool bSingle = view.m_bSingleItem;
    view[GROUP_FORCE_INFO].m_bShown = bSingle && bForceRelevant;
    view[GROUP_CONNECTION_INFO].m_bShown = bSingle && bHasConnections;
    view[GROUP_ROPE_INFO].m_bShown = bSingle && bChainRopeOrWebbing;
    view[GROUP_INFORMATION].m_bShown =
        view[GROUP_FORCE_INFO].m_bShown || view[GROUP_CONNECTION_INFO].m_bShown || view[GROUP_ROPE_INFO].m_bShown;
    // Their cells are listed with their sub-group.
    for (const CPropertyDef& def : GetPropertyCatalogue())
        if (def.m_kind == PropKind::Info)
            view[def.m_id].m_bShown = view[def.m_parent].m_bShown;
    if (view[GROUP_FORCE_INFO].m_bShown)
        ForceInfo(view, doc, pFrame);
    if (view[GROUP_CONNECTION_INFO].m_bShown)
        ConnectionInfo(view, doc);
    if (view[GROUP_ROPE_INFO].m_bShown)
        RopeInfo(view, doc);
}
