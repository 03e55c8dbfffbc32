/*
 * Builds a rope item with its defaults and remembered settings, words its name and status tip, and
 * keeps the records of the places along it. Those records sit in a fixed array, m_aRopeConnection,
 * of which the first m_iToolsOnRope entries are in use. Tensions and bender points live there too,
 * so the force and zoom methods work by walking that array. The setting key methods are virtual,
 * so code that goes through them follows the kind of the object, while the constructor spells out
 * the plain rope's keys.
 */
#include "item_kinds/Rope.h"

#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "item_kinds/ItemKinds.h"
#include "item_kinds/KindSettings.h"
#include "items/ItemDocument.h"

namespace {
constexpr double ROPE_STRENGTH_NS = 28913.440499193246;   // 6500 lbf
}

// The kind's data is applied first, so the assignments after it have the last word on sizing,
// weight and strength. For a derived kind this runs before its own constructor, with the plain
// rope's settings.
CRope::CRope(CGraphics* pGraphics) : CTool(pGraphics)
{
    ApplyItemKind(*this, ROPE_TYPE_ID);

    SetAllowFlipping(false);
    SetAllowRotation(false);
    SetAllowSizing(true);

    m_ptPosition.Set(1, 1);
    m_oForceLabelSettings.m_enumTextAlignment = 1;
    m_dWeight = 0.0;
    SetStrength(ROPE_STRENGTH_NS);

    m_iToolsOnRope = 0;
    // Clears the whole array, not just the used places, because the count is 0 at this point.
    for (CRopeConnection& c : m_aRopeConnection)
        c.Reset();
    m_iRopeStyle = ROPESTYLE_ROUND;

    m_enumRopeColor = kinds::GetSettingIntInRange("Last Rope Color Enum", ROPECOLOR_GREEN, 0, ROPECOLOR_COUNT - 1);
    m_iSelectedSegment = -1;

    // A new item reads the last-used size; only a size the user sets is remembered (a gear list
    // makes one of each kind, and a write for each would rewrite the settings file each time).
    const int p = kinds::GetSettingIntInRange("Rope Last Size Percent", 100, MIN_USER_SIZING_PERCENTAGE,
                                              MAX_USER_SIZING_PERCENTAGE);
    // The base version is named explicitly because a plain call would reach CRope's override,
    // which writes the setting. The one percentage serves as both width and height.
    itemchanges::Quietly([&] { CTool::SetUserSizingPercentages(p, p); });

    m_enumLastDiameterUnits = kinds::GetSettingIntInRange("Rope Last Diameter Units", DIAMETER_UNITS_PERCENT,
                                                          DIAMETER_UNITS_MM, DIAMETER_UNITS_PERCENT);

    if (CreateMainImage())
        CreateIconImage();
}

CRope::~CRope() = default;

wxString CRope::GetName(bool bAsIs) const
{
    const wxString sName = CTool::GetName(bAsIs);
    if (m_iRopeStyle == ROPESTYLE_CHAIN)
        return sName;
    const wxString sColor = GetRopeColor(m_enumRopeColor).Lower();
    return sColor.empty() ? sName : wxString::Format("%s (%s)", sName, sColor);
}

wxString CRope::GetNameWithArticle() const
{
    // The whole name is lowered, so "Rope (green)" gives "a rope (green)".
    const wxString sName = GetName(true).Lower();
    return m_iRopeStyle == ROPESTYLE_WEBBING ? sName : "a " + sName;
}

// Each text brings its own leading space, since the status tip inserts it directly after a word.
wxString CRope::GetTypicalConnectors() const
{
    switch (m_iRopeStyle)
    {
    case ROPESTYLE_CHAIN:
        return " (e.g., an anchor or load)";
    case ROPESTYLE_ROUND:
        return " (e.g., a carabiner, knot, pulley, etc)";
    case ROPESTYLE_WEBBING:
        return " (e.g., an anchor, eye, water knot, etc)";
    case ROPESTYLE_HOSE:
        return " (i.e., a slack point)";
    default:
        PostMsg(false, "Unhandled case (m_iRopeStyle)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
        return wxString();
    }
}

wxString CRope::GetStatusBarTip() const
{
    wxString s = wxString::Format("Drag and drop this %s onto other item%s. Right-click for the %s menu.",
                                  GetShortName(false), GetTypicalConnectors(), GetShortName(true));
    const CFrameOptions* pOptions = GetFrameOptions();
    if (pOptions && pOptions->m_bShowDebugStatusbar)
    {
        // The index is looked up only for a selected rope that has a document; otherwise the tip
        // shows -1.
        const int iIndex = m_bSelected && m_pDoc ? m_pDoc->GetIndexFromID(m_lID, false, false) : -1;
        s += wxString::Format(" Tool #%d Seg #%d", iIndex, m_iSelectedSegment);
    }
    return s;
}

bool CRope::IsRoundRope() const
{
    if (IsChain())
        PostAssertion("ASSERT() failed.");
    if (IsHose())
        PostAssertion("ASSERT() failed.");
    if (IsWebbing())
        PostAssertion("ASSERT() failed.");
    return true;
}

// Only the width is remembered. The key comes from a virtual call, so a kind that overrides it
// keeps its own size.
bool CRope::SetUserSizingPercentages(int iWidthPercent, int iHeightPercent)
{
    // Remembered before the base call, also when that refuses.
    kinds::WriteSettingInt(GetSizePercentSettingName(), iWidthPercent);
    return CTool::SetUserSizingPercentages(iWidthPercent, iHeightPercent);
}

// An item may stand at several places, so the search goes on after a match and each replaced place
// counts.
int CRope::ReplaceToolID(int lOldID, int lNewID)
{
    int n = 0;
    // The second bound keeps a count larger than the array from indexing past its end.
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
        if (m_aRopeConnection[i].m_lToolID == lOldID)
        {
            m_aRopeConnection[i].m_lToolID = lNewID;
            ++n;
        }
    return n;
}

void CRope::ResetRopeForces()
{
    CTool::ResetForces(true);
    // Covers unused places as well, so a place taken into use later carries no old tension.
    for (CRopeConnection& c : m_aRopeConnection)
    {
        c.m_dTension = 0.0;
        c.m_oForceDisplay.Reset();
    }
}

// A tension of -3.5 becomes 0, while 12 stays as it is.
void CRope::ClampNegativeTensions()
{
    for (CRopeConnection& c : m_aRopeConnection)
        if (c.m_dTension < 0.0)
            c.m_dTension = 0.0;
}

void CRope::ScaleBenders(double dRatio)
{
    // Moves the bender along its line from the contact point, which stays put. With start (100,
    // 100), end (140, 80) and ratio 1.5, the end becomes (160, 70).
    const auto Scale = [dRatio](GSegment& gs) {
        gs.m_gEnd.Set(gs.m_gStart.m_dX + (gs.m_gEnd.m_dX - gs.m_gStart.m_dX) * dRatio,
                      gs.m_gStart.m_dY + (gs.m_gEnd.m_dY - gs.m_gStart.m_dY) * dRatio);
    };
    for (int i = 0; i < m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
    {
        CRopeConnection& c = m_aRopeConnection[i];
        if (c.m_gsIn.m_iFlag)
            Scale(c.m_gsIn);
        if (c.m_gsOut.m_iFlag)
            Scale(c.m_gsOut);
        else
        {
            c.m_gsIn.m_gEnd = c.m_gsIn.m_gStart;
            c.m_gsOut.m_gEnd = c.m_gsOut.m_gStart;
        }
    }
}

// Must match the key the constructor reads, or a new rope would miss the size saved by
// SetUserSizingPercentages.
wxString CRope::GetSizePercentSettingName() const { return "Rope Last Size Percent"; }

wxString CRope::GetDiameterUnitsSettingName() const { return "Rope Last Diameter Units"; }

wxString CRope::GetColorSettingName() const { return "Last Rope Color Enum"; }

double CRope::GetNominalDiameter() const { return 10.96774193548387; }
