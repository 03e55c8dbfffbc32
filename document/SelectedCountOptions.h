#pragma once
// Named switches of CToskerDoc::GetSelectedCount, so that a call reads as what it counts:
// GetSelectedCount({.bStopAtTwo = true, .bForceRelevantOnly = true}). A switch left out is off.

struct SelectedCountOptions
{
    bool bStopAtTwo = false;           // stops counting at two: enough for "one" or "several"
    bool bSkipRopes = false;           // ropes do not count
    bool bForceRelevantOnly = false;   // only gear that takes part in the force calculation counts
                                       // (never a rope)
};
