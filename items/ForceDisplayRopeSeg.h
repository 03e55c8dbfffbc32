#pragma once
// The forces shown for one rope segment after a solved calculation, kept with the place of the
// rope at which the segment starts.

class CArchive;

class CForceDisplayRopeSeg
{
public:
    virtual ~CForceDisplayRopeSeg() = default;

    // Back to the state of a fresh record: every value 0.
    void Reset() { *this = CForceDisplayRopeSeg(); }

    // The 96-byte record: the four values, then eight reserved fields written as zeros. Values
    // that are not numbers load as 0.
    void Serialize(CArchive& ar);

    double m_dAngle = 0.0;     // degrees at the first item, toward the second
    double m_dVForce = 0.0;    // negative when the segment rises from its first item
    double m_dHForce = 0.0;    // positive when it runs to the right
    double m_dTension = 0.0;
};
