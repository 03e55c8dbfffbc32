// A full repaint of the workspace as the window paints it: the view's whole paint (background,
// ropes in their layers, every item, the linking pieces, selection frames, labels) into an image
// surface the size of a large window, for a document holding the most items it can, at 100 %
// and at 200 %.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "scene/SceneBuilder.h"
#include "tools/scene/HeadlessWorld.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>
#include <cairo.h>
#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <cstdio>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 1000;
// The 3:1 haul's eleven items, thirteen times over, fill a document.
constexpr int kCopies = 13;
constexpr int kCopiesPerRow = 7;

// The scene once per copy, each copy's names made its own and its gear moved along the rows.
wxString RepeatedScene(const wxString& sScene)
{
    wxString sOut;
    for (int k = 0; k < kCopies; ++k)
    {
        const int dx = (k % kCopiesPerRow) * 350 - 200;
        const int dy = (k / kCopiesPerRow) * 900;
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
                long x = 0, y = 0;
                words[3].ToLong(&x);
                words[4].ToLong(&y);
                words[1] += sSuffix;
                words[3] = wxString::Format("%ld", x + dx);
                words[4] = wxString::Format("%ld", y + dy);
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

struct PaintWorld
{
    PaintWorld()
    {
        frame.m_bSendErrorUsageInfo = 0;
        frame.m_bEnableSounds = 0;
        view.SetWindowState(true, CSize(kWidth, kHeight));
        view.m_oGraphics.Initialize(CRect(0, 0, kWidth, kHeight), false);
    }
    ~PaintWorld()
    {
        view.m_oGraphics.SetWindowContext(nullptr);
        doc.DeleteAllTools();
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }

    bool Build(int iZoom)
    {
        wxFFile file(wxString(KV_SCENES_DIR) + "/haul-3to1-z.txt", "rb");
        wxString sScene;
        if (!file.IsOpened() || !file.ReadAll(&sScene))
            return false;
        CSceneBuilder builder(doc, {GetStarterGearFolder()});
        if (!builder.BuildText(RepeatedScene(sScene)) || doc.GetToolCount() != MAX_TOOL)
        {
            std::fprintf(stderr, "%s (%d items)\n", builder.GetError().utf8_str().data(), doc.GetToolCount());
            return false;
        }
        doc.m_iZoomPercent = iZoom;
        doc.m_iScrollPositionX = 0;
        doc.m_iScrollPositionY = 0;
        view.OnInitialUpdate();
        return true;
    }

    // One paint of the window, as its paint handler runs it on the context it is given.
    void Paint()
    {
        view.m_oGraphics.SetWindowContext(context);
        view.OnDraw();
        view.m_oGraphics.SetWindowContext(nullptr);
    }

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* context = cairo_create(surface);
    CHeadlessWorld<> world;
    CMainFrame& frame = world.frame;
    CToskerView& view = world.view;
    CToskerDoc& doc = world.doc;
};

void BM_WorkspaceRepaint(benchmark::State& state)
{
    PaintWorld world;
    if (!world.Build(static_cast<int>(state.range(0))))
    {
        state.SkipWithError("the document could not be built");
        return;
    }
    for (auto _ : state)
        world.Paint();
    state.SetItemsProcessed(state.iterations() * world.doc.GetToolCount());
}
BENCHMARK(BM_WorkspaceRepaint)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}
