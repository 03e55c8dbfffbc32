/*
 * Moves values between memory and a CFile in a fixed binary form, keeping no bytes of its own.
 * Single values are written through Write and read through ReadExact, which check direction and
 * open state before touching the file; failures leave through Throw, which adds the file's name.
 * Texts are stored as UTF-16 with a length field that widens in steps, while single-byte
 * Windows-1252 texts are only read. Counts taken from the data are compared with the bytes left
 * before memory is set aside for them.
 */
#include "platform/Archive.h"

#include <bit>
#include <cstring>
#include <vector>

static_assert(std::endian::native == std::endian::little, "the archive writes the machine's byte order as is");
// WriteDouble and ReadDouble move exactly 8 bytes.
static_assert(sizeof(double) == 8);

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F; its five unassigned bytes keep their value.
const char16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Chooses the text without a name when there is none, so a message never shows empty quotes.
wxString NamedOrNot(const wxString& sFormatWithName, const wxString& sWithoutName, const wxString& sFileName)
{
    return sFileName.empty() ? sWithoutName : wxString::Format(sFormatWithName, sFileName);
}

}

// GetErrorMessage runs while the members are still being set up; it may, because the cause and
// file name are declared, and so filled in, before m_sWhat. Keep that order in the class.
CArchiveException::CArchiveException(Cause cause, const wxString& sFileName)
    : m_cause(cause), m_strFileName(sFileName), m_sWhat(GetErrorMessage().utf8_string())
{
}

wxString CArchiveException::GetErrorMessage() const
{
    switch (m_cause)
    {
    case none:
        return "No error occurred.";
    case readOnly:
        return "The program tried to write into data it was reading.";
    case writeOnly:
        return "The program tried to read from data it was writing.";
    case endOfFile:
        return NamedOrNot("The file \"%s\" ends before all of its data could be read.",
                          "The data ends before all of it could be read.", m_strFileName);
    case badFormat:
        return NamedOrNot("The file \"%s\" holds data in an unexpected form.",
                          "The data is in an unexpected form.", m_strFileName);
    case writeFailed:
        return NamedOrNot("The file \"%s\" could not be written completely.",
                          "The data could not be written completely.", m_strFileName);
    case generic:
        break;
    }
    return NamedOrNot("An unexpected error occurred while reading or writing \"%s\".",
                      "An unexpected error occurred while reading or writing data.", m_strFileName);
}

CArchive::CArchive(CFile* pFile, Mode nMode, std::size_t) : m_pFile(pFile), m_nMode(nMode) {}

// A failed flush is ignored here, since throwing from a destructor would end the program. Call
// Close to learn of the failure.
CArchive::~CArchive()
{
    if (!m_bClosed && m_pFile && IsStoring())
        m_pFile->Flush();
}

// If Flush throws, the archive still counts as open and the destructor flushes once more. A second
// Close does nothing.
void CArchive::Close()
{
    if (m_bClosed)
        return;
    Flush();
    m_bClosed = true;
}

void CArchive::Flush()
{
    if (IsStoring() && m_pFile && !m_pFile->Flush())
        Throw(CArchiveException::writeFailed);
}

void CArchive::Throw(CArchiveException::Cause cause) const
{
    throw CArchiveException(cause, m_pFile ? m_pFile->GetFileName() : wxString());
}

// The cause names the mode the archive was opened in, so reading from a storing archive gives
// writeOnly. Direction is tested first and wins over a missing file or a closed archive.
void CArchive::CheckLoading() const
{
    if (!IsLoading())
        Throw(CArchiveException::writeOnly);
    if (!m_pFile || m_bClosed)
        Throw(CArchiveException::generic);
}

void CArchive::CheckStoring() const
{
    if (!IsStoring())
        Throw(CArchiveException::readOnly);
    if (!m_pFile || m_bClosed)
        Throw(CArchiveException::generic);
}

// A position past the end gives 0; the plain unsigned subtraction would wrap to a huge count, for
// example with length 10 and position 12.
std::uint64_t CArchive::GetBytesLeft() const
{
    if (!IsLoading() || !m_pFile)
        return 0;
    const std::uint64_t length = m_pFile->GetLength();
    const std::uint64_t pos = m_pFile->GetPosition();
    return pos < length ? length - pos : 0;
}

// A count of zero still has its direction checked but never reaches the file.
void CArchive::Write(const void* pBuf, std::size_t nCount)
{
    CheckStoring();
    if (nCount && !m_pFile->Write(pBuf, nCount))
        Throw(CArchiveException::writeFailed);
}

void CArchive::WriteShared(const CSharedBytes& bytes)
{
    CheckStoring();
    if (!bytes.empty() && !m_pFile->WriteShared(bytes.GetBuffer()))
        Throw(CArchiveException::writeFailed);
}

// The value's own bytes go out in memory order, low byte first: 0x1234 becomes 34 12.
void CArchive::WriteByte(std::uint8_t n) { Write(&n, 1); }
void CArchive::WriteWord(std::uint16_t n) { Write(&n, 2); }
void CArchive::WriteInt32(std::int32_t n) { Write(&n, 4); }
void CArchive::WriteUInt32(std::uint32_t n) { Write(&n, 4); }
void CArchive::WriteUInt64(std::uint64_t n) { Write(&n, 8); }
void CArchive::WriteDouble(double d) { Write(&d, 8); }

void CArchive::WritePoint(const CPoint& pt)
{
    // Copying into two 32-bit values fixes the stored form whatever the layout of CPoint.
    const std::int32_t xy[2] = {pt.x, pt.y};
    Write(xy, sizeof xy);
}

// Builds marker, length and code units in one buffer and writes them in one call. "Hi" becomes FF
// FE FF 02 48 00 69 00.
void CArchive::WriteString(const wxString& s)
{
    const std::u16string units = ToUtf16(s);
    const std::uint64_t n = units.size();
    std::vector<std::uint8_t> out = {0xFF, 0xFE, 0xFF};
    auto put = [&out](std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    // 0xFFFE as a 16-bit length would read back as the marker, 0xFFFF as the step to 32 bits.
    if (n < 0xFF)
        put(n, 1);
    else if (n < 0xFFFE)
    {
        // A length of 300 is 0x012C and is stored as FF 2C 01, after the marker.
        put(0xFF, 1);
        put(n, 2);
    }
    else
    {
        put(0xFF, 1);
        put(0xFFFF, 2);
        if (n < 0xFFFFFFFFu)
            put(n, 4);
        else
        {
            // The largest 32-bit value is itself the step to 64 bits, so a length equal to it also
            // takes the 8-byte field.
            put(0xFFFFFFFFu, 4);
            put(n, 8);
        }
    }
    const std::size_t head = out.size();
    out.resize(head + 2 * units.size());
    std::memcpy(out.data() + head, units.data(), 2 * units.size());
    Write(out.data(), out.size());
}

// A short count is passed on as it is; ReadExact is what turns it into endOfFile.
std::size_t CArchive::Read(void* pBuf, std::size_t nCount)
{
    CheckLoading();
    return nCount ? m_pFile->Read(pBuf, nCount) : 0;
}

void CArchive::ReadExact(void* pBuf, std::size_t nCount)
{
    if (Read(pBuf, nCount) != nCount)
        Throw(CArchiveException::endOfFile);
}

// Asks the file for a ready buffer first and copies the bytes only when it gets none.
CSharedBytes CArchive::ReadShared(std::size_t nCount)
{
    CheckLoading();
    if (nCount == 0)
        return {};
    if (CSharedBytes::Buffer p = m_pFile->ReadShared(nCount))
        return CSharedBytes(std::move(p));
    // A damaged count must not make us allocate more than the data holds.
    if (nCount > GetBytesLeft())
        Throw(CArchiveException::endOfFile);
    std::vector<unsigned char> bytes(nCount);
    ReadExact(bytes.data(), nCount);
    return CSharedBytes(std::move(bytes));
}

// The count is compared with the bytes left because a seek past the end can succeed. The test also
// keeps the count small enough for the signed offset.
void CArchive::Skip(std::uint64_t nCount)
{
    CheckLoading();
    if (nCount > GetBytesLeft() || !m_pFile->Seek(static_cast<std::int64_t>(nCount), CFile::current))
        Throw(CArchiveException::endOfFile);
}

namespace {
// T must be a plain fixed-size number, since the file's bytes are copied straight over it.
template <typename T>
T ReadValue(CArchive& ar)
{
    T value{};
    ar.ReadExact(&value, sizeof value);
    return value;
}
}

std::uint8_t CArchive::ReadByte() { return ReadValue<std::uint8_t>(*this); }
std::uint16_t CArchive::ReadWord() { return ReadValue<std::uint16_t>(*this); }
std::int32_t CArchive::ReadInt32() { return ReadValue<std::int32_t>(*this); }
std::uint32_t CArchive::ReadUInt32() { return ReadValue<std::uint32_t>(*this); }
std::uint64_t CArchive::ReadUInt64() { return ReadValue<std::uint64_t>(*this); }
double CArchive::ReadDouble() { return ReadValue<double>(*this); }

CPoint CArchive::ReadPoint()
{
    std::int32_t xy[2] = {0, 0};
    ReadExact(xy, sizeof xy);
    return {xy[0], xy[1]};
}

// Tries 1, 2, 4 and 8 bytes in turn; a field with all bits set means that the next width follows.
// The marker FF FE FF reads as the byte 0xFF and the word 0xFFFE, after which the length starts
// anew and counts 16-bit units: FF FE FF FF 2C 01 gives 300 with bWide set. Without the marker it
// counts single bytes.
std::uint64_t CArchive::ReadStringLength(bool& bWide)
{
    bWide = false;
    const std::uint8_t b = ReadByte();
    if (b < 0xFF)
        return b;
    std::uint16_t w = ReadWord();
    if (w == 0xFFFE)
    {
        bWide = true;
        const std::uint8_t b2 = ReadByte();
        if (b2 < 0xFF)
            return b2;
        w = ReadWord();
    }
    if (w < 0xFFFF)
        return w;
    const std::uint32_t d = ReadUInt32();
    if (d < 0xFFFFFFFFu)
        return d;
    return ReadUInt64();
}

wxString CArchive::ReadString()
{
    bool bWide = false;
    const std::uint64_t n = ReadStringLength(bWide);
    // Dividing the bytes left by the unit size avoids 2 * n, which could overflow for a huge
    // length. With 5 bytes left, 2 wide units pass and 3 do not.
    const std::uint64_t unitSize = bWide ? 2 : 1;
    // A damaged length must not make us allocate more than the data can hold.
    if (n > GetBytesLeft() / unitSize)
        Throw(CArchiveException::endOfFile);
    if (bWide)
    {
        std::u16string units(static_cast<std::size_t>(n), u'\0');
        ReadExact(units.data(), 2 * units.size());
        return FromUtf16(units);
    }
    std::string bytes(static_cast<std::size_t>(n), '\0');
    ReadExact(bytes.data(), bytes.size());
    return FromWindows1252(bytes);
}

CScopedArchiveVersion::CScopedArchiveVersion(CArchive& ar, double dVersion)
    : m_ar(ar), m_dPrevious(ar.GetVersionBeingRead())
{
    m_ar.SetVersionBeingRead(dVersion);
}

CScopedArchiveVersion::~CScopedArchiveVersion() { m_ar.SetVersionBeingRead(m_dPrevious); }

std::u16string ToUtf16(const wxString& s)
{
    std::u16string units;
    units.reserve(s.length());
    for (wxUniChar ch : s)
    {
        const std::uint32_t c = ch.GetValue();
        // Characters above 0xFFFF become two units of 10 bits each. U+1F600 leaves 0xF600 after
        // the subtraction, which gives D83D and DE00.
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            units.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        else
            units.push_back(c <= 0xFFFF ? static_cast<char16_t>(c) : u'\uFFFD');
    }
    return units;
}

wxString FromUtf16(const std::u16string& units)
{
    wxString s;
    s.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        const char16_t u = units[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF)
        {
            // Undoes the split made in ToUtf16: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
            // 0x1F600.
            const std::uint32_t c = 0x10000 + ((static_cast<std::uint32_t>(u) - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            s += wxUniChar(c);
            // The second half has been used as well, so the loop must step over it.
            ++i;
        }
        else if (u >= 0xD800 && u <= 0xDFFF)
            s += wxUniChar(0xFFFD);   // a lone half of a pair cannot be shown or converted
        else
            s += wxUniChar(static_cast<std::uint32_t>(u));
    }
    return s;
}

wxString FromWindows1252(const std::string& bytes)
{
    wxString s;
    s.reserve(bytes.size());
    for (const char c : bytes)
    {
        // Where char is signed, bytes from 0x80 up are negative and would miss the table range.
        // Byte 0x80 then takes entry 0, U+20AC.
        const auto b = static_cast<unsigned char>(c);
        s += wxUniChar(b >= 0x80 && b < 0xA0 ? static_cast<std::uint32_t>(kCp1252High[b - 0x80]) : b);
    }
    return s;
}
