#pragma once
// The three objects every part of the program reaches. Each answers null when there is none and
// shows the fatal box only when the caller names itself.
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

// The address named in fatal boxes and support notes.
wxString GetSupportContact();

// Installs a frame (and optionally a document and view) for the lifetime of the object.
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
