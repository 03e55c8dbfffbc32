// A committed property value that changes how an item looks shows at the very next paint, whatever
// asked for that paint: the item tells of its own change, so a paint that begins from the view's
// kept drawing of the workspace (the window uncovered, before the edit's own redraw) draws it.
#include "view/ViewPaintWorld.h"
#include "support/KeptPaints.h"

#include "editing_ui/PropertyEdits.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace kvtest;

namespace {

// The 2:1 haul with a text, a rectangle, a line and an arrow beside it.
struct LookWorld : ViewPaintWorld, KeptPaints<LookWorld>
{
    // The four extra items stand in one column at x = 600, at least 120 apart in y, next to the
    // scene read from the text file. The edits below reach them through these pointers and reach
    // the rope and pulley by their names in that scene.
    LookWorld()
    {
        Build(SceneText("haul-2to1.txt"));
        pText = Place<CText>(CPoint(600, 100));
        pText->SetText("Haul\r\nhere, slowly");
        pRectangle = Place<CShapeRectangle>(CPoint(600, 230));
        pLine = Place<CShapeLine>(CPoint(600, 350));
        pArrow = Place<CArrow>(CPoint(600, 470));
    }
    // The position is set before the two updates, so that both run with the item at its final
    // place.
    template <class T>
    T* Place(CPoint pt)
    {
        T* p = Add<T>();
        p->m_ptPosition = pt;
        p->UpdateMidlineAndRopePoints();
        p->UpdateMainImageBox();
        return p;
    }

    // Cairo may hold back drawing, so the surface is flushed before its memory is read. The copy
    // takes stride times height bytes, row padding included, and stays valid when the next paint
    // overwrites the canvas.
    std::vector<unsigned char> Pixels()
    {
        cairo_surface_t* s = cairo_get_target(canvas.Context());
        cairo_surface_flush(s);
        const unsigned char* p = cairo_image_surface_get_data(s);
        return {p, p + cairo_image_surface_get_stride(s) * kHeight};
    }

    CText* pText = nullptr;
    CShapeRectangle* pRectangle = nullptr;
    CShapeLine* pLine = nullptr;
    CArrow* pArrow = nullptr;
};

// One edit and the item it goes to. A colour row fills crColour and leaves sText empty; the other
// rows fill sText only.
struct LookEdit
{
    PropId id;
    std::function<CTool*(LookWorld&)> fnItem;
    const char* sText = "";
    COLORREF crColour = 0;
};

CTool* Text(LookWorld& w) { return w.pText; }
CTool* Rectangle(LookWorld& w) { return w.pRectangle; }
CTool* Line(LookWorld& w) { return w.pLine; }
CTool* Arrow(LookWorld& w) { return w.pArrow; }
CTool* Rope(LookWorld& w) { return w.builder.Find("main"); }
CTool* Pulley(LookWorld& w) { return w.builder.Find("pulley"); }

TEST(PropertyEditsDrawn, EveryLookEditShowsAtTheNextPaint)
{
    // A COLORREF keeps red in its lowest byte, so 0x0000FF is red and not blue.
    const COLORREF kRed = 0x0000FF;
    const COLORREF kGreen = 0x00C000;
    const std::vector<LookEdit> edits = {
        {PROP_TEXT, Text, "Haul\\nthere"},
        {PROP_FONT_SIZE, Text, "20"},
        {PROP_FONT_WEIGHT, Text, "Extra Bold"},
        {PROP_ALIGNMENT, Text, "Right"},
        {PROP_TEXT_COLOR, Text, "", kRed},
        {PROP_BORDER_SIZE, Text, "3"},
        {PROP_BORDER_COLOR, Text, "", kRed},
        {PROP_BACKGROUND_COLOR, Text, "", kGreen},
        {PROP_ROTATION, Text, "30"},
        {PROP_LINE_WIDTH, Rectangle, "6"},
        {PROP_LINE_COLOR, Rectangle, "", kRed},
        {PROP_LINE_STYLE, Rectangle, "Dotted"},
        {PROP_FILL_COLOR, Rectangle, "", kGreen},
        {PROP_SIZE, Rectangle, "150%"},
        {PROP_ARROWHEADS, Line, "Both"},
        {PROP_LINE_WIDTH, Line, "7"},
        {PROP_LINE_COLOR, Line, "", kRed},
        {PROP_STEM_WIDTH, Arrow, "Widest"},
        {PROP_HEAD_LENGTH, Arrow, "Longest"},
        {PROP_ARROW_STYLE, Arrow, "Straight"},
        {PROP_OPACITY, Arrow, "40%"},
        {PROP_FILL_COLOR, Arrow, "", kGreen},
        {PROP_ROPE_COLOR, Rope, "Red"},
        {PROP_ROPE_SIZE, Rope, "200%"},
        {PROP_ROTATION, Pulley, "90"},
        {PROP_SIZE, Pulley, "150%"},
        {PROP_OPACITY, Pulley, "40%"},
        {PROP_FLIPPED, Pulley, "Yes"},
    };
    for (const LookEdit& e : edits)
    {
        // A new world for each edit keeps one edit's look from leaking into the next comparison.
        LookWorld w;
        CTool* p = e.fnItem(w);
        ASSERT_NE(p, nullptr) << e.id;
        // The first paint serves twice: its pixels are the look before the edit, and it leaves the
        // kept layer that the paint after the edit starts from. Without that layer the comparison
        // below would prove nothing.
        const std::vector<unsigned char> before = w.PaintKept();
        ASSERT_TRUE(w.view.HasPaintLayer());
        CPropertyEdit edit;
        edit.m_id = e.id;
        edit.m_sText = e.sText;
        edit.m_crColour = e.crColour;
        ApplyPropertyEdit(p, edit, UNITS_LB);
        // Painted before the full one, so that this is the very next paint after the edit. The
        // full paint then gives the look to compare with.
        const std::vector<unsigned char> kept = w.PaintKept();
        const std::vector<unsigned char> everything = w.PaintEverything();
        const wxString sName = GetPropertyDef(e.id).m_sLabel + " of " + (p->IsText() ? "the text" : p->GetName(true));
        // This guards the next check: an edit with no visible effect would make the kept and full
        // paints equal even if the item had told nobody of its change.
        EXPECT_FALSE(everything == before) << sName << ": the edit changed nothing the test can see";
        EXPECT_TRUE(kept == everything) << sName << ": the kept drawing was shown";
        EXPECT_TRUE(w.messages.shown.empty()) << sName << ": " << w.messages.LastText();
    }
}

}
