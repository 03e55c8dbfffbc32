// Text items: a new one, its name, its measured box with border and margin, the setters and what
// they keep in place, the conversions of the properties pane, and its drawing.
#include "item_kinds/AnnotationTestWorld.h"

#include "item_kinds/AnnotationHelpers.h"
#include "item_kinds/Text.h"

#include <gtest/gtest.h>

using kvtest::AnnotationWorld;
using kvtest::ViewCanvas;

namespace {

// The corners come back turned and in client pixels. They keep their identity when the item turns:
// points 1 and 4 bound the left side of the text, points 2 and 3 the right side.
CBox ClientBox(const CTool* p)
{
    CBox box;
    p->GetRotatedBox(&box, {.bClient = true});
    return box;
}

// The text's own measure at the document's zoom, before border and margin.
CSize Measure(AnnotationWorld& w, const CText* t)
{
    int cx = 0;
    int cy = 0;
    // The size comes back through the two pointers and is that of the unturned text, so a caller
    // with a turned item has to swap width and height itself.
    w.view.DrawTextV(nullptr, t->m_sText, CPoint(0, 0), t->m_iFontSize, t->m_enumFontWeight, 0.0, 0,
                     t->m_enumAlignment, DTV_TOP, &cx, &cy, true);
    return CSize(cx, cy);
}

// The geometry is refreshed last, when text and place are set. A test that then writes fields such
// as the border directly has to refresh again before it compares boxes.
CText* MakeText(AnnotationWorld& w, const char* psz, int x = 100, int y = 100)
{
    auto* t = w.Make<CText>();
    t->SetText(psz);
    AnnotationWorld::PlaceAt(t, x, y);
    t->RefreshGeometry(true);
    return t;
}

}

// With no remembered styles the constructor's own defaults show. Rotation 90 is the upright
// position of a text, not a quarter turn, and the single space counts as blank, so the name
// carries no quotation.
TEST(TextItem, NewText)
{
    AnnotationWorld w;
    auto* t = w.Make<CText>();
    EXPECT_EQ(t->m_sText, " ");
    EXPECT_EQ(t->m_iFontSize, 12);
    EXPECT_EQ(t->m_enumFontWeight, FONT_WEIGHT_NORMAL);
    EXPECT_EQ(t->m_iTextColor, 0);
    EXPECT_EQ(t->m_enumAlignment, ALIGNMENT_LEFT);
    EXPECT_EQ(t->m_iBorderSize, 0);
    EXPECT_EQ(t->m_iBorderColor, 0);
    EXPECT_EQ(t->m_iBackgroundColor, 0xFFFFFF);
    EXPECT_EQ(t->m_iRotation, 90);
    EXPECT_EQ(t->m_iDefaultRotation, 90);
    EXPECT_EQ(t->GetName(true), "Text");
    EXPECT_EQ(t->m_box, CBox(0, 0, 120, 20));
    EXPECT_EQ(t->m_iImageWidth, 120);
    EXPECT_EQ(t->m_iImageHeight, 20);
    EXPECT_FALSE(t->m_bAllowOpacity);
    EXPECT_FALSE(t->m_bAllowSizing);
    EXPECT_FALSE(t->m_bAllowFlipping);
    EXPECT_TRUE(t->m_bAllowRotation);
    EXPECT_FALSE(t->m_bListInGearReport);
    EXPECT_FALSE(t->CanHaveWeight());
    EXPECT_TRUE(t->IsText());
    EXPECT_FALSE(t->IsShape());
    EXPECT_EQ(w.TakeAssertions(), 0) << w.Log();
}

TEST(TextItem, RememberedStylesAreReadNotWritten)
{
    AnnotationWorld w;
    // Stored before the text is made, because the styles are picked up during construction.
    w.Store("Text Font Size", 20);
    w.Store("Text Color", 0xFF);
    w.Store("Text Border Size", 3);
    w.Store("Text Border Color", 0xFF00);
    w.Store("Text Background Color", 0xFF0000);
    auto* t = w.Make<CText>();
    EXPECT_EQ(t->m_iFontSize, 20);
    EXPECT_EQ(t->m_iTextColor, 0xFF);
    EXPECT_EQ(t->m_iBorderSize, 3);
    EXPECT_EQ(t->m_iBorderColor, 0xFF00);
    EXPECT_EQ(t->m_iBackgroundColor, 0xFF0000);

    AnnotationWorld fresh;
    fresh.Make<CText>();
    // Construction must not save its defaults: a write would leave 12 here, and 0 for the colour.
    EXPECT_EQ(fresh.Setting("Text Font Size"), -12345);
    EXPECT_EQ(fresh.Setting("Text Color"), -12345);

    // Sizes beyond what a text can be are brought back.
    AnnotationWorld odd;
    // A remembered size out of range is clamped, 0 to 1 and 5000 to the maximum, whereas the same
    // kind of value in a file record makes the read fail.
    odd.Store("Text Font Size", 0);
    odd.Store("Text Border Size", 5000);
    auto* u = odd.Make<CText>();
    EXPECT_EQ(u->m_iFontSize, 1);
    EXPECT_EQ(u->m_iBorderSize, MAX_TEXT_BORDER_SIZE);
}

TEST(TextItem, NameShowsTheBeginningOfTheText)
{
    struct Case
    {
        const char* text;
        const char* name;
    };
    // Outer blanks are dropped. The 13 characters of "Thirteen char" fit whole, while the 16 of
    // "Sixteen charactr" are cut to 10 plus three dots. In the last row the first 10 characters
    // are "Main" and six blanks, and those blanks are removed before the dots are added.
    const Case cases[] = {
        {" ", "Text"},
        {"   Anchor A  ", "Text (\"Anchor A\")"},
        {"Thirteen char", "Text (\"Thirteen char\")"},
        {"Sixteen charactr", "Text (\"Sixteen ch...\")"},
        {"Main      line of the system", "Text (\"Main...\")"},
    };
    for (const Case& c : cases)
    {
        AnnotationWorld w;
        auto* t = w.Make<CText>();
        // Written to the field directly, since SetText would already trim the end and GetName has
        // to cope with blanks itself.
        t->m_sText = c.text;
        EXPECT_EQ(t->GetName(true), c.name) << c.text;
    }
}

TEST(TextItem, BoxIsTheMeasuredTextGrownByBorderAndMargin)
{
    struct Case
    {
        const char* what;
        int border, background, zoom, rotation;
        int grow;   // on every side, in client pixels
    };
    // Growth is border plus margin, both scaled by the zoom. At 200 % a border of 3 gives 6 and
    // the margin of 4 gives 8, together 14. At 25 % the margin shrinks to 1, and the border of 1
    // stays 1 instead of vanishing. Without border or background there is no margin either.
    const Case cases[] = {
        {"plain", 0, 0xFFFFFF, 100, 90, 0},
        {"border 2: 2 + a margin of 4", 2, 0xFFFFFF, 100, 90, 6},
        {"background alone: the margin", 0, 0xFF, 100, 90, 4},
        {"border 1 at 25 %: 1 + margin 1", 1, 0xFFFFFF, 25, 90, 2},
        {"border 3 at 200 %", 3, 0xFF, 200, 90, 14},
        {"turned to read upward", 2, 0xFFFFFF, 100, 0, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        w.Zoom(c.zoom);
        auto* t = MakeText(w, "Belay station");
        t->m_iBorderSize = c.border;
        t->m_iBackgroundColor = c.background;
        t->SetRotation(c.rotation);
        t->RefreshGeometry(true);
        // Taken at the zoom set above, so text and box are compared at the same scale.
        const CSize m = Measure(w, t);
        // Without a real measure the sums below could hold for a box that never saw the text.
        ASSERT_GT(m.cx, 10);
        ASSERT_GT(m.cy, 2);
        const CRect r = t->m_box.GetBoundingRect();
        const bool bUpright = c.rotation == 90;
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.top, 0);
        // For a text that reads upward the measured height becomes the width of the box, and the
        // other way round.
        EXPECT_EQ(r.right, (bUpright ? m.cx : m.cy) + 2 * c.grow);
        EXPECT_EQ(r.bottom, (bUpright ? m.cy : m.cx) + 2 * c.grow);
    }
}

// SetText trims the blanks to an empty string, which has nothing to measure, so the box of the
// former text stays. A blank text read from a record is treated differently: it becomes "Empty
// Text".
TEST(TextItem, BlankTextKeepsItsBox)
{
    AnnotationWorld w;
    auto* t = MakeText(w, "Haul line");
    const CBox before = t->m_box;
    t->SetText("   ");
    EXPECT_EQ(t->m_sText, "");
    EXPECT_EQ(t->m_box, before);
    EXPECT_EQ(t->GetName(true), "Text");
}

// SetFontSize holds one point of the box still, chosen by the alignment: the middle of the left
// side, the centre, or the middle of the right side. The row at 45 degrees shows that the side is
// that of the turned box, not of its bounding rectangle.
TEST(TextItem, SizeChangesKeepTheAlignmentsSide)
{
    struct Case
    {
        int alignment;
        int rotation;
    };
    for (const Case& c : {Case{ALIGNMENT_LEFT, 90}, Case{ALIGNMENT_CENTER, 90}, Case{ALIGNMENT_RIGHT, 90},
                          Case{ALIGNMENT_RIGHT, 45}})
    {
        SCOPED_TRACE(testing::Message() << "alignment " << c.alignment << " at " << c.rotation);
        AnnotationWorld w;
        auto* t = MakeText(w, "Anchor sling", 400, 400);
        t->m_enumAlignment = c.alignment;
        t->SetRotation(c.rotation);
        t->RefreshGeometry(true);
        const CBox before = ClientBox(t);
        t->SetFontSize(24);
        const CBox after = ClientBox(t);
        EXPECT_EQ(w.Setting("Text Font Size"), 24);
        // The box must really have grown, or an unmoved side would prove nothing.
        EXPECT_GT(annotation::BoxWidth(after), annotation::BoxWidth(before));
        // One pixel either way is allowed, as corners are rounded to whole client pixels.
        auto near = [](CPoint a, CPoint b) { return std::abs(a.x - b.x) <= 1 && std::abs(a.y - b.y) <= 1; };
        switch (c.alignment)
        {
        case ALIGNMENT_LEFT:
            EXPECT_TRUE(near(annotation::MidPoint(after.m_pt1, after.m_pt4), annotation::MidPoint(before.m_pt1, before.m_pt4)));
            break;
        case ALIGNMENT_CENTER: EXPECT_TRUE(near(after.GetCenter(), before.GetCenter())); break;
        default:
            EXPECT_TRUE(near(annotation::MidPoint(after.m_pt2, after.m_pt3), annotation::MidPoint(before.m_pt2, before.m_pt3)));
            break;
        }
    }

    // A border or a background keeps the centre, and is remembered.
    AnnotationWorld w;
    auto* t = MakeText(w, "Anchor sling", 400, 400);
    // Right alignment is set on purpose: if the border used the alignment's side as the font size
    // does, the centre would move.
    t->m_enumAlignment = ALIGNMENT_RIGHT;
    const CPoint centre = ClientBox(t).GetCenter();
    t->SetBorderSize(4);
    EXPECT_LE(std::abs(ClientBox(t).GetCenter().x - centre.x), 1);
    EXPECT_LE(std::abs(ClientBox(t).GetCenter().y - centre.y), 1);
    t->SetBackgroundColor(0xFF);
    EXPECT_LE(std::abs(ClientBox(t).GetCenter().x - centre.x), 1);
    EXPECT_EQ(w.Setting("Text Border Size"), 4);
    EXPECT_EQ(w.Setting("Text Background Color"), 0xFF);
    t->SetTextColor(0xFF00);
    EXPECT_EQ(w.Setting("Text Color"), 0xFF00);
    // Unchanged values write nothing.
    w.Store("Text Font Size", 7);
    // The text still has size 12, so a needless write would replace the 7.
    t->SetFontSize(t->m_iFontSize);
    EXPECT_EQ(w.Setting("Text Font Size"), 7);
}

TEST(TextItem, SettingTheTextTrimsItsEndAndReloadsTheSelectionPane)
{
    AnnotationWorld w;
    kvtest::CountingSelectionPane pane;
    // The frame holds a plain pointer to this local object.
    w.frame.m_pSelectionPane = &pane;
    auto* t = w.Make<CText>();
    t->SetText("  Tensioned line \t\n");
    // Blanks, tab and line end go from the end only; the two leading blanks belong to the text.
    EXPECT_EQ(t->m_sText, "  Tensioned line");
    EXPECT_EQ(pane.m_iUpdates, 1);
    // After trimming this equals the present text, so the pane is not reloaded. The comparison
    // therefore has to come after the trim.
    t->SetText("  Tensioned line  ");
    EXPECT_EQ(pane.m_iUpdates, 1);
    // The pane is destroyed before the world, being declared later, so the frame must let go of it
    // first.
    w.frame.m_pSelectionPane = nullptr;
}

TEST(TextItem, PaneTextsAndAnchors)
{
    AnnotationWorld w;
    const char* weights[] = {"Normal", "Bold", "Extra Bold"};
    const char* alignments[] = {"Left", "Center", "Right"};
    for (int i = 0; i < 3; ++i)
    {
        // The position in the array is the stored value, which ties the words of the pane to the
        // numbers in the records.
        EXPECT_EQ(CText::GetFontWeightEnum(weights[i]), i);
        EXPECT_EQ(CText::GetFontWeightText(i), weights[i]);
        EXPECT_EQ(CText::GetAlignmentEnum(alignments[i]), i);
        EXPECT_EQ(CText::GetAlignmentText(i), alignments[i]);
    }
    // Checked before the bad values below, which do leave reports.
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(w.TakeAssertions(), 0);

    // The match is exact, including case. An unknown word falls back to 0, Normal or Left, and an
    // unknown number gives an empty string; both are logged.
    EXPECT_EQ(CText::GetFontWeightEnum("bold"), 0);
    EXPECT_TRUE(w.Logged("sFontWeight is invalid"));
    EXPECT_EQ(CText::GetAlignmentEnum("Middle"), 0);
    EXPECT_TRUE(w.Logged("sAlignment is invalid"));
    EXPECT_EQ(CText::GetFontWeightText(3), "");
    EXPECT_TRUE(w.Logged("Unhandled case (m_enumFontWeight)"));
    EXPECT_EQ(CText::GetAlignmentText(-1), "");
    EXPECT_TRUE(w.Logged("Unhandled case (m_enumAlignment)"));

    auto* t = w.Make<CText>();
    const int anchors[] = {ANCHOR_LEFT, ANCHOR_CENTER, ANCHOR_RIGHT};
    for (int i = 0; i < 3; ++i)
    {
        t->m_enumAlignment = i;
        EXPECT_EQ(t->GetStationaryPointFromTextAlignment(), anchors[i]);
        // The stored values 0, 1 and 2 equal the Windows styles for left, centre and right, such
        // as ES_LEFT, ES_CENTER and ES_RIGHT.
        EXPECT_EQ(t->GetAlignmentWindowsStyle(), i);
    }
    // An alignment outside the table anchors at the left, with a message shown to the user as well
    // as a log entry.
    t->m_enumAlignment = 5;
    EXPECT_EQ(t->GetStationaryPointFromTextAlignment(), ANCHOR_LEFT);
    EXPECT_TRUE(w.Logged("Unhandled case (GetAlignmentEnum())"));
    EXPECT_TRUE(w.Shown("An \"invalid case\" error occurred."));
    EXPECT_EQ(t->GetAlignmentWindowsStyle(), 0);
}

TEST(TextItem, SelectionFrameStandsOutForBorderAndBackground)
{
    AnnotationWorld w;
    auto* t = w.Make<CText>();
    EXPECT_EQ(t->GetTextFrameInflation(), 0);
    // Set directly with no refresh, so the inflation has to be worked out from the fields at the
    // time of the call: 2 for this border, 4 once a background joins it.
    t->m_iBorderSize = 1;
    EXPECT_EQ(t->GetTextFrameInflation(), 2);
    t->m_iBackgroundColor = 0xFF;
    EXPECT_EQ(t->GetTextFrameInflation(), 4);
}

TEST(TextDrawing, BorderBackgroundAndText)
{
    // Grey, so that a white fill or a white border can be told from a place where nothing was
    // drawn.
    constexpr COLORREF GREY = RGB(200, 200, 200);
    struct Case
    {
        const char* what;
        int border, borderColor, background;
        bool edgeInked, insideInked;
        COLORREF inside;
    };
    // White as background normally means none, yet inside a black border it is painted. With a
    // white border it is not, and the grey shows through. Colours hold red in the low byte, so
    // 0xFF is RGB(255, 0, 0).
    const Case cases[] = {
        {"plain text draws no box", 0, 0, 0xFFFFFF, false, false, GREY},
        {"a black border stands on white", 2, 0, 0xFFFFFF, true, true, RGB(255, 255, 255)},
        {"a white border alone has no fill", 2, 0xFFFFFF, 0xFFFFFF, true, false, GREY},
        {"a background", 0, 0, 0xFF, true, true, RGB(255, 0, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        ViewCanvas canvas(w.view, 400, 200, GREY);
        auto* t = MakeText(w, "Rescue load", 50, 50);
        t->m_iBorderSize = c.border;
        t->m_iBorderColor = c.borderColor;
        t->m_iBackgroundColor = c.background;
        t->Draw();
        canvas.End();
        // The box starts at 0, 0 relative to the item, so the place of 50 is added to get canvas
        // pixels.
        const CRect r = t->m_box.GetBoundingRect();
        const int right = 50 + r.right;
        const int bottom = 50 + r.bottom;
        EXPECT_EQ(!canvas.IsBackground(50, 50), c.edgeInked);
        // Just inside the border, left of the text, on the margin.
        const int inset = c.border + 1;
        EXPECT_EQ(!canvas.IsBackground(50 + inset, 50 + inset), c.insideInked);
        EXPECT_TRUE(canvas.Is(50 + inset, 50 + inset, c.inside));
        // The text itself is dark, and nothing lies outside the box.
        EXPECT_GT(canvas.CountInked(50 + c.border + 2, 52, right - 2, bottom - 2), 0);
        // Ink alone could be the fill, so pixels close to black are counted too; the tolerance of
        // 60 takes in softened glyph edges.
        int dark = 0;
        for (int y = 50; y < bottom; ++y)
            for (int x = 50; x < right; ++x)
                dark += canvas.Is(x, y, RGB(0, 0, 0), 60) ? 1 : 0;
        EXPECT_GT(dark, 20);
        EXPECT_EQ(canvas.CountInked(0, 0, 400, 49), 0);
        EXPECT_EQ(canvas.CountInked(right + 1, 0, 400, 200), 0);
        EXPECT_EQ(canvas.CountInked(0, bottom + 1, 400, 200), 0);
    }
}

TEST(TextDrawing, TurnedTextStandsInItsTurnedBox)
{
    AnnotationWorld w;
    ViewCanvas canvas(w.view, 300, 300, RGB(255, 255, 255));
    auto* t = MakeText(w, "Tag line", 100, 50);
    t->SetRotation(0);   // reads upward
    t->Draw();
    canvas.End();
    const CRect r = t->m_box.GetBoundingRect();
    // "Tag line" is far longer than high, so reading upward its box must be more than twice as
    // high as wide.
    EXPECT_GT(r.bottom - r.top, 2 * (r.right - r.left));
    EXPECT_GT(canvas.CountInked(100, 50, 100 + r.right, 50 + r.bottom), 20);
    // The strips left of, right of and below the box stay empty, which fails if the glyphs turn
    // about a point other than the one the box uses.
    EXPECT_EQ(canvas.CountInked(0, 0, 99, 300), 0);
    EXPECT_EQ(canvas.CountInked(101 + r.right, 0, 300, 300), 0);
    EXPECT_EQ(canvas.CountInked(0, 51 + r.bottom, 300, 300), 0);
}
