// Shapes drawn headless into an image through the view's drawing layer, on a grey background so
// that white fills show: which pixels each kind inks at known places.
#include "item_kinds/AnnotationTestWorld.h"

#include "item_kinds/ShapeEllipse.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/ShapeWaterSpray.h"

#include <gtest/gtest.h>

#include <functional>

using kvtest::AnnotationWorld;
using kvtest::ViewCanvas;

namespace {

constexpr COLORREF GREY = RGB(200, 200, 200);
constexpr COLORREF RED = RGB(255, 0, 0);
constexpr COLORREF BLACK = RGB(0, 0, 0);
constexpr COLORREF WHITE = RGB(255, 255, 255);

struct Probe
{
    int x, y;
    bool inked;
};

void ExpectProbes(const ViewCanvas& canvas, std::initializer_list<Probe> probes)
{
    for (const Probe& p : probes)
        EXPECT_EQ(!canvas.IsBackground(p.x, p.y), p.inked) << "at (" << p.x << ", " << p.y << ")";
}

template <class T>
T* Place(AnnotationWorld& w, int x, int y, int width, int height)
{
    T* s = w.Make<T>();
    s->SetShapeBox(CBox(0, 0, width, height));
    AnnotationWorld::PlaceAt(s, x, y);
    s->RefreshGeometry(true);
    return s;
}

}

TEST(ShapeDrawing, BoxesFillWhiteEllipsesWithAWhiteBorderDoNot)
{
    AnnotationWorld w;
    ViewCanvas canvas(w.view, 400, 200, GREY);
    auto* box = Place<CShapeRectangle>(w, 10, 10, 100, 60);
    auto* ellipse = Place<CShapeEllipse>(w, 150, 10, 100, 60);
    ellipse->m_iBackgroundColor = static_cast<int>(RED);
    ellipse->m_iBorderColor = static_cast<int>(WHITE);
    auto* redBox = Place<CShapeRectangle>(w, 270, 10, 100, 60);
    redBox->m_iBackgroundColor = static_cast<int>(RED);
    redBox->m_iBorderColor = static_cast<int>(WHITE);
    auto* filled = Place<CShapeEllipse>(w, 150, 100, 100, 60);
    filled->m_iBackgroundColor = static_cast<int>(RED);
    box->Draw();
    ellipse->Draw();
    redBox->Draw();
    filled->Draw();
    canvas.End();

    // The box: a 2-unit black border inside its edges around a white fill.
    EXPECT_TRUE(canvas.Is(10, 10, BLACK));
    EXPECT_TRUE(canvas.Is(11, 40, BLACK));
    EXPECT_TRUE(canvas.Is(12, 40, WHITE));
    EXPECT_TRUE(canvas.Is(60, 40, WHITE));
    EXPECT_TRUE(canvas.Is(109, 69, BLACK));
    EXPECT_TRUE(canvas.IsBackground(110, 40));
    // A white border leaves the ellipse unfilled, but not the box.
    EXPECT_TRUE(canvas.IsBackground(200, 40));
    EXPECT_TRUE(canvas.Is(320, 40, RED));
    // An ellipse with a visible border is filled, and stays inside its box's corners.
    EXPECT_TRUE(canvas.Is(200, 130, RED));
    EXPECT_TRUE(canvas.Is(150, 130, BLACK, 120));
    EXPECT_TRUE(canvas.IsBackground(153, 103));
    EXPECT_TRUE(canvas.IsBackground(149, 130));
}

TEST(ShapeDrawing, HiddenShapesDrawNothing)
{
    AnnotationWorld w;
    ViewCanvas canvas(w.view, 200, 200, GREY);
    auto* box = Place<CShapeRectangle>(w, 10, 10, 100, 100);
    box->m_bHidden = true;
    box->Draw();
    auto* line = Place<CShapeLine>(w, 10, 150, 100, 100);
    line->m_bHidden = true;
    line->Draw();
    canvas.End();
    EXPECT_EQ(canvas.CountInked(0, 0, 200, 200), 0);
}

TEST(ShapeDrawing, LineStopsShortOfItsHeads)
{
    AnnotationWorld w;
    ViewCanvas canvas(w.view, 300, 200, GREY);
    auto* line = Place<CShapeLine>(w, 10, 100, 200, 100);
    line->m_enumArrowheads = ARROWHEADS_BOTH;
    line->Draw();
    canvas.End();
    // The line runs along y = 101 from x = 10 to 210; the heads are 44 long and 29 wide.
    ExpectProbes(canvas, {
                             {110, 101, true},  {110, 97, false},  {207, 101, true}, {212, 101, false},
                             {185, 105, true},  {185, 97, true},   {185, 110, false}, {168, 113, true},
                             {168, 89, true},   {160, 110, false}, {13, 101, true},   {35, 105, true},
                             {35, 110, false},  {8, 101, false},
                         });
    // The tips are sharp: the head narrows toward them.
    EXPECT_LT(canvas.CountInked(200, 80, 210, 120), canvas.CountInked(170, 80, 180, 120));
}

TEST(ShapeDrawing, LineWithoutHeadsAndAWhiteLine)
{
    AnnotationWorld w;
    ViewCanvas canvas(w.view, 300, 100, GREY);
    auto* line = Place<CShapeLine>(w, 10, 50, 200, 100);
    line->m_iBorderColor = static_cast<int>(WHITE);
    line->Draw();
    canvas.End();
    // A white line turns black and remembers black for the next line.
    EXPECT_EQ(line->m_iBorderColor, 0);
    EXPECT_EQ(w.Setting("Line Shape Border Color"), 0);
    EXPECT_TRUE(canvas.Is(100, 51, BLACK, 60));
    EXPECT_TRUE(canvas.Is(205, 51, BLACK, 60));
    EXPECT_TRUE(canvas.IsBackground(100, 47));
}

TEST(ShapeDrawing, WaterSprayFansOutOrBecomesAHalfDisc)
{
    AnnotationWorld w;
    ViewCanvas canvas(w.view, 600, 700, GREY);
    // 300 long and 200 high: a fan through the top and bottom edges, nozzle at (0, 400).
    Place<CShapeWaterSpray>(w, 0, 300, 300, 200)->Draw();
    // 100 long and 300 high: a half disc of radius 100 about (400, 500).
    Place<CShapeWaterSpray>(w, 400, 350, 100, 300)->Draw();
    canvas.End();
    ExpectProbes(canvas, {
                             {2, 400, true},    {290, 400, true},  {200, 340, true},  {200, 310, false},
                             {295, 305, false}, {2, 380, false},   {480, 500, true},  {450, 580, true},
                             {490, 450, false}, {450, 360, false}, {398, 500, false},
                         });
    // Translucent: the spray's blue shows the grey through it.
    const std::uint32_t px = canvas.Pixel(150, 400);
    EXPECT_GT(px & 0xFF, (px >> 16) & 0xFF);
    EXPECT_NE(px & 0xFFFFFF, 0xFACE87u & 0xFFFFFF);
}

TEST(ShapeDrawing, BorderStylesAndZoom)
{
    AnnotationWorld w;
    w.Zoom(200);
    ViewCanvas canvas(w.view, 500, 300, GREY);
    auto* dashed = Place<CShapeRectangle>(w, 5, 5, 100, 50);
    dashed->m_enumBorderStyle = LINE_STYLE_DASHED;
    dashed->m_iBackgroundColor = static_cast<int>(RED);
    dashed->Draw();
    canvas.End();
    // At 200 % the box covers (10, 10) to (210, 110) and its border is 4 pixels wide.
    EXPECT_TRUE(canvas.Is(110, 60, RED));
    EXPECT_TRUE(canvas.IsBackground(212, 60));
    EXPECT_TRUE(canvas.IsBackground(110, 8));
    int black = 0;
    int other = 0;
    for (int x = 20; x < 200; ++x)
        (canvas.Is(x, 11, BLACK, 40) ? black : other)++;
    // Dashes: about as much border as gap along the top edge.
    EXPECT_GT(black, 40);
    EXPECT_GT(other, 40);
}

TEST(ShapeDrawing, LockedAnnotationsShowTheirBadge)
{
    using Make = std::function<CTool*(AnnotationWorld&)>;
    const std::pair<const char*, Make> kinds[] = {
        {"box", [](AnnotationWorld& w) -> CTool* { return Place<CShapeRectangle>(w, 20, 20, 100, 60); }},
        {"line", [](AnnotationWorld& w) -> CTool* { return Place<CShapeLine>(w, 20, 50, 100, 100); }},
        {"spray", [](AnnotationWorld& w) -> CTool* { return Place<CShapeWaterSpray>(w, 20, 20, 100, 60); }},
    };
    for (const auto& [what, make] : kinds)
    {
        SCOPED_TRACE(what);
        std::vector<std::uint32_t> pixels[2];
        for (bool bLocked : {false, true})
        {
            AnnotationWorld w;
            ViewCanvas canvas(w.view, 200, 200, GREY);
            CTool* p = make(w);
            p->m_bLocked = bLocked;
            p->Draw();
            canvas.End();
            CBox box;
            p->GetRotatedBox(&box, {.bClient = true});
            const CPoint c = box.GetCenter();
            for (int y = c.y - 7; y < c.y + 7; ++y)
                for (int x = c.x - 6; x < c.x + 6; ++x)
                    pixels[bLocked].push_back(canvas.Pixel(x, y));
            EXPECT_EQ(w.TakeAssertions(), 0);
        }
        // The padlock shows over the middle of the item.
        int changed = 0;
        for (std::size_t i = 0; i < pixels[0].size(); ++i)
            changed += pixels[0][i] != pixels[1][i] ? 1 : 0;
        EXPECT_GT(changed, 30);
    }
}
