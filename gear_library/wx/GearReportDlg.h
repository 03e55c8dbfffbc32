#pragma once
// The Gear Report window: the document's gear with counts in a two-column list, the "Simplify gear
// list" box, Save..., Close and Help. Counting, sorting and the CSV file are the plain
// CGearReport's; this class shows its rows and hands it the box and the clicked column.
#include "gear_library/GearReport.h"

#include <wx/dialog.h>

#include <functional>

class CMainFrame;
class wxCheckBox;
class wxListCtrl;

class CGearReportDlg : public wxDialog
{
public:
    CGearReportDlg(wxWindow* pParent, CMainFrame* pFrame);
    ~CGearReportDlg() override;

    // Shows the dialog modally; in the save-and-close mode only the save steps run.
    int RunModal();
    // What Save... does: asks where (the document's path as .csv offered) and writes the list.
    void SaveList();
    // Sorts by a column (0 Count, 1 Name) as a click on its header does.
    void SortByColumn(int iColumn);

    CGearReport& GetReport() { return m_report; }
    wxListCtrl* GetList() const { return m_pList; }
    wxCheckBox* GetSimplifyBox() const { return m_pSimplify; }

    // Set before RunModal: the list is saved at once and the dialog is not left open.
    bool m_bSaveAndClose = false;
    // Asks for the file to save to, offering sDefaultPath; empty when cancelled. Unset, the save
    // dialog asks; tests answer in its place.
    std::function<wxString(const wxString& sDefaultPath)> m_fnChooseSavePath;

private:
    void ShowRows();
    wxString ChooseSavePath(const wxString& sDefaultPath);

    CMainFrame* m_pFrame;
    CGearReport m_report;
    wxListCtrl* m_pList = nullptr;
    wxCheckBox* m_pSimplify = nullptr;
};

// The Gear Report command over the frame's active document; bSaveAndClose for Save as Gear Report.
void RunGearReport(wxWindow* pParent, CMainFrame* pFrame, bool bSaveAndClose);
