// One step of a drag as the program runs it in the main frame window made with the program's
// panes: the pointer moved by the window system (XTest), the workspace's mouse-move handler and
// everything it updates, and the workspace paint it causes, timed from the move to the end of
// that paint. Dragged are a pulley, a rope's bender and a rope's free end, in the document of the
// most items it can hold and in one 3:1 rig, at 100 % and 200 %. The rows are named
// BM_DragStep<what>/<items>/<zoom>. The steps come 30 ms apart, as a hand moves the mouse, and
// the wait between them is not timed: back to back, each step would also wait for the window
// system's next frame (a sixtieth of a second after the last), which no step's own work makes
// shorter. Needs a display (make bench runs it under Xvfb).
#include "app/main/ProgramFrameRequests.h"
#include "BenchFullHaulDocument.h"
#include "gui/BenchGuiLoop.h"

#include "app/main/ProgramWiring.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "app/wx/WxMessageSink.h"
#include "document/ToskerDoc.h"
#include "item_kinds/Rope.h"
#include "items/MouseActivity.h"
#include "items/Tool.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/HeadlessWorld.h"
#include "scene/SceneBuilder.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>

#include <wx/ffile.h>
#include <wx/stopwatch.h>
#include <wx/timer.h>
#include <wx/tokenzr.h>
#include <wx/uiaction.h>

#include <cstdio>
#include <functional>
#include <limits>

namespace {

// The 3:1 haul's eleven items, thirteen times over, in rows of seven.
CPoint RowsOffset(int k) { return CPoint((k % 7) * 350 - 200, (k / 7) * 900); }

enum class Dragged { Pulley, Bender, RopeEnd };

// Between two steps, as a hand moving the mouse gives them.
constexpr int kStepIntervalMs = 30;

// The 3:1 rig; for a rope end, its pulling end left free (the hand taken away), so that the rope
// ends in its own tail there and the rig still holds eleven items.
wxString RigScene(Dragged what)
{
    wxFFile file(wxString(KV_SCENES_DIR) + "/haul-3to1-z.txt", "rb");
    wxString sScene;
    if (!file.IsOpened() || !file.ReadAll(&sScene))
        return wxString();
    if (what != Dragged::RopeEnd)
        return sScene;
    wxString sOut;
    wxStringTokenizer lines(sScene, "\n");
    while (lines.HasMoreTokens())
    {
        wxString sLine = lines.GetNextToken();
        if (sLine.StartsWith("gear hand"))
            continue;
        if (sLine.StartsWith("rope "))
            sLine.Replace(" hand", "");
        sOut += sLine + "\n";
    }
    return sOut;
}

bool BuildRig(CToskerDoc& doc, Dragged what, int iItems)
{
    const wxString sScene = RigScene(what);
    CSceneBuilder builder(doc, {GetStarterGearFolder()});
    const bool bBuilt = builder.BuildText(iItems > 11 ? kvbench::CopiesOfScene(sScene, RowsOffset) : sScene);
    if (!bBuilt || doc.GetToolCount() != iItems)
    {
        std::fprintf(stderr, "%s (%d items)\n", builder.GetError().utf8_str().data(), doc.GetToolCount());
        return false;
    }
    return true;
}

// The program's message boxes answered without showing them.
class CAnsweringSink : public CWxMessageSink
{
public:
    CAnsweringSink() : m_pPrevious(GetMessageSink()) { SetMessageSink(this); }
    ~CAnsweringSink() override { SetMessageSink(m_pPrevious); }
    CAnsweringSink(const CAnsweringSink&) = delete;
    CAnsweringSink& operator=(const CAnsweringSink&) = delete;
    int ShowMessage(const wxString&, const wxString&, unsigned style) override { return SafestAnswer(style); }

private:
    CMessageSink* m_pPrevious;
};

// The frame at a working screen's size with the rig open at the zoom, and the pointer driven by
// the window system.
class DragFrame
{
public:
    DragFrame(Dragged what, int iItems, int iZoom)
    {
        m_sPath = GetPrivateTempFolder() + wxString::Format("/bench-drag-%d.tqf", iItems);
        {
            CHeadlessWorld<> world;
            world.view.SetWindowState(true, CSize(1400, 900));
            m_bOk = BuildRig(world.doc, what, iItems) && world.doc.OnSaveDocument(m_sPath);
            world.doc.DeleteAllTools();
        }
        m_pWindow = CreateMainFrameWindow(MakeProgramPane);
        if (!m_pWindow || !m_bOk)
            return;
        m_pWindow->SetSize(0, 0, 1400, 900);
        m_pWindow->Show();
        m_pWorkspace = m_pWindow->GetWorkspaceHost()->GetWorkspaceWindow();
        kvbench::NotePaints(m_pWorkspace, &m_bPainted);
        m_bOk = WaitForPaint() && theApp.OpenDocumentFile(m_sPath) && WaitForPaint();
        CMainFrame& frame = m_pWindow->GetMainFrame();
        frame.m_bShowRopeBenders = 1;
        frame.SetZoomPercent(iZoom, {.bRedrawNow = true});
        m_bOk = m_bOk && WaitForPaint();
    }
    ~DragFrame()
    {
        if (m_pWindow)
        {
            CToskerDoc& doc = m_pWindow->GetDocument();
            doc.SetModifiedFlag(false);
            doc.OnNewDocument();
            doc.SetPathName(wxString());
            m_pWindow->GetMainFrame().NotifyDocumentReplaced();
            kvbench::SettleEvents();
            m_pWindow->Destroy();
            kvbench::SettleEvents();
        }
        std::remove(m_sPath.utf8_str());
    }
    DragFrame(const DragFrame&) = delete;
    DragFrame& operator=(const DragFrame&) = delete;

    bool IsOk() const { return m_bOk; }
    CToskerView& View() { return m_pWindow->GetView(); }
    CToskerDoc& Doc() { return m_pWindow->GetDocument(); }

    // The client point to press on to drag what: the one nearest the workspace's middle.
    bool FindGrip(Dragged what, CPoint* pGrip)
    {
        const wxSize size = m_pWorkspace->GetClientSize();
        const CPoint ptMiddle(size.x / 2, size.y / 2);
        double dBest = std::numeric_limits<double>::max();
        const auto consider = [&](CPoint pt) {
            const double d = double(pt.x - ptMiddle.x) * (pt.x - ptMiddle.x) + double(pt.y - ptMiddle.y) * (pt.y - ptMiddle.y);
            if (d < dBest && pt.x > 20 && pt.y > 20 && pt.x < size.x - 20 && pt.y < size.y - 20)
                dBest = d, *pGrip = pt;
        };
        for (CTool* p : Doc().GetTools())
        {
            if (what == Dragged::Bender && p->IsRope())
            {
                CRope* pRope = static_cast<CRope*>(p);
                for (int iBender = 0; iBender <= 2 * pRope->m_iToolsOnRope - 3; ++iBender)
                    if (const GPoint* pBender = pRope->GetBenderPoint(iBender);
                        pBender && pRope->HitTestBender(pBender->GetPoint()) == iBender)
                        consider(pBender->GetPoint());
            }
            const bool bWanted = what == Dragged::RopeEnd ? p->IsRopeDot()
                                 : what == Dragged::Pulley ? p->GetName(false).Lower().Contains("pulley")
                                                           : false;
            if (bWanted)
                consider(PlainPointOn(p));
        }
        return dBest < std::numeric_limits<double>::max();
    }

    // A point of the item where a press takes it alone (not the rope running through it, which
    // would ask which item is meant); its centre when there is none.
    CPoint PlainPointOn(const CTool* pItem)
    {
        CBox box;
        pItem->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        const CRect r = box.GetBoundingRect();
        const CPoint c = box.GetCenter();
        const int iIndex = Doc().GetIndexFromID(pItem->m_lID, false, false);
        for (int dy = 0; dy <= r.Height() / 2; dy += 2)
            for (int dx = 0; dx <= r.Width() / 2; dx += 2)
                for (const CPoint pt : {CPoint(c.x + dx, c.y + dy), CPoint(c.x - dx, c.y - dy)})
                {
                    bool bAmbiguous = false;
                    if (View().HitTest(pt, -1, false, nullptr, false, &bAmbiguous, nullptr) == iIndex && !bAmbiguous)
                        return pt;
                }
        return c;
    }

    // Presses at the client point and starts the drag; false unless the view is dragging then.
    bool Press(CPoint ptClient, Dragged what)
    {
        // A press that would ask which item is meant waits for a menu nobody answers.
        bool bAmbiguous = false;
        View().HitTest(ptClient, -1, false, nullptr, false, &bAmbiguous, nullptr);
        if (bAmbiguous)
            return false;
        m_ptGrip = m_pWorkspace->ClientToScreen(wxPoint(ptClient.x, ptClient.y));
        m_sim.MouseMove(m_ptGrip);
        kvbench::SettleEvents();
        m_sim.MouseDown();
        kvbench::SettleEvents();
        for (int k = 1; k <= 4; ++k)
            Step(k);
        const int iWanted = what == Dragged::Bender ? DRAGGING_BENDER : DRAGGING_GEAR;
        return View().m_oMouseActivity.IsDraggingState(iWanted);
    }
    // One step of the drag: the pointer a few pixels on, the events run until the workspace has
    // painted. The pointer goes back and forth, so that the drag stays where it began.
    bool Step(int k)
    {
        m_bPainted = false;
        m_sim.MouseMove(m_ptGrip + wxPoint(k % 2 ? 4 : 2, k % 2 ? 2 : 4));
        // Without a sleep, which would add to the step; a second at most.
        const wxStopWatch watch;
        while (!m_bPainted && watch.Time() < 1000)
        {
            wxTheApp->Yield(true);
            while (wxTheApp->Pending())
                wxTheApp->Dispatch();
        }
        return m_bPainted;
    }
    // Runs the events for that long, as the program idles between two moves of the mouse.
    void Pause(int iMs)
    {
        const wxStopWatch watch;
        while (watch.Time() < iMs)
        {
            kvbench::SettleEvents();
            wxMilliSleep(1);
        }
    }
    // Lets go where the drag began. A rope end dropped where several items lie asks which one is
    // meant with a menu: Escape, typed while the menu waits, answers it.
    void Release()
    {
        m_sim.MouseMove(m_ptGrip);
        kvbench::SettleEvents();
        wxTimer dismiss;
        dismiss.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_sim.Char(WXK_ESCAPE); });
        dismiss.StartOnce(300);
        m_sim.MouseUp();
        kvbench::SettleEvents();
        dismiss.Stop();
        WaitForPaint();
    }

private:
    bool WaitForPaint()
    {
        m_pWorkspace->Refresh(false);
        m_bPainted = false;
        return kvbench::RunEventsUntil(m_bPainted);
    }

    CScopedMemorySettings m_settings;
    CAnsweringSink m_sink;
    CMainFrameWindow* m_pWindow = nullptr;
    // The program's answers to what the core asks of the frame, over this window.
    CProgramFrameRequests frameRequests{[this] { return m_pWindow; }};
    CScopedFrameRequests frameRequestsScope{&frameRequests};
    wxWindow* m_pWorkspace = nullptr;
    wxUIActionSimulator m_sim;
    wxPoint m_ptGrip;
    wxString m_sPath;
    bool m_bOk = false;
    bool m_bPainted = false;
};

void DragSteps(benchmark::State& state, Dragged what)
{
    const int iItems = static_cast<int>(state.range(0));
    DragFrame frame(what, iItems, static_cast<int>(state.range(1)));
    CPoint ptGrip;
    if (!frame.IsOk() || !frame.FindGrip(what, &ptGrip))
    {
        state.SkipWithError("the frame or the document could not be made");
        return;
    }
    if (!frame.Press(ptGrip, what))
    {
        state.SkipWithError("the press did not start the drag");
        return;
    }
    int k = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        frame.Pause(kStepIntervalMs);
        state.ResumeTiming();
        if (!frame.Step(++k))
        {
            state.SkipWithError("a step did not paint");
            break;
        }
    }
    frame.Release();
    state.counters["items"] = frame.Doc().GetToolCount();
}

void BM_DragStepPulley(benchmark::State& state) { DragSteps(state, Dragged::Pulley); }
void BM_DragStepBender(benchmark::State& state) { DragSteps(state, Dragged::Bender); }
void BM_DragStepRopeEnd(benchmark::State& state) { DragSteps(state, Dragged::RopeEnd); }

void DragArgs(benchmark::internal::Benchmark* b)
{
    for (int iItems : {MAX_TOOL, 11})
        for (int iZoom : {100, 200})
            b->Args({iItems, iZoom});
    b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_DragStepPulley)->Apply(DragArgs);
BENCHMARK(BM_DragStepBender)->Apply(DragArgs);
BENCHMARK(BM_DragStepRopeEnd)->Apply(DragArgs);

} // namespace

int main(int argc, char** argv) { return kvbench::RunWindowBenchmarks(argc, argv, "bench_gui_drag_step"); }
