// A failed check of wxWidgets in the program as a release build runs it: written to the debug
// log, with no box in the user's way. (The fixture's own handler fails the other tests instead.)
#include "e2e/ProgramUnderTest.h"

#include "app/wx/LibraryCheckLog.h"

#include <gtest/gtest.h>
#include <wx/debug.h>

#include <fstream>
#include <sstream>

using kve2e::Program;

TEST(LibraryChecks, AReleaseBuildWritesAFailedCheckToTheDebugLogAndShowsNoBox)
{
    auto& p = Program();
    const wxAssertHandler_t fnFixture = wxSetAssertHandler(&LogFailedLibraryCheck);
    wxFAIL_MSG("a check made to fail");
    wxSetAssertHandler(fnFixture);
    p.Settle(20);

    EXPECT_TRUE(p.ShownDialogs().empty());
    EXPECT_TRUE(p.Messages().empty()) << p.MessagesText();
    std::ifstream in(p.GearFolder() / "debug.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("wxWidgets check failed in TestBody (" __FILE__), std::string::npos) << log.str();
    EXPECT_NE(log.str().find("a check made to fail"), std::string::npos) << log.str();
    EXPECT_EQ(DescribeFailedLibraryCheck("event.cpp", 1930, "SearchDynamicEventTable", "nNew != n", ""),
              "wxWidgets check failed in SearchDynamicEventTable (event.cpp:1930): nNew != n");
}
