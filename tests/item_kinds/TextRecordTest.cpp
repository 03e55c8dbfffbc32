// The text item's record: the bytes after the item record, what is read at each version whose
// layout differs, the placement of texts from files before 10.32, and the values refused.
#include "item_kinds/AnnotationTestWorld.h"

#include "item_kinds/Text.h"
#include "items/RecordBytes.h"
#include "items/RecordReading.h"

#include <gtest/gtest.h>

using kvtest::AnnotationWorld;
using kvtest::Loaded;
using kvtest::RecordBytes;
using kvtest::Stored;

// The tail is found by subtraction: the same text is stored once whole and once through the base
// class alone, and what follows the common beginning must be text, font size, weight, text colour,
// alignment, border size, border colour and background. Files already stored at this version keep
// that order, so a field moved or added needs a version of its own.
TEST(TextRecords, TailWrittenAfterTheItemRecord)
{
    AnnotationWorld w;
    auto* t = w.Make<CText>();
    t->SetText("Edge");
    t->m_iFontSize = 14;
    t->m_enumFontWeight = FONT_WEIGHT_EXTRA_BOLD;
    t->m_iTextColor = 0x112233;
    t->m_enumAlignment = ALIGNMENT_RIGHT;
    t->m_iBorderSize = 3;
    t->m_iBorderColor = 0x445566;
    t->m_iBackgroundColor = 0x778899;
    const auto all = Stored([&](CArchive& ar) { EXPECT_TRUE(t->Serialize(ar)); });
    // The qualified call bypasses the CText override, so this holds the item record without the
    // tail.
    const auto head = Stored([&](CArchive& ar) { EXPECT_TRUE(t->CTool::Serialize(ar)); });
    // Has to end the test when it fails: std::equal and the iterator sum below would run past the
    // end of a shorter buffer.
    ASSERT_GT(all.size(), head.size());
    EXPECT_TRUE(std::equal(head.begin(), head.end(), all.begin()));
    const std::vector<std::uint8_t> tail(all.begin() + static_cast<std::ptrdiff_t>(head.size()), all.end());
    EXPECT_EQ(tail,
              RecordBytes().Str("Edge").Int(14).Int(2).Int(0x112233).Int(2).Int(3).Int(0x445566).Int(0x778899).bytes());

    // And back into a new text, whole.
    auto* u = w.Make<CText>();
    // Nothing left unread shows that the reader takes exactly as many bytes as the writer stored.
    EXPECT_EQ(Loaded(all, CURRENT_FILE_VERSION, [&](CArchive& ar) { EXPECT_TRUE(u->Serialize(ar)); }), 0u);
    EXPECT_EQ(u->m_sText, "Edge");
    EXPECT_EQ(u->m_iFontSize, 14);
    EXPECT_EQ(u->m_enumFontWeight, FONT_WEIGHT_EXTRA_BOLD);
    EXPECT_EQ(u->m_iTextColor, 0x112233);
    EXPECT_EQ(u->m_enumAlignment, ALIGNMENT_RIGHT);
    EXPECT_EQ(u->m_iBorderSize, 3);
    EXPECT_EQ(u->m_iBorderColor, 0x445566);
    EXPECT_EQ(u->m_iBackgroundColor, 0x778899);
    EXPECT_EQ(u->m_box, t->m_box);
    EXPECT_FALSE(u->m_bAllowOpacity);
}

TEST(TextRecords, OlderLayoutsAreRead)
{
    struct Case
    {
        const char* what;
        double version;
        RecordBytes bytes;
        const char* text;
        int weight, color, alignment, border, borderColor, background;
    };
    // The rows go back through the layouts. At 12.10 there is no weight, so it reads as 0. At 12.0
    // an extra int stands after the colour: 77 must be skipped for the alignment to read 2, or
    // every later field would shift by one int. At 5.0 the record ends with the colour and at 4.0
    // with the font size, and the missing fields get the values listed.
    const Case cases[] = {
        {"current", 12.13, RecordBytes().Str("A").Int(10).Int(1).Int(0xFF).Int(1).Int(2).Int(0xFF00).Int(0xFF0000),
         "A", 1, 0xFF, 1, 2, 0xFF00, 0xFF0000},
        {"before the weight", 12.10, RecordBytes().Str("A").Int(10).Int(0xFF).Int(1).Int(2).Int(0xFF00).Int(0xFF0000),
         "A", 0, 0xFF, 1, 2, 0xFF00, 0xFF0000},
        {"one obsolete int", 12.0,
         RecordBytes().Str("A").Int(10).Int(0xFF).Int(77).Int(2).Int(2).Int(0xFF00).Int(0xFF0000), "A", 0, 0xFF, 2, 2,
         0xFF00, 0xFF0000},
        {"before alignment and box", 5.0, RecordBytes().Str("A").Int(10).Int(0xFF), "A", 0, 0xFF, ALIGNMENT_CENTER, 0,
         0xFFFFFF, 0xFFFFFF},
        {"before the colour", 4.0, RecordBytes().Str("A").Int(10), "A", 0, 0, ALIGNMENT_CENTER, 0, 0xFFFFFF, 0xFFFFFF},
        {"white space becomes Empty Text", 12.13, RecordBytes().Str("   ").Int(10).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0),
         "Empty Text", 0, 0, 0, 0, 0, 0},
        {"no text at all", 12.13, RecordBytes().Str("").Int(10).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0),
         "Empty Text", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        auto* t = w.Make<CText>();
        // Left as constructed where the record has no alignment.
        t->m_enumAlignment = ALIGNMENT_CENTER;
        // These differ from what the short records expect, so a weight of 0, a colour of 0 or a
        // border of 0 can only come from the reader having set it.
        t->m_enumFontWeight = FONT_WEIGHT_BOLD;
        t->m_iTextColor = 0x123;
        t->m_iBorderSize = 9;
        // The tail is read directly, without an item record before it, so the bytes above can
        // start at the text.
        const auto left = Loaded(c.bytes.bytes(), c.version, [&](CArchive& ar) { t->SerializeTextTail(ar, c.version); });
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(t->m_sText, c.text);
        EXPECT_EQ(t->m_iFontSize, 10);
        EXPECT_EQ(t->m_enumFontWeight, c.weight);
        EXPECT_EQ(t->m_iTextColor, c.color);
        EXPECT_EQ(t->m_enumAlignment, c.alignment);
        EXPECT_EQ(t->m_iBorderSize, c.border);
        EXPECT_EQ(t->m_iBorderColor, c.borderColor);
        EXPECT_EQ(t->m_iBackgroundColor, c.background);
    }
}

// Loading a tail older than 10.32 does more than fill fields: it moves the position by whole
// margins, the same on both axes, and sets the rotation to 90 whatever it was.
TEST(TextRecords, TextsBefore1032MoveToTheirNewPlace)
{
    struct Case
    {
        const char* what;
        int border;
        int background;
        int shift;
    };
    // A margin is 4 units. With a border and no background the shift is 4 * 4 = 16, so 500, 600
    // becomes 484, 584; with both it is 8, and with a background alone 4. A background of 0xFFFFFF
    // counts as none.
    const Case cases[] = {
        {"border, no background: 4 margins", 1, 0xFFFFFF, -16},
        {"border and background: 2 margins", 1, 0xFF, -8},
        {"background alone: 1 margin", 0, 0xFF, -4},
        {"neither", 0, 0xFFFFFF, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        AnnotationWorld w;
        // The shifts expected are whole margins of 4 although the document stands at 50 %, and the
        // zoom must still be 50 after the read.
        w.Zoom(50);
        auto* t = w.Make<CText>();
        t->SetRotation(30);
        AnnotationWorld::PlaceAt(t, 500, 600);
        // This is the layout with the extra int: size, colour, skipped int, alignment, border,
        // border colour, background.
        const auto bytes = RecordBytes().Str("Old").Int(12).Int(0).Int(0).Int(0).Int(c.border).Int(0).Int(c.background);
        Loaded(bytes.bytes(), 10.0, [&](CArchive& ar) { t->SerializeTextTail(ar, 10.0); });
        EXPECT_EQ(t->m_ptPosition.GetPoint(), CPoint(500 + c.shift, 600 + c.shift));
        EXPECT_EQ(t->m_iRotation, 90);
        EXPECT_EQ(w.doc.m_iZoomPercent, 50);
    }

    // From 10.32 on the text stays where it was stored.
    AnnotationWorld w;
    auto* t = w.Make<CText>();
    AnnotationWorld::PlaceAt(t, 500, 600);
    t->SetRotation(30);
    // The same border without background that moved a text by -16 above; at exactly 10.32 neither
    // place nor rotation may change.
    const auto bytes = RecordBytes().Str("New").Int(12).Int(0).Int(0).Int(0).Int(1).Int(0).Int(0xFFFFFF);
    Loaded(bytes.bytes(), 10.32, [&](CArchive& ar) { t->SerializeTextTail(ar, 10.32); });
    EXPECT_EQ(t->m_ptPosition.GetPoint(), CPoint(500, 600));
    EXPECT_EQ(t->m_iRotation, 30);
}

TEST(TextRecords, ValuesNoWriterStoresAreRefusedAndShortRecordsEndTheRead)
{
    // Sizes no writer stores are refused, naming the field and its value.
    const struct
    {
        RecordBytes bytes;
        // Left open after the number, so the check does not depend on how the message goes on.
        const char* detail;
    } cases[] = {
        {RecordBytes().Str("A").Int(0).Int(0).Int(0).Int(0).Int(0).Int(0).Int(0), "m_iFontSize is out of range (0"},
        {RecordBytes().Str("A").Int(12).Int(0).Int(0).Int(0).Int(-1).Int(0).Int(0), "m_iBorderSize is out of range (-1"},
        {RecordBytes().Str("A").Int(12).Int(0).Int(0).Int(0).Int(101).Int(0).Int(0),
         "m_iBorderSize is out of range (101"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.detail);
        AnnotationWorld w;
        auto* t = w.Make<CText>();
        try
        {
            Loaded(c.bytes.bytes(), CURRENT_FILE_VERSION,
                   [&](CArchive& ar) { t->SerializeTextTail(ar, CURRENT_FILE_VERSION); });
            // Reached only if the read returned normally, which would mean that the bad size was
            // accepted.
            ADD_FAILURE() << "read";
        }
        catch (const CRecordValueException& e)
        {
            EXPECT_TRUE(e.m_sDetail.Contains(c.detail)) << e.m_sDetail;
        }
    }

    // A weight or alignment no table has reads as Normal or Left, with one report.
    const struct
    {
        RecordBytes bytes;
        const char* report;
    } fallbacks[] = {
        {RecordBytes().Str("A").Int(12).Int(3).Int(0).Int(0).Int(0).Int(0).Int(0), "Unhandled case (m_enumFontWeight)"},
        {RecordBytes().Str("A").Int(12).Int(0).Int(0).Int(3).Int(0).Int(0).Int(0), "Unhandled case (m_enumAlignment)"},
    };
    // The tables end at 2, so 3 is the first value past them. Unlike a bad size it does not stop
    // the read: the other fields are still taken from the record.
    for (const auto& c : fallbacks)
    {
        SCOPED_TRACE(c.report);
        AnnotationWorld w;
        auto* t = w.Make<CText>();
        Loaded(c.bytes.bytes(), CURRENT_FILE_VERSION,
               [&](CArchive& ar) { t->SerializeTextTail(ar, CURRENT_FILE_VERSION); });
        EXPECT_EQ(t->m_enumFontWeight, FONT_WEIGHT_NORMAL);
        EXPECT_EQ(t->m_enumAlignment, ALIGNMENT_LEFT);
        EXPECT_EQ(t->m_iFontSize, 12);
        // Exactly one message, and the test must end here otherwise, because the next line indexes
        // the first one.
        ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
        EXPECT_TRUE(w.messages.shown[0].text.Contains("An \"invalid case\" error occurred."));
    }

    AnnotationWorld w;
    auto* t = w.Make<CText>();
    t->SetText("Cut short");
    const auto all = Stored([&](CArchive& ar) { t->Serialize(ar); });
    // The cuts fall in different fields. The seven ints at the end take 28 bytes, so 1 splits the
    // background colour, 4 removes it, 29 reaches the last character of the text, and 40 goes back
    // beyond its nine characters.
    for (std::size_t drop : {1u, 4u, 29u, 40u})
    {
        auto* u = w.Make<CText>();
        try
        {
            Loaded({all.begin(), all.end() - static_cast<std::ptrdiff_t>(drop)}, CURRENT_FILE_VERSION,
                   [&](CArchive& ar) { u->Serialize(ar); });
            ADD_FAILURE() << "read with " << drop << " bytes missing";
        }
        catch (const CArchiveException& e)
        {
            // The cause matters as well as the type: a short record must be told apart from other
            // archive errors.
            EXPECT_EQ(e.m_cause, CArchiveException::endOfFile) << drop;
        }
    }
}
