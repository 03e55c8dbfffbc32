#pragma once
// The icon pane's view of the gear: entries laid out left to right and wrapped into rows at the
// window's width, as a file manager shows its icons. Large icons sit on a fixed grid with the
// name below the picture; small icons have the name beside the picture and take the width the
// name needs (up to a limit, beyond which it is cut with an ellipsis), so short names share a
// row. One entry at a time is selected; a click selects, a double-click or Enter activates, the
// arrow keys move through the rows.
#include <wx/scrolwin.h>

#include <functional>
#include <vector>

class wxImageList;

class CGearIconGrid : public wxScrolledCanvas
{
public:
    struct Entry
    {
        wxString sLabel;
        int iImage = -1;
        int iData = -1;
    };

    CGearIconGrid(wxWindow* pParent, wxWindowID id);

    // Large: cells of cellLarge with the picture above the name. Small: the picture beside the
    // name, an entry at most iSmallWidth wide.
    void SetLargeLayout(wxSize cellLarge);
    void SetSmallLayout(int iSmallWidth);
    bool IsLarge() const { return m_bLarge; }
    void SetImageLists(wxImageList* pLarge, wxImageList* pSmall);
    void SetEntries(std::vector<Entry> entries);

    int GetItemCount() const { return static_cast<int>(m_entries.size()); }
    int GetItemData(int i) const { return i >= 0 && i < GetItemCount() ? m_entries[i].iData : -1; }
    const wxString& GetItemText(int i) const { return m_entries.at(i).sLabel; }
    // The entry under a client point, -1 for none.
    int HitTest(wxPoint ptClient) const;
    // An entry's cell and its picture, in client coordinates (after scrolling).
    wxRect GetItemRect(int i) const;
    wxRect GetIconRect(int i) const;
    // The row an entry stands in (0 the top one).
    int GetRowOf(int i) const;
    // The lines a large entry's name is drawn in under its picture (up to two, the last cut
    // with an ellipsis when the name needs more); empty in the small layout.
    const std::vector<wxString>& GetLabelLines(int i) const { return m_labelLines.at(i); }
    int GetSelection() const { return m_iSelected; }
    // Selects an entry (-1 none) and, when bNotify, tells m_fnSelected.
    void SetSelection(int i, bool bNotify);
    void EnsureVisible(int i);

    std::function<void(int)> m_fnSelected;
    std::function<void(int)> m_fnActivated;

private:
    void Arrange();
    wxImageList* Images() const { return m_bLarge ? m_pLarge : m_pSmall; }
    void OnPaint(wxPaintEvent& e);
    void OnSize(wxSizeEvent& e);
    void OnLeftDown(wxMouseEvent& e);
    void OnLeftDClick(wxMouseEvent& e);
    void OnKeyDown(wxKeyEvent& e);
    // The entry one row above (-1) or below (+1) that stands nearest in x.
    int EntryInNextRow(int i, int iDirection) const;

    std::vector<Entry> m_entries;
    std::vector<wxRect> m_cells;   // unscrolled
    std::vector<int> m_rows;
    std::vector<std::vector<wxString>> m_labelLines;
    wxImageList* m_pLarge = nullptr;
    wxImageList* m_pSmall = nullptr;
    bool m_bLarge = false;
    wxSize m_cellLarge{100, 64};
    int m_iSmallWidth = 170;
    int m_iSelected = -1;
};
