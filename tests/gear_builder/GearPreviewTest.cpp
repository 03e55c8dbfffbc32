// The preview without a window: mapping, placement, drawing order and sizes (recorded), hit tests,
// drags, nudges and scrolling, driven with synthetic points.
#include "GearBuilderTestWorld.h"
#include "RecordingPainter.h"
#include "rendering/GraphicsTestCanvas.h"

#include "gear_builder/GearPreview.h"
#include "gear_builder/GearPreviewGraphics.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <cmath>

namespace kvtest {
namespace {

// The 60 x 40 test gear in a 300 x 300 preview whose rectangle starts at (10, 20), as a window
// placing it beside other controls would give it.
struct PreviewWorld : GearBuilderWorld
{
    std::unique_ptr<CGearBuilder> b = Open(MakeGear());
    CGearPreview pv{*b};

    PreviewWorld()
    {
        pv.m_pDoc = &doc;
        pv.m_rectPreview = CRect(10, 20, 310, 320);
        SetZoom(100);
    }
    CAddin& Tool() { return *b->GetTool(); }
    CGearBuilderForm& Form() { return b->GetForm(); }
    void SetZoom(int z)
    {
        pv.SetZoom(z);
        pv.UpdateScrollBars();
    }
    void SetTab(int t) { Form().m_iCurrentTab = t; }
    RecordingPainter Draw()
    {
        RecordingPainter p;
        pv.DrawWindow(p);
        return p;
    }
    // A mouse point over an image point.
    CPoint Mouse(CPoint ptImage)
    {
        return CPoint(pv.ImageToPreviewX(ptImage.x) + pv.m_rectPreview.left,
                      pv.ImageToPreviewY(ptImage.y) + pv.m_rectPreview.top);
    }
};

TEST(GearPreview, MappingRoundTripsAtSeveralZoomsAndScales)
{
    PreviewWorld w;
    struct Case
    {
        int zoom;
        const char* reduction;
        int shownWidth;
    };
    const Case cases[] = {
        {100, "0", 60}, {300, "0", 180}, {200, "50", 60}, {100, "-100", 120}, {25, "0", 15}, {500, "20", 240},
    };
    for (const Case& c : cases)
    {
        w.Form().SetText(IDC_GB_REDUCE, c.reduction);
        w.SetZoom(c.zoom);
        int dw = 0;
        int dh = 0;
        w.pv.GetDisplayedImageSize(&dw, &dh);
        EXPECT_EQ(dw, c.shownWidth) << c.zoom << " " << c.reduction;
        EXPECT_EQ(w.pv.m_iOriginX, (300 - dw) / 2) << c.zoom;
        const double S = c.zoom / 100.0 * (100 - ReadWholeNumber(c.reduction)) / 100.0;
        for (int x : {0, 7, 30, 60})
        {
            const int xp = w.pv.ImageToPreviewX(x) + 10;
            const int back = w.pv.PreviewToImageX(xp);
            EXPECT_LE(std::abs(back - x), S >= 1 ? 0 : static_cast<int>(1 / S)) << c.zoom << " x " << x;
            EXPECT_EQ(w.pv.ImageToPreviewY(x), CToskerMath::RoundToInt(S * x + w.pv.m_iOriginY));
        }
    }
    // Actual size shows the image pixel for pixel whatever the zoom.
    w.b->m_iZoomMenuValue = -2;
    w.Form().SetText(IDC_GB_REDUCE, "50");
    w.SetZoom(200);
    int dw = 0;
    int dh = 0;
    w.pv.GetDisplayedImageSize(&dw, &dh);
    EXPECT_EQ(dw, 60);
    EXPECT_EQ(dh, 40);
    // Without a main image nothing maps.
    w.b->SetTool(std::make_unique<CAddin>(nullptr, wxString(), true));
    EXPECT_EQ(w.pv.ImageToPreviewX(5), -1);
    EXPECT_EQ(w.pv.PreviewToImageY(5), -1);
}

TEST(GearPreview, ImageScaleIsClampedSilentlyAndRefusedWhereTyped)
{
    PreviewWorld w;
    w.Form().SetText(IDC_GB_REDUCE, "120");
    EXPECT_EQ(w.pv.GetImageScalePercent(), 5);
    w.Form().SetText(IDC_GB_REDUCE, "-300");
    EXPECT_EQ(w.pv.GetImageScalePercent(), 200);
    w.Form().SetText(IDC_GB_REDUCE, "many");
    EXPECT_EQ(w.pv.GetImageScalePercent(), 100);
    w.Draw();
    EXPECT_TRUE(w.answers.UserTexts().empty());

    wxString sCorrected;
    EXPECT_FALSE(CheckReductionText("120", &sCorrected));
    EXPECT_EQ(sCorrected, "95");
    EXPECT_EQ(w.answers.Count("The maximum image size reduction is 95%."), 1);
    EXPECT_FALSE(CheckReductionText("-101", &sCorrected));
    EXPECT_EQ(sCorrected, "-100");
    EXPECT_EQ(w.answers.Count("The minimum image size reduction is -100%."), 1);
    EXPECT_TRUE(CheckReductionText("95", &sCorrected));
    EXPECT_TRUE(CheckReductionText("", &sCorrected));
}

TEST(GearPreview, ConnectionsTabDrawsInOrderWithWidthsAndRotatorsByZoom)
{
    PreviewWorld w;
    w.SetTab(GBTAB_CONNECTIONS);
    w.b->m_iGearLinkspotSelected = 0;
    RecordingPainter p = w.Draw();
    ASSERT_FALSE(p.calls.empty());
    EXPECT_EQ(p.calls.front(), "begin");
    EXPECT_EQ(p.calls.back(), "end");
    EXPECT_EQ(p.calls[1].rfind("png 505 0,0", 0), 0u);
    // The image centred, its frame, then the marks, the preview's frame last.
    EXPECT_EQ(p.Of("bitmap"), std::vector<std::string>{"bitmap 120,130 60x40"});
    EXPECT_EQ(p.Of("box")[0], "box 119,129 182,172 #C4C4C4 w1");
    EXPECT_LT(p.IndexOf("bitmap"), p.IndexOf("box"));
    EXPECT_LT(p.IndexOf("box"), p.IndexOf("cross"));
    EXPECT_EQ(p.calls[p.calls.size() - 2], "rectangle 1,1 300,300 #808080");
    EXPECT_EQ(p.Of("cross"), std::vector<std::string>{"cross 150,132 arm5 #808080 w1"});
    const auto circles = p.Of("circle");
    ASSERT_EQ(circles.size(), 2u);
    EXPECT_EQ(circles[0], "circle 150,132 d10 #FF0000 w1 fill #000000 o0");
    EXPECT_EQ(circles[1], "circle 150,132 d12 #808080 w1 fill #000000 o0");
    // The rotator stands 2.3 marks above the centre (the connection points up).
    EXPECT_EQ(p.Of("png 507"), std::vector<std::string>{"png 507 150,120 centred a0 s0.5"});

    struct Case
    {
        int zoom;
        int width;
        bool rotator;
    };
    for (const Case& c : {Case{50, 1, false}, Case{99, 1, false}, Case{100, 1, true}, Case{300, 1, true},
                          Case{301, 2, true}})
    {
        w.SetZoom(c.zoom);
        RecordingPainter q = w.Draw();
        ASSERT_FALSE(q.Of("circle").empty());
        EXPECT_NE(q.Of("circle")[0].find(" w" + std::to_string(c.width) + " "), std::string::npos) << c.zoom;
        EXPECT_EQ(q.Of("png 507").size(), c.rotator ? 1u : 0u) << c.zoom;
    }
    // Another tab shows no connection marks; the icon shows on the first two tabs only.
    w.SetTab(GBTAB_GENERAL);
    RecordingPainter g = w.Draw();
    EXPECT_TRUE(g.Of("circle").empty());
    EXPECT_EQ(g.Of("icon"), std::vector<std::string>{"icon 1,1 s1"});
    EXPECT_EQ(g.Of("box").back(), "box 0,0 35,35 #808080 w1");
}

TEST(GearPreview, WithoutAnImageOnlyTheBackgroundIsDrawn)
{
    PreviewWorld w;
    w.b->SetTool(std::make_unique<CAddin>(nullptr, wxString(), true));
    w.SetTab(GBTAB_ROPES);
    RecordingPainter p = w.Draw();
    EXPECT_EQ(p.calls, (std::vector<std::string>{"begin", "png 505 0,0 a0 s1", "png 505 246,0 a0 s1",
                                                  "png 505 0,246 a0 s1", "png 505 246,246 a0 s1", "end"}));
    // Nothing at all while a file is read or without a target.
    w.b->m_bLoading = true;
    EXPECT_TRUE(w.Draw().calls.empty());
    w.b->m_bLoading = false;
    RecordingPainter none;
    none.m_bHasTarget = false;
    w.pv.DrawWindow(none);
    EXPECT_TRUE(none.calls.empty());
}

TEST(GearPreview, SampleRopesFollowTheLayeringAndTheRopeKinds)
{
    PreviewWorld w;
    w.SetTab(GBTAB_ROPES);
    CAddin& t = w.Tool();
    t.m_ptPreviewRopeStart = CPoint(0, -10);
    t.m_ptPreviewRopeEnd = CPoint(0, 50);
    const std::string c1 = RecordingPainter::P(CPoint(150, 135));
    const std::string c2 = RecordingPainter::P(CPoint(150, 165));
    auto strokesTo = [&](const RecordingPainter& p, const std::string& c, bool bBehind) {
        int n = 0;
        const int iImage = p.IndexOf("bitmap");
        for (size_t i = 0; i < p.calls.size(); ++i)
            if (p.calls[i].rfind("stroke", 0) == 0 && p.calls[i].find(" " + c + " ") != std::string::npos &&
                (static_cast<int>(i) < iImage) == bBehind)
                ++n;
        return n;
    };
    // Layering "Both ropes in front": both drawn after the image, green, with their far-end discs.
    w.Form().SetSelection(IDC_GB_LAYERING, 0);
    RecordingPainter front = w.Draw();
    EXPECT_GT(strokesTo(front, c1, false), 0);
    EXPECT_GT(strokesTo(front, c2, false), 0);
    EXPECT_EQ(strokesTo(front, c1, true), 0);
    EXPECT_EQ(front.Of("circle").size(), 2u);
    EXPECT_EQ(front.Of("cross").size(), 2u);
    // "One rope in front": rope 2 behind.
    w.Form().SetSelection(IDC_GB_LAYERING, 2);
    RecordingPainter one = w.Draw();
    EXPECT_GT(strokesTo(one, c1, false), 0);
    EXPECT_GT(strokesTo(one, c2, true), 0);
    // Behind and only to the end of a rope: rope 1 behind, no rope 2 and no cross at point 2.
    w.Form().SetSelection(IDC_GB_LAYERING, 1);
    w.Form().SetCheck(IDC_GB_END_ONLY, true);
    RecordingPainter endOnly = w.Draw();
    EXPECT_GT(strokesTo(endOnly, c1, true), 0);
    EXPECT_EQ(strokesTo(endOnly, c2, true) + strokesTo(endOnly, c2, false), 0);
    EXPECT_EQ(endOnly.Of("cross").size(), 1u);
    w.Form().SetCheck(IDC_GB_END_ONLY, false);

    // Webbing alone is dark blue tape; chain wins over webbing; no kind draws nothing.
    w.Form().SetSelection(IDC_GB_LAYERING, 0);
    w.Form().SetCheck(IDC_GB_TO_ROPE, false);
    w.Form().SetCheck(IDC_GB_TO_WEBBING, true);
    EXPECT_EQ(w.Draw().Of("webbing").size(), 2u);
    EXPECT_NE(w.Draw().Of("webbing")[0].find("colour1"), std::string::npos);
    w.Form().SetCheck(IDC_GB_TO_CHAIN, true);
    EXPECT_EQ(w.Draw().Of("chain").size(), 2u);
    w.Form().SetCheck(IDC_GB_TO_CHAIN, false);
    w.Form().SetCheck(IDC_GB_TO_WEBBING, false);
    RecordingPainter bare = w.Draw();
    EXPECT_TRUE(bare.Of("stroke").empty());
    EXPECT_TRUE(bare.Of("cross").empty());

    // On the Forces tab the ropes are light grey tape without discs or arrows.
    w.Form().SetCheck(IDC_GB_TO_WEBBING, true);
    w.Form().SetCheck(IDC_GB_ROPES_RATCHET, true);
    w.Form().SetCheck(IDC_GB_DEFAULT_MIDLINE, false);
    w.SetTab(GBTAB_FORCES);
    RecordingPainter forces = w.Draw();
    EXPECT_NE(forces.Of("webbing")[0].find("colour6"), std::string::npos);
    EXPECT_TRUE(forces.Of("png 511").empty());
    EXPECT_TRUE(forces.Of("circle 120,").empty());
}

TEST(GearPreview, RatchetArrowsPointByTheReverseBox)
{
    PreviewWorld w;
    w.SetTab(GBTAB_ROPES);
    w.Tool().m_ptPreviewRopeStart = CPoint(30, -20);   // straight above contact point 1
    w.Tool().m_ptPreviewRopeEnd = CPoint(30, 60);      // straight below contact point 2
    w.Form().SetCheck(IDC_GB_ROPES_RATCHET, true);
    auto angles = [&] {
        std::vector<std::string> v;
        for (const auto& c : w.Draw().Of("png 511"))
            v.push_back(c.substr(c.find(" a")));
        return v;
    };
    // Rope 1 points away from the gear (up, the chevron turned to 270), rope 2 toward it (up).
    const auto normal = angles();
    ASSERT_FALSE(normal.empty());
    for (const auto& a : normal)
        EXPECT_EQ(a.rfind(" a270", 0), 0u) << a;
    w.Form().SetCheck(IDC_GB_REVERSE_RATCHET, true);
    for (const auto& a : angles())
        EXPECT_EQ(a.rfind(" a90", 0), 0u) << a;
}

TEST(GearPreview, ForceLabelTakesTheDefaultAnchorAndKeepsItsBox)
{
    PreviewWorld w;
    w.SetTab(GBTAB_FORCES);
    w.frame.m_iForceDisplayUnits = UNITS_KN;
    w.Form().SetCheck(IDC_GB_LABEL_UNITS, true);
    w.Form().SetCheck(IDC_GB_CUSTOM_LABEL, true);
    w.Tool().m_oForceLabelSettings.m_ptLabelPosition = CPoint(0, 0);
    RecordingPainter p = w.Draw();
    EXPECT_EQ(w.Tool().m_oForceLabelSettings.m_ptLabelPosition, CPoint(60, 20));
    const auto texts = p.Of("text");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].rfind("text 12 kN 180,150", 0), 0u) << texts[0];
    EXPECT_EQ(p.Of("rectangle")[0], "rectangle 180,144 210,156 #000000");
    // The label box is what a press hits; not in actual size.
    EXPECT_EQ(w.pv.IsOverForceLabel(CPoint(190 + 10, 150 + 20)), 1);
    EXPECT_EQ(w.pv.IsOverForceLabel(CPoint(175 + 10, 150 + 20)), 0);
    w.b->m_iZoomMenuValue = -2;
    EXPECT_EQ(w.pv.IsOverForceLabel(CPoint(190 + 10, 150 + 20)), 0);
}

TEST(GearPreview, HitTestsIncludeLeftAndTopEdges)
{
    PreviewWorld w;
    w.SetTab(GBTAB_CONNECTIONS);
    // Connection 0 at image (30, 2): preview (150, 132), mark size 5; the window's point adds (10, 20).
    struct Case
    {
        int x;
        int y;
        int expected;
    };
    const Case cases[] = {
        {145, 127, 0}, {154, 136, 0}, {155, 132, -1}, {150, 137, -1}, {144, 132, -1}, {150, 126, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(w.pv.GetLinkspotAtPoint(CPoint(c.x + 10, c.y + 20)), c.expected) << c.x << "," << c.y;
    // The lower index wins where two circles overlap.
    CLinkspot& second = w.Tool().m_oLinkspots.m_aLinkspot[1];
    second.m_bDefined = true;
    second.m_ptLocation = CPoint(32, 2);
    EXPECT_EQ(w.pv.GetLinkspotAtPoint(CPoint(161, 152)), 0);
    EXPECT_EQ(w.pv.GetLinkspotAtPoint(CPoint(166, 152)), 1);

    // Rope points: half size 3, contact point 1 before 2, point 2 not with end-only gear.
    w.SetTab(GBTAB_ROPES);
    const CPoint c2 = w.Mouse(CPoint(30, 35));
    EXPECT_EQ(w.pv.GetRopePointAtPoint(c2), 3);
    EXPECT_EQ(w.pv.GetRopePointAtPoint(CPoint(c2.x - 3, c2.y - 3)), 3);
    EXPECT_EQ(w.pv.GetRopePointAtPoint(CPoint(c2.x + 3, c2.y)), 0);
    w.Form().SetCheck(IDC_GB_END_ONLY, true);
    EXPECT_EQ(w.pv.GetRopePointAtPoint(c2), 0);
    // Outside the preview nothing is hit and a press starts nothing.
    EXPECT_EQ(w.pv.GetRopePointAtPoint(CPoint(5, 5)), 0);
    w.Form().SetText(IDC_GB_INSTRUCTIONS, "kept");
    w.pv.OnLButtonDown(CPoint(5, 5), false);
    EXPECT_EQ(w.Form().GetText(IDC_GB_INSTRUCTIONS), "kept");
    EXPECT_FALSE(w.b->m_bModified);
}

TEST(GearPreview, DraggingAContactPointMovesItsPartnerAtTheSameLocation)
{
    PreviewWorld w;
    w.SetTab(GBTAB_ROPES);
    CAddin& t = w.Tool();
    t.m_ptRopePoint2 = t.m_ptRopePoint1;   // (30, 5)
    w.Form().SetCheck(IDC_GB_SAME_LOCATION, true);
    const CPoint start = w.Mouse(CPoint(30, 5));
    w.pv.OnLButtonDown(start, false);
    EXPECT_EQ(w.pv.m_iRopeDraggingEnd, 1);
    EXPECT_TRUE(w.b->m_bModified);
    w.pv.OnMouseMove(CPoint(start.x + 6, start.y + 4), true, false);
    EXPECT_EQ(t.m_ptRopePoint1, CPoint(36, 9));
    EXPECT_EQ(t.m_ptRopePoint2, CPoint(36, 9));
    EXPECT_EQ(w.pv.m_eCursor, PreviewCursor::Dragging);
    // Arrow keys nudge while the button is held, not after it is released.
    EXPECT_TRUE(w.pv.OnArrowKey(1, 0));
    EXPECT_EQ(t.m_ptRopePoint2, CPoint(37, 9));
    w.pv.OnLButtonUp(start);
    EXPECT_EQ(w.pv.m_iRopeDraggingEnd, 0);
    EXPECT_EQ(w.Form().GetText(IDC_GB_INSTRUCTIONS), "");
    EXPECT_FALSE(w.pv.OnArrowKey(1, 0));
    EXPECT_EQ(t.m_ptRopePoint1, CPoint(37, 9));
    // A contact point dragged off the image comes back to its nearest edge before drawing.
    w.pv.OnLButtonDown(w.Mouse(CPoint(37, 9)), false);
    w.pv.OnMouseMove(w.Mouse(CPoint(37, -30)), true, false);
    w.Draw();
    EXPECT_EQ(t.m_ptRopePoint1, CPoint(37, 0));
}

TEST(GearPreview, MidlineEndsStayOnTheImageEdge)
{
    PreviewWorld w;
    w.SetTab(GBTAB_FORCES);
    w.Form().SetCheck(IDC_GB_DEFAULT_MIDLINE, false);
    CAddin& t = w.Tool();
    ASSERT_EQ(t.m_ptMidlineStart, CPoint(0, 20));
    w.pv.m_rectPreview = CRect(0, 0, 300, 300);   // the midline drag takes points as the window gives them
    w.pv.UpdateScrollBars();
    w.pv.OnLButtonDown(w.Mouse(CPoint(5, 24)), false);
    ASSERT_EQ(w.pv.m_iMidlineDragging, 1);
    w.pv.OnMouseMove(w.Mouse(CPoint(28, 14)), true, false);   // nearer the top than the sides
    EXPECT_EQ(t.m_ptMidlineStart, CPoint(28, 0));
    w.pv.OnMouseMove(w.Mouse(CPoint(-40, 22)), true, false);
    EXPECT_EQ(t.m_ptMidlineStart, CPoint(0, 22));
    w.pv.OnLButtonUp(CPoint(0, 0));
    // With the default midline ticked the ends cannot be picked.
    w.Form().SetCheck(IDC_GB_DEFAULT_MIDLINE, true);
    EXPECT_EQ(w.pv.GetMidlineEndAtPoint(w.Mouse(CPoint(0, 22))), 0);
}

TEST(GearPreview, TurningSnapsToFifteenDegreesByShiftAndTheReverseOption)
{
    PreviewWorld w;
    w.SetTab(GBTAB_CONNECTIONS);
    w.b->m_iGearLinkspotSelected = 0;
    CLinkspot& ls = w.Tool().m_oLinkspots.m_aLinkspot[0];
    ls.m_ptLocation = CPoint(30, 20);
    struct Case
    {
        bool reverse;
        bool shift;
        int angle;
    };
    // The mouse at 37 degrees from the centre (up is 0, clockwise).
    for (const Case& c : {Case{false, false, 37}, Case{false, true, 30}, Case{true, false, 30}, Case{true, true, 37}})
    {
        w.frame.m_bReverseShiftKeyDuringRotation = c.reverse;
        ls.m_iAngle = 0;
        const CPoint r = w.pv.GetGearLinkspotRotator(0);
        w.pv.OnLButtonDown(CPoint(r.x + 10, r.y + 20), c.shift);
        ASSERT_TRUE(w.pv.m_bRotatingLinkspot);
        const CPoint target = GetPointAtAngle(CPoint(30, 20), 37, 15);
        w.pv.OnMouseMove(w.Mouse(target), true, c.shift);
        EXPECT_EQ(ls.m_iAngle, c.angle) << c.reverse << c.shift;
        EXPECT_EQ(ls.m_ptLocation, CPoint(30, 20));
        w.pv.OnLButtonUp(CPoint(0, 0));
    }
    EXPECT_TRUE(w.Form().GetText(IDC_GB_CONNECTION_LOCATION).StartsWith("Connection center is at 30,20 on this 60x40"));
    // Moving the centre keeps it on the image.
    w.pv.OnLButtonDown(w.Mouse(CPoint(30, 20)), false);
    EXPECT_EQ(w.pv.m_iLinkspotDragging, 0);
    w.pv.OnMouseMove(w.Mouse(CPoint(90, 25)), true, false);
    EXPECT_EQ(ls.m_ptLocation, CPoint(60, 25));
    EXPECT_TRUE(w.pv.OnArrowKey(0, 1));
    EXPECT_EQ(ls.m_ptLocation, CPoint(60, 26));
}

TEST(GearPreview, TheRotationHandleTakesHoldWhereItsSquareIsDrawn)
{
    for (const int iZoom : {100, 400})
        for (const int iAngle : {0, 90, 200})
        {
            SCOPED_TRACE(::testing::Message() << "zoom " << iZoom << " angle " << iAngle);
            PreviewWorld w;
            w.SetZoom(iZoom);
            w.SetTab(GBTAB_CONNECTIONS);
            w.b->m_iGearLinkspotSelected = 0;
            w.Tool().m_oLinkspots.m_aLinkspot[0].m_iAngle = iAngle;
            // Where the handle's picture is drawn, turned and scaled.
            const auto drawn = w.Draw().Of("png 507");
            ASSERT_EQ(drawn.size(), 1u);
            int x = 0;
            int y = 0;
            double a = 0;
            double dScale = 0;
            ASSERT_EQ(std::sscanf(drawn[0].c_str(), "png 507 %d,%d centred a%lf s%lf", &x, &y, &a, &dScale), 4);
            // Its square: 10 of the picture's 32 pixels wide, 10.5 from its middle toward the tip.
            const double r = DegreesToRadians(a);
            const double cx = x + std::sin(r) * 10.5 * dScale;
            const double cy = y - std::cos(r) * 10.5 * dScale;
            for (const double dAcross : {-0.8, 0.0, 0.8})
            {
                const CPoint pt(CToskerMath::RoundToInt(cx + std::cos(r) * dAcross * 5 * dScale) + w.pv.m_rectPreview.left,
                                CToskerMath::RoundToInt(cy + std::sin(r) * dAcross * 5 * dScale) + w.pv.m_rectPreview.top);
                w.pv.OnLButtonDown(pt, false);
                EXPECT_TRUE(w.pv.m_bRotatingLinkspot) << dAcross;
                w.pv.OnLButtonUp(pt);
            }
            // Well beyond the tip it does not.
            const CPoint far(CToskerMath::RoundToInt(x + std::sin(r) * 40 * dScale) + w.pv.m_rectPreview.left,
                             CToskerMath::RoundToInt(y - std::cos(r) * 40 * dScale) + w.pv.m_rectPreview.top);
            w.pv.OnLButtonDown(far, false);
            EXPECT_FALSE(w.pv.m_bRotatingLinkspot);
            w.pv.OnLButtonUp(far);
        }
}

TEST(GearPreview, ScrollingIsClampedToTheRange)
{
    PreviewWorld w;
    w.SetZoom(100);
    EXPECT_FALSE(w.pv.m_hScroll.m_bEnabled);
    w.SetZoom(800);   // 480 x 320 shown in 300 x 300
    const CPreviewScrollBar v = w.pv.m_vScroll;
    ASSERT_TRUE(v.m_bEnabled);
    const int M = w.pv.GetScrollMargin();
    EXPECT_EQ(v.m_iMax, 320 + 2 * M);
    EXPECT_EQ(v.m_iPage, 300);
    EXPECT_EQ(v.m_iPos, (v.m_iMax - 300) / 2);
    EXPECT_EQ(w.pv.m_iOriginY, -10);
    const int y0 = w.pv.m_iOriginY;
    w.pv.OnScroll(true, PreviewScroll::LineDown);
    EXPECT_EQ(w.pv.m_iOriginY, y0 - 10);
    w.pv.OnScroll(true, PreviewScroll::Bottom);
    EXPECT_EQ(w.pv.m_vScroll.m_iPos, v.m_iMax - 300);
    EXPECT_EQ(w.pv.m_iOriginY, M - (v.m_iMax - 300));
    w.pv.OnScroll(true, PreviewScroll::PageDown);
    EXPECT_EQ(w.pv.m_vScroll.m_iPos, v.m_iMax - 300);
    w.pv.OnScroll(true, PreviewScroll::Top);
    EXPECT_EQ(w.pv.m_iOriginY, M);
    w.pv.OnScroll(true, PreviewScroll::LineUp);
    EXPECT_EQ(w.pv.m_vScroll.m_iPos, 0);
    w.pv.OnScroll(false, PreviewScroll::Thumb, 40);
    EXPECT_EQ(w.pv.m_iOriginX, M - 40);
}

TEST(GearPreview, RopePointDefaultsAndTheBandRoundTheImage)
{
    PreviewWorld w;
    CAddin& t = w.Tool();
    t.m_ptRopePoint1 = CPoint(0, 0);
    t.m_ptRopePoint2 = CPoint(0, 0);
    w.pv.SetDefaultRopePoints();
    EXPECT_EQ(t.m_ptRopePoint1, CPoint(30, 16));
    EXPECT_EQ(t.m_ptRopePoint2, CPoint(30, 24));
    // Far ends sit on the band 10 preview pixels round the 60 x 40 image at 100 % (ties go to the
    // top and bottom edges).
    EXPECT_EQ(t.m_ptPreviewRopeStart, CPoint(0, -10));
    EXPECT_EQ(t.m_ptPreviewRopeEnd, CPoint(60, 50));
    t.m_ptPreviewRopeStart = CPoint(30, 20);
    w.pv.SetDefaultRopePoints();
    EXPECT_EQ(t.m_ptPreviewRopeStart, CPoint(30, -10));
}

TEST(GearPreview, RendersThroughTheDrawingLayer)
{
    PreviewWorld w;
    w.pv.m_rectPreview = CRect(0, 0, 300, 300);
    w.SetTab(GBTAB_CONNECTIONS);
    w.b->m_iGearLinkspotSelected = 0;
    w.pv.UpdateScrollBars();
    CTestCanvas canvas(300, 300);
    CGraphicsPreviewPainter painter(canvas.G(), &w.doc);
    w.pv.DrawWindow(painter);
    EXPECT_TRUE(canvas.Is(140, 150, RGB(200, 30, 30), 2));   // the gear's picture
    EXPECT_FALSE(canvas.IsWhite(0, 150) && canvas.IsWhite(1, 150));   // the preview's frame
    EXPECT_FALSE(canvas.Is(20, 20, RGB(200, 30, 30), 40));    // the background round it
}

}
}
