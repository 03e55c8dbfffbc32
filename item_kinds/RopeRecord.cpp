// The rope's record: the item's common record, then its places, kind, colour and diameter unit.
// Older layouts are read by the version of the data being read.
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "item_kinds/Rope.h"
#include "items/ItemDocument.h"
#include "items/RecordReading.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cstdint>

namespace {

// Versions at which the rope's record changed.
namespace since {
constexpr double kRopeColor = 2.0;
constexpr double kLayer = 3.01;
constexpr double kBenders = 4.5;
constexpr double kTension = 4.52;
constexpr double kDisplayForces = 4.53;
constexpr double kFrontFlag = 7.0;        // the reserved field counts from here on
constexpr double kStoredLayer = 10.1;
constexpr double kPositionKept = 10.36;   // up to and including it the position is reset
constexpr double kDiameterUnits = 10.54;
constexpr double kCurrentColors = 11.54;
constexpr double kLabelAlignment = 11.56;
constexpr double kNoRetiredFields = 12.07;
}

// A rope takes at most 39 places (the insertion refuses the 40th): the writer and the reader
// hold a record to that limit.
constexpr int kMaxStoredPlaces = MAX_TOOLS_ON_ROPE - 1;

std::int32_t Int(int n) { return static_cast<std::int32_t>(n); }

void WriteConnection(CArchive& ar, CRopeConnection& c)
{
    ar << Int(c.m_lToolID) << c.m_gsIn.m_gStart.GetPoint() << c.m_gsIn.m_gEnd.GetPoint() << Int(c.m_gsIn.m_iFlag)
       << c.m_gsOut.m_gStart.GetPoint() << c.m_gsOut.m_gEnd.GetPoint() << Int(c.m_gsOut.m_iFlag) << Int(0)
       << Int(c.m_iLayer) << c.m_dTension;
    c.m_oForceDisplay.Serialize(ar);
}

// A rope point in view coordinates. The contact points are recomputed from the items before
// they are used, but the benders are kept as read: one beyond any view is refused.
CPoint ReadViewPoint(CArchive& ar, const char* pszField)
{
    const CPoint pt = ar.ReadPoint();
    if (pt.x < -MAX_VIEW_COORDINATE || pt.x > MAX_VIEW_COORDINATE || pt.y < -MAX_VIEW_COORDINATE ||
        pt.y > MAX_VIEW_COORDINATE)
        ThrowBadRecordValue(wxString::Format("%s is out of range (%d, %d; expected %d to %d).", pszField, pt.x, pt.y,
                                             -MAX_VIEW_COORDINATE, MAX_VIEW_COORDINATE));
    return pt;
}

void ReadConnection(CArchive& ar, double v, CRopeConnection& c)
{
    c.Reset();
    c.m_lToolID = ReadInt32InRange(ar, 0, MAX_TOOL_ID, "m_lToolID");
    c.m_gsIn.m_gStart = ReadViewPoint(ar, "m_gsIn.m_gStart");
    if (v >= since::kBenders)
    {
        c.m_gsIn.m_gEnd = ReadViewPoint(ar, "m_gsIn.m_gEnd");
        c.m_gsIn.m_iFlag = ar.ReadInt32();
    }
    else
    {
        c.m_gsIn.m_gEnd = c.m_gsIn.m_gStart;
        c.m_gsIn.m_iFlag = 1;
    }
    c.m_gsOut.m_gStart = ReadViewPoint(ar, "m_gsOut.m_gStart");
    if (v >= since::kBenders)
    {
        c.m_gsOut.m_gEnd = ReadViewPoint(ar, "m_gsOut.m_gEnd");
        c.m_gsOut.m_iFlag = ar.ReadInt32();
    }
    else
    {
        c.m_gsOut.m_gEnd = c.m_gsOut.m_gStart;
        c.m_gsOut.m_iFlag = 1;
    }
    if (v >= since::kLayer)
    {
        int iInFront = ar.ReadInt32();
        c.m_iLayer = ar.ReadInt32();
        if (v < since::kFrontFlag)
            iInFront = 0;
        if (v < since::kStoredLayer)
            c.m_iLayer = ROPE_LAYER_DEFAULT;
        if (iInFront != 0)
            c.m_iLayer = ROPE_LAYER_IN_FRONT_OF_ALL_GEAR;
    }
    if (v >= since::kTension)
        c.m_dTension = ReadForceDouble(ar);
    if (v >= since::kDisplayForces)
        c.m_oForceDisplay.Serialize(ar);
}

void ReportUnhandledCase(const char* pszCase)
{
    PostMsg(false, UnhandledCaseText(pszCase), kInvalidCaseUserText, POSTMSG_ERROR, "", true);
}

// Kinds of old files by their letters and numbers.
int MapOldRopeStyle(int iStyle)
{
    switch (iStyle)
    {
    case 0:
    case 'R':
        return ROPESTYLE_ROUND;
    case 1:
    case 'W':
        return ROPESTYLE_WEBBING;
    case 'C':
        return ROPESTYLE_CHAIN;
    default:
        return iStyle;
    }
}

void ReportFailure(const wxString& sTechnical, const wxString& sUser)
{
    PostMsg(false, sTechnical, sUser, POSTMSG_ERROR, "", true);
}

}

bool CRope::Serialize(CArchive& ar)
{
    if (!CTool::Serialize(ar))
        return false;
    try
    {
        SerializeRopeTail(ar);
        return true;
    }
    catch (const CRecordValueException& e)
    {
        // As the item record does: the field and its value reach the text users see and send.
        ReportFailure(e.m_sDetail, e.GetErrorMessage() + " " + e.m_sDetail);
    }
    catch (const CArchiveException& e)
    {
        ReportFailure("", e.GetErrorMessage());
    }
    catch (const std::exception& e)
    {
        ReportFailure(CHelpers::GetExceptionMessage(e), "uncaught exception error");
    }
    m_bSerializationError = true;
    return false;
}

void CRope::SerializeRopeTail(CArchive& ar)
{
    if (ar.IsStoring())
    {
        // What the reader refuses is not written: a save fails whole rather than write it.
        if (m_iToolsOnRope < 0 || m_iToolsOnRope > kMaxStoredPlaces)
            ThrowBadRecordValue(wxString::Format("m_iToolsOnRope is out of range (%d, expected 0 to %d).",
                                                 m_iToolsOnRope, kMaxStoredPlaces));
        const int n = m_iToolsOnRope;
        ar << Int(n);
        for (int i = 0; i < n; ++i)
            WriteConnection(ar, m_aRopeConnection[i]);
        ar << Int(m_iRopeStyle) << Int(m_enumRopeColor) << Int(m_enumLastDiameterUnits);
        return;
    }

    const double v = GetVersionBeingRead(ar, m_pDoc);
    if (v < since::kLabelAlignment)
        m_oForceLabelSettings.m_enumTextAlignment = 1;
    if (v <= since::kPositionKept)
        m_ptPosition.Set(1, 1);

    // The count is checked before any place is filled, and the places are read aside so that a
    // record cut short leaves the rope's own places as they were.
    const int n = ReadInt32InRange(ar, 0, kMaxStoredPlaces, "m_iToolsOnRope");
    CRopeConnection aRead[MAX_TOOLS_ON_ROPE];
    for (int i = 0; i < n; ++i)
        ReadConnection(ar, v, aRead[i]);

    // A kind, colour or unit no writer stores is read as the rope's own kind, black and inches,
    // each with the report the rope gives where it meets such a value.
    int iStyle = MapOldRopeStyle(ar.ReadInt32());
    if (iStyle != ROPESTYLE_CHAIN && iStyle != ROPESTYLE_ROUND && iStyle != ROPESTYLE_WEBBING &&
        iStyle != ROPESTYLE_HOSE)
    {
        ReportUnhandledCase("m_iRopeStyle");
        iStyle = m_iRopeStyle;
    }

    int eColor = m_enumRopeColor;
    if (v >= since::kRopeColor)
        eColor = v < since::kCurrentColors
                     ? ConvertOldRopeColor(ar.ReadInt32())
                     : ReadInt32OrFallback(ar, 0, ROPECOLOR_COUNT - 1, ROPECOLOR_BLACK, UnhandledCaseText("enumColor"),
                                           kInvalidCaseUserText, POSTMSG_ERROR, true);

    int eUnits = m_enumLastDiameterUnits;
    if (v >= since::kDiameterUnits)
    {
        eUnits = ReadInt32OrFallback(ar, DIAMETER_UNITS_MM, DIAMETER_UNITS_PERCENT, DIAMETER_UNITS_INCH,
                                     UnhandledCaseText("m_enumLastDiameterUnits"), kInvalidCaseUserText, POSTMSG_ERROR,
                                     true);
        if (v < since::kNoRetiredFields)
            ar.Skip(4 * sizeof(std::int32_t));
    }

    m_iToolsOnRope = n;
    for (int i = 0; i < MAX_TOOLS_ON_ROPE; ++i)
        m_aRopeConnection[i] = aRead[i];
    m_iRopeStyle = iStyle;
    m_enumRopeColor = eColor;
    m_enumLastDiameterUnits = eUnits;
}
