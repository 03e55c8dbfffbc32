#pragma once
// What the document's arranging, clipboard and snippet operations ask of the view and the main
// frame: repainting, hints, the maximum-items help, centring on pasted items, the snippet name and
// the keyboard focus. Every method is a request: the program's windows answer each one, and a
// process without windows installs CHeadlessDocOps (document/HeadlessDocOps.h), which spells out
// its "nothing" per method. There is no default: a process that asks before installing one is
// wired wrongly and stops with a message.
#include "platform/Types.h"

#include <wx/string.h>

class CDocOpsServices
{
public:
    virtual ~CDocOpsServices() = default;

    virtual void InvalidateView() = 0;
    // The counted tip iStatusMessage with its help page.
    virtual void ShowCountedTip(int iStatusMessage, const wxString& sHelpPage) = 0;
    virtual void SetStatusBarText(const wxString& sText) = 0;
    virtual void UpdateMemoryStatus() = 0;
    // The error sound and the "Maximum Items" help.
    virtual void ShowMaximumItemsHelp(const wxString& sText) = 0;
    // Centres the view on the rectangle (workspace units) at the current zoom.
    virtual void CenterOnRect(const CRect& rect) = 0;
    // The name the user gives a new snippet in the "Save Snippet" dialog (title, prompt, empty
    // name); false when cancelled.
    virtual bool AskSnippetName(const wxString& sTitle, const wxString& sPrompt, wxString* pName) = 0;
    // Gives the view the keyboard focus back after an insert.
    virtual void FocusView() = 0;
};

// The installed services; a process that installed none stops here with a message.
CDocOpsServices& GetDocOpsServices();
// The installed services, null when none are.
CDocOpsServices* FindDocOpsServices();
// Installs pServices (null removes them) and answers the ones installed before.
CDocOpsServices* SetDocOpsServices(CDocOpsServices* pServices);
