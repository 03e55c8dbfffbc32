#pragma once
// What the image and print commands ask of the desktop: the clipboard's picture, the Save dialog
// and the print job. The workspace window installs the real ones; tests install recorders.
#include "platform/Types.h"

#include <wx/image.h>
#include <wx/string.h>

#include <vector>

class CToskerView;

class CImageClipboard
{
public:
    virtual ~CImageClipboard() = default;
    // Replaces the clipboard's content with the picture; false when the clipboard refused it.
    virtual bool SetImage(const wxImage& image) = 0;
};

// What the Save dialog is asked to show.
struct CImageSaveRequest
{
    wxString sFolder;            // where it starts; empty for the current folder
    wxString sProposedName;      // a bare file name
    wxString sDefaultExtension;  // without its dot
    // Pairs of a label and its patterns ("*.bmp;*.jpg"), in order.
    std::vector<std::pair<wxString, wxString>> vFilters;
};

class CImageFileChooser
{
public:
    virtual ~CImageFileChooser() = default;
    // The chosen path (confirmed for overwriting), empty when cancelled.
    virtual wxString ChooseSavePath(const CImageSaveRequest& request) = 0;
};

// The quality and size of one print: quality 0 best, 1 good, 2 draft; size 0 large, 1 medium,
// 2 small. Values outside 0..2 come only from edited settings and are refused when printing.
struct CPrintChoice
{
    int iQuality = 0;
    int iSize = 0;
};

// The page as the printing system describes it, in device pixels: the paper's rectangle
// relative to the printable area's top-left corner (so a margin makes its left and top
// negative), and the printable area's size.
struct CPrintPageGeometry
{
    CRect rcPaper;
    CSize sizePage;
};

class CPrintCanvas
{
public:
    virtual ~CPrintCanvas() = default;
    // Draws the image stretched over the rectangle (device pixels of the printable area).
    virtual bool DrawImage(const wxImage& image, const CRect& rcTarget) = 0;
};

class CViewPrinter
{
public:
    virtual ~CViewPrinter() = default;
    // Runs one print job through the printing system's dialog; for its page it calls
    // CToskerView::PrintPage with the choice. False when cancelled or failed.
    virtual bool Print(CToskerView& view, const CPrintChoice& choice) = 0;
};
