/*
 * Measures time as the difference of two clock ticks; resuming moves the start tick forward to
 * leave the pause out.
 */
#include "foundation/Stopwatch.h"

#include "foundation/FailureReport.h"

#include <chrono>

namespace {
std::uint64_t SteadyMilliseconds()
{
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
            .count());
}
StopwatchClock g_pfnNow = nullptr;
}

void SetStopwatchClock(StopwatchClock pfnNow) { g_pfnNow = pfnNow; }

std::uint64_t GetStopwatchTick() { return g_pfnNow ? g_pfnNow() : SteadyMilliseconds(); }

void CTimer::Start()
{
    const std::uint64_t now = GetStopwatchTick();
    if (m_bPaused)
    {
        // Moves the start by the length of the pause: started at 1000, paused at 1500 and resumed
        // at 1800, it becomes 1300, so at tick 2000 the elapsed time is 700.
        m_ullStartTick += now - m_ullPauseTick;
        m_ullPauseTick = 0;
        m_bPaused = false;
        return;
    }
    m_bStarted = true;
    m_ullStartTick = now;
    m_ullPauseTick = 0;
}

void CTimer::Pause()
{
    if (!m_bStarted)
        PostAssertion("ASSERT() failed.");
    m_bPaused = true;
    m_ullPauseTick = GetStopwatchTick();
}

std::int32_t CTimer::GetElapsed() const
{
    if (!m_bStarted)
        return 0;
    // While paused the end is the pause tick, so the reading stands still.
    const std::uint64_t end = m_bPaused ? m_ullPauseTick : GetStopwatchTick();
    // Kept in 32 bits as callers store it.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(end - m_ullStartTick));
}
