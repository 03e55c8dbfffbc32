// The Connections tab: adding, deleting and stepping through gear connections, their options,
// the one connects-to kind of them all, and the sound.
#include "gear_builder/GearBuilderShell.h"

#include "foundation/FailureReport.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "view/ToskerView.h"
#include "app/GlobalAccessors.h"

#include <algorithm>

namespace {

// The alignment windows of the out-of-alignment list, in its order; "0 degrees" is kept as 359..1
// and "Any Angle" as -179..179, as gear files store them.
struct AlignmentWindow
{
    // Can be greater than max: the first window, 359..1, crosses zero, so a plain test of min <=
    // angle <= max would accept no angle there.
    int min;
    int max;
};
// Indexed directly by the selected entry of IDC_GB_ALIGNMENT, so this order and the list's must
// change together. Entry 1 is -15..15, the window ResetLinkspot gives.
constexpr AlignmentWindow kWindows[] = {{359, 1}, {-15, 15}, {-30, 30}, {-45, 45}, {-60, 60}, {-179, 179}};

// Leaves m_bDefined, the links and m_enumConnectsTo as they are; a caller that needs those changed
// does it itself.
void ResetLinkspot(CLinkspot& ls, int iMaxLinks)
{
    ls.m_bOpens = false;
    ls.m_iAngle = 0;
    ls.m_iAlignmentMin = -15;
    ls.m_iAlignmentMax = 15;
    ls.m_ptLocation = CPoint(-1, -1);
    ls.m_iMaxLinks = iMaxLinks;
}

// True when i can be used as a slot index. Anything else, including the -1 of an empty selection,
// is reported through PostMsg.
bool SelectionInRange(int i)
{
    return !PostMsg(i >= 0 && i < MAX_LINKSPOTS_PER_TOOL,
                    "m_iGearLinkspotSelected is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).",
                    "m_iGearLinkspotSelected is out of range (0-MAX_LINKSPOTS_PER_TOOL - 1).", POSTMSG_BETA, "", true);
}
}

// Fits the connections to the main image and compacts them. Take slot numbers after this call, not
// before: OnAddGearConnectionButton looks for its free slot afterwards, and OnGearDeleteButton
// drops its selection.
void CGearBuilderShell::FixGearConnections()
{
    CAddin* p = GetTool();
    // Without a main image there is no size to clamp to, and the unused slots are not reset or
    // compacted either.
    if (!p || !m_preview.HasMainImage())
        return;
    const int W = p->m_iImageWidth;
    const int H = p->m_iImageHeight;
    for (CLinkspot& ls : p->m_oLinkspots.m_aLinkspot)
    {
        if (ls.m_bDefined)
        {
            // Both ends are allowed: in an image 200 wide, -4 becomes 0 and 230 becomes 200.
            // std::clamp needs its lower bound to be no greater than its upper one, so W and H
            // must not be negative.
            ls.m_ptLocation.x = std::clamp(ls.m_ptLocation.x, 0, W);
            ls.m_ptLocation.y = std::clamp(ls.m_ptLocation.y, 0, H);
        }
        else
            ResetLinkspot(ls, 2);
    }
    p->m_oLinkspots.Compact();
}

void CGearBuilderShell::OnAddGearConnectionButton()
{
    CAddin* p = GetTool();
    if (!p)
        return;
    FixGearConnections();
    int iFree = -1;
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL && iFree < 0; ++i)
        if (!p->m_oLinkspots.m_aLinkspot[i].m_bDefined)
            iFree = i;
    if (iFree < 0)
    {
        UpdateGearConnectionControls();
        KvMessageBox(wxString::Format("No more gear connections can be added. The maximum is %d.", MAX_LINKSPOTS_PER_TOOL),
                     MB_OK);
        return;
    }
    CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[iFree];
    ResetLinkspot(ls, 1);
    // ResetLinkspot does not touch the links, so whatever the slot held before has to be cleared
    // here.
    ls.m_iLinkCount = 0;
    for (CLink& link : ls.m_aLink)
        link = CLink();
    const CRect& rc = m_preview.m_rectPreview;
    // Starts in the middle of the preview, converted because m_ptLocation is kept in image
    // coordinates.
    ls.m_ptLocation = CPoint(m_preview.PreviewToImageX(rc.left + rc.Width() / 2),
                             m_preview.PreviewToImageY(rc.top + rc.Height() / 2));
    ls.m_bDefined = true;
    m_iGearLinkspotSelected = iFree;
    // m_bDefined is already set, so the new connection is counted and 1 means it is the first. A
    // sound other than entry 0 is kept.
    if (p->m_oLinkspots.GetUsedCount() == 1 && GetForm().GetSelection(IDC_GB_SOUND) == 0)
        GetForm().SetSelection(IDC_GB_SOUND, GetEntryOfSound(SOUND_CLICK));
    m_bModified = true;
    ShowHideControls(-1);
    UpdateGearConnectionControls();
    DrawWindow();
}

void CGearBuilderShell::OnGearDeleteButton()
{
    CAddin* p = GetTool();
    const int i = m_iGearLinkspotSelected;
    if (!p || PostMsg(i >= 0 && i < MAX_LINKSPOTS_PER_TOOL, wxString::Format("m_iGearLinkspotSelected is %d", i),
                      wxString::Format("m_iGearLinkspotSelected is %d", i), POSTMSG_BETA, "", true))
        return;
    if (!p->m_oLinkspots.m_aLinkspot[i].m_bDefined)
        PostAssertion("ASSERT() failed.");
    if (KvMessageBox("Delete the selected gear connection?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Clearing the flag frees the slot; FixGearConnections then resets its options if there is a
    // main image.
    p->m_oLinkspots.m_aLinkspot[i].m_bDefined = false;
    FixGearConnections();
    // The old index and any drag must not outlive the connection. ShowHideControls below selects
    // the first one that is left.
    m_iGearLinkspotSelected = -1;
    m_preview.m_iLinkspotDragging = -1;
    m_preview.m_ptLastMouse = CPoint(-1, -1);
    UpdateGearConnectionControls();
    if (p->m_oLinkspots.GetUsedCount() == 0)
        GetForm().SetSelection(IDC_GB_SOUND, 0);
    m_bModified = true;
    ShowHideControls(-1);
    DrawWindow();
}

// Steps to the next defined slot and wraps round: with 0, 1 and 3 in use, 1 leads to 3, and 3
// leads to 0 through the second loop. A selection of -1 starts the search at slot 0. Only the
// selection moves, so m_bModified is not set.
void CGearBuilderShell::OnNextGearConnectionButton()
{
    CAddin* p = GetTool();
    if (!p || p->m_oLinkspots.GetUsedCount() < 2)
        return;
    int iNext = -1;
    for (int i = m_iGearLinkspotSelected + 1; i < MAX_LINKSPOTS_PER_TOOL && iNext < 0; ++i)
        if (p->m_oLinkspots.m_aLinkspot[i].m_bDefined)
            iNext = i;
    for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL && iNext < 0; ++i)
        if (p->m_oLinkspots.m_aLinkspot[i].m_bDefined)
            iNext = i;
    m_iGearLinkspotSelected = iNext;
    UpdateGearConnectionControls();
    ShowHideControls(-1);
    DrawWindow();
}

void CGearBuilderShell::OnGearOpensCheck()
{
    if (!GetTool() || !SelectionInRange(m_iGearLinkspotSelected))
        return;
    GetTool()->m_oLinkspots.m_aLinkspot[m_iGearLinkspotSelected].m_bOpens = GetForm().IsChecked(IDC_GB_CONNECTION_OPENS);
    m_bModified = true;
}

void CGearBuilderShell::OnGearAngleChange()
{
    if (!GetTool() || !SelectionInRange(m_iGearLinkspotSelected))
        return;
    CLinkspot& ls = GetTool()->m_oLinkspots.m_aLinkspot[m_iGearLinkspotSelected];
    // No selection counts as entry 0, the 359..1 window.
    const int iEntry = std::max(GetForm().GetSelection(IDC_GB_ALIGNMENT), 0);
    if (iEntry < static_cast<int>(std::size(kWindows)))
    {
        ls.m_iAlignmentMin = kWindows[iEntry].min;
        ls.m_iAlignmentMax = kWindows[iEntry].max;
    }
    else
        PostMsg(false, "Unhandled case (GetCurSel())", "An \"invalid case\" error occurred (connection angle).",
                POSTMSG_ERROR, "", true);
    m_bModified = true;
}

void CGearBuilderShell::OnGearMaxLinksChange()
{
    if (!GetTool() || !SelectionInRange(m_iGearLinkspotSelected))
        return;
    const int iEntry = GetForm().GetSelection(IDC_GB_MAX_LINKS);
    // Entries count from 0 and links from 1, so entry 0 gives 1 link and entry 1 gives 2, up to
    // MAX_LINKS_PER_LINKSPOT. No selection also gives 1.
    GetTool()->m_oLinkspots.m_aLinkspot[m_iGearLinkspotSelected].m_iMaxLinks =
        iEntry < 0 ? 1 : std::min(iEntry + 1, MAX_LINKS_PER_LINKSPOT);
    m_bModified = true;
}

void CGearBuilderShell::OnSelchangeConnectsToCombo()
{
    CAddin* p = GetTool();
    if (!p)
        return;
    const int iKind = GetForm().GetSelection(IDC_GB_CONNECTS_TO);
    // Unused slots get the kind too, and since ResetLinkspot leaves that field alone, adding a
    // connection does not bring back another kind.
    if (iKind >= 0 && p->m_oLinkspots.GetUsedCount() > 0)
        for (CLinkspot& ls : p->m_oLinkspots.m_aLinkspot)
            ls.m_enumConnectsTo = iKind;
    FillConnectsToCombo();
    m_bModified = true;
    ShowHideControls(-1);
}

// Plays the chosen sound as a sample when there is a view; the choice itself stays in the combo
// box, and only m_bModified is set here.
void CGearBuilderShell::OnSelchangeGearSoundCombo()
{
    const int iSound = GetSoundOfEntry(GetForm().GetSelection(IDC_GB_SOUND));
    if (iSound < 0)
        PostMsg(false, "Unhandled case (GetCurSel())", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
    else if (iSound != SOUND_NONE)
        if (CToskerView* pView = GetView())
            pView->PlayWave(iSound, SOUND_NONE);
    m_bModified = true;
    ShowHideControls(-1);
}

// True means the id is one of this tab's controls, even when its handler returned early and
// changed nothing.
bool CGearBuilderShell::OnConnectionControl(int iId)
{
    switch (iId)
    {
    case IDC_GB_ADD_CONNECTION: OnAddGearConnectionButton(); return true;
    case IDC_GB_DELETE_CONNECTION: OnGearDeleteButton(); return true;
    case IDC_GB_NEXT_CONNECTION: OnNextGearConnectionButton(); return true;
    case IDC_GB_CONNECTION_OPENS: OnGearOpensCheck(); return true;
    case IDC_GB_ALIGNMENT: OnGearAngleChange(); return true;
    case IDC_GB_MAX_LINKS: OnGearMaxLinksChange(); return true;
    case IDC_GB_CONNECTS_TO: OnSelchangeConnectsToCombo(); return true;
    case IDC_GB_SOUND: OnSelchangeGearSoundCombo(); return true;
    default: return false;
    }
}
