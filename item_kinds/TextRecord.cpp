// The record tail of a text item and the placement of texts from files before 10.32.
#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Shape.h"
#include "item_kinds/Text.h"
#include "items/ItemDocument.h"
#include "items/RecordReading.h"
#include "items/ScopedValue.h"
#include "platform/Archive.h"
#include "rendering/Graphics.h"

namespace {

constexpr double FILE_VERSION_4_5 = 4.5;
constexpr double FILE_VERSION_5_12 = 5.12;
constexpr double FILE_VERSION_10_32 = 10.32;
constexpr double FILE_VERSION_12_11 = 12.11;
// A weight or alignment no table has is read as Normal or Left, with the report a text gives
// where it meets one.

}

// The base record goes first because the tail follows it directly in the archive; if it fails, the
// tail is not touched. The version matters only while loading, since storing writes one fixed
// layout.
bool CText::Serialize(CArchive& ar)
{
    if (!CTool::Serialize(ar))
        return false;
    double dVersion = CURRENT_FILE_VERSION;
    if (ar.IsLoading())
    {
        bool bFound = false;
        dVersion = GetVersionBeingRead(ar, m_pDoc, &bFound);
        if (!bFound)
            ThrowBadRecordValue("pDoc is null.");
    }
    SerializeTextTail(ar, dVersion);
    return true;
}

void CText::SerializeTextTail(CArchive& ar, double dVersion)
{
    if (ar.IsStoring())
    {
        // This order is the file format: the loading code below takes the same eight fields in the
        // same order, so a field added here also needs a version test there.
        ar << m_sText << std::int32_t{m_iFontSize} << std::int32_t{m_enumFontWeight} << std::int32_t{m_iTextColor}
           << std::int32_t{m_enumAlignment} << std::int32_t{m_iBorderSize} << std::int32_t{m_iBorderColor}
           << std::int32_t{m_iBackgroundColor};
        return;
    }
    m_sText = ar.ReadString();
    wxString sTrimmed = m_sText;
    sTrimmed.Trim(true).Trim(false);
    // Only a wholly blank text is replaced. Spaces round other text are kept, since the trimming
    // works on a copy.
    if (sTrimmed.empty())
        m_sText = "Empty Text";
    m_iFontSize = ReadInt32InRange(ar, 1, MAX_TEXT_FONT_SIZE, "m_iFontSize");
    m_enumFontWeight = FONT_WEIGHT_NORMAL;
    if (dVersion >= FILE_VERSION_12_11)
        m_enumFontWeight =
            ReadInt32OrFallback(ar, FONT_WEIGHT_NORMAL, FONT_WEIGHT_EXTRA_BOLD, FONT_WEIGHT_NORMAL,
                                UnhandledCaseText("m_enumFontWeight"), kInvalidCaseUserText, POSTMSG_ERROR, true);
    m_iTextColor = dVersion >= FILE_VERSION_4_5 ? ar.ReadInt32() : COLOR_BLACK;
    if (dVersion >= FILE_VERSION_5_12)
    {
        // Records from 5.12 up to, but not including, 12.07 hold four more bytes here; left
        // unread, they would be taken for the alignment and shift each later field.
        if (dVersion < FILE_VERSION_12_07)
            ar.Skip(4);
        m_enumAlignment =
            ReadInt32OrFallback(ar, ALIGNMENT_LEFT, ALIGNMENT_RIGHT, ALIGNMENT_LEFT,
                                UnhandledCaseText("m_enumAlignment"), kInvalidCaseUserText, POSTMSG_ERROR, true);
        m_iBorderSize = ReadInt32InRange(ar, 0, MAX_TEXT_BORDER_SIZE, "m_iBorderSize");
        m_iBorderColor = ar.ReadInt32();
        m_iBackgroundColor = ar.ReadInt32();
    }
    else
    {
        m_iBorderSize = 0;
        m_iBorderColor = COLOR_WHITE;
        m_iBackgroundColor = COLOR_WHITE;
    }
    // This has to follow the reading of font size, border and background, from which the shift is
    // computed, and come before the box update, which depends on the rotation set there.
    if (dVersion < FILE_VERSION_10_32)
        ConvertPre1032Placement();
    UpdateMidlineAndRopePoints();
    UpdateMainImageBox();
}

void CText::ConvertPre1032Placement()
{
    // The placement is worked out at 100 %, whatever the document's zoom.
    CScopedValue<int> zoom(m_pDoc ? &m_pDoc->m_iZoomPercent : nullptr, 100);
    const bool bBackground = m_iBackgroundColor != COLOR_WHITE;
    // With font size 12, p is 4: a border alone shifts the text by 16 left and up, a border with a
    // background by 8, a background alone by 4. With neither, d stays 0, as for records before
    // 5.12.
    const int p = (m_iBorderSize != 0 || bBackground) ? CToskerMath::RoundToInt(m_iFontSize / 3.0) : 0;
    int d = 0;
    if (m_iBorderSize > 0 && !bBackground)
        d = 4 * p;
    else if (m_iBorderSize != 0 && bBackground)
        d = 2 * p;
    else if (m_iBorderSize == 0 && bBackground)
        d = p;
    if (d != 0)
        m_ptPosition.Offset(-d, -d);
    if (m_iRotation != 90)
        itemchanges::Quietly([&] { SetRotation(90); });
}
