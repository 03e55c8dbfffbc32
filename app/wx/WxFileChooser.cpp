#include "app/wx/WxFileChooser.h"

#include <wx/filedlg.h>

wxString CWxFileChooser::ChooseOpenPath(const wxString& sFolder)
{
    wxFileDialog dlg(m_pParent, "Open", sFolder, wxString(), kDocumentFileFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

wxString CWxFileChooser::ChooseSavePath(const wxString& sFolder, const wxString& sFileName)
{
    wxFileDialog dlg(m_pParent, "Save As", sFolder, sFileName, kDocumentFileFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}
