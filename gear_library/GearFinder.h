#pragma once
// The Gear Finder's plain part: the words of a search, the catalogue gear whose name and keywords
// hold every word, the rows sorted by their labels, and the row chosen for the user. The finder
// window (gear_library/wx) shows one; tests drive it without a display.
#include "gear_library/GearPaneViews.h"

#include <wx/string.h>

#include <vector>

class CGearArray;
class CMainFrame;

// The search text's words in upper case: only spaces separate, and runs of them give no word.
std::vector<wxString> SplitGearSearchWords(const wxString& sSearch);

class CGearFinder
{
public:
    explicit CGearFinder(CMainFrame* pFrame) : m_pFrame(pFrame) {}

    // Lists the catalogue gear that matches the text, sorted by label without regard to case
    // (equal labels in catalogue order), and chooses the row to select: the only row, else the
    // last row whose label is the whole text (without regard to case), else none.
    void Search(const wxString& sSearch);

    const wxString& GetSearch() const { return m_sSearch; }
    const std::vector<CGearPaneRow>& GetRows() const { return m_vRows; }
    // The row's pictures (22 x 22), row n having image n.
    const CImageList& GetImages() const { return m_oImages; }
    int GetSelectedRow() const { return m_iSelectedRow; }
    void SetSelectedRow(int iRow) { m_iSelectedRow = iRow >= 0 && iRow < static_cast<int>(m_vRows.size()) ? iRow : -1; }
    // The choice a row stands for.
    CGearChoice GetChoice(int iRow) const;

    // Inserts the selected row's gear at the middle of the visible workspace; false when no row
    // is selected, or the catalogue was filled again since the search (then a status text says so).
    bool InsertSelected();
    // The finder is coming up: with a letter the search is that letter alone, with 0 it is empty.
    void Start(wchar_t chFirst);

private:
    CMainFrame* m_pFrame;
    wxString m_sSearch;
    std::vector<CGearPaneRow> m_vRows;
    CImageList m_oImages;
    int m_iSelectedRow = -1;
    unsigned m_uGeneration = 0;
};
