#pragma once
// The desktop's side of the image and print commands: the clipboard's bitmap, the Save dialog,
// and a print job through the printing system's dialog (printers and print to a file).
#include "view/ImageServices.h"

#include <wx/cmndata.h>

class wxWindow;

class CWxImageClipboard : public CImageClipboard
{
public:
    bool SetImage(const wxImage& image) override;
};

class CWxImageFileChooser : public CImageFileChooser
{
public:
    explicit CWxImageFileChooser(wxWindow* pParent) : m_pParent(pParent) {}
    wxString ChooseSavePath(const CImageSaveRequest& request) override;

private:
    wxWindow* m_pParent;
};

class CWxViewPrinter : public CViewPrinter
{
public:
    explicit CWxViewPrinter(wxWindow* pParent) : m_pParent(pParent) {}
    bool Print(CToskerView& view, const CPrintChoice& choice) override;
    // The next print job's dialog starts on printing to this PDF file (the desktop's own
    // "Print to File" printer), as a user who chose it before.
    void PreselectPdfFile(const wxString& sPath);
    // The printer and paper the next job starts from; Print Setup changes them.
    wxPrintData& GetPrintData() { return m_printData; }

private:
    wxWindow* m_pParent;
    // The printer and settings the user chose last, offered again.
    wxPrintData m_printData;
};
