// The record tails of the shapes, the line and the arrow.
#include "foundation/FailureReport.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Shape.h"
#include "item_kinds/ShapeLine.h"
#include "items/ItemDocument.h"
#include "items/RecordReading.h"
#include "platform/Archive.h"

namespace {

// The version a tail is read at: that of the item record it follows.
double TailVersion(CArchive& ar, const CItemDocument* pDoc)
{
    // Storing uses the current layout throughout; a version is looked up only when reading.
    if (ar.IsStoring())
        return CURRENT_FILE_VERSION;
    bool bFound = false;
    const double v = GetVersionBeingRead(ar, pDoc, &bFound);
    // Without a version the layout of the tail is unknown, so the record is refused instead of
    // read by a guess.
    if (!bFound)
        ThrowBadRecordValue("pDoc is null.");
    return v;
}

void ReportUnhandledCase(const char* pszCase)
{
    // The condition is a constant false, so this reports at each call. The result is ignored and
    // the caller reads on.
    PostMsg(false, UnhandledCaseText(pszCase), kInvalidCaseUserText, POSTMSG_ERROR, "", true);
}

CPoint ReadBoxCorner(CArchive& ar, const char* pszCorner)
{
    const CPoint pt = ar.ReadPoint();
    // The limits themselves are accepted. The message names the corner and its coordinates.
    if (pt.x < -MAX_SHAPE_BOX_COORDINATE || pt.x > MAX_SHAPE_BOX_COORDINATE || pt.y < -MAX_SHAPE_BOX_COORDINATE ||
        pt.y > MAX_SHAPE_BOX_COORDINATE)
        ThrowBadRecordValue(wxString::Format("m_oShapeBox %s (%d, %d)", pszCorner, pt.x, pt.y));
    return pt;
}

}

bool CShape::Serialize(CArchive& ar)
{
    // The tail lies directly behind the base record, so nothing more is read when that record
    // fails.
    if (!CTool::Serialize(ar))
        return false;
    SerializeShapeTail(ar, TailVersion(ar, m_pDoc));
    return true;
}

void CShape::SerializeShapeTail(CArchive& ar, double dVersion)
{
    if (ar.IsStoring())
    {
        // This order is the file layout and must match the reads below. The braces fix each number
        // at four bytes and reject a narrowing conversion when compiling.
        ar << m_oShapeBox.m_pt1 << m_oShapeBox.m_pt2 << m_oShapeBox.m_pt3 << m_oShapeBox.m_pt4;
        ar << std::int32_t{m_iBorderWidth} << std::int32_t{m_iBorderColor} << std::int32_t{m_enumBorderStyle}
           << std::int32_t{m_iBackgroundColor};
        return;
    }
    // The corners are collected and checked in a local box, so the shape's own box is replaced
    // only once all four are accepted.
    CBox box;
    box.m_pt1 = ReadBoxCorner(ar, "top-left");
    box.m_pt2 = ReadBoxCorner(ar, "top-right");
    box.m_pt3 = ReadBoxCorner(ar, "bottom-right");
    box.m_pt4 = ReadBoxCorner(ar, "bottom-left");
    SetShapeBox(box);
    m_iBorderWidth = ReadInt32InRange(ar, 0, MAX_STORED_BORDER_WIDTH, "m_iBorderWidth");
    m_iBorderColor = ar.ReadInt32();
    // Records older than FILE_VERSION_12_12 hold no style, and their borders are solid.
    m_enumBorderStyle = LINE_STYLE_SOLID;
    if (dVersion >= FILE_VERSION_12_12)
        m_enumBorderStyle = ReadInt32InRange(ar, LINE_STYLE_SOLID, LINE_STYLE_DASHED, "m_enumBorderStyle");
    // Records older than FILE_VERSION_12_07 carry four more bytes here and sixteen after the
    // background color. Stepping over them keeps the following reads aligned. A record between the
    // two versions has neither these bytes nor a style.
    if (dVersion < FILE_VERSION_12_07)
        ar.Skip(4);
    m_iBackgroundColor = ar.ReadInt32();
    if (dVersion < FILE_VERSION_12_07)
        ar.Skip(4 * 4);
    // Reached only when reading: the derived points and the image box are rebuilt from the values
    // just loaded.
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
}

bool CShapeLine::Serialize(CArchive& ar)
{
    if (!CShape::Serialize(ar))
        return false;
    SerializeLineTail(ar, TailVersion(ar, m_pDoc));
    return true;
}

void CShapeLine::SerializeLineTail(CArchive& ar, double dVersion)
{
    if (ar.IsStoring())
    {
        ar << std::int32_t{m_enumArrowheads};
        return;
    }
    // Reset first, so an older record leaves no heads from an earlier state of the object.
    m_enumArrowheads = ARROWHEADS_NONE;
    if (dVersion >= FILE_VERSION_12_13)
        m_enumArrowheads = ReadInt32InRange(ar, ARROWHEADS_NONE, ARROWHEADS_BOTH, "m_enumArrowheads");
}

bool CArrow::Serialize(CArchive& ar)
{
    if (!CShape::Serialize(ar))
        return false;
    SerializeArrowTail(ar, TailVersion(ar, m_pDoc));
    return true;
}

void CArrow::SerializeArrowTail(CArchive& ar, double dVersion)
{
    if (ar.IsStoring())
    {
        ar << std::int32_t{m_enumArrowStemWidth} << std::int32_t{m_enumArrowHeadLength}
           << std::int32_t{m_enumArrowStyle};
        return;
    }
    // A stem width or head length no table has is kept and drawn with the fallback factors; the
    // report the drawing gives for it is given here, once. A style that is not Tapered draws
    // straight: it is read as Straight.
    m_enumArrowStemWidth = ar.ReadInt32();
    m_enumArrowHeadLength = ar.ReadInt32();
    // The values are new, so an earlier report no longer counts. The flag is set again below if
    // either value is unknown; two unknown values give two reports.
    m_bFallbackFactorsReported = false;
    const bool bStemKnown = m_enumArrowStemWidth >= ARROW_STEM_NARROW && m_enumArrowStemWidth <= ARROW_STEM_WIDEST;
    const bool bHeadKnown = m_enumArrowHeadLength >= ARROW_HEAD_SHORT && m_enumArrowHeadLength <= ARROW_HEAD_LONGEST;
    if (!bStemKnown)
        ReportUnhandledCase("GetStemWidth()");
    if (!bHeadKnown)
        ReportUnhandledCase("GetHeadLength()");
    m_bFallbackFactorsReported = !bStemKnown || !bHeadKnown;
    m_enumArrowStyle =
        ReadInt32OrFallback(ar, ARROW_STYLE_STRAIGHT, ARROW_STYLE_TAPERED, ARROW_STYLE_STRAIGHT,
                            UnhandledCaseText("enumArrowStyle"), kInvalidCaseUserText, POSTMSG_ERROR, true);
    // Older records end with three more numbers, twelve bytes in all.
    if (dVersion < FILE_VERSION_12_07)
        ar.Skip(3 * 4);
    // The shape's tail ran both of these before the stem, head and style were known, so they run
    // again with the arrow's own values in place.
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
}
