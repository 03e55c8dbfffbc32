// The records of the shapes, the line and the arrow: the bytes they write after the item record,
// what they read at each version whose layout differs, and the values they refuse.
#include "item_kinds/AnnotationTestWorld.h"

#include "item_kinds/Arrow.h"
#include "item_kinds/ShapeEllipse.h"
#include "item_kinds/ShapeLine.h"
#include "item_kinds/ShapeRectangle.h"
#include "item_kinds/ShapeWaterSpray.h"
#include "items/RecordBytes.h"
#include "items/RecordReading.h"

#include <gtest/gtest.h>

using kvtest::AnnotationWorld;
using kvtest::Loaded;
using kvtest::RecordBytes;
using kvtest::Stored;

namespace {

// A styled shape: a 150 by 80 box with a dashed border.
void Style(CShape* s)
{
    s->SetShapeBox(CBox(0, 0, 150, 80));
    s->m_iBorderWidth = 3;
    s->m_iBorderColor = 0x112233;
    s->m_enumBorderStyle = LINE_STYLE_DASHED;
    s->m_iBackgroundColor = 0x445566;
    // The members above are assigned directly, so the geometry is worked out again here. The
    // read-back test compares the m_box that results with the one of the loaded item.
    s->RefreshGeometry(true);
}

// The bytes expected for a shape set up by Style: the four corners clockwise from the top left,
// then border width, border colour, border style and background. The 2 is the stored value of
// LINE_STYLE_DASHED. A change to Style has to be made here as well.
RecordBytes ShapeTail()
{
    return RecordBytes().Pt(0, 0).Pt(150, 0).Pt(150, 80).Pt(0, 80).Int(3).Int(0x112233).Int(2).Int(0x445566);
}

// The bytes an item writes after its item record.
std::vector<std::uint8_t> TailOf(CTool* p)
{
    const std::vector<std::uint8_t> all = Stored([&](CArchive& ar) { EXPECT_TRUE(p->Serialize(ar)); });
    // The qualified call bypasses the virtual override and writes the item record alone. The item
    // is thus stored twice, and whatever the full record has beyond this head is the kind's own
    // tail.
    const std::vector<std::uint8_t> head = Stored([&](CArchive& ar) { EXPECT_TRUE(p->CTool::Serialize(ar)); });
    EXPECT_GT(all.size(), head.size());
    // Cutting at the head's length is right only if the full record starts with the very same
    // bytes, so that is checked before the cut.
    EXPECT_TRUE(std::equal(head.begin(), head.end(), all.begin()));
    return {all.begin() + static_cast<std::ptrdiff_t>(head.size()), all.end()};
}

}

TEST(ShapeRecords, TailsWrittenAfterTheItemRecord)
{
    AnnotationWorld w;
    CShape* box = w.Make<CShapeRectangle>();
    Style(box);
    EXPECT_EQ(TailOf(box), ShapeTail().bytes());

    CShape* spray = w.Make<CShapeWaterSpray>();
    Style(spray);
    EXPECT_EQ(TailOf(spray), ShapeTail().bytes());

    auto* line = w.Make<CShapeLine>();
    Style(line);
    line->m_enumArrowheads = ARROWHEADS_BOTH;
    // A line appends a single int to the shape tail, its arrowheads, where 3 stands for both ends.
    EXPECT_EQ(TailOf(line), RecordBytes().Add(ShapeTail()).Int(3).bytes());

    auto* arrow = w.Make<CArrow>();
    Style(arrow);
    arrow->m_enumArrowStemWidth = ARROW_STEM_WIDE;
    arrow->m_enumArrowHeadLength = ARROW_HEAD_SHORT;
    arrow->m_enumArrowStyle = ARROW_STYLE_STRAIGHT;
    // An arrow appends three ints in the order stem width, head length, style: wide is 2, short is
    // 0 and straight is 0. Giving the stem a value different from the other two shows that it
    // comes first.
    EXPECT_EQ(TailOf(arrow), RecordBytes().Add(ShapeTail()).Int(2).Int(0).Int(0).bytes());
}

TEST(ShapeRecords, WholeRecordsReadBackIntoNewItems)
{
    AnnotationWorld w;
    auto* line = w.Make<CShapeLine>();
    Style(line);
    line->m_enumArrowheads = ARROWHEADS_START;
    // Rotation belongs to the item record and not to the shape tail, so finding 30 again after
    // loading shows that Serialize carries both parts.
    line->SetRotation(30);
    auto* arrow = w.Make<CArrow>();
    Style(arrow);
    arrow->m_enumArrowStemWidth = ARROW_STEM_NARROW;
    arrow->m_enumArrowHeadLength = ARROW_HEAD_LONGEST;
    arrow->m_enumArrowStyle = ARROW_STYLE_STRAIGHT;
    arrow->m_iUserSizingPercentageWidth = 250;

    const auto lineBytes = Stored([&](CArchive& ar) { line->Serialize(ar); });
    const auto arrowBytes = Stored([&](CArchive& ar) { arrow->Serialize(ar); });

    auto* line2 = w.Make<CShapeLine>();
    // Loaded returns the number of bytes the reader left over. Zero means that the reader took
    // exactly what the writer stored, so a following record would start at the right place.
    EXPECT_EQ(Loaded(lineBytes, CURRENT_FILE_VERSION, [&](CArchive& ar) { EXPECT_TRUE(line2->Serialize(ar)); }), 0u);
    EXPECT_EQ(line2->m_oShapeBox, line->m_oShapeBox);
    EXPECT_EQ(line2->m_iBorderWidth, 3);
    EXPECT_EQ(line2->m_iBorderColor, 0x112233);
    EXPECT_EQ(line2->m_enumBorderStyle, LINE_STYLE_DASHED);
    EXPECT_EQ(line2->m_iBackgroundColor, 0x445566);
    EXPECT_EQ(line2->m_enumArrowheads, ARROWHEADS_START);
    EXPECT_EQ(line2->m_iRotation, 30);
    // The box follows the loaded shape: a 150-unit line, 3 thick, turned by 30 degrees.
    EXPECT_EQ(line2->m_box, line->m_box);
    // The image width stays the unturned, unscaled width of the shape box, 150, although m_box is
    // turned by 30 degrees.
    EXPECT_EQ(line2->m_iImageWidth, 150);

    auto* arrow2 = w.Make<CArrow>();
    EXPECT_EQ(Loaded(arrowBytes, CURRENT_FILE_VERSION, [&](CArchive& ar) { EXPECT_TRUE(arrow2->Serialize(ar)); }),
              0u);
    EXPECT_EQ(arrow2->m_enumArrowStemWidth, ARROW_STEM_NARROW);
    EXPECT_EQ(arrow2->m_enumArrowHeadLength, ARROW_HEAD_LONGEST);
    EXPECT_EQ(arrow2->m_enumArrowStyle, ARROW_STYLE_STRAIGHT);
    EXPECT_EQ(arrow2->m_iUserSizingPercentageWidth, 250);
    EXPECT_EQ(arrow2->m_box, arrow->m_box);
    EXPECT_FALSE(arrow2->m_bSerializationError);
}

TEST(ShapeRecords, OlderLayoutsAreRead)
{
    enum Kind { SHAPE, LINE, ARROW };
    struct Case
    {
        const char* what;
        Kind kind;
        double version;
        RecordBytes bytes;
        int style, arrowheads;
    };
    // The part that the layouts below have in common: corners, border width and border colour.
    // They differ in what follows, so each case adds only its own remainder.
    const RecordBytes box = RecordBytes().Pt(0, 0).Pt(150, 0).Pt(150, 80).Pt(0, 80).Int(3).Int(0x112233);
    // The border style is read at 12.12 but not at 12.11, where a shape comes out solid; the
    // arrowheads are read at 12.13 but not at 12.12, where a line comes out with none. At 12.06
    // one int before the background and four after it are read and dropped, such as the 77. The
    // arrow at 12.0 has these five too, and three more after its own values.
    const Case cases[] = {
        {"current", SHAPE, 12.13, RecordBytes().Add(box).Int(1).Int(0x445566), LINE_STYLE_DOTTED, 0},
        {"before the style", SHAPE, 12.11, RecordBytes().Add(box).Int(0x445566), LINE_STYLE_SOLID, 0},
        {"five obsolete ints", SHAPE, 12.06,
         RecordBytes().Add(box).Int(77).Int(0x445566).Int(1).Int(2).Int(3).Int(4), LINE_STYLE_SOLID, 0},
        {"line with its heads", LINE, 12.13, RecordBytes().Add(box).Int(2).Int(0x445566).Int(2), LINE_STYLE_DASHED,
         ARROWHEADS_END},
        {"line before the heads", LINE, 12.12, RecordBytes().Add(box).Int(2).Int(0x445566), LINE_STYLE_DASHED,
         ARROWHEADS_NONE},
        {"arrow", ARROW, 12.13, RecordBytes().Add(box).Int(0).Int(0x445566).Int(3).Int(2).Int(0), LINE_STYLE_SOLID, 0},
        {"arrow with three obsolete ints", ARROW, 12.0,
         RecordBytes().Add(box).Int(77).Int(0x445566).Fill(16, 0).Int(3).Int(2).Int(0).Fill(12, 0xEE),
         LINE_STYLE_SOLID, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        CShape* s = nullptr;
        switch (c.kind)
        {
        case SHAPE: s = w.Make<CShapeEllipse>(); break;
        case LINE: s = w.Make<CShapeLine>(); break;
        case ARROW: s = w.Make<CArrow>(); break;
        }
        s->m_enumBorderStyle = LINE_STYLE_DASHED;   // what a reader must not leave behind
        // The tail readers are called directly, without the item record, because the bytes hold
        // just the tail. The shape's part must be read first, since the line's or arrow's ints
        // come after it in the stream.
        const auto left = Loaded(c.bytes.bytes(), c.version, [&](CArchive& ar) {
            s->SerializeShapeTail(ar, c.version);
            if (auto* line = dynamic_cast<CShapeLine*>(s))
                line->SerializeLineTail(ar, c.version);
            if (auto* arrow = dynamic_cast<CArrow*>(s))
                arrow->SerializeArrowTail(ar, c.version);
        });
        // A reader that skipped too few obsolete ints would leave bytes over here, even if the
        // fields it did read looked right.
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(s->m_oShapeBox, CBox(0, 0, 150, 80));
        EXPECT_EQ(s->m_iBorderWidth, 3);
        EXPECT_EQ(s->m_iBorderColor, 0x112233);
        EXPECT_EQ(s->m_iBackgroundColor, 0x445566);
        EXPECT_EQ(s->m_enumBorderStyle, c.style);
        EXPECT_EQ(s->m_iImageWidth, 150);
        if (auto* line = dynamic_cast<CShapeLine*>(s))
        {
            EXPECT_EQ(line->m_enumArrowheads, c.arrowheads);
        }
        if (auto* arrow = dynamic_cast<CArrow*>(s))
        {
            // The stored 3, 2 and 0 come back as widest, long and straight. In the 12.0 case they
            // sit behind 16 filler bytes, so these values also show that the filler was skipped in
            // full.
            EXPECT_EQ(arrow->m_enumArrowStemWidth, ARROW_STEM_WIDEST);
            EXPECT_EQ(arrow->m_enumArrowHeadLength, ARROW_HEAD_LONG);
            EXPECT_EQ(arrow->m_enumArrowStyle, ARROW_STYLE_STRAIGHT);
        }
    }
}

TEST(ShapeRecords, ValuesNoWriterStoresAreRefusedByName)
{
    enum Kind { SHAPE, LINE, ARROW };
    // Builds a complete current tail in which width, style and right edge can be chosen. The other
    // values are valid, so each case has one bad value and the exception can name only that field.
    auto tail = [](int width, int style, int x) {
        return RecordBytes().Pt(0, 0).Pt(x, 0).Pt(x, 80).Pt(0, 80).Int(width).Int(0).Int(style).Int(0);
    };
    struct Case
    {
        const char* what;
        Kind kind;
        RecordBytes bytes;
        // The numeric details stop before the closing bracket, so the check does not depend on
        // what the message says after the value.
        const char* detail;   // the field and its value
    };
    // Border widths -1 and 101 and border style 3 lie just outside what is accepted. The corner
    // case sets x to 40000 on both right-hand corners, and the top-right one is reported because
    // it is read first.
    const Case cases[] = {
        {"border style 3", SHAPE, tail(3, 3, 150), "m_enumBorderStyle is out of range (3"},
        {"negative border width", SHAPE, tail(-1, 0, 150), "m_iBorderWidth is out of range (-1"},
        {"border width 101", SHAPE, tail(101, 0, 150), "m_iBorderWidth is out of range (101"},
        {"corner far outside", SHAPE, tail(3, 0, 40000), "m_oShapeBox top-right (40000, 0)"},
        {"arrowheads 4", LINE, RecordBytes().Add(tail(3, 0, 150)).Int(4), "m_enumArrowheads is out of range (4"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        CShape* s = c.kind == LINE ? static_cast<CShape*>(w.Make<CShapeLine>())
                    : c.kind == ARROW ? static_cast<CShape*>(w.Make<CArrow>())
                                      : static_cast<CShape*>(w.Make<CShapeRectangle>());
        try
        {
            Loaded(c.bytes.bytes(), CURRENT_FILE_VERSION, [&](CArchive& ar) {
                s->SerializeShapeTail(ar, CURRENT_FILE_VERSION);
                if (auto* line = dynamic_cast<CShapeLine*>(s))
                    line->SerializeLineTail(ar, CURRENT_FILE_VERSION);
            });
            // Reached only when the load did not throw, which means that the bad value was
            // accepted.
            ADD_FAILURE() << "read";
        }
        catch (const CRecordValueException& e)
        {
            EXPECT_TRUE(e.m_sDetail.Contains(c.detail)) << e.m_sDetail;
        }
    }
}

TEST(ShapeRecords, AnArrowsStemHeadOrStyleNoWriterStoresReadsWithAFallback)
{
    // A stem width or head length no table has is kept (the arrow draws with the fallback
    // factors); a style that is not Tapered reads as Straight. One report each, and drawing or
    // sizing the arrow afterwards says nothing more.
    auto tail = RecordBytes().Pt(0, 0).Pt(104, 0).Pt(104, 29).Pt(0, 29).Int(0).Int(0).Int(0).Int(0);
    // The first three numbers are stored in the record and the next three are what the arrow
    // should hold afterwards. Only the style is replaced: a stored 2 becomes ARROW_STYLE_STRAIGHT,
    // while stem width -1 and head length 4 stay as they are.
    const struct
    {
        const char* what;
        int iStem, iHead, iStyle;
        int iStemRead, iHeadRead, iStyleRead;
        const char* report;
    } cases[] = {
        {"stem width -1", -1, 1, 1, -1, 1, 1, "Unhandled case (GetStemWidth())"},
        {"head length 4", 1, 4, 1, 1, 4, 1, "Unhandled case (GetHeadLength())"},
        {"arrow style 2", 1, 1, 2, 1, 1, ARROW_STYLE_STRAIGHT, "Unhandled case (enumArrowStyle)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        auto* a = w.Make<CArrow>();
        const RecordBytes bytes = RecordBytes().Add(tail).Int(c.iStem).Int(c.iHead).Int(c.iStyle);
        Loaded(bytes.bytes(), CURRENT_FILE_VERSION, [&](CArchive& ar) {
            a->SerializeShapeTail(ar, CURRENT_FILE_VERSION);
            a->SerializeArrowTail(ar, CURRENT_FILE_VERSION);
        });
        EXPECT_EQ(a->m_enumArrowStemWidth, c.iStemRead);
        EXPECT_EQ(a->m_enumArrowHeadLength, c.iHeadRead);
        EXPECT_EQ(a->m_enumArrowStyle, c.iStyleRead);
        // An ASSERT, because the next line indexes the first message and must not run on an empty
        // list.
        ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
        EXPECT_TRUE(w.messages.shown[0].text.Contains("An \"invalid case\" error occurred."));
        // The load's own report is removed, so that the check at the end sees only messages from
        // working out the geometry and the height limit.
        w.messages.shown.clear();
        const CArrowGeometry g = a->GetArrowGeometry(a->m_oShapeBox);
        a->GetMaximumUserSizingPercentageHeight();
        EXPECT_GE(g.m_iHeadLength, 1);
        EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    }
}

TEST(ShapeRecords, RecordCutShortEndsTheRead)
{
    AnnotationWorld w;
    auto* arrow = w.Make<CArrow>();
    const auto bytes = Stored([&](CArchive& ar) { arrow->Serialize(ar); });
    // Cut inside the last box corner, inside the background, and inside the arrow's style.
    for (std::size_t cut : {bytes.size() - 40, bytes.size() - 14, bytes.size() - 2})
    {
        // Each cut reads into a new arrow, so values left by an earlier partial read cannot affect
        // the next one.
        auto* fresh = w.Make<CArrow>();
        try
        {
            Loaded({bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(cut)}, CURRENT_FILE_VERSION,
                   [&](CArchive& ar) { fresh->Serialize(ar); });
            ADD_FAILURE() << "read " << cut << " of " << bytes.size() << " bytes";
        }
        catch (const CArchiveException& e)
        {
            // A short record has to end as an end-of-file archive error and not as a refused
            // value. A CRecordValueException is not caught here and would fail the test.
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << cut;
        }
    }
}
