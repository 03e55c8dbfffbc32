// Documents holding one field that no writer stores, opened as the user opens them: a cosmetic
// field is read with its fallback and one report; a field that could make the program unsafe
// (a size, a count) refuses the document with a message that names the field and its value.
#include "document/DocTestWorld.h"

#include "item_kinds/Arrow.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Text.h"

#include <gtest/gtest.h>

#include <functional>

using kvtest::DocTestWorld;

namespace {

// A rope between two tails, an arrow and a text; each row spoils one field of one of them.
struct RecordWorld : DocTestWorld
{
    RecordWorld()
    {
        pTail = Add<CRopeDot>();
        CRopeDot* pTail2 = Add<CRopeDot>();
        pTail2->m_ptPosition.Set(400, 300);
        pRope = Add<CRope>();
        Attach(pRope, {pTail, pTail2});
        pArrow = Add<CArrow>();
        pText = Add<CText>();
        pText->SetText("Haul here");
    }
    // Saves the items as they stand and opens the file again.
    bool SaveAndOpen()
    {
        const wxString sPath = wxString::FromUTF8(dir.File("record.tqf"));
        if (!doc.OnSaveDocument(sPath))
            return false;
        messages.shown.clear();
        return doc.OnOpenDocument(sPath);
    }
    // The first opened item of a kind (the document sorts its items into drawing order).
    template <class T>
    T* Opened()
    {
        for (CTool* p : doc.GetTools())
            if (T* pT = dynamic_cast<T*>(p))
                return pT;
        ADD_FAILURE() << "no such item";
        static T none;
        return &none;
    }
    CRopeDot* pTail;
    CRope* pRope;
    CArrow* pArrow;
    CText* pText;
};

TEST(RecordFallback, CosmeticFieldsOpenWithTheirFallbackAndOneReport)
{
    const struct
    {
        const char* sField;
        std::function<void(RecordWorld&)> spoil;
        std::function<int(RecordWorld&)> read;   // the field as opened
        int iFallback;
        const char* sReport;
    } cases[] = {
        {"rope colour", [](RecordWorld& w) { w.pRope->m_enumRopeColor = 17; },
         [](RecordWorld& w) { return w.Opened<CRope>()->m_enumRopeColor; }, ROPECOLOR_BLACK,
         "Unhandled case (enumColor)"},
        {"rope diameter unit", [](RecordWorld& w) { w.pRope->m_enumLastDiameterUnits = 0; },
         [](RecordWorld& w) { return w.Opened<CRope>()->m_enumLastDiameterUnits; }, DIAMETER_UNITS_INCH,
         "Unhandled case (m_enumLastDiameterUnits)"},
        {"rope style", [](RecordWorld& w) { w.pRope->m_iRopeStyle = 64; },
         [](RecordWorld& w) { return w.Opened<CRope>()->m_iRopeStyle; }, ROPESTYLE_ROUND,
         "Unhandled case (m_iRopeStyle)"},
        // Kept as read and drawn with the fallback factors.
        {"arrow stem width", [](RecordWorld& w) { w.pArrow->m_enumArrowStemWidth = 4; },
         [](RecordWorld& w) { return w.Opened<CArrow>()->m_enumArrowStemWidth; }, 4,
         "Unhandled case (GetStemWidth())"},
        {"arrow head length", [](RecordWorld& w) { w.pArrow->m_enumArrowHeadLength = -1; },
         [](RecordWorld& w) { return w.Opened<CArrow>()->m_enumArrowHeadLength; }, -1,
         "Unhandled case (GetHeadLength())"},
        {"arrow style", [](RecordWorld& w) { w.pArrow->m_enumArrowStyle = 2; },
         [](RecordWorld& w) { return w.Opened<CArrow>()->m_enumArrowStyle; }, ARROW_STYLE_STRAIGHT,
         "Unhandled case (enumArrowStyle)"},
        {"text weight", [](RecordWorld& w) { w.pText->m_enumFontWeight = 3; },
         [](RecordWorld& w) { return w.Opened<CText>()->m_enumFontWeight; }, FONT_WEIGHT_NORMAL,
         "Unhandled case (m_enumFontWeight)"},
        {"text alignment", [](RecordWorld& w) { w.pText->m_enumAlignment = 3; },
         [](RecordWorld& w) { return w.Opened<CText>()->m_enumAlignment; }, ALIGNMENT_LEFT,
         "Unhandled case (m_enumAlignment)"},
        {"label text size", [](RecordWorld& w) { w.pText->m_oForceLabelSettings.m_iTextSize = 21; },
         [](RecordWorld& w) { return w.Opened<CText>()->m_oForceLabelSettings.m_iTextSize; }, 10,
         "m_iTextSize was 21. Changed to 10."},
        {"label alignment", [](RecordWorld& w) { w.pText->m_oForceLabelSettings.m_enumTextAlignment = 3; },
         [](RecordWorld& w) { return w.Opened<CText>()->m_oForceLabelSettings.m_enumTextAlignment; }, 0,
         "m_enumTextAlignment was 3. Changed to 0."},
        {"rotation anchor", [](RecordWorld& w) { w.pTail->m_iRotationAnchor = 4; },
         [](RecordWorld& w) { return w.Opened<CRopeDot>()->m_iRotationAnchor; }, ANCHOR_CENTER,
         "m_iRotationAnchor was 4. Changed to 0."},
        {"sizing anchor", [](RecordWorld& w) { w.pTail->m_iSizingAnchor = -1; },
         [](RecordWorld& w) { return w.Opened<CRopeDot>()->m_iSizingAnchor; }, ANCHOR_CENTER,
         "m_iSizingAnchor was -1. Changed to 0."},
        {"rope routing side", [](RecordWorld& w) { w.pTail->m_iRopeRoutingSide = 2; },
         [](RecordWorld& w) { return w.Opened<CRopeDot>()->m_iRopeRoutingSide; }, 0,
         "m_iRopeRoutingSide was 2. Changed to 0."},
        {"knot colour", [](RecordWorld& w) { w.pText->m_enumKnotColor = 17; },
         [](RecordWorld& w) { return w.Opened<CText>()->m_enumKnotColor; }, ROPECOLOR_BLACK,
         "m_enumKnotColor was 17. Changed to 0."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sField);
        RecordWorld w;
        c.spoil(w);
        ASSERT_TRUE(w.SaveAndOpen()) << w.messages.LastText();
        ASSERT_EQ(w.doc.GetToolCount(), 5);
        EXPECT_EQ(c.read(w), c.iFallback);
        // One box; its report (the technical words) is in the debug log.
        ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
        EXPECT_TRUE(w.Logged(c.sReport)) << w.messages.shown[0].text;
        // The report is the one: using the item says nothing more.
        w.messages.shown.clear();
        w.doc.DeleteInvalidConnectionsAndIDs();
        for (CTool* p : w.doc.GetTools())
        {
            p->RefreshGeometry(true);
            p->GetMaximumUserSizingPercentageHeight();
        }
        w.Opened<CArrow>()->GetArrowGeometry(w.Opened<CArrow>()->m_oShapeBox);
        EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
    }
}

TEST(RecordFallback, FieldsThatCouldMakeTheProgramUnsafeRefuseTheDocumentByName)
{
    const struct
    {
        const char* sField;
        std::function<void(RecordWorld&)> spoil;
        const char* sNamed;   // the field and its value, in the box
    } cases[] = {
        {"text font size", [](RecordWorld& w) { w.pText->m_iFontSize = 100000; }, "m_iFontSize is out of range (100000"},
        {"text border size", [](RecordWorld& w) { w.pText->m_iBorderSize = -5; }, "m_iBorderSize is out of range (-5"},
        {"arrow border width", [](RecordWorld& w) { w.pArrow->m_iBorderWidth = 100000; },
         "m_iBorderWidth is out of range (100000"},
        {"arrow box", [](RecordWorld& w) { w.pArrow->m_oShapeBox.m_pt3 = CPoint(90000000, 29); },
         "m_oShapeBox bottom-right (90000000, 29)"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sField);
        RecordWorld w;
        c.spoil(w);
        EXPECT_FALSE(w.SaveAndOpen());
        ASSERT_FALSE(w.messages.shown.empty());
        EXPECT_TRUE(w.messages.shown.back().text.Contains(c.sNamed)) << w.messages.shown.back().text;
        EXPECT_TRUE(w.messages.shown.back().text.Contains("is damaged and could not be opened"))
            << w.messages.shown.back().text;
    }
}

TEST(RecordFallback, WriterAndReaderAgreeOnTheRopePlaces)
{
    // A rope holds at most 39 places: 39 are written and read back; 40 are not written, and the
    // file on disk stays as it was.
    for (int n : {39, 40})
    {
        SCOPED_TRACE(n);
        RecordWorld w;
        const wxString sPath = wxString::FromUTF8(w.dir.File("record.tqf"));
        ASSERT_TRUE(w.doc.OnSaveDocument(sPath));
        const std::string before = kvtest::ReadFileBytes(w.dir.File("record.tqf"));
        while (w.pRope->m_iToolsOnRope < n)
            w.pRope->m_aRopeConnection[w.pRope->m_iToolsOnRope++] = w.pRope->m_aRopeConnection[0];
        w.messages.shown.clear();
        const bool bSaved = w.doc.OnSaveDocument(sPath);
        EXPECT_EQ(bSaved, n == 39);
        if (!bSaved)
        {
            EXPECT_TRUE(w.Shown("m_iToolsOnRope is out of range (40, expected 0 to 39)")) << w.messages.LastText();
            EXPECT_EQ(kvtest::ReadFileBytes(w.dir.File("record.tqf")), before);
            continue;
        }
        w.messages.shown.clear();
        ASSERT_TRUE(w.doc.OnOpenDocument(sPath)) << w.messages.LastText();
    }
}

}
