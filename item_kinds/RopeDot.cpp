/*
 * Builds the rope's tail marker and answers many questions about it by asking the rope.
 * GetItemsRope looks that rope up in the document from the first ID the item lists, so callers
 * must expect null when the item has no document or no rope. Locking goes through the rope as
 * well, and ShouldDraw later checks that the two lock states agree. The static helpers take a
 * plain CTool, so other kinds of marker can use them too.
 */
#include "item_kinds/RopeDot.h"

#include "foundation/FailureReport.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/Rope.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/RecordReading.h"
#include "platform/Archive.h"

#include <algorithm>

namespace {
constexpr double kMarkersMovedBefore = 10.1;
}

CRopeDot::CRopeDot(CGraphics* pGraphics) : CTool(pGraphics)
{
    // Must come first, so that the settings below have the last word and m_iRopesTo is added to,
    // not replaced. Friction is pinned: its minimum and maximum are both 1.0.
    ApplyItemKind(*this, ROPE_DOT_TYPE_ID);
    m_bAllowFlipping = false;
    m_bAllowOpacity = false;
    m_bAllowSizing = false;
    m_bAllowRotation = true;
    m_dFriction = 1.0;
    m_dMinimumFriction = 1.0;
    m_dMaximumFriction = 1.0;
    m_bListInGearReport = false;
    m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY | RCA_CENTERED | RCA_FROM_OR_TO_REQUIRED;
    m_iRopesTo |= ROPESTYLE_CHAIN | ROPESTYLE_ROUND | ROPESTYLE_WEBBING | ROPESTYLE_HOSE;
    m_bWebbingVertical = false;
    m_iMaxRopesAllowed = 1;
    m_bHideWhileDraggingBender = true;
    m_bIsAnchor = false;
    if (CreateMainImage())
        CreateIconImage();
}

CRope* CRopeDot::GetItemsRope(const CTool& tool)
{
    if (!tool.m_pDoc || tool.m_alRopedTo[0] == 0)
        return nullptr;
    const int iIndex = tool.m_pDoc->GetIndexFromID(tool.m_alRopedTo[0], false, false);
    return iIndex < 0 ? nullptr : dynamic_cast<CRope*>(tool.m_pDoc->GetTool(iIndex));
}

bool CRopeDot::SerializeMarkerRecord(CTool& tool, CArchive& ar)
{
    // The qualified call skips virtual dispatch. A plain tool.Serialize(ar) would lead a tail back
    // into this function without end.
    if (!tool.CTool::Serialize(ar))
        return false;
    if (ar.IsLoading())
        MoveMarkerReadFromVersion(tool, GetVersionBeingRead(ar, tool.m_pDoc));
    return true;
}

void CRopeDot::MoveMarkerReadFromVersion(CTool& tool, double dVersion)
{
    // Strictly below the limit: a marker at (20, 20) in a 10.0 file moves to (23.3, 23.3), while
    // one in a 10.1 file stays.
    if (dVersion < kMarkersMovedBefore)
        tool.m_ptPosition.Offset(3.3, 3.3);
}

bool CRopeDot::CanMarkerRotate(const CTool& tool)
{
    const CRope* pRope = GetItemsRope(tool);
    if (!tool.m_bLocked && pRope && pRope->m_iRopeStyle == ROPESTYLE_WEBBING)
        return true;
    return tool.m_pDoc && tool.m_pDoc->GetSelectedCount(true, false) >= 2;
}

bool CRopeDot::Serialize(CArchive& ar) { return SerializeMarkerRecord(*this, ar); }

wxString CRopeDot::GetName(bool bAsWritten) const
{
    const CRope* pRope = GetItemsRope(*this);
    if (!pRope)
        return wxString();
    return pRope->IsHose() ? pRope->GetName(bAsWritten) : pRope->GetName(bAsWritten) + " tail";
}

wxString CRopeDot::GetTypicalConnectors() const
{
    const CRope* pRope = GetItemsRope(*this);
    return pRope ? pRope->GetTypicalConnectors() : wxString();
}

wxString CRopeDot::GetStatusBarTip() const
{
    const CRope* pRope = GetItemsRope(*this);
    return pRope ? pRope->GetStatusBarTip() : CTool::GetStatusBarTip();
}

bool CRopeDot::IsDefaultSizeAndRotation() const
{
    const CRope* pRope = GetItemsRope(*this);
    return pRope ? pRope->IsDefaultSizeAndRotation() : true;
}

bool CRopeDot::CanRotate() const { return CanMarkerRotate(*this); }

bool CRopeDot::SetLocked(bool bLock)
{
    // More than one rope is only reported; the lock still goes to the first.
    if (std::count_if(std::begin(m_alRopedTo), std::end(m_alRopedTo), [](int id) { return id != 0; }) > 1)
        PostAssertion("ASSERT() failed.");
    CRope* pRope = GetItemsRope(*this);
    if (!pRope)
        return false;
    return pRope->SetLocked(bLock);
}

bool CRopeDot::IsOnEndOfRope() const
{
    const CRope* pRope = GetItemsRope(*this);
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return false;
    for (int i = 0; i < MAX_TOOLS_ON_ROPE; ++i)
        if (pRope->m_aRopeConnection[i].m_lToolID == m_lID)
            return i == 0 || i == pRope->m_iToolsOnRope - 1;
    // No place holds this tail. After the report the answer is true only for a rope with no items.
    PostAssertion("ASSERT() failed.");
    return pRope->m_iToolsOnRope == 0;
}

void CRopeDot::Draw()
{
    if (ShouldDraw())
        CTool::Draw();
}

bool CRopeDot::ShouldDraw() const
{
    const CRope* pRope = GetItemsRope(*this);
    // Must come before the lock comparison, which reads through pRope.
    if (PostMsg(GetRopeCount(false) >= 1 && pRope != nullptr, "GetRopeCount(false) is less than 1.",
                "GetRopeCount(false) is less than 1.", POSTMSG_BETA, "", true))
        return false;
    if (PostMsg(m_bLocked == pRope->m_bLocked, "Invalid rope dot lock status", "Invalid rope dot lock status",
                POSTMSG_BETA, "", false))
        return false;
    if (!m_bLocked && (!m_pDoc || m_pDoc->GetSelectedCount(true, false) == 0))
        return false;
    return !(m_pView && m_pView->m_bRenderingWorkspaceToFile);
}
