#pragma once
// What the document's arranging, clipboard and snippet operations ask of the view and the main
// frame beyond their plain state: relinking, repainting, hints, the maximum-items help and
// centring on pasted items. The program installs its own; until then, and in tests, the plain
// one below answers: it repaints nothing, shows no hints, and shows the maximum-items text in a
// message box.
#include "platform/Types.h"

#include <wx/string.h>

class CToskerDoc;

class CDocOpsServices
{
public:
    virtual ~CDocOpsServices() = default;

    // Removes every link between a selected item and any other; whether anything was unlinked.
    virtual bool UnlinkSelectedTools(CToskerDoc& doc);
    // Links the selected items again wherever their linkspots meet, then re-sorts the drawing
    // order while it is automatic; whether anything linked.
    virtual bool RelinkSelectedTools(CToskerDoc& doc, const wxString& sOperation);
    virtual void InvalidateView() {}
    // The counted tip iStatusMessage with its help page.
    virtual void ShowCountedTip(int /*iStatusMessage*/, const wxString& /*sHelpPage*/) {}
    virtual void SetStatusBarText(const wxString& /*sText*/) {}
    virtual void UpdateMemoryStatus() {}
    virtual void ShowMaximumItemsHelp(const wxString& sText);
    // Centres the view on the rectangle (workspace units) at the current zoom.
    virtual void CenterOnRect(const CRect& /*rect*/) {}
    // The name the user gives a new snippet in the "Save Snippet" dialog (title, prompt, empty
    // name); false when cancelled. The plain services have no dialog and cancel.
    virtual bool AskSnippetName(const wxString& /*sTitle*/, const wxString& /*sPrompt*/, wxString* /*pName*/)
    {
        return false;
    }
    // Gives the view the keyboard focus back after an insert.
    virtual void FocusView() {}
};

// The installed services, or the plain ones; null restores the plain ones.
CDocOpsServices& GetDocOpsServices();
void SetDocOpsServices(CDocOpsServices* pServices);
