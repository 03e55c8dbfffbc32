#pragma once
// The Gear Builder's preview window: paints the preview through CGraphics on the window's cairo
// context, hands the mouse to CGearPreview, shows the cursor it asks for, and holds the Zoom
// button in its top-right corner.
#include "rendering/Graphics.h"

#include <wx/panel.h>

#include <functional>

class CGearPreview;
class CToskerDoc;
class wxButton;

class CGearPreviewPanel : public wxPanel
{
public:
    CGearPreviewPanel(wxWindow* pParent, int iSide, CGearPreview& preview, CToskerDoc* pDoc);

    wxButton* GetZoomButton() const { return m_pZoomButton; }
    // Runs after every mouse event the preview handled, so the dialog can show what changed.
    std::function<void()> m_onChanged;

private:
    CGearPreview& m_preview;
    CToskerDoc* m_pDoc;
    CGraphics m_graphics;
    wxButton* m_pZoomButton = nullptr;

    void OnPaint(wxPaintEvent& event);
    void OnSize(wxSizeEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftUp(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnCaptureLost(wxMouseCaptureLostEvent& event);
    void ApplyCursor();
    void Changed();
};
