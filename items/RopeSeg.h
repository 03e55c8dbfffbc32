#pragma once
// An extra piece of rope a gear item draws over or under its picture where a rope is attached.
#include "platform/Types.h"

class CArchive;

class CRopeSeg
{
public:
    int m_bUsed = 0;
    // In pixels of the item's main image at its stored size.
    CPoint m_ptStart{-1, -1};
    CPoint m_ptEnd{-1, -1};
    int m_bInFront = 1;

    // --- Record ---
    // The 56-byte record: used, in front, 32 reserved bytes, then the end before the start.
    void Serialize(CArchive& ar);
};
