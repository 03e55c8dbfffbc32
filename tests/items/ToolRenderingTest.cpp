// Items rendered headless into PNG files (kept under tests/rendered/items/ in the build folder
// for a look), checked by label texts, label places and chosen pixels of the files themselves.
#include "foundation/ToskerMath.h"
#include "items/DrawingTestWorld.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>

using kvtest::DrawingTestWorld;

namespace {

constexpr COLORREF WHITE = RGB(255, 255, 255);
constexpr COLORREF BLACK = RGB(0, 0, 0);

std::string RenderedPath(const std::string& name)
{
    const std::filesystem::path dir = std::filesystem::current_path() / "rendered" / "items";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Paints the items as the view does (pictures, interlocking pieces, then frames and marks) into
// a PNG file of the view's own drawing layer, and reads the file back.
wxImage Render(DrawingTestWorld& world, const std::string& name, int w, int h,
               const std::function<void()>& between = nullptr)
{
    CGraphics& g = world.view.m_oGraphics;
    const std::string path = RenderedPath(name);
    EXPECT_TRUE(g.StartRenderingToFile(wxString::FromUTF8(path), w, h));
    g.BeginDrawing();
    g.Clear(WHITE);
    for (CTool* p : world.doc.GetTools())
    {
        if (between)
            between();
        p->Draw();
    }
    // Each link to an interlocked item gets its piece of picture painted again.
    for (CTool* p : world.doc.GetTools())
        for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
            for (int j = 0; j < p->m_oLinkspots.m_aLinkspot[i].m_iLinkCount; ++j)
                if (CTool* pOther = p->GetLinkedTool(i, j); pOther && pOther->m_bShowInterlocked)
                    p->DrawImageLinkingChunk(i, pOther);
    for (CTool* p : world.doc.GetTools())
    {
        p->DrawSelection();
        p->DrawLinkspots();
    }
    g.EndDrawing();
    EXPECT_TRUE(g.EndRenderingToFile());
    EXPECT_EQ(g.m_iErrorStatus, GRAPHICS_ERROR_NONE);
    wxImage image;
    EXPECT_TRUE(image.LoadFile(wxString::FromUTF8(path), wxBITMAP_TYPE_PNG)) << path;
    return image;
}

bool Near(const wxImage& img, int x, int y, COLORREF c, int tol)
{
    if (x < 0 || y < 0 || x >= img.GetWidth() || y >= img.GetHeight())
        return false;
    return std::abs(img.GetRed(x, y) - GetRValue(c)) <= tol && std::abs(img.GetGreen(x, y) - GetGValue(c)) <= tol &&
           std::abs(img.GetBlue(x, y) - GetBValue(c)) <= tol;
}

// Whether some pixel within the radius of pt has the colour.
bool AnyNear(const wxImage& img, CPoint pt, int radius, COLORREF c, int tol)
{
    for (int y = pt.y - radius; y <= pt.y + radius; ++y)
        for (int x = pt.x - radius; x <= pt.x + radius; ++x)
            if (Near(img, x, y, c, tol))
                return true;
    return false;
}

// The bounds of the dark pixels inside a rectangle, empty when there are none.
CRect DarkInk(const wxImage& img, const CRect& area)
{
    CRect r(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (Near(img, x, y, BLACK, 110))
            {
                r.left = std::min<int>(r.left, x);
                r.top = std::min<int>(r.top, y);
                r.right = std::max<int>(r.right, x + 1);
                r.bottom = std::max<int>(r.bottom, y + 1);
            }
    return r.left == INT_MAX ? CRect() : r;
}

TEST(ToolRendering, GearItemFromAnInMemoryPicture)
{
    DrawingTestWorld world;
    CTool* pPlain = world.AddGear(20, 20);
    CTool* pTurned = world.AddGear(120, 20);
    pTurned->SetRotation(90);
    pTurned->m_ptPosition.Set(120, 20);
    CTool* pMirrored = world.AddGear(200, 20);
    pMirrored->m_bFlipped = true;
    CTool* pFaint = world.AddGear(20, 100);
    pFaint->m_dOpacity = 0.4;
    CTool* pLarge = world.AddGear(120, 100);
    pLarge->SetUserSizingPercentages(150, 150);
    pLarge->m_ptPosition.Set(120, 100);
    const wxImage img = Render(world, "gear-items.png", 300, 180);
    ASSERT_TRUE(img.IsOk());

    struct Pixel
    {
        const char* what;
        int x, y;
        COLORREF c;
    };
    const Pixel pixels[] = {
        {"plain: red mark top-left", 30, 30, kvtest::kGearMarkTopLeft},
        {"plain: green mark bottom-right", 70, 50, kvtest::kGearMarkBottomRight},
        {"plain: plate", 50, 40, kvtest::kGearBody},
        {"plain: clear edge", 20, 20, WHITE},
        {"turned a quarter: red mark top-right", 150, 30, kvtest::kGearMarkTopLeft},
        {"turned a quarter: green mark bottom-left", 130, 70, kvtest::kGearMarkBottomRight},
        {"mirrored: red mark top-right", 250, 30, kvtest::kGearMarkTopLeft},
        {"mirrored: green mark bottom-left", 210, 50, kvtest::kGearMarkBottomRight},
        {"faint plate", 50, 120, RGB(165, 177, 217)},
        {"larger: red mark", 135, 115, kvtest::kGearMarkTopLeft},
        {"larger: green mark", 195, 145, kvtest::kGearMarkBottomRight},
    };
    for (const Pixel& p : pixels)
        EXPECT_TRUE(Near(img, p.x, p.y, p.c, 12)) << p.what << ": " << int(img.GetRed(p.x, p.y)) << ","
                                                  << int(img.GetGreen(p.x, p.y)) << "," << int(img.GetBlue(p.x, p.y));
    EXPECT_TRUE(world.messages.shown.empty());
    (void)pPlain;
}

TEST(ToolRendering, SelectedTurnedItemWithItsHandles)
{
    DrawingTestWorld world;
    world.frame.m_bAlwaysDisplayStickRotator = 1;
    CTool* p = world.AddGear(100, 80);
    p->SetRotation(30);
    p->m_ptPosition.Set(100, 80);
    p->SetSelected(true);
    CTool* pSized = world.AddGear(100, 220);
    pSized->m_bKeepAspectRatio = false;
    const wxImage img = Render(world, "selected-turned.png", 300, 300);
    ASSERT_TRUE(img.IsOk());

    CBox box;
    p->GetRotatedBox(&box, {.bClient = true});
    constexpr COLORREF HANDLE = RGB(153, 153, 153);
    // A white disc ringed in grey on every corner, the right and bottom ones a pixel inside.
    for (CPoint c : {box.m_pt1, CPoint(box.m_pt2.x - 1, box.m_pt2.y), CPoint(box.m_pt3.x - 1, box.m_pt3.y - 1),
                     CPoint(box.m_pt4.x, box.m_pt4.y - 1)})
    {
        EXPECT_TRUE(Near(img, c.x, c.y, WHITE, 0)) << c.x << "," << c.y;
        EXPECT_TRUE(AnyNear(img, c, 5, HANDLE, 12)) << c.x << "," << c.y;
    }
    // The frame in the grey of a single selection, halfway between two handles.
    const CPoint q1((3 * box.m_pt1.x + box.m_pt2.x) / 4, (3 * box.m_pt1.y + box.m_pt2.y) / 4);
    EXPECT_TRUE(AnyNear(img, q1, 2, RGB(147, 147, 147), 10)) << q1.x << "," << q1.y;
    // The stick leaves the top edge's middle square to the turned edge; the handle's picture sits
    // at its end.
    const CPoint top = box.GetPointFromHandle(5);
    const double t = DegreesToRadians(30 - 90);
    const CPoint stick(static_cast<int>(std::lround(top.x + 10 * std::cos(t))),
                       static_cast<int>(std::lround(top.y + 10 * std::sin(t))));
    EXPECT_TRUE(AnyNear(img, stick, 1, HANDLE, 40));
    const CPoint knob(static_cast<int>(std::lround(top.x + 28 * std::cos(t))),
                      static_cast<int>(std::lround(top.y + 28 * std::sin(t))));
    EXPECT_TRUE(AnyNear(img, knob, 10, RGB(51, 115, 204), 40));
    // The item that is not selected has no frame: its corner stays clear.
    CBox other;
    pSized->GetRotatedBox(&other, {.bClient = true});
    EXPECT_TRUE(Near(img, other.m_pt1.x, other.m_pt1.y, WHITE, 0));
    EXPECT_EQ(p->m_iSavedRotation, 30);
}

TEST(ToolRendering, LockedItemShowsItsBadge)
{
    DrawingTestWorld world;
    CTool* pLocked = world.AddGear(40, 40);
    pLocked->SetLocked(true);
    CTool* pFree = world.AddGear(140, 40);
    const wxImage img = Render(world, "locked.png", 240, 120);
    ASSERT_TRUE(img.IsOk());
    constexpr COLORREF GOLD = RGB(217, 166, 26);
    EXPECT_TRUE(AnyNear(img, CPoint(70, 62), 2, GOLD, 40));
    EXPECT_FALSE(AnyNear(img, CPoint(170, 62), 4, GOLD, 40));
    (void)pFree;
}

TEST(ToolRendering, ForceLabelsInEveryUnitWithTheirBadges)
{
    DrawingTestWorld world;
    world.frame.m_iForceLabelWhat = 0;
    CTool* pAnchor = world.AddGear(20, 20);
    struct Row
    {
        int units;
        double force;     // newtons; the strength is 10 kN
        const char* text;
        COLORREF badge;   // white: none
    };
    const Row rows[] = {
        {UNITS_KG, 1000, "102 kg", WHITE},
        {UNITS_KN, 2500, "2.5 kN", RGB(255, 212, 0)},    // within the safety factor of the strength
        {UNITS_LB, 12000, "2700 lb", RGB(219, 20, 20)},  // above the strength
    };
    std::vector<CTool*> items;
    for (int i = 0; i < 3; ++i)
    {
        CTool* p = world.AddGear(100, 20 + 70 * i);
        DrawingTestWorld::Link(p, pAnchor, i);
        p->m_dStrength = 10000;
        world.SetLabelForce(p, rows[i].force);
        items.push_back(p);
    }
    world.SetLabelForce(pAnchor, 0);
    pAnchor->m_oForceLabelSettings.m_enumDisplayForces = DISPLAY_FORCES_NEVER;
    // The display units are one option: each row is drawn under its own.
    size_t next = 0;
    const wxImage img = Render(world, "force-labels.png", 300, 230, [&] {
        if (next > 0 && next <= 3)
            world.frame.m_iForceDisplayUnits = rows[next - 1].units;
        ++next;
    });
    ASSERT_TRUE(img.IsOk());

    for (int i = 0; i < 3; ++i)
    {
        const Row& r = rows[i];
        world.frame.m_iForceDisplayUnits = r.units;
        CTool* p = items[i];
        EXPECT_EQ(p->GetForceLabelLook(p->GetLabelForce(), &p->m_oForceLabelSettings, 0, 0).m_sText, r.text);
        // The label starts at the item's right edge and is centred on its middle height.
        const CPoint a = p->GetForceLabelAnchor();
        EXPECT_EQ(a, CPoint(160, 40 + 70 * i));
        const CRect ink = DarkInk(img, CRect(a.x, a.y - 20, 300, a.y + 20));
        ASSERT_FALSE(ink.IsRectEmpty()) << r.text;
        EXPECT_NEAR(ink.left, a.x, 3) << r.text;
        EXPECT_NEAR((ink.top + ink.bottom) / 2.0, a.y, 3) << r.text;
        EXPECT_GT(ink.right - ink.left, 30) << r.text;
        // The badge lies on the item's centre, under nothing but the picture's own colours.
        const CPoint c(130, 40 + 70 * i);
        if (r.badge == WHITE)
        {
            EXPECT_FALSE(AnyNear(img, c, 6, RGB(219, 20, 20), 40)) << r.text;
            EXPECT_FALSE(AnyNear(img, c, 6, RGB(255, 212, 0), 40)) << r.text;
        }
        else
            EXPECT_TRUE(AnyNear(img, c, 6, r.badge, 40)) << r.text;
    }
    EXPECT_TRUE(world.messages.shown.empty());
}

TEST(ToolRendering, LinkedGearInterlocksAndShowsItsMarksWhileDragged)
{
    DrawingTestWorld world;
    CTool* pA = world.AddGear(40, 40);
    CTool* pB = world.AddGear(80, 40);
    for (auto [p, other, x, angle] : {std::tuple{pA, pB, 60, 90}, std::tuple{pB, pA, 0, 270}})
    {
        CLinkspot& spot = p->m_oLinkspots.m_aLinkspot[0];
        spot.m_bDefined = true;
        spot.m_ptLocation = CPoint(x, 20);
        spot.m_iAngle = angle;
        spot.m_aLink[spot.m_iLinkCount++].m_iToolID = other->m_lID;
    }
    world.doc.m_pToolRecentlySelected = pB;
    world.view.m_oMouseActivity.m_bMoved = true;
    const wxImage img = Render(world, "linked-gear.png", 200, 120);
    ASSERT_TRUE(img.IsOk());
    // Where the two overlap, B lies over A above the link and A over B below it.
    EXPECT_TRUE(Near(img, 90, 50, kvtest::kGearMarkTopLeft, 12));        // B's red mark
    EXPECT_TRUE(Near(img, 90, 70, kvtest::kGearMarkBottomRight, 12));    // A's green mark
    // Both linkspots marked, in light blue over the pictures.
    for (CTool* p : {pA, pB})
    {
        const CPoint pt = p->GetLinkspotClientPoint(0);
        EXPECT_TRUE(AnyNear(img, pt, 2, RGB(93, 178, 229), 30)) << pt.x << "," << pt.y;
    }
    EXPECT_TRUE(world.messages.shown.empty());
}

}
