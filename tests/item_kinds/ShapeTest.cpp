// Shapes and the arrow as items: what a new one looks like, the styles they remember, their
// setters, image boxes, sizing limits and sizing by handle.
#include "item_kinds/AnnotationTestWorld.h"

#include "item_kinds/Arrow.h"
#include "item_kinds/ShapeEllipse.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/ShapeWaterSpray.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using kvtest::AnnotationWorld;

namespace {

using Maker = std::function<CShape*(AnnotationWorld&)>;

// Wraps the creation of one kind in a function that a table can hold. Nothing is made until a test
// calls it, so the item is created in that case's own world, after its settings and zoom have been
// prepared.
template <class T>
Maker MakerOf()
{
    return [](AnnotationWorld& w) -> CShape* { return w.Make<T>(); };
}

// A shape box with its top-left corner at the origin, which is where SetShapeBox expects it; a box
// placed elsewhere is recorded as an assertion.
CBox Box(int w, int h) { return CBox(0, 0, w, h); }

}

TEST(ShapeKinds, NewItemsTakeTheirKindsSettings)
{
    struct Case
    {
        const char* kind;
        Maker make;
        int typeId;
        const char* name;
        const char* keywords;
        int insertCmd;
        const char* help;
        unsigned categories;
        unsigned industries;
        int rotationAnchor;
        int sizingAnchor;
        double minOpacity;
        double opacity;
        bool alwaysShowOpacity;
        int boxW, boxH;
        int borderWidth;
        int borderColor;
        int background;
    };
    const Case cases[] = {
        {"ellipse", MakerOf<CShapeEllipse>(), 211, "Shape (ellipse)", "circle", 34123, "gear_shapes.php", 0x20, 0x2,
         0, 0, 0.0, 1.0, true, 100, 100, 2, 0, 0xFFFFFF},
        {"box", MakerOf<CShapeRectangle>(), 153, "Shape (box)", "rectangle square", 34131, "gear_shapes.php", 0x20,
         0x2, 0, 1, 0.0, 1.0, true, 100, 100, 2, 0, 0xFFFFFF},
        {"line", MakerOf<CShapeLine>(), 152, "Shape (line)", "arrow", 34130, "gear_shapes.php", 0x20, 0x2, 1, 1, 0.2,
         1.0, false, 100, 100, 2, 0, 0xFFFFFF},
        {"spray", MakerOf<CShapeWaterSpray>(), 157, "Water Spray", "fire", 34137, "fire_spray.php", 0x200, 0x1, 2, 2,
         0.2, 0.3, true, 100, 100, 2, 0, 0xFFFFFF},
        {"arrow", MakerOf<CArrow>(), 148, "Arrow (customizable)", "", 34120, "gear_arrows.php", 0x20, 0x2, 3, 1, 0.2,
         1.0, true, 104, 29, 0, 0, 0},
    };
    // Each case gets a new world, because making an item writes its styles back to the settings
    // and would otherwise influence the kinds made after it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        AnnotationWorld w;
        CShape* s = c.make(w);
        EXPECT_EQ(s->m_iBuiltInIconImageResourceID, c.typeId);
        EXPECT_EQ(s->m_sName, c.name);
        EXPECT_EQ(s->m_sKeywords, c.keywords);
        EXPECT_EQ(s->m_iInsertIDCmd, c.insertCmd);
        EXPECT_EQ(s->m_sHelpURL, c.help);
        EXPECT_TRUE(s->m_bHasHelpURL);
        EXPECT_EQ(s->m_uiGearCategories, c.categories);
        EXPECT_EQ(s->m_uiIndustries, c.industries);
        EXPECT_EQ(s->m_iRotationAnchor, c.rotationAnchor);
        EXPECT_EQ(s->m_iSizingAnchor, c.sizingAnchor);
        EXPECT_DOUBLE_EQ(s->m_dMinimumOpacity, c.minOpacity);
        EXPECT_DOUBLE_EQ(s->m_dOpacity, c.opacity);
        EXPECT_EQ(s->m_bAlwaysDisplayOpacityProperty, c.alwaysShowOpacity);
        EXPECT_EQ(s->GetShapeBoxWidth(), c.boxW);
        EXPECT_EQ(s->GetShapeBoxHeight(), c.boxH);
        EXPECT_EQ(s->GetBorderWidth(), c.borderWidth);
        EXPECT_EQ(s->GetBorderColor(), c.borderColor);
        EXPECT_EQ(s->GetBackgroundColor(), c.background);
        EXPECT_EQ(s->GetBorderStyle(), LINE_STYLE_SOLID);
        EXPECT_TRUE(s->IsShape());
        EXPECT_FALSE(s->m_bListInGearReport);
        EXPECT_FALSE(s->m_bAllowFlipping);
        EXPECT_FALSE(s->m_bKeepAspectRatio);
        EXPECT_EQ(s->m_iUserSizingPercentageWidth, 100);
        EXPECT_EQ(s->m_iUserSizingPercentageHeight, 100);
        EXPECT_EQ(s->m_iBuiltInMainImageResourceID, -1);
        // The image size is taken from the shape box, so a new arrow reports 104 by 29 and the
        // other kinds 100 by 100.
        EXPECT_EQ(s->m_iImageWidth, c.boxW);
        EXPECT_EQ(s->m_iImageHeight, c.boxH);
    }
}

TEST(ShapeKinds, KindFlags)
{
    AnnotationWorld w;
    auto* line = w.Make<CShapeLine>();
    EXPECT_FALSE(line->m_bAllowStickRotator);
    // A line's height on screen is its border thickness, so there is no height to drag and no
    // proportion to keep.
    EXPECT_FALSE(line->CanSizeHeight());
    EXPECT_FALSE(line->CanSizeProportionally());
    EXPECT_TRUE(line->CanSizeWidth());
    EXPECT_EQ(line->m_enumArrowheads, ARROWHEADS_NONE);

    auto* spray = w.Make<CShapeWaterSpray>();
    EXPECT_FALSE(spray->m_bShowInterlocked);
    EXPECT_TRUE(spray->m_bTurnsToLinkedGear);
    EXPECT_EQ(spray->m_enumConnectionSound, SOUND_NONE);
    const CLinkspot& nozzle = spray->m_oLinkspots.m_aLinkspot[0];
    EXPECT_TRUE(nozzle.m_bDefined);
    EXPECT_TRUE(nozzle.m_bOpens);
    EXPECT_EQ(nozzle.m_iAngle, 270);
    EXPECT_EQ(nozzle.m_iAlignmentMin, 5);
    EXPECT_EQ(nozzle.m_iAlignmentMax, -5);
    EXPECT_EQ(nozzle.m_iMaxLinks, 1);
    // The nozzle sits halfway down the left edge: a new spray is 100 high, which gives y = 50.
    EXPECT_EQ(nozzle.m_ptLocation, CPoint(0, 50));
    // All the linkspots are set to take a fire hose, including the unused ones, though only the
    // first counts as used.
    for (const CLinkspot& ls : spray->m_oLinkspots.m_aLinkspot)
        EXPECT_EQ(ls.m_enumConnectsTo, LINKSPOT_CONNECTS_TO_FIRE_HOSE);
    EXPECT_EQ(spray->m_oLinkspots.GetUsedCount(), 1);

    // The nozzle follows the box's height.
    spray->SetShapeBox(Box(300, 71));
    // Moves the linkspot to fit the new box. Half of 71 is 35.5, which rounds up to 36.
    spray->UpdateMidlineAndRopePoints();
    EXPECT_EQ(spray->m_oLinkspots.m_aLinkspot[0].m_ptLocation, CPoint(0, 36));

    auto* arrow = w.Make<CArrow>();
    EXPECT_EQ(arrow->m_enumArrowStemWidth, ARROW_STEM_MEDIUM);
    EXPECT_EQ(arrow->m_enumArrowHeadLength, ARROW_HEAD_MEDIUM);
    EXPECT_EQ(arrow->m_enumArrowStyle, ARROW_STYLE_TAPERED);
    EXPECT_EQ(w.TakeAssertions(), 0) << w.Log();
}

TEST(ShapeKinds, RememberedStylesStartTheNextItemAndAreWrittenBack)
{
    struct Case
    {
        const char* what;
        // The settings present before the item is made; the last list holds what they must be once
        // it exists. No setter is called in between, so whatever was written came from making the
        // item.
        std::vector<std::pair<const char*, int>> stored;
        Maker make;
        std::function<void(CShape*)> check;
        std::vector<std::pair<const char*, int>> written;
    };
    // A stored value is corrected before it is used, and the corrected value is written back: a
    // shape width of 99 becomes 10, a line width of 0 becomes 1, an arrow opacity of 0 becomes 0.2
    // and is stored as 20, and the colour 0x7F0000FF loses its top byte and becomes 0xFF.
    const Case cases[] = {
        {"shape styles", {{"Shape Border Width", 5}, {"Shape Border Color", 0xFF}, {"Shape Background Color", 0xFF00}},
         MakerOf<CShapeRectangle>(),
         [](CShape* s) {
             EXPECT_EQ(s->GetBorderWidth(), 5);
             EXPECT_EQ(s->GetBorderColor(), 0xFF);
             EXPECT_EQ(s->GetBackgroundColor(), 0xFF00);
         },
         {{"Shape Border Width", 5}, {"Shape Border Color", 0xFF}, {"Shape Background Color", 0xFF00}}},
        {"nothing stored", {}, MakerOf<CShapeEllipse>(), [](CShape*) {},
         {{"Shape Border Width", 2}, {"Shape Border Color", 0}, {"Shape Background Color", 0xFFFFFF}}},
        {"a width beyond the shape's range", {{"Shape Border Width", 99}}, MakerOf<CShapeEllipse>(),
         [](CShape* s) { EXPECT_EQ(s->GetBorderWidth(), 10); }, {{"Shape Border Width", 10}}},
        {"line styles apart", {{"Line Shape Border Width", 7}, {"Line Shape Border Color", 0xFF0000}},
         MakerOf<CShapeLine>(),
         [](CShape* s) {
             EXPECT_EQ(s->GetBorderWidth(), 7);
             EXPECT_EQ(s->GetBorderColor(), 0xFF0000);
         },
         {{"Line Shape Border Width", 7}, {"Shape Border Width", 2}}},
        {"a line of width 0 is raised to 1", {{"Line Shape Border Width", 0}}, MakerOf<CShapeLine>(),
         [](CShape* s) { EXPECT_EQ(s->GetBorderWidth(), 1); }, {{"Line Shape Border Width", 1}}},
        {"spray opacity in percent", {{"Last Water Spray Opacity", 45}}, MakerOf<CShapeWaterSpray>(),
         [](CShape* s) { EXPECT_DOUBLE_EQ(s->m_dOpacity, 0.45); }, {{"Last Water Spray Opacity", 45}}},
        {"arrow styles", {{"Arrow Opacity", 40}, {"Arrow Border Width", 3}, {"Arrow Background Color", 0xFF}},
         MakerOf<CArrow>(),
         [](CShape* s) {
             EXPECT_DOUBLE_EQ(s->m_dOpacity, 0.4);
             EXPECT_EQ(s->GetBorderWidth(), 3);
             EXPECT_EQ(s->GetBackgroundColor(), 0xFF);
         },
         {{"Arrow Opacity", 40}, {"Arrow Border Width", 3}, {"Arrow Border Color", 0}}},
        {"an arrow opacity of 0 gives the minimum", {{"Arrow Opacity", 0}}, MakerOf<CArrow>(),
         [](CShape* s) { EXPECT_DOUBLE_EQ(s->m_dOpacity, 0.2); }, {{"Arrow Opacity", 20}}},
        {"colours keep their three bytes", {{"Shape Border Color", static_cast<int>(0x7F0000FF)}},
         MakerOf<CShapeRectangle>(), [](CShape* s) { EXPECT_EQ(s->GetBorderColor(), 0xFF); },
         {{"Shape Border Color", 0xFF}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        // The settings must be stored before the item is made, since it reads them only while it
        // is being created.
        for (const auto& [key, value] : c.stored)
            w.Store(key, value);
        c.check(c.make(w));
        for (const auto& [key, value] : c.written)
            EXPECT_EQ(w.Setting(key), value) << key;
    }
}

TEST(ShapeKinds, StyleSettersRememberUnderTheirKindsKeys)
{
    enum Setter { WIDTH, COLOR, BACKGROUND, STYLE };
    struct Case
    {
        const char* what;
        Maker make;
        Setter setter;
        int value;
        bool remember;
        int member;
        const char* key;
        int keyAfter;   // 9: the value stored before, left alone
    };
    // Lines and arrows keep their borders under keys of their own, apart from the shape keys. The
    // background differs: an arrow has its own key, but a line shares the shape's.
    const Case cases[] = {
        {"shape width", MakerOf<CShapeEllipse>(), WIDTH, 4, true, 4, "Shape Border Width", 4},
        {"shape width, not remembered", MakerOf<CShapeEllipse>(), WIDTH, 4, false, 4, "Shape Border Width", 9},
        {"shape colour", MakerOf<CShapeRectangle>(), COLOR, 0xFF, true, 0xFF, "Shape Border Color", 0xFF},
        {"shape background", MakerOf<CShapeWaterSpray>(), BACKGROUND, 0xFF, true, 0xFF, "Shape Background Color",
         0xFF},
        {"line width raised to 1", MakerOf<CShapeLine>(), WIDTH, 0, true, 1, "Line Shape Border Width", 1},
        {"line width unchanged is still remembered", MakerOf<CShapeLine>(), WIDTH, 2, true, 2,
         "Line Shape Border Width", 2},
        {"line colour", MakerOf<CShapeLine>(), COLOR, 0xFF, true, 0xFF, "Line Shape Border Color", 0xFF},
        {"line background is a shape's", MakerOf<CShapeLine>(), BACKGROUND, 0xFF, true, 0xFF,
         "Shape Background Color", 0xFF},
        {"arrow width", MakerOf<CArrow>(), WIDTH, 3, true, 3, "Arrow Border Width", 3},
        {"arrow colour", MakerOf<CArrow>(), COLOR, 0xFF, true, 0xFF, "Arrow Border Color", 0xFF},
        {"arrow background", MakerOf<CArrow>(), BACKGROUND, 0xFF00, true, 0xFF00, "Arrow Background Color", 0xFF00},
        {"arrow leaves the shape keys", MakerOf<CArrow>(), WIDTH, 3, true, 3, "Shape Border Width", 9},
        {"the border style is never remembered", MakerOf<CShapeRectangle>(), STYLE, LINE_STYLE_DASHED, true,
         LINE_STYLE_DASHED, "Shape Border Style", 9},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        CShape* s = c.make(w);
        // Stored after the item is made, because making it writes the keys and would overwrite the
        // marker. A 9 found at the end therefore means that the setter did not touch the key.
        w.Store(c.key, 9);
        switch (c.setter)
        {
        case WIDTH:
            s->SetBorderWidth(c.value, c.remember);
            // The member can differ from the value passed in: a line given width 0 keeps 1, and 1
            // is also what it remembers.
            EXPECT_EQ(s->GetBorderWidth(), c.member);
            break;
        case COLOR:
            s->SetBorderColor(c.value, c.remember);
            EXPECT_EQ(s->GetBorderColor(), c.member);
            break;
        case BACKGROUND:
            s->SetBackgroundColor(c.value, c.remember);
            EXPECT_EQ(s->GetBackgroundColor(), c.member);
            break;
        case STYLE:
            // The border style setter takes no remember argument, so the case's flag has no effect
            // here and the key must still hold 9.
            s->SetBorderStyle(c.value);
            EXPECT_EQ(s->GetBorderStyle(), c.member);
            break;
        }
        EXPECT_EQ(w.Setting(c.key), c.keyAfter);
    }
}

TEST(ShapeKinds, UnchangedValuesAreNotRememberedByPlainShapes)
{
    AnnotationWorld w;
    CShape* s = w.Make<CShapeRectangle>();
    w.Store("Shape Border Width", 9);
    // A new rectangle already has width 2, so this changes nothing and the stored 9 stays, even
    // though remembering was asked for.
    s->SetBorderWidth(2, true);
    EXPECT_EQ(w.Setting("Shape Border Width"), 9);
    CShape* a = w.Make<CArrow>();
    w.Store("Arrow Border Width", 9);
    // An arrow starts with width 0, so this is no change either, yet the key goes from 9 to 0.
    // Arrows remember what they are given whether or not it differs, as lines do.
    a->SetBorderWidth(0, true);
    EXPECT_EQ(w.Setting("Arrow Border Width"), 0);
}

TEST(ShapeKinds, SprayAndArrowRememberTheirOpacity)
{
    AnnotationWorld w;
    CShape* spray = w.Make<CShapeWaterSpray>();
    // Opacity is remembered without a flag, as a whole percentage: 0.45 is stored as 45, and the
    // next spray starts with 0.45 instead of its usual 0.3.
    spray->SetOpacity(0.45);
    EXPECT_EQ(w.Setting("Last Water Spray Opacity"), 45);
    EXPECT_DOUBLE_EQ(w.Make<CShapeWaterSpray>()->m_dOpacity, 0.45);

    CShape* arrow = w.Make<CArrow>();
    arrow->SetOpacity(0.7);
    EXPECT_EQ(w.Setting("Arrow Opacity"), 70);
    EXPECT_DOUBLE_EQ(w.Make<CArrow>()->m_dOpacity, 0.7);
}

TEST(ShapeGeometry, ImageBoxFollowsBoxSizingRotationAndZoom)
{
    struct Case
    {
        const char* what;
        Maker make;
        CBox shapeBox;
        int widthPct, heightPct, rotation, zoom;
        int borderWidth;   // the line's thickness
        CRect expected;    // bounding rectangle of the image box
    };
    // The sized box is 100 x 150 % = 150 wide and 60 x 50 % = 30 high. The line takes its height
    // from its thickness, 6, and ignores the box's 100. The arrow is 104 x 200 % x 50 % zoom = 104
    // wide, and its height of 14.5 rounds up to 15.
    const Case cases[] = {
        {"unsized", MakerOf<CShapeRectangle>(), Box(100, 100), 100, 100, 0, 100, 2, CRect(0, 0, 100, 100)},
        {"sized", MakerOf<CShapeRectangle>(), Box(100, 60), 150, 50, 0, 100, 2, CRect(0, 0, 150, 30)},
        {"turned a quarter", MakerOf<CShapeEllipse>(), Box(100, 60), 100, 100, 90, 100, 2, CRect(0, 0, 60, 100)},
        {"zoomed", MakerOf<CShapeEllipse>(), Box(100, 60), 100, 100, 0, 200, 2, CRect(0, 0, 200, 120)},
        {"a line is as high as it is thick", MakerOf<CShapeLine>(), Box(100, 100), 120, 100, 0, 100, 6,
         CRect(0, 0, 120, 6)},
        {"arrow at its percentages", MakerOf<CArrow>(), Box(104, 29), 200, 100, 0, 50, 0, CRect(0, 0, 104, 15)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        w.Zoom(c.zoom);
        CShape* s = c.make(w);
        s->SetShapeBox(c.shapeBox);
        // The setters are bypassed from here on, so the image box is out of date until
        // UpdateMainImageBox works it out from all these values together.
        s->m_iBorderWidth = c.borderWidth;
        s->m_iUserSizingPercentageWidth = c.widthPct;
        s->m_iUserSizingPercentageHeight = c.heightPct;
        s->m_iRotation = c.rotation;
        s->UpdateMainImageBox();
        // The rectangle starts at (0, 0) even after a quarter turn, which shows that m_box is kept
        // relative to the item's own corner and not to its place in the document.
        EXPECT_EQ(s->m_box.GetBoundingRect(), c.expected);
        // Sizing, rotation and zoom leave the image size alone: the box sized to 150 by 30 still
        // reports 100 by 60.
        EXPECT_EQ(s->m_iImageWidth, c.shapeBox.m_pt2.x);
        EXPECT_EQ(s->m_iImageHeight, c.shapeBox.m_pt3.y);
    }
}

TEST(ShapeGeometry, EmptyBoxIsReportedAndWidened)
{
    AnnotationWorld w;
    CShape* s = w.Make<CShapeRectangle>();
    // Only the width is zero, so only the width may be reported. The image box then uses a width
    // of 1 in its place and keeps the height of 50.
    s->SetShapeBox(Box(0, 50));
    s->UpdateMainImageBox();
    EXPECT_TRUE(w.Shown("Invalid shape width."));
    EXPECT_FALSE(w.Shown("Invalid shape height."));
    EXPECT_EQ(s->m_box.GetBoundingRect(), CRect(0, 0, 1, 50));

    // A box away from the origin is recorded and kept.
    w.TakeAssertions();
    s->SetShapeBox(CBox(5, 0, 10, 10));
    // A box that does not start at the origin causes one assertion but is not corrected, so code
    // that reads m_oShapeBox can still meet such a box.
    EXPECT_EQ(w.TakeAssertions(), 1);
    EXPECT_EQ(s->m_oShapeBox.m_pt1, CPoint(5, 0));
}

TEST(ShapeGeometry, SizingLimitsKeepShapesBetweenTenAndTwoThousandUnits)
{
    struct Case
    {
        Maker make;
        int w, h;
        int minW, minH, maxW, maxH;
    };
    // The limits are percentages rounded inward to steps of five. At 7 units wide, 10 units need
    // 142.9 %, so the minimum is 145, and 2000 units are 28571 %, so the maximum is 28570. At 3000
    // high, 2000 units are 66.7 %, which gives 65. The spray has a higher floor for its height,
    // 30, and an empty box still gets usable limits instead of a division by zero.
    const Case cases[] = {
        {MakerOf<CShapeRectangle>(), 100, 100, 10, 10, 2000, 2000},
        {MakerOf<CShapeRectangle>(), 7, 3000, 145, 5, 28570, 65},
        {MakerOf<CShapeRectangle>(), 0, 0, 10, 20, 20, 20},
        {MakerOf<CShapeLine>(), 300, 100, 5, 5, 665, 2000},
        {MakerOf<CShapeWaterSpray>(), 100, 100, 10, 30, 2000, 2000},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        AnnotationWorld w;
        CShape* s = c.make(w);
        s->SetShapeBox(Box(c.w, c.h));
        EXPECT_EQ(s->GetMinimumUserSizingPercentageWidth(), c.minW);
        EXPECT_EQ(s->GetMinimumUserSizingPercentageHeight(), c.minH);
        EXPECT_EQ(s->GetMaximumUserSizingPercentageWidth(), c.maxW);
        EXPECT_EQ(s->GetMaximumUserSizingPercentageHeight(), c.maxH);
    }
}

TEST(ShapeGeometry, ArrowSizingLimitsFollowItsHead)
{
    struct Case
    {
        int head, widthPct;
        int maxH, minH;
    };
    // The longer the head, the less the height may grow: at full width the limit falls from 241
    // for medium to 110 for longest. It also shrinks with the width. At 10 % the longest head
    // allows only 11, and the minimum, otherwise 20, drops to 11 so that it does not exceed the
    // maximum.
    const Case cases[] = {
        {ARROW_HEAD_MEDIUM, 100, 241, 20}, {ARROW_HEAD_SHORT, 50, 300, 20},  {ARROW_HEAD_LONG, 100, 150, 20},
        {ARROW_HEAD_LONGEST, 100, 110, 20}, {ARROW_HEAD_LONGEST, 10, 11, 11},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.head << " at " << c.widthPct);
        AnnotationWorld w;
        auto* a = w.Make<CArrow>();
        a->m_enumArrowHeadLength = c.head;
        a->m_iUserSizingPercentageWidth = c.widthPct;
        EXPECT_EQ(a->GetMaximumUserSizingPercentageHeight(), c.maxH);
        EXPECT_EQ(a->GetMinimumUserSizingPercentageHeight(), c.minH);
        EXPECT_EQ(a->GetMinimumUserSizingPercentageWidth(), 20);
        EXPECT_EQ(a->GetMaximumUserSizingPercentageWidth(), 1000);
    }
    AnnotationWorld w;
    auto* a = w.Make<CArrow>();
    // A head length outside the table gives a height limit of 100 and a log entry.
    a->m_enumArrowHeadLength = 7;
    EXPECT_EQ(a->GetMaximumUserSizingPercentageHeight(), 100);
    EXPECT_TRUE(w.Logged("Unhandled case (m_enumArrowHeadLength)"));
}

TEST(ShapeGeometry, ScaledBorderWidthAndVisibleStyle)
{
    struct Scaled
    {
        int width, zoom, expected;
    };
    // The width is multiplied by the zoom and rounded: 3 at 50 % is 1.5 and becomes 2. A border
    // that exists does not vanish, so 1 at 25 % stays 1, while a width of 0 stays 0 at 300 %.
    for (const Scaled& c : {Scaled{2, 100, 2}, Scaled{3, 50, 2}, Scaled{1, 25, 1}, Scaled{0, 300, 0}, Scaled{5, 300, 15}})
    {
        AnnotationWorld w;
        w.Zoom(c.zoom);
        CShape* s = w.Make<CShapeEllipse>();
        s->m_iBorderWidth = c.width;
        EXPECT_EQ(s->GetScaledBorderWidth(), c.expected) << c.width << " at " << c.zoom;
    }

    struct Style
    {
        const char* what;
        int width, color, background;
        double opacity;
        int widthAfter, colorAfter;
    };
    // A shape is left alone if its border or its fill can be seen. Otherwise a width of 0 is
    // raised to 1 and a white border turns black, but a width of 3 is kept. At opacity 0 the red
    // fill does not count as visible, so the border gets width 1 and keeps its colour, which is
    // not white.
    const Style styles[] = {
        {"visible border", 2, 0xFF, 0xFFFFFF, 1.0, 2, 0xFF},
        {"visible fill", 0, 0xFFFFFF, 0xFF, 1.0, 0, 0xFFFFFF},
        {"white on white", 0, 0xFFFFFF, 0xFFFFFF, 1.0, 1, 0},
        {"white border of width 3", 3, 0xFFFFFF, 0xFFFFFF, 1.0, 3, 0},
        {"fill at no opacity", 0, 0xFF, 0xFF, 0.0, 1, 0xFF},
    };
    for (const Style& c : styles)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        CShape* s = w.Make<CShapeRectangle>();
        s->m_iBorderWidth = c.width;
        s->m_iBorderColor = c.color;
        s->m_iBackgroundColor = c.background;
        s->m_dOpacity = c.opacity;
        s->EnsureVisibleStyle();
        EXPECT_EQ(s->GetBorderWidth(), c.widthAfter);
        EXPECT_EQ(s->GetBorderColor(), c.colorAfter);
    }
}

TEST(ShapeSizing, DraggingFoldsTheSizeIntoTheBox)
{
    AnnotationWorld w;
    CShape* s = w.Make<CShapeRectangle>();
    AnnotationWorld::PlaceAt(s, 100, 100);
    s->UpdateMainImageBox();
    // The bottom-right corner dragged 50 units to the right.
    s->DragSizer(3, CPoint(250, 200));
    // The drag makes the shape 150 % wide for a moment. That is then folded into the shape box,
    // 100 x 150 % = 150, and the percentage goes back to 100, so the size is not applied twice.
    EXPECT_EQ(s->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(s->m_iUserSizingPercentageHeight, 100);
    EXPECT_EQ(s->m_oShapeBox.m_pt2.x, 150);
    EXPECT_EQ(s->m_oShapeBox.m_pt3, CPoint(150, 100));
    // The opposite corner stayed.
    EXPECT_EQ(s->m_ptPosition.GetPoint(), CPoint(100, 100));
}

TEST(ShapeSizing, ShiftOnACornerMakesASquareFirst)
{
    AnnotationWorld w;
    CShape* s = w.Make<CShapeRectangle>();
    s->SetShapeBox(Box(100, 60));
    AnnotationWorld::PlaceAt(s, 100, 100);
    s->UpdateMainImageBox();
    // Shift has to be down before the drag starts, because DragSizer looks at the key while it
    // runs.
    w.messages.keysDown = {KvKey::Shift};
    CBox box;
    s->GetRotatedBox(&box, {.bClient = true});
    // Dragged to where the corner was: the square of the mean side is all that changes.
    s->DragSizer(3, box.m_pt3);
    // The sides 100 and 60 have a mean of 80, and both take that length. The percentages end at
    // 100 because the new size is held by the box.
    EXPECT_EQ(s->m_oShapeBox.m_pt3, CPoint(80, 80));
    EXPECT_EQ(s->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(s->m_iUserSizingPercentageHeight, 100);
}

TEST(ShapeSizing, LockedShapeKeepsItsBox)
{
    AnnotationWorld w;
    CShape* s = w.Make<CShapeEllipse>();
    s->m_iUserSizingPercentageWidth = 150;
    s->m_bLocked = true;
    // Without the lock this would make the box 150 wide and set the percentage back to 100. A
    // locked shape keeps both numbers as they were.
    s->ApplySizingToShapeBox();
    EXPECT_EQ(s->GetShapeBoxWidth(), 100);
    EXPECT_EQ(s->m_iUserSizingPercentageWidth, 150);
}

TEST(ShapeSizing, DefaultSizeAndRotation)
{
    AnnotationWorld w;
    CShape* s = w.Make<CShapeRectangle>();
    s->m_iUserSizingPercentageWidth = 150;
    s->m_dOpacity = 0.5;
    // For a plain shape only the rotation counts here. A width of 150 % and half opacity still
    // pass as default.
    EXPECT_TRUE(s->IsDefaultSizeAndRotation());
    s->m_iRotation = 30;
    EXPECT_FALSE(s->IsDefaultSizeAndRotation());

    auto* a = w.Make<CArrow>();
    AnnotationWorld::PlaceAt(a, 500, 500);
    a->UpdateMainImageBox();
    EXPECT_TRUE(a->IsDefaultSizeAndRotation());
    // An arrow has further conditions: its stem width and its head length must both be medium.
    // Each is changed alone, with the other at its default, so that neither can hide a missing
    // check of the other.
    a->m_enumArrowStemWidth = ARROW_STEM_WIDE;
    EXPECT_FALSE(a->IsDefaultSizeAndRotation());
    a->m_enumArrowStemWidth = ARROW_STEM_MEDIUM;
    a->m_enumArrowHeadLength = ARROW_HEAD_SHORT;
    EXPECT_FALSE(a->IsDefaultSizeAndRotation());

    // Everything the reset should restore is moved off its default first, along with the style,
    // which it should leave alone.
    a->m_enumArrowStemWidth = ARROW_STEM_WIDEST;
    a->m_enumArrowStyle = ARROW_STYLE_STRAIGHT;
    a->SetUserSizingPercentages(200, 150);
    a->SetRotation(45);
    a->SetOpacity(0.5);
    CBox before;
    a->GetRotatedBox(&before, {.bClient = true});
    a->SetDefaultSizeAndRotation();
    EXPECT_TRUE(a->IsDefaultSizeAndRotation());
    EXPECT_EQ(a->m_enumArrowStyle, ARROW_STYLE_STRAIGHT);
    // The reset also changes what the next arrow starts with: medium is stored as 1 for both stem
    // and head, and full opacity as 100.
    EXPECT_EQ(w.Setting("Arrow Stem Width"), 1);
    EXPECT_EQ(w.Setting("Arrow Head Length"), 1);
    EXPECT_EQ(w.Setting("Arrow Opacity"), 100);
    CBox after;
    a->GetRotatedBox(&after, {.bClient = true});
    // The arrow shrinks and turns back about its centre, not its corner. One unit of difference is
    // allowed for rounding.
    EXPECT_LE(std::abs(after.GetCenter().x - before.GetCenter().x), 1);
    EXPECT_LE(std::abs(after.GetCenter().y - before.GetCenter().y), 1);
}

TEST(ArrowTexts, ConversionsBothWays)
{
    struct Case
    {
        std::function<wxString(int)> toText;
        std::function<int(const wxString&)> toEnum;
        // The position of a text in this list is its enum value, so the order matters: Narrow is 0
        // and Widest is 3.
        std::vector<const char*> texts;
        const char* badValue;
        const char* badText;
    };
    const Case cases[] = {
        {CArrow::GetStemWidthString, CArrow::GetStemWidthEnum, {"Narrow", "Medium", "Wide", "Widest"},
         "Unhandled case (enumArrowStemWidth)", "Invalid sStemWidth"},
        {CArrow::GetHeadLengthString, CArrow::GetHeadLengthEnum, {"Short", "Medium", "Long", "Longest"},
         "Unhandled case (enumArrowHeadLength)", "Invalid sHeadLength"},
        {CArrow::GetStyleString, CArrow::GetStyleEnum, {"Straight", "Tapered"}, "Unhandled case (enumArrowStyle)",
         "Invalid sStyle"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.badText);
        AnnotationWorld w;
        for (int i = 0; i < static_cast<int>(c.texts.size()); ++i)
        {
            EXPECT_EQ(c.toText(i), c.texts[i]);
            EXPECT_EQ(c.toEnum(c.texts[i]), i);
        }
        EXPECT_TRUE(w.messages.shown.empty());
        // The first value past the end of the list gives an empty text and a log entry.
        EXPECT_EQ(c.toText(static_cast<int>(c.texts.size())), "");
        EXPECT_TRUE(w.Logged(c.badValue));
        // The match is case-sensitive, so the lower-case text counts as unknown. The fallback is 1
        // in each conversion: Medium for the stem and the head, Tapered for the style, the same
        // values a new arrow starts with.
        EXPECT_EQ(c.toEnum(wxString(c.texts[0]).Lower()), 1);
        EXPECT_TRUE(w.Logged(c.badText));
    }
    EXPECT_EQ(GetArrowheadsText(ARROWHEADS_BOTH), "Both");
    EXPECT_EQ(GetArrowheadsText(4), "");
}

TEST(ShapeGeometry, HitTestsFollowTheTurnedImageBox)
{
    struct Case
    {
        const char* what;
        Maker make;
        int rotation;
        int borderWidth;
        // The points lie on both sides of the edges. Right and bottom edges are exclusive: a box
        // from 100 that is 100 wide is hit at 199 but not at 200. Turned by 45 degrees, the box
        // spans about 141 units, so (101, 101) is inside its bounding rectangle but outside the
        // box itself.
        CPoint inside[2];
        CPoint outside[2];
    };
    // Each at (100, 100) with its default box: 100 by 100, or 104 by 29 for the arrow.
    const Case cases[] = {
        {"box", MakerOf<CShapeRectangle>(), 0, 2, {{100, 100}, {199, 199}}, {{200, 150}, {99, 150}}},
        {"box turned 45 degrees", MakerOf<CShapeRectangle>(), 45, 2, {{170, 170}, {120, 170}}, {{101, 101}, {239, 101}}},
        {"a line is as thick as its border", MakerOf<CShapeLine>(), 0, 4, {{150, 100}, {150, 103}}, {{150, 104}, {150, 99}}},
        {"line turned upright", MakerOf<CShapeLine>(), 90, 4, {{101, 100}, {101, 199}}, {{101, 200}, {106, 150}}},
        {"arrow", MakerOf<CArrow>(), 0, 0, {{100, 100}, {203, 128}}, {{204, 110}, {150, 129}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        CShape* s = c.make(w);
        s->m_iBorderWidth = c.borderWidth;
        s->SetRotation(c.rotation);
        AnnotationWorld::PlaceAt(s, 100, 100);
        // The border width was assigned directly and sets a line's thickness, so the geometry must
        // be refreshed before the hit tests can use it.
        s->RefreshGeometry(true);
        for (CPoint pt : c.inside)
            EXPECT_TRUE(s->HitTest(pt)) << pt.x << ", " << pt.y;
        for (CPoint pt : c.outside)
            EXPECT_FALSE(s->HitTest(pt)) << pt.x << ", " << pt.y;
    }
}
