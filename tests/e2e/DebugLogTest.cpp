// The debug log of a session as a rigger starts one: a document opened, one item of every
// built-in kind inserted. Nothing in it is a failed check, so the log's cap on such records is
// left for the failures that matter.
#include "e2e/OutputsSteps.h"
#include "e2e/ProgramUnderTest.h"

#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "gear_library/GearArray.h"
#include "items/Tool.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using kve2e::Program;

TEST(DebugLog, AStartADocumentAndAnInsertOfEachBuiltInKindLeaveNoFailedCheck)
{
    auto& p = Program();
    ASSERT_TRUE(kve2e::OpenScene("haul-2to1.txt", "haul.tqf")) << p.MessagesText();
    CGearArray* pGear = p.Frame().GetGearArray();
    ASSERT_NE(pGear, nullptr);
    int nKinds = 0;
    for (size_t i = 0; i < pGear->m_vAllGear.size(); ++i)
    {
        const CTool* pPrototype = pGear->m_vAllGear[i];
        if (pPrototype->IsAddin() || pPrototype->m_iInsertIDCmd < 0)
            continue;
        // Each kind shows its own icon in the gear panes, the Finder and the Gear Manager.
        EXPECT_FALSE(pPrototype->m_bmpIcon.IsEmpty()) << pPrototype->GetName(true);
        const int nBefore = p.Doc().GetToolCount();
        // A new text asks for its words first; left without them it is taken back.
        const bool bText = pPrototype->IsText();
        if (bText)
            p.AnswerDialog("Text Properties", WXK_ESCAPE);
        pGear->InsertTool(static_cast<int>(i));
        p.Settle(5);
        if (bText)
            EXPECT_TRUE(p.WaitForAnswers()) << p.MessagesText();
        else
            EXPECT_GT(p.Doc().GetToolCount(), nBefore) << pPrototype->GetName(true);
        ++nKinds;
    }
    EXPECT_GE(nKinds, 15);
    p.Settle();
    p.Screenshot("e2e-built-in-kinds");
    std::ifstream in(p.GearFolder() / "debug.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_EQ(log.str().find("ASSERT() failed."), std::string::npos) << log.str();
    EXPECT_EQ(log.str().find("Too many assertions"), std::string::npos) << log.str();
    // A machine that keeps its firmware's names to itself (or has none) is simply not the
    // virtual machine that start-up asks about.
    EXPECT_EQ(log.str().find("IsRunningParallels"), std::string::npos) << log.str();
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
