/*
 * Lays out labelled pictures in wrapped rows, draws them and turns mouse and keys into a
 * selection. Arrange is the centre: it works out the cell, row and name lines of each entry, in
 * vectors that run parallel to m_entries and hold unscrolled coordinates. Painting, hit testing,
 * scrolling and the arrow keys read those vectors, so a change of entries, layout or width must go
 * through Arrange. SetImageLists does not do so by itself; call it before a layout or the entries
 * are set. Selections by mouse and keys pass through SetSelection, which reports them to
 * m_fnSelected.
 */
#include "gear_library/wx/GearIconGrid.h"

#include <wx/control.h>
#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/renderer.h>
#include <wx/settings.h>

#include <algorithm>
#include <cstdlib>

namespace {
constexpr int kMargin = 2;
constexpr int kPad = 3;      // inside a cell, around its picture and name
constexpr int kGap = 4;      // between a small picture and its name
// Pixels in one vertical scroll unit; EnsureVisible uses it to convert between pixels and units.
constexpr int kScrollStep = 8;

// Large cells reserve this many lines even for a short name, so the cells keep one height.
constexpr int kLargeLines = 2;

// A name broken between words into lines of at most iWidth; a word wider than a line, or the
// rest of a name that needs more lines than nMax, ends its line with an ellipsis.
std::vector<wxString> BreakName(const wxString& sName, const wxDC& dc, int iWidth, int nMax)
{
    // Example with two lines, where "Large Pressure" fits but "Large Pressure Gauge" does not: the
    // first line breaks at the last space that fits and the second takes "Gauge".
    std::vector<wxString> lines;
    wxString sRest = sName;
    sRest.Trim(false).Trim(true);
    while (!sRest.empty() && static_cast<int>(lines.size()) < nMax)
    {
        // The last permitted line takes all that is left; Ellipsize returns text that fits
        // unchanged.
        if (static_cast<int>(lines.size()) == nMax - 1 || dc.GetTextExtent(sRest).x <= iWidth)
        {
            lines.push_back(wxControl::Ellipsize(sRest, dc, wxELLIPSIZE_END, iWidth));
            break;
        }
        size_t nBreak = wxString::npos;
        for (size_t n = sRest.find(' '); n != wxString::npos; n = sRest.find(' ', n + 1))
        {
            if (dc.GetTextExtent(sRest.Left(n)).x > iWidth)
                break;
            nBreak = n;
        }
        // Not even the first word fits, so it gets a line of its own and is cut. Without a space,
        // find gives npos, the largest size_t, and min picks the whole length.
        if (nBreak == wxString::npos)
            nBreak = std::min(sRest.find(' '), sRest.length());
        lines.push_back(wxControl::Ellipsize(sRest.Left(nBreak), dc, wxELLIPSIZE_END, iWidth));
        sRest = sRest.Mid(nBreak);
        // The space at the break is dropped; the rest then starts with a word, so each pass takes
        // at least one character and the loop ends.
        sRest.Trim(false);
    }
    return lines;
}

// The pictures of a wxImageList share one size, so the first speaks for all. A null or empty list
// gives 0 by 0, and the cells are laid out for the text alone.
wxSize ImageSize(const wxImageList* pImages)
{
    int w = 0;
    int h = 0;
    if (pImages && pImages->GetImageCount() > 0)
        pImages->GetSize(0, w, h);
    return wxSize(w, h);
}
}

CGearIconGrid::CGearIconGrid(wxWindow* pParent, wxWindowID id)
    : wxScrolledCanvas(pParent, id, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxBORDER_THEME | wxWANTS_CHARS)
{
    // Needed by the buffered paint DC in OnPaint, which draws the background itself; this also
    // avoids flicker from a separate erase.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOX));
    // A horizontal rate of 0 turns sideways scrolling off, as rows wrap at the window's width.
    SetScrollRate(0, kScrollStep);
    ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_DEFAULT);
    Bind(wxEVT_PAINT, &CGearIconGrid::OnPaint, this);
    Bind(wxEVT_SIZE, &CGearIconGrid::OnSize, this);
    Bind(wxEVT_LEFT_DOWN, &CGearIconGrid::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CGearIconGrid::OnLeftDClick, this);
    Bind(wxEVT_KEY_DOWN, &CGearIconGrid::OnKeyDown, this);
    // The selection is drawn differently with and without the focus, so both focus events repaint.
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& e) {
        Refresh();
        e.Skip();
    });
}

void CGearIconGrid::SetLargeLayout(wxSize cellLarge)
{
    m_bLarge = true;
    m_cellLarge = cellLarge;
    Arrange();
}

void CGearIconGrid::SetSmallLayout(int iSmallWidth)
{
    m_bLarge = false;
    m_iSmallWidth = iSmallWidth;
    Arrange();
}

void CGearIconGrid::SetImageLists(wxImageList* pLarge, wxImageList* pSmall)
{
    // Only the pointers are kept and the grid never deletes them, so the lists must outlive their
    // use here.
    m_pLarge = pLarge;
    m_pSmall = pSmall;
}

void CGearIconGrid::SetEntries(std::vector<Entry> entries)
{
    m_entries = std::move(entries);
    // The old index means nothing for the new entries. m_fnSelected is not told, so the caller
    // must drop any selection it remembers.
    m_iSelected = -1;
    Scroll(0, 0);
    Arrange();
}

void CGearIconGrid::Arrange()
{
    m_cells.assign(m_entries.size(), wxRect());
    m_rows.assign(m_entries.size(), 0);
    m_labelLines.assign(m_entries.size(), {});
    const int iWidth = std::max(GetClientSize().x, 1);
    const wxSize image = ImageSize(Images());
    wxClientDC dc(this);
    dc.SetFont(GetFont());
    const int iTextHeight = dc.GetCharHeight();
    int x = kMargin;
    int y = kMargin;
    int iRow = 0;
    int iRowHeight = 0;
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        wxSize cell = m_cellLarge;
        if (m_bLarge)
        {
            m_labelLines[i] = BreakName(m_entries[i].sLabel, dc, cell.x - 2 * kPad, kLargeLines);
            // Three pads, the picture and two text lines set the least height: a picture of 32 and
            // text of 15 need 9 + 32 + 30 = 71, which replaces a cell height of 64.
            cell.y = std::max(cell.y, 3 * kPad + image.y + kLargeLines * iTextHeight);
        }
        else
        {
            const int iText = dc.GetTextExtent(m_entries[i].sLabel).x;
            // With a picture of 16 and a name of 50 the width is 3 + 16 + 4 + 50 + 3 = 76; a name
            // of 200 would need 226 and is held to a limit of 170.
            cell = wxSize(std::min(m_iSmallWidth, kPad + image.x + kGap + iText + kPad),
                          std::max(image.y, iTextHeight) + 2 * kPad);
        }
        // The first test keeps an entry wider than the window in the row it starts, so no row
        // stays empty. In a width of 300, cells of 100 start at 2 and 102; a third would end at
        // 302, beyond 298, and wraps.
        if (x > kMargin && x + cell.x > iWidth - kMargin)
        {
            x = kMargin;
            y += iRowHeight;
            iRowHeight = 0;
            ++iRow;
        }
        m_cells[i] = wxRect(wxPoint(x, y), cell);
        m_rows[i] = iRow;
        x += cell.x;
        iRowHeight = std::max(iRowHeight, cell.y);
    }
    // If this brings in the scrollbar, the client area gets narrower and the size event arranges
    // the entries again.
    SetVirtualSize(iWidth, y + iRowHeight + kMargin);
    Refresh();
}

wxRect CGearIconGrid::GetItemRect(int i) const
{
    if (i < 0 || i >= GetItemCount())
        return wxRect();
    wxRect rc = m_cells[i];
    rc.SetPosition(CalcScrolledPosition(rc.GetPosition()));
    return rc;
}

wxRect CGearIconGrid::GetIconRect(int i) const
{
    const wxRect rc = GetItemRect(i);
    if (rc.IsEmpty())
        return rc;
    // OnPaint places the pictures with the same sums; change both together, or this rectangle no
    // longer matches what is drawn.
    const wxSize image = ImageSize(Images());
    if (m_bLarge)
        return wxRect(rc.x + (rc.width - image.x) / 2, rc.y + kPad, image.x, image.y);
    return wxRect(rc.x + kPad, rc.y + (rc.height - image.y) / 2, image.x, image.y);
}

int CGearIconGrid::GetRowOf(int i) const { return i >= 0 && i < GetItemCount() ? m_rows[i] : -1; }

int CGearIconGrid::HitTest(wxPoint ptClient) const
{
    // The cells are stored unscrolled, so the point is moved into their coordinates first.
    const wxPoint pt = CalcUnscrolledPosition(ptClient);
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].Contains(pt))
            return static_cast<int>(i);
    return -1;
}

void CGearIconGrid::SetSelection(int i, bool bNotify)
{
    // An index out of range clears the selection.
    if (i < -1 || i >= GetItemCount())
        i = -1;
    if (i != m_iSelected)
    {
        m_iSelected = i;
        Refresh();
    }
    if (i >= 0)
        EnsureVisible(i);
    // Told even when the selection did not change, so a click on the selected entry is reported
    // again.
    if (bNotify && m_fnSelected)
        m_fnSelected(i);
}

void CGearIconGrid::EnsureVisible(int i)
{
    if (i < 0 || i >= GetItemCount())
        return;
    const wxRect& rc = m_cells[i];
    int iStartX = 0;
    int iStartY = 0;
    GetViewStart(&iStartX, &iStartY);
    const int iTop = iStartY * kScrollStep;
    const int iHeight = GetClientSize().y;
    // Upwards the unit is rounded down, so an entry at 50 scrolls to unit 6, pixel 48. Downwards
    // it is rounded so that the last pixel shows: bottom 205 in a height of 100 gives 113 / 8 =
    // 14, and the view covers 112 to 211.
    if (rc.y < iTop)
        Scroll(-1, rc.y / kScrollStep);
    else if (rc.GetBottom() >= iTop + iHeight)
        Scroll(-1, (rc.GetBottom() - iHeight + kScrollStep) / kScrollStep);
}

int CGearIconGrid::EntryInNextRow(int i, int iDirection) const
{
    // With nothing selected the first entry is chosen; an empty grid gives -1.
    if (i < 0 || i >= GetItemCount())
        return GetItemCount() > 0 ? 0 : -1;
    const int iRow = m_rows[i] + iDirection;
    const int xMiddle = m_cells[i].x + m_cells[i].width / 2;
    int iBest = -1;
    // Compares the middles of the cells, as small cells differ in width. On a tie the earlier
    // entry wins, and where there is no such row the entry itself is returned.
    for (size_t k = 0; k < m_cells.size(); ++k)
        if (m_rows[k] == iRow &&
            (iBest < 0 || std::abs(m_cells[k].x + m_cells[k].width / 2 - xMiddle) <
                              std::abs(m_cells[iBest].x + m_cells[iBest].width / 2 - xMiddle)))
            iBest = static_cast<int>(k);
    return iBest < 0 ? i : iBest;
}

void CGearIconGrid::OnPaint(wxPaintEvent&)
{
    wxAutoBufferedPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    // Moves the DC's origin by the scroll position, so everything below draws in the unscrolled
    // coordinates of m_cells.
    PrepareDC(dc);
    dc.SetFont(GetFont());
    const wxRect view(CalcUnscrolledPosition(wxPoint(0, 0)), GetClientSize());
    const wxSize image = ImageSize(Images());
    const bool bFocus = HasFocus();
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const wxRect& rc = m_cells[i];
        if (!rc.Intersects(view))
            continue;
        const bool bSelected = static_cast<int>(i) == m_iSelected;
        wxRect rcIcon;
        wxRect rcText;
        if (m_bLarge)
        {
            rcIcon = wxRect(rc.x + (rc.width - image.x) / 2, rc.y + kPad, image.x, image.y);
            rcText = wxRect(rc.x + kPad, rcIcon.GetBottom() + 1 + kPad, rc.width - 2 * kPad,
                            rc.GetBottom() - rcIcon.GetBottom() - kPad);
        }
        else
        {
            rcIcon = wxRect(rc.x + kPad, rc.y + (rc.height - image.y) / 2, image.x, image.y);
            rcText = wxRect(rcIcon.GetRight() + 1 + kGap, rc.y, rc.GetRight() - rcIcon.GetRight() - kGap - kPad,
                            rc.height);
        }
        wxString sText;
        if (m_bLarge)
            for (const wxString& sLine : m_labelLines[i])
                sText += (sText.empty() ? "" : "\n") + sLine;
        else
            sText = wxControl::Ellipsize(m_entries[i].sLabel, dc, wxELLIPSIZE_END, rcText.width);
        const wxSize text = dc.GetMultiLineTextExtent(sText);
        const int xText = m_bLarge ? rcText.x + (rcText.width - text.x) / 2 : rcText.x;
        const int yText = m_bLarge ? rcText.y : rcText.y + (rcText.height - text.y) / 2;
        if (bSelected)
        {
            // The mark surrounds the text as measured, not the whole cell, with two pixels at the
            // sides and one above and below.
            const wxRect rcMark = m_bLarge ? wxRect(xText - 2, yText - 1, text.x + 4, text.y + 2)
                                           : wxRect(rcText.x - 2, yText - 1, text.x + 4, text.y + 2);
            wxRendererNative::Get().DrawItemSelectionRect(this, dc, rcMark,
                                                          wxCONTROL_SELECTED | (bFocus ? wxCONTROL_FOCUSED : 0));
        }
        // An entry without a valid picture index still shows its name.
        if (Images() && m_entries[i].iImage >= 0 && m_entries[i].iImage < Images()->GetImageCount())
            Images()->Draw(m_entries[i].iImage, dc, rcIcon.x, rcIcon.y, wxIMAGELIST_DRAW_TRANSPARENT);
        dc.SetTextForeground(bSelected && bFocus ? wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT)
                                                 : wxSystemSettings::GetColour(wxSYS_COLOUR_LISTBOXTEXT));
        if (m_bLarge)
            dc.DrawLabel(sText, wxRect(xText, yText, text.x, text.y), wxALIGN_CENTER_HORIZONTAL | wxALIGN_TOP);
        else
            dc.DrawText(sText, xText, yText);
    }
}

void CGearIconGrid::OnSize(wxSizeEvent& e)
{
    Arrange();
    e.Skip();
}

void CGearIconGrid::OnLeftDown(wxMouseEvent& e)
{
    SetFocus();
    // A click between the entries gives -1 and clears the selection. The event is skipped so that
    // other handlers of this window also get the press.
    SetSelection(HitTest(e.GetPosition()), true);
    e.Skip();
}

void CGearIconGrid::OnLeftDClick(wxMouseEvent& e)
{
    const int i = HitTest(e.GetPosition());
    if (i >= 0)
    {
        // Selected before it is activated, so the callback finds the entry as the current
        // selection.
        SetSelection(i, true);
        if (m_fnActivated)
            m_fnActivated(i);
    }
    e.Skip();
}

void CGearIconGrid::OnKeyDown(wxKeyEvent& e)
{
    const int n = GetItemCount();
    int i = m_iSelected;
    switch (e.GetKeyCode())
    {
    case WXK_LEFT: i = i < 0 ? 0 : std::max(i - 1, 0); break;
    case WXK_RIGHT: i = i < 0 ? 0 : std::min(i + 1, n - 1); break;
    case WXK_UP: i = EntryInNextRow(i, -1); break;
    case WXK_DOWN: i = EntryInNextRow(i, +1); break;
    case WXK_HOME: i = 0; break;
    case WXK_END: i = n - 1; break;
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        // Enter is used up even when nothing is selected.
        if (m_iSelected >= 0 && m_fnActivated)
            m_fnActivated(m_iSelected);
        return;
    default: e.Skip(); return;
    }
    // An empty grid can produce -1 or 0 above; this test keeps either from being selected or
    // reported.
    if (n > 0 && i != m_iSelected)
        SetSelection(i, true);
}
