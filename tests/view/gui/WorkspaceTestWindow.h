#pragma once
// A main frame, document and view installed as the program's own, shown in a workspace window
// inside a plain top-level frame at the screen's top-left corner, with screenshots of it. The
// window is cut to the screen's work area where the screen is smaller than the size asked for
// (1366 x 768), so that every pixel of it is on the screen to be read.
#include "support/MainFrameRequests.h"
#include "support/ServiceRecorders.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/ViewRequestRecorders.h"
#include "view/ToskerView.h"
#include "view/wx/WorkspaceWindow.h"

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <thread>

namespace kvtest {

// Pixels of the screen read from the X server on a connection of the test's own. (A wxScreenDC
// read goes through a cairo surface of the root window, which keeps showing its first picture.)
wxImage ScreenImage(wxPoint origin, wxSize size);

// Lets the window system and the event loop catch up.
inline void Settle(int iRounds = 10)
{
    for (int i = 0; i < iRounds; ++i)
    {
        wxYield();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

struct WorkspaceTestWindow
{
    explicit WorkspaceTestWindow(wxSize client) : scope(&frame), requestsScope(&requests)
    {
        requests.pFrame = &frameRequests;
        frame.m_bSendErrorUsageInfo = 0;
        frame.m_bEnableSounds = 0;
        frame.SetActiveDocument(&doc);
        frame.SetActiveView(&view);
        view.m_pDoc = &doc;
        pTop = new wxFrame(nullptr, wxID_ANY, "Workspace", wxPoint(0, 0), wxDefaultSize);
        pWindow = new CWorkspaceWindow(pTop, &view);
        pTop->SetClientSize(client);
        if (wxDisplay::GetCount() > 0)
        {
            const wxSize border = pTop->GetSize() - pTop->GetClientSize();
            const wxRect area = wxDisplay(0u).GetClientArea();
            pTop->SetClientSize(wxSize(std::min(client.x, area.width - border.x),
                                       std::min(client.y, area.height - border.y)));
        }
        pTop->Move(0, 0);
        pTop->Show();
        Settle();
    }
    ~WorkspaceTestWindow()
    {
        pTop->Destroy();
        wxTheApp->ProcessIdle();
        Settle(2);
        doc.DeleteAllTools();
    }
    WorkspaceTestWindow(const WorkspaceTestWindow&) = delete;
    WorkspaceTestWindow& operator=(const WorkspaceTestWindow&) = delete;

    // Paints the window now and lets the screen show it.
    void Repaint()
    {
        pWindow->Refresh(false);
        Settle(50);
    }

    // The window's client area as the screen shows it.
    wxImage Screenshot() const
    {
        const wxSize size = pWindow->GetClientSize();
        return ScreenImage(pWindow->ClientToScreen(wxPoint(0, 0)), size);
    }

    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CMainFrame frame;
    CScopedMainFrame scope;
    // What the core asks of the frame, done by this frame.
    CMainFrameRequests frameRequests{frame};
    CFrameRequestsRecorder requests;
    CScopedFrameRequests requestsScope;
    // What the view asks of the frame goes on to this frame, as the program's frame takes it.
    CMainFrameViewRequests viewFrameRequests{frame};
    CViewFrameRecorder viewFrame{&viewFrameRequests};
    CToskerView view;
    CToskerDoc doc;
    wxFrame* pTop = nullptr;
    CWorkspaceWindow* pWindow = nullptr;
};

}
