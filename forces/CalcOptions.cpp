// The solver's settings and the options of a debug run.
#include "forces/CalcOptions.h"

#include "forces/CalcForces.h"
#include "forces/SolverWindows.h"
#include "foundation/FailureReport.h"
#include "foundation/TextFile.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"

#include <climits>
#include <cmath>

namespace
{

// Carries the solver's options between the stored settings, the options window and the running
// calculation. CCalcSettings reads and writes the store, and CCalcOptions holds the window's
// fields as text and flags. ShowCalcOptions ties them together for a debug run: load, fill the
// window, store what was chosen, apply the debug choices, then load again so that the run uses
// what the store accepted. OnClose checks the typed values, and the storing side checks them once
// more, so a bad value leaves the earlier setting in place.
const char* const kSettings = "Settings";
const char* const kMaxSeconds = "Forces Max Seconds";
const char* const kGearMovement = "Forces Debug Enable Gear Movement";
const char* const kConvergence = "Forces Debug Check Convergence";
const char* const kStability = "Forces Debug Check Stability";
const char* const kMinMax = "Forces Debug Perform Stability Min/Max";
const char* const kClearCompressive = "Forces Debug Clear Compressive Each It";
const char* const kPixelMovement = "Forces Debug Starting Pixel Movement";
const char* const kSmartDistribution = "Forces Debug Enable Smart Distribution";

// An empty iteration window: start after stop.
constexpr int kNoDebugStart = 4001;
constexpr int kNoDebugStop = 4000;

bool ReadFlag(const char* sName, bool bDefault)
{
    return GetSettings().GetInt(kSettings, sName, bDefault ? 1 : 0) != 0;
}

void WriteFlag(const char* sName, bool bValue) { GetSettings().SetInt(kSettings, sName, bValue ? 1 : 0); }

} // namespace

// Reads blanks, an optional sign and then digits, stopping at the first other character: "12abc"
// gives 12, and text without leading digits gives 0. Callers therefore cannot tell an empty field
// from a typed 0.
int ParseLeadingInt(const wxString& sText)
{
    std::size_t i = 0;
    while (i < sText.length() && (sText[i] == ' ' || sText[i] == '\t'))
        ++i;
    bool bNegative = false;
    if (i < sText.length() && (sText[i] == '-' || sText[i] == '+'))
        bNegative = sText[i++] == '-';
    long long ll = 0;
    for (; i < sText.length() && sText[i] >= '0' && sText[i] <= '9'; ++i)
    {
        ll = ll * 10 + (sText[i] - '0');
        // The cap is one above INT_MAX so that a negated value can still reach INT_MIN exactly.
        // Capping at every digit also keeps ll from overflowing, however long the text is; a
        // positive 99999999999 ends as INT_MAX.
        if (ll > static_cast<long long>(INT_MAX) + 1)
            ll = static_cast<long long>(INT_MAX) + 1;
    }
    if (bNegative)
        ll = -ll;
    if (ll > INT_MAX)
        return INT_MAX;
    if (ll < INT_MIN)
        return INT_MIN;
    return static_cast<int>(ll);
}

// --- Stored settings ------------------------------------------------------------------------

CCalcSettings CCalcSettings::Load()
{
    // The flags default to on when the store has no entry. The pixel movement stays text here and
    // is parsed only when its value is needed.
    CCalcSettings s;
    s.m_iMaxSeconds = CCalcForces::ReadMaxSeconds();
    s.m_bEnableGearMovement = ReadFlag(kGearMovement, true);
    s.m_bCheckConvergence = ReadFlag(kConvergence, true);
    s.m_bCheckStability = ReadFlag(kStability, true);
    s.m_bPerformStabilityMinMax = ReadFlag(kMinMax, true);
    s.m_bClearCompressiveEachIt = ReadFlag(kClearCompressive, true);
    s.m_sStartingPixelMovement = GetSettings().GetString(kSettings, kPixelMovement, "0.001");
    s.m_bSmartDistribution = ReadFlag(kSmartDistribution, true);
    return s;
}

void CCalcSettings::Store() const
{
    // Seconds outside the range are skipped without a message, and the stored figure stays as it
    // was.
    if (m_iMaxSeconds >= CCalcForces::MIN_MAX_SECONDS && m_iMaxSeconds <= CCalcForces::MAX_MAX_SECONDS)
        CCalcForces::StoreMaxSeconds(m_iMaxSeconds);
    WriteFlag(kConvergence, m_bCheckConvergence);
    WriteFlag(kStability, m_bCheckStability);
    WriteFlag(kMinMax, m_bPerformStabilityMinMax);
    WriteFlag(kClearCompressive, m_bClearCompressiveEachIt);
    WriteFlag(kGearMovement, m_bEnableGearMovement);
    double d = 0;
    // Only text that parses is written, and it is written as typed; d merely receives the parsed
    // value.
    if (ParseStartingPixelMovement(m_sStartingPixelMovement, &d))
        GetSettings().SetString(kSettings, kPixelMovement, m_sStartingPixelMovement);
    WriteFlag(kSmartDistribution, m_bSmartDistribution);
}

bool CCalcSettings::ParseStartingPixelMovement(const wxString& sText, double* pdValue)
{
    double d = 0;
    // The finite test is needed for NaN, which would pass both range comparisons. On failure
    // *pdValue is left untouched.
    if (!ParseDouble(sText, d) || !std::isfinite(d) || d < 0 || d > MAX_STARTING_PIXEL_MOVEMENT)
        return false;
    if (pdValue)
        *pdValue = d;
    return true;
}

double CCalcSettings::GetStartingPixelMovement() const
{
    double d = DEFAULT_STARTING_PIXEL_MOVEMENT;
    // Falls back to the default when the stored text is not a number in range, so callers get a
    // usable value in either case.
    return ParseStartingPixelMovement(m_sStartingPixelMovement, &d) ? d : DEFAULT_STARTING_PIXEL_MOVEMENT;
}

// --- The options window's fields -------------------------------------------------------------

void CCalcOptions::Fill(const CCalcForces& calc)
{
    m_sMaxSeconds = wxString::Format("%d", calc.m_iMaxSeconds);
    m_bEnableFriction = calc.m_bEnableFriction;
    m_bCheckConvergence = calc.m_bCheckConvergence;
    m_bCheckStability = calc.m_bCheckStability;
    m_bPerformStabilityMinMax = calc.m_bPerformStabilityMinMax;
    m_bClearCompressiveEachIt = calc.m_bClearCompressiveEachIt;
    m_bEnableGearMovement = GEAR_MOVEMENT_DEFAULT;
    m_sStartingPixelMovement = wxString::Format("%0.6f", calc.m_dStartingPixelMovement);
    m_bSmartDistribution = calc.m_bSmartDistribution;
    // An empty start field is read back as iteration 0 by ApplyDebugChoices.
    m_sDebugStartIteration.clear();
    m_sDebugStopIteration = wxString::Format("%d", calc.m_iDebugStopIteration);
    // Both debug outputs start switched off, so they have to be chosen anew each time the window
    // is filled.
    m_bDebugText = false;
    m_bDebugCsv = false;
    m_eFocus = EField::None;
}

// Returns false at the first bad field and names it in m_eFocus; on success m_eFocus stays None.
bool CCalcOptions::OnClose()
{
    m_eFocus = EField::None;
    // The same range as the time question: outside it the question would come every second, or
    // never at a sensible moment.
    const int iSeconds = ParseLeadingInt(m_sMaxSeconds);
    if (iSeconds < CCalcForces::MIN_MAX_SECONDS || iSeconds > CCalcForces::MAX_MAX_SECONDS)
    {
        KvMessageBox(wxString::Format("The seconds must be between %d and %d.", CCalcForces::MIN_MAX_SECONDS,
                                      CCalcForces::MAX_MAX_SECONDS));
        m_eFocus = EField::MaxSeconds;
        return false;
    }
    // A disabled movement field is not checked, so its text cannot block closing.
    // CCalcSettings::Store still refuses to save it if it does not parse.
    if (IsStartingPixelMovementEnabled() &&
        !CCalcSettings::ParseStartingPixelMovement(m_sStartingPixelMovement, nullptr))
    {
        KvMessageBox(wxString::Format("The starting pixel movement must be a number from 0 to %d.",
                                      static_cast<int>(CCalcSettings::MAX_STARTING_PIXEL_MOVEMENT)));
        m_eFocus = EField::StartingPixelMovement;
        return false;
    }
    return true;
}

void CCalcOptions::Store() const
{
    CCalcSettings s;
    s.m_iMaxSeconds = ParseLeadingInt(m_sMaxSeconds);
    s.m_bCheckConvergence = m_bCheckConvergence;
    s.m_bCheckStability = m_bCheckStability;
    s.m_bPerformStabilityMinMax = m_bPerformStabilityMinMax;
    s.m_bClearCompressiveEachIt = m_bClearCompressiveEachIt;
    s.m_bEnableGearMovement = m_bEnableGearMovement;
    s.m_sStartingPixelMovement = m_sStartingPixelMovement;
    s.m_bSmartDistribution = m_bSmartDistribution;
    s.Store();
}

// Turns the typed iteration window into numbers for this run only; none of these choices reach the
// stored settings.
void CCalcOptions::ApplyDebugChoices(CCalcForces& calc) const
{
    calc.m_bDebugText = m_bDebugText;
    calc.m_bDebugCsv = m_bDebugCsv;
    int iStart = ParseLeadingInt(m_sDebugStartIteration);
    // A negative start selects the empty window's start, while 0 is kept. A stop below 1, which
    // includes an empty field, becomes 4000: two empty fields give 0 to 4000 when an output is on.
    if (iStart < 0)
        iStart = kNoDebugStart;
    int iStop = ParseLeadingInt(m_sDebugStopIteration);
    if (iStop < 1)
        iStop = kNoDebugStop;
    // With neither text nor CSV output wanted, a window that spans iterations is replaced by the
    // empty one.
    if (iStop > iStart && !m_bDebugText && !m_bDebugCsv)
    {
        iStart = kNoDebugStart;
        iStop = kNoDebugStop;
    }
    calc.m_iDebugStartIteration = iStart;
    calc.m_iDebugStopIteration = iStop;
}

// --- The solver's side -----------------------------------------------------------------------

bool CCalcForces::ShowCalcOptions()
{
    if (!m_bDebugRun)
        PostAssertion("ASSERT() failed.");
    CCalcOptions options;
    // Loading comes before Fill, which copies the solver's members into the window.
    LoadCalcSettings();
    options.Fill(*this);
    switch (GetSolverWindows().ShowCalcOptions(options))
    {
    // When the window was not asked for, the run goes on with the settings just loaded; a
    // dismissed window makes PrepareCalculation end the run.
    case CalcOptionsEnd::NotAsked: return true;
    case CalcOptionsEnd::Dismissed: return false;
    case CalcOptionsEnd::Closed: break;
    }
    options.Store();
    options.ApplyDebugChoices(*this);
    LoadCalcSettings();
    // The file is created only when an output was chosen, and before InitPrecision, which writes
    // its first lines to it in a text run.
    if (m_bDebugText || m_bDebugCsv)
        m_pDebugFile = std::make_unique<CCalcDebugFile>();
    return true;
}
