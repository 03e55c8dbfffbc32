#pragma once
// The splash: a picture with one status line under it, shown over the workspace while the
// program starts. It stays at least two seconds and at most twenty. Turning it off early does
// not wait on the spot: the window side's one-shot timer finishes the hide when the two seconds
// are up, so the program keeps answering meanwhile.
#include "foundation/Stopwatch.h"
#include "platform/Types.h"

#include <wx/string.h>

#include <functional>

class CGraphics;

constexpr int SPLASH_IMAGE_RESOURCE = 530;
constexpr int SPLASH_IMAGE_WIDTH = 800;
constexpr int SPLASH_IMAGE_HEIGHT = 685;
constexpr int SPLASH_MINIMUM_MS = 2000;
constexpr int SPLASH_MAXIMUM_MS = 20000;

class CSplashScreen
{
public:
    // On with the drawing layer it is painted with, or off with null.
    void SetDisplay(bool bOn, CGraphics* pGraphics);
    // Shows a status text on the splash (the window repaints); after twenty seconds the splash
    // turns itself off.
    void Draw(const wxString& sText);
    // The hide timer fired: finishes a hide that waited for the two seconds.
    void OnHideTimer();

    bool IsDisplayed() const { return m_bDisplay; }
    bool IsHidePending() const { return m_bHidePending; }
    const wxString& GetText() const { return m_sText; }

    // Lays the picture and the text out for a client area and screen height (window pixels).
    void Place(CSize sizeClient, int iScreenHeight);
    // Paints the splash on a drawing that the window has begun.
    void Paint(CGraphics& g) const;

    // The window side: starts a one-shot timer of that many milliseconds that calls OnHideTimer,
    // and repaints the area the splash covers. With no timer a hide finishes at once.
    std::function<void(int)> m_fnStartHideTimer;
    std::function<void()> m_fnRefresh;

    bool m_bDisplay = false;
    double m_dScale = 0.0;
    CPoint m_ptImageCenter;
    CPoint m_ptText;
    CGraphics* m_pGraphics = nullptr;   // not owned
    CTimer m_oTimer;

private:
    void FinishHide();
    void Refresh() const
    {
        if (m_fnRefresh)
            m_fnRefresh();
    }

    bool m_bHidePending = false;
    wxString m_sText;
};
