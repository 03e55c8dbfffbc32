/*
 * Carries out the view's image and print requests with wx: puts a picture on the clipboard, asks
 * for a path to save to, and prints a single page. For a print, wxPrinter drives a
 * CWorkspacePrintout, which wraps the page's device context in a CDcPrintCanvas and has the view
 * draw through it. The printer's print data lasts between calls: a successful print stores its
 * settings there, and a PDF target chosen beforehand is written there for the next print.
 */
#include "view/wx/WxImageServices.h"

#include "view/ToskerView.h"

#include <wx/bitmap.h>
#include <wx/clipbrd.h>
#include <wx/dc.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#ifdef __WXGTK__
#include <wx/gtk/print.h>
#endif

#include <dlfcn.h>

bool CWxImageClipboard::SetImage(const wxImage& image)
{
    if (!image.IsOk() || !wxTheClipboard->Open())
        return false;
    // The clipboard takes ownership of the data object, so it is not deleted here.
    const bool bSet = wxTheClipboard->SetData(new wxBitmapDataObject(wxBitmap(image)));
    // Closed whether or not SetData worked, since an open clipboard would make later calls to Open
    // fail.
    wxTheClipboard->Close();
    return bSet;
}

wxString CWxImageFileChooser::ChooseSavePath(const CImageSaveRequest& request)
{
    wxString sWildcard;
    for (const auto& [sLabel, sPatterns] : request.vFilters)
    {
        // Labels and patterns alternate, separated by bars: ("PNG", "*.png") and ("BMP", "*.bmp")
        // give "PNG|*.png|BMP|*.bmp".
        if (!sWildcard.empty())
            sWildcard += "|";
        sWildcard += sLabel + "|" + sPatterns;
    }
    // A folder that no longer exists is dropped, which leaves the starting folder to the dialog.
    wxString sFolder = request.sFolder;
    if (!sFolder.empty() && !wxFileName::DirExists(sFolder))
        sFolder.clear();
    wxFileDialog dialog(m_pParent, "Save as Image", sFolder, request.sProposedName, sWildcard,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    wxString sPath = dialog.GetPath();
    // The default extension is expected without its dot: "plan" with "png" becomes "plan.png",
    // while "plan.bmp" stays as typed.
    if (wxFileName(sPath).GetExt().empty() && !request.sDefaultExtension.empty())
        sPath += "." + request.sDefaultExtension;
    return sPath;
}

namespace {

// The image stretched over the target on the printer's page, smoothly.
class CDcPrintCanvas : public CPrintCanvas
{
public:
    explicit CDcPrintCanvas(wxDC& dc) : m_dc(dc) {}
    bool DrawImage(const wxImage& image, const CRect& rcTarget) override
    {
        if (!image.IsOk() || rcTarget.IsRectEmpty())
            return false;
        const wxImage scaled =
            image.Scale(rcTarget.Width(), rcTarget.Height(), wxIMAGE_QUALITY_HIGH);
        if (!scaled.IsOk())
            return false;
        // With wxMM_TEXT and a zero origin, rcTarget counts in printer pixels, the size the image
        // was just scaled to.
        m_dc.SetMapMode(wxMM_TEXT);
        m_dc.SetDeviceOrigin(0, 0);
        m_dc.DrawBitmap(wxBitmap(scaled), rcTarget.left, rcTarget.top);
        return true;
    }

private:
    wxDC& m_dc;
};

class CWorkspacePrintout : public wxPrintout
{
public:
    CWorkspacePrintout(CToskerView& view, const CPrintChoice& choice)
        : wxPrintout("Kelvane"), m_view(view), m_choice(choice)
    {
    }
    bool HasPage(int iPage) override { return iPage == 1; }
    void GetPageInfo(int* piMin, int* piMax, int* piFrom, int* piTo) override
    {
        *piMin = *piMax = *piFrom = *piTo = 1;
    }
    bool OnPrintPage(int) override
    {
        wxDC* pDC = GetDC();
        if (!pDC)
            return false;
        const wxRect paper = GetPaperRectPixels();
        int w = 0;
        int h = 0;
        GetPageSizePixels(&w, &h);
        // Right and bottom are left plus width and top plus height, because wxRect's GetRight is
        // the last pixel inside: for left 0 and width 100 it answers 99, where CRect needs 100.
        CPrintPageGeometry page{CRect(paper.GetLeft(), paper.GetTop(), paper.GetLeft() + paper.GetWidth(),
                                      paper.GetTop() + paper.GetHeight()),
                                CSize(w, h)};
        CDcPrintCanvas canvas(*pDC);
        m_view.PrintPage(m_choice, page, canvas);
        // An empty page is still the page: the error has been reported.
        return true;
    }

private:
    CToskerView& m_view;
    CPrintChoice m_choice;
};

}

bool CWxViewPrinter::Print(CToskerView& view, const CPrintChoice& choice)
{
    wxPrintDialogData dialogData(m_printData);
    dialogData.SetMinPage(1);
    dialogData.SetMaxPage(1);
    dialogData.EnableSelection(false);
    dialogData.EnablePageNumbers(false);
    wxPrinter printer(&dialogData);
    CWorkspacePrintout printout(view, choice);
    const bool bPrinted = printer.Print(m_pParent, &printout, true);
    // Settings are read back from the printer, which works on its own copy of dialogData. A
    // cancelled or failed print leaves the earlier ones in place.
    if (bPrinted)
        m_printData = printer.GetPrintDialogData().GetPrintData();
    return bPrinted;
}

void CWxViewPrinter::PreselectPdfFile(const wxString& sPath)
{
    m_printData.SetPrinterName("Print to File");
#ifdef __WXGTK__
    // The desktop's file printer reads its target from settings that wxPrintData does not carry.
    using SetSetting = void (*)(void*, const char*, const char*);
    // Looked up once, at the first call; if the toolkit lacks the function, the pointer is null
    // and the settings below are skipped.
    static const auto s_pSet = reinterpret_cast<SetSetting>(dlsym(RTLD_DEFAULT, "gtk_print_settings_set"));
    auto* pNative = static_cast<wxGtkPrintNativeData*>(m_printData.GetNativeData());
    if (s_pSet && pNative && pNative->GetPrintConfig())
    {
        s_pSet(pNative->GetPrintConfig(), "output-uri", wxFileName::FileNameToURL(sPath).utf8_str());
        s_pSet(pNative->GetPrintConfig(), "output-file-format", "pdf");
    }
#else
    m_printData.SetFilename(sPath);
#endif
}
