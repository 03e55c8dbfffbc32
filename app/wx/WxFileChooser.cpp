#include "app/wx/WxFileChooser.h"

#include <wx/filedlg.h>

wxString CWxFileChooser::ChooseOpenPath(const wxString& sFolder)
{
    if (m_fnStandIn)
        return m_fnStandIn("Open", sFolder, wxString());
    wxFileDialog dlg(m_pParent, "Open", sFolder, wxString(), kDocumentFileFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

wxString CWxFileChooser::ChooseSavePath(const wxString& sFolder, const wxString& sFileName)
{
    if (m_fnStandIn)
        return m_fnStandIn("Save As", sFolder, sFileName);
    wxFileDialog dlg(m_pParent, "Save As", sFolder, sFileName, kDocumentFileFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}
