// The screen shades a wide round rope or hose segment in one stroke whose colour runs across it,
// and lays the shaded dots where segments meet from a small image made once; files, images and
// prints keep one stroke per unit of width for both. Full paints of the workspace holding every
// rope kind in every colour, thin to thick, straight, slanted and bent, at 100, 200 and 400 %,
// drawn both ways: the pixels of round ropes and hoses may differ by the bounds measured here,
// and none else.
#include "document/DocTestWorld.h"
#include "item_kinds/BareGearWorld.h"
#include "rendering/GraphicsTestCanvas.h"

#include "item_kinds/Chain.h"
#include "item_kinds/Hose.h"
#include "item_kinds/Webbing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

using kvtest::DocTestWorld;

namespace {

// Ropes narrower than this many pixels keep the strokes on the screen too.
constexpr int kOneStrokeWidth = 12;
// The bound the one-stroke shading keeps from the strokes' pixels, as measured on this table: at
// most 9 levels in a channel, and more than 4 levels on at most 4.7 % of a rope's pixels (most
// differ by 1 or 2 levels or not at all).
constexpr int kMaxChannelDifference = 12;
constexpr int kNearLevels = 4;
// The dots laid from an image differ from their strokes only by the rounding of the blends: by
// 2 levels at most, on at most 193 pixels of a table's narrow ropes (0.2 % of their pixels).
constexpr int kDotRounding = 2;

struct ShadingWorld : kvtest::BareGearWorld
{
    // A rope of the kind from (x, y): a level run, a slant down and a steep slant back, the
    // middle one bent when asked.
    template <class Rope>
    Rope* RopeAt(int x, int y, int iColor, int iSizePercent, bool bBent)
    {
        Rope* pRope = Add<Rope>();
        for (CPoint pt : {CPoint(x, y), CPoint(x + 90, y), CPoint(x + 150, y + 50), CPoint(x + 130, y + 110)})
            EXPECT_TRUE(pRope->AddToolToRope(GearAt(pt.x, pt.y), -1, true, true));
        pRope->SetRopeColor(iColor);
        pRope->SetUserSizingPercentages(iSizePercent, iSizePercent);
        pRope->CalculateConnectionPoints();
        if (bBent)
        {
            pRope->m_aRopeConnection[1].m_gsOut.m_gEnd.Set(x + 140, y - 20);
            pRope->m_aRopeConnection[2].m_gsIn.m_gEnd.Set(x + 170, y + 20);
        }
        return pRope;
    }

    // The workspace's whole paint at the zoom, as the window's paint runs it, into an image of
    // its own: the straight colour of every pixel.
    std::vector<std::uint32_t> Paint(int iZoom, bool bStrokeByStroke, const std::string& sName)
    {
        const int w = kDocWidth * iZoom / 100;
        const int h = kDocHeight * iZoom / 100;
        doc.m_iZoomPercent = iZoom;
        doc.m_iScrollPositionX = 0;
        doc.m_iScrollPositionY = 0;
        view.SetWindowState(true, CSize(w, h));
        view.OnInitialUpdate();
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* pContext = cairo_create(pSurface);
        CGraphics& g = view.m_oGraphics;
        g.Initialize(CRect(0, 0, w, h), false);
        g.SetWindowContext(pContext);
        g.m_bShadeStrokeByStroke = bStrokeByStroke;
        view.OnDraw();
        g.m_bShadeStrokeByStroke = false;
        g.SetWindowContext(nullptr);
        std::vector<std::uint32_t> pixels;
        pixels.reserve(static_cast<std::size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                pixels.push_back(kvtest::SurfacePixel(pSurface, x, y));
        if (const char* pszDir = std::getenv("KELVANE_TEST_PNG_DIR"))
            cairo_surface_write_to_png(pSurface, (std::string(pszDir) + "/" + sName + "-" + std::to_string(iZoom) +
                                                  (bStrokeByStroke ? "-strokes.png" : "-one.png"))
                                                     .c_str());
        cairo_destroy(pContext);
        cairo_surface_destroy(pSurface);
        return pixels;
    }

    // The area a measuring drawing of the rope's segments keeps at the zoom, as a drag step
    // measures what it moves.
    CRect Measure(int iZoom, CRope* pRope)
    {
        const int w = kDocWidth * iZoom / 100;
        const int h = kDocHeight * iZoom / 100;
        doc.m_iZoomPercent = iZoom;
        view.SetWindowState(true, CSize(w, h));
        view.OnInitialUpdate();
        CGraphics& g = view.m_oGraphics;
        if (!g.BeginMeasuring(CRect(0, 0, w, h)))
            return CRect();
        pRope->DrawSegments(1, pRope->m_iToolsOnRope - 1, false, nullptr, 0, 0);
        return g.EndMeasuring();
    }

    // The smallest rectangle holding every pixel of the paint that is not white.
    static CRect InkOf(const std::vector<std::uint32_t>& pixels, int iZoom)
    {
        const int w = kDocWidth * iZoom / 100;
        CRect r(w, pixels.size() / w, 0, 0);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i] != 0xFFFFFFFFu)
            {
                const int x = static_cast<int>(i % w);
                const int y = static_cast<int>(i / w);
                r = CRect(std::min<int>(r.left, x), std::min<int>(r.top, y), std::max<int>(r.right, x + 1),
                          std::max<int>(r.bottom, y + 1));
            }
        return r;
    }

    static constexpr int kDocWidth = 1100;
    static constexpr int kDocHeight = 560;
};

struct Difference
{
    int iMaxChannel = 0;
    int nPixels = 0;    // differing in any channel
    int nFar = 0;       // differing by more than kNearLevels
    int nInked = 0;     // not white in the strokes' paint
};

Difference Compare(const std::vector<std::uint32_t>& strokes, const std::vector<std::uint32_t>& one)
{
    Difference d;
    for (std::size_t i = 0; i < strokes.size() && i < one.size(); ++i)
    {
        d.nInked += strokes[i] != 0xFFFFFFFFu ? 1 : 0;
        int iMax = 0;
        for (int shift : {0, 8, 16, 24})
            iMax = std::max(iMax, std::abs(static_cast<int>((strokes[i] >> shift) & 0xFF) -
                                           static_cast<int>((one[i] >> shift) & 0xFF)));
        d.iMaxChannel = std::max(d.iMaxChannel, iMax);
        d.nPixels += iMax > 0 ? 1 : 0;
        d.nFar += iMax > kNearLevels ? 1 : 0;
    }
    return d;
}

using AddRope = std::function<CRope*(ShadingWorld&, int x, int y, int iColor, int iSize, bool bBent)>;

struct Kind
{
    const char* sName;
    AddRope fnAdd;
    bool bShaded;   // drawn as shaded strokes (round rope and hose); the others are drawn alike
};

const Kind kKinds[] = {
    {"rope", [](ShadingWorld& w, int x, int y, int c, int s, bool b) { return w.RopeAt<CRope>(x, y, c, s, b); }, true},
    {"hose", [](ShadingWorld& w, int x, int y, int c, int s, bool b) { return w.RopeAt<CHose>(x, y, c, s, b); }, true},
    {"webbing", [](ShadingWorld& w, int x, int y, int c, int s, bool b) { return w.RopeAt<CWebbing>(x, y, c, s, b); },
     false},
    {"chain", [](ShadingWorld& w, int x, int y, int c, int s, bool b) { return w.RopeAt<CChain>(x, y, c, s, b); },
     false},
};

}

TEST(RopeShading, RopesOnTheScreenKeepWithinAFewLevelsOfTheStrokesFilesDraw)
{
    for (const Kind& kind : kKinds)
        for (int iSize : {MIN_USER_SIZING_PERCENTAGE, 100, 170, MAX_USER_SIZING_PERCENTAGE})
        {
            // Every colour at the size, in rows of six; each fourth rope bent.
            ShadingWorld w;
            CRope* pRope = nullptr;
            for (int c = 0; c < ROPECOLOR_COUNT; ++c)
                pRope = kind.fnAdd(w, 20 + (c % 6) * 180, 40 + (c / 6) * 180, c, iSize, c % 4 == 3);
            for (int iZoom : {100, 200, 400})
            {
                const std::string sName = std::string(kind.sName) + std::to_string(iSize);
                const std::vector<std::uint32_t> strokes = w.Paint(iZoom, true, sName);
                const std::vector<std::uint32_t> one = w.Paint(iZoom, false, sName);
                const Difference d = Compare(strokes, one);
                const std::string sCase =
                    std::string(kind.sName) + " at " + std::to_string(iSize) + " % in " + std::to_string(iZoom) + " %";
                ASSERT_EQ(strokes.size(), one.size()) << sCase;
                EXPECT_GT(d.nInked, 0) << sCase;
                if (kind.bShaded && std::lround(pRope->GetUsersizedRopeWidth() * iZoom / 100.0) >= kOneStrokeWidth)
                {
                    EXPECT_LE(d.iMaxChannel, kMaxChannelDifference) << sCase;
                    EXPECT_LE(d.nFar, d.nInked * 6 / 100) << sCase;
                }
                else if (kind.bShaded)
                {
                    EXPECT_LE(d.iMaxChannel, kDotRounding) << sCase;
                    EXPECT_LE(d.nPixels, d.nInked / 200) << sCase;
                }
                else
                    EXPECT_EQ(d.nPixels, 0) << sCase;
            }
        }
}


// A drag step measures only the widest strokes of a rope (the narrower ones lie within them, and
// where the outer strokes stop short of the ends, within the widest full one): the area still
// holds every pixel the rope's paint inks, on the screen and in a file.
TEST(RopeShading, AMeasuredRopeHoldsAllItsInk)
{
    for (const Kind& kind : kKinds)
        for (int iSize : {MIN_USER_SIZING_PERCENTAGE, 100, MAX_USER_SIZING_PERCENTAGE})
            for (bool bBent : {false, true})
                for (int iZoom : {100, 400})
                {
                    if (!kind.bShaded)
                        continue;
                    const std::string sCase = std::string(kind.sName) + " at " + std::to_string(iSize) + " % in " +
                                              std::to_string(iZoom) + " %" + (bBent ? ", bent" : "");
                    ShadingWorld w;
                    CRope* pRope = kind.fnAdd(w, 40, 60, ROPECOLOR_RED, iSize, bBent);
                    CRect rInk;
                    rInk.UnionRect(ShadingWorld::InkOf(w.Paint(iZoom, true, "measured"), iZoom),
                                   ShadingWorld::InkOf(w.Paint(iZoom, false, "measured"), iZoom));
                    const CRect rMeasured = w.Measure(iZoom, pRope);
                    ASSERT_FALSE(rInk.IsRectEmpty()) << sCase;
                    CRect rHeld;
                    rHeld.IntersectRect(rMeasured, rInk);
                    EXPECT_EQ(rHeld, rInk) << sCase;
                }
}
