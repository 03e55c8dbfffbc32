#pragma once
// Bytes that never change once made, held by whoever needs them: a gear item's picture, the undo
// snapshots that hold the item, and the decoded pictures found again by their bytes. A change
// makes new bytes, so no holder ever sees another's change, and two holders of one buffer know
// their bytes are equal without comparing them.
#include <cstddef>
#include <memory>
#include <vector>

class CSharedBytes
{
public:
    using Bytes = std::vector<unsigned char>;
    using Buffer = std::shared_ptr<const Bytes>;

    CSharedBytes() = default;
    CSharedBytes(Bytes bytes) : m_p(bytes.empty() ? nullptr : std::make_shared<const Bytes>(std::move(bytes))) {}
    CSharedBytes(Buffer p) : m_p(p && !p->empty() ? std::move(p) : nullptr) {}
    CSharedBytes(const unsigned char* p, std::size_t n) : m_p(n ? std::make_shared<const Bytes>(p, p + n) : nullptr) {}

    const Bytes& Get() const { return m_p ? *m_p : Empty(); }
    operator const Bytes&() const { return Get(); }
    // The buffer itself, for another holder; null when empty.
    const Buffer& GetBuffer() const { return m_p; }

    const unsigned char* data() const { return m_p ? m_p->data() : nullptr; }
    std::size_t size() const { return m_p ? m_p->size() : 0; }
    bool empty() const { return !m_p; }
    Bytes::const_iterator begin() const { return Get().begin(); }
    Bytes::const_iterator end() const { return Get().end(); }
    unsigned char operator[](std::size_t i) const { return (*m_p)[i]; }
    void clear() { m_p.reset(); }

    bool IsSameBuffer(const CSharedBytes& other) const { return m_p == other.m_p; }
    friend bool operator==(const CSharedBytes& a, const CSharedBytes& b)
    {
        return a.m_p == b.m_p || a.Get() == b.Get();
    }
    friend bool operator==(const CSharedBytes& a, const Bytes& b) { return a.Get() == b; }

private:
    static const Bytes& Empty()
    {
        static const Bytes empty;
        return empty;
    }
    Buffer m_p;
};
