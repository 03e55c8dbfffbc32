// The dock's own paint runs only where it can show: not for an area a pane's window covers.
#include "app/gui/FrameTestSupport.h"
#include "app/wx/DockPaintGuard.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace {

using kvtest::SettleFrame;

// Stands for the docking manager: the dock's paints it is given, drawn and not passed on.
class CCountingDock : public wxEvtHandler
{
public:
    CCountingDock()
    {
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(pDock);
            ++nPaints;
        });
    }
    wxWindow* pDock = nullptr;
    int nPaints = 0;
};

struct DockPaintTest : ::testing::Test
{
    DockPaintTest()
    {
        pFrame = new wxFrame(nullptr, wxID_ANY, "dock", wxPoint(100, 100), wxSize(400, 300));
        pDock = new wxPanel(pFrame, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
        pPane = new wxPanel(pDock, wxID_ANY, wxPoint(50, 40), wxSize(200, 150));
        counter.pDock = pDock;
        pDock->PushEventHandler(&counter);
        CDockPaintGuard::Install(pDock);
        pFrame->Show();
        SettleFrame();
    }
    ~DockPaintTest() override
    {
        pDock->RemoveEventHandler(&counter);
        pFrame->Destroy();
        SettleFrame();
    }
    // The dock's paints that reach the manager while the area of the dock is painted again.
    int ManagerPaintsFor(const wxRect& rArea)
    {
        SettleFrame();
        const int nBefore = counter.nPaints;
        pDock->RefreshRect(rArea, false);
        pDock->Update();
        SettleFrame();
        return counter.nPaints - nBefore;
    }
    wxFrame* pFrame = nullptr;
    wxPanel* pDock = nullptr;
    wxPanel* pPane = nullptr;
    CCountingDock counter;
};

TEST_F(DockPaintTest, AnAreaInsideAPaneSkipsTheDocksPaintAndAnyOtherAreaGetsIt)
{
    struct Case
    {
        const char* sName;
        wxRect rArea;
        bool bDockPaints;
    };
    for (const Case& c : {Case{"inside the pane", wxRect(60, 50, 100, 80), false},
                          Case{"the pane's whole area", wxRect(50, 40, 200, 150), false},
                          Case{"across the pane's edge", wxRect(30, 50, 100, 80), true},
                          Case{"beside the pane", wxRect(300, 200, 50, 50), true}})
    {
        SCOPED_TRACE(c.sName);
        EXPECT_EQ(ManagerPaintsFor(c.rArea) > 0, c.bDockPaints);
    }
    pPane->Hide();
    EXPECT_GT(ManagerPaintsFor(wxRect(60, 50, 100, 80)), 0) << "a hidden pane covers nothing";
}

}
