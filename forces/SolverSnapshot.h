#pragma once
// Where the gear and the rope points of a document stand, taken by the solver before its tests so
// that a retest starts from the system as it was, whether or not the document keeps undo steps.
#include "rendering/GPoint.h"
#include "rendering/GSegment.h"

#include <vector>

class CToskerDoc;

class CSolverSnapshot
{
public:
    void Take(const CToskerDoc& doc);
    // Puts back every item that is still in the document; false when nothing was taken.
    bool Restore(CToskerDoc& doc) const;
    bool IsTaken() const { return m_bTaken; }

private:
    struct Place
    {
        GSegment in;
        GSegment out;
    };
    struct Item
    {
        int lID = 0;
        GPoint ptPosition;
        int iRotation = 0;
        bool bLocked = false;
        std::vector<Place> places;   // for ropes
    };
    std::vector<Item> m_items;
    bool m_bTaken = false;
};
