#pragma once
// One rope segment that meets a group of linked gear, as the solver asks for them: the segments
// through which the group hangs in its ropes, or those inside it.
class CRope;

// The most records one listing fills.
constexpr int MAX_ROPE_SEG_GROUP_INFO = 120;

struct RopeSegGroupInfo
{
    CRope* m_pRope = nullptr;   // not owned; null = empty
    int m_iSegment = -1;
    double m_dSegmentAngle = -1.0;   // the way the segment pulls the member, degrees
    double m_dVStiffness = 0.0;      // squared cosine of that angle
    double m_dHStiffness = 0.0;      // squared sine
};
