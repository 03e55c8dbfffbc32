#pragma once
// The frame a test world makes, by the band of folders its test program links
// (tests/CMakeLists.txt). Below the program's frame it is the test frame of support/TestFrame.h,
// registered where those folders find a frame, so that their tests link nothing above them; from
// the frame up it is the program's plain frame, registered as the main frame (KV_TEST_MAIN_FRAME).
// A world (items/ItemTestWorld.h) reads three names here: CWorldFrame, CWorldFrameScope, which
// registers it, and CWorldFrameLink, what its recorders pass the frame's part of a request on to.
#if defined(KV_TEST_MAIN_FRAME)
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "support/MainFrameRequests.h"

namespace kvtest {

using CWorldFrame = CMainFrame;
using CWorldFrameScope = CScopedMainFrame;

struct CWorldFrameLink
{
    explicit CWorldFrameLink(CMainFrame& frame) : requests(frame), viewRequests(frame) {}
    CFrameRequests* Requests() { return &requests; }
    CViewFrameRequests* ViewRequests() { return &viewRequests; }

    CMainFrameRequests requests;
    CMainFrameViewRequests viewRequests;
};

}
#else
#include "support/TestFrame.h"
#include "view/ViewFrameRequests.h"

namespace kvtest {

using CWorldFrame = CTestFrame;
using CWorldFrameScope = CScopedHeadlessFrame;

struct CWorldFrameLink
{
    explicit CWorldFrameLink(CTestFrame& frame) : m_frame(frame) {}
    CFrameRequests* Requests() { return &m_frame; }
    // The zoom, the hints and the help of the view are the frame window's: they are only noted.
    CViewFrameRequests* ViewRequests() { return nullptr; }

    CTestFrame& m_frame;
};

}
#endif
