// The program's own path with a full document, as a user waits for it in the main frame window
// made with the program's panes: opening a document of the most items it can hold until the
// workspace has painted it, and File > Save as Image of it as a PNG file (the file dialog stood
// in for, the question of a transparent background answered No). The real wait cursor, status
// bar and progress run as in the program. Needs a display (make bench runs it under Xvfb).
#include "app/main/ProgramFrameRequests.h"
#include "BenchFullHaulDocument.h"
#include "gui/BenchGuiLoop.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "app/main/ProgramWiring.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "app/wx/WxMessageSink.h"
#include "document/ToskerDoc.h"
#include "platform/Paths.h"
#include "platform/Settings.h"
#include "scene/HeadlessWorld.h"
#include "view/ImageServices.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>

#include <wx/image.h>

#include <cstdio>

namespace {

// The 3:1 haul's eleven items, thirteen times over, in rows of seven.
CPoint RowsOffset(int k) { return CPoint((k % 7) * 350 - 200, (k / 7) * 900); }

// The program's message boxes answered No without showing them; the wait cursor is the real one.
class CAnsweringSink : public CWxMessageSink
{
public:
    CAnsweringSink() : m_pPrevious(GetMessageSink()) { SetMessageSink(this); }
    ~CAnsweringSink() override { SetMessageSink(m_pPrevious); }
    CAnsweringSink(const CAnsweringSink&) = delete;
    CAnsweringSink& operator=(const CAnsweringSink&) = delete;
    int ShowMessage(const wxString& text, const wxString&, unsigned style) override
    {
        m_sLast = text;
        return SafestAnswer(style);
    }
    wxString m_sLast;

private:
    CMessageSink* m_pPrevious;
};

struct FixedChooser : CImageFileChooser
{
    wxString sPath;
    wxString ChooseSavePath(const CImageSaveRequest&) override { return sPath; }
};

// The frame shown at a size of a working screen, and the full document saved once as a file.
class FrameWithDocument
{
public:
    FrameWithDocument()
    {
        m_sPath = GetPrivateTempFolder() + "/bench-full-haul.tqf";
        m_bOk = SaveFullDocument(m_sPath);
        m_pWindow = CreateMainFrameWindow(MakeProgramPane);
        if (!m_pWindow)
            return;
        m_pWindow->SetSize(0, 0, 1400, 900);
        m_pWindow->Show();
        NotePaints(m_pWindow->GetWorkspaceHost() ? m_pWindow->GetWorkspaceHost()->GetWorkspaceWindow() : nullptr);
        WaitForPaint();
    }
    ~FrameWithDocument()
    {
        if (m_pWindow)
        {
            CloseDocument();
            m_pWindow->Destroy();
            kvbench::SettleEvents();
        }
        std::remove(m_sPath.utf8_str());
    }
    FrameWithDocument(const FrameWithDocument&) = delete;
    FrameWithDocument& operator=(const FrameWithDocument&) = delete;

    bool IsOk() const { return m_pWindow && m_bOk; }
    CMainFrameWindow& Window() { return *m_pWindow; }

    // The File > Open path from the chosen name on.
    bool Open()
    {
        m_bPainted = false;
        return theApp.OpenDocumentFile(m_sPath) && WaitForPaint();
    }
    void CloseDocument()
    {
        CToskerDoc& doc = m_pWindow->GetDocument();
        doc.SetModifiedFlag(false);
        doc.OnNewDocument();
        doc.SetPathName(wxString());
        m_pWindow->GetMainFrame().NotifyDocumentReplaced();
        WaitForPaint();
    }
    // A command as the ribbon sends it.
    void RunCommand(int iCommand)
    {
        wxCommandEvent evt(wxEVT_MENU, iCommand);
        evt.SetEventObject(m_pWindow);
        m_pWindow->ProcessWindowEvent(evt);
    }
    bool WaitForPaint()
    {
        m_pWindow->GetWorkspaceHost()->GetWorkspaceWindow()->Refresh(false);
        m_bPainted = false;
        return kvbench::RunEventsUntil(m_bPainted);
    }

private:
    // Built and saved without windows, before the frame is made, as kvtool builds scenes.
    static bool SaveFullDocument(const wxString& sPath)
    {
        CHeadlessWorld<> world;
        world.view.SetWindowState(true, CSize(1400, 900));
        const bool bSaved = kvbench::BuildFullHaulDocument(world.doc, RowsOffset) && world.doc.OnSaveDocument(sPath);
        world.doc.DeleteAllTools();
        return bSaved;
    }
    void NotePaints(wxWindow* pWorkspace) { kvbench::NotePaints(pWorkspace, &m_bPainted); }

    CScopedMemorySettings m_settings;
    CAnsweringSink m_sink;
    CMainFrameWindow* m_pWindow = nullptr;
    // The program's answers to what the core asks of the frame, over this window.
    CProgramFrameRequests frameRequests{[this] { return m_pWindow; }};
    CScopedFrameRequests frameRequestsScope{&frameRequests};
    wxString m_sPath;
    bool m_bOk = false;
    bool m_bPainted = false;
};

void BM_FrameOpenFullDocumentToFirstPaint(benchmark::State& state)
{
    FrameWithDocument frame;
    if (!frame.IsOk())
    {
        state.SkipWithError("the frame or the document could not be made");
        return;
    }
    int iItems = 0;
    for (auto _ : state)
    {
        if (!frame.Open())
        {
            state.SkipWithError("the document did not open and paint");
            break;
        }
        state.PauseTiming();
        iItems = frame.Window().GetDocument().GetToolCount();
        frame.CloseDocument();
        state.ResumeTiming();
    }
    state.counters["items"] = iItems;
}
BENCHMARK(BM_FrameOpenFullDocumentToFirstPaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FrameSaveFullDocumentAsPng(benchmark::State& state)
{
    FrameWithDocument frame;
    if (!frame.IsOk() || !frame.Open())
    {
        state.SkipWithError("the frame or the document could not be made");
        return;
    }
    CToskerView& view = frame.Window().GetView();
    FixedChooser chooser;
    chooser.sPath = GetPrivateTempFolder() + "/bench-frame-image.png";
    CImageFileChooser* pPrevious = view.m_pImageFileChooser;
    view.m_pImageFileChooser = &chooser;
    for (auto _ : state)
    {
        frame.RunCommand(ID_SAVE_IMAGE);
        frame.WaitForPaint();
    }
    view.m_pImageFileChooser = pPrevious;
    wxImage saved;
    if (!saved.LoadFile(chooser.sPath, wxBITMAP_TYPE_PNG))
        state.SkipWithError("no image was saved");
    else
        state.counters["width"] = saved.GetWidth(), state.counters["height"] = saved.GetHeight();
    std::remove(chooser.sPath.utf8_str());
}
BENCHMARK(BM_FrameSaveFullDocumentAsPng)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) { return kvbench::RunWindowBenchmarks(argc, argv, "bench_gui_frame_document"); }
