#pragma once
// The members of a linked group in list order. A walk over the links marks them (one int per
// document item, CTool::ToolMarks) and may list the places it marked, ascending; the solver asks
// for a group's members many times an iteration, and the list spares it a scan of every mark.
#include <cstddef>
#include <vector>

// fn(iPlace) for each place the marks hold: those listed when pPlaces is given, else every
// place in order. A false from fn ends the walk, which then answers false.
template <typename Fn>
bool ForEachGroupPlace(const std::vector<int>& marks, const std::vector<int>* pPlaces, Fn&& fn)
{
    const int iMarks = static_cast<int>(marks.size());
    const int iSteps = pPlaces ? static_cast<int>(pPlaces->size()) : iMarks;
    for (int iStep = 0; iStep < iSteps; ++iStep)
    {
        const int i = pPlaces ? (*pPlaces)[static_cast<std::size_t>(iStep)] : iStep;
        if (i >= 0 && i < iMarks && marks[static_cast<std::size_t>(i)] && !fn(i))
            return false;
    }
    return true;
}
