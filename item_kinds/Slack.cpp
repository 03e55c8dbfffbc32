/*
 * Sets up a slack point that takes a single rope and acts as an anchor, and decides when it is
 * visible. Draw asks ShouldDraw at each paint, so visibility follows the selection, the lock, the
 * ropes and the calculated forces without being stored. Its record and its rotation rule are those
 * of the rope dot.
 */
#include "item_kinds/Slack.h"

#include "foundation/FrameOptions.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/RopeDot.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"

namespace {
}

CSlack::CSlack(CGraphics* pGraphics) : CTool(pGraphics)
{
    ApplyItemKind(*this, SLACK_TYPE_ID);
    m_bAllowFlipping = false;
    m_bAllowOpacity = false;
    m_bAllowSizing = false;
    m_bAllowRotation = true;
    m_dMinimumFriction = 0.0;
    m_dMaximumFriction = 1.0;
    // Set after the limits of 0 and 1 above, so the value meets the range meant for this kind.
    SetFriction(0.0);
    m_bListInGearReport = false;
    m_uiRopeAttribs = RCA_CENTERED | RCA_FROM_REQUIRED | RCA_TO_REQUIRED;
    m_iRopesTo |= ROPESTYLE_CHAIN | ROPESTYLE_ROUND | ROPESTYLE_WEBBING | ROPESTYLE_HOSE;
    m_bWebbingVertical = false;
    m_iMaxRopesAllowed = 1;
    m_bHideWhileDraggingBender = true;
    m_bIsAnchor = true;
    // The one kind that goes into a rope when dropped on one of its segments.
    m_bInsertIntoRopeOnDrop = true;
    if (CreateMainImage())
        CreateIconImage();
}

bool CSlack::Serialize(CArchive& ar) { return CRopeDot::SerializeMarkerRecord(*this, ar); }

bool CSlack::CanRotate() const { return CRopeDot::CanMarkerRotate(*this); }

void CSlack::Draw()
{
    if (ShouldDraw())
        CTool::Draw();
}

bool CSlack::ShouldDraw() const
{
    // When the workspace is rendered to a file, lying loose is no reason to show the point; the
    // other reasons still count.
    const bool bToFile = m_pView && m_pView->m_bRenderingWorkspaceToFile;
    if ((m_pDoc && m_pDoc->GetSelectedCount(true, false) > 0) || (GetRopeCount(false) == 0 && !bToFile) || m_bLocked)
        return true;
    if (m_pDoc && m_pDoc->m_bForcesCalculated &&
        m_oForceLabelSettings.m_enumDisplayForces == DISPLAY_FORCES_ALWAYS)
        return true;
    const CFrameOptions* pOptions = GetFrameOptions();
    // The force on the label: shown only while the document shows forces.
    const double dLabelForce =
        m_pDoc && m_pDoc->m_bForcesCalculated && m_oDisplayForces.m_bValid ? m_oDisplayForces.m_dMidlineForce : 0.0;
    // A missing or invalid result counts as zero force, which hides the point just as a true zero
    // does.
    return pOptions && pOptions->m_iForceLabelWhat == 0 && dLabelForce != 0.0;
}
