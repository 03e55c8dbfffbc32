// Workspace images: the drawing rendered into memory through the normal paint, then put on the
// clipboard, saved as an image file, or handed to a printed page. The document is only
// borrowed for the rendering: every value the rendering moves is put back exactly, and the
// notice text beside the drawing is an item of the view's own, never one of the document's.
#include "view/ToskerView.h"

#include "items/FrameRequests.h"
#include "foundation/AppServices.h"
#include "foundation/FrameOptions.h"
#include "view/ProgressWnd.h"
#include "document/ToskerDoc.h"
#include "foundation/DebugLog.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Shape.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "rendering/Bitmap.h"
#include "rendering/Box.h"
#include "rendering/ImageFiles.h"
#include "view/ImageLayout.h"
#include "view/ImageServices.h"
#include "view/PaintReportDeferral.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrameRequests.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <future>
#include <memory>
#include <system_error>
#include <thread>
#include <vector>

namespace {

const char* const kNoticeText = "Illustration created using Kelvane";
constexpr int GRID_STEP = 20;
// As the paint: ropes that meet ropes settle their contact points in this many rounds.
constexpr int CONTACT_POINT_ROUNDS = 4;
constexpr int MIN_IMAGE_ZOOM = 20;
constexpr int MAX_IMAGE_ZOOM = 800;

// The question's F1 opens the page about transparent pictures; the page in front before it is
// current again afterwards.
bool AskTransparentBackground()
{
    CViewFrameRequests& frame = GetViewFrameRequests();
    const wxString sPrevious = frame.GetCurrentHelpPage();
    frame.SetCurrentHelpPage("files_image.php");
    const bool bYes = KvMessageBox("Do you want the image to have a transparent background?\n\n(Press F1 for details.)",
                                   MB_YESNO | MB_ICONQUESTION) == IDYES;
    frame.SetCurrentHelpPage(sPrevious);
    return bYes;
}

void ShowStatus(const wxString& sText)
{
    GetFrameRequests().SetStatusBarText(sText, false, false, wxString(), false);
}

// A command's wait cursor; its count is checked when the command ends.
class CCommandWaitCursor
{
public:
    explicit CCommandWaitCursor(const CHere& here = CHere()) : m_here(here), m_iCount(GetWaitCursorCount())
    {
        BeginWaitCursor();
    }
    ~CCommandWaitCursor()
    {
        EndWaitCursor();
        if (GetWaitCursorCount() != m_iCount)
            GetDebugLog().WriteLine(wxString::Format("Warning: Cursor count is %d rather than %d in %s.",
                                                     GetWaitCursorCount(), m_iCount, m_here.Function()),
                                    m_here);
    }
    CCommandWaitCursor(const CCommandWaitCursor&) = delete;
    CCommandWaitCursor& operator=(const CCommandWaitCursor&) = delete;

private:
    CHere m_here;
    int m_iCount;
};

// Everything of the document and the view that a rendering moves, taken before and put back
// after, so that the rendering leaves no trace: not even the rounding of a rope's benders
// scaled to the image's zoom and back.
class CRenderingState
{
public:
    CRenderingState(CToskerView& view, CToskerDoc& doc) : m_view(view), m_doc(doc)
    {
        m_bModified = doc.IsModified();
        m_iZoomPercent = doc.m_iZoomPercent;
        m_iScrollX = doc.m_iScrollPositionX;
        m_iScrollY = doc.m_iScrollPositionY;
        m_iCurrentSelectedIndex = doc.m_iCurrentSelectedIndex;
        m_scaling = view.m_oScaling;
        for (CTool* p : doc.GetTools())
        {
            m_vSelected.push_back(p->m_bSelected);
            if (p->IsRope())
            {
                auto* pRope = static_cast<CRope*>(p);
                m_vRopes.push_back({pRope, std::vector<CRopeConnection>(std::begin(pRope->m_aRopeConnection),
                                                                        std::end(pRope->m_aRopeConnection))});
            }
        }
    }
    void Restore()
    {
        m_view.m_bRenderingWorkspaceToFile = false;
        m_view.m_iRenderingToFileWidth = -1;
        m_view.m_iRenderingToFileHeight = -1;
        m_doc.m_iZoomPercent = m_iZoomPercent;
        m_doc.m_iScrollPositionX = m_iScrollX;
        m_doc.m_iScrollPositionY = m_iScrollY;
        m_view.m_oScaling = m_scaling;
        for (std::size_t i = 0; i < m_doc.GetTools().size() && i < m_vSelected.size(); ++i)
            m_doc.GetTools()[i]->m_bSelected = m_vSelected[i];
        for (auto& [pRope, connections] : m_vRopes)
            std::copy(connections.begin(), connections.end(), pRope->m_aRopeConnection);
        for (CTool* p : m_doc.GetTools())
            p->RefreshGeometry(true);
        // The contact points the image's paint left are worked out again for the window, in
        // the rounds the paint takes, so that they read as before the rendering.
        for (int iRound = 0; iRound < CONTACT_POINT_ROUNDS; ++iRound)
            for (CTool* p : m_doc.GetTools())
                if (p->IsRope())
                    static_cast<CRope*>(p)->CalculateConnectionPoints();
        m_doc.m_iCurrentSelectedIndex = m_iCurrentSelectedIndex;
        m_doc.SetModifiedFlag(m_bModified);
        if (m_view.m_bInitialized)
            m_view.UpdateScrollBars();
    }

private:
    CToskerView& m_view;
    CToskerDoc& m_doc;
    bool m_bModified = false;
    int m_iZoomPercent = 100;
    int m_iScrollX = 0;
    int m_iScrollY = 0;
    int m_iCurrentSelectedIndex = -1;
    CScaling m_scaling;
    std::vector<bool> m_vSelected;
    std::vector<std::pair<CRope*, std::vector<CRopeConnection>>> m_vRopes;
};

CRect WidenToGrid(const CRect& r)
{
    return CRect(static_cast<int>(CToskerMath::RoundDownToMultiple(r.left, GRID_STEP)),
                 static_cast<int>(CToskerMath::RoundDownToMultiple(r.top, GRID_STEP)),
                 static_cast<int>(CToskerMath::RoundUpToMultiple(r.right, GRID_STEP)),
                 static_cast<int>(CToskerMath::RoundUpToMultiple(r.bottom, GRID_STEP)));
}

// What the image shows, in workspace units: every item with its rope benders and the notice,
// widened to whole grid squares when the grid is drawn.
CRect ImageExtent(CToskerDoc& doc, const CText* pNotice, bool bGrid)
{
    CRect rExtent;
    if (!doc.GetRectExtremes(&rExtent, {.bWorkspaceUnits = true, .bIncludeRopeBenders = true, .bIncludeLocked = true},
                             nullptr))
        PostAssertion("ASSERT() failed.");
    if (pNotice)
    {
        CBox box;
        pNotice->GetRotatedBox(&box, {.bBoundingRect = true});
        rExtent.UnionRect(rExtent, box.GetBoundingRect());
        if (bGrid)
            rExtent = WidenToGrid(rExtent);
    }
    return rExtent;
}

// Whether an image of that size can be made; reports why not.
bool IsImageSizeUsable(const CRenderedImageSize& size, const CRect& rExtent, int iZoom)
{
    if (size.iWidth < 1 || size.iHeight < 1)
    {
        PostMsg(false,
                wxString::Format("m_iRenderingToFileWidth <= 0. rectVirtual.Width() is %d and zoom is %d%%.",
                                 rExtent.Width(), iZoom),
                "An error occurred making the image of the workspace.", POSTMSG_BETA, "", true);
        return false;
    }
    if (!IsBitmapSizeAllowed(size.iWidth, size.iHeight))
    {
        PostMsg(false, wxString::Format("Image size %d x %d is not allowed.", size.iWidth, size.iHeight),
                "An error occurred making the image of the workspace.", POSTMSG_BETA, "", true);
        return false;
    }
    return true;
}

void ReportGraphicsError(int iGraphicsError, const wxString& sDoingWhat)
{
    wxString s = iGraphicsError == GRAPHICS_ERROR_OUT_OF_MEMORY ? "Insufficient graphic card memory"
                 : iGraphicsError == GRAPHICS_ERROR_OTHER       ? "An unknown graphic error occurred"
                                                                : "Unhandled error status saving image to a file";
    s += " when " + sDoingWhat + ".";
    PostMsg(false, s, s, POSTMSG_ERROR, "", false);
}

// The progress of a Save as Image: the status bar's bar for a small picture, a progress window
// for one large enough to keep the user waiting (a picture of this many pixels takes about a
// second to draw, encode and write). The window is modal, so that nothing is clicked while the
// document is borrowed for the drawing, and it takes the status bar's place: each step the bar
// shows repaints the frame.
constexpr std::int64_t PROGRESS_WINDOW_PIXELS = 4'000'000;
constexpr int FIRST_PAINT_ROUNDS = 10;

class CImageSaveProgress
{
public:
    enum Step
    {
        STEP_DRAWING,
        STEP_ENCODING,
        STEP_WRITING,
        STEP_COUNT
    };
    CImageSaveProgress() = default;
    ~CImageSaveProgress()
    {
        if (m_bStatusBar)
        {
            GetFrameRequests().StepProgress(STEP_COUNT);
            GetFrameRequests().EndProgress();
        }
    }
    CImageSaveProgress(const CImageSaveProgress&) = delete;
    CImageSaveProgress& operator=(const CImageSaveProgress&) = delete;

    // Once the picture's size is known, before it is drawn.
    void Sized(int iWidth, int iHeight)
    {
        if (static_cast<std::int64_t>(iWidth) * iHeight >= PROGRESS_WINDOW_PIXELS)
        {
            m_pWindow = std::make_unique<CProgressWnd>("Saving Image");
            if (!m_pWindow->HasWindow())
                m_pWindow.reset();
        }
        if (!m_pWindow)
        {
            m_bStatusBar = true;
            GetFrameRequests().StartProgress(STEP_COUNT);
            return;
        }
        m_pWindow->SetRange(0, STEP_COUNT);
        m_pWindow->StartModal();
        Show(STEP_DRAWING);
        // A new window paints only once the window system has mapped it, a few round trips
        // away: a tenth of a second of its events now puts it on the screen through the drawing,
        // which lets none through (the document is not borrowed yet).
        for (int i = 0; i < FIRST_PAINT_ROUNDS; ++i)
        {
            m_pWindow->PumpMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    void Show(Step step)
    {
        static const char* const kTexts[STEP_COUNT] = {"Drawing the workspace...", "Encoding the image...",
                                                       "Writing the file..."};
        if (m_bStatusBar && step != STEP_DRAWING)
            GetFrameRequests().StepProgress(step);
        if (!m_pWindow)
            return;
        m_pWindow->SetText(kTexts[step]);
        m_pWindow->SetPos(step);
    }
    // Runs the work (which touches neither the document nor a window) on a thread of its own
    // while the window lets its paints through, so that it stays alive; without a window, here.
    bool Run(const std::function<bool()>& fnWork)
    {
        if (!m_pWindow)
            return fnWork();
        std::future<bool> result;
        try
        {
            result = std::async(std::launch::async, fnWork);
        }
        catch (const std::system_error&)
        {
            return fnWork();
        }
        while (result.wait_for(std::chrono::milliseconds(15)) != std::future_status::ready)
            m_pWindow->PumpMessages();
        return result.get();
    }

private:
    bool m_bStatusBar = false;
    std::unique_ptr<CProgressWnd> m_pWindow;
};

// The extension remembered for the next Save Image; a stored value that is not a short
// extension is replaced by the default.
wxString StoredImageExtension()
{
    wxString s = GetSettings().GetString("Settings", "Save Image Ext", ".png").Lower();
    const bool bPlain = s.length() >= 2 && s.length() <= 6 && s[0] == '.' &&
                        std::all_of(s.begin() + 1, s.end(), [](wxUniChar c) { return c < 128 && wxIsalnum(c); });
    return bPlain ? s : wxString(".png");
}

}

bool CToskerView::CanMakeWorkspaceImage() const
{
    return m_pDoc && !m_pDoc->IsEmpty() && !m_oMouseActivity.IsDraggingState(DRAGGING_NEW_TOOL, DRAGGING_GEAR);
}

std::unique_ptr<CText> CToskerView::MakeCopyrightNotice()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    if (!m_pDoc || m_pDoc->IsEmpty() || !pOptions || !pOptions->m_bShowCopyright || m_pDoc->IsFull())
        return nullptr;
    const auto nDrawn = std::count_if(m_pDoc->GetTools().begin(), m_pDoc->GetTools().end(),
                                      [](const CTool* p) { return !p->IsRopeDot(); });
    if (nDrawn <= 2)
        return nullptr;
    CRect r;
    if (!m_pDoc->GetRectExtremes(&r, {.bWorkspaceUnits = true, .bIncludeLocked = true}, nullptr))
        return nullptr;

    // Its own style, set on the item alone: the user's remembered text style stays as it was.
    auto pText = std::make_unique<CText>(&m_oGraphics);
    pText->m_pDoc = m_pDoc;
    pText->m_pView = this;
    pText->m_iBackgroundColor = COLOR_WHITE;
    pText->m_iBorderSize = 0;
    pText->m_iTextColor = 0;
    pText->m_enumFontWeight = FONT_WEIGHT_NORMAL;
    pText->m_enumAlignment = ALIGNMENT_LEFT;
    // Rotation 0 runs the text up the page, beside the drawing.
    pText->m_iRotation = 0;
    pText->m_sText = kNoticeText;

    const auto boundingSize = [&pText] {
        CBox box;
        pText->GetRotatedBox(&box, {.bBoundingRect = true});
        return box.GetBoundingRect().Size();
    };
    const int iTarget = CToskerMath::RoundToInt(CToskerMath::Round(r.Width() * 0.025, 1.0));
    int s = 4;
    for (; s <= 13; ++s)
    {
        pText->m_iFontSize = s;
        pText->UpdateMainImageBox();
        if (boundingSize().cx >= iTarget)
            break;
    }
    pText->m_iFontSize = std::min(s, 13) - 1;
    pText->UpdateMainImageBox();
    const CSize size = boundingSize();
    pText->m_ptPosition.Set(r.right + size.cx * 0.5, r.bottom - size.cy);
    pText->RefreshGeometry(true);
    return pText;
}

bool CToskerView::RenderWorkspaceToImage(int iSize, wxString sDoingWhat, wxImage* pImage,
                                         const std::function<void(int iWidth, int iHeight)>& fnSized)
{
    *pImage = wxImage();
    if (sDoingWhat.empty())
        PostAssertion("ASSERT() failed.");
    if (sDoingWhat.EndsWith("."))
        sDoingWhat.RemoveLast();
    if (PostMsg(m_pDoc && !m_pDoc->IsEmpty(), "Function called with an empty workspace",
                "Function called with an empty workspace", POSTMSG_BETA, "", true))
        return false;
    int z = GetImageZoomFromSizeCommand(iSize);
    if (z == 0)
    {
        PostMsg(false, "Unhandled case (iSize)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
        z = 100;
    }
    const CFrameOptions* pOptions = GetFrameOptions();
    const bool bGrid = pOptions && pOptions->m_bShowGrid;

    bool bMade = false;
    int iGraphicsError = GRAPHICS_ERROR_NONE;
    {
        // Boxes raised while the document is rearranged wait until it is back.
        CPaintReportDeferral deferral(*this);

        std::unique_ptr<CText> pNotice = MakeCopyrightNotice();
        const CRect rExtent = ImageExtent(*m_pDoc, pNotice.get(), bGrid);
        // The size is settled, and refused, before anything is moved or drawn.
        const CRenderedImageSize size =
            GetRenderedImageSize(rExtent.Width(), rExtent.Height(), z, m_bTransparentBackground, bGrid);
        if (IsImageSizeUsable(size, rExtent, z))
        {
            if (fnSized)
                fnSized(size.iWidth, size.iHeight);
            bMade = DrawWorkspaceIntoImage(size, rExtent, pNotice.get(), pImage, &iGraphicsError);
        }
    }
    if (iGraphicsError != GRAPHICS_ERROR_NONE)
        ReportGraphicsError(iGraphicsError, sDoingWhat);
    ShowDeferredReports();
    Invalidate();
    return bMade;
}

bool CToskerView::DrawWorkspaceIntoImage(const CRenderedImageSize& size, const CRect& rExtent, CText* pNotice,
                                         wxImage* pImage, int* piGraphicsError)
{
    CRenderingState state(*this, *m_pDoc);
    for (CTool* p : m_pDoc->GetTools())
        p->m_bSelected = false;
    m_bRenderingWorkspaceToFile = true;
    m_iRenderingToFileWidth = size.iWidth;
    m_iRenderingToFileHeight = size.iHeight;
    m_oGraphics.m_iErrorStatus = GRAPHICS_ERROR_NONE;
    if (!m_oGraphics.StartRenderingToImage(size.iWidth, size.iHeight))
    {
        state.Restore();
        PostMsg(false, "Error when starting to render to a file.", "Error when starting to render to a file.",
                POSTMSG_ERROR, "", true);
        return false;
    }

    const int iZoom = std::clamp(size.iZoomPercent, MIN_IMAGE_ZOOM, MAX_IMAGE_ZOOM);
    // Rope benders are kept in pixels from their contact points: they follow the zoom.
    const double dRatio = m_oScaling.m_dZoomScaling > 0.0 ? iZoom / 100.0 / m_oScaling.m_dZoomScaling : 1.0;
    for (CTool* p : m_pDoc->GetTools())
        if (p->IsRope())
            static_cast<CRope*>(p)->ScaleBenders(dRatio);
    m_pDoc->m_iZoomPercent = iZoom;
    m_oScaling.m_dZoomScaling = iZoom / 100.0;
    m_oScaling.m_iScrolledOffset_X = std::clamp(rExtent.left, 0, WORKSPACE_SIZE);
    m_oScaling.m_iScrolledOffset_Y = std::clamp(rExtent.top, 0, WORKSPACE_SIZE);
    for (CTool* p : m_pDoc->GetTools())
        p->RefreshGeometry(true);
    if (pNotice)
        pNotice->RefreshGeometry(true);
    m_pRenderingNotice = pNotice;
    OnDraw();
    m_pRenderingNotice = nullptr;
    const bool bWritten = m_oGraphics.EndRenderingToImage(pImage);
    int iGraphicsError = m_oGraphics.m_iErrorStatus;
    if (!bWritten && iGraphicsError == GRAPHICS_ERROR_NONE)
        iGraphicsError = GRAPHICS_ERROR_OTHER;
    m_oGraphics.m_iErrorStatus = GRAPHICS_ERROR_NONE;
    state.Restore();
    *piGraphicsError = iGraphicsError;
    // A picture with a part missing is no picture: nothing is handed on.
    if (iGraphicsError == GRAPHICS_ERROR_NONE)
        return true;
    *pImage = wxImage();
    return false;
}

void CToskerView::CopyImageToClipboard(int iSize)
{
    if (!CanMakeWorkspaceImage())
        return;
    wxString sError;
    bool bRendered = false;
    {
        CCommandWaitCursor wait;
        ShowStatus("Copying image to the clipboard...");
        wxImage image;
        bRendered = RenderWorkspaceToImage(iSize, "copying the workspace to the clipboard", &image);
        if (!bRendered)
            sError = "File wasn't created";
        if (sError.empty() && !m_pImageClipboard)
            sError = "No clipboard";
        if (sError.empty() && !m_pImageClipboard->SetImage(image))
            sError = "The clipboard refused the picture";
    }
    if (sError.empty())
    {
        ShowStatus("Done copying workspace to clipboard");
        return;
    }
    ShowStatus(wxString());
    // A rendering that made nothing has reported already.
    if (bRendered)
        PostMsg(false, "Error copying to clipboard: \"" + sError + "\"",
                "An error occurred copying the workspace to the clipboard.", POSTMSG_ERROR, "", true);
}

void CToskerView::OnFileSaveAsImageFile()
{
    if (!CanMakeWorkspaceImage())
        return;
    CSettingsStore& settings = GetSettings();
    const wxString sExt = StoredImageExtension();
    wxString sTitle = CHelpers::GetFilenameFromPath(m_pDoc->GetPathName(), false);
    if (sTitle.empty())
        sTitle = "Untitled";

    CImageSaveRequest request;
    request.sFolder = settings.GetString("Settings", "LastGraphicsFolder", wxString());
    request.sProposedName = sTitle + sExt;
    request.sDefaultExtension = "png";
    request.vFilters = {{"Images (*.bmp, *.jpg, *.png, *.tif)", "*.bmp;*.jpg;*.jpeg;*.png;*.tif;*.tiff"},
                        {"Bitmaps (*.bmp)", "*.bmp"},
                        {"JPEG (*.jpg)", "*.jpg;*.jpeg"},
                        {"PNG (*.png)", "*.png"},
                        {"TIFF (*.tif)", "*.tif;*.tiff"},
                        {"All files (*.*)", "*"}};
    if (PostMsg(m_pImageFileChooser != nullptr, "m_pImageFileChooser is null.", "Images cannot be saved from here.",
                POSTMSG_BETA, "", false))
        return;
    GetFrameRequests().ClearStatusBarText(true);
    const wxString sPath = m_pImageFileChooser->ChooseSavePath(request);
    if (sPath.empty())
        return;
    settings.SetString("Settings", "LastGraphicsFolder", CHelpers::GetFolderFromPath(sPath));
    const wxString sChosenExt = CHelpers::GetFileExtension(sPath, true);
    settings.SetString("Settings", "Save Image Ext", sChosenExt);

    const ImageType type = CToskerGraphics::GetImageTypeFromFilename(sPath);
    if (type == IMAGE_TYPE_NONE)
    {
        KvMessageBox(wxString::Format("The \"%s\" file format is not a supported image type.",
                                      CHelpers::GetFileExtension(sPath, false)),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    m_bTransparentBackground = type == IMAGE_TYPE_PNG && AskTransparentBackground();

    const wxString sExtText = CHelpers::GetFileExtension(sPath, false);
    wxString sError;
    bool bRendered = false;
    {
        CCommandWaitCursor wait;
        ShowStatus("Saving workspace to " + sExtText + " image file...");
        CImageSaveProgress progress;
        GetDebugLog().WriteLine("Calling RenderWorkspaceToImage()");
        wxImage image;
        bRendered = RenderWorkspaceToImage(ID_COPY_IMAGE_LARGE, "saving the workspace as an image file", &image,
                                           [&progress](int w, int h) { progress.Sized(w, h); });
        GetDebugLog().WriteLine("Done calling RenderWorkspaceToImage()");
        if (!bRendered)
            sError = "File wasn't created";
        std::vector<unsigned char> bytes;
        if (sError.empty())
        {
            progress.Show(CImageSaveProgress::STEP_ENCODING);
            if (!progress.Run([&] { return EncodeExportedImage(image, type, &bytes); }))
                sError = "Save() failed";
        }
        if (sError.empty())
        {
            progress.Show(CImageSaveProgress::STEP_WRITING);
            // The chosen file is replaced only by a whole new one.
            if (!progress.Run([&] { return WriteFileReplacing(sPath, bytes.data(), bytes.size()); }))
                sError = "Save() failed";
        }
        m_bTransparentBackground = false;
    }
    if (sError.empty())
    {
        ShowStatus("Done saving workspace to " + sExtText + " file");
        return;
    }
    ShowStatus(wxString());
    if (bRendered)
        PostMsg(false, "Error saving image file: \"" + sError + "\"", "An error occurred saving the image file.",
                POSTMSG_ERROR, "", true);
}

bool CToskerView::PrintPage(const CPrintChoice& choice, const CPrintPageGeometry& page, CPrintCanvas& canvas)
{
    wxString sError;
    {
        CCommandWaitCursor wait;
        ShowStatus("Printing workspace...");
        const int iSize = GetSizeCommandFromPrintQuality(choice.iQuality);
        if (iSize == 0)
            sError = wxString::Format("Unknown print quality %d.", choice.iQuality);
        double dFraction = 0.0;
        if (sError.empty())
        {
            dFraction = GetPrintFraction(choice.iSize);
            if (dFraction <= 0.0)
                sError = wxString::Format("Unknown print size %d.", choice.iSize);
            GetDebugLog().WriteLine(wxString::Format("  Size radio is %d.", choice.iSize));
        }
        wxImage image;
        if (sError.empty())
        {
            if (!RenderWorkspaceToImage(iSize, "printing the workspace", &image))
                sError = "File wasn't created";
        }
        if (sError.empty())
        {
            CRect rTarget = GetPrintTargetRect(page, image.GetWidth(), image.GetHeight(), dFraction);
            // The picture stands one device pixel in from the printable area's corner.
            rTarget.OffsetRect(1, 1);
            if (rTarget.IsRectEmpty())
                sError = "Incorrect page size";
            else if (!canvas.DrawImage(image, rTarget))
                sError = "StretchBlt() failed";
        }
    }
    if (sError.empty())
    {
        ShowStatus("Done printing workspace");
        return true;
    }
    ShowStatus(wxString());
    if (sError != "File wasn't created")
        PostMsg(false, "An error occurred printing. \"" + sError + "\"", "An error occurred printing.", POSTMSG_ERROR,
                "", true);
    return false;
}

void CToskerView::OnFilePrint()
{
    if (!CanMakeWorkspaceImage())
        return;
    // Without windows the print takes the stored choice, or the defaults.
    CPrintChoice choice;
    if (!GetViewDialogs().AskPrintOptions())
        return;
    choice.iQuality = GetSettings().GetInt("Settings", "Print Quality", 0);
    choice.iSize = GetSettings().GetInt("Settings", "Print Size", 0);
    if (PostMsg(m_pViewPrinter != nullptr, "m_pViewPrinter is null.", "Printing is not available here.", POSTMSG_BETA,
                "", false))
        return;
    m_pViewPrinter->Print(*this, choice);
}
