#pragma once
// The hover data tip's rules: when a tip asked for at a point shows (after the shared delay, if
// the pointer is still within its tolerance), where (22 pixels below the point), and when it
// hides (a key, the pointer leaving the tolerance rectangle, a click, a menu or a dialog coming
// up). The window and the clock are the host's: the workspace window gives a popup and a timer,
// tests a fake clock.
#include "platform/Types.h"

#include <wx/string.h>

#include <functional>
#include <vector>

class CDataTip
{
public:
    class CHost
    {
    public:
        virtual ~CHost() = default;
        virtual long long NowMs() const = 0;
        // The pointer in the parent's client coordinates, and the parent's client size.
        virtual CPoint GetCursorPos() const = 0;
        virtual CSize GetParentClientSize() const = 0;
        // OnTimer is to run once after iMs (replacing a call asked for before).
        virtual void WakeAfter(int iMs) = 0;
        virtual void ShowTip(const std::vector<wxString>& vLines, CPoint ptClient) = 0;
        virtual void HideTip() = 0;
    };

    // How far below the point the tip's top stands, and how long after a click it stays.
    static constexpr int TIP_OFFSET_Y = 22;
    static constexpr int HIDE_AFTER_CLICK_MS = 100;
    static constexpr int DEFAULT_SHOW_DELAY_MS = 500;
    static constexpr int SHORT_SHOW_DELAY_MS = 100;
    // The workspace's tip lets a resting hand wander a little more than the default.
    static constexpr int DEFAULT_TOLERANCE = 2;
    static constexpr int WORKSPACE_TOLERANCE = 4;

    void SetHost(CHost* pHost) { m_pHost = pHost; }
    CHost* GetHost() const { return m_pHost; }

    // The delay every tip waits before it shows: 500 ms, 100 once the Gear Importer has been
    // opened.
    static int GetShowDelay() { return s_iShowDelayMs; }
    static void SetShowDelay(int iMs) { s_iShowDelayMs = iMs; }

    // The lines the tip shows, in order.
    std::vector<wxString> m_vLines;
    // Asked as the delay runs out: whether what the lines describe is still there (an item
    // deleted meanwhile is not). Unset, the lines always show.
    std::function<bool()> m_fnStillThere;
    bool m_bOn = true;
    // Pixels each way the pointer may move before the tip hides.
    int m_iTolerance = DEFAULT_TOLERANCE;

    void ClearTipPoint() { m_ptTip = CPoint(-1, -1); }
    CPoint GetTipPoint() const { return m_ptTip; }
    // While the tip is on and the point lies in the parent's client area: remembers the point
    // and the pointer and starts the show delay again.
    void SetTipPoint(CPoint pt);
    // The host's timer ran out.
    void OnTimer();
    // The pointer moved (client coordinates of the parent).
    void OnMouseMove(CPoint ptCursor);
    void OnKey();
    void OnClick();
    // Something else took the screen (a menu, a dialog, a scroll) or a key was pressed: the tip
    // hides, and asks to show it again are ignored until the pointer has moved from where it is.
    void Dismiss();

    bool IsShown() const { return m_bShown; }
    bool IsWaitingToShow() const { return m_llShowAt >= 0; }
    CPoint GetShownAt() const { return m_ptShownAt; }

private:
    bool IsWithinTolerance(CPoint ptCursor) const;
    void HideNow();

    static inline int s_iShowDelayMs = DEFAULT_SHOW_DELAY_MS;
    CHost* m_pHost = nullptr;
    CPoint m_ptTip{-1, -1};
    CPoint m_ptCursor{-1, -1};
    CPoint m_ptShownAt{-1, -1};
    // Where the pointer stood when the tip was dismissed; held back while it stays there.
    CPoint m_ptDismissedAt{-1, -1};
    bool m_bDismissed = false;
    long long m_llShowAt = -1;
    long long m_llHideAt = -1;
    bool m_bShown = false;
};
