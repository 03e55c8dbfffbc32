#pragma once
// The forces shown for an item after a solved calculation, kept with the item.

class CArchive;

class CForceDisplayTool
{
public:
    virtual ~CForceDisplayTool() = default;

    // Back to the state of a fresh record: nothing set, every force 0.
    void Reset() { *this = CForceDisplayTool(); }

    int m_bValid = 0;
    double m_dGearUpForce = 0.0;
    double m_dGearDownForce = 0.0;
    double m_dGearLeftForce = 0.0;
    double m_dGearRightForce = 0.0;
    double m_dRopeLeftForce = 0.0;
    double m_dRopeRightForce = 0.0;
    double m_dRopeUpForce = 0.0;
    double m_dRopeDownForce = 0.0;
    double m_dMidlineForce = 0.0;   // the force on the item's label; never negative

    // --- Record ---
    // The 136-byte record; its field order is not the declaration order. Forces that are not
    // numbers load as 0; the reserved fields are skipped and written as zeros.
    void Serialize(CArchive& ar);
};
