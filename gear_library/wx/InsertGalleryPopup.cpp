/*
 * Lays out, draws and runs the palette of one gallery. The constructor copies the pictures and
 * tooltips and turns the groups into title and cell rectangles in unscrolled palette coordinates,
 * which painting and hit testing then share. Mouse positions are converted to those coordinates
 * before HitTest, and a click closes the palette before the item is inserted. Both ways of closing
 * end in Finish, which queues the window's destruction.
 */
#include "gear_library/wx/InsertGalleryPopup.h"

#include "app/MainFrame.h"
#include "gear_library/FrameInsertGalleries.h"
#include "gear_library/InsertGalleries.h"
#include "gear_library/wx/GearPaneWindow.h"

#include <wx/dcbuffer.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>

CInsertGalleryPopup* CInsertGalleryPopup::s_pOpen = nullptr;

namespace {
constexpr int kPerRow = 8;
constexpr int kCell = 40;
// Real pixels, unlike the other sizes, which go through FromDIP: the pictures are drawn unscaled.
constexpr int kPicture = 32;
constexpr int kTitle = 22;
constexpr int kMargin = 4;
constexpr int kMaxHeight = 520;
}

CInsertGalleryPopup::CInsertGalleryPopup(wxWindow* pParent, CMainFrame* pFrame, const CZVRibbonGallery& gallery)
    : wxPopupTransientWindow(pParent, wxBORDER_SIMPLE), m_pFrame(pFrame), m_nID(gallery.GetID())
{
    const CImageList& images = gallery.GetImages();
    // Pictures and tooltips are both indexed by item number, the same number a cell keeps in
    // iItem.
    for (int i = 0; i < images.GetImageCount(); ++i)
        m_vPictures.push_back(ToWxBitmap(*images.GetImage(i)));
    m_vTips = gallery.GetTooltips();
    const int cell = FromDIP(kCell);
    const int title = FromDIP(kTitle);
    const int margin = FromDIP(kMargin);
    int y = margin;
    for (const CGalleryGroup& g : gallery.GetGroups())
    {
        m_vTitles.push_back({wxRect(margin, y, kPerRow * cell, title), g.sTitle});
        y += title;
        // Cells fill row by row: the tenth item of a group, n = 9, lands in column 1 of row 1,
        // both counted from 0.
        for (int n = 0; n < g.nItems; ++n)
            m_vCells.push_back({wxRect(margin + (n % kPerRow) * cell, y + (n / kPerRow) * cell, cell, cell),
                                g.iFirstItem + n});
        // Rounds the rows up: 10 items give (10 + 7) / 8 = 2 rows, and an empty group gives 0,
        // leaving just its title and the margin.
        y += ((g.nItems + kPerRow - 1) / kPerRow) * cell + margin;
    }
    const wxSize virtualSize(2 * margin + kPerRow * cell, y);
    m_pCanvas = new wxScrolledCanvas(this, wxID_ANY);
    // wxAutoBufferedPaintDC needs this style, and OnPaint clears the whole background itself.
    m_pCanvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pCanvas->SetVirtualSize(virtualSize);
    m_pCanvas->SetScrollRate(0, cell / 2);
    const int iHeight = std::min(virtualSize.y, FromDIP(kMaxHeight));
    // A palette taller than the limit gets extra width for the scrollbar, which would otherwise
    // cover part of the last column.
    const int iScrollbar = iHeight < virtualSize.y ? wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this) : 0;
    m_pCanvas->SetMinSize(wxSize(virtualSize.x + iScrollbar, iHeight));
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pCanvas, 1, wxEXPAND);
    SetSizerAndFit(pSizer);
    m_pCanvas->Bind(wxEVT_PAINT, &CInsertGalleryPopup::OnPaint, this);
    m_pCanvas->Bind(wxEVT_MOTION, &CInsertGalleryPopup::OnMotion, this);
    m_pCanvas->Bind(wxEVT_LEFT_UP, &CInsertGalleryPopup::OnClick, this);
    // Resetting the item here also lets OnMotion light it again when the pointer comes back to the
    // same cell.
    m_pCanvas->Bind(wxEVT_LEAVE_WINDOW, [this](wxMouseEvent&) {
        m_iHot = -1;
        m_pCanvas->Refresh();
    });
    s_pOpen = this;
}

void CInsertGalleryPopup::OnDismiss() { Finish(); }

void CInsertGalleryPopup::Finish()
{
    // A click reaches this directly and a dismissal through OnDismiss; clearing s_pOpen on the
    // first call keeps a second one from queueing Destroy again.
    if (s_pOpen != this)
        return;
    s_pOpen = nullptr;
    // Gone once the dismissal is over.
    CallAfter([this] { Destroy(); });
}

// Takes unscrolled coordinates. Titles and margins belong to no cell and give -1.
int CInsertGalleryPopup::HitTest(wxPoint ptPalette) const
{
    for (const Cell& c : m_vCells)
        if (c.rc.Contains(ptPalette))
            return c.iItem;
    return -1;
}

wxRect CInsertGalleryPopup::GetItemScreenRect(int iItem) const
{
    for (const Cell& c : m_vCells)
        if (c.iItem == iItem)
        {
            // Cells are kept unscrolled, so the scroll offset is applied before going to screen
            // coordinates.
            const wxPoint pt = m_pCanvas->CalcScrolledPosition(c.rc.GetTopLeft());
            return wxRect(m_pCanvas->ClientToScreen(pt), c.rc.GetSize());
        }
    return wxRect();
}

void CInsertGalleryPopup::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(m_pCanvas);
    // Shifts the origin by the scroll position, so the stored rectangles can be drawn as they are.
    m_pCanvas->DoPrepareDC(dc);
    dc.SetBackground(wxBrush(wxColour(252, 252, 252)));
    dc.Clear();
    wxFont bold = GetFont();
    bold.SetWeight(wxFONTWEIGHT_BOLD);
    for (const Title& t : m_vTitles)
    {
        dc.SetBrush(wxBrush(wxColour(226, 232, 240)));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(wxRect(t.rc).Deflate(0, 1));
        dc.SetFont(bold);
        dc.SetTextForeground(wxColour(40, 40, 40));
        dc.DrawLabel(t.sText, wxRect(t.rc).Deflate(FromDIP(4), 0), wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    }
    // Centres the picture in its cell: (40 - 32) / 2 = 4 at normal scale, (80 - 32) / 2 = 24 at
    // double scale.
    const int offset = (FromDIP(kCell) - kPicture) / 2;
    for (const Cell& c : m_vCells)
    {
        if (c.iItem == m_iHot)
        {
            dc.SetBrush(wxBrush(wxColour(255, 226, 150)));
            dc.SetPen(wxPen(wxColour(230, 170, 40)));
            dc.DrawRectangle(wxRect(c.rc).Deflate(1));
        }
        if (c.iItem >= 0 && c.iItem < static_cast<int>(m_vPictures.size()) && m_vPictures[c.iItem].IsOk())
            dc.DrawBitmap(m_vPictures[c.iItem], c.rc.x + offset, c.rc.y + offset, true);
    }
}

void CInsertGalleryPopup::OnMotion(wxMouseEvent& event)
{
    const int iItem = HitTest(m_pCanvas->CalcUnscrolledPosition(event.GetPosition()));
    // Repaints only when the pointer crosses into another cell, not on every movement.
    if (iItem == m_iHot)
        return;
    m_iHot = iItem;
    m_pCanvas->SetToolTip(iItem >= 0 && iItem < static_cast<int>(m_vTips.size()) ? m_vTips[iItem] : wxString());
    m_pCanvas->Refresh();
}

void CInsertGalleryPopup::OnClick(wxMouseEvent& event)
{
    const int iItem = HitTest(m_pCanvas->CalcUnscrolledPosition(event.GetPosition()));
    // A click on a title or margin leaves the palette open.
    if (iItem < 0)
        return;
    // Copied first because the popup may be destroyed while the insertion runs; after Finish no
    // member is used.
    CMainFrame* pFrame = m_pFrame;
    const int nID = m_nID;
    Dismiss();
    Finish();
    if (pFrame)
        InsertFromGallery(*pFrame, nID, iItem);
}
