/*
 * Loads and saves a window's placement through the settings store. Load and NoteRestored apply the
 * same minimum size, so a rectangle that is too small is neither read back nor remembered. The
 * show state travels separately and is kept even when no usable rectangle is known.
 */
#include "app/WindowPlacement.h"

#include "platform/Settings.h"

namespace {
const int kMissing = -123;
// A stored size below this is not a window someone worked in (a damaged value).
const int kMinimumWidth = 320;
const int kMinimumHeight = 240;

wxString Section(const wxString& sBase) { return sBase + "\\WindowPlacement"; }
}

CWindowPlacement CWindowPlacement::Load(const wxString& sWorkspaceBase)
{
    CSettingsStore& s = GetSettings();
    const wxString sSection = Section(sWorkspaceBase);
    CWindowPlacement p;
    // A missing "ShowCmd" means nothing was stored, and the other values are then not looked at.
    const int iShow = s.GetInt(sSection, "ShowCmd", kMissing);
    if (iShow == kMissing)
        return p;
    p.m_bStored = true;
    p.m_bMaximized = iShow == SHOW_MAXIMIZED;
    const int iWidth = s.GetInt(sSection, "Width", 0);
    const int iHeight = s.GetInt(sSection, "Height", 0);
    // A missing width or height reads as 0 and fails the minimum. "Left" is tested for presence
    // because 0 is a valid position.
    if (s.HasValue(sSection, "Left") && iWidth >= kMinimumWidth && iHeight >= kMinimumHeight)
    {
        const int x = s.GetInt(sSection, "Left", 0);
        const int y = s.GetInt(sSection, "Top", 0);
        p.m_bHasRestored = true;
        p.m_rcRestored = CRect(x, y, x + iWidth, y + iHeight);
    }
    return p;
}

void CWindowPlacement::Save(const wxString& sWorkspaceBase) const
{
    CSettingsStore& s = GetSettings();
    const wxString sSection = Section(sWorkspaceBase);
    s.SetInt(sSection, "ShowCmd", m_bMaximized ? SHOW_MAXIMIZED : SHOW_NORMAL);
    // Returning here leaves a rectangle stored earlier untouched.
    if (!m_bHasRestored)
        return;
    s.SetInt(sSection, "Left", m_rcRestored.left);
    s.SetInt(sSection, "Top", m_rcRestored.top);
    s.SetInt(sSection, "Width", m_rcRestored.Width());
    s.SetInt(sSection, "Height", m_rcRestored.Height());
}

void CWindowPlacement::NoteClosing(bool bMaximized, bool bIconized, const CRect& rcWindow)
{
    if (bIconized)
        return;
    m_bMaximized = bMaximized;
    // A maximised rectangle would overwrite the size to restore to.
    if (!bMaximized)
        NoteRestored(rcWindow);
}

void CWindowPlacement::NoteRestored(const CRect& rcWindow)
{
    if (rcWindow.Width() < kMinimumWidth || rcWindow.Height() < kMinimumHeight)
        return;
    m_bHasRestored = true;
    m_rcRestored = rcWindow;
}
