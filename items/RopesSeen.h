#pragma once
// The ropes a walk over rope slots has already met, so that a rope filling several slots of an
// item is handled once. Holds pointers only; owns no rope.
#include <vector>

class CRope;

class CRopesSeen
{
public:
    virtual ~CRopesSeen() = default;

    // True when the rope was not met before and is now; false when it was, or is null (reported).
    bool AddRope(CRope* pRope);

private:
    // An item meets a few ropes: those are held without allocating, any more in the list.
    static constexpr int INLINE_ROPES = 8;
    CRope* m_apFirst[INLINE_ROPES] = {};
    int m_nFirst = 0;
    std::vector<CRope*> m_apRopes;
};
