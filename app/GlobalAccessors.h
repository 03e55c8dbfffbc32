#pragma once
// The three objects every part of the program reaches. Each answers null when there is none, and
// shows the fatal box naming the caller too when asked with EIfMissing::FatalBox. The document and view are found through
// the registered frame (view/ActiveView.h), as are the key states (view/KeyStates.h), where the
// view reaches them too.
#include "foundation/IfMissing.h"
#include "platform/SupportContact.h"
#include "view/ActiveView.h"
#include "view/KeyStates.h"

#include <wx/string.h>

class CMainFrame;

CMainFrame* GetMainFrame(EIfMissing eIfMissing = EIfMissing::Quiet, const CHere& here = CHere());

// The program (and tests) register the one main frame; null removes it.
void SetMainFrame(CMainFrame* pFrame);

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
