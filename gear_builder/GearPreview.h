#pragma once
// The Gear Builder's square preview of the gear under edit, without its window: how gear-image
// pixels map to preview pixels and back, where the image sits and scrolls, what is drawn in which
// order (the image, its frame, connections and rotators, the tension midline, the force label,
// the measurement grid, the icon and the sample ropes), and the mouse, arrow-key and scroll-bar
// editing of connections, rope points, midline ends and the custom force label.
//
// Points given to the mouse handlers and PreviewToImageX/Y are in the coordinates the preview
// rectangle m_rectPreview is given in (the window's own when the rectangle starts at 0, 0).
#include "platform/Types.h"

#include <wx/string.h>

class CAddin;
class CGearBuilder;
class CPreviewPainter;
class CToskerDoc;

// The preview's picture resources.
enum : int
{
    IDB_GB_PREVIEW_BACKGROUND = 505,
    IDB_GB_ROTATOR_SELECTED = 507,
    IDB_GB_ROTATOR = 510,
    IDB_GB_RATCHET_CHEVRON = 511,
};

// The cursor the preview asks for.
enum class PreviewCursor
{
    Arrow,
    Dragging,     // four arrows: something is being dragged
    CanDrag,      // four arrows with a pointer: something under the mouse can be dragged
    Rotating,     // a circular arrow: over or dragging a rotator
};

// One scroll bar as the preview sets it.
struct CPreviewScrollBar
{
    bool m_bEnabled = false;
    int m_iMin = 0;
    int m_iMax = 0;
    int m_iPage = 0;
    int m_iPos = 0;
};

// Scroll requests, as a scroll bar sends them.
enum class PreviewScroll
{
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    Thumb,      // thumb position or thumb track: iThumb is the position
    Top,
    Bottom,
    End,        // the end of scrolling: nothing moves
};

class CGearPreview
{
public:
    explicit CGearPreview(CGearBuilder& builder);

    // --- Zoom -------------------------------------------------------------------------------

    // The zoom the preview follows: the document's when there is one, else its own.
    int GetZoom() const;
    void SetZoom(int iPercent);
    CToskerDoc* m_pDoc = nullptr;
    // Horizontal pixels per logical inch of the main window.
    int m_iDpiX = 96;

    // --- Mapping ----------------------------------------------------------------------------

    // 100 less the reduction typed on the Graphics tab, kept within 5 .. 200 without a word (this
    // is asked while painting; typing refuses a bad reduction, see CheckReductionText).
    int GetImageScalePercent() const;
    bool HasMainImage() const;
    // (0, 0) without an image; the image's own size at actual size; else scaled by zoom and scale.
    void GetDisplayedImageSize(int* piWidth, int* piHeight) const;
    int ImageToPreviewX(int x) const;
    int ImageToPreviewY(int y) const;
    int PreviewToImageX(int x) const;
    int PreviewToImageY(int y) const;
    int GetMarkSize() const;
    int GetScrollMargin() const;
    // Centres the image and sets both scroll bars, then redraws.
    void UpdateScrollBars();
    // Keeps a rope far end on the border of the band round the displayed image.
    void ClampRopeEndPoint(CPoint* pPoint) const;
    // The rotator handle of a gear connection, preview pixels; (-1, -1) with a report when it has none.
    CPoint GetGearLinkspotRotator(int iLinkspot) const;
    // Puts rope points at their defaults where unset and keeps them on and round the image.
    void SetDefaultRopePoints();

    // --- Drawing ----------------------------------------------------------------------------

    // The whole preview; nothing while a file is read or the painter has no target.
    void DrawWindow(CPreviewPainter& painter);

    // --- Hit tests (points as the mouse gives them) -----------------------------------------

    int IsOverRotator(CPoint pt) const;
    int GetLinkspotAtPoint(CPoint pt) const;
    int GetRopePointAtPoint(CPoint pt) const;
    int GetMidlineEndAtPoint(CPoint pt) const;
    int IsOverForceLabel(CPoint pt) const;
    // The item's point that m_iRopeDraggingEnd stands for, and the one moved with it (or null).
    CPoint* GetRopePointBeingDragged(CPoint** ppAlsoMovePoint);

    // --- Mouse, keys and scroll bars ----------------------------------------------------------

    void OnLButtonDown(CPoint pt, bool bShift);
    void OnMouseMove(CPoint pt, bool bLeftDown, bool bShift);
    void OnLButtonUp(CPoint pt);
    // An arrow key while the button is held: true when it nudged something.
    bool OnArrowKey(int dx, int dy);
    void OnScroll(bool bVertical, PreviewScroll eRequest, int iThumb = 0);
    // One drag step of a gear connection, to the mouse point in image pixels.
    void DragGearConnection(CPoint ptImage, int iLinkspot);
    // Shows where connection iLinkspot lies (the location text); -1 does nothing.
    void DisplayGearConnectionLocation(int iLinkspot);
    // Clears every drag and the stored label box (another item is shown).
    void ResetEditState();

    // --- State ------------------------------------------------------------------------------

    CRect m_rectPreview;
    int m_iOriginX = 0;
    int m_iOriginY = 0;
    CPreviewScrollBar m_hScroll;
    CPreviewScrollBar m_vScroll;
    PreviewCursor m_eCursor = PreviewCursor::Arrow;
    // Set whenever the preview wants repainting; the window repaints and clears it.
    bool m_bNeedsRedraw = false;

    CPoint m_ptLastMouse{-1, -1};   // image pixels
    bool m_bRotatingLinkspot = false;
    int m_iLinkspotDragging = -1;
    int m_iRopeDraggingEnd = 0;
    int m_iMidlineDragging = 0;
    bool m_bDraggingForceLabel = false;
    CPoint m_ptForceLabelOffset{0, 0};
    CPoint m_aForceLabelBox[4] = {};
    bool m_bShiftDown = false;

private:
    // The steps of OnMouseMove, one per tab that edits in the preview.
    void MouseMoveOnConnections(CPoint pt, CPoint ptImage, bool bLeftDown);
    void MouseMoveOnRopes(CPoint pt, CPoint ptImage, bool bLeftDown);
    void MouseMoveOnForces(CPoint pt, bool bLeftDown);
    CGearBuilder& m_builder;
    int m_iOwnZoom = 100;

    CAddin* Tool() const;
    int Tab() const;
    bool IsChecked(int iId) const;
    bool AnyRopeKind() const;
    double Scale() const;
    void SetHint(const wxString& sText);
    void Redraw() { m_bNeedsRedraw = true; }
    wxString RotationHintEnding() const;
    int RopeMarkArm() const;
    void MoveRopePoint(int dx, int dy);

    void DrawGearLinkspots(CPreviewPainter& p);
    void DrawTensionMidline(CPreviewPainter& p);
    void DrawForceLabel(CPreviewPainter& p);
    void DrawMeasurementGrid(CPreviewPainter& p, CPoint ptOrigin, int w, int h);
    void DrawIcon(CPreviewPainter& p);
    void DrawRopes(CPreviewPainter& p, int iRope);
    void DrawRatchetArrows(CPreviewPainter& p, CPoint ptFrom, CPoint ptTo);
    void DrawWrappedRope(CPreviewPainter& p);
    void DrawExtraRopeSegments(CPreviewPainter& p, int iInFront);
    void DrawRopePointMarks(CPreviewPainter& p);
    // A sample piece in the kind the gear takes first: rope, then chain, then webbing.
    void DrawSamplePiece(CPreviewPainter& p, CPoint a, CPoint b, int enumRopeColor, bool bShaded);
    CPoint ToPreview(CPoint ptImage) const { return CPoint(ImageToPreviewX(ptImage.x), ImageToPreviewY(ptImage.y)); }
};

// A reduction typed into "Reduce image size by": true when it lies within -100 .. 95; else the
// message is shown once and *psCorrected gets the bound to put in the box.
bool CheckReductionText(const wxString& sText, wxString* psCorrected);
