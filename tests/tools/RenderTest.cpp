// kvtool render run as a program on a document of every kind (ropes, webbing, chain, hose, bends,
// a rope joiner, gear, shapes, an arrow and text): the picture's frame, and ink of the right colour
// where segments, connectors, knots and annotations lie.
#include "document/DocTestWorld.h"

#include "item_kinds/Addin.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Chain.h"
#include "item_kinds/ChainEnd.h"
#include "item_kinds/Hose.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/Knot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/ShapeEllipse.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/ShapeWaterSpray.h"
#include "item_kinds/Text.h"
#include "item_kinds/Webbing.h"
#include "rendering/ImageFiles.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace kvtest;

namespace {

int RunRender(const TempDir& dir, const std::string& args)
{
    const std::string cmd = std::string("'") + KVTOOL_PATH + "' " + args + " > '" + dir.File("out.txt") + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

struct RenderTest : ::testing::Test, DocTestWorld
{
    RenderTest()
    {
        // The shipped pictures of the connector and the knots, so that their places here are
        // the ones the tool finds.
        for (unsigned id : {535u, 537u, 540u, 541u, 543u})
        {
            const unsigned char* pData = nullptr;
            std::size_t n = 0;
            EXPECT_TRUE(CToskerGraphics::GetPngResourceBytes(id, &pData, &n)) << id;
            resources.Add(id, std::vector<unsigned char>(pData, pData + n));
        }
    }
    CTool* Gear(double x, double y, int iRopesTo)
    {
        auto* p = Add<CAddin>();
        p->SetNameAndKeywords("Plate", "");
        p->SetMainImageData(EncodeImage(MakeImage(20, 20, 30, 90, 200), wxBITMAP_TYPE_PNG), GEAR_IMAGE_PNG);
        p->SetIconData(EncodeImage(MakeImage(8, 8, 30, 90, 200), wxBITMAP_TYPE_PNG));
        p->m_iRopesTo = iRopesTo;
        p->m_iMaxRopesAllowed = 2;
        // Ropes meet it at its centre; its rope point sits there too.
        p->m_uiRopeAttribs = RCA_CENTERED | RCA_SINGLE_POINT;
        p->m_ptRopePoint1 = CPoint(10, 10);
        p->m_bFirstRopeInFront = true;
        p->m_bSecondRopeInFront = true;
        p->m_ptPosition.Set(x, y);
        return p;
    }
    template <class Rope>
    void RopeBetween(CTool* a, CTool* b)
    {
        Rope* pRope = Add<Rope>();
        Attach(pRope, {a, b});
    }
    template <class Rope>
    Rope* RopeThrough(std::initializer_list<CTool*> items)
    {
        Rope* pRope = Add<Rope>();
        for (CTool* p : items)
            EXPECT_TRUE(pRope->AddToolToRope(p, -1, true, false));
        return pRope;
    }
    template <class Knot>
    Knot* KnotAt(double x, double y)
    {
        Knot* p = Add<Knot>();
        p->m_ptPosition.Set(x, y);
        p->RefreshGeometry(true);
        return p;
    }
    static CRect Bounds(const CTool* p)
    {
        CBox box;
        p->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        return box.GetBoundingRect();
    }
    // Rope, webbing and chain side by side, 200 units long, from x 100 to x 300; below them a
    // hose between its connectors and three bends, each joining two ropes (webbing for the water
    // knot) from plates at x 100 and x 300.
    std::string SaveDocument()
    {
        auto* pTail = Add<CRopeDot>();
        pTail->m_ptPosition.Set(100, 100);
        CTool* pRopeGear = Gear(300, 100, ROPESTYLE_ROUND);
        RopeBetween<CRope>(pTail, pRopeGear);
        CTool* pWebbingFrom = Gear(100, 200, ROPESTYLE_WEBBING);
        CTool* pWebbingTo = Gear(300, 200, ROPESTYLE_WEBBING);
        RopeBetween<CWebbing>(pWebbingFrom, pWebbingTo);
        auto* pEnd = Add<CChainEnd>();
        pEnd->m_ptPosition.Set(100, 300);
        CTool* pChainGear = Gear(300, 300, ROPESTYLE_CHAIN);
        RopeBetween<CChain>(pEnd, pChainGear);
        pHose = Add<CHose>();
        for (double x : {100.0, 300.0})
        {
            auto* pDot = KnotAt<CHoseDot>(x, 400);
            EXPECT_TRUE(pHose->AddToolToRope(pDot, -1, true, true));
        }
        knots[0] = KnotAt<CKnot8Bend>(160, 480);
        knots[1] = KnotAt<CKnotFishermans>(160, 580);
        knots[2] = KnotAt<CKnotWater>(160, 690);
        for (int i = 0; i < 3; ++i)
        {
            const double y = i == 2 ? 690 : 490 + 100 * i;
            const int iStyle = i == 2 ? ROPESTYLE_WEBBING : ROPESTYLE_ROUND;
            if (i == 2)
            {
                knotRopes[i][0] = RopeThrough<CWebbing>({Gear(100, y, iStyle), knots[i]});
                knotRopes[i][1] = RopeThrough<CWebbing>({knots[i], Gear(300, y, iStyle)});
            }
            else
            {
                knotRopes[i][0] = RopeThrough<CRope>({Gear(100, y, iStyle), knots[i]});
                knotRopes[i][1] = RopeThrough<CRope>({knots[i], Gear(300, y, iStyle)});
            }
        }
        // Two ropes joined by a rope joiner, which never shows in a picture.
        pJoiner = KnotAt<CRopeJoiner>(191, 791);
        RopeThrough<CRope>({Gear(100, 790, ROPESTYLE_ROUND), pJoiner});
        RopeThrough<CRope>({pJoiner, Gear(300, 790, ROPESTYLE_ROUND)});
        for (int iRound = 0; iRound < 4; ++iRound)
            for (CTool* p : doc.GetTools())
                if (auto* pRope = dynamic_cast<CRope*>(p))
                    pRope->CalculateConnectionPoints();
        for (int i = 0; i < 2; ++i)
            connectorBoxes[i] = Bounds(pHose->m_aRopeConnection[i].m_pTool);
        for (int i = 0; i < 3; ++i)
        {
            knotBoxes[i] = Bounds(knots[i]);
            ropePoints[i][0] = knotRopes[i][0]->m_aRopeConnection[1].m_gsIn.m_gStart.GetPoint();
            ropePoints[i][1] = knotRopes[i][1]->m_aRopeConnection[0].m_gsOut.m_gStart.GetPoint();
        }

        auto* pBox = Add<CShapeRectangle>();
        pBox->SetShapeBox(CBox(0, 0, 60, 30));
        pBox->m_ptPosition.Set(400, 100);
        auto* pText = Add<CText>();
        pText->SetText("Anchor here");
        pText->m_ptPosition.Set(400, 200);
        pText->RefreshGeometry(true);
        auto* pArrow = Add<CArrow>();
        pArrow->m_ptPosition.Set(400, 260);
        pArrow->RefreshGeometry(true);
        auto* pEllipse = Add<CShapeEllipse>();
        pEllipse->SetShapeBox(CBox(0, 0, 60, 40));
        pEllipse->m_ptPosition.Set(400, 400);
        auto* pLine = Add<CShapeLine>();
        pLine->m_enumArrowheads = ARROWHEADS_BOTH;
        pLine->m_ptPosition.Set(400, 500);
        auto* pSpray = Add<CShapeWaterSpray>();
        pSpray->m_ptPosition.Set(400, 580);
        for (CTool* p : {static_cast<CTool*>(pEllipse), static_cast<CTool*>(pLine), static_cast<CTool*>(pSpray)})
            p->RefreshGeometry(true);
        for (CTool* p : {static_cast<CTool*>(pText), static_cast<CTool*>(pArrow), static_cast<CTool*>(pEllipse),
                         static_cast<CTool*>(pLine), static_cast<CTool*>(pSpray)})
        {
            CBox box;
            p->GetRotatedBox(&box, {.bBoundingRect = true});
            annotationBoxes.push_back(box.GetBoundingRect());
        }
        const std::string sPath = dir.File("kinds.tqf");
        EXPECT_TRUE(doc.OnSaveDocument(wxString::FromUTF8(sPath)));
        return sPath;
    }
    std::vector<CRect> annotationBoxes;   // workspace units: text, arrow, ellipse, line, water spray
    CTool* pJoiner = nullptr;
    CHose* pHose = nullptr;
    CTool* knots[3] = {};   // figure-8, fisherman's, water knot
    CRect connectorBoxes[2];
    CRect knotBoxes[3];
    CRope* knotRopes[3][2] = {};   // into each knot, out of it
    CPoint ropePoints[3][2];       // where those ropes meet the knot
};

// The frame line of the tool's output.
std::string Frame(const std::string& sOut)
{
    const size_t i = sOut.find("frame ");
    return i == std::string::npos ? std::string() : sOut.substr(i);
}

bool Inked(const wxImage& image, int x0, int y0, int x1, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (image.GetRed(x, y) < 240 || image.GetGreen(x, y) < 240 || image.GetBlue(x, y) < 240)
                return true;
    return false;
}

// Pixels of [x0, x1) x [y0, y1) whose red, green and blue pass the test.
template <class Test>
int Count(const wxImage& image, int x0, int y0, int x1, int y1, Test test)
{
    int n = 0;
    for (int y = std::max(0, y0); y < std::min(y1, image.GetHeight()); ++y)
        for (int x = std::max(0, x0); x < std::min(x1, image.GetWidth()); ++x)
            n += test(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)) ? 1 : 0;
    return n;
}
bool IsBrass(int r, int g, int b) { return r - g >= 20 && g - b >= 40; }
bool IsHoseYellow(int r, int g, int b) { return r > 90 && std::abs(r - g) < 15 && b < 60; }
bool IsGreen(int r, int g, int b) { return g > r + 40 && g > b + 40; }
bool IsBlue(int r, int g, int b) { return b > r + 60 && b > g + 60; }
bool IsSprayBlue(int r, int g, int b) { return b > r + 20 && g > r + 10 && r < 235; }
bool IsGrey(int r, int g, int b) { return std::abs(r - g) < 12 && std::abs(g - b) < 20 && r < 200; }

}

TEST_F(RenderTest, DrawsEveryKindWhereItLies)
{
    const std::string sDoc = SaveDocument();
    for (int iZoom : {100, 200})
    {
        const std::string sPng = dir.File("kinds-" + std::to_string(iZoom) + ".png");
        ASSERT_EQ(RunRender(dir, "render '" + sDoc + "' '" + sPng + "' --zoom " + std::to_string(iZoom)), 0)
            << ReadFileBytes(dir.File("out.txt"));
        EXPECT_EQ(ReadFileBytes(dir.File("out.txt")).find("Error"), std::string::npos)
            << ReadFileBytes(dir.File("out.txt"));
        if (const char* pszDir = std::getenv("KELVANE_TEST_PNG_DIR"))
            std::system(("cp '" + sPng + "' '" + sDoc + "' '" + pszDir + "'").c_str());
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(sPng), wxBITMAP_TYPE_PNG));
        const double z = iZoom / 100.0;
        int x0 = 0, y0 = 0, w = 0, h = 0;
        ASSERT_EQ(std::sscanf(Frame(ReadFileBytes(dir.File("out.txt"))).c_str(), "frame %d %d size %d %d", &x0, &y0, &w, &h), 4)
            << ReadFileBytes(dir.File("out.txt"));
        EXPECT_EQ(image.GetWidth(), w);
        EXPECT_EQ(image.GetHeight(), h);
        const auto X = [&](int x) { return static_cast<int>((x - x0) * z); };
        const auto Y = [&](int y) { return static_cast<int>((y - y0) * z); };
        // Framed with a margin of 20 units: the leftmost item's left edge and the box's right.
        EXPECT_EQ(x0, 80);
        int iRightmost = 460;
        for (const CRect& r : annotationBoxes)
            iRightmost = std::max<int>(iRightmost, r.right);
        EXPECT_NEAR(w, static_cast<int>((iRightmost + 20 - 80) * z), 2);
        EXPECT_EQ(y0, 80);
        // The box's border and its clear inside.
        EXPECT_TRUE(Inked(image, X(398), Y(98), X(462), Y(102)));
        EXPECT_FALSE(Inked(image, X(405), Y(105), X(455), Y(125)));
        // The text and the arrow ink inside their boxes, and nothing lies right of them.
        int iRight = 460;
        for (const CRect& r : annotationBoxes)
        {
            EXPECT_TRUE(Inked(image, X(r.left), Y(r.top), X(r.right), Y(r.bottom))) << r.left << "," << r.top;
            iRight = std::max<int>(iRight, r.right);
        }
        EXPECT_FALSE(Inked(image, X(iRight + 5), 0, w, h));
        // Each segment at its middle: the rope from the tail's centre to the plate's, the webbing
        // and the chain between the plates' centres; nothing between the rows.
        for (int y : {105, 210, 310})
            EXPECT_TRUE(Inked(image, X(205) - 2, Y(y - 4), X(205) + 3, Y(y + 5))) << iZoom << " " << y;
        for (int y : {150, 260, 360, 450, 550, 650})
            EXPECT_FALSE(Inked(image, X(150), Y(y - 10), X(250), Y(y + 10))) << iZoom << " " << y;

        // The hose, yellow between its connectors' centres; each connector turned along it and
        // drawn in its box, and no coupling anywhere else.
        const CPoint a = connectorBoxes[0].CenterPoint();
        const CPoint b = connectorBoxes[1].CenterPoint();
        EXPECT_GT(Count(image, X((a.x + b.x) / 2) - 2, Y(a.y) - 2, X((a.x + b.x) / 2) + 3, Y(a.y) + 3, IsHoseYellow), 0);
        int iBrass = 0;
        for (const CRect& r : connectorBoxes)
        {
            EXPECT_GT(r.Height(), r.Width()) << "turned along the hose";
            EXPECT_GT(Count(image, X(r.left), Y(r.top), X(r.right), Y(r.bottom), IsBrass), 10 * z * z) << r.left;
            // One unit more on each side takes in the smoothed edge.
            iBrass += Count(image, X(r.left - 1), Y(r.top - 1), X(r.right + 1), Y(r.bottom + 1), IsBrass);
        }
        EXPECT_EQ(Count(image, 0, 0, image.GetWidth(), image.GetHeight(), IsBrass), iBrass);

        // The ellipse: its outline at the left of its middle, its white inside.
        const CRect& e = annotationBoxes[2];
        EXPECT_TRUE(Inked(image, X(e.left), Y(e.top + 18), X(e.left + 3), Y(e.top + 22)));
        EXPECT_FALSE(Inked(image, X(e.left + 15), Y(e.top + 12), X(e.right - 15), Y(e.bottom - 12)));
        // The line with both heads, 100 long: near each end the head is far wider than the line,
        // which at the middle is two units thick.
        const CRect& l = annotationBoxes[3];
        const int yLine = (l.top + l.bottom) / 2;
        for (int x : {l.left + 38, l.right - 38})
        {
            EXPECT_TRUE(Inked(image, X(x), Y(yLine - 9), X(x) + 1, Y(yLine - 8))) << x;
            EXPECT_TRUE(Inked(image, X(x), Y(yLine + 8), X(x) + 1, Y(yLine + 9))) << x;
        }
        EXPECT_TRUE(Inked(image, X(l.left + 50), Y(yLine) - 1, X(l.left + 50) + 1, Y(yLine) + 1));
        EXPECT_FALSE(Inked(image, X(l.left + 50), Y(yLine - 9), X(l.left + 50) + 1, Y(yLine - 4)));
        // The water spray fans out from the middle of its left edge: faint blue ahead of the
        // nozzle, nothing in the corner beside it.
        const CRect& sp = annotationBoxes[4];
        const int ySpray = (sp.top + sp.bottom) / 2;
        EXPECT_GT(Count(image, X(sp.left + 70), Y(ySpray - 5), X(sp.left + 80), Y(ySpray + 5), IsSprayBlue), 0);
        EXPECT_FALSE(Inked(image, X(sp.left + 2), Y(sp.top + 2), X(sp.left + 10), Y(sp.top + 10)));
        // The rope joiner is left out of pictures; its ropes are not.
        const CRect j = Bounds(pJoiner);
        EXPECT_EQ(Count(image, X(j.left), Y(j.top), X(j.right), Y(j.bottom), IsGrey), 0);
        EXPECT_TRUE(Inked(image, X(150), Y(800) - 2, X(150) + 1, Y(800) + 3));

        // Each knot: its own picture between the points where its two ropes meet it, in the
        // knot's colour, and each rope inked from its plate to its point.
        for (int i = 0; i < 3; ++i)
        {
            const CRect& r = knotBoxes[i];
            const int xA = std::min(ropePoints[i][0].x, ropePoints[i][1].x);
            const int xB = std::max(ropePoints[i][0].x, ropePoints[i][1].x);
            EXPECT_LT(ropePoints[i][0].x, ropePoints[i][1].x) << i << ": each rope on its own side";
            for (const CPoint& pt : ropePoints[i])
                EXPECT_TRUE(r.PtInRect(pt)) << i;
            const auto Between = [&](auto test) {
                return Count(image, X(xA + 6), Y(r.top), X(xB - 6), Y(r.bottom), test);
            };
            EXPECT_GT(Between(i == 2 ? IsBlue : IsGreen), 40 * z * z) << i << " at " << iZoom;
            const int yPlate = i == 2 ? 700 : 500 + 100 * i;
            for (int k = 0; k < 2; ++k)
            {
                const CPoint& pt = ropePoints[i][k];
                const CPoint mid(((k == 0 ? 110 : 310) + pt.x) / 2, (yPlate + pt.y) / 2);
                EXPECT_TRUE(Inked(image, X(mid.x) - 1, Y(mid.y) - 1, X(mid.x) + 2, Y(mid.y) + 2)) << i << " " << k;
            }
        }

    }
    EXPECT_EQ(RunRender(dir, "render '" + sDoc + "' '" + dir.File("x.png") + "' --zoom 5"), 2);
    EXPECT_EQ(RunRender(dir, "render '" + dir.File("missing.tqf") + "' '" + dir.File("x.png") + "'"), 1);
}

TEST_F(RenderTest, FramesTheForceLabelsThatReachPastTheGear)
{
    // A calculated 3:1 haul: the gear's force labels stand to the right of the gear.
    const std::string sScene = std::string(KV_SCENES_DIR) + "/haul-3to1-z.txt";
    const std::string sBuilt = dir.File("haul.tqf");
    const std::string sCalculated = dir.File("haul-calc.tqf");
    ASSERT_EQ(RunRender(dir, "build '" + sScene + "' '" + sBuilt + "'"), 0) << ReadFileBytes(dir.File("out.txt"));
    ASSERT_EQ(RunRender(dir, "calc '" + sBuilt + "' --out '" + sCalculated + "'"), 0)
        << ReadFileBytes(dir.File("out.txt"));
    for (int iZoom : {100, 200})
    {
        const std::string sPng = dir.File("haul-" + std::to_string(iZoom) + ".png");
        ASSERT_EQ(RunRender(dir, "render '" + sCalculated + "' '" + sPng + "' --zoom " + std::to_string(iZoom)), 0)
            << ReadFileBytes(dir.File("out.txt"));
        if (const char* pszDir = std::getenv("KELVANE_TEST_PNG_DIR"))
            std::system(("cp '" + sPng + "' '" + pszDir + "'").c_str());
        wxImage image;
        ASSERT_TRUE(image.LoadFile(wxString::FromUTF8(sPng), wxBITMAP_TYPE_PNG));
        // Everything drawn lies inside a clear margin of 20 units on the left, right and bottom
        // (the top is the workspace's edge here); a picture's clear edge may add a few.
        const int w = image.GetWidth();
        const int h = image.GetHeight();
        int x0 = w, x1 = -1, y1 = -1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (Inked(image, x, y, x + 1, y + 1))
                {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                    y1 = std::max(y1, y);
                }
        ASSERT_GE(x1, 0);
        for (int iMargin : {x0, w - 1 - x1, h - 1 - y1})
        {
            EXPECT_GE(iMargin, 18 * iZoom / 100) << iZoom;
            EXPECT_LE(iMargin, 30 * iZoom / 100) << iZoom;
        }
    }
}

namespace {

bool IsArrowRed(int r, int g, int b) { return r > 200 && g < 70 && b < 70; }

}

TEST_F(RenderTest, TheCalculatedHaulShowsThePullersArrowOnItsSegment)
{
    const std::string sScene = std::string(KV_SCENES_DIR) + "/haul-2to1.txt";
    const std::string sBuilt = dir.File("haul.tqf");
    const std::string sCalculated = dir.File("haul-calc.tqf");
    ASSERT_EQ(RunRender(dir, "build '" + sScene + "' '" + sBuilt + "'"), 0) << ReadFileBytes(dir.File("out.txt"));
    ASSERT_EQ(RunRender(dir, "calc '" + sBuilt + "' --out '" + sCalculated + "'"), 0)
        << ReadFileBytes(dir.File("out.txt"));
    // The red pixels of each picture, and where the calculated one has its own.
    struct Picture
    {
        wxImage image;
        int x0 = 0;
        int y0 = 0;
    } before, after;
    for (auto [sDoc, pPicture] : {std::pair{sBuilt, &before}, std::pair{sCalculated, &after}})
    {
        const std::string sPng = sDoc + ".png";
        ASSERT_EQ(RunRender(dir, "render '" + sDoc + "' '" + sPng + "'"), 0) << ReadFileBytes(dir.File("out.txt"));
        ASSERT_EQ(std::sscanf(Frame(ReadFileBytes(dir.File("out.txt"))).c_str(), "frame %d %d", &pPicture->x0,
                              &pPicture->y0),
                  2);
        ASSERT_TRUE(pPicture->image.LoadFile(wxString::FromUTF8(sPng), wxBITMAP_TYPE_PNG));
    }
    const int w = after.image.GetWidth();
    const int h = after.image.GetHeight();
    EXPECT_EQ(Count(before.image, 0, 0, before.image.GetWidth(), before.image.GetHeight(), IsArrowRed), 0);

    // The arrow lies on the segment from the pulley to the hand, beside the hand.
    ASSERT_TRUE(doc.OnOpenDocument(wxString::FromUTF8(sCalculated)));
    CRope* pRope = nullptr;
    for (CTool* p : doc.GetTools())
        if (auto* pR = dynamic_cast<CRope*>(p))
            pRope = pR;
    ASSERT_TRUE(pRope && pRope->m_iToolsOnRope == 3);
    const GPoint ptHand = pRope->m_aRopeConnection[2].m_gsIn.m_gStart;
    const GPoint ptPulley = pRope->m_aRopeConnection[1].m_gsOut.m_gStart;
    double sx = 0;
    double sy = 0;
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (IsArrowRed(after.image.GetRed(x, y), after.image.GetGreen(x, y), after.image.GetBlue(x, y)))
            {
                sx += x + after.x0;
                sy += y + after.y0;
                ++n;
            }
    ASSERT_GT(n, 100);
    const double cx = sx / n;
    const double cy = sy / n;
    const double dx = ptPulley.m_dX - ptHand.m_dX;
    const double dy = ptPulley.m_dY - ptHand.m_dY;
    const double dLength = std::hypot(dx, dy);
    const double dAlong = ((cx - ptHand.m_dX) * dx + (cy - ptHand.m_dY) * dy) / dLength;
    const double dAcross = std::fabs((cx - ptHand.m_dX) * dy - (cy - ptHand.m_dY) * dx) / dLength;
    EXPECT_GT(dAlong, 5);
    EXPECT_LT(dAlong, 50);
    EXPECT_LT(dAcross, 4);
}
