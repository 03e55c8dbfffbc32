#pragma once
// The file dialogs of the File commands.
#include "app/FileCommands.h"

class wxWindow;

class CWxFileChooser : public CFileChooser
{
public:
    explicit CWxFileChooser(wxWindow* pParent) : m_pParent(pParent) {}
    wxString ChooseOpenPath(const wxString& sFolder) override;
    wxString ChooseSavePath(const wxString& sFolder, const wxString& sFileName) override;

private:
    wxWindow* m_pParent;
};
