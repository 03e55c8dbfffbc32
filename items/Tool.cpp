/*
 * Builds a workspace item with its defaults and guards the values that sizing, rotation, locking,
 * opacity and force display depend on. The setters for these follow one path: refuse or limit the
 * value, stop when nothing changes, store it, mark the item as changed, then refresh the panes.
 * Sizing limits come from the image size and the bitmap percentage, so those must be set before a
 * sizing is judged. The rope queries go through the document's ID look-up and the installed rope
 * services, and coordinates go through the view's scaling or a fixed 100 % one.
 */
#include "items/Tool.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "items/FrameRequests.h"
#include "items/ItemDocument.h"
#include "items/ItemView.h"
#include "items/RopeNotices.h"
#include "items/RopeServices.h"
#include "items/Scaling.h"
#include "platform/MessageFacade.h"
#include "platform/SupportContact.h"
#include "rendering/Graphics.h"

#include <algorithm>
#include <new>

namespace {

// What items answer with while there is no view, or its scaling is not set up yet: 100 % with
// no scroll, so that client pixels and workspace units agree.
CScaling MakeIdentityScaling()
{
    CScaling s;
    // All three need setting, since a new CScaling starts with zoom 0 and offsets of -1.
    s.m_dZoomScaling = 1.0;
    s.m_iScrolledOffset_X = 0;
    s.m_iScrolledOffset_Y = 0;
    return s;
}
}

// The view comes first, then the document, then the drawing layer, which is taken from the view
// when none is given. A missing one ends construction there, and the item keeps its declared
// defaults, its ID included. Virtual calls made in here reach CTool's own versions, because the
// derived part does not exist yet.
CTool::CTool(CGraphics* pGraphics)
{
    const CFrameRequests& frame = GetFrameRequests();
    m_pView = GetActiveItemView();
    if (PostMsg(m_pView != nullptr, "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return;
    m_pDoc = ItemDocumentOf(frame.GetActiveDocument());
    if (PostMsg(m_pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true))
        return;
    m_pGraphics = pGraphics ? pGraphics : m_pView->GetGraphics();
    if (PostMsg(m_pGraphics != nullptr, "m_pGraphics is null.", "m_pGraphics is null.", POSTMSG_BETA, "", true))
        return;
    // A missing icon is reported but does not end construction.
    if (!LoadIconFromResource(DEFAULT_ICON_RESOURCE_ID))
        PostAssertion("ASSERT() failed.");

    SetBitmapReducedPercentage(100);
    const CQuietItemChanges quiet;
    SetUserSizingPercentages(100, 100);
    SetRotation(0);

    // The new ID is one above the largest in the document: with base + 3 and base + 7 present it
    // is base + 8, and gaps are not filled. The item is not added to the document here, so one
    // built before this one is added would get the same ID.
    int iLargestID = FIRST_TOOL_ID_BASE;
    for (const CTool* pTool : m_pDoc->GetTools())
        if (pTool)
            iLargestID = std::max(iLargestID, pTool->m_lID);
    m_lID = iLargestID + 1;

    ClearForceProperties();
}

CTool::~CTool() { m_pD2dMainImage.reset(); }

CTool* CTool::CreateObject() { return new (std::nothrow) CTool(nullptr); }

void CTool::PreDraw(int) {}

wxString CTool::GetName(bool bAsTyped) const
{
    // A name without lower-case letters counts as an abbreviation and stays as it is: "SMC"
    // remains "SMC", while "Steel Ring" becomes "steel ring".
    if (bAsTyped || m_sName == m_sName.Upper())
        return m_sName;
    return m_sName.Lower();
}

void CTool::ClearForceProperties()
{
    // Meant for items that CanHaveStrength turns down; for others, the strength, friction and
    // weight they hold would be overwritten.
    if (CanHaveStrength())
        PostAssertion("ASSERT() failed.");
    m_bIsAnchor = false;
    m_dStrength = MAX_STRENGTH_NS;
    m_dFriction = NO_FRICTION;
    m_dMinimumFriction = NO_FRICTION;
    m_dMaximumFriction = NO_FRICTION;
    m_dWeight = 0.0;
    m_iPullerMovement = PULLER_AUTOMATIC;
    m_bDisplayForceDirectionArrow = true;
    m_dPullersMaxForce = DEFAULT_PULLERS_MAX_FORCE_NS;
    m_bIsDescendingDevice = false;
    m_bIsPuller = false;
    m_bPullerSwapSegment = false;
    m_iMoveDirection = 0;
    m_iRatchetKind = RATCHET_NONE;
    ResetForces(true);
}

void CTool::ResetForces(bool bAll)
{
    m_iMoveDirection = 0;
    m_dMoveStep = 1.0;
    m_dMoveMark = -1.0;
    m_bMoveFlag = false;
    // Goes over every link slot, used or not, so no force of an earlier calculation is left behind
    // in an empty one.
    for (CLinkspot& ls : m_oLinkspots.m_aLinkspot)
        for (CLink& link : ls.m_aLink)
        {
            link.m_dForceV = 0.0;
            link.m_dForceH = 0.0;
        }
    // Without bAll the puller's segment, angle and contact point survive, so a calculation can be
    // started again without looking for them anew.
    if (bAll)
    {
        m_bPullerSegmentFound = false;
        m_iPullerLoadedSegmentNumber = -1;
        m_bPullerSegmentPulling = false;
        m_dPullerSegmentAngle = -1.0;
        m_ptPullerContact = CPoint(-1, -1);
    }
    m_oDisplayForces.Reset();
}

bool CTool::CanHaveStrength() const
{
    // Asked first, so a locked item answers false whatever its kind or connections.
    if (IsRopeDot() || IsHose() || IsHoseDot() || m_bLocked)
        return false;
    if (IsRope() || m_iRopesTo != 0)
        return true;
    // Gear that takes no rope needs a linkspot in use, and only the first linkspot's kind is
    // looked at: one that connects to a fire hose rules strength out.
    return m_oLinkspots.GetUsedCount() > 0 &&
           m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo != LINKSPOT_CONNECTS_TO_FIRE_HOSE;
}

void CTool::SetBitmapReducedPercentage(int iBitmapSizePercentage)
{
    // PostMsg answers true when its condition fails, so each branch runs only for a value out of
    // range and replaces it with the nearest limit. The user sizing is not limited afresh here,
    // although its maximum depends on this percentage.
    if (PostMsg(iBitmapSizePercentage >= MIN_BITMAP_SIZE_PERCENTAGE, "iBitmapSizePercentage was too small. Fixed.",
                "iBitmapSizePercentage was too small. Fixed.", POSTMSG_BETA, "", false))
        iBitmapSizePercentage = MIN_BITMAP_SIZE_PERCENTAGE;
    else if (PostMsg(iBitmapSizePercentage <= MAX_BITMAP_SIZE_PERCENTAGE, "iBitmapSizePercentage was too big. Fixed.",
                     "iBitmapSizePercentage was too big. Fixed.", POSTMSG_BETA, "", false))
        iBitmapSizePercentage = MAX_BITMAP_SIZE_PERCENTAGE;
    m_iBitmapReducedPercentage = iBitmapSizePercentage;
}

int CTool::GetMinimumUserSizingPercentageWidth() const { return MIN_USER_SIZING_PERCENTAGE; }

int CTool::GetMinimumUserSizingPercentageHeight() const { return MIN_USER_SIZING_PERCENTAGE; }

namespace {
// The percentage that keeps one image side within MAX_SCALED_IMAGE_PIXELS at the bitmap percentage.
int MaxSizingFor(int iImageSide, int iBitmapPercent)
{
    // A side of 400 pixels at a bitmap percentage of 50 is 200 pixels wide before user sizing; if
    // the limit were 1000 pixels, the answer would be 500. Both arguments must be above 0.
    return CToskerMath::ToInt(MAX_SCALED_IMAGE_PIXELS / (iBitmapPercent / 100.0 * iImageSide) * 100.0);
}
}

int CTool::GetMaximumUserSizingPercentageWidth() const
{
    // The image size is -1 until an image is known, and then only the general maximum applies.
    if (m_iImageWidth < 1 || m_iImageHeight < 1)
        return MAX_USER_SIZING_PERCENTAGE;
    int m = MaxSizingFor(m_iImageWidth, m_iBitmapReducedPercentage);
    // With the aspect ratio kept, one percentage serves both sides, so the longer side decides: a
    // 400 x 800 image is limited by its height. The width and height maximums then come out equal.
    if (m_bKeepAspectRatio)
        m = std::min(m, MaxSizingFor(m_iImageHeight, m_iBitmapReducedPercentage));
    return std::min(m, MAX_USER_SIZING_PERCENTAGE);
}

int CTool::GetMaximumUserSizingPercentageHeight() const
{
    if (m_iImageWidth < 1 || m_iImageHeight < 1)
        return MAX_USER_SIZING_PERCENTAGE;
    int m = MaxSizingFor(m_iImageHeight, m_iBitmapReducedPercentage);
    if (m_bKeepAspectRatio)
        m = std::min(m, MaxSizingFor(m_iImageWidth, m_iBitmapReducedPercentage));
    return std::min(m, MAX_USER_SIZING_PERCENTAGE);
}

bool CTool::SetUserSizingPercentages(int iWidth, int iHeight)
{
    if (PostMsg(!m_bLocked, "Tool is locked", "Tool is locked", POSTMSG_BETA, "", false))
        return false;
    if (PostMsg(!m_bKeepAspectRatio || iWidth == iHeight, "Invalid aspect ratio", "Invalid aspect ratio", POSTMSG_BETA,
                "", false))
        return false;
    // Compares the request before it is limited, so true means that the request was carried out,
    // not that the stored percentages differ from before.
    if (iWidth == m_iUserSizingPercentageWidth && iHeight == m_iUserSizingPercentageHeight)
        return false;
    // A very large image can have a maximum below the minimum. std::clamp needs its lower bound
    // not to exceed the upper, so the upper is raised and the minimum wins.
    m_iUserSizingPercentageWidth = std::clamp(iWidth, GetMinimumUserSizingPercentageWidth(),
                                              std::max(GetMinimumUserSizingPercentageWidth(),
                                                       GetMaximumUserSizingPercentageWidth()));
    m_iUserSizingPercentageHeight = std::clamp(iHeight, GetMinimumUserSizingPercentageHeight(),
                                               std::max(GetMinimumUserSizingPercentageHeight(),
                                                        GetMaximumUserSizingPercentageHeight()));
    MarkChanged();
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
    RefreshPropertiesPane();
    return true;
}

bool CTool::SetRotation(int iDegrees)
{
    if (m_bLocked)
        PostAssertion("ASSERT() failed.");
    // The stored angle is brought into the normal range too, so that equal directions compare
    // equal: a stored 370 and a requested 10 count as no change.
    m_iRotation = CToskerMath::RoundToInt(NormalizeAngle(m_iRotation));
    const int iNew = CToskerMath::RoundToInt(NormalizeAngle(iDegrees));
    if (iNew == m_iRotation)
        return false;
    m_iRotation = iNew;
    MarkChanged();
    UpdateMainImageBox();
    RefreshPropertiesPane();
    return true;
}

bool CTool::CanRotate() const { return m_bAllowRotation && !m_bLocked; }

bool CTool::SetLocked(bool bLock)
{
    if (bLock == m_bLocked)
        return false;
    m_bLocked = bLock;
    MarkChanged();
    // A locked item may not stay selected. Unlocking does not select it again.
    if (bLock && m_bSelected)
        SetSelected(false);
    RefreshPropertiesPane();
    CItemChangeBatch::UpdateSelectionPane();
    return true;
}

bool CTool::SetOpacity(double dOpacity)
{
    if (!m_bAllowOpacity)
        return false;
    // The item's minimum is applied last and therefore wins: with a minimum of 0.2, a request for
    // 0.05 gives 0.2. The comparison below uses the limited value, so a repeated request beyond a
    // limit neither marks the item nor refreshes the pane.
    const double v = std::max(m_dMinimumOpacity, std::min(dOpacity, MAXIMUM_OPACITY));
    if (v == m_dOpacity)
        return false;
    m_dOpacity = v;
    MarkChanged();
    RefreshPropertiesPane();
    return true;
}

CTool* CTool::GetRopeOrDotsRope() const
{
    if (IsRope())
        return const_cast<CTool*>(this);
    if (!IsRopeDot())
        return nullptr;
    // The lookup of slot 0 changes nothing; it is const in all but name.
    CRope* pRope = const_cast<CTool*>(this)->GetRope(0);
    CRopeServices* pRopes = GetRopeServices();
    // Needs both a rope in slot 0 and installed rope services; when either is missing, the tail is
    // reported below and the answer is null.
    if (CTool* pRopeTool = pRope && pRopes ? pRopes->AsTool(pRope) : nullptr)
        return pRopeTool;
    // The solver and the painting ask this in loops: the reports are recorded each time, the
    // beta tester is asked once while the program runs, and only after the paint or the edit.
    // The ropes are counted as GetRopeCount(true) counts them, without its box for a slot that
    // names a missing item.
    int iRopes = 0;
    // An ID the document does not hold gives index -1 and is left out of the count, as are hoses.
    for (int lID : m_alRopedTo)
        if (const int iIndex = lID > 0 && m_pDoc ? m_pDoc->GetIndexFromID(lID, false, false) : -1; iIndex >= 0)
            iRopes += m_pDoc->GetTool(iIndex)->IsHose() ? 0 : 1;
    PostMsg(false, wxString::Format("pRope is null. This is a %s connected to %d ropes.", GetName(true), iRopes), "",
            POSTMSG_RECORD_ONLY, "", false);
    PostMsg(false, "Prompting beta tester tell us about this error.", "", POSTMSG_RECORD_ONLY, "", false);
    NoteRopeNoticeOnce("Hello Beta Tester!\n\nPLEASE, PLEASE send an email to " + GetSupportContact() +
                           " telling us what you were just doing. Also mention that you saw error T8509. Thanks!",
                       MB_OK);
    return nullptr;
}

bool CTool::IsUnconnected() const
{
    if (IsRope() || m_oLinkspots.GetLinkCount() > 0)
        return false;
    // Hoses carry no forces: an item that holds only hoses counts as unconnected. A slot naming
    // an item the document does not hold still counts until the document is repaired.
    return std::none_of(std::begin(m_alRopedTo), std::end(m_alRopedTo), [&](int id) {
        if (id <= 0)
            return false;
        // Without a document no ID can be looked up, so every used slot then counts as a
        // connection.
        const int iIndex = m_pDoc ? m_pDoc->GetIndexFromID(id, false, false) : -1;
        return iIndex < 0 || !m_pDoc->GetTool(iIndex)->IsHose();
    });
}

const CScaling& CTool::GetScaling() const
{
    static const CScaling identity = MakeIdentityScaling();
    // The view's zoom is 0 until its first update, so a value above 0 shows that its scaling is
    // ready. The answer is a reference into the view: it follows later zooming and scrolling and
    // must not be kept longer than the view.
    if (m_pView && m_pView->m_oScaling.m_dZoomScaling > 0.0)
        return m_pView->m_oScaling;
    return identity;
}

// This is the document's own percentage, 150 giving 1.5, and not the view's zoom that GetScaling
// answers with.
double CTool::GetDocZoomFactor() const { return m_pDoc ? m_pDoc->m_iZoomPercent / 100.0 : 1.0; }

void CTool::RefreshPropertiesPane() const { CItemChangeBatch::RefreshPropertiesPane(); }
