/*
 * Exercises how an item gets and places its picture: loading it from a resource, sizing, turning
 * and zooming its box, bounding its position, and recolouring knots pixel by pixel. ImageWorld
 * supplies a plain green 40 x 20 PNG and a fixed rope colour table, and KnotWorld swaps in a
 * two-pixel picture whose results can be worked out by hand. The usual order is to add an item,
 * set its fields, then call CreateMainImage, which derives size, midline and box from them.
 * Reports collect in the world's message list, so cases sharing one world clear it before the next
 * step.
 */
#include "items/ItemTestWorld.h"
#include "items/KnotColors.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

using kvtest::ItemTestWorld;
using kvtest::ScopedItemResources;

namespace {

// Adding a second picture under kMainImageID replaces the first; the centring, alpha and KnotWorld
// set-ups rely on that.
constexpr unsigned kMainImageID = 700;
constexpr unsigned kIconID = 701;

// Light rope colours the tests stand in for the rope kinds' table.
COLORREF TestRopeColors(int eColor, double dShade, int* piR, int* piG, int* piB)
{
    // Colours other than these two come out black, so a test that expects a visible result has to
    // use Red or Dark Blue.
    const COLORREF cr = eColor == ROPECOLOR_RED ? RGB(200, 30, 40) : eColor == ROPECOLOR_DARK_BLUE ? RGB(10, 20, 150) : RGB(0, 0, 0);
    const double s = dShade;
    // Each out pointer may be null. The shade scales only these outputs, truncated to int; the
    // returned colour stays unshaded.
    if (piR) *piR = static_cast<int>(GetRValue(cr) * s);
    if (piG) *piG = static_cast<int>(GetGValue(cr) * s);
    if (piB) *piB = static_cast<int>(GetBValue(cr) * s);
    return cr;
}

// Swaps the rope colour function for the life of the world. That function is a global setting, so
// the destructor must put the earlier one back or later tests would see these colours.
struct ImageWorld : ItemTestWorld
{
    ImageWorld()
    {
        // Must be read before the next line overwrites it. The body can already use resources,
        // though it is declared further down, because members are built before the body runs.
        pPreviousColors = GetRopeColorExtractor();
        SetRopeColorExtractor(&TestRopeColors);
        resources.Add(kMainImageID, kvtest::EncodeImage(kvtest::MakeImage(40, 20, 0, 255, 0), wxBITMAP_TYPE_PNG));
    }
    ~ImageWorld() { SetRopeColorExtractor(pPreviousColors); }
    RopeColorExtractor pPreviousColors = nullptr;

    // Only names the resource; nothing is loaded until CreateMainImage, so a test can still set
    // sizing, rotation or colour on the item first.
    CTool* AddWithImage(unsigned id = kMainImageID)
    {
        CTool* p = Add();
        p->m_iBuiltInMainImageResourceID = static_cast<int>(id);
        return p;
    }

    ScopedItemResources resources;
};

// Counts by name prefix: rfind with position 0 can match only at the start of the name. Callers
// compare a count from before with one from after, so files already lying in the folder do no
// harm.
int CountTempFiles()
{
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(GetPrivateTempFolder().ToStdString()))
        n += e.path().filename().string().rfind("~Zt", 0) == 0;
    return n;
}

TEST(ToolImages, MainImageSetsSizeMidlineAndBox)
{
    ImageWorld world;
    CTool* pTool = world.AddWithImage();
    ASSERT_TRUE(pTool->CreateMainImage());
    ASSERT_TRUE(pTool->m_pD2dMainImage);
    EXPECT_EQ(pTool->m_iImageWidth, 40);
    EXPECT_EQ(pTool->m_iImageHeight, 20);
    // The midline runs at half the height, 20 / 2 = 10, across the full width.
    EXPECT_EQ(pTool->m_ptMidlineLeft, CPoint(0, 10));
    EXPECT_EQ(pTool->m_ptMidlineRight, CPoint(40, 10));
    EXPECT_EQ(pTool->m_box, CBox(0, 0, 40, 20));
    EXPECT_TRUE(world.messages.shown.empty());
}

// Points from anywhere in an int lie on their own side of the midline (0, 10) to (40, 10).
TEST(ToolImages, FarPointsLieOnTheirOwnSideOfTheMidline)
{
    ImageWorld world;
    CTool* pTool = world.AddWithImage();
    ASSERT_TRUE(pTool->CreateMainImage());
    // Y grows downwards, so the largest y is below. With a midline 40 long, a side test multiplies
    // 40 by about 2^31, which no longer fits in 32 bits; an overflow there would flip the answer.
    EXPECT_TRUE(pTool->IsPointBelowMidline(CPoint(20, INT32_MAX)));
    EXPECT_FALSE(pTool->IsPointBelowMidline(CPoint(20, INT32_MIN)));
    EXPECT_FALSE(pTool->IsPointBelowMidline(CPoint(INT32_MAX, INT32_MIN)));
    EXPECT_TRUE(pTool->IsPointBelowMidline(CPoint(INT32_MIN, INT32_MAX)));
}

TEST(ToolImages, BoxFollowsBitmapSizingRotationAndZoom)
{
    struct Case
    {
        int iBitmap, iWidth, iHeight, iRotation, iZoom;
        CRect bounds;      // of m_box
        CPoint midRight;   // scaled image pixels, no zoom
    };
    // The percentages multiply: a width of 150 gives 40 * 1.5 = 60, and a bitmap of 50 halves both
    // sides. Zoom and rotation act on the box alone: at zoom 200 the box is 80 x 40 and at 90
    // degrees it is 20 x 40, while the midline still ends at (40, 10).
    const Case cases[] = {
        {100, 100, 100, 0, 100, {0, 0, 40, 20}, {40, 10}},
        {50, 100, 100, 0, 100, {0, 0, 20, 10}, {20, 5}},
        {100, 150, 100, 0, 100, {0, 0, 60, 20}, {60, 10}},
        {100, 100, 100, 0, 200, {0, 0, 80, 40}, {40, 10}},
        {100, 100, 100, 90, 100, {0, 0, 20, 40}, {40, 10}},
        {100, 100, 100, 180, 100, {0, 0, 40, 20}, {40, 10}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iBitmap << "% " << c.iWidth << "x" << c.iHeight << " r" << c.iRotation
                                        << " z" << c.iZoom);
        ImageWorld world;
        // The zoom is held twice, as a percentage in the document and as a factor in the view.
        // Both have to agree before the image is made.
        world.doc.m_iZoomPercent = c.iZoom;
        world.view.m_oScaling.m_dZoomScaling = c.iZoom / 100.0;
        CTool* pTool = world.AddWithImage();
        // Lets width and height differ, as the 150 x 100 row needs.
        pTool->m_bKeepAspectRatio = false;
        pTool->SetBitmapReducedPercentage(c.iBitmap);
        pTool->m_iUserSizingPercentageWidth = c.iWidth;
        pTool->m_iUserSizingPercentageHeight = c.iHeight;
        pTool->m_iRotation = c.iRotation;
        ASSERT_TRUE(pTool->CreateMainImage());
        EXPECT_EQ(pTool->m_box.GetBoundingRect(), c.bounds);
        EXPECT_EQ(pTool->m_ptMidlineRight, c.midRight);
    }
}

TEST(ToolImages, PositionBoundsKeepTheCentreOnTheWorkspace)
{
    ImageWorld world;
    CTool* pTool = world.AddWithImage();
    ASSERT_TRUE(pTool->CreateMainImage());
    // Half the box may hang over an edge. The 40 x 20 box stops at x = -40 / 2 = -20 and at y =
    // 3000 - 20 / 2 = 2990, on a workspace 3000 high.
    pTool->m_ptPosition.Set(-1000, 5000);
    EXPECT_EQ(pTool->m_ptPosition.m_dX, -20.0);
    EXPECT_EQ(pTool->m_ptPosition.m_dY, 2990.0);
    pTool->SetRotation(90);   // the turned box is 20 wide, 40 high
    pTool->m_ptPosition.Set(5000, -1000);
    EXPECT_EQ(pTool->m_ptPosition.m_dX, 2990.0);
    EXPECT_EQ(pTool->m_ptPosition.m_dY, -20.0);
}

TEST(ToolImages, ItemWithoutAPictureKeepsAnEmptyBoxAndOpenBounds)
{
    // Neither a zero nor a negative size may yield a box. Without one there is no centre to hold
    // on the workspace, so positions that would otherwise be pulled back, such as -500, stay as
    // set.
    for (int iSide : {0, -1})
    {
        ImageWorld world;
        CTool* pTool = world.Add();
        pTool->m_iImageWidth = iSide;
        pTool->m_iImageHeight = iSide;
        pTool->UpdateMainImageBox();
        EXPECT_EQ(pTool->m_box, CBox()) << iSide;
        pTool->m_ptPosition.Set(-500, 9000);
        EXPECT_EQ(pTool->m_ptPosition.m_dX, -500.0);
        EXPECT_EQ(pTool->m_ptPosition.m_dY, 9000.0);
    }
}

// The empty UpdateMainImageBox keeps box sizing out of the cases below, where a shape has no
// picture to measure.
struct TestShape : CTool
{
    bool IsShape() const override { return true; }
    void UpdateMainImageBox() override {}
};

TEST(ToolImages, MainImageChecksItsResourceAndReportsAFailedLoad)
{
    ImageWorld world;
    struct Case
    {
        const char* what;
        bool bShape;
        int iID;
        bool bResult;
        const char* report;   // empty: none
    };
    // The result tells whether the ID suits the kind of item, not whether a picture was loaded: a
    // shape must have -1, other items at least 1. A missing resource is therefore reported but
    // still returns true. None of the four rows leaves a bitmap behind.
    const Case cases[] = {
        {"item without an id", false, -1, false, "m_iBuiltInMainImageResourceID is less than 1."},
        {"shape with an id", true, static_cast<int>(kMainImageID), false, "m_iBuiltInMainImageResourceID is not -1"},
        {"shape without one", true, -1, true, ""},
        {"missing resource", false, 999, true, "Loading of main image failed"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        world.messages.shown.clear();
        CTool* pTool = c.bShape ? world.Add<TestShape>() : world.Add();
        pTool->m_iBuiltInMainImageResourceID = c.iID;
        EXPECT_EQ(pTool->CreateMainImage(), c.bResult);
        EXPECT_FALSE(pTool->m_pD2dMainImage);
        if (*c.report)
        {
            EXPECT_TRUE(world.Shown(c.report));
        }
        else
        {
            // A row without a report demands complete silence, which holds only because the list
            // was cleared at the top of the loop.
            EXPECT_TRUE(world.messages.shown.empty());
        }
    }
}

TEST(ToolImages, IconComesFromItsBitmapResource)
{
    ImageWorld world;
    world.resources.Add(kIconID, kvtest::EncodeImage(kvtest::MakeImage(32, 32, 9, 9, 9), wxBITMAP_TYPE_BMP));
    // The default icon has to be registered before Add, since an item takes its icon while it is
    // constructed.
    world.resources.Add(DEFAULT_ICON_RESOURCE_ID, kvtest::EncodeImage(kvtest::MakeImage(16, 16, 1, 1, 1), wxBITMAP_TYPE_BMP));
    CTool* pTool = world.Add();
    EXPECT_EQ(pTool->m_bmpIcon.GetWidth(), 16);   // the default icon, from construction

    struct Case
    {
        int iID;
        bool bResult;
        const char* report;
    };
    // The valid ID comes last, so that the width of 32 after the loop shows its icon in place of
    // the default one.
    for (const Case& c : {Case{0, false, "m_iBuiltInIconImageResourceID is less than 1."},
                          Case{ADDIN_TYPE_ID, false, "CAddin ID not allowed"}, Case{static_cast<int>(kIconID), true, ""}})
    {
        world.messages.shown.clear();
        pTool->m_iBuiltInIconImageResourceID = c.iID;
        EXPECT_EQ(pTool->CreateIconImage(), c.bResult) << c.iID;
        if (*c.report)
        {
            EXPECT_TRUE(world.Shown(c.report)) << c.iID;
        }
    }
    EXPECT_EQ(pTool->m_bmpIcon.GetWidth(), 32);
}

TEST(ToolImages, BoxInClientAndWorkspaceCoordinates)
{
    ImageWorld world;
    world.doc.m_iZoomPercent = 200;
    world.view.m_oScaling.m_dZoomScaling = 2.0;
    world.view.m_oScaling.m_iScrolledOffset_X = 100;
    world.view.m_oScaling.m_iScrolledOffset_Y = 50;
    CTool* pTool = world.AddWithImage();
    ASSERT_TRUE(pTool->CreateMainImage());   // 80 x 40 view pixels
    // In client coordinates the scroll offset is taken off before zooming: (110 - 100) * 2 = 20
    // and (60 - 50) * 2 = 20. Workspace coordinates ignore both, so the size goes back to 40 x 20,
    // and a relative box starts at 0, 0.
    pTool->m_ptPosition.Set(110, 60);

    CBox box;
    pTool->GetRotatedBox(&box, {.bClient = true});
    EXPECT_EQ(box, CBox(20, 20, 80, 40));
    pTool->GetRotatedBox(&box, BoxPlace{});
    EXPECT_EQ(box, CBox(110, 60, 40, 20));
    pTool->GetRotatedBox(&box, {.bClient = true, .bRelative = true});
    EXPECT_EQ(box, CBox(0, 0, 80, 40));

    // Turned about its own centre, the 80 x 40 box spans about (80 + 40) * 0.707 = 85 each way and
    // would reach to about -2 and -22. The relative form is shifted so that its bounds begin at 0,
    // 0 again.
    pTool->SetRotation(45);
    CBox turned;
    pTool->GetRotatedBox(&turned, {.bClient = true, .bRelative = true});
    pTool->GetRotatedBox(&box, {.bClient = true, .bRelative = true, .bBoundingRect = true});
    EXPECT_EQ(box, CBox(turned.GetBoundingRect()));
    EXPECT_EQ(box.GetBoundingRect().left, 0);
    EXPECT_EQ(box.GetBoundingRect().top, 0);
}

TEST(ToolImages, RopeHasABoxOnlyWhileDraggedInAsTheLastSelected)
{
    struct TestRope : CTool
    {
        bool IsRope() const override { return true; }
    };
    ImageWorld world;
    auto* pRope = world.Add<TestRope>();
    pRope->m_box = CBox(0, 0, 30, 30);
    CBox box;
    // The stored m_box alone is not enough: the rope gets an empty box until the document names it
    // as last selected and the view is dragging in a new item.
    EXPECT_EQ(*pRope->GetRotatedBox(&box, {.bClient = true, .bRelative = true}), CBox());
    world.doc.m_pToolRecentlySelected = pRope;
    world.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
    EXPECT_EQ(*pRope->GetRotatedBox(&box, {.bClient = true, .bRelative = true}), CBox(0, 0, 30, 30));
}

TEST(ToolImages, CentringPutsTheBoundingRectangleOnTheVisibleCentre)
{
    ImageWorld world;
    // Odd sides show the rounding: half of 101 counts as 50 and half of 21 as 10, so the corner
    // lands on 400 - 50 = 350 and 300 - 10 = 290.
    world.resources.Add(kMainImageID, kvtest::EncodeImage(kvtest::MakeImage(101, 21, 0, 255, 0), wxBITMAP_TYPE_PNG));
    CTool* pTool = world.AddWithImage();
    ASSERT_TRUE(pTool->CreateMainImage());
    CPoint c;
    world.view.GetVisibleCenter(&c);
    EXPECT_EQ(c, CPoint(400, 300));
    pTool->CenterInView();
    EXPECT_EQ(pTool->m_ptPosition.m_dX, 350.0);
    EXPECT_EQ(pTool->m_ptPosition.m_dY, 290.0);
}

TEST(ToolImages, OldColourCodes)
{
    ItemTestWorld world;
    CTool* pTool = world.Add();
    // The name is quoted in the report on an invalid code, further down.
    pTool->m_sName = "Clove Hitch";
    // Letter case matters: 'B' is dark blue but 'b' light blue. 18176 equals 'G' (71) times 256
    // and gives the same green.
    const std::pair<int, int> table[] = {
        {1, ROPECOLOR_WHITE},      {2, ROPECOLOR_TAN},          {3, ROPECOLOR_BROWN},       {4, ROPECOLOR_ORANGE},
        {'A', ROPECOLOR_LIGHT_GRAY}, {'B', ROPECOLOR_DARK_BLUE}, {'C', ROPECOLOR_DARK_GRAY}, {'G', ROPECOLOR_GREEN},
        {18176, ROPECOLOR_GREEN},  {'K', ROPECOLOR_BLACK},      {'N', ROPECOLOR_DARK_ORANGE}, {'O', ROPECOLOR_OLIVE},
        {'P', ROPECOLOR_PURPLE},   {'R', ROPECOLOR_RED},        {'S', ROPECOLOR_SALMON},    {'T', ROPECOLOR_CYAN},
        {'Y', ROPECOLOR_YELLOW},   {'b', ROPECOLOR_LIGHT_BLUE},
    };
    for (auto [code, colour] : table)
        EXPECT_EQ(pTool->ConvertOldRopeColor(code), colour) << code;
    EXPECT_TRUE(world.messages.shown.empty());

    // Unknown codes fall back to green and are reported with their number; a lower-case 'g' is as
    // unknown as 0 or 5.
    for (int code : {0, int('g'), 5})
    {
        world.messages.shown.clear();
        EXPECT_EQ(pTool->ConvertOldRopeColor(code), ROPECOLOR_GREEN);
        EXPECT_TRUE(world.Shown(wxString::Format("Invalid rope or knot color (%d) in \"Clove Hitch\".", code)));
    }
}

// One channel of the source pixel serves as its shade and the other two are ignored, so (90, 0,
// 90) read as green turns black. Each new channel is the new colour's value / 255 * shade: a shade
// of 128 turns (200, 30, 40) into (100, 15, 20).
TEST(ToolImages, RecolouringTakesEachPixelsShadeOfTheSourceChannel)
{
    struct Case
    {
        int eOld;
        unsigned char r, g, b;   // source pixel
        int v;                   // its shade in the source channel
    };
    const COLORREF crNew = RGB(200, 30, 40);
    for (const Case& c : {Case{ROPECOLOR_GREEN, 10, 255, 20, 255}, Case{ROPECOLOR_GREEN, 90, 0, 90, 0},
                          Case{ROPECOLOR_GREEN, 0, 128, 0, 128}, Case{ROPECOLOR_RED, 77, 1, 2, 77},
                          Case{ROPECOLOR_DARK_BLUE, 1, 2, 64, 64}})
    {
        wxImage image = kvtest::MakeImage(1, 1, c.r, c.g, c.b);
        // The image needs an alpha channel before a single pixel's alpha can be set. The odd value
        // 99 shows that recolouring leaves it alone.
        image.SetAlpha();
        image.SetAlpha(0, 0, 99);
        RecolorKnotImage(image, GetKnotSourceChannel(c.eOld), crNew);
        EXPECT_EQ(image.GetRed(0, 0), static_cast<int>(200 / 255.0 * c.v)) << c.v;
        EXPECT_EQ(image.GetGreen(0, 0), static_cast<int>(30 / 255.0 * c.v)) << c.v;
        EXPECT_EQ(image.GetBlue(0, 0), static_cast<int>(40 / 255.0 * c.v)) << c.v;
        EXPECT_EQ(image.GetAlpha(0, 0), 99);
    }
    EXPECT_EQ(static_cast<int>(200 / 255.0 * 128), 100);   // truncated, not rounded
}

TEST(ToolImages, UnknownSourceColourIsReportedAndReadsBlue)
{
    ItemTestWorld world;
    EXPECT_EQ(GetKnotSourceChannel(ROPECOLOR_WHITE), 0);
    EXPECT_TRUE(world.Shown("eOldColor is invalid"));
}

// The two pixels differ only in green, at 255 and 0, with red 30 and blue 60 in both. After
// recolouring from green, the left one must carry the full new colour and the right one must be
// black; any trace of 30 or 60 means the wrong channel was read.
struct KnotWorld : ImageWorld
{
    KnotWorld()
    {
        wxImage image = kvtest::MakeImage(2, 1, 0, 0, 0);
        image.SetRGB(0, 0, 30, 255, 60);
        image.SetRGB(1, 0, 30, 0, 60);
        resources.Add(kMainImageID, kvtest::EncodeImage(image, wxBITMAP_TYPE_PNG));
    }
    // Leaves both knot colours as constructed, which is green for the picture and for the knot, so
    // CreateMainImage shows the picture unchanged.
    CTool* AddKnot()
    {
        CTool* p = AddWithImage();
        p->m_bIsKnot = true;
        return p;
    }
};

TEST(ToolImages, KnotTakesTheRopeColourAndLeavesNoTemporaryFile)
{
    KnotWorld world;
    CTool* pKnot = world.AddKnot();
    ASSERT_TRUE(pKnot->CreateMainImage());
    // Counted after the first image is made, so that the comparison covers the recolouring alone.
    const int iTempBefore = CountTempFiles();

    EXPECT_TRUE(pKnot->SetKnotColor(ROPECOLOR_RED, false));
    EXPECT_EQ(pKnot->m_enumKnotColor, ROPECOLOR_RED);
    ASSERT_TRUE(pKnot->m_pD2dMainImage);
    // C8, 1E and 28 are 200, 30 and 40, the Red of TestRopeColors, behind an opaque alpha of FF.
    EXPECT_EQ(pKnot->m_pD2dMainImage->GetPixelARGB(0, 0), 0xFFC81E28u);   // the Red rope colour at full shade
    EXPECT_EQ(pKnot->m_pD2dMainImage->GetPixelARGB(1, 0), 0xFF000000u);   // no green: black
    EXPECT_EQ(CountTempFiles(), iTempBefore);
    EXPECT_TRUE(world.messages.shown.empty());
}

TEST(ToolImages, SameKnotColourDoesNothingUnlessForced)
{
    KnotWorld world;
    CTool* pKnot = world.AddKnot();
    ASSERT_TRUE(pKnot->CreateMainImage());
    // Kept only to compare addresses: an unchanged address shows that the bitmap was not rebuilt.
    // The forced call below replaces the bitmap, so this must not be dereferenced afterwards.
    const CBitmap* pBefore = pKnot->m_pD2dMainImage.get();
    const int iTempBefore = CountTempFiles();
    EXPECT_FALSE(pKnot->SetKnotColor(ROPECOLOR_GREEN, false));
    EXPECT_EQ(pKnot->m_pD2dMainImage.get(), pBefore);
    EXPECT_EQ(CountTempFiles(), iTempBefore);

    EXPECT_TRUE(pKnot->SetKnotColor(ROPECOLOR_GREEN, true));
    ASSERT_TRUE(pKnot->m_pD2dMainImage);
    EXPECT_NE(pKnot->m_pD2dMainImage.get(), pBefore);
}

// Turned back to its picture's colour, a knot shows the picture itself, as its document shows
// it when opened (a recolouring to that colour is near it, not the same).
TEST(ToolImages, KnotTurnedBackToItsPicturesColourShowsThePicture)
{
    KnotWorld world;
    CTool* pKnot = world.AddKnot();
    ASSERT_TRUE(pKnot->CreateMainImage());
    ASSERT_TRUE(pKnot->m_pD2dMainImage);
    // Copied as values, because each colour change replaces the bitmap they are read from.
    const std::uint32_t aOriginal[] = {pKnot->m_pD2dMainImage->GetPixelARGB(0, 0),
                                       pKnot->m_pD2dMainImage->GetPixelARGB(1, 0)};
    const int iTempBefore = CountTempFiles();
    ASSERT_TRUE(pKnot->SetKnotColor(ROPECOLOR_RED, false));
    // Makes sure the knot really left its own colour; otherwise the way back would prove nothing.
    ASSERT_NE(pKnot->m_pD2dMainImage->GetPixelARGB(0, 0), aOriginal[0]);
    ASSERT_TRUE(pKnot->SetKnotColor(ROPECOLOR_GREEN, false));
    ASSERT_TRUE(pKnot->m_pD2dMainImage);
    // TestRopeColors has no green and answers black, so a recolouring would give a black pixel
    // here. Only the picture itself can bring back (30, 255, 60).
    EXPECT_EQ(pKnot->m_pD2dMainImage->GetPixelARGB(0, 0), aOriginal[0]);
    EXPECT_EQ(pKnot->m_pD2dMainImage->GetPixelARGB(1, 0), aOriginal[1]);
    EXPECT_EQ(CountTempFiles(), iTempBefore);
    EXPECT_TRUE(world.messages.shown.empty());
}

TEST(ToolImages, KnotWhoseColourDiffersIsRecolouredWhenItsImageIsMade)
{
    KnotWorld world;
    CTool* pKnot = world.AddKnot();
    // Set directly, before there is an image, so CreateMainImage itself has to notice that the
    // knot's colour differs from its picture's. The pixel expected below is Dark Blue: 0A, 14 and
    // 96 are 10, 20 and 150.
    pKnot->m_enumKnotColor = ROPECOLOR_DARK_BLUE;
    ASSERT_TRUE(pKnot->CreateMainImage());
    ASSERT_TRUE(pKnot->m_pD2dMainImage);
    EXPECT_EQ(pKnot->m_pD2dMainImage->GetPixelARGB(0, 0), 0xFF0A1496u);
}

TEST(ToolImages, SemiTransparentKnotPixelsKeepTheirAlpha)
{
    ImageWorld world;
    wxImage image = kvtest::MakeImage(1, 1, 0, 255, 0);
    image.SetAlpha();
    image.SetAlpha(0, 0, 128);
    world.resources.Add(kMainImageID, kvtest::EncodeImage(image, wxBITMAP_TYPE_PNG));
    CTool* pKnot = world.AddWithImage();
    pKnot->m_bIsKnot = true;
    ASSERT_TRUE(pKnot->CreateMainImage());
    ASSERT_TRUE(pKnot->SetKnotColor(ROPECOLOR_RED, false));
    // The shift leaves just the alpha byte, which has to survive both the PNG and the recolouring.
    EXPECT_EQ(pKnot->m_pD2dMainImage->GetPixelARGB(0, 0) >> 24, 128u);
}

TEST(ToolImages, KnotColourOfAnItemThatIsNeitherKnotNorOnARopeIsRecorded)
{
    ImageWorld world;
    CTool* pTool = world.Add();
    // Taking the assertions also resets their count, so this drops those from the set-up and the 1
    // below belongs to GetKnotColor alone.
    world.TakeAssertions();
    EXPECT_EQ(pTool->GetKnotColor(), ROPECOLOR_GREEN);
    EXPECT_EQ(world.TakeAssertions(), 1);
    pTool->m_bIsKnot = true;
    pTool->GetKnotColor();
    EXPECT_EQ(world.TakeAssertions(), 0);

    world.messages.shown.clear();
    pTool->m_bIsKnot = false;
    pTool->m_iBuiltInMainImageResourceID = kMainImageID;
    // An item that is no knot is reported, yet the call still returns true.
    EXPECT_TRUE(pTool->SetKnotColor(ROPECOLOR_RED, false));
    EXPECT_TRUE(world.Shown("Gear isn't a knot."));
}

}
