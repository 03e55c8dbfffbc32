#pragma once
// What the frame asks of the dialogs its window shows (the zoom, rope lengths, update and gear
// report dialogs, the Options, About and Tip of the Day dialogs, the snippet and insert choosers)
// and of the user's browser. Every method is a request with no default: the program installs its
// answers (app/main/ProgramFrameWindows.h) before the frame window exists, and a process without
// windows installs CHeadlessFrameDialogs (app/HeadlessFrameWindows.h). A process that asks before
// installing either is wired wrongly and stops with a message.
#include <wx/string.h>

class CZoomDlgForm;

class CFrameDialogs
{
public:
    virtual ~CFrameDialogs() = default;

    // The zoom dialog over the form (it previews while open); true for OK.
    virtual bool RunZoomDialog(CZoomDlgForm& form) = 0;
    // The rope lengths dialog changes the options and the rope scaling while it is open; true for OK.
    virtual bool RunRopeLengthDialog() = 0;
    // The Update dialog; bAutomatic for the check at start, which says nothing when up to date.
    virtual void RunUpdateDialog(bool bAutomatic) = 0;
    // The Gear Report over the active document; with bSaveAndClose it only asks where to save the
    // list and saves it (Save as Gear Report).
    virtual void RunGearReport(bool bSaveAndClose) = 0;
    // The dialog of an Options, About, Tip of the Day, snippet or insert command.
    virtual void RunDialogCommand(int iCommand) = 0;
    // Opens an http or https address in the user's browser; false when it could not.
    virtual bool OpenBrowser(const wxString& sAddress) = 0;
};

// The installed answers; a process that installed none stops here with a message.
CFrameDialogs& GetFrameDialogs();
// The installed answers, null when none are.
CFrameDialogs* FindFrameDialogs();
// Installs pDialogs (null removes them) and answers the ones installed before.
CFrameDialogs* SetFrameDialogs(CFrameDialogs* pDialogs);
