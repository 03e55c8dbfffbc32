/*
 * Counts defined linkspots and sums the link counts of all linkspots, including undefined ones.
 */
#include "items/Linkspot.h"

int CLinkspots::GetUsedCount() const
{
    int n = 0;
    for (const CLinkspot& ls : m_aLinkspot)
        if (ls.m_bDefined)
            ++n;
    return n;
}

int CLinkspots::GetLinkCount() const
{
    int n = 0;
    for (const CLinkspot& ls : m_aLinkspot)
        n += ls.m_iLinkCount;
    return n;
}
