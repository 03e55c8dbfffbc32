/*
 * Drives CTimer with a fake clock, so that elapsed times are exact and no test has to wait. SetUp
 * installs FakeNow after the reporting fixture is ready, and the tests then move g_now by hand
 * between calls. The fixture's assertion count shows whether a sequence of calls was accepted or
 * recorded as misuse.
 */
#include "ReportingFixture.h"

#include "foundation/Stopwatch.h"

namespace {
std::uint64_t g_now = 0;
std::uint64_t FakeNow() { return g_now; }

class Stopwatch : public kvtest::ReportingTest
{
protected:
    void SetUp() override
    {
        ReportingTest::SetUp();
        g_now = 1'000'000;
        SetStopwatchClock(FakeNow);
    }
    void TearDown() override
    {
        // Null takes the fake clock out again, so that later tests do not read the frozen g_now.
        SetStopwatchClock(nullptr);
        ReportingTest::TearDown();
    }
};
}

TEST_F(Stopwatch, PausesResumesAndRestarts)
{
    enum Action
    {
        None,
        Start,
        Pause
    };
    struct Step
    {
        Action action;
        std::uint64_t advanceAfter;
        std::int32_t expect;
    };
    // clang-format off
    const Step steps[] = {
        {Start, 100, 100},
        {Pause, 500, 100},   // stays during the pause
        {Start, 50,  150},   // resumes from where it stood
        {Start, 30,  30},    // start while running begins again at zero
        {Pause, 20,  30},
        {Pause, 0,   50},    // a second pause counts the time between the two
        {Start, 10,  60},
        {None,  5,   65},
    };
    // clang-format on
    CTimer timer;
    EXPECT_EQ(timer.GetElapsed(), 0);
    int i = 0;
    for (const Step& s : steps)
    {
        SCOPED_TRACE(i++);
        if (s.action == Start)
            timer.Start();
        else if (s.action == Pause)
            timer.Pause();
        // Time moves after the action, so expect is the reading at the end of the step.
        g_now += s.advanceAfter;
        EXPECT_EQ(timer.GetElapsed(), s.expect);
    }
    EXPECT_EQ(GetAssertionCount(), 0);
}

TEST_F(Stopwatch, PausingANewStopwatchRecordsAnAssertionAndReadsZero)
{
    CTimer timer;
    // There is no start to measure from, so the pause is recorded and leaves the reading at zero
    // although the clock moves on.
    timer.Pause();
    g_now += 250;
    EXPECT_EQ(timer.GetElapsed(), 0);
    EXPECT_EQ(GetAssertionCount(), 1);
}
