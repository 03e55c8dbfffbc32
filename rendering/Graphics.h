#pragma once
// CGraphics: the one drawing layer. Every window that draws owns one; items, the view and the
// dialogs draw lines, shapes, text and bitmaps through it in integer drawing units (one unit one
// pixel), COLORREF colours with a separate opacity from 0 to 1, and angles in degrees clockwise on
// the screen. It draws with cairo and lays out text with Pango, either into the context a window
// hands over while it paints, or into an image written to a file.
//
// Calling order: Initialize once; for each paint SetWindowContext, ResizeTarget, BeginDrawing,
// Clear and primitives (each primitive checks for failure by itself), EndDrawing,
// SetWindowContext(nullptr). A rendering to a file wraps one drawing in StartRenderingToFile and
// EndRenderingToFile. m_iErrorStatus tells the owner how the last drawing went.
#include "foundation/FailureReport.h"
#include "platform/Types.h"
#include "rendering/Bitmap.h"
#include "rendering/GraphicsPath.h"
#include "rendering/GraphicsStroke.h"
#include "rendering/GraphicsTarget.h"

#include <cairo.h>
#include <wx/string.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class CBox;
class CDrawingLayer;

enum enumFontWeight
{
    FONT_WEIGHT_NORMAL = 0,       // 400
    FONT_WEIGHT_BOLD = 1,         // 700
    FONT_WEIGHT_EXTRA_BOLD = 2,   // 800
};

// Text alignment about the anchor point of DrawTextG.
enum enumAlignment
{
    ALIGNMENT_LEFT = 0,
    ALIGNMENT_CENTER = 1,
    ALIGNMENT_RIGHT = 2,
};

constexpr int MAX_CLIPPING_PATHS = 10;

// m_iErrorStatus values.
enum
{
    GRAPHICS_ERROR_NONE = 0,
    GRAPHICS_ERROR_OUT_OF_MEMORY = 1,
    GRAPHICS_ERROR_OTHER = 2,
};

// An ellipse by its centre and two radii, in drawing units.
struct CEllipse
{
    double x = 0;
    double y = 0;
    double radiusX = 0;
    double radiusY = 0;
};

class CGraphics
{
public:
    CGraphics();
    virtual ~CGraphics();
    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;

    // --- Targets and the drawing cycle ---------------------------------------------------------

    // Makes the window target, as large as the rectangle's right and bottom. bHardware comes
    // from the "Hardware Graphics" option; there is one kind of target, and the option only
    // names it in reports.
    void Initialize(const CRect& rcClient, bool bHardware);
    // The context the window paints with, for one paint (null when it is over). Drawing on the
    // window target does nothing while there is none.
    void SetWindowContext(cairo_t* pContext);
    void ResizeTarget(int iWidth, int iHeight);
    // Size of the current target in pixels (0 x 0 without one).
    CSize GetTargetSize() const;

    // A failure's report names the function that began the drawing.
    void BeginDrawing(bool* pbAlreadyDrawing = nullptr, const CHere& here = CHere());
    // The report's text of that function made only for a failure (it may be dear to make): it is
    // given the function's name.
    void BeginDrawing(std::function<wxString(const wxString& sFunction)> fnCaller, bool* pbAlreadyDrawing = nullptr,
                      const CHere& here = CHere());
    // The label is read only for a report: every drawing call ends here, within every paint.
    bool Flush(const CReportText& sStep, const CHere& here = CHere());
    void EndDrawing();
    void Clear(COLORREF cr);

    // Reports a failed cairo call of the calling function once per drawing and sets
    // m_iErrorStatus.
    void PostHresultError(cairo_status_t status, const CHere& here = CHere());

    // Bitmaps of any image kind the program reads (the caller owns them; they are not tied to a
    // target). The out bitmap must be empty. A picture decoded before shows the pixels kept of
    // it (see ShareDecodedPicture): draw into a Clone, not into these.
    bool CreateD2dFromPngResource(int iResourceID, CBitmap* pBitmap, int* piWidth = nullptr, int* piHeight = nullptr);
    bool CreateD2dFromImageData(const void* pData, std::size_t nBytes, CBitmap* pBitmap, int* piWidth = nullptr,
                                int* piHeight = nullptr);

    static CPoint GetImageTopLeft(CPoint ptCenter, int iWidth, int iHeight, double dAngle);
    // A new stroke style for the line style, or null for an unknown one.
    std::unique_ptr<CStrokeStyle> GetID2D1StrokeStyle(int enumStyle);

    // --- Shapes, lines, text and bitmaps -------------------------------------------------------

    bool DrawAndFillGeometry(const CGeometricPath* pGeometry, COLORREF crOutline, int iOutlineWidth,
                             double dOutlineOpacity, COLORREF crFill, double dFillOpacity,
                             const CPoint* pHitPoint = nullptr, bool* pbHit = nullptr);
    // With bReturnPath the arc is not drawn and the caller receives the path.
    std::unique_ptr<CGeometricPath> DrawAndFillArc(CPoint ptStart, CPoint ptEnd, int iRadius, COLORREF crOutline,
                                                   int iOutlineWidth, COLORREF crFill, double dFillOpacity,
                                                   bool bReturnPath);
    bool DrawPolygon(CPoint p1, CPoint p2, CPoint p3, CPoint p4, COLORREF crFill, double dFillOpacity,
                     const CPoint* pHitPoint = nullptr, bool* pbHit = nullptr);
    void DrawBox(CBox box, COLORREF crOutline, int iOutlineWidth, COLORREF crFill, double dFillOpacity,
                 int enumStyle);
    void DrawRectangle(int iLeft, int iTop, int iRight, int iBottom, COLORREF crOutline, double dFillOpacity);
    void DrawEllipse(const CEllipse& ellipse, COLORREF crOutline, int iOutlineWidth, COLORREF crFill,
                     double dFillOpacity, int enumStyle);
    void DrawCircle(CPoint ptCenter, int iDiameter, COLORREF crOutline, int iOutlineWidth, COLORREF crFill,
                    double dFillOpacity);
    void DrawEllipseInBox(CBox box, COLORREF crOutline, int iOutlineWidth, COLORREF crFill, double dFillOpacity,
                          int enumStyle);
    bool DrawLine(CPoint ptFrom, CPoint ptTo, COLORREF cr, int iWidth, double dOpacity, int enumStyle);
    bool DrawCross(CPoint ptCenter, int iArm, COLORREF cr, int iWidth);
    // The curve from the first corner of the box to the fourth, the second and third its control
    // points. With a hit point only the stroke is tested.
    void DrawBezierCurve(const CBox& points, COLORREF cr, int iWidth, bool bRoundCaps, double dOpacity,
                         const CPoint* pHitPoint = nullptr, bool* pbHit = nullptr);
    // The shaded band that strokes of every width from iWidth down to 1 draw along the curve,
    // widest first, the stroke of width k in shades[k - 1] (opaque), drawn instead as one
    // stroke whose colour runs from the middle's to the edge's. Its pixels differ from those
    // strokes' (see tests/item_kinds/RopeShadingTest.cpp), so a file or an image keeps the strokes.
    // Only CanShadeInOneStroke curves: false, and nothing drawn, for the others.
    bool DrawShadedBezierCurve(const CBox& points, int iWidth, const std::vector<COLORREF>& shades, bool bRoundCaps);
    // A straight curve with flat ends, or a point with round ends, inside a clip of whole pixels:
    // a band a gradient can shade. (Under a slanted clip edge each of the strokes adds its
    // antialiased edge once more, which one stroke cannot match.)
    bool CanShadeInOneStroke(const CBox& points, bool bRoundCaps) const;
    // Whether a shaded band or dot takes the screen's shorter forms (DrawShadedBezierCurve,
    // DrawShadedPoint): on the screen, not into a file or an image, which keep a stroke per unit of
    // width.
    bool ShadesInOneStroke() const { return !m_bRenderingToFile && !m_bShadeStrokeByStroke; }
    // The dot that round-capped strokes at one point draw, of every width from iWidth down to 1 in
    // shades as above, each at the opacity: drawn once into a small image kept for the width,
    // shades and opacity, which is laid over the drawing at the point. It differs from the strokes
    // only by the rounding of the blends (see the test). False, and nothing drawn, unless the
    // drawing is in whole pixels (no scaling, an offset of whole pixels).
    bool DrawShadedPoint(CPoint pt, int iWidth, const std::vector<COLORREF>& shades, double dOpacity);

    // A width or height of 0 or less keeps the bitmap's own.
    bool DrawBitmap(const CBitmap* pBitmap, CPoint ptTopLeft, int iWidth, int iHeight, CPoint ptRotationCenter,
                    double dAngle, bool bMirror, double dOpacity);
    bool DrawBitmapInBox(const CBitmap* pBitmap, CPoint ptTopLeft, const CBox* pBox, CPoint ptRotationCenter,
                         double dAngle, double dOpacity);
    bool DrawPngResource(int iResourceID, CPoint pt, bool bCenterOnPoint, double dAngle, double dScale,
                         double dOpacity);

    // One text, "\n" starting a new line. With bMeasureOnly and an output given nothing is drawn;
    // measuring needs no open drawing.
    void DrawTextG(const wxString& sText, CPoint pt, double dFontSize, int enumWeight, double dAngle, COLORREF cr,
                   int iAlignment, int* piWidth, int* piHeight, bool bMeasureOnly, const wxString& sFontFamily);

    // Whether anything drawn within the rectangle (drawing units, right and bottom included) can
    // show in the current drawing: false only when it lies wholly outside the drawing's clip,
    // so that its drawing may be left out. True without a drawing or m_bLeaveOutUnseen.
    bool IsAreaVisible(const CRect& r) const;
    // Whether all the current drawing can show lies within the rectangle (drawing units, right
    // and bottom excluded): false without a drawing or m_bLeaveOutUnseen.
    bool IsVisibleAreaWithin(const CRect& r) const;

    // --- Geometric paths, clipping and rendering to a file -------------------------------------

    // A closed figure beginning at the last point and then visiting the points in order.
    void CreateGeometricPath(const CPoint* pPoints, int iCount, std::unique_ptr<CGeometricPath>* ppPath);
    bool CombineGeometricPaths(const CGeometricPath* pGeometry1, const CGeometricPath* pGeometry2,
                               std::unique_ptr<CGeometricPath>* ppPath, int enumMode);

    void BeginClipping();
    void CombineClippingPath(const CGeometricPath* pPath, int enumMode);
    void ApplyClipping();
    void EndClipping();

    // The file must be named .png, .jpg or .jpeg; it receives data of that kind. Ending a
    // rendering into memory this way is refused.
    bool StartRenderingToFile(const wxString& sFilename, int iWidth, int iHeight);
    bool EndRenderingToFile();
    // The same rendering kept in memory: the picture is what reading its PNG file back gives
    // (straight colours, and no alpha channel where every pixel is opaque), without the file.
    bool StartRenderingToImage(int iWidth, int iHeight);
    bool EndRenderingToImage(wxImage* pImage);

    // --- Kept layers (rendering/DrawingLayer.h) -----------------------------------------------

    // Whether a layer copied onto the current drawing gives exactly the pixels drawing there
    // would: a drawing is open on the window target in whole pixels (no scaling, an offset of
    // whole pixels), with no clipping applied and no layer open.
    bool CanKeepLayer() const;
    // Until EndLayer the drawing goes into the layer, made afresh as large as the target and of
    // its kind; false (nothing changed) when CanKeepLayer is false or the layer cannot be made.
    bool BeginLayer(CDrawingLayer* pLayer);
    // The drawing goes back to the target, and the layer's pixels are copied onto it.
    void EndLayer();
    // Every pixel of the layer's area on the current drawing (within its clip) replaced by the
    // layer's.
    void CopyLayer(const CDrawingLayer& layer);
    // As BeginLayer, over the drawing the layer holds: only the pixels inside the area (drawing
    // units) are drawn again, the rest stay as they are. False (nothing changed) when
    // CanKeepLayer is false, the layer holds nothing or is of another size.
    bool ReopenLayer(CDrawingLayer* pLayer, const CRect& rArea);

    // --- Measuring a drawing ------------------------------------------------------------------

    // Until EndMeasuring, with no drawing open, what is drawn reaches no target: only the area
    // it covers within rBounds (drawing units) is kept. False (nothing changed) while a drawing
    // is open.
    bool BeginMeasuring(const CRect& rBounds);
    // The whole pixels the drawing since BeginMeasuring touched, within its bounds; empty when
    // it drew nothing there. A failed drawing answers the whole bounds.
    CRect EndMeasuring();

    // Whether a drawing since BeginMeasuring only measures (it reaches no target).
    bool IsMeasuring() const { return m_pMeasuringSurface != nullptr; }

    // --- State the owners read -----------------------------------------------------------------

    std::unique_ptr<CWindowTarget> m_pRenderTarget;        // null until Initialize
    std::unique_ptr<CFileTarget> m_pFileRenderTarget;      // only while rendering to a file
    bool m_bHardware = true;
    bool m_bRenderingToFile = false;
    wxString m_sRenderingFilename;
    int m_iErrorStatus = GRAPHICS_ERROR_NONE;
    bool m_bDrawingBegun = false;
    // Whether IsAreaVisible answers from the clip (else always true, to compare a drawing with
    // one that leaves nothing out).
    bool m_bLeaveOutUnseen = true;
    // Whether the screen too gets shaded bands stroke by stroke, as files do (to compare them).
    bool m_bShadeStrokeByStroke = false;
    // Where the drawing was begun, for a failure's report.
    CHere m_oDrawingCaller{"", 0, ""};
    std::function<wxString(const wxString&)> m_fnDrawingCaller;
    // The context the clipping mask was pushed on, while a mask is applied.
    cairo_t* m_pClippingLayer = nullptr;
    int m_iClippingPathsAdded = 0;
    std::array<std::unique_ptr<CGeometricPath>, MAX_CLIPPING_PATHS> m_pClippingPaths;

private:
    // The drawing goes on into the open layer's context until EndLayer.
    void DrawIntoLayer(CDrawingLayer* pLayer, cairo_t* pTarget, cairo_t* pLayerContext);

    // The clip's extents (left, top, right, bottom in drawing units) while a drawing is open and
    // m_bLeaveOutUnseen, else null.
    const double* VisibleArea() const;
    // The context of the current target, or null when there is none.
    cairo_t* CurrentContext() const;
    // The current context while a drawing is open on it, else null.
    cairo_t* DrawingContext() const;
    // A small context of its own for measuring and containment tests, which need no target.
    cairo_t* ScratchContext();
    // Sets the transform a drawing began with (the "identity" of the callers' units).
    void SetBaseTransform(cairo_t* cr) const;
    void DrawEllipseTurned(const CEllipse& ellipse, COLORREF crOutline, int iOutlineWidth, COLORREF crFill,
                           double dFillOpacity, int enumStyle, double dAngle, CPoint ptCenter);
    const wxString& TargetKindText() const;
    // The report of a failed cairo call at the named place (a flush names what it flushed).
    void PostCairoFailure(cairo_status_t status, const wxString& sPlace);
    // Whether the drawing open is on its target's pixels one for one: no scaling or turning, and
    // an offset of whole pixels.
    bool DrawsInWholePixels() const;

    cairo_t* m_pDrawingContext = nullptr;   // the context BeginDrawing saved, until EndDrawing
    // While a layer is open the drawing context is the layer's; the target's waits here.
    CDrawingLayer* m_pOpenLayer = nullptr;
    cairo_t* m_pLayerTargetContext = nullptr;
    cairo_matrix_t m_layerTargetMatrix{};
    // While measuring, the drawing context records onto this surface of these bounds.
    cairo_surface_t* m_pMeasuringSurface = nullptr;
    CRect m_rMeasuringBounds;
    // The clip's extents in drawing units while they are known: a drawing and the clipping
    // calls change them, and nothing else may.
    mutable bool m_bVisibleAreaKnown = false;
    mutable double m_adVisibleArea[4] = {};
    cairo_matrix_t m_baseMatrix{};
    cairo_surface_t* m_pScratchSurface = nullptr;
    cairo_t* m_pScratchContext = nullptr;
    // The shaded dots made for DrawShadedPoint; when all places are taken the oldest is made afresh.
    struct CShadedDot
    {
        int iWidth = 0;
        double dOpacity = 0;
        std::vector<COLORREF> shades;
        cairo_surface_t* pSurface = nullptr;   // owned; the point at (iWidth + 4) / 2 both ways
    };
    static constexpr std::size_t kShadedDotsKept = 32;
    std::vector<CShadedDot> m_vShadedDots;
    std::size_t m_nOldestShadedDot = 0;
};
