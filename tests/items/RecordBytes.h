#pragma once
// Records built byte by byte from their layouts, to compare with what the writers produce and to
// feed the readers old, damaged and cut records.
#include "platform/Archive.h"
#include "platform/File.h"

#include <wx/string.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <vector>

namespace kvtest {

class RecordBytes
{
public:
    RecordBytes& Int(std::int32_t n) { return Raw(&n, 4); }
    RecordBytes& UInt(std::uint32_t n) { return Raw(&n, 4); }
    RecordBytes& Dbl(double d) { return Raw(&d, 8); }
    RecordBytes& Pt(int x, int y) { return Int(x).Int(y); }
    RecordBytes& Fill(std::size_t n, std::uint8_t byte)
    {
        m_bytes.insert(m_bytes.end(), n, byte);
        return *this;
    }
    // The archive's string form for texts under 255 units of plain ASCII.
    RecordBytes& Str(const char* psz)
    {
        const std::size_t n = std::strlen(psz);
        Fill(1, 0xFF).Fill(1, 0xFE).Fill(1, 0xFF).Fill(1, static_cast<std::uint8_t>(n));
        for (std::size_t i = 0; i < n; ++i)
            Fill(1, static_cast<std::uint8_t>(psz[i])).Fill(1, 0);
        return *this;
    }
    RecordBytes& Add(const RecordBytes& other)
    {
        m_bytes.insert(m_bytes.end(), other.m_bytes.begin(), other.m_bytes.end());
        return *this;
    }
    RecordBytes& Raw(const void* p, std::size_t n)
    {
        const auto* b = static_cast<const std::uint8_t*>(p);
        m_bytes.insert(m_bytes.end(), b, b + n);
        return *this;
    }

    std::size_t size() const { return m_bytes.size(); }
    const std::vector<std::uint8_t>& bytes() const { return m_bytes; }
    // The first n bytes.
    std::vector<std::uint8_t> Cut(std::size_t n) const
    {
        return {m_bytes.begin(), m_bytes.begin() + static_cast<std::ptrdiff_t>(std::min(n, m_bytes.size()))};
    }

private:
    std::vector<std::uint8_t> m_bytes;
};

inline std::vector<std::uint8_t> Stored(const std::function<void(CArchive&)>& write)
{
    CMemFile file(4096);
    CArchive ar(&file, CArchive::store);
    write(ar);
    ar.Close();
    return file.Detach();
}

// Reads the bytes at a version; answers how many bytes were left unread.
inline std::uint64_t Loaded(const std::vector<std::uint8_t>& bytes, double dVersion,
                            const std::function<void(CArchive&)>& read)
{
    CMemFile file(bytes);
    CArchive ar(&file, CArchive::load);
    ar.SetVersionBeingRead(dVersion);
    read(ar);
    return ar.GetBytesLeft();
}

}
