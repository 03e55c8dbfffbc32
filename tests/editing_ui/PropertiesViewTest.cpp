// What the properties pane shows for a selection: which cells are listed, what they are called,
// what they hold, and which values count as mixed.
#include "editing_ui/PaneTestWorld.h"

#include "item_kinds/ShapeLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using kvtest::PaneWorld;

namespace {

using Build = std::function<std::vector<CTool*>(PaneWorld&)>;

// One selection and what the pane must show for it. The lists are partial: a cell that is in
// neither shown nor hidden is not checked, so a row names only the cells its rule is about.
struct Case
{
    const char* sName;
    // Runs inside the test's own world, because the items belong to that world and cannot be made
    // when the table is initialised.
    Build build;
    std::vector<PropId> shown;
    std::vector<PropId> hidden;
    std::vector<std::pair<PropId, const char*>> labels;
    // An empty text here is an expectation too: it is how a cell reads when the selected items
    // differ.
    std::vector<std::pair<PropId, const char*>> values;
};

// The border width is set to 1 so that the line width cell has a known text, "1 pixel". The colour
// has red in its low byte, so 0x0000FF is red and 0xFF0000 is blue.
CShapeRectangle* Rectangle(PaneWorld& w, int crBorder)
{
    auto* p = w.Add<CShapeRectangle>();
    p->m_iBorderColor = crBorder;
    p->m_iBorderWidth = 1;
    return p;
}

// Every call makes a new gear item for the rope to run through, so two coloured ropes share
// nothing.
CRope* ColouredRope(PaneWorld& w, int eColor)
{
    CRope* p = w.RopeThrough({w.Gear()});
    p->m_enumRopeColor = eColor;
    return p;
}

// The movement is left at its default, which the table expects to read "Automatic". The end-only
// bit is added to the attributes already there, so the others survive.
CTool* Puller(PaneWorld& w, bool bEndOnly)
{
    CTool* p = w.Gear("Hand");
    p->m_bIsPuller = true;
    if (bEndOnly)
        p->m_uiRopeAttribs |= RCA_END_OF_ROPE_ONLY;
    return p;
}

// Each row fixes one rule for combining items. In most mixed selections a cell is listed when it
// suits the items together, and its value is left blank when they disagree.
const Case kCases[] = {
    {"a gear item alone",
     [](PaneWorld& w) { return std::vector<CTool*>{w.Gear()}; },
     {GROUP_APPEARANCE, PROP_SIZE, PROP_ROTATION, PROP_FLIPPED, GROUP_FORCES, PROP_WEIGHT, PROP_STRENGTH,
      PROP_FRICTION, PROP_SHOW_FORCES, GROUP_INFORMATION},
     {PROP_HEIGHT, PROP_WIDTH, PROP_ROPE_SIZE, PROP_ROPE_COLOR, PROP_LINE_WIDTH, GROUP_PULL_RELEASE, GROUP_TEXT,
      GROUP_ROPE_INFO},
     {{PROP_SIZE, "Size"}},
     {{PROP_SIZE, "100%"}, {PROP_ROTATION, "0\u00b0"}, {PROP_FLIPPED, "No"}, {PROP_FRICTION, "10%"}}},
    {"two gear items turned apart",
     [](PaneWorld& w) {
         // Only the second item is turned and flipped, so both cells stay listed but lose their
         // values. The information group goes as soon as there is more than one item.
         CTool* a = w.Gear();
         CTool* b = w.Gear();
         b->m_iRotation = 45;
         b->m_bFlipped = true;
         return std::vector<CTool*>{a, b};
     },
     {PROP_ROTATION, PROP_FLIPPED},
     {GROUP_INFORMATION},
     {},
     {{PROP_ROTATION, ""}, {PROP_FLIPPED, ""}}},
    {"two gear items turned alike",
     [](PaneWorld& w) {
         // Equal values are shown even when several items are selected, so 45 on both reads as 45
         // degrees and not as blank.
         CTool* a = w.Gear();
         CTool* b = w.Gear();
         a->m_iRotation = b->m_iRotation = 45;
         return std::vector<CTool*>{a, b};
     },
     {PROP_ROTATION},
     {},
     {},
     {{PROP_ROTATION, "45\u00b0"}}},
    {"a rope tail stands for its rope",
     [](PaneWorld& w) {
         // Only the tail is selected, not the rope, yet the cells and the label are those of the
         // rope. The tail's own size and rotation are not offered.
         CRope* pRope = ColouredRope(w, ROPECOLOR_GREEN);
         return std::vector<CTool*>{pRope->m_aRopeConnection[0].m_pTool};
     },
     {PROP_ROPE_SIZE, PROP_ROPE_COLOR, GROUP_ROPE_INFO},
     {PROP_SIZE, PROP_ROTATION},
     {{PROP_ROPE_SIZE, "Size (rope)"}},
     {{PROP_ROPE_COLOR, "Green"}}},
    {"ropes of two colours",
     [](PaneWorld& w) {
         // A mixed rope colour is five spaces, not the empty text used by the other mixed cells,
         // so a comparison with an empty string would miss it.
         return std::vector<CTool*>{ColouredRope(w, ROPECOLOR_RED), ColouredRope(w, ROPECOLOR_GREEN)};
     },
     {PROP_ROPE_COLOR, PROP_ROPE_SIZE},
     {PROP_SIZE},
     {},
     {{PROP_ROPE_COLOR, "     "}}},
    {"a rope and webbing",
     [](PaneWorld& w) {
         // The kinds differ, so neither "Size (rope)" nor "Size (webbing)" would fit both. The
         // general size cell takes over as "Size (%)", while the colour cell remains because both
         // kinds have a colour.
         return std::vector<CTool*>{w.RopeThrough({w.Gear()}), w.RopeThrough<CWebbing>({w.Gear()})};
     },
     {PROP_SIZE, PROP_ROPE_COLOR},
     {PROP_ROPE_SIZE},
     {{PROP_SIZE, "Size (%)"}},
     {}},
    {"webbing alone",
     [](PaneWorld& w) { return std::vector<CTool*>{w.RopeThrough<CWebbing>({w.Gear()})}; },
     {PROP_ROPE_SIZE},
     {PROP_SIZE},
     {{PROP_ROPE_SIZE, "Size (webbing)"}},
     {}},
    {"a chain never shows a rope size or colour",
     [](PaneWorld& w) { return std::vector<CTool*>{w.RopeThrough<CChain>({w.Gear()})}; },
     {PROP_SIZE},
     {PROP_ROPE_SIZE, PROP_ROPE_COLOR},
     {{PROP_SIZE, "Size (%)"}},
     {}},
    {"rectangles with two border colours",
     [](PaneWorld& w) { return std::vector<CTool*>{Rectangle(w, 0x0000FF), Rectangle(w, 0xFF0000)}; },
     {PROP_LINE_WIDTH, PROP_LINE_COLOR, PROP_LINE_STYLE, PROP_FILL_COLOR, PROP_HEIGHT, PROP_WIDTH},
     {PROP_SIZE, PROP_ARROWHEADS, GROUP_FORCES},
     {{PROP_WIDTH, "Width"}, {PROP_HEIGHT, "Height"}},
     {{PROP_LINE_WIDTH, "1 pixel"}, {PROP_LINE_STYLE, "Solid"}}},
    {"a locked rectangle keeps its line rows under a listed heading",
     [](PaneWorld& w) {
         // Locking removes size, rotation and flipping but not the line and fill rows. Their group
         // heading must be listed with them.
         CShapeRectangle* p = Rectangle(w, 0);
         p->m_bLocked = true;
         return std::vector<CTool*>{p};
     },
     {GROUP_APPEARANCE, PROP_LINE_WIDTH, PROP_LINE_COLOR, PROP_LINE_STYLE, PROP_FILL_COLOR},
     {PROP_SIZE, PROP_HEIGHT, PROP_WIDTH, PROP_ROTATION, PROP_FLIPPED, GROUP_FORCES},
     {},
     {}},
    {"arrows rename their sizes",
     [](PaneWorld& w) { return std::vector<CTool*>{w.Add<CArrow>(), w.Add<CArrow>()}; },
     {PROP_WIDTH, PROP_HEIGHT, PROP_STEM_WIDTH, PROP_HEAD_LENGTH, PROP_ARROW_STYLE},
     {PROP_SIZE, PROP_ARROWHEADS},
     {{PROP_WIDTH, "Length"}, {PROP_HEIGHT, "Width"}},
     {{PROP_STEM_WIDTH, "Medium"}, {PROP_ARROW_STYLE, "Tapered"}}},
    {"lines show their length and arrowheads",
     [](PaneWorld& w) {
         // The second line gets arrowheads and a border style that the first does not have, so
         // both cells are listed without a value.
         auto* a = w.Add<CShapeLine>();
         auto* b = w.Add<CShapeLine>();
         b->m_enumArrowheads = ARROWHEADS_BOTH;
         b->m_enumBorderStyle = 2;
         return std::vector<CTool*>{a, b};
     },
     {PROP_WIDTH, PROP_ARROWHEADS, PROP_LINE_STYLE},
     {PROP_HEIGHT, PROP_FILL_COLOR, PROP_STEM_WIDTH},
     {{PROP_WIDTH, "Length"}},
     {{PROP_ARROWHEADS, ""}, {PROP_LINE_STYLE, ""}}},
    {"an arrow with a line shares no arrow cells",
     [](PaneWorld& w) { return std::vector<CTool*>{w.Add<CArrow>(), w.Add<CShapeLine>()}; },
     {PROP_WIDTH, PROP_LINE_WIDTH},
     {PROP_STEM_WIDTH, PROP_ARROWHEADS, PROP_FILL_COLOR},
     {{PROP_WIDTH, "Length"}},
     {}},
    {"a puller that is not end-only can switch its segment",
     [](PaneWorld& w) { return std::vector<CTool*>{Puller(w, false)}; },
     {GROUP_PULL_RELEASE, PROP_DIRECTION, PROP_DISPLAY_ARROW, PROP_SWITCH_SEGMENT, PROP_MAXIMUM_FORCE},
     {PROP_FRICTION},
     {},
     {{PROP_DIRECTION, "Automatic"}, {PROP_DISPLAY_ARROW, "Yes"}, {PROP_MAXIMUM_FORCE, "2000 lb"}}},
    {"an end-only puller cannot",
     [](PaneWorld& w) { return std::vector<CTool*>{Puller(w, true)}; },
     {GROUP_PULL_RELEASE, PROP_DIRECTION},
     {PROP_SWITCH_SEGMENT},
     {},
     {}},
    {"one puller of two not end-only",
     [](PaneWorld& w) { return std::vector<CTool*>{Puller(w, true), Puller(w, false)}; },
     {PROP_SWITCH_SEGMENT},
     {},
     {},
     {}},
    {"a puller with other gear",
     [](PaneWorld& w) { return std::vector<CTool*>{Puller(w, false), w.Gear()}; },
     {GROUP_FORCES},
     {GROUP_PULL_RELEASE, PROP_DIRECTION},
     {},
     {}},
    {"a knot on a rope takes no colour of its own",
     [](PaneWorld& w) {
         // The rope is made only for its effect on the knot: once a rope runs through it, the
         // knot's colour cell is no longer listed.
         auto* pKnot = w.Add<CKnot>();
         w.RopeThrough({pKnot});
         return std::vector<CTool*>{pKnot};
     },
     {},
     {PROP_ROPE_COLOR},
     {},
     {}},
    {"a knot without a rope shows its colour",
     [](PaneWorld& w) {
         // The same kind of item without a rope, so its own colour is listed and named.
         auto* pKnot = w.Add<CKnot>();
         pKnot->m_enumKnotColor = ROPECOLOR_DARK_BLUE;
         return std::vector<CTool*>{pKnot};
     },
     {PROP_ROPE_COLOR},
     {},
     {},
     {{PROP_ROPE_COLOR, "Dark Blue"}}},
    {"a text at its upright rotation",
     [](PaneWorld& w) {
         // A text stands upright at a stored rotation of 90, which the pane shows as 0 degrees.
         // The line break must fit into a one-line cell, so it is shown as a backslash followed by
         // n.
         auto* p = w.Add<CText>();
         p->m_sText = "first\r\nsecond";
         p->m_iRotation = 90;
         return std::vector<CTool*>{p};
     },
     {GROUP_TEXT, PROP_TEXT, PROP_FONT_SIZE, PROP_FONT_WEIGHT, PROP_ALIGNMENT, PROP_TEXT_COLOR, PROP_BORDER_SIZE,
      PROP_BORDER_COLOR, PROP_BACKGROUND_COLOR, PROP_ROTATION},
     {PROP_SIZE, GROUP_FORCES, PROP_WEIGHT},
     {},
     {{PROP_ROTATION, "0\u00b0"}, {PROP_TEXT, "first\\nsecond"}, {PROP_FONT_SIZE, "12 point"},
      {PROP_BORDER_SIZE, "0 pixels"}}},
    {"a text linked to gear",
     [](PaneWorld& w) {
         // The link is written by hand, with both the count and the target filled in. No item with
         // the ID 5000 is added, so the text group is hidden by the link data alone.
         auto* p = w.Add<CText>();
         p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
         p->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
         p->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID = 5000;
         return std::vector<CTool*>{p};
     },
     {},
     {GROUP_TEXT, PROP_TEXT},
     {},
     {}},
    {"a gear item with a text shares only rotation",
     [](PaneWorld& w) { return std::vector<CTool*>{w.Gear(), w.Add<CText>()}; },
     {GROUP_APPEARANCE, PROP_ROTATION},
     {PROP_SIZE, GROUP_FORCES, PROP_WEIGHT, GROUP_TEXT, GROUP_INFORMATION},
     {},
     {}},
    {"a locked gear item",
     [](PaneWorld& w) {
         // Unlike the locked rectangle, a locked gear item has no line or fill rows left to show.
         CTool* p = w.Gear();
         p->m_bLocked = true;
         return std::vector<CTool*>{p};
     },
     {},
     {PROP_SIZE, PROP_ROTATION, PROP_FLIPPED, GROUP_FORCES, PROP_STRENGTH, GROUP_FORCE_INFO},
     {},
     {}},
};

TEST(PropertiesView, SelectionRules)
{
    for (const Case& c : kCases)
    {
        SCOPED_TRACE(c.sName);
        // A new world per row, so no item or selection carries over into the next one.
        PaneWorld w;
        std::vector<CTool*> items = c.build(w);
        // The selection is emptied after the items are built and then set through their flags, so
        // exactly the items returned by build are selected, a lone rope tail included.
        w.Select({});
        for (CTool* p : items)
            p->m_bSelected = true;
        w.model.UpdateProperties(&w.doc);
        const CPropertiesView& v = w.model.GetView();
        for (PropId id : c.shown)
            EXPECT_TRUE(v[id].m_bShown) << GetPropertyDef(id).m_sLabel;
        for (PropId id : c.hidden)
            EXPECT_FALSE(v[id].m_bShown) << GetPropertyDef(id).m_sLabel;
        // The table holds UTF-8 bytes, and the degree sign is outside ASCII, so the texts are
        // converted explicitly before they are compared.
        for (const auto& [id, s] : c.labels)
            EXPECT_EQ(v[id].m_sLabel, wxString::FromUTF8(s));
        for (const auto& [id, s] : c.values)
            EXPECT_EQ(v[id].m_sValue, wxString::FromUTF8(s)) << GetPropertyDef(id).m_sLabel;
    }
}

TEST(PropertiesView, NothingSelectedShowsNoGroupAndTheBareCaption)
{
    PaneWorld w;
    // Something is shown first, so that the empty selection has cells, a caption and labels to
    // take back.
    w.Show({w.Gear(), w.Add<CArrow>()});
    const CPropertiesView& v = w.Show({});
    // Walking the catalogue covers the group headings as well as the cells, and any property added
    // to it later.
    for (const CPropertyDef& def : GetPropertyCatalogue())
        EXPECT_FALSE(v[def.m_id].m_bShown) << def.m_sLabel;
    EXPECT_FALSE(v.m_bDescriptionArea);
    EXPECT_EQ(v.m_sCaption, "Properties");
    // Arrows and lines rename these two cells, so the plain names have to be back once nothing is
    // selected.
    EXPECT_EQ(v[PROP_WIDTH].m_sLabel, "Width");
    EXPECT_EQ(v[PROP_HEIGHT].m_sLabel, "Height");
}

TEST(PropertiesView, CaptionNamesTheOneItemOrSaysShared)
{
    PaneWorld w;
    // The part in brackets belongs to the full name and must not appear in the caption.
    CTool* pGear = w.Gear("Pulley (small)");
    CRope* pRope = w.RopeThrough({pGear});
    EXPECT_EQ(w.Show({pGear}).m_sCaption, "Pulley Properties");
    // A rope with its own tail selected is still one item.
    const CPropertiesView& v = w.Show({pRope, pRope->m_aRopeConnection[0].m_pTool});
    // Two objects are selected here, but a tail counts as its rope, so the caption uses the rope's
    // name instead of "Shared".
    EXPECT_TRUE(v.m_bSingleItem);
    EXPECT_EQ(v.m_sCaption, pRope->GetShortName(true) + " Properties");
    EXPECT_EQ(w.Show({pGear, pRope}).m_sCaption, "Shared Properties");
    EXPECT_TRUE(w.model.GetView().m_bDescriptionArea);
}

TEST(PropertiesView, ColoursThatDifferAreMarkedBesideTheColour)
{
    PaneWorld w;
    // 0x10000 is a colour a user can choose: it must show as itself, not as "items differ".
    const CPropertiesView& one = w.Show({Rectangle(w, 0x10000)});
    // Whether the items differ is kept in its own flag, so no colour value has to be reserved for
    // it.
    EXPECT_FALSE(one[PROP_LINE_COLOR].m_bMixed);
    EXPECT_EQ(one[PROP_LINE_COLOR].m_crValue, 0x10000u);
    // The cell is written red first, while the value has red in its low byte, so the bytes are
    // swapped: 0x0000FF becomes "ff0000". Green in the middle reads the same either way.
    EXPECT_EQ(FormatColourCell(0x00FF00), "00ff00");
    EXPECT_EQ(FormatColourCell(0x0000FF), "ff0000");

    const CPropertiesView& two = w.Show({Rectangle(w, 0x0000FF), Rectangle(w, 0xFF0000)});
    EXPECT_TRUE(two[PROP_LINE_COLOR].m_bMixed);
    // The flag belongs to the single cell: the borders differ, but both rectangles are filled
    // white, so the fill colour is still shown.
    EXPECT_FALSE(two[PROP_FILL_COLOR].m_bMixed);
    EXPECT_EQ(two[PROP_FILL_COLOR].m_crValue, 0xFFFFFFu);
}

TEST(PropertiesView, FrictionIsEditableWithTheOptionOrForDescendersAlone)
{
    PaneWorld w;
    CTool* pDescender = w.Gear("Descender");
    pDescender->m_bIsDescendingDevice = true;
    CTool* pPulley = w.Gear();
    // With the option off, one pulley beside the descender is enough to disable the cell. With it
    // on, the kind of item no longer matters.
    struct Row
    {
        int bOption;
        std::vector<CTool*> items;
        bool bEnabled;
    } rows[] = {
        {0, {pDescender}, true},
        {0, {pDescender, pPulley}, false},
        {0, {pPulley}, false},
        {1, {pDescender, pPulley}, true},
    };
    for (const Row& r : rows)
    {
        w.frame.m_bEnableFriction = r.bOption;
        w.Select({});
        for (CTool* p : r.items)
            p->m_bSelected = true;
        w.model.UpdateProperties(&w.doc);
        // Only editing depends on the option. The cell itself is listed in every row, so the
        // friction can be read even where it cannot be changed.
        EXPECT_TRUE(w.model.GetView()[PROP_FRICTION].m_bShown);
        EXPECT_EQ(w.model.GetView()[PROP_FRICTION].m_bEnabled, r.bEnabled) << r.bOption << " " << r.items.size();
    }
}

TEST(PropertiesView, OpacityIsListedOnlyWhenItMatters)
{
    PaneWorld w;
    CTool* p = w.Gear();
    // A fully opaque item does not list the cell unless the frame's option asks for it. An opacity
    // of 0.5 brings it up without the option, as "50%".
    EXPECT_FALSE(w.Show({p})[PROP_OPACITY].m_bShown);
    p->m_dOpacity = 0.5;
    EXPECT_EQ(w.Show({p})[PROP_OPACITY].m_sValue, "50%");
    p->m_dOpacity = 1.0;
    w.frame.m_bEnableOpacityProperty = 1;
    EXPECT_TRUE(w.Show({p})[PROP_OPACITY].m_bShown);
}

TEST(PropertiesView, TheSwatchStripFollowsTheRopeKind)
{
    PaneWorld w;
    // Ropes and webbing use the same colour cell, so the swatch picture has to be chosen again for
    // each selection.
    EXPECT_EQ(w.Show({w.RopeThrough({w.Gear()})})[PROP_ROPE_COLOR].m_iBitmapID, IDB_ROPE_COLOR_STRIP);
    EXPECT_EQ(w.Show({w.RopeThrough<CWebbing>({w.Gear()})})[PROP_ROPE_COLOR].m_iBitmapID, IDB_WEBBING_COLOR_STRIP);
}

TEST(PropertiesView, TheUpdateLeavesTheSelectionCursorAndWaitsForACalculation)
{
    PaneWorld w;
    CTool* p = w.Gear();
    w.Select({p});
    // The number only has to be recognisable. The document's cursor may be in use by a caller that
    // is walking the selection, so an update must hand it back as it was.
    w.doc.m_iCurrentSelectedIndex = 7;
    w.model.UpdateProperties(&w.doc);
    EXPECT_EQ(w.doc.m_iCurrentSelectedIndex, 7);
    EXPECT_TRUE(w.model.GetView()[PROP_SIZE].m_bShown);

    // While this flag is set an update leaves the view alone, so the size cell stays listed
    // although nothing is selected any more.
    w.frame.m_bCalculatingForces = 1;
    w.Select({});
    w.model.UpdateProperties(&w.doc);
    EXPECT_TRUE(w.model.GetView()[PROP_SIZE].m_bShown);
    // Clearing the flag does not bring the view up to date by itself. It takes another refresh for
    // the empty selection to show.
    w.frame.m_bCalculatingForces = 0;
    // The frame reaches the pane through its own refresh.
    w.frame.RefreshPropertiesPane();
    EXPECT_FALSE(w.model.GetView()[PROP_SIZE].m_bShown);
}

}
