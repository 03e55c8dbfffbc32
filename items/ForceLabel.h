#pragma once
// How an item's force label looks: the default label, or a custom one anchored on the picture.
#include "platform/Types.h"

class CForceLabel
{
public:
    COLORREF GetTextColor() const { return m_crTextColor; }
    int GetTextAlignment() const { return m_enumTextAlignment; }

    bool m_bDefaultLabel = true;
    // In pixels of the unscaled main image, like a linkspot location.
    CPoint m_ptLabelPosition{0, 0};
    COLORREF m_crTextColor = 0;   // black or white only
    int m_iTextSize = 10;         // points, 1 to 20
    bool m_bShowUnits = true;
    bool m_bResizeWithGear = false;
    bool m_bRotateWithGear = false;
    int m_enumDisplayForces = 0;  // enumDisplayForces
    int m_enumTextAlignment = 0;  // enumAlignment: left, centre, right
};
