#include "foundation/TextFile.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"

void CCalcDebugFile::AddLine(const wxString& sLine) { m_sText += sLine + "\r\n"; }

bool CCalcDebugFile::Save(const wxString& sPath, bool bOpenAfterwards)
{
    if (m_sText.empty())
        return false;
    if (!CHelpers::WriteFileReplacing(sPath, m_sText.utf8_string()))
    {
        wxString sMsg = wxString::Format("Error saving the file named \"%s\". ", sPath);
        sMsg += CHelpers::IsFileExtensionOneOf(sPath, "csv") ? "Already open in Excel?" : "Already open?";
        PostMsg(__FILE__, __LINE__, "CCalcDebugFile::Save", false, sMsg, "", POSTMSG_BETA, "", false);
        return false;
    }
    if (bOpenAfterwards)
        CHelpers::OpenFile(__FILE__, __LINE__, "CCalcDebugFile::Save", sPath, false, true, true);
    return true;
}
