/*
 * Runs the splash as a small state machine: off, shown, or shown with a hide pending. SetDisplay
 * starts the clock and later either hides at once or leaves the rest to OnHideTimer; both ways end
 * in FinishHide, which resets the state. Draw changes the status line and tests the upper time
 * limit. Place must have set the scale and positions before Paint uses them.
 */
#include "app/SplashScreen.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "rendering/Graphics.h"

#include <algorithm>

void CSplashScreen::SetDisplay(bool bOn, CGraphics* pGraphics)
{
    if (bOn)
    {
        if (m_bDisplay || !pGraphics)
            PostAssertion("ASSERT() failed.");
        m_bHidePending = false;
        m_sText.clear();
        m_oTimer.Start();
        m_pGraphics = pGraphics;
        m_bDisplay = true;
        return;
    }
    if (!m_bDisplay || m_bHidePending)
        return;
    if (pGraphics)
        PostAssertion("ASSERT() failed.");
    const int iElapsed = m_oTimer.GetElapsed();
    if (iElapsed < SPLASH_MINIMUM_MS && m_fnStartHideTimer)
    {
        // Set before the timer starts, because OnHideTimer ignores a call with no hide pending.
        // After 1500 ms, for example, the timer is asked for the remaining 500 ms.
        m_bHidePending = true;
        m_sText = "Processing...";
        Refresh();
        m_fnStartHideTimer(SPLASH_MINIMUM_MS - iElapsed);
        return;
    }
    FinishHide();
}

void CSplashScreen::OnHideTimer()
{
    if (m_bHidePending)
        FinishHide();
}

void CSplashScreen::FinishHide()
{
    m_oTimer = CTimer();
    m_bHidePending = false;
    m_pGraphics = nullptr;
    m_bDisplay = false;
    m_sText.clear();
    Refresh();
}

void CSplashScreen::Draw(const wxString& sText)
{
    if (!m_bDisplay)
        return;
    if (!m_pGraphics)
        PostAssertion("ASSERT() failed.");
    // While a hide is pending, "Processing..." stays and new texts are dropped.
    if (!m_bHidePending)
        m_sText = sText;
    Refresh();
    if (m_oTimer.GetElapsed() >= SPLASH_MAXIMUM_MS)
        SetDisplay(false, nullptr);
}

void CSplashScreen::Place(CSize sizeClient, int iScreenHeight)
{
    const int h = sizeClient.cy;
    m_dScale = CToskerMath::Round(iScreenHeight * 0.38, 1) / SPLASH_IMAGE_HEIGHT;
    if (m_dScale * SPLASH_IMAGE_HEIGHT < 400)
        m_dScale = 400.0 / SPLASH_IMAGE_HEIGHT;
    // Applied last, so fitting the window wins over the 400 pixel minimum. In a client area 400
    // high the picture is at most 360 high; a quarter of the 40 left, 10, is then the gap above
    // it.
    m_dScale = std::min(m_dScale, 0.9 * h / SPLASH_IMAGE_HEIGHT);
    const double dFree = (h - SPLASH_IMAGE_HEIGHT * m_dScale) * 0.25;
    const int iUp = dFree < 0 ? 0 : static_cast<int>(CToskerMath::Round(dFree, 1));
    m_ptImageCenter = CPoint(sizeClient.cx / 2, h / 2 - iUp);
    m_ptText = CPoint(m_ptImageCenter.x + static_cast<int>(CToskerMath::Round(-227 * m_dScale, 1)),
                      m_ptImageCenter.y + static_cast<int>(CToskerMath::Round(-22 * m_dScale, 1)));
}

void CSplashScreen::Paint(CGraphics& g) const
{
    if (!m_bDisplay)
        return;
    g.Clear(RGB(255, 255, 255));
    g.DrawPngResource(SPLASH_IMAGE_RESOURCE, m_ptImageCenter, true, 0.0, m_dScale, 1.0);
    g.DrawTextG(m_sText, m_ptText, 12 * m_dScale, FONT_WEIGHT_NORMAL, 0.0, RGB(128, 128, 128), ALIGNMENT_LEFT, nullptr,
               nullptr, false, "Arial");
}
