#pragma once
// The Text Properties dialog: one multi-line box with the text item's text, aligned as on the
// workspace, in a resizable window that opens where the last accepted text left it. The checks
// and the placement are CTextPropertiesForm's.
#include "editing_ui/TextPropertiesForm.h"
#include "editing_ui/wx/DialogHelpPage.h"

#include <optional>
#include <wx/dialog.h>

class CMainFrame;
class CText;
class CToskerDoc;
class wxTextCtrl;

class CTextPropertiesDialog : public wxDialog
{
public:
    // iAlignment: 0 left, 1 centred, 2 right.
    CTextPropertiesDialog(wxWindow* pParent, const wxString& sText, int iAlignment);

    wxString GetText() const;
    wxTextCtrl* GetTextCtrl() const { return m_pText; }
    // The OK and Cancel (Escape, close box) buttons' work.
    void OnOK();
    void OnCancel();

private:
    std::optional<CDialogHelpPage> m_oHelpPage;
    void Finish(int iCode);
    wxTextCtrl* m_pText;
};

// Edits the one selected text item; an emptied text removes it. True when something changed.
bool RunTextPropertiesDialog(wxWindow* pParent, CMainFrame* pFrame, CToskerDoc* pDoc);
// Asks the words of a new text item (its blank placeholder shows as an empty box): true on OK
// with the words typed, cut to the text's greatest length; the item itself is left alone.
bool AskTextWordsInDialog(wxWindow* pParent, const CText& text, wxString* pWords);
