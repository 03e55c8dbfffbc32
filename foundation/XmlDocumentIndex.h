#pragma once
// The element records of CXmlDocument, kept in segments of 65,536 so that growing the index
// copies at most the last, partial segment and full segments never move.
#include <cstdint>
#include <memory>
#include <vector>

struct ElementRecord
{
    int32_t m_iStart = 0;           // offset of the element's "<"
    int32_t m_iLength = 0;          // through the end of its end tag (its start tag when it has none)
    // Two fields of their own rather than one packed word: a start tag of several megabytes (one
    // huge attribute) or a long end-tag name must not spill into the neighbouring bits.
    int32_t m_iStartTagLength = 0;  // 0 only on record 0
    int32_t m_iEndTagLength = 0;
    uint32_t m_uFlags = 0;          // level in the low 16 bits, XMLREC_* marks
    int32_t m_iParent = 0;
    int32_t m_iFirstChild = 0;
    int32_t m_iNextSibling = 0;
    int32_t m_iPrevSibling = 0;     // in a first child: the parent's last child
};

class ElementIndex
{
public:
    static constexpr int SEGMENT_BITS = 16;
    static constexpr int SEGMENT_SIZE = 1 << SEGMENT_BITS;

    ElementRecord& operator[](int iPos) { return m_segments[iPos >> SEGMENT_BITS][iPos & (SEGMENT_SIZE - 1)]; }
    const ElementRecord& operator[](int iPos) const
    {
        return m_segments[iPos >> SEGMENT_BITS][iPos & (SEGMENT_SIZE - 1)];
    }
    int Size() const { return m_iCount; }
    // Grows towards iWanted records; adds at most one segment per call.
    void Grow(int iWanted);
    void FreeAll();

private:
    std::vector<std::unique_ptr<ElementRecord[]>> m_segments;
    int m_iCount = 0;
};
