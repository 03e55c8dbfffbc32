// Images, prints and the data tip on a real display: the 3:1 scene saved as PNG through the
// view's command shows what kvtool renders and leaves the document as it was, a print goes to a
// one-page PDF through the printing system's own dialog, and resting the pointer on gear shows
// its data tip.
#include "view/gui/WorkspaceTestWindow.h"

#include "items/Tool.h"
#include "rendering/Box.h"
#include "support/TestFolders.h"
#include "view/DataTip.h"
#include "view/ImageServices.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include <dlfcn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

using namespace kvtest;

namespace {

int RunKvTool(const TempDir& dir, const std::string& args, std::string* pOut = nullptr)
{
    const std::string out = dir.File("kvtool.txt");
    const std::string cmd = std::string("'") + KVTOOL_PATH + "' " + args + " > '" + out + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    if (pOut)
        *pOut = ReadFileBytes(out);
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::string BuildScene(const TempDir& dir, const char* sScene, bool bCalculate)
{
    const std::string sDoc = dir.File("scene.tqf");
    EXPECT_EQ(RunKvTool(dir, "build '" + std::string(KV_SCENES_DIR) + "/" + sScene + "' '" + sDoc + "'"), 0);
    if (bCalculate)
    {
        EXPECT_EQ(RunKvTool(dir, "calc '" + sDoc + "' --out '" + sDoc + "'"), 0);
    }
    return sDoc;
}

void SaveForPeople(const wxImage& image, const char* name)
{
    if (const char* dir = std::getenv("KV_SCREENSHOT_DIR"))
        image.SaveFile(std::string(dir) + "/" + name, wxBITMAP_TYPE_PNG);
}

bool IsInk(const wxImage& image, int x, int y)
{
    return image.GetRed(x, y) < 200 || image.GetGreen(x, y) < 200 || image.GetBlue(x, y) < 200;
}

struct ScriptedChooser : CImageFileChooser
{
    wxString sAnswer;
    wxString ChooseSavePath(const CImageSaveRequest&) override { return sAnswer; }
};

}

TEST(WorkspaceImagesWindow, SavedPngShowsWhatKvtoolRendersAndTheDocumentStaysTheSame)
{
    TempDir dir;
    const std::string sDoc = BuildScene(dir, "haul-3to1-z.txt", false);
    std::string sInfoBefore;
    ASSERT_EQ(RunKvTool(dir, "info '" + sDoc + "'", &sInfoBefore), 0);

    WorkspaceTestWindow w(wxSize(640, 700));
    ASSERT_TRUE(w.doc.OnOpenDocument(wxString::FromUTF8(sDoc)));
    w.view.OnInitialUpdate();
    w.Repaint();
    ScriptedChooser chooser;
    chooser.sAnswer = wxString::FromUTF8(dir.File("haul.png"));
    w.view.m_pImageFileChooser = &chooser;
    w.messages.answers = {IDNO};
    CRect rItems;
    ASSERT_TRUE(w.doc.GetRectExtremes(
        &rItems, {.bWorkspaceUnits = true, .bIncludeRopeBenders = true, .bIncludeLocked = true}, nullptr));

    w.view.OnFileSaveAsImageFile();
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(chooser.sAnswer, wxBITMAP_TYPE_PNG));
    SaveForPeople(saved.Scale(saved.GetWidth() / 6, saved.GetHeight() / 6, wxIMAGE_QUALITY_HIGH), "saved-3to1.png");
    // The drawing is taller than the caps allow at 800 %: its height is the cap.
    EXPECT_EQ(saved.GetHeight(), 6000);
    EXPECT_LE(static_cast<long>(saved.GetWidth()) * saved.GetHeight(), 20'000'000L);
    const int iZoom = static_cast<int>(std::lround(saved.GetHeight() * 100.0 / rItems.Height()));

    std::string out;
    ASSERT_EQ(RunKvTool(dir, "render '" + sDoc + "' '" + dir.File("kv.png") + "' --zoom " + std::to_string(iZoom),
                        &out),
              0)
        << out;
    wxImage rendered;
    ASSERT_TRUE(rendered.LoadFile(wxString::FromUTF8(dir.File("kv.png")), wxBITMAP_TYPE_PNG));
    std::istringstream in(out.substr(out.find("frame")));
    std::string word;
    int x0 = 0, y0 = 0;
    in >> word >> x0 >> y0;
    // Every inked pixel of kvtool's picture inside the items' rectangle is inked in the saved
    // image at the same workspace point, give or take the smoothing of a pixel.
    const double z = iZoom / 100.0;
    int nInk = 0;
    int nMissing = 0;
    for (int y = 0; y < rendered.GetHeight(); y += 3)
        for (int x = 0; x < rendered.GetWidth(); x += 3)
        {
            const double wx = x0 + x / z;
            const double wy = y0 + y / z;
            if (wx < rItems.left || wx >= rItems.right || wy < rItems.top || wy >= rItems.bottom || !IsInk(rendered, x, y))
                continue;
            ++nInk;
            const int sx = static_cast<int>((wx - rItems.left) * z);
            const int sy = static_cast<int>((wy - rItems.top) * z);
            bool bFound = false;
            for (int dy = -2; dy <= 2 && !bFound; ++dy)
                for (int dx = -2; dx <= 2 && !bFound; ++dx)
                    bFound = sx + dx >= 0 && sy + dy >= 0 && sx + dx < saved.GetWidth() &&
                             sy + dy < saved.GetHeight() && IsInk(saved, sx + dx, sy + dy);
            nMissing += bFound ? 0 : 1;
        }
    ASSERT_GT(nInk, 10000);
    EXPECT_LT(nMissing, nInk / 100) << nMissing << " of " << nInk;
    // The notice stands to the right of the items.
    int nNoticeInk = 0;
    const int iRightOfItems = static_cast<int>((rItems.right - rItems.left) * z) + 2;
    for (int y = 0; y < saved.GetHeight(); y += 2)
        for (int x = iRightOfItems; x < saved.GetWidth(); x += 2)
            nNoticeInk += IsInk(saved, x, y) ? 1 : 0;
    EXPECT_GT(nNoticeInk, 200);

    // The document is as it was.
    EXPECT_FALSE(w.doc.IsModified());
    const std::string sAfter = dir.File("after.tqf");
    ASSERT_TRUE(w.doc.OnSaveDocument(wxString::FromUTF8(sAfter)));
    std::string sInfoAfter;
    ASSERT_EQ(RunKvTool(dir, "info '" + sAfter + "'", &sInfoAfter), 0);
    EXPECT_EQ(sInfoAfter, sInfoBefore);
    w.view.m_pImageFileChooser = nullptr;
}

TEST(WorkspaceImagesWindow, PrintGoesToAOnePagePdfFile)
{
    // Only the desktop's file printer: the network printers' search has no server here.
    using GetDefault = void* (*)();
    using SetObject = void (*)(void*, const char*, ...);
    const auto pfnSettings = reinterpret_cast<GetDefault>(dlsym(RTLD_DEFAULT, "gtk_settings_get_default"));
    const auto pfnSet = reinterpret_cast<SetObject>(dlsym(RTLD_DEFAULT, "g_object_set"));
    ASSERT_TRUE(pfnSettings && pfnSet);
    pfnSet(pfnSettings(), "gtk-print-backends", "file", nullptr);

    TempDir dir;
    const std::string sDoc = BuildScene(dir, "haul-3to1-z.txt", false);
    WorkspaceTestWindow w(wxSize(640, 700));
    ASSERT_TRUE(w.doc.OnOpenDocument(wxString::FromUTF8(sDoc)));
    w.view.OnInitialUpdate();
    w.Repaint();
    const std::string sPdf = dir.File("print.pdf");
    w.pWindow->GetPrinter().PreselectPdfFile(wxString::FromUTF8(sPdf));

    // The printing system's dialog opens with the file printer chosen; Enter prints.
    wxTimer timer;
    int nPresses = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (std::filesystem::exists(sPdf) || ++nPresses > 10)
        {
            timer.Stop();
            return;
        }
        wxUIActionSimulator sim;
        sim.MouseMove(300, 200);
        sim.Char(WXK_RETURN);
    });
    timer.Start(1500);
    w.view.OnFilePrint();
    timer.Stop();
    Settle(20);

    ASSERT_TRUE(std::filesystem::exists(sPdf));
    const std::string bytes = ReadFileBytes(sPdf);
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    EXPECT_GT(bytes.size(), 10000u);
    // One page.
    std::size_t nPages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1))
        nPages += bytes.compare(at, 12, "/Type /Pages") == 0 ? 0 : 1;
    EXPECT_EQ(nPages, 1u);
    // A print without our dialog takes the defaults and stores nothing.
    EXPECT_FALSE(w.settings.Store().HasValue("Settings", "Print Quality"));
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    if (const char* pszDir = std::getenv("KV_SCREENSHOT_DIR"))
        std::filesystem::copy_file(sPdf, std::string(pszDir) + "/print.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
}

TEST(WorkspaceImagesWindow, RestingOnGearShowsItsDataTip)
{
    TempDir dir;
    const std::string sDoc = BuildScene(dir, "haul-3to1-z.txt", true);
    // A window the screen holds whole, with room below the load for its tip.
    const int iHeight = std::min(900, wxDisplay(0u).GetClientArea().height - 100);
    WorkspaceTestWindow w(wxSize(640, iHeight));
    ASSERT_TRUE(w.doc.OnOpenDocument(wxString::FromUTF8(sDoc)));
    ASSERT_TRUE(w.doc.m_bForcesCalculated);
    w.view.OnInitialUpdate();
    w.Repaint();
    CDataTip::SetShowDelay(CDataTip::DEFAULT_SHOW_DELAY_MS);

    // The load: gear with a force on its label.
    const CTool* pLoad = nullptr;
    for (const CTool* p : w.doc.GetTools())
        if (!p->IsRope() && p->m_oDisplayForces.m_bValid && p->m_dWeight > 0)
            pLoad = p;
    ASSERT_NE(pLoad, nullptr);
    CBox box;
    pLoad->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
    // A short window is scrolled down to the load, as a user scrolls to it.
    if (box.GetCenter().y > iHeight / 2)
    {
        w.doc.m_iScrollPositionY += static_cast<int>((box.GetCenter().y - iHeight / 3) / w.view.m_oScaling.m_dZoomScaling);
        w.view.OnInitialUpdate();
        w.Repaint();
        pLoad->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
    }
    const CPoint c = box.GetCenter();
    ASSERT_LT(c.y, iHeight / 2);
    wxUIActionSimulator sim;
    const wxPoint screen = w.pWindow->ClientToScreen(wxPoint(c.x, c.y));
    sim.MouseMove(screen.x - 5, screen.y);
    Settle(5);
    sim.MouseMove(screen);
    Settle(100);

    const CDataTipWindow* pTip = w.pWindow->GetDataTipWindow();
    ASSERT_NE(pTip, nullptr);
    ASSERT_TRUE(pTip->IsShown());
    ASSERT_FALSE(pTip->GetShownLines().empty());
    EXPECT_EQ(pTip->GetShownLines()[0].BeforeFirst(','),
              pLoad->FormatForceText(pLoad->GetLabelForce(), true).BeforeFirst(','));
    const wxPoint tipAt = pTip->GetScreenPosition();
    EXPECT_NEAR(tipAt.y, screen.y + CDataTip::TIP_OFFSET_Y, 2);
    SaveForPeople(ScreenImage(wxPoint(std::max(0, screen.x - 150), std::max(0, screen.y - 150)), wxSize(400, 300)),
                  "data-tip.png");

    // Moving on hides it.
    sim.MouseMove(screen.x + 40, screen.y + 40);
    Settle(10);
    EXPECT_FALSE(pTip->IsShown());
}
