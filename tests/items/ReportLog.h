#pragma once
// The debug log in a fresh folder for one test, so that the technical texts of reports (which
// message boxes do not show) can be read back.
#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"
#include "support/TestFolders.h"

#include <string>

namespace kvtest {

class ReportLog
{
public:
    ReportLog() { GetDebugLog().SetFile(wxString::FromUTF8(m_dir.File("debug.log"))); }
    ~ReportLog() { GetDebugLog() = CDebugLog(); }
    ReportLog(const ReportLog&) = delete;
    ReportLog& operator=(const ReportLog&) = delete;

    std::string Text() const { return ReadFileBytes(m_dir.File("debug.log")); }

private:
    TempDir m_dir;
};

}
