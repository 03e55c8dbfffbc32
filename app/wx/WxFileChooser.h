#pragma once
// The file dialogs of the File commands.
#include "app/FileCommands.h"

#include <functional>
#include <vector>

class wxWindow;

class CWxFileChooser : public CFileChooser
{
public:
    explicit CWxFileChooser(wxWindow* pParent) : m_pParent(pParent) {}
    wxString ChooseOpenPath(const wxString& sFolder) override;
    wxString ChooseSavePath(const wxString& sFolder, const wxString& sFileName) override;
    // Insert (a document) and Insert Picture (several files at once), opening in sFolder.
    wxString ChooseInsertPath(const wxString& sFolder);
    std::vector<wxString> ChoosePicturePaths(const wxString& sFolder);
    // The Gear Builder's main image or icon (bmp or png), opening in sFolder.
    wxString ChooseGearPicturePath(const wxString& sFolder);

    // Answers in the dialog's place when set (the end-to-end tests: GTK's file dialog cannot be
    // driven reliably from outside). Gets the dialog's title, starting folder and proposed name
    // and returns the chosen path, empty for Cancel.
    std::function<wxString(const wxString& sTitle, const wxString& sFolder, const wxString& sFileName)> m_fnStandIn;

private:
    wxWindow* m_pParent;
};
