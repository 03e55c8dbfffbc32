// Linkspot and link records at every version, and the small operations on linkspots.
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/Linkspot.h"
#include "items/RecordReading.h"
#include "items/Tool.h"
#include "rendering/Box.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Layouts of linkspot records older than the current one, by the version that changed them.
constexpr double kVersionCurrentLinkspotLayout = 12.06;
constexpr double kVersionLinkVerticalForce = 3.02;
constexpr double kVersionLinkHorizontalForce = 4.51;
constexpr double kVersionLinkspotDefinition = 6.6;
constexpr double kVersionLinkspotConnectsTo = 10.32;

// Angles beyond a turn either way are stored by no version; they are kept within it, so that
// turning and flipping them stays within an int.
constexpr int kMaxStoredAngle = 360;

int ReadAngle(CArchive& ar) { return std::clamp<int>(ar.ReadInt32(), -kMaxStoredAngle, kMaxStoredAngle); }

CPoint WithinPicture(CPoint pt)
{
    return CPoint(std::clamp(pt.x, -MAX_PIXEL_COORDINATE, MAX_PIXEL_COORDINATE),
                  std::clamp(pt.y, -MAX_PIXEL_COORDINATE, MAX_PIXEL_COORDINATE));
}

// Slots at and past the count hold no link.
void EmptyUnusedLinks(CLinkspot& ls)
{
    for (int k = ls.m_iLinkCount; k < MAX_LINKS_PER_LINKSPOT; ++k)
        ls.m_aLink[k] = CLink();
}

// The links in use must each name an item.
void CheckUsedLinks(const CLinkspot& ls)
{
    for (int k = 0; k < ls.m_iLinkCount; ++k)
        if (ls.m_aLink[k].m_iToolID <= 0 || ls.m_aLink[k].m_iToolID > MAX_TOOL_ID)
            ThrowBadRecordValue(wxString::Format("Link %d of %d names no item (%d).", k + 1, ls.m_iLinkCount,
                                                 ls.m_aLink[k].m_iToolID));
}

void ReadLinkCounts(CArchive& ar, CLinkspot& ls)
{
    ls.m_iMaxLinks = ReadInt32InRange(ar, 1, MAX_LINKS_PER_LINKSPOT, "m_iMaxLinks");
    ls.m_iLinkCount = ReadInt32InRange(ar, 0, ls.m_iMaxLinks, "m_iLinkCount");
}

void ReadCurrentLayout(CArchive& ar, CLinkspot& ls)
{
    ls.m_bDefined = ReadFlag(ar);
    ls.m_enumConnectsTo = ReadInt32InRange(ar, LINKSPOT_CONNECTS_TO_ANYTHING, LINKSPOT_CONNECTS_TO_RIGGING_GEAR,
                                           "m_enumConnectsTo");
    ls.m_bOpens = ReadFlag(ar);
    ls.m_iAngle = ReadAngle(ar);
    ls.m_iAlignmentMin = ReadAngle(ar);
    ls.m_iAlignmentMax = ReadAngle(ar);
    ls.m_ptLocation = WithinPicture(ar.ReadPoint());
    ReadLinkCounts(ar, ls);
    for (CLink& link : ls.m_aLink)
        link.Serialize(ar);
}

// A window end of an old record, rounded; one that is no number keeps the end it had.
int ReadOldWindowEnd(CArchive& ar, int iOld)
{
    const double d = ar.ReadDouble();
    if (!std::isfinite(d))
        return iOld;
    return CToskerMath::RoundToInt(CToskerMath::Clamp(d, -kMaxStoredAngle, kMaxStoredAngle));
}

// Old records repeat the linkspot's definition in every link block; the last block's stands.
// They are read as they come, as every version read them; only what would break the item is
// mended: the counts are kept within the four link slots, a kind no table holds connects to
// anything, a window end that is no number keeps the one it had, and links naming no item go
// (those naming items the document lacks go in the repair after the read).
void ReadOldLayout(CArchive& ar, CLinkspot& ls, double v)
{
    ar.Skip(4 * 4);
    if (v == 1.11 || v == 1.12)
        ar.Skip(16);
    ls.m_iMaxLinks = std::clamp<int>(ar.ReadInt32(), 1, MAX_LINKS_PER_LINKSPOT);
    ls.m_iLinkCount = std::clamp<int>(ar.ReadInt32(), 0, ls.m_iMaxLinks);
    for (CLink& link : ls.m_aLink)
    {
        link.m_iToolID = ar.ReadInt32();
        if (v >= kVersionLinkVerticalForce)
            link.m_dForceV = ReadForceDouble(ar);
        if (v >= kVersionLinkHorizontalForce)
            link.m_dForceH = ReadForceDouble(ar);
        if (v < kVersionLinkspotDefinition)
            continue;
        CBox box;
        box.m_pt1 = WithinPicture(ar.ReadPoint());
        box.m_pt2 = WithinPicture(ar.ReadPoint());
        box.m_pt3 = WithinPicture(ar.ReadPoint());
        box.m_pt4 = WithinPicture(ar.ReadPoint());
        ls.m_iAngle = CToskerMath::RoundToInt(GetAngleBetweenPoints(box.m_pt4, box.m_pt1));
        ls.m_ptLocation = box.GetCenter();
        ls.m_bDefined = ReadFlag(ar);
        ls.m_enumConnectsTo = LINKSPOT_CONNECTS_TO_ANYTHING;
        if (v >= kVersionLinkspotConnectsTo)
        {
            const int iConnectsTo = ar.ReadInt32();
            if (iConnectsTo >= LINKSPOT_CONNECTS_TO_ANYTHING && iConnectsTo <= LINKSPOT_CONNECTS_TO_RIGGING_GEAR)
                ls.m_enumConnectsTo = iConnectsTo;
        }
        ls.m_bOpens = ReadFlag(ar);
        ar.Skip(2 * 4);
        ls.m_iAlignmentMin = ReadOldWindowEnd(ar, ls.m_iAlignmentMin);
        ls.m_iAlignmentMax = ReadOldWindowEnd(ar, ls.m_iAlignmentMax);
        ar.Skip(4 * 4);
        ar.Skip(6 * 8);
    }
    const auto pEnd = std::remove_if(ls.m_aLink, ls.m_aLink + ls.m_iLinkCount,
                                     [](const CLink& link) { return link.m_iToolID == 0; });
    ls.m_iLinkCount = static_cast<int>(pEnd - ls.m_aLink);
}

// The version of a record read on its own; raises when there is no document to say it.
double VersionForLinkspots(CArchive& ar)
{
    bool bFound = false;
    const double v = GetVersionBeingRead(ar, nullptr, &bFound);
    if (!bFound)
    {
        PostMsg(false, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true);
        ThrowBadRecordValue("pDoc is null.");
    }
    return v;
}

}

void CLink::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<std::int32_t>(m_iToolID) << m_dForceV << m_dForceH;
        return;
    }
    m_iToolID = ar.ReadInt32();
    m_dForceV = ReadForceDouble(ar);
    m_dForceH = ReadForceDouble(ar);
}

void CLinkspot::Serialize(CArchive& ar)
{
    Serialize(ar, ar.IsStoring() ? CURRENT_FILE_VERSION : VersionForLinkspots(ar));
}

void CLinkspot::Serialize(CArchive& ar, double dVersion)
{
    if (ar.IsStoring())
    {
        ar << static_cast<std::int32_t>(m_bDefined) << static_cast<std::int32_t>(m_enumConnectsTo)
           << static_cast<std::int32_t>(m_bOpens) << static_cast<std::int32_t>(m_iAngle)
           << static_cast<std::int32_t>(m_iAlignmentMin) << static_cast<std::int32_t>(m_iAlignmentMax) << m_ptLocation
           << static_cast<std::int32_t>(m_iMaxLinks) << static_cast<std::int32_t>(m_iLinkCount);
        for (CLink& link : m_aLink)
            link.Serialize(ar);
        return;
    }
    if (dVersion <= 0.0)
        PostAssertion("ASSERT() failed.");
    if (dVersion >= kVersionCurrentLinkspotLayout)
    {
        ReadCurrentLayout(ar, *this);
        CheckUsedLinks(*this);
    }
    else
        ReadOldLayout(ar, *this, dVersion);
    EmptyUnusedLinks(*this);
}

void CLinkspot::Reset() { *this = CLinkspot(); }

int CLinkspot::DeleteLink(int iToolID, bool bSkipSelected, bool bOnlyLocked)
{
    const int iCount = std::clamp(m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT);
    for (int k = 0; k < MAX_LINKS_PER_LINKSPOT; ++k)
    {
        const int iID = m_aLink[k].m_iToolID;
        if (iToolID != 0 ? iID != iToolID : iID == 0)
            continue;
        if (bSkipSelected || bOnlyLocked)
        {
            CItemView* pView = GetActiveItemView();
            if (PostMsg(pView != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", true))
                return 0;
            CItemDocument* pDoc = ItemDocumentOf(pView->m_pDoc);
            if (!pDoc)
                pDoc = ItemDocumentOf(GetFrameRequests().GetActiveDocument());
            const int iIndex = pDoc ? pDoc->GetIndexFromID(iID, false, false) : -1;
            const CTool* pTool = iIndex >= 0 ? pDoc->GetTool(iIndex) : nullptr;
            if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
                return 0;
            if ((bSkipSelected && pTool->m_bSelected) || (bOnlyLocked && !pTool->m_bLocked))
                continue;
        }
        for (int j = k; j + 1 < MAX_LINKS_PER_LINKSPOT; ++j)
            m_aLink[j] = m_aLink[j + 1];
        m_aLink[MAX_LINKS_PER_LINKSPOT - 1] = CLink();
        // A slot past the count (which no record keeps) is cleared without touching the count.
        if (k < iCount)
            m_iLinkCount = iCount - 1;
        return iID;
    }
    return 0;
}

void CLinkspots::Serialize(CArchive& ar)
{
    Serialize(ar, ar.IsStoring() ? CURRENT_FILE_VERSION : VersionForLinkspots(ar));
}

void CLinkspots::Serialize(CArchive& ar, double dVersion)
{
    for (CLinkspot& ls : m_aLinkspot)
        ls.Serialize(ar, dVersion);
}

void CLinkspots::Compact()
{
    const int c = GetUsedCount();
    if (c == 0 || c == MAX_LINKSPOTS_PER_TOOL)
        return;
    for (;;)
    {
        int iGap = -1;
        for (int i = 0; i < c && i < MAX_LINKSPOTS_PER_TOOL - 1; ++i)
            if (!m_aLinkspot[i].m_bDefined)
            {
                iGap = i;
                break;
            }
        if (iGap < 0)
            return;
        for (int i = iGap; i + 1 < MAX_LINKSPOTS_PER_TOOL; ++i)
            m_aLinkspot[i] = m_aLinkspot[i + 1];
        m_aLinkspot[MAX_LINKSPOTS_PER_TOOL - 1].Reset();
    }
}

bool CLinkspots::GetLinkNumbersFromToolID(int iToolID, int* piLinkspot, int* piLink) const
{
    if (piLinkspot)
        *piLinkspot = -1;
    if (piLink)
        *piLink = -1;
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
    {
        const CLinkspot& ls = m_aLinkspot[i];
        for (int k = 0; k < std::clamp(ls.m_iLinkCount, 0, MAX_LINKS_PER_LINKSPOT); ++k)
            if (ls.m_aLink[k].m_iToolID == iToolID)
            {
                if (piLinkspot)
                    *piLinkspot = i;
                if (piLink)
                    *piLink = k;
                return true;
            }
    }
    PostMsg(false, "Link to tool not found", "Link to tool not found", POSTMSG_BETA, "", false);
    return false;
}

void CLinkspots::FixPre0660LinkspotMinMax()
{
    // Window ends that point backwards (between 91 and 269) are turned round.
    const auto flip = [](int& iEnd) {
        if (iEnd < 91 || iEnd > 269)
            return false;
        iEnd = CToskerMath::RoundToInt(NormalizeAngle(iEnd + 180.0));
        return true;
    };
    for (CLinkspot& ls : m_aLinkspot)
    {
        if (!ls.m_bDefined)
            continue;
        const bool bMin = flip(ls.m_iAlignmentMin);
        const bool bMax = flip(ls.m_iAlignmentMax);
        if (bMin != bMax)
            PostMsg(false, "Problem flipping connection in old file", "Problem flipping connection in old file",
                    POSTMSG_BETA, "", false);
        else if (bMin)
            ls.m_iAngle = CToskerMath::RoundToInt(NormalizeAngle(ls.m_iAngle + 180.0));
    }
}
