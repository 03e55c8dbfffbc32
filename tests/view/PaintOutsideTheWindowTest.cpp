// A paint leaves out what lies wholly outside the window (rope strokes, pictures, interlocking
// pieces) and still gives the pixels of a paint that draws everything, at every zoom and scroll,
// with items turned and mirrored.
#include "view/ViewPaintWorld.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

using namespace kvtest;

namespace {

std::vector<std::uint32_t> Pixels(const CTestCanvas& canvas)
{
    std::vector<std::uint32_t> v;
    for (int y = 0; y < ViewPaintWorld::kHeight; ++y)
        for (int x = 0; x < ViewPaintWorld::kWidth; ++x)
            v.push_back(canvas.Pixel(x, y));
    return v;
}

}

TEST(PaintOutsideTheWindow, LeavingOutWhatCannotShowChangesNoPixel)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-3to1-z.txt"));
    // Turned and mirrored pictures reach outside their unturned place.
    w.builder.Find("pulley-top")->m_iRotation = 35;
    w.builder.Find("biner-grab")->m_bFlipped = true;
    w.builder.Find("biner-load")->m_iRotation = 300;
    const struct
    {
        int iZoom;
        int iScrollX;
        int iScrollY;
    } cases[] = {{100, 0, 0},     {100, 150, 200}, {100, 300, 500}, {200, 250, 150}, {200, 500, 900},
                 {65, 120, 40},   {150, 330, 620}, {400, 300, 300}, {800, 330, 500}};
    std::size_t nInked = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iZoom << " % scrolled to " << c.iScrollX << ", " << c.iScrollY);
        w.doc.m_iZoomPercent = c.iZoom;
        w.doc.m_iScrollPositionX = c.iScrollX;
        w.doc.m_iScrollPositionY = c.iScrollY;
        w.view.OnInitialUpdate();
        w.view.m_oGraphics.m_bLeaveOutUnseen = false;
        w.Paint();
        const std::vector<std::uint32_t> everything = Pixels(w.canvas);
        w.view.m_oGraphics.m_bLeaveOutUnseen = true;
        w.Paint();
        nInked += w.canvas.CountInked(0, 0, ViewPaintWorld::kWidth, ViewPaintWorld::kHeight) > 0;
        const std::vector<std::uint32_t> leftOut = Pixels(w.canvas);
        std::size_t nDiffer = 0;
        for (std::size_t i = 0; i < leftOut.size(); ++i)
            nDiffer += leftOut[i] != everything[i];
        EXPECT_EQ(nDiffer, 0u);
    }
    // Most views show part of the rig, the others only the workspace beside it.
    EXPECT_GE(nInked, std::size(cases) - 2);
}
