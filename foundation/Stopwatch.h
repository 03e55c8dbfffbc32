#pragma once
// A millisecond stopwatch that can be paused and resumed.
#include <wx/string.h>

#include <cstdint>

class CTimer
{
public:
    // Starts from zero, or resumes after a pause; Start while running restarts from zero.
    // The name is accepted for callers that label their timings and is not used.
    void Start(const wxString& sName = wxString());
    void Pause();
    // Milliseconds run so far; 0 when never started.
    std::int32_t GetElapsed() const;

private:
    bool m_bStarted = false;
    bool m_bPaused = false;
    std::uint64_t m_ullStartTick = 0;
    std::uint64_t m_ullPauseTick = 0;
};

// The clock every stopwatch reads: milliseconds of a steady clock. Tests install their own;
// null restores the steady clock.
using StopwatchClock = std::uint64_t (*)();
void SetStopwatchClock(StopwatchClock pfnNow);
std::uint64_t GetStopwatchTick();
