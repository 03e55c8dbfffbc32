// The workspace window on a real display: a document built from a scene paints the same items at
// the same places as kvtool renders it, the workspace's edge shows, and a Ctrl+wheel turn zooms
// about the point under the cursor.
#include "view/gui/WorkspaceTestWindow.h"

#include "items/Tool.h"
#include "rendering/Box.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace kvtest;

namespace {

// Runs kvtool with the arguments; its exit status, and its standard output in *pOut.
int RunKvTool(const TempDir& dir, const std::string& args, std::string* pOut = nullptr)
{
    const std::string out = dir.File("kvtool.txt");
    const std::string cmd = std::string("'") + KVTOOL_PATH + "' " + args + " > '" + out + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    if (pOut)
        *pOut = ReadFileBytes(out);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

struct Frame
{
    int x0 = 0, y0 = 0, w = 0, h = 0;
};

// A scene built and rendered by kvtool at a zoom: the document's path, the picture and where the
// picture lies on the workspace.
struct Rendered
{
    std::string sDocument;
    wxImage picture;
    Frame frame;
};

Rendered BuildAndRender(const TempDir& dir, const std::string& sScene, int iZoom)
{
    Rendered r;
    r.sDocument = dir.File("scene.tqf");
    const std::string sPicture = dir.File("scene.png");
    EXPECT_EQ(RunKvTool(dir, "build '" + std::string(KV_SCENES_DIR) + "/" + sScene + "' '" + r.sDocument + "'"), 0);
    std::string out;
    EXPECT_EQ(RunKvTool(dir, "render '" + r.sDocument + "' '" + sPicture + "' --zoom " + std::to_string(iZoom), &out),
              0)
        << out;
    std::istringstream in(out.substr(out.find("frame")));
    std::string word, size;
    in >> word >> r.frame.x0 >> r.frame.y0 >> size >> r.frame.w >> r.frame.h;
    EXPECT_TRUE(r.picture.LoadFile(sPicture, wxBITMAP_TYPE_PNG)) << out;
    return r;
}

// The window's surface lives in the X server, which smooths edges a little differently from
// the image surface the file is drawn on.
constexpr int kAntialiasTolerance = 24;

int ChannelDistance(const wxImage& a, int ax, int ay, const wxImage& b, int bx, int by)
{
    return std::max({std::abs(a.GetRed(ax, ay) - b.GetRed(bx, by)), std::abs(a.GetGreen(ax, ay) - b.GetGreen(bx, by)),
                     std::abs(a.GetBlue(ax, ay) - b.GetBlue(bx, by))});
}

bool IsInk(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 240 || image.GetGreen(x, y) < 240 || image.GetBlue(x, y) < 240;
}

void SaveForPeople(const wxImage& image, const char* name)
{
    // Set KV_SCREENSHOT_DIR to keep the pictures for a look.
    if (const char* dir = std::getenv("KV_SCREENSHOT_DIR"))
        image.SaveFile(std::string(dir) + "/" + name, wxBITMAP_TYPE_PNG);
}

}

// The whole picture is compared, in bands no taller than the window: a window shorter than the
// picture (on a small screen) scrolls down for each next band.
TEST(WorkspaceWindowPaint, SceneMatchesRenderedPictureAtEachZoom)
{
    WorkspaceTestWindow w(wxSize(640, 1150));
    for (int iZoom : {100, 125})
    {
        TempDir dir;
        const Rendered r = BuildAndRender(dir, "haul-3to1-z.txt", iZoom);
        ASSERT_TRUE(r.picture.IsOk());
        ASSERT_TRUE(w.doc.OnOpenDocument(wxString::FromUTF8(r.sDocument)));
        int nInk = 0;
        for (int y = 0; y < r.frame.h; ++y)
            for (int x = 0; x < r.frame.w; ++x)
                nInk += IsInk(r.picture, x, y) ? 1 : 0;
        ASSERT_GT(nInk, 1000) << iZoom;
        std::vector<bool> interlocked;
        for (const CTool* p : w.doc.GetTools())
            interlocked.push_back(p->m_bShowInterlocked);

        // Bands step by whole hundreds of workspace units: a step that is merely a whole number
        // of pixels still rounds some edges and pictures to the next pixel.
        const int iUnitsPerWholeStep = 100;
        const int iClientHeight = w.pWindow->GetClientSize().y;
        const int iBandUnits = (iClientHeight * 100 / iZoom) / iUnitsPerWholeStep * iUnitsPerWholeStep;
        ASSERT_GT(iBandUnits, 0);
        const int iBandPixels = iBandUnits * iZoom / 100;
        int nDiffer = 0;
        int nDifferElsewhere = 0;
        int nPlainDiffer = 0;
        for (int iBand = 0; iBand * iBandPixels < r.frame.h; ++iBand)
        {
            const int yTop = iBand * iBandPixels;
            const int iRows = std::min(r.frame.h - yTop, iClientHeight);
            std::size_t iTool = 0;
            for (CTool* p : w.doc.GetTools())
                p->m_bShowInterlocked = interlocked[iTool++];
            w.doc.m_iZoomPercent = iZoom;
            w.doc.m_iScrollPositionX = r.frame.x0;
            w.doc.m_iScrollPositionY = r.frame.y0 + iBand * iBandUnits;
            w.view.OnInitialUpdate();
            w.Repaint();
            const wxImage shot = w.Screenshot();
            if (iBand == 0)
                SaveForPeople(shot, iZoom == 100 ? "workspace-100.png" : "workspace-125.png");
            ASSERT_GE(shot.GetWidth(), r.frame.w);
            ASSERT_GE(shot.GetHeight(), iRows);

            // The window also paints the linking pieces over interlocked linked gear, which the
            // file leaves out: pixels may differ only inside such gear.
            std::vector<CRect> linked;
            for (const CTool* p : w.doc.GetTools())
                if (p->m_bShowInterlocked && p->m_oLinkspots.GetLinkCount() > 0)
                {
                    CBox box;
                    p->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
                    const CRect b = box.GetBoundingRect();
                    linked.push_back(CRect(b.left - 2, b.top - 2, b.right + 2, b.bottom + 2));
                }
            const auto inLinked = [&linked](int x, int y) {
                return std::any_of(linked.begin(), linked.end(), [x, y](const CRect& b) {
                    return x >= b.left && x < b.right && y >= b.top && y < b.bottom;
                });
            };
            for (int y = 0; y < iRows; ++y)
                for (int x = 0; x < r.frame.w; ++x)
                    if (ChannelDistance(r.picture, x, yTop + y, shot, x, y) > kAntialiasTolerance)
                    {
                        ++nDiffer;
                        nDifferElsewhere += inLinked(x, y) ? 0 : 1;
                    }

            // Without the linking pieces the window shows the file's picture.
            for (CTool* p : w.doc.GetTools())
                p->m_bShowInterlocked = false;
            w.Repaint();
            const wxImage plain = w.Screenshot();
            for (int y = 0; y < iRows; ++y)
                for (int x = 0; x < r.frame.w; ++x)
                    nPlainDiffer += ChannelDistance(r.picture, x, yTop + y, plain, x, y) > kAntialiasTolerance ? 1 : 0;
        }
        EXPECT_EQ(nDifferElsewhere, 0) << iZoom << "%";
        EXPECT_LT(nDiffer, nInk / 20) << iZoom << "%: " << nDiffer << " of " << nInk << " inked pixels differ";
        EXPECT_EQ(nPlainDiffer, 0) << iZoom << "%";
        EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    }
}

TEST(WorkspaceWindowPaint, OutsideTheWorkspaceShowsItsOwnColour)
{
    TempDir dir;
    const Rendered r = BuildAndRender(dir, "haul-2to1.txt", 100);
    WorkspaceTestWindow w(wxSize(700, 500));
    ASSERT_TRUE(w.doc.OnOpenDocument(wxString::FromUTF8(r.sDocument)));
    w.frame.m_bShowGrid = 1;
    w.doc.m_iZoomPercent = 100;
    // The workspace's far corner at client (400, 300).
    w.doc.m_iScrollPositionX = 2600;
    w.doc.m_iScrollPositionY = 2700;
    w.view.OnInitialUpdate();
    w.Repaint();
    const wxImage shot = w.Screenshot();
    SaveForPeople(shot, "workspace-corner.png");
    SaveForPeople(ScreenImage(w.pTop->GetScreenPosition(), w.pTop->GetSize()), "workspace-corner-window.png");
    const auto is = [&shot](int x, int y, int red, int green, int blue) {
        return shot.GetRed(x, y) == red && shot.GetGreen(x, y) == green && shot.GetBlue(x, y) == blue;
    };
    EXPECT_TRUE(is(500, 100, 255, 125, 125));
    EXPECT_TRUE(is(100, 400, 255, 125, 125));
    EXPECT_TRUE(is(110, 110, 255, 255, 255));
    // Grid lines every 20 units up to the edge.
    EXPECT_TRUE(is(379, 110, 230, 230, 255));
    EXPECT_FALSE(is(399, 110, 230, 230, 255));
}

// On the window's own surface a band step begins from the layer kept at the band's first paint,
// and shows the very pixels a paint drawing everything shows.
TEST(WorkspaceWindowPaint, BandStepsShowWhatAFullPaintShows)
{
    WorkspaceTestWindow w(wxSize(640, 800));
    TempDir dir;
    const std::string sDocument = dir.File("scene.tqf");
    ASSERT_EQ(RunKvTool(dir, "build '" + std::string(KV_SCENES_DIR) + "/haul-3to1-z.txt' '" + sDocument + "'"), 0);
    ASSERT_TRUE(w.doc.OnOpenDocument(wxString::FromUTF8(sDocument)));
    w.doc.m_iScrollPositionX = 150;
    w.view.OnInitialUpdate();
    w.Repaint();
    const wxImage before = w.Screenshot();

    w.view.StartSelectBox(CPoint(10, 10));
    w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(300, 300));
    Settle(50);
    EXPECT_TRUE(w.view.HasPaintLayer());
    w.view.MouseMoveDraggingSelectBox(CToskerView::MK_LBUTTON, CPoint(350, 420));
    Settle(50);
    const wxImage kept = w.Screenshot();
    SaveForPeople(kept, "workspace-band.png");
    w.view.m_bKeepPaintLayer = false;
    w.Repaint();
    const wxImage full = w.Screenshot();
    w.view.m_bKeepPaintLayer = true;
    w.view.m_oMouseActivity.Reset();

    ASSERT_TRUE(kept.IsOk() && full.IsOk() && before.IsOk());
    ASSERT_EQ(kept.GetWidth(), full.GetWidth());
    ASSERT_EQ(kept.GetHeight(), full.GetHeight());
    const std::size_t nBytes = static_cast<std::size_t>(kept.GetWidth()) * kept.GetHeight() * 3;
    EXPECT_EQ(std::memcmp(kept.GetData(), full.GetData(), nBytes), 0);
    EXPECT_NE(std::memcmp(kept.GetData(), before.GetData(), nBytes), 0) << "the band does not show";
}
