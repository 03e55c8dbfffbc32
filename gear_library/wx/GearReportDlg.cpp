/*
 * Shows the rows of a CGearReport for the frame's active document and passes user actions back to
 * it. The constructor builds the controls and fills the report; a change of the check box or a
 * click on a column header alters the report first, and ShowRows then rebuilds the list from it.
 * RunModal either shows the dialog or, with m_bSaveAndClose set, goes straight to SaveList. The
 * frame's current help address is set for the life of the dialog and cleared by the destructor.
 */
#include "gear_library/wx/GearReportDlg.h"

#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "platform/MessageFacade.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {
// The dialog's control ids, as its help and tests know them.
enum
{
    IDC_GEAR_LIST = 3145,
    IDC_SIMPLIFY = 3146,
    IDC_SAVE = 3405,
};
const char* const kHelpPage = "gear_report.php";
}

CGearReportDlg::CGearReportDlg(wxWindow* pParent, CMainFrame* pFrame)
    : wxDialog(pParent, wxID_ANY, "Gear Report", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pFrame(pFrame)
{
    // The document is taken once, at construction, and is null without a frame; SaveList allows
    // for that.
    m_report.m_pDoc = pFrame ? pFrame->GetActiveDocument() : nullptr;
    if (m_pFrame)
        m_pFrame->m_sCurrentHelpURL = kHelpPage;

    auto* pTop = new wxBoxSizer(wxVERTICAL);
    m_pList = new wxListCtrl(this, IDC_GEAR_LIST, wxDefaultPosition, FromDIP(wxSize(340, 300)),
                             wxLC_REPORT | wxLC_SINGLE_SEL);
    m_pList->AppendColumn("Count", wxLIST_FORMAT_RIGHT);
    m_pList->AppendColumn("Name", wxLIST_FORMAT_LEFT);
    pTop->Add(m_pList, 1, wxEXPAND | wxALL, 8);
    m_pSimplify = new wxCheckBox(this, IDC_SIMPLIFY, "Simplify gear list");
    pTop->Add(m_pSimplify, 0, wxLEFT | wxRIGHT, 8);

    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->Add(new wxButton(this, IDC_SAVE, "&Save..."), 0);
    pButtons->AddStretchSpacer();
    auto* pClose = new wxButton(this, wxID_CLOSE, "Close");
    pClose->SetDefault();
    pButtons->Add(pClose, 0, wxRIGHT, 6);
    pButtons->Add(new wxButton(this, wxID_HELP, "Help"), 0);
    pTop->Add(pButtons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(pTop);
    // There is no Cancel button for Esc to find, so Esc is tied to Close.
    SetEscapeId(wxID_CLOSE);

    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) {
        // The new setting has to be stored before FillList, which builds the rows that ShowRows
        // then displays.
        m_report.m_bSimplify = m_pSimplify->GetValue();
        m_report.FillList();
        ShowRows();
    }, IDC_SIMPLIFY);
    Bind(wxEVT_LIST_COL_CLICK, [this](wxListEvent& e) { SortByColumn(e.GetColumn()); }, IDC_GEAR_LIST);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveList(); }, IDC_SAVE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_CLOSE); }, wxID_CLOSE);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (m_pFrame)
            m_pFrame->ShowHelp(kHelpPage);
    }, wxID_HELP);

    // Filled here rather than on showing, because RunModal may save without the dialog ever
    // appearing.
    m_report.FillList();
    ShowRows();
}

CGearReportDlg::~CGearReportDlg()
{
    if (m_pFrame)
        m_pFrame->m_sCurrentHelpURL.clear();
}

int CGearReportDlg::RunModal()
{
    if (m_bSaveAndClose)
    {
        SaveList();
        return wxID_CLOSE;
    }
    return ShowModal();
}

void CGearReportDlg::ShowRows()
{
    m_pList->Freeze();
    m_pList->DeleteAllItems();
    for (const CGearReport::Row& row : m_report.m_vRows)
    {
        // InsertItem fills the first column and returns the row's index, which the name in the
        // second column needs.
        const long i = m_pList->InsertItem(m_pList->GetItemCount(), row.m_sCount);
        m_pList->SetItem(i, 1, row.m_sName);
    }
    // Each column as wide as its texts or its header, whichever is wider.
    for (int iColumn = 0; iColumn < 2; ++iColumn)
    {
        // Each automatic mode sets the width by its own measure, so the text width is read before
        // the header mode replaces it. Texts of 120 and a header of 60 end at 120.
        m_pList->SetColumnWidth(iColumn, wxLIST_AUTOSIZE);
        const int iTexts = m_pList->GetColumnWidth(iColumn);
        m_pList->SetColumnWidth(iColumn, wxLIST_AUTOSIZE_USEHEADER);
        m_pList->SetColumnWidth(iColumn, std::max(iTexts, m_pList->GetColumnWidth(iColumn)));
    }
    m_pList->Thaw();
}

void CGearReportDlg::SortByColumn(int iColumn)
{
    m_report.SortTextItems(iColumn);
    ShowRows();
}

void CGearReportDlg::SaveList()
{
    const wxString sDocPath = m_report.m_pDoc ? m_report.m_pDoc->GetPathName() : wxString();
    const wxString sDefault = CGearReport::GetDefaultCsvPath(sDocPath);
    // A hook in m_fnChooseSavePath replaces the file dialog; either way an empty path means
    // cancelled and nothing is written.
    const wxString sPath = m_fnChooseSavePath ? m_fnChooseSavePath(sDefault) : ChooseSavePath(sDefault);
    if (!sPath.empty())
        m_report.SaveToFile(sPath, true);
}

wxString CGearReportDlg::ChooseSavePath(const wxString& sDefaultPath)
{
    const wxFileName name(sDefaultPath);
    wxFileDialog dlg(this, "Save Gear Report", name.GetPath(), name.GetFullName(),
                     "CSV (Comma delimited) (*.csv)|*.csv|All files (*.*)|*",
                     wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (dlg.ShowModal() != wxID_OK)
        return wxString();
    wxString sPath = dlg.GetPath();
    // A name typed without an extension gets the list's own, and the overwrite question then
    // stands for the name that is written.
    if (wxFileName(sPath).GetExt().empty() && dlg.GetFilterIndex() == 0)
    {
        // Only the CSV filter, index 0, adds the extension: "gear" becomes "gear.csv", while
        // "gear.txt" or a name under All files stays as typed.
        sPath += ".csv";
        // The file dialog asked about the name as typed, not the one with the extension, so an
        // existing file needs its own question. Any answer but Yes returns an empty path, which
        // SaveList treats as a cancel.
        if (wxFileName::FileExists(sPath) &&
            KvMessageBox(wxString::Format("\"%s\" already exists.\nDo you want to replace it?",
                                          wxFileName(sPath).GetFullName()),
                         MB_YESNO | MB_ICONWARNING) != IDYES)
            return wxString();
    }
    return sPath;
}

void RunGearReport(wxWindow* pParent, CMainFrame* pFrame, bool bSaveAndClose)
{
    CGearReportDlg dlg(pParent, pFrame);
    // The flag has to be set between construction and RunModal, which is where it is read.
    dlg.m_bSaveAndClose = bSaveAndClose;
    dlg.RunModal();
}
