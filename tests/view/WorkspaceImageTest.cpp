// Workspace images and prints without a display: the image sizes within their caps, where a
// print lands on the page, and the image commands over a real scene, which leave the document
// exactly as it was.
#include "view/ViewPaintWorld.h"

#include "document/ToskerDoc.h"
#include "items/Tool.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "support/TestFolders.h"
#include "view/ImageLayout.h"
#include "view/ImageServices.h"

#include <gtest/gtest.h>
#include <wx/dir.h>

#include <filesystem>
#include <fstream>

using namespace kvtest;

// Checks the size and the zoom that come out when the wanted zoom would make the image too large,
// and the extra pixels a grid adds.
TEST(WorkspaceImageSize, CapsAndGridAllowance)
{
    struct Case
    {
        int w, h, zoom;
        bool transparent, grid;
        int expectW, expectH, expectZoom;
    };
    // 3000 x 1000 at 800 % would be 24000 wide; the longest side is held to 6000, which leaves 200
    // %, or to 3000 when transparent, which leaves 100 %. The 1000 x 1000 square stops at 4320,
    // well below 6000, so a limit other than the side binds there. The grid adds 8 pixels at 800
    // %, 4 at 432 %, and 1 at both 100 % and 50 %, and leaves the zoom as it was.
    static const Case cases[] = {
        //  extent      zoom  clear  grid    image          zoom used
        {3000, 1000, 800, false, false, 6000, 2000, 200},
        {3000, 1000, 800, true, false, 3000, 1000, 100},
        {1000, 1000, 800, false, false, 4320, 4320, 432},
        {600, 400, 800, false, false, 4800, 3200, 800},
        {600, 400, 800, false, true, 4808, 3208, 800},
        {1000, 1000, 800, false, true, 4324, 4324, 432},
        {600, 400, 50, false, true, 301, 201, 50},
        {600, 400, 100, false, true, 601, 401, 100},
    };
    for (const Case& c : cases)
    {
        const CRenderedImageSize s = GetRenderedImageSize(c.w, c.h, c.zoom, c.transparent, c.grid);
        EXPECT_EQ(s.iWidth, c.expectW) << c.w << "x" << c.h << " at " << c.zoom;
        EXPECT_EQ(s.iHeight, c.expectH) << c.w << "x" << c.h << " at " << c.zoom;
        EXPECT_EQ(s.iZoomPercent, c.expectZoom) << c.w << "x" << c.h << " at " << c.zoom;
    }
    // An extent of zero gives a width of zero, not a smallest image.
    EXPECT_EQ(GetRenderedImageSize(0, 100, 800, false, false).iWidth, 0);
}

TEST(PrintLayout, ImageIsCentredOnTheFractionOfThePage)
{
    CPrintPageGeometry page{CRect(0, 0, 4800, 6600), CSize(4800, 6600)};
    // Quality 0 takes 80 % of the page: 4800 wide becomes 3840, and 3200 high becomes 2560 in
    // proportion. The rest is halved, (4800 - 3840) / 2 = 480 at the left and (6600 - 2560) / 2 =
    // 2020 at the top.
    EXPECT_EQ(GetPrintTargetRect(page, 4800, 3200, GetPrintFraction(0)), CRect(480, 2020, 480 + 3840, 2020 + 2560));
    // Small: 30 % of the tighter direction, still centred.
    EXPECT_EQ(GetPrintTargetRect(page, 4800, 3200, GetPrintFraction(2)), CRect(1680, 2820, 1680 + 1440, 2820 + 960));
    // A page with margins: the printable area is the paper less twice the offset.
    CPrintPageGeometry margins{CRect(-100, -200, 5000 - 100, 7000 - 200), CSize(4800, 6600)};
    // The paper of 5000 x 7000 less twice the offset of 100 and 200 is 4800 x 6600 again, so the
    // result equals that of the page without margins.
    EXPECT_EQ(GetPrintTargetRect(margins, 4800, 3200, 0.8), CRect(480, 2020, 480 + 3840, 2020 + 2560));
    // There is no quality 3, and its fraction gives an empty rectangle that callers can test for.
    EXPECT_TRUE(GetPrintTargetRect(page, 4800, 3200, GetPrintFraction(3)).IsRectEmpty());
    EXPECT_EQ(GetSizeCommandFromPrintQuality(0), 34007);
    EXPECT_EQ(GetSizeCommandFromPrintQuality(2), 34011);
    EXPECT_EQ(GetSizeCommandFromPrintQuality(-1), 0);
}

namespace {

// The status texts the frame was asked to show.
struct StatusRequests : kvtest::CFrameRequestsRecorder
{
    std::vector<wxString> texts;
    void SetStatusBarText(const wxString& sText, bool, bool, const wxString&, bool) override { texts.push_back(sText); }
    // Compares the whole text, so a message with anything added does not count.
    bool Said(const wxString& s) const { return std::find(texts.begin(), texts.end(), s) != texts.end(); }
};

// The image stays invalid until something is copied, so IsOk tells whether a command got as far as
// the clipboard.
struct RecordingClipboard : CImageClipboard
{
    wxImage image;
    bool SetImage(const wxImage& i) override
    {
        image = i;
        return true;
    }
};

// Stands in for the save dialog: it answers with the path the test has set and keeps the request,
// so the proposed name can be checked.
struct ScriptedChooser : CImageFileChooser
{
    wxString sAnswer;
    CImageSaveRequest asked;
    wxString ChooseSavePath(const CImageSaveRequest& r) override
    {
        asked = r;
        return sAnswer;
    }
};

// Keeps the picture and the rectangle it was to fill. As with the clipboard, an invalid image
// means that nothing was printed.
struct RecordingCanvas : CPrintCanvas
{
    wxImage image;
    CRect target;
    bool DrawImage(const wxImage& i, const CRect& r) override
    {
        image = i;
        target = r;
        return true;
    }
};

// The 3:1 scene in a recording view with the image services of a test.
struct ImageWorld : BasicItemWorld<CWorldFrame, RecordingPaintView, StatusRequests>
{
    ImageWorld() : canvas(800, 600)
    {
        frame.m_bSendErrorUsageInfo = 0;
        frame.m_bEnableSounds = 0;
        view.m_oGraphics.Initialize(CRect(0, 0, 800, 600), false);
        view.m_oGraphics.SetWindowContext(canvas.Context());
        view.m_pImageClipboard = &clipboard;
        view.m_pImageFileChooser = &chooser;
        EXPECT_TRUE(builder.BuildText(SceneText("haul-3to1-z.txt"))) << builder.GetError();
        // A zoom and scroll position away from 100 % and the corner, so that a command which
        // resets them instead of restoring them is noticed.
        doc.m_iZoomPercent = 90;
        doc.m_iScrollPositionX = 40;
        doc.m_iScrollPositionY = 30;
        view.OnInitialUpdate();
        // The window's paint settles the ropes' contact points first, as it does on screen.
        view.OnDraw();
        // The steps of the set-up paint include every drawn item; they are dropped so that the
        // tests see only what a command draws.
        view.steps.clear();
        // Building the scene may mark the document as changed. It starts clean so that a command
        // which sets the flag shows up in the snapshot.
        doc.SetModifiedFlag(false);
    }
    // The canvas is a member here and is destroyed before the view in the base, so the view must
    // let go of its context first.
    ~ImageWorld()
    {
        view.m_oGraphics.SetWindowContext(nullptr);
        doc.DeleteAllTools();
    }
    std::vector<std::uint8_t> DocumentBytes()
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        // A fixed description keeps two serializations of an unchanged document alike.
        doc.sSerializingDescription = "image test";
        doc.Serialize(ar);
        ar.Close();
        return file.GetBytes();
    }
    // What an image command must leave as it was.
    struct Snapshot
    {
        std::vector<std::uint8_t> bytes;
        bool bModified;
        int iZoom, iX, iY;
        double dScaling;
        int iOffsetX, iOffsetY;
        std::vector<bool> selected;
        bool operator==(const Snapshot&) const = default;
    };
    // The first thing that differs, or empty.
    static std::string Difference(const Snapshot& a, const Snapshot& b)
    {
        if (a.bytes != b.bytes)
            return "document bytes";
        if (a.bModified != b.bModified)
            return "modified flag";
        if (a.iZoom != b.iZoom || a.iX != b.iX || a.iY != b.iY)
            return "document zoom or scroll";
        if (a.dScaling != b.dScaling || a.iOffsetX != b.iOffsetX || a.iOffsetY != b.iOffsetY)
            return "view scaling";
        if (a.selected != b.selected)
            return "selection";
        return std::string();
    }
    Snapshot Take()
    {
        // The values go in by position and several neighbours are plain ints, so a swapped pair
        // would still compile. Keep this order the same as the members'.
        Snapshot s{DocumentBytes(), doc.IsModified(), doc.m_iZoomPercent, doc.m_iScrollPositionX,
                   doc.m_iScrollPositionY, view.m_oScaling.m_dZoomScaling, view.m_oScaling.m_iScrolledOffset_X,
                   view.m_oScaling.m_iScrolledOffset_Y, {}};
        for (const CTool* p : doc.GetTools())
            s.selected.push_back(p->m_bSelected);
        return s;
    }
    int RenderedFilesLeft() const
    {
        wxArrayString files;
        // Looks in the temp folder itself, not in its subfolders, for rendered files that a
        // command should have deleted.
        wxDir::GetAllFiles(GetPrivateTempFolder(), &files, "~Zt-Rendered*", wxDIR_FILES);
        return static_cast<int>(files.size());
    }
    // The notice drawn in the last paint: a step of an item that is not the document's.
    bool NoticeDrawn()
    {
        // Reading the answer also clears the steps, so the next call speaks only of the command
        // run in between.
        const bool bDrawn = HasNoticeStep();
        view.steps.clear();
        return bDrawn;
    }
    bool HasNoticeStep() const
    {
        // The recording view gives -1 as the place of an item that the document does not hold, and
        // the notice is drawn as such an item.
        return std::any_of(view.steps.begin(), view.steps.end(),
                           [](const PaintStep& s) { return s.kind == PaintStep::TOOL && s.iIndex < 0; });
    }

    CTestCanvas canvas;
    RecordingClipboard clipboard;
    ScriptedChooser chooser;
    CSceneBuilder builder{doc, {GetStarterGearFolder()}};
};

}

TEST(WorkspaceImages, EveryCommandLeavesTheDocumentAsItWas)
{
    ImageWorld w;
    // One selected item, so that a command which clears the selection for its drawing and does not
    // restore it is caught.
    w.builder.Find("pulley-top")->m_bSelected = true;
    // A remembered text size that drawing the notice could overwrite; it is checked again at the
    // end.
    w.settings.Store().SetInt("Settings", "Text Font Size", 17);
    const ImageWorld::Snapshot before = w.Take();
    TempDir dir;

    w.view.CopyImageToClipboard(CToskerView::ID_COPY_IMAGE_SMALL);
    EXPECT_TRUE(w.clipboard.image.IsOk());
    EXPECT_TRUE(w.NoticeDrawn());
    EXPECT_TRUE(w.requests.Said("Done copying workspace to clipboard"));
    EXPECT_EQ(ImageWorld::Difference(w.Take(), before), "") << "copy";

    w.chooser.sAnswer = wxString::FromUTF8(dir.File("haul.png"));
    // Answers the question about a transparent background with no, so the saved picture must be
    // opaque.
    w.messages.answers = {IDNO};
    w.view.OnFileSaveAsImageFile();
    EXPECT_TRUE(w.Shown("transparent background"));
    EXPECT_EQ(ImageWorld::Difference(w.Take(), before), "") << "save";
    wxImage saved;
    ASSERT_TRUE(saved.LoadFile(w.chooser.sAnswer, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(w.chooser.asked.sProposedName, "Untitled.png");
    EXPECT_EQ(w.settings.Store().GetString("Settings", "Save Image Ext", ""), ".png");

    RecordingCanvas canvas;
    CPrintPageGeometry page{CRect(0, 0, 4800, 6600), CSize(4800, 6600)};
    EXPECT_TRUE(w.view.PrintPage(CPrintChoice{2, 0}, page, canvas));
    EXPECT_EQ(ImageWorld::Difference(w.Take(), before), "") << "print";

    // The same drawing at three sizes: the large one as the caps allow, the others by their zoom.
    const double dRatio = static_cast<double>(saved.GetWidth()) / saved.GetHeight();
    // The tolerance allows for each size being rounded to whole pixels at its own zoom.
    EXPECT_NEAR(static_cast<double>(w.clipboard.image.GetWidth()) / w.clipboard.image.GetHeight(), dRatio, 0.02);
    // Print quality 2 renders at the same size as the small copy; only the target rectangle on the
    // page is larger or smaller.
    EXPECT_EQ(canvas.image.GetSize(), w.clipboard.image.GetSize());
    EXPECT_LE(saved.GetWidth() * saved.GetHeight(), 20'000'000);
    EXPECT_LE(std::max(saved.GetWidth(), saved.GetHeight()), 6000);
    EXPECT_FALSE(saved.HasAlpha() && saved.IsTransparent(0, 0));
    // The target lies one unit to the right of the centred place.
    EXPECT_EQ(canvas.target.left - 1, (4800 - canvas.target.Width()) / 2);

    // The notice has its own style; the user's remembered one is untouched.
    EXPECT_EQ(w.settings.Store().GetInt("Settings", "Text Font Size", 0), 17);
    EXPECT_FALSE(w.settings.Store().HasValue("Settings", "Text Color"));
    EXPECT_EQ(w.RenderedFilesLeft(), 0);
    // PrintPage leaves no print quality in the settings.
    EXPECT_FALSE(w.settings.Store().HasValue("Settings", "Print Quality"));
    // Of the three commands only the save asked anything, and it asked once.
    EXPECT_TRUE(w.messages.shown.size() == 1) << w.messages.LastText();
}

TEST(WorkspaceImages, TransparentPngAndRefusedFormats)
{
    ImageWorld w;
    TempDir dir;
    w.chooser.sAnswer = wxString::FromUTF8(dir.File("clear.png"));
    w.messages.answers = {IDYES};
    w.view.OnFileSaveAsImageFile();
    wxImage clear;
    ASSERT_TRUE(clear.LoadFile(w.chooser.sAnswer, wxBITMAP_TYPE_PNG));
    ASSERT_TRUE(clear.HasAlpha());
    EXPECT_TRUE(clear.IsTransparent(0, 0));
    // A transparent image has the lower limit of 3000 for its longest side.
    EXPECT_LE(std::max(clear.GetWidth(), clear.GetHeight()), 3000);
    // The view's own flag must be down again after the save, or later paints would lack their
    // background.
    EXPECT_FALSE(w.view.m_bTransparentBackground);

    // A jpg never asks; a gif is refused and nothing is written.
    w.messages.shown.clear();
    w.chooser.sAnswer = wxString::FromUTF8(dir.File("haul.jpg"));
    w.view.OnFileSaveAsImageFile();
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    wxImage jpeg;
    EXPECT_TRUE(jpeg.LoadFile(w.chooser.sAnswer, wxBITMAP_TYPE_JPEG));

    w.chooser.sAnswer = wxString::FromUTF8(dir.File("haul.gif"));
    w.view.OnFileSaveAsImageFile();
    EXPECT_EQ(w.messages.LastText(), "The \"gif\" file format is not a supported image type.");
    EXPECT_FALSE(std::filesystem::exists(dir.File("haul.gif")));
    // The extension is remembered even though the format was refused.
    EXPECT_EQ(w.settings.Store().GetString("Settings", "Save Image Ext", ""), ".gif");
    EXPECT_EQ(w.RenderedFilesLeft(), 0);
}

TEST(WorkspaceImages, AGraphicsErrorSavesNothingAndKeepsTheOldFile)
{
    ImageWorld w;
    TempDir dir;
    const std::string sTarget = dir.File("haul.bmp");
    {
        // A file already stands at the target, so that a failed save which had truncated or
        // replaced it would show.
        std::ofstream out(sTarget, std::ios::binary);
        out << "previous picture";
    }
    w.chooser.sAnswer = wxString::FromUTF8(sTarget);
    const ImageWorld::Snapshot before = w.Take();
    // The third item drawn sets an out-of-memory status in the graphics layer. The counter has
    // then run down to 0, which means never, so it has to be set again before each further
    // command.
    w.view.iFailAfterTools = 3;
    w.view.OnFileSaveAsImageFile();
    EXPECT_EQ(ReadFileBytes(sTarget), "previous picture");
    EXPECT_TRUE(w.Shown("Insufficient graphic card memory when saving the workspace as an image file."));
    EXPECT_FALSE(w.requests.Said("Done saving workspace to bmp file"));
    EXPECT_EQ(ImageWorld::Difference(w.Take(), before), "");
    EXPECT_EQ(w.RenderedFilesLeft(), 0);

    // The clipboard and the printer get nothing either.
    w.view.iFailAfterTools = 3;
    w.view.CopyImageToClipboard(CToskerView::ID_COPY_IMAGE_MEDIUM);
    EXPECT_FALSE(w.clipboard.image.IsOk());
    RecordingCanvas canvas;
    w.view.iFailAfterTools = 3;
    // The failure must come back as the return value too, and the canvas must not be handed a
    // partly drawn picture.
    EXPECT_FALSE(w.view.PrintPage(CPrintChoice{1, 1}, CPrintPageGeometry{CRect(0, 0, 100, 100), CSize(100, 100)},
                                  canvas));
    EXPECT_FALSE(canvas.image.IsOk());
    EXPECT_FALSE(w.requests.Said("Done printing workspace"));
}

TEST(WorkspaceImages, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    ImageWorld w;
    TempDir dir;
    for (const char* sName : {"haul.png", "clear.png", "haul.jpg"})
    {
        w.messages.shown.clear();
        // The three names cover an opaque png, a transparent png and a jpg. The jpg asks nothing,
        // so its answer goes unused.
        w.messages.answers = {std::string(sName) == "clear.png" ? IDYES : IDNO};
        // The folder in the path does not exist, so the write fails however the picture was
        // rendered.
        w.chooser.sAnswer = wxString::FromUTF8(dir.File(std::string("no such folder/") + sName));
        w.view.OnFileSaveAsImageFile();
        EXPECT_TRUE(w.Shown("An error occurred saving the image file.")) << sName << ": " << w.messages.LastText();
        EXPECT_FALSE(w.requests.Said("Done saving workspace to png file")) << sName;
    }
    // The missing folder must not have been created either.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(WorkspaceImages, NoticeOnlyBesideADrawingOfThreeItemsOrMore)
{
    ImageWorld w;
    w.view.steps.clear();
    const int n = w.doc.GetToolCount();
    ASSERT_GT(n, 3);
    w.view.CopyImageToClipboard(CToskerView::ID_COPY_IMAGE_SMALL);
    EXPECT_TRUE(w.NoticeDrawn());
    // Kept for comparison: the notice takes room beside the drawing, so the image without it must
    // be narrower.
    const int iWithNotice = w.clipboard.image.GetWidth();

    w.frame.m_bShowCopyright = 0;
    w.view.CopyImageToClipboard(CToskerView::ID_COPY_IMAGE_SMALL);
    EXPECT_FALSE(w.NoticeDrawn());
    EXPECT_LT(w.clipboard.image.GetWidth(), iWithNotice);

    // Two items that are not rope tails: no notice.
    w.frame.m_bShowCopyright = 1;
    // Items go from the end of the list, and the count is read afresh on each turn.
    while (w.doc.GetToolCount() > 2)
        w.doc.DeleteTool(w.doc.GetToolCount() - 1, false);
    // The two that remain may still refer to deleted items, so those references are dropped before
    // the next drawing.
    for (CTool* p : w.doc.GetTools())
        p->DeleteInvalidToolIDs(&w.doc, false, false);
    w.view.CopyImageToClipboard(CToskerView::ID_COPY_IMAGE_SMALL);
    EXPECT_FALSE(w.NoticeDrawn());
}

TEST(WorkspaceImages, PrintValuesOutsideTheirRangeDrawNothing)
{
    ImageWorld w;
    RecordingCanvas canvas;
    const CPrintPageGeometry page{CRect(0, 0, 1000, 1000), CSize(1000, 1000)};
    EXPECT_FALSE(w.view.PrintPage(CPrintChoice{5, 0}, page, canvas));
    EXPECT_TRUE(w.Shown("An error occurred printing."));
    // Cleared so that the second message can only come from the second call.
    w.messages.shown.clear();
    // The first call had its first value out of range, this one its second; each alone must stop
    // the print.
    EXPECT_FALSE(w.view.PrintPage(CPrintChoice{0, -1}, page, canvas));
    EXPECT_TRUE(w.Shown("An error occurred printing."));
    EXPECT_FALSE(canvas.image.IsOk());
}
