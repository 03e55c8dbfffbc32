#pragma once
// A test world in which reports are recorded: the frame's options with "Send error/usage info" on, the
// debug log in a fresh folder, settings in memory, message boxes and beeps recorded.
#include "support/ScopedFrameOptions.h"
#include "support/TestFolders.h"

#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"
#include "foundation/FailureReport.h"
#include "foundation/WebRequests.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace kvtest {

class ReportingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame.m_bSendErrorUsageInfo = 1;
        ResetAssertionCount();
        ResetReportPostFailure();
        GetDebugLog().SetFile(LogPath());
    }
    void TearDown() override
    {
        CWebRequests::Get().Shutdown();
        GetDebugLog() = CDebugLog();
        ResetAssertionCount();
        ResetReportPostFailure();
    }

    wxString LogPath() const { return wxString::FromUTF8(m_dir.File("debug.log")); }

    // The log's lines without their line ends.
    std::vector<std::string> LogLines() const
    {
        std::vector<std::string> lines;
        std::istringstream in(ReadFileBytes(m_dir.File("debug.log")));
        for (std::string line; std::getline(in, line);)
        {
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    // The records of the "Posted Assertion: " lines, without the location that follows them.
    std::vector<std::string> PostedRecords() const
    {
        std::vector<std::string> records;
        for (const std::string& line : LogLines())
        {
            const std::string prefix = "Posted Assertion: ";
            if (line.rfind(prefix, 0) != 0)
                continue;
            std::string record = line.substr(prefix.size());
            const size_t at = record.rfind(" (In PostAssertion at line #");
            if (at != std::string::npos)
                record = record.substr(0, at);
            while (!record.empty() && record.back() == ' ')
                record.pop_back();
            records.push_back(record);
        }
        return records;
    }
    size_t CountLogLinesStartingWith(const std::string& prefix) const
    {
        size_t n = 0;
        for (const std::string& line : LogLines())
            n += line.rfind(prefix, 0) == 0;
        return n;
    }

    TempDir m_dir;
    CScopedMemorySettings m_settings;
    CScopedMessageRecorder m_messages;
    CFrameOptions m_frame;
    kvtest::ScopedFrameOptions m_scopedFrame{&m_frame};
};

}
