#pragma once
// What the Gear Builder asks of the dialog that shows it: the file-name dialog, the Process Files
// choices, a picture file, whether a key asked to stop a batch, and Help. The Gear Builder dialog
// answers each one; tests answer from a script.
#include <wx/string.h>

class CGBuilderFilenameDlg;
struct CProcessFilesOptions;

class CGearBuilderWindow
{
public:
    virtual ~CGearBuilderWindow() = default;

    // Shows the file-name dialog, set up by the caller; true when it ended with OK and a name
    // CGBuilderFilenameDlg::OnOK accepted, which is then in its m_sFilename.
    virtual bool AskFileName(CGBuilderFilenameDlg& dlg) = 0;
    // The Process Files choices; false when cancelled.
    virtual bool AskProcessFilesOptions(CProcessFilesOptions* pOptions) = 0;
    // A picture file chosen in the file dialog (in the pictures' folder used last); empty when
    // none was chosen.
    virtual wxString ChooseImageFile() = 0;
    // Between the files of a batch: true when the user asked to stop.
    virtual bool IsCancelRequested() = 0;
    // Opens a help page or address through the program's Help, which says so when no help site
    // is set; an empty page is the program's current one (the tab's, or the open dialog's).
    virtual void ShowHelp(const wxString& sPage) = 0;
};
