#pragma once
// Where the main window stands between runs: whether it was maximised and, kept apart from that,
// its restored place and size, so that a window closed maximised comes back maximised and still
// returns to its own size when the user restores it. Stored with the pane layout under the
// workspace base's "WindowPlacement".
#include "platform/Types.h"

#include <wx/string.h>

class CWindowPlacement
{
public:
    // The stored placement; nothing stored (a first start, a new build) leaves m_bStored clear.
    static CWindowPlacement Load(const wxString& sWorkspaceBase);
    void Save(const wxString& sWorkspaceBase) const;

    // The window as it closes: maximised or not; a minimised window keeps the state it had
    // before. The place is taken only from a window that is neither.
    void NoteClosing(bool bMaximized, bool bIconized, const CRect& rcWindow);
    // A restored window moved or was sized.
    void NoteRestored(const CRect& rcWindow);

    bool m_bStored = false;
    bool m_bMaximized = false;
    bool m_bHasRestored = false;
    CRect m_rcRestored;

    // "ShowCmd" as the stored layouts hold it.
    enum : int
    {
        SHOW_NORMAL = 1,
        SHOW_MINIMIZED = 2,
        SHOW_MAXIMIZED = 3,
    };
};
