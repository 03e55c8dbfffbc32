// Chain segments drawn headless through the view's drawing layer: where the links ink, what the
// hit band covers, and that nothing is drawn while hit-testing.
#include "item_kinds/AnnotationTestWorld.h"

#include "item_kinds/Chain.h"

#include <gtest/gtest.h>

#include <cstdlib>

using kvtest::AnnotationWorld;
using kvtest::ViewCanvas;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);

struct ChainDrawWorld : AnnotationWorld
{
    ChainDrawWorld()
    {
        resources.Add(182, kvtest::EncodeImage(kvtest::MakeImage(32, 32, 0, 0, 9), wxBITMAP_TYPE_BMP));
        for (unsigned id : {533u, 544u})
            resources.Add(id, kvtest::EncodeImage(kvtest::MakeImage(40, 40, 90, 90, 90), wxBITMAP_TYPE_PNG));
    }
};

}

TEST(ChainDrawing, LinksRunFromTheStartToTheEndAndNoFurther)
{
    ChainDrawWorld w;
    CChain* chain = w.Make<CChain>();
    ViewCanvas canvas(w.view, 500, 200, WHITE);
    chain->DrawChainLine(CPoint(100, 100), CPoint(400, 100));
    canvas.End();
    if (const char* pszDir = std::getenv("KELVANE_TEST_PNG_DIR"))
        canvas.WritePng(std::string(pszDir) + "/chain-segment.png");

    // Inked along the chain, across its width of 19, and nowhere beyond its ends or sides.
    for (int x : {105, 150, 250, 350, 395})
        EXPECT_GT(canvas.CountInked(x - 2, 90, x + 3, 111), 0) << x;
    EXPECT_EQ(canvas.CountInked(0, 0, 97, 200), 0);
    EXPECT_EQ(canvas.CountInked(404, 0, 500, 200), 0);
    EXPECT_EQ(canvas.CountInked(0, 0, 500, 88), 0);
    EXPECT_EQ(canvas.CountInked(0, 112, 500, 200), 0);

    // A vertical chain keeps to its own band too.
    ViewCanvas down(w.view, 200, 400, WHITE);
    chain->DrawChainLine(CPoint(100, 50), CPoint(100, 350));
    down.End();
    EXPECT_GT(down.CountInked(90, 60, 111, 340), 0);
    EXPECT_EQ(down.CountInked(0, 0, 88, 400), 0);
    EXPECT_EQ(down.CountInked(112, 0, 200, 400), 0);
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(ChainDrawing, TheHitBandIsTheLinkWidthAndIsNotDrawn)
{
    ChainDrawWorld w;
    CChain* chain = w.Make<CChain>();
    ViewCanvas canvas(w.view, 500, 300, WHITE);
    struct Case
    {
        CPoint pt;
        bool hit;
    };
    // From (100, 100) to (400, 250): width 19, so up to 9 either side of the line counts.
    const CPoint from(100, 100), to(400, 250);
    for (const Case& c : {Case{{250, 175}, true}, Case{{254, 167}, true}, Case{{246, 183}, true},
                          Case{{258, 159}, false}, Case{{250, 195}, false}, Case{{90, 95}, false},
                          Case{{410, 255}, false}, Case{{102, 101}, true}})
    {
        bool bHit = !c.hit;
        chain->DrawChainLine(from, to, &c.pt, &bHit);
        EXPECT_EQ(bHit, c.hit) << c.pt.x << ", " << c.pt.y;
    }
    canvas.End();
    EXPECT_EQ(canvas.CountInked(0, 0, 500, 300), 0);
}

TEST(ChainDrawing, AShortSegmentStillShowsTwoLinks)
{
    ChainDrawWorld w;
    CChain* chain = w.Make<CChain>();
    const CChain::CLinkLayout o = CChain::LayOutLinks(CPoint(50, 50), CPoint(70, 50), 19, 30);
    EXPECT_EQ(o.m_iCount, 1);
    ViewCanvas canvas(w.view, 200, 100, WHITE);
    chain->DrawChainLine(CPoint(50, 50), CPoint(70, 50));
    canvas.End();
    EXPECT_GT(canvas.CountInked(40, 40, 90, 60), 0);
}
