#include "foundation/TextFile.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "platform/File.h"

void CCalcDebugFile::AddLine(const wxString& sLine) { m_sText += sLine + "\r\n"; }

bool CCalcDebugFile::Save(const wxString& sPath, bool bOpenAfterwards)
{
    if (m_sText.empty())
        return false;
    // UTF-8 behind its byte-order mark: a spreadsheet opening the CSV reads it as UTF-8 then, and
    // shows the degree sign rather than two stray characters. The previous file stays whole until the new
    // one is written completely.
    const std::string bytes = "\xEF\xBB\xBF" + m_sText.utf8_string();
    CSafeSaveFile file;
    // Debug output goes under fixed names into a shared folder: a link in its place is replaced.
    if (!file.Create(sPath, nullptr, -1, false) || !file.Write(bytes.data(), bytes.size()) || !file.Commit())
    {
        wxString sMsg = wxString::Format("Error saving the file named \"%s\". ", sPath);
        sMsg += CHelpers::IsFileExtensionOneOf(sPath, "csv") ? "Already open in Excel?" : "Already open?";
        PostMsg(false, sMsg, "", POSTMSG_BETA, "", false);
        return false;
    }
    if (bOpenAfterwards)
        CHelpers::OpenFile(sPath, {.bPostReport = true, .bShowBox = true});
    return true;
}
