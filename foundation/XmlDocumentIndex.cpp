/*
 * Grows and frees the element records, which are kept in segments so that full ones stay in place
 * as the index grows. Only the last segment may be short; Grow replaces it with a larger copy, so
 * record numbers stay valid but references into it do not.
 */
#include "foundation/XmlDocumentIndex.h"

#include <algorithm>
#include <cstring>

namespace {
// Positions are 32-bit; stop well short of the sign bit.
constexpr int64_t kMaxRecords = int64_t(1) << 30;

std::unique_ptr<ElementRecord[]> CopySegment(const ElementRecord* pOld, int iOldCount, int iNewCount)
{
    // make_unique value-initializes the array, so records past the copied ones don't start with
    // leftover memory.
    auto seg = std::make_unique<ElementRecord[]>(static_cast<size_t>(iNewCount));
    if (pOld && iOldCount > 0)
        std::copy(pOld, pOld + std::min(iOldCount, iNewCount), seg.get());
    return seg;
}
}

void ElementIndex::Grow(int iWanted)
{
    int64_t wanted = std::min<int64_t>(iWanted, kMaxRecords);
    if (wanted <= m_iCount)
        return;
    const int64_t used = (int64_t(m_iCount) + SEGMENT_SIZE - 1) / SEGMENT_SIZE;
    const int64_t need = (wanted + SEGMENT_SIZE - 1) / SEGMENT_SIZE;
    // With one segment in use, a request needing three stops at two full ones, so callers must
    // check the resulting size.
    if (need > used + 1)
        wanted = (used + 1) * SEGMENT_SIZE;   // one further segment per call, filled completely

    const int64_t lastSeg = (wanted - 1) >> SEGMENT_BITS;
    if (static_cast<int64_t>(m_segments.size()) <= lastSeg)
    {
        m_segments.reserve(static_cast<size_t>(2 * lastSeg + 4));
        m_segments.resize(static_cast<size_t>(lastSeg + 1));
    }
    const int64_t lastUsed = used - 1;
    const int partial = used > 0 ? static_cast<int>(m_iCount - lastUsed * SEGMENT_SIZE) : 0;
    if (lastSeg == lastUsed)
    {
        const int newCount = static_cast<int>(wanted - lastSeg * SEGMENT_SIZE);
        m_segments[lastSeg] = CopySegment(m_segments[lastSeg].get(), partial, newCount);
    }
    else
    {
        // A short segment is filled out before another follows, keeping record numbers continuous.
        if (used > 0 && partial < SEGMENT_SIZE)
            m_segments[lastUsed] = CopySegment(m_segments[lastUsed].get(), partial, SEGMENT_SIZE);
        m_segments[lastSeg] = CopySegment(nullptr, 0, static_cast<int>(wanted - lastSeg * SEGMENT_SIZE));
    }
    m_iCount = static_cast<int>(wanted);
}

void ElementIndex::FreeAll()
{
    m_segments.clear();
    m_segments.shrink_to_fit();
    m_iCount = 0;
}
