// The program's answers to the core's requests are installed together and checked from one list:
// an interface whose installed answers are another's is named, so start-up refuses to run over
// windows without it.
#include "items/HeadlessFrameRequests.h"
#include "app/main/ProgramServices.h"
#include "document/HeadlessDocOps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

TEST(ProgramServices, EveryInterfaceOnTheListIsTheProgramsUntilAnotherIsInstalledInItsPlace)
{
    CFrameRequests* pBefore = FindFrameRequests();
    {
        CProgramServices services([] { return nullptr; });
        std::vector<std::string> vNames;
        for (const CProgramServices::CRequestRow& row : services.GetRequestRows())
            vNames.push_back(row.sName);
        for (const char* sName :
             {"CFrameRequests", "CDocOpsServices", "CGearLibraryServices", "CSolverWindows", "CMainWindowLayout"})
            EXPECT_NE(std::find(vNames.begin(), vNames.end(), sName), vNames.end()) << sName;
        EXPECT_TRUE(services.FindNotTheProgram().empty());
        EXPECT_EQ(FindFrameRequests(), &services.m_frameRequests);

        CHeadlessFrameRequests headless;
        CHeadlessDocOps docOps;
        CScopedFrameRequests frameScope(&headless);
        CDocOpsServices* pDocOps = SetDocOpsServices(&docOps);
        EXPECT_EQ(services.FindNotTheProgram(), (std::vector<std::string>{"CFrameRequests", "CDocOpsServices"}));
        SetDocOpsServices(pDocOps);
    }
    // The holder puts back what was installed before it.
    EXPECT_EQ(FindFrameRequests(), pBefore);
}

} // namespace
