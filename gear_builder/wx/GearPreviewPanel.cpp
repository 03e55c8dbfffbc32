/*
 * Connects a wxWidgets panel to a CGearPreview that it refers to but does not own. The mouse
 * handlers translate an event into a preview call and then run Changed(), which sets the cursor,
 * tells the dialog and repaints if the preview asks for it. OnPaint() lends the window's cairo
 * context to m_graphics for a single DrawWindow() call. The constructor and OnSize() keep the
 * preview's rectangle equal to the panel's area.
 */
#include "gear_builder/wx/GearPreviewPanel.h"

#include "gear_builder/GearBuilderIds.h"
#include "gear_builder/GearPreview.h"
#include "gear_builder/GearPreviewGraphics.h"

#include <wx/button.h>
#include <wx/dcbuffer.h>
#include <wx/graphics.h>

CGearPreviewPanel::CGearPreviewPanel(wxWindow* pParent, int iSide, CGearPreview& preview, CToskerDoc* pDoc)
    : wxPanel(pParent, IDC_GB_PREVIEW, wxDefaultPosition, wxSize(iSide, iSide), wxBORDER_NONE | wxWANTS_CHARS),
      m_preview(preview), m_pDoc(pDoc)
{
    // wxAutoBufferedPaintDC needs this style; it also stops the background from being erased
    // before each paint, which would flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetMinSize(wxSize(iSide, iSide));
    // Made before OnSize() is bound, because that handler dereferences the button. The panel is
    // its parent and destroys it.
    m_pZoomButton = new wxButton(this, IDC_GB_ZOOM, "Zoom...", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    m_graphics.Initialize(CRect(0, 0, iSide, iSide), false);
    Bind(wxEVT_PAINT, &CGearPreviewPanel::OnPaint, this);
    Bind(wxEVT_SIZE, &CGearPreviewPanel::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CGearPreviewPanel::OnLeftDown, this);
    Bind(wxEVT_LEFT_UP, &CGearPreviewPanel::OnLeftUp, this);
    Bind(wxEVT_MOTION, &CGearPreviewPanel::OnMotion, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CGearPreviewPanel::OnCaptureLost, this);
    m_preview.m_rectPreview = CRect(0, 0, iSide, iSide);
}

void CGearPreviewPanel::OnSize(wxSizeEvent& event)
{
    const wxSize size = GetClientSize();
    m_preview.m_rectPreview = CRect(0, 0, size.x, size.y);
    const wxSize button = m_pZoomButton->GetBestSize();
    // Inside the top-right corner of the preview.
    m_pZoomButton->SetSize(size.x - button.x - 1, 1, button.x, button.y);
    event.Skip();
}

void CGearPreviewPanel::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
    // The cast holds only where the native context is a cairo_t, as with the cairo renderer on
    // GTK.
    cairo_t* cr = gc ? static_cast<cairo_t*>(gc->GetNativeContext()) : nullptr;
    if (!cr)
        return;
    const wxSize size = GetClientSize();
    m_graphics.SetWindowContext(cr);
    m_graphics.ResizeTarget(size.x, size.y);
    CGraphicsPreviewPainter painter(m_graphics, m_pDoc);
    m_preview.DrawWindow(painter);
    // The context dies with gc when this method returns, so m_graphics must not keep the pointer.
    m_graphics.SetWindowContext(nullptr);
}

void CGearPreviewPanel::Changed()
{
    ApplyCursor();
    if (m_onChanged)
        m_onChanged();
    // Read after the callback, so a redraw requested from there is painted in the same pass.
    if (m_preview.m_bNeedsRedraw)
    {
        Refresh(false);
        // Paints at once instead of waiting for the event queue, so the picture keeps up with a
        // drag.
        Update();
    }
}

void CGearPreviewPanel::ApplyCursor()
{
    switch (m_preview.m_eCursor)
    {
    case PreviewCursor::Arrow: SetCursor(wxCursor(wxCURSOR_ARROW)); break;
    case PreviewCursor::Dragging: SetCursor(wxCursor(wxCURSOR_SIZING)); break;
    case PreviewCursor::CanDrag: SetCursor(wxCursor(wxCURSOR_HAND)); break;
    case PreviewCursor::Rotating: SetCursor(wxCursor(wxCURSOR_CROSS)); break;
    }
}

void CGearPreviewPanel::OnLeftDown(wxMouseEvent& event)
{
    SetFocus();
    // With the capture, motion and the release still arrive here when the pointer leaves the
    // panel.
    if (!HasCapture())
        CaptureMouse();
    m_preview.OnLButtonDown(CPoint(event.GetX(), event.GetY()), event.ShiftDown());
    Changed();
}

void CGearPreviewPanel::OnLeftUp(wxMouseEvent& event)
{
    if (HasCapture())
        ReleaseMouse();
    m_preview.OnLButtonUp(CPoint(event.GetX(), event.GetY()));
    Changed();
}

void CGearPreviewPanel::OnMotion(wxMouseEvent& event)
{
    // Motion counts as a drag only if the press began here: a button pressed elsewhere and moved
    // in has no capture.
    m_preview.OnMouseMove(CPoint(event.GetX(), event.GetY()), event.LeftIsDown() && HasCapture(), event.ShiftDown());
    Changed();
}

void CGearPreviewPanel::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    // The capture is already gone, so there is nothing to release; the drag is ended with a point
    // outside the preview, whose rectangle starts at 0, 0.
    m_preview.OnLButtonUp(CPoint(-1, -1));
    Changed();
}
