#pragma once
// The main frame, view and document wired together as the program wires them, with no window:
// what kvtool, the benchmarks and the tests build and solve systems in. The view shows the
// document at 100 % from the workspace's corner; the frame and the frame requests of a process
// without windows over the world's document and view are installed for the world's life. Tests
// that watch the frame's requests or the view pass their own kinds.
#include "app/GlobalAccessors.h"
#include "items/HeadlessFrameRequests.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "view/ToskerView.h"

template <class Frame = CMainFrame, class View = CToskerView, class Requests = CHeadlessFrameRequests>
struct CHeadlessWorld
{
    CHeadlessWorld() : scope(&frame), requestsScope(&requests)
    {
        frame.SetActiveDocument(&doc);
        frame.SetActiveView(&view);
        requests.SetActiveDocument(&doc);
        requests.SetActiveView(&view);
        view.m_pDoc = &doc;
        view.m_oScaling.m_dZoomScaling = 1.0;
        view.m_oScaling.m_iScrolledOffset_X = 0;
        view.m_oScaling.m_iScrolledOffset_Y = 0;
    }
    CHeadlessWorld(const CHeadlessWorld&) = delete;
    CHeadlessWorld& operator=(const CHeadlessWorld&) = delete;

    Frame frame;
    CScopedMainFrame scope;
    Requests requests;
    CScopedFrameRequests requestsScope;
    View view;
    CToskerDoc doc;   // destroyed first: it owns the items, which look at the view
};
