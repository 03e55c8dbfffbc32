/*
 * Asks the user for files through wx's file dialogs, one method for each purpose. Each method
 * first tries m_fnStandIn, which answers without a dialog when set; otherwise a modal dialog opens
 * over the parent window. Cancel comes back as an empty path, or as an empty list where several
 * files can be chosen, so callers must test for that before using the result.
 */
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
    // The dialog itself asks before an existing file is chosen, so the returned path may name one.
    wxFileDialog dlg(m_pParent, "Save As", sFolder, sFileName, kDocumentFileFilter, wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

wxString CWxFileChooser::ChooseInsertPath(const wxString& sFolder)
{
    if (m_fnStandIn)
        return m_fnStandIn("Insert", sFolder, wxString());
    wxFileDialog dlg(m_pParent, "Insert", sFolder, wxString(), kDocumentFileFilter, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}

std::vector<wxString> CWxFileChooser::ChoosePicturePaths(const wxString& sFolder)
{
    std::vector<wxString> vFiles;
    if (m_fnStandIn)
    {
        const wxString sPath = m_fnStandIn("Insert Picture", sFolder, wxString());
        if (!sPath.empty())
            vFiles.push_back(sPath);
        return vFiles;
    }
    // The filter alternates descriptions and patterns; the JPEG and TIFF patterns also take .jpeg
    // and .tiff, which their descriptions leave out.
    wxFileDialog dlg(m_pParent, "Insert Picture", sFolder, wxString(),
                     "Images (*.bmp, *.gif, *.jpg, *.png, *.tif)|*.bmp;*.gif;*.jpg;*.jpeg;*.png;*.tif;*.tiff|"
                     "Bitmaps (*.bmp)|*.bmp|GIF (*.gif)|*.gif|JPEG (*.jpg)|*.jpg;*.jpeg|PNG (*.png)|*.png|"
                     "TIFF (*.tif)|*.tif;*.tiff|All files (*.*)|*",
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE);
    if (dlg.ShowModal() == wxID_OK)
    {
        wxArrayString paths;
        // With wxFD_MULTIPLE the choice has to be read with GetPaths, as GetPath serves single
        // selection only.
        dlg.GetPaths(paths);
        vFiles.assign(paths.begin(), paths.end());
    }
    return vFiles;
}

wxString CWxFileChooser::ChooseGearPicturePath(const wxString& sFolder)
{
    if (m_fnStandIn)
        return m_fnStandIn("Open", sFolder, wxString());
    wxFileDialog dlg(m_pParent, "Open", sFolder, wxString(),
                     "Images (*.bmp, *.png)|*.bmp;*.png|Bitmaps (*.bmp)|*.bmp|PNG (*.png)|*.png|All files (*.*)|*",
                     wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dlg.ShowModal() == wxID_OK ? dlg.GetPath() : wxString();
}
