#pragma once
// The gear report's plain part: how many of each kind of item stand on the workspace, by name
// (or by short name when the list is simplified), sorted by count or name, and saved as CSV. The
// report dialog only moves these rows into its list and its check box into m_bSimplify.
#include <wx/string.h>

#include <vector>

class CToskerDoc;

class CGearReport
{
public:
    struct Row
    {
        wxString m_sCount;
        wxString m_sName;
    };

    CToskerDoc* m_pDoc = nullptr;
    bool m_bSimplify = false;
    int m_iSortColumn = 1;   // 0 Count, 1 Name
    std::vector<Row> m_vRows;

    // Groups the document's listed items by name into rows, then sorts by m_iSortColumn.
    void FillList();
    // Sorts the rows ascending by count (as numbers) or by name (case-sensitive); stable.
    void SortTextItems(int iCol);

    // The CSV text: the header `Count,"Name"`, then one line per row, CR LF line ends, UTF-8.
    // Names are quoted with inner quotes doubled, and a name a spreadsheet would take for a
    // formula (starting with =, +, - or @) is prefixed with '.
    wxString BuildCsv() const;
    static wxString QuoteCsvField(const wxString& sField, bool bGuardFormula);
    // The name the save dialog offers: the document's path with a final ".tqf" turned into
    // ".csv"; any other path unchanged; empty for an unsaved document.
    static wxString GetDefaultCsvPath(const wxString& sDocPath);
    // Writes the CSV file, replacing one of that name only once the new one is whole. A file that
    // cannot be made asks Retry or Cancel. With bAskToOpen, a report with rows asks whether to
    // open the file. False when nothing was written.
    bool SaveToFile(const wxString& sPath, bool bAskToOpen);
};
