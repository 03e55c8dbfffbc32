// The program as it starts: with a document named on its command line, as when a rigger opens a
// file with it from the desktop.
#include "e2e/ProgramUnderTest.h"

#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

using kve2e::Program;

namespace {

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

}

TEST(StartUp, OpensTheDocumentNamedOnItsCommandLine)
{
    auto& p = Program();
    if (p.CommandLineDocument().empty())
    {
        // This process started without one: the test starts the program again with a built
        // scene on its command line and that run checks what it shows.
        const std::string sDocument = p.WorkFile("haul 2 to 1.tqf");
        ASSERT_TRUE(p.BuildScene("haul-2to1.txt", sDocument));
        const std::string sSelf = std::filesystem::read_symlink("/proc/self/exe").string();
        const std::string sCommand = Quoted(sSelf) +
                                     " --gtest_filter=StartUp.OpensTheDocumentNamedOnItsCommandLine " +
                                     Quoted(sDocument) + " 2>&1";
        std::string sOutput;
        FILE* pipe = popen(sCommand.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        char buffer[4096];
        size_t n = 0;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0)
            sOutput.append(buffer, n);
        EXPECT_EQ(pclose(pipe), 0) << sOutput;
        EXPECT_NE(sOutput.find("[  PASSED  ] 1 test"), std::string::npos) << sOutput;
        return;
    }
    // The run with the document: it is open, whole, and named in the title.
    const std::string sDocument(p.CommandLineDocument().utf8_str());
    EXPECT_EQ(p.Window().GetTitle(), "haul 2 to 1.tqf - Kelvane");
    const kve2e::ToolRun info = p.KvToolInfo(sDocument);
    ASSERT_EQ(info.iExit, 0) << info.sOutput;
    const std::string sCount = " items " + std::to_string(p.Doc().GetToolCount()) + "\n";
    EXPECT_GT(p.Doc().GetToolCount(), 5);
    EXPECT_NE(info.sOutput.find(sCount), std::string::npos) << info.sOutput;
    EXPECT_FALSE(p.Doc().IsModified());
    EXPECT_TRUE(p.Messages().empty()) << p.MessagesText();
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    p.Screenshot("e2e-command-line");
}
