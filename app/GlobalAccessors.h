#pragma once
// The three objects every part of the program reaches. Each answers null when there is none and
// shows the fatal box only when the caller names itself.
#include "platform/SupportContact.h"

#include <wx/string.h>

class CMainFrame;
class CToskerDoc;
class CToskerView;

CMainFrame* GetMainFrame(const wxString& sCaller = wxString());
CToskerDoc* GetDoc(const wxString& sCaller = wxString());
CToskerView* GetView(const wxString& sCaller = wxString());

// The program (and tests) register the one main frame; null removes it.
void SetMainFrame(CMainFrame* pFrame);

bool IsAltKeyDown();
bool IsCtrlKeyDown();
bool IsShiftKeyDown();
bool IsSpaceKeyDown();

// The string resource nID; when there is none, a box says so and the text is "Undefined".
wxString GetResourceString(unsigned int nID);


// Installs a frame (null for none) for the lifetime of the object; the document and view are the
// frame's active ones.
class CScopedMainFrame
{
public:
    explicit CScopedMainFrame(CMainFrame* pFrame);
    ~CScopedMainFrame();
    CScopedMainFrame(const CScopedMainFrame&) = delete;
    CScopedMainFrame& operator=(const CScopedMainFrame&) = delete;

private:
    CMainFrame* m_pPrevious;
};
