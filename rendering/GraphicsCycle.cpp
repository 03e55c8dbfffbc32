// CGraphics: targets, the drawing cycle, failure reports, bitmaps from image bytes and stroke styles.
#include "rendering/Graphics.h"

#include "foundation/FailureReport.h"
#include "rendering/DecodedPictures.h"
#include "rendering/GraphicsEnvironment.h"
#include "rendering/ImageFiles.h"

namespace {

// The strings are static because TargetKindText passes the reference on to its callers.
const wxString& HardwareText(bool bHardware)
{
    static const wxString hardware("hardware");
    static const wxString software("software");
    return bHardware ? hardware : software;
}

// The text of a failure code; bOutOfMemory is set for the one failure owners explain apart.
wxString StatusText(cairo_status_t status, bool* pbOutOfMemory)
{
    *pbOutOfMemory = false;
    switch (status)
    {
    // PostCairoFailure turns this flag into GRAPHICS_ERROR_OUT_OF_MEMORY.
    case CAIRO_STATUS_NO_MEMORY:
        *pbOutOfMemory = true;
        return "Out of memory";
    case CAIRO_STATUS_NULL_POINTER:
    case CAIRO_STATUS_INVALID_STRING:
    case CAIRO_STATUS_INVALID_PATH_DATA:
    case CAIRO_STATUS_INVALID_MATRIX:
    case CAIRO_STATUS_INVALID_DASH:
    case CAIRO_STATUS_INVALID_SIZE:
    case CAIRO_STATUS_INVALID_FORMAT:
    case CAIRO_STATUS_INVALID_CONTENT:
    case CAIRO_STATUS_INVALID_STRIDE:
    case CAIRO_STATUS_INVALID_INDEX:
        return "Invalid argument";
    case CAIRO_STATUS_SURFACE_FINISHED:
        return "Target needs to be recreated";
    case CAIRO_STATUS_SURFACE_TYPE_MISMATCH:
    case CAIRO_STATUS_PATTERN_TYPE_MISMATCH:
        return "The resource created by a render target in a different domain";
    default:
        return wxString::FromUTF8(cairo_status_to_string(status));
    }
}

}

CGraphics::CGraphics() = default;

CGraphics::~CGraphics()
{
    // Still set only if a mask was applied and neither EndClipping nor EndDrawing took it off.
    if (m_pClippingLayer)
        PostAssertion("ASSERT() failed.");
    // This drops the reference BeginDrawing took and is needed only when the object goes in the
    // middle of a drawing.
    if (m_pDrawingContext)
        cairo_destroy(m_pDrawingContext);
    if (m_pScratchContext)
        cairo_destroy(m_pScratchContext);
    if (m_pScratchSurface)
        cairo_surface_destroy(m_pScratchSurface);
    if (m_pMeasuringSurface)
        cairo_surface_destroy(m_pMeasuringSurface);
    for (CShadedDot& dot : m_vShadedDots)
        cairo_surface_destroy(dot.pSurface);
}

// May be called again: an existing target is resized instead of replaced. Negative far edges
// become 0, so a right of 800 and a bottom of -5 give 800 by 0.
void CGraphics::Initialize(const CRect& rcClient, bool bHardware)
{
    m_bHardware = bHardware;
    // A client rectangle starts at 0,0: the target is as large as its far edges.
    const CSize size(std::max(rcClient.right, 0), std::max(rcClient.bottom, 0));
    if (m_pRenderTarget)
        m_pRenderTarget->Resize(size);
    else
        m_pRenderTarget = std::make_unique<CWindowTarget>(size);
}

// Has no effect before Initialize has made the window target.
void CGraphics::SetWindowContext(cairo_t* pContext)
{
    if (m_pRenderTarget)
        m_pRenderTarget->SetContext(pContext);
}

// A size that arrives during a file rendering is dropped, not kept for later. Zero is accepted; a
// negative size is reported.
void CGraphics::ResizeTarget(int iWidth, int iHeight)
{
    if (m_bRenderingToFile || !m_pRenderTarget)
        return;
    if (PostMsg(iWidth >= 0 && iHeight >= 0, "Resize() failed", "", 2, "", false))
        return;
    m_pRenderTarget->Resize(CSize(iWidth, iHeight));
}

// Chooses between file and window exactly as CurrentContext does, so size and context belong to
// the same target.
CSize CGraphics::GetTargetSize() const
{
    if (m_bRenderingToFile)
        return m_pFileRenderTarget ? m_pFileRenderTarget->GetSize() : CSize();
    return m_pRenderTarget ? m_pRenderTarget->GetSize() : CSize();
}

cairo_t* CGraphics::CurrentContext() const
{
    if (m_bRenderingToFile)
        return m_pFileRenderTarget ? m_pFileRenderTarget->GetContext() : nullptr;
    return m_pRenderTarget ? m_pRenderTarget->GetContext() : nullptr;
}

// Null outside BeginDrawing and EndDrawing, and also within them when the target had no context.
// Drawing methods test for null and then draw nothing.
cairo_t* CGraphics::DrawingContext() const
{
    return m_bDrawingBegun ? m_pDrawingContext : nullptr;
}

// Made on first use and kept until destruction. One pixel is enough because hit tests ask cairo
// about geometry, which does not depend on the surface's size.
cairo_t* CGraphics::ScratchContext()
{
    if (!m_pScratchContext)
    {
        m_pScratchSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        m_pScratchContext = cairo_create(m_pScratchSurface);
    }
    return m_pScratchContext;
}

void CGraphics::SetBaseTransform(cairo_t* cr) const
{
    // m_baseMatrix was read from the drawing context and means nothing on another one, such as the
    // scratch context.
    if (cr == m_pDrawingContext)
        cairo_set_matrix(cr, &m_baseMatrix);
    else
        cairo_identity_matrix(cr);
}

const wxString& CGraphics::TargetKindText() const { return HardwareText(m_bHardware); }

void CGraphics::BeginDrawing(std::function<wxString(const wxString&)> fnCaller, bool* pbAlreadyDrawing,
                             const CHere& here)
{
    BeginDrawing(pbAlreadyDrawing, here);
    // Set after the other overload, which clears it.
    m_fnDrawingCaller = std::move(fnCaller);
}

// With pbAlreadyDrawing a nested call is allowed: it gets true and must leave EndDrawing to the
// outer caller, as EndDrawing would end the whole drawing. Without it, a nested call is reported.
// The caller's name and the error status are reset before either check.
void CGraphics::BeginDrawing(bool* pbAlreadyDrawing, const CHere& here)
{
    m_oDrawingCaller = here;
    m_fnDrawingCaller = nullptr;
    m_iErrorStatus = GRAPHICS_ERROR_NONE;
    if (pbAlreadyDrawing)
    {
        *pbAlreadyDrawing = m_bDrawingBegun;
        if (m_bDrawingBegun)
            return;
    }
    if (PostMsg(
            !m_bDrawingBegun,
            [this] {
                return wxString::Format("BeginDrawing() was already called (using %s graphics).", TargetKindText());
            },
            "", 2, "", false))
        return;
    // Set even when there is no context, so that the matching EndDrawing finds a begun drawing and
    // stays quiet.
    m_bDrawingBegun = true;
    cairo_t* cr = CurrentContext();
    if (!cr)
        return;   // no target: the drawing does nothing
    // The caller's context is given back as it came: whatever transform it carries (a window's
    // offset, a display's scale) is the origin of this drawing's units.
    cairo_reference(cr);
    // The reference taken above keeps this context alive until EndDrawing, whatever the target is
    // given meanwhile.
    m_pDrawingContext = cr;
    m_bVisibleAreaKnown = false;
    // Undone by the last restore in EndDrawing. The matrix is read before any drawing method can
    // change it.
    cairo_save(cr);
    cairo_get_matrix(cr, &m_baseMatrix);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
}

// Only reads cairo's status; no pixels are pushed out. A cairo context keeps its first error, so
// one check after several calls catches a failure in any of them. After the first report it
// returns false without another.
bool CGraphics::Flush(const CReportText& sStep, const CHere& here)
{
    if (m_iErrorStatus != GRAPHICS_ERROR_NONE)
        return false;
    if (PostMsg(m_bDrawingBegun, "Flush called before BeginDrawing()", "", 2, "", false))
        return false;
    cairo_t* cr = DrawingContext();
    if (!cr)
        return false;
    const cairo_status_t status = cairo_status(cr);
    if (status == CAIRO_STATUS_SUCCESS)
        return true;
    PostCairoFailure(status, here.Function() + ": " + sStep.Get());
    return false;
}

void CGraphics::EndDrawing()
{
    // The layer is closed first, while the drawing still counts as begun.
    if (m_pOpenLayer)
        EndLayer();
    const bool bWasBegun = m_bDrawingBegun;
    PostMsg(bWasBegun, "BeginDrawing() not called.", "", 2, "", false);
    m_bDrawingBegun = false;
    m_bVisibleAreaKnown = false;
    cairo_t* cr = m_pDrawingContext;
    // Cleared before the clean-up, so a later EndClipping does not restore a context this drawing
    // has released.
    m_pDrawingContext = nullptr;
    if (!cr)
    {
        // Ending what was never begun is the target's failure too, as a restore without a save.
        if (!bWasBegun && CurrentContext())
            PostHresultError(CAIRO_STATUS_INVALID_RESTORE);
        return;
    }
    // The mask's save lies inside the one made by BeginDrawing. Without this restore, the one
    // below would take off only the mask and leave the caller's state changed.
    if (m_pClippingLayer == cr)
    {
        cairo_restore(cr);   // a mask left applied goes with the drawing
        m_pClippingLayer = nullptr;
    }
    // Read while the reference is still held; the report itself waits until the context has been
    // released.
    const cairo_status_t status = cairo_status(cr);
    cairo_restore(cr);
    // Completes pending drawing so that the surface's pixels can be read directly. The surface has
    // to be fetched before the context is destroyed.
    cairo_surface_flush(cairo_get_target(cr));
    cairo_destroy(cr);
    if (status != CAIRO_STATUS_SUCCESS)
        PostHresultError(status);
}

// The source operator replaces pixels where the usual one would blend, and the restore brings the
// usual one back. Painting respects the clip, so under an applied mask only the masked area is
// cleared.
void CGraphics::Clear(COLORREF cr)
{
    cairo_t* c = DrawingContext();
    if (!c)
        return;
    cairo_save(c);
    cairo_set_operator(c, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(c, GetRValue(cr) / 255.0, GetGValue(cr) / 255.0, GetBValue(cr) / 255.0);
    cairo_paint(c);
    cairo_restore(c);
}

void CGraphics::PostHresultError(cairo_status_t status, const CHere& here)
{
    PostCairoFailure(status, here.Function());
}

// The first failure sets m_iErrorStatus, which silences later ones until BeginDrawing resets it.
// The end of a file rendering reads the same status to decide whether to write anything.
void CGraphics::PostCairoFailure(cairo_status_t status, const wxString& sPlace)
{
    if (m_iErrorStatus != GRAPHICS_ERROR_NONE)
        return;   // one report per drawing
    m_iErrorStatus = GRAPHICS_ERROR_OTHER;
    const CGraphicsEnvironment* pEnvironment = GetGraphicsEnvironment();
    // Each test may be left unset in the environment; a missing one counts as a no.
    const bool bParallels = pEnvironment && pEnvironment->fnIsRunningParallels && pEnvironment->fnIsRunningParallels();
    const bool bWine = pEnvironment && pEnvironment->fnIsRunningWine && pEnvironment->fnIsRunningWine();
    wxString sReport;
    // Even this marks the drawing as failed, since the status was set above.
    if (status == CAIRO_STATUS_SUCCESS)
        sReport = "PostHresultError() called but caller hadn't failed.";
    else
    {
        bool bOutOfMemory = false;
        sReport = StatusText(status, &bOutOfMemory);
        if (bOutOfMemory)
            m_iErrorStatus = GRAPHICS_ERROR_OUT_OF_MEMORY;
        sReport += wxString::Format(" in %s().", sPlace);
        sReport += wxString::Format(" While rendering to %s using %s graphics.",
                                    m_bRenderingToFile ? "a file" : "the screen", TargetKindText());
        if (bParallels)
            sReport += " Parallels detected.";
        if (bWine)
            sReport += " Wine detected.";
        const wxString sFunction = m_oDrawingCaller.Function();
        // An owner that passed a function to BeginDrawing can word the caller's name itself;
        // otherwise the plain function name is used. An empty name leaves the sentence out.
        const wxString sCaller = m_fnDrawingCaller ? m_fnDrawingCaller(sFunction) : sFunction;
        if (!sCaller.empty())
            sReport += wxString::Format(" Drawing initiated by %s().", sCaller);
    }
    PostMsg(false, sReport, "", 2, "", false);
    // Under a virtual machine the failure's own text waits for the next start, which offers to
    // draw without the graphics hardware.
    if ((bParallels || bWine) && pEnvironment->fnKeepFailureText)
    {
        // pEnvironment can't be null here, because both flags are false without it. Only the bare
        // status text is kept, without the place or the caller.
        bool bOutOfMemory = false;
        pEnvironment->fnKeepFailureText(status == CAIRO_STATUS_SUCCESS ? wxString()
                                                                       : StatusText(status, &bOutOfMemory));
    }
}

bool CGraphics::CreateD2dFromPngResource(int iResourceID, CBitmap* pBitmap, int* piWidth, int* piHeight)
{
    if (PostMsg(pBitmap != nullptr, "ppD2dBitmap is null.", "ppD2dBitmap is null.", 1, "", true))
        return false;
    if (PostMsg(pBitmap->IsEmpty(), "*ppD2dBitmap is not null.", "*ppD2dBitmap is not null.", 1, "", true))
        return false;
    std::vector<unsigned char> png;
    // A negative id is refused before the cast, which would turn -1 into a huge unsigned number.
    if (iResourceID < 0 || !CToskerGraphics::CreatePngFromPngResource(static_cast<unsigned>(iResourceID), &png))
        return false;
    return CreateD2dFromImageData(png.data(), png.size(), pBitmap, piWidth, piHeight) && !pBitmap->IsEmpty();
}

// Tries the pictures already decoded first and decodes only when the same bytes aren't found
// there. pBitmap must come in empty, and a decoded picture reaches it only after every step has
// succeeded.
bool CGraphics::CreateD2dFromImageData(const void* pData, std::size_t nBytes, CBitmap* pBitmap, int* piWidth,
                                       int* piHeight)
{
    if (PostMsg(pBitmap != nullptr, "ppBitmap is null.", "ppBitmap is null.", 1, "", true))
        return false;
    if (PostMsg(pBitmap->IsEmpty(), "*ppBitmap is not null.", "*ppBitmap is not null.", 1, "", true))
        return false;
    // Zeroed before the data is looked at, so a failed decode reports a size of 0 by 0.
    if (piWidth)
        *piWidth = 0;
    if (piHeight)
        *piHeight = 0;
    if (PostMsg(pData != nullptr && nBytes > 0, "InitializeFromMemory() failed", "", 2, "", false))
        return false;
    if (kvdraw::ShareDecodedPicture(pData, nBytes, pBitmap))
    {
        if (piWidth)
            *piWidth = pBitmap->GetWidth();
        if (piHeight)
            *piHeight = pBitmap->GetHeight();
        return true;
    }
    wxImage image;
    wxString sWhy;
    // Damaged data shows the user a message; any other failure is only reported, with the
    // decoder's reason.
    switch (DecodeImageBytes(static_cast<const unsigned char*>(pData), nBytes, &image, &sWhy))
    {
    case ImageDecodeResult::Ok: break;
    case ImageDecodeResult::Damaged:
        PostMsg(false, "CreateDecoderFromStream() failed. GIMP message displayed.",
                "Unable to create image. If you are inserting an image that was created using the GIMP software, "
                "you might try creating it using different software.",
                0, "", true);
        return false;
    default: PostMsg(false, "CreateDecoderFromStream() failed. " + sWhy, "", 2, "", false); return false;
    }
    CBitmap bmp = CBitmap::FromImage(image);
    if (PostMsg(!bmp.IsEmpty(), "CreateBitmapFromWicBitmap() failed", "", 2, "", false))
        return false;
    if (piWidth)
        *piWidth = bmp.GetWidth();
    if (piHeight)
        *piHeight = bmp.GetHeight();
    // Kept, and its size read, before the move below takes the picture out of bmp.
    kvdraw::KeepDecodedPicture(pData, nBytes, bmp);
    *pBitmap = std::move(bmp);
    return true;
}

// Returns null for an unknown style after reporting it, so callers need a fallback: DrawBox draws
// a plain solid line with butt caps.
std::unique_ptr<CStrokeStyle> CGraphics::GetID2D1StrokeStyle(int enumStyle)
{
    if (PostMsg(enumStyle == LINE_STYLE_SOLID || enumStyle == LINE_STYLE_DOTTED || enumStyle == LINE_STYLE_DASHED,
                "Unhandled case (enumLineStyle)", "", 2, "", false))
        return nullptr;
    auto style = std::make_unique<CStrokeStyle>();
    style->m_cap = CAIRO_LINE_CAP_ROUND;
    style->m_join = CAIRO_LINE_JOIN_MITER;
    // Corners sharper than about 11 degrees are cut off, because their miter would be more than 10
    // line widths long.
    style->m_dMiterLimit = 10.0;
    style->m_enumDash = static_cast<enumLineStyle>(enumStyle);
    return style;
}
