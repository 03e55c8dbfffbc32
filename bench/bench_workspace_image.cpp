// Saving the workspace as a PNG file through the Save Image command, at the large size: a full
// document of 3:1 hauls side by side, which the caps bring to an image 6000 pixels wide.
#include "BenchFullHaulDocument.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "platform/Paths.h"
#include "scene/HeadlessWorld.h"
#include "scene/SceneBuilder.h"
#include "view/ImageServices.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/tokenzr.h>

#include <cstdio>

namespace {

// Copies side by side in one row.
CPoint RowOffset(int k) { return CPoint(k * 225 - 250, 0); }

struct FixedChooser : CImageFileChooser
{
    wxString sPath;
    wxString ChooseSavePath(const CImageSaveRequest&) override { return sPath; }
};

struct ImageWorld
{
    ImageWorld()
    {
        frame.m_bSendErrorUsageInfo = 0;
        frame.m_bEnableSounds = 0;
        view.SetWindowState(true, CSize(1600, 1000));
        view.m_oGraphics.Initialize(CRect(0, 0, 1600, 1000), false);
        chooser.sPath = GetPrivateTempFolder() + "/bench-image.png";
        view.m_pImageFileChooser = &chooser;
    }
    ~ImageWorld()
    {
        doc.DeleteAllTools();
        std::remove(chooser.sPath.utf8_str());
    }
    bool Build()
    {
        if (!kvbench::BuildFullHaulDocument(doc, RowOffset))
            return false;
        view.OnInitialUpdate();
        return true;
    }

    CHeadlessWorld<> world;
    CMainFrame& frame = world.frame;
    CToskerView& view = world.view;
    CToskerDoc& doc = world.doc;
    FixedChooser chooser;
};

void BM_SaveWorkspaceAsPng(benchmark::State& state)
{
    ImageWorld world;
    if (!world.Build())
    {
        state.SkipWithError("the document could not be built");
        return;
    }
    for (auto _ : state)
        world.view.OnFileSaveAsImageFile();
    wxImage saved;
    if (!saved.LoadFile(world.chooser.sPath, wxBITMAP_TYPE_PNG))
        state.SkipWithError("no image was saved");
    else
        state.counters["width"] = saved.GetWidth(), state.counters["height"] = saved.GetHeight();
}
BENCHMARK(BM_SaveWorkspaceAsPng)->Unit(benchmark::kMillisecond)->Iterations(3);

}
