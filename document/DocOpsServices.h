#pragma once
// What the document's arranging, clipboard and snippet operations ask of the view and the main
// frame: repainting, centring on pasted items, the snippet name and the keyboard focus (texts,
// tips and the maximum-items help are the frame's requests, items/FrameRequests.h). Every method is a request: the program's windows answer each one, and a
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
    // Centres the view on the rectangle (workspace units) at the current zoom.
    virtual void CenterOnRect(const CRect& rect) = 0;
    // The name the user gives a new snippet in the "Save Snippet" dialog (title, prompt, empty
    // name); false when cancelled.
    virtual bool AskSnippetName(const wxString& sTitle, const wxString& sPrompt, wxString* pName) = 0;
    // Gives the workspace the keyboard focus back (after an insert, a pasted snippet, a gear
    // drop).
    virtual void FocusView() = 0;
};

// The installed services; a process that installed none stops here with a message.
CDocOpsServices& GetDocOpsServices();
// The installed services, null when none are.
CDocOpsServices* FindDocOpsServices();
// Installs pServices (null removes them) and answers the ones installed before.
CDocOpsServices* SetDocOpsServices(CDocOpsServices* pServices);
