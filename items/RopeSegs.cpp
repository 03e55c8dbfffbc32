// Rope-segment records of gear and the set of ropes already met.
#include "foundation/FailureReport.h"
#include "items/RopeSeg.h"
#include "items/RopesSeen.h"
#include "items/ToolTypes.h"
#include "platform/Archive.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kReservedBlocks = 4;

// Each coordinate pair is read as one 8-byte block; a point of the picture is kept within the
// bound every picture point of a gear file is kept in.
CPoint ReadPointBlock(CArchive& ar)
{
    unsigned char block[8];
    ar.ReadExact(block, sizeof block);
    std::int32_t xy[2];
    std::memcpy(xy, block, sizeof xy);
    return CPoint(std::clamp<std::int32_t>(xy[0], -MAX_PIXEL_COORDINATE, MAX_PIXEL_COORDINATE),
                  std::clamp<std::int32_t>(xy[1], -MAX_PIXEL_COORDINATE, MAX_PIXEL_COORDINATE));
}
}

void CRopeSeg::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar << static_cast<std::int32_t>(m_bUsed) << static_cast<std::int32_t>(m_bInFront);
        for (int i = 0; i < kReservedBlocks; ++i)
            ar.WriteUInt64(~std::uint64_t{0});
        ar << m_ptEnd << m_ptStart;
        return;
    }
    m_bUsed = ar.ReadInt32();
    m_bInFront = ar.ReadInt32();
    unsigned char reserved[8];
    for (int i = 0; i < kReservedBlocks; ++i)
        ar.ReadExact(reserved, sizeof reserved);
    m_ptEnd = ReadPointBlock(ar);
    m_ptStart = ReadPointBlock(ar);
}

bool CRopesSeen::AddRope(CRope* pRope)
{
    if (PostMsg(pRope != nullptr, "pRope is null.", "pRope is null.", POSTMSG_BETA, "", true))
        return false;
    if (std::find(m_apFirst, m_apFirst + m_nFirst, pRope) != m_apFirst + m_nFirst ||
        std::find(m_apRopes.begin(), m_apRopes.end(), pRope) != m_apRopes.end())
        return false;
    if (m_nFirst < INLINE_ROPES)
        m_apFirst[m_nFirst++] = pRope;
    else
        m_apRopes.push_back(pRope);
    return true;
}
