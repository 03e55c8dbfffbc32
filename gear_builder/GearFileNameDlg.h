#pragma once
// The plain part of the "Gear Filename" dialog, in which New, Save As and Rename ask for a gear
// file name: the caller sets the title, prompt, required extension, help page and starting name;
// OK trims the name, refuses what cannot be a bare file name in the gear folder and makes sure
// the name ends with the extension. The dialog window only moves the name and the prompt.
#include <wx/string.h>

class CGearFileList;

class CGBuilderFilenameDlg
{
public:
    // pCurrentHelpPage: the program's current help page, made m_sHelpPage while the dialog is
    // shown and put back when it goes; null when there is none.
    explicit CGBuilderFilenameDlg(wxString* pCurrentHelpPage = nullptr);
    ~CGBuilderFilenameDlg();
    CGBuilderFilenameDlg(const CGBuilderFilenameDlg&) = delete;
    CGBuilderFilenameDlg& operator=(const CGBuilderFilenameDlg&) = delete;

    wxString m_sFilename;
    wxString m_sPrompt;
    wxString m_sHelpPage;
    wxString m_sPreviousHelpPage;
    wxString m_sTitle;
    wxString m_sExtension;

    // Each time the dialog is shown.
    void OnInitDialog();
    // OK with the name typed: true when the dialog ends with the (possibly changed) name in
    // m_sFilename; false when a message refused it and the dialog stays open.
    bool OnOK(const wxString& sTyped);

private:
    wxString* m_pCurrentHelpPage;
    bool m_bShown = false;
};

// Why sName (trimmed) cannot be a gear file name in the gear folder, or empty when it can: not
// empty; not "." or ".."; no leading dot; no control character; none of \ / : * ? " < > |.
wxString GetGearFileNameFault(const wxString& sName);

// Whether a gear file of that name already exists: in the list or on the disk, ignoring case.
bool IsGearFileNameTaken(const CGearFileList& list, const wxString& sName);
