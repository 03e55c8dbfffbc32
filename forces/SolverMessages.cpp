// Reports with help pages and the time question of a long calculation.
#include "forces/SolverMessages.h"

#include "forces/CalcForces.h"
#include "forces/CalcOptions.h"
#include "forces/SolverWindows.h"
#include "foundation/ToskerMath.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"

// Builds the solver's reports and its time question as plain objects and hands them to the object
// from GetSolverWindows, which puts them on screen. Help messages are turned into a report first,
// so they take the same path as the others. The time question reads the stored interval in
// OnInitDialog and writes it back in OnOK, so the first has to run before the user can edit the
// box.
wxString CSolverReport::GetPlainText() const
{
    wxString sText = m_sText;
    // Without lines the list heading is left out too, even if it is set.
    if (m_asLines.empty())
        return sText;
    sText += "\n\n" + m_sListHeading;
    for (const wxString& sLine : m_asLines)
        sText += "\n" + sLine;
    return sText;
}

void ShowSolverReport(const CSolverReport& report) { GetSolverWindows().ShowReport(report); }

void ShowSolverHelpMessage(const wxString& sTitle, const wxString& sText, const wxString& sHelpPage)
{
    CSolverReport report;
    report.m_sTitle = sTitle;
    report.m_sText = sText;
    report.m_sHelpPage = sHelpPage;
    ShowSolverReport(report);
}

CSolverReport MakePullerMaximumReport(const CTool& puller, bool bSolved, int iForceDisplayUnits)
{
    CSolverReport report;
    report.m_sTitle = wxString::Format("%s Pulling Maximum", puller.GetShortName(true));
    report.m_sText = wxString::Format(
        "The force on the \"%s\" has %s its maximum of %s.", puller.GetName(true), bSolved ? "reached" : "exceeded",
        CToskerMath::FormatForce(puller.m_dPullersMaxForce, iForceDisplayUnits, true, true));
    report.m_sHelpPage = "properties_pulling.php#maximum_force";
    return report;
}

CCalcTimeQuestion::CCalcTimeQuestion(int iSeconds)
    : m_sMessage(wxString::Format("System not solved in %d seconds.\n\nContinue calculations?", iSeconds))
{
}

// The box takes the stored interval, while the message names the seconds given to the constructor;
// the two can differ.
void CCalcTimeQuestion::OnInitDialog() { m_sSeconds = wxString::Format("%d", CCalcForces::ReadMaxSeconds()); }

bool CCalcTimeQuestion::OnOK()
{
    if (m_sSeconds.empty())
        return true;
    const int iSeconds = ParseLeadingInt(m_sSeconds);
    // Both limits are accepted themselves. Storing comes after this test, so a refused number
    // leaves the old interval in place.
    if (iSeconds < CCalcForces::MIN_MAX_SECONDS || iSeconds > CCalcForces::MAX_MAX_SECONDS)
    {
        KvMessageBox(wxString::Format("The seconds must be between %d and %d.", CCalcForces::MIN_MAX_SECONDS,
                                      CCalcForces::MAX_MAX_SECONDS));
        return false;
    }
    CCalcForces::StoreMaxSeconds(iSeconds);
    return true;
}

bool AskSolverTimeQuestion(int iSeconds)
{
    // The question lives only until this function returns, so the windows must not keep a
    // reference to it.
    CCalcTimeQuestion question(iSeconds);
    return GetSolverWindows().AskTimeQuestion(question);
}
