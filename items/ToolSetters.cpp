// Permission, mirror, strength and friction setters of an item.
#include "foundation/FailureReport.h"
#include "items/Tool.h"

#include <algorithm>

namespace {
// Setters on a locked item should not be reached from the user interface; they still store.
void NoteIfLocked(bool bLocked)
{
    if (bLocked)
        PostAssertion("ASSERT() failed.");
}
}

void CTool::SetAllowSizing(bool bAllow)
{
    NoteIfLocked(m_bLocked);
    m_bAllowSizing = bAllow;
}

void CTool::SetMaintainAspectRatio(bool bKeep)
{
    NoteIfLocked(m_bLocked);
    m_bKeepAspectRatio = bKeep;
}

void CTool::SetAllowRotation(bool bAllow)
{
    NoteIfLocked(m_bLocked);
    m_bAllowRotation = bAllow;
}

void CTool::SetAllowFlipping(bool bAllow)
{
    NoteIfLocked(m_bLocked);
    m_bAllowFlipping = bAllow;
}

void CTool::SetAlwaysDisplayOpacityProperty(bool bAlways)
{
    if (!m_bAllowOpacity)
        PostAssertion("ASSERT() failed.");
    m_bAlwaysDisplayOpacityProperty = bAlways;
}

bool CTool::SetFlipped(bool bFlip)
{
    NoteIfLocked(m_bLocked);
    if (bFlip == m_bFlipped)
        return false;
    m_bFlipped = bFlip;
    MarkChanged();
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
    RefreshPropertiesPane();
    return true;
}

void CTool::SetStrength(double dNewtons)
{
    NoteIfLocked(m_bLocked);
    if (dNewtons != NO_STRENGTH && !(dNewtons >= MIN_STRENGTH_NS && dNewtons <= MAX_STRENGTH_NS))
        PostAssertion("ASSERT() failed.");
    if (dNewtons == m_dStrength)
        return;
    m_dStrength = dNewtons;
}

void CTool::SetFriction(double dFriction)
{
    NoteIfLocked(m_bLocked);
    if (dFriction == m_dFriction)
        return;
    m_dFriction = dFriction;
}

void CTool::ClampFriction()
{
    if (m_dFriction == NO_FRICTION)
        m_dMinimumFriction = m_dMaximumFriction = NO_FRICTION;
    if (m_iRopesTo == 0)
        m_dFriction = m_dMinimumFriction = m_dMaximumFriction = NO_FRICTION;
    else if ((m_uiRopeAttribs & RCA_END_OF_ROPE_ONLY) || m_bIsPuller || m_bIsKnot)
        m_dFriction = m_dMinimumFriction = m_dMaximumFriction = 1.0;
    // A limit of -1 is no limit: a gear item's limits arrive after its common record, and its
    // friction must not be lost to limits it does not have yet.
    if (m_dMinimumFriction != NO_FRICTION)
        m_dFriction = std::max(m_dFriction, m_dMinimumFriction);
    if (m_dMaximumFriction != NO_FRICTION)
        m_dFriction = std::min(m_dFriction, m_dMaximumFriction);
}

bool CTool::CanHaveWeight() const
{
    if (m_bIsPuller || m_bIsAnchor || m_bLocked)
        return false;
    if (m_iRopesTo != 0)
        return true;
    return m_oLinkspots.GetUsedCount() > 0 &&
           m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo != LINKSPOT_CONNECTS_TO_FIRE_HOSE;
}
