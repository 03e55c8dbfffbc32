// kvtool render run as a program on a document of every rope kind with gear and annotations:
// the picture's frame, and ink where segments, gear and shapes lie.
#include "document/DocTestWorld.h"

#include "item_kinds/Addin.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Chain.h"
#include "item_kinds/ChainEnd.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/Text.h"
#include "item_kinds/Webbing.h"

#include <gtest/gtest.h>

#include <wx/image.h>

#include <sys/wait.h>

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
    CTool* Gear(double x, double y, int iRopesTo)
    {
        auto* p = Add<CAddin>();
        p->SetNameAndKeywords("Plate", "");
        p->SetMainImageData(EncodeImage(MakeImage(20, 20, 30, 90, 200), wxBITMAP_TYPE_PNG), GEAR_IMAGE_PNG);
        p->SetIconData(EncodeImage(MakeImage(8, 8, 30, 90, 200), wxBITMAP_TYPE_PNG));
        p->m_iRopesTo = iRopesTo;
        p->m_iMaxRopesAllowed = 2;
        p->m_uiRopeAttribs = RCA_CENTERED;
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
    // Rope, webbing and chain side by side, 200 units long, from x 100 to x 300.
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
        auto* pBox = Add<CShapeRectangle>();
        pBox->SetShapeBox(CBox(0, 0, 60, 30));
        pBox->m_ptPosition.Set(400, 100);
        auto* pText = Add<CText>();
        pText->SetText("Anchor here", true);
        pText->m_ptPosition.Set(400, 200);
        pText->RefreshGeometry(true);
        auto* pArrow = Add<CArrow>();
        pArrow->m_ptPosition.Set(400, 260);
        pArrow->RefreshGeometry(true);
        for (CTool* p : {static_cast<CTool*>(pText), static_cast<CTool*>(pArrow)})
        {
            CBox box;
            p->GetRotatedBox(&box, false, false, true);
            annotationBoxes.push_back(box.GetBoundingRect());
        }
        const std::string sPath = dir.File("kinds.tqf");
        EXPECT_TRUE(doc.OnSaveDocument(wxString::FromUTF8(sPath)));
        return sPath;
    }
    std::vector<CRect> annotationBoxes;   // workspace units: the text's, the arrow's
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

}

TEST_F(RenderTest, DrawsEveryKindWhereItLies)
{
    const std::string sDoc = SaveDocument();
    for (int iZoom : {100, 200})
    {
        const std::string sPng = dir.File("kinds-" + std::to_string(iZoom) + ".png");
        ASSERT_EQ(RunRender(dir, "render '" + sDoc + "' '" + sPng + "' --zoom " + std::to_string(iZoom)), 0)
            << ReadFileBytes(dir.File("out.txt"));
        if (const char* pszDir = std::getenv("KELVANE_TEST_PNG_DIR"))
            std::system(("cp '" + sPng + "' '" + pszDir + "'").c_str());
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
        for (int y : {150, 260})
            EXPECT_FALSE(Inked(image, X(150), Y(y - 10), X(250), Y(y + 10))) << iZoom << " " << y;

    }
    EXPECT_EQ(RunRender(dir, "render '" + sDoc + "' '" + dir.File("x.png") + "' --zoom 5"), 2);
    EXPECT_EQ(RunRender(dir, "render '" + dir.File("missing.tqf") + "' '" + dir.File("x.png") + "'"), 1);
}
