#pragma once
// A millisecond stopwatch that can be paused and resumed.
#include <wx/string.h>

#include <cstdint>

class CTimer
{
public:
    // Starts from zero, or resumes after a pause; Start while running restarts from zero.
    void Start();
    void Pause();
    // Milliseconds run so far; 0 when never started.
    std::int32_t GetElapsed() const;
    // Started and not paused.
    bool IsRunning() const { return m_bStarted && !m_bPaused; }

private:
    bool m_bStarted = false;
    bool m_bPaused = false;
    std::uint64_t m_ullStartTick = 0;
    std::uint64_t m_ullPauseTick = 0;
};

// Holds a running stopwatch for its own lifetime, while the user looks at a box, and lets it run
// on afterwards; a stopwatch that was not running stays as it was.
class CTimerHold
{
public:
    explicit CTimerHold(CTimer& timer) : m_timer(timer), m_bHeld(timer.IsRunning())
    {
        if (m_bHeld)
            m_timer.Pause();
    }
    ~CTimerHold()
    {
        if (m_bHeld)
            m_timer.Start();
    }
    CTimerHold(const CTimerHold&) = delete;
    CTimerHold& operator=(const CTimerHold&) = delete;

private:
    CTimer& m_timer;
    bool m_bHeld;
};

// The clock every stopwatch reads: milliseconds of a steady clock. Tests install their own;
// null restores the steady clock.
using StopwatchClock = std::uint64_t (*)();
void SetStopwatchClock(StopwatchClock pfnNow);
std::uint64_t GetStopwatchTick();
