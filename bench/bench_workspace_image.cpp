// Saving the workspace as a PNG file through the Save Image command, at the large size: a full
// document of 3:1 hauls side by side, which the caps bring to an image 6000 pixels wide.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "platform/Paths.h"
#include "scene/SceneBuilder.h"
#include "view/ImageServices.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/tokenzr.h>

#include <cstdio>

namespace {

constexpr int kCopies = 13;
constexpr int kSpacing = 225;

// The scene once per copy in one row, each copy's names made its own.
wxString RowOfScenes(const wxString& sScene)
{
    wxString sOut;
    for (int k = 0; k < kCopies; ++k)
    {
        const int dx = k * kSpacing - 250;
        const wxString sSuffix = wxString::Format("-%d", k);
        wxStringTokenizer lines(sScene, "\n");
        while (lines.HasMoreTokens())
        {
            const wxString sLine = lines.GetNextToken().BeforeFirst('#').Trim();
            wxArrayString words = wxStringTokenize(sLine, " \t");
            if (words.empty())
                continue;
            if (words[0] == "gear" && words.size() >= 5)
            {
                long x = 0;
                words[3].ToLong(&x);
                words[1] += sSuffix;
                words[3] = wxString::Format("%ld", x + dx);
            }
            else if (words[0] == "link" || words[0] == "rope")
                for (std::size_t i = 1; i < words.size(); ++i)
                    words[i] += sSuffix;
            for (const wxString& w : words)
                sOut += w + " ";
            sOut += "\n";
        }
    }
    return sOut;
}

struct FixedChooser : CImageFileChooser
{
    wxString sPath;
    wxString ChooseSavePath(const CImageSaveRequest&) override { return sPath; }
};

struct ImageWorld
{
    ImageWorld() : scope(&frame)
    {
        frame.m_bSendErrorUsageInfo = 0;
        frame.m_bEnableSounds = 0;
        frame.SetActiveDocument(&doc);
        frame.SetActiveView(&view);
        view.m_pDoc = &doc;
        view.m_oScaling.m_dZoomScaling = 1.0;
        view.m_oScaling.m_iScrolledOffset_X = 0;
        view.m_oScaling.m_iScrolledOffset_Y = 0;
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
        wxFFile file(wxString(KV_SCENES_DIR) + "/haul-3to1-z.txt", "rb");
        wxString sScene;
        if (!file.IsOpened() || !file.ReadAll(&sScene))
            return false;
        CSceneBuilder builder(doc, {GetStarterGearFolder()});
        if (!builder.BuildText(RowOfScenes(sScene)) || doc.GetToolCount() != MAX_TOOL)
        {
            std::fprintf(stderr, "%s (%d items)\n", builder.GetError().utf8_str().data(), doc.GetToolCount());
            return false;
        }
        view.OnInitialUpdate();
        return true;
    }

    CMainFrame frame;
    CScopedMainFrame scope;
    CToskerView view;
    CToskerDoc doc;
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
