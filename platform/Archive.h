#pragma once
// The binary form of documents, snippets, undo snapshots, clipboard items and gear files:
// little-endian integers and doubles, 8-byte points, byte blocks and length-prefixed texts,
// read exactly. A read past the end, or a call in the wrong direction, throws
// CArchiveException; every reader catches it where it opened the archive and reports it.
#include "platform/File.h"
#include "platform/SharedBytes.h"
#include "platform/Types.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

class CItemDocument;

class CArchiveException : public std::exception
{
public:
    enum Cause
    {
        none,
        generic,
        readOnly,      // written to while loading
        writeOnly,     // read from while storing
        endOfFile,     // the data ends before the value being read
        badFormat,     // a length or marker no writer makes
        writeFailed,   // the file took fewer bytes than given (disk full, I/O error)
    };

    explicit CArchiveException(Cause cause, const wxString& sFileName = wxString());

    // The text shown to users; names the file when there is one.
    wxString GetErrorMessage() const;
    const char* what() const noexcept override { return m_sWhat.c_str(); }

    Cause m_cause;
    wxString m_strFileName;

private:
    std::string m_sWhat;
};

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
    };

    // The archive reads or writes at the file's current position and never owns the file. Nothing
    // is held back in a buffer of its own, so the file's position always follows the archive's.
    CArchive(CFile* pFile, Mode nMode, std::size_t nBufSize = 4096);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return m_nMode == load; }
    bool IsStoring() const { return m_nMode == store; }
    CFile* GetFile() const { return m_pFile; }
    // Flushes what was stored into the file; the archive then takes no more calls. Close the
    // archive before its file is closed or committed.
    void Close();
    void Flush();

    // The document the data belongs to, when there is one.
    CItemDocument* m_pDocument = nullptr;

    // The version of the data being read (0 until a reader sets it); nested records that carry
    // their own version set it for their extent with CScopedArchiveVersion.
    double GetVersionBeingRead() const { return m_dVersionBeingRead; }
    void SetVersionBeingRead(double dVersion) { m_dVersionBeingRead = dVersion; }

    // Loading: the bytes from the current position to the end of the file. Storing: 0.
    std::uint64_t GetBytesLeft() const;

    void WriteByte(std::uint8_t n);
    void WriteWord(std::uint16_t n);
    void WriteInt32(std::int32_t n);
    void WriteUInt32(std::uint32_t n);
    void WriteUInt64(std::uint64_t n);
    void WriteDouble(double d);
    void WritePoint(const CPoint& pt);   // x then y, 4 bytes each
    void Write(const void* pBuf, std::size_t nCount);
    // Bytes that never change (pictures): a file may keep the buffer instead of a copy.
    void WriteShared(const CSharedBytes& bytes);
    // FF FE FF, the length in UTF-16 code units (1, 3 or 7 bytes), then the code units.
    void WriteString(const wxString& s);

    std::uint8_t ReadByte();
    std::uint16_t ReadWord();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::uint64_t ReadUInt64();
    double ReadDouble();
    CPoint ReadPoint();
    // Up to nCount bytes; fewer at the end of the data, as the caller then checks.
    std::size_t Read(void* pBuf, std::size_t nCount);
    // Exactly nCount bytes, else CArchiveException::endOfFile.
    void ReadExact(void* pBuf, std::size_t nCount);
    // Exactly nCount bytes, shared with the file where it holds them as one buffer, else
    // CArchiveException::endOfFile.
    CSharedBytes ReadShared(std::size_t nCount);
    // Skips exactly nCount bytes.
    void Skip(std::uint64_t nCount);
    // The string form above, or the same form without FF FE FF whose characters are single bytes
    // in Windows-1252. A length beyond the bytes left is endOfFile.
    wxString ReadString();

    // Only these types go through the operators, so a short, a bool or a long never slips into a
    // 4-byte field by conversion: convert to one of these first.
    template <typename T>
    CArchive& operator<<(T) = delete;
    template <typename T>
    CArchive& operator>>(T&) = delete;
    CArchive& operator<<(std::int32_t n) { WriteInt32(n); return *this; }
    CArchive& operator<<(std::uint32_t n) { WriteUInt32(n); return *this; }
    CArchive& operator<<(double d) { WriteDouble(d); return *this; }
    CArchive& operator<<(const CPoint& pt) { WritePoint(pt); return *this; }
    CArchive& operator<<(const wxString& s) { WriteString(s); return *this; }
    CArchive& operator>>(std::int32_t& n) { n = ReadInt32(); return *this; }
    CArchive& operator>>(std::uint32_t& n) { n = ReadUInt32(); return *this; }
    CArchive& operator>>(double& d) { d = ReadDouble(); return *this; }
    CArchive& operator>>(CPoint& pt) { pt = ReadPoint(); return *this; }
    CArchive& operator>>(wxString& s) { s = ReadString(); return *this; }

private:
    void CheckLoading() const;
    void CheckStoring() const;
    [[noreturn]] void Throw(CArchiveException::Cause cause) const;
    std::uint64_t ReadStringLength(bool& bWide);

    CFile* m_pFile;
    Mode m_nMode;
    bool m_bClosed = false;
    double m_dVersionBeingRead = 0.0;
};

// Sets the archive's version being read for one nested record and puts the previous one back when
// it ends, also when the record throws.
class CScopedArchiveVersion
{
public:
    CScopedArchiveVersion(CArchive& ar, double dVersion);
    ~CScopedArchiveVersion();
    CScopedArchiveVersion(const CScopedArchiveVersion&) = delete;
    CScopedArchiveVersion& operator=(const CScopedArchiveVersion&) = delete;

private:
    CArchive& m_ar;
    double m_dPrevious;
};

// Text <-> the string form's code units, for callers that keep the two apart.
std::u16string ToUtf16(const wxString& s);
wxString FromUtf16(const std::u16string& units);
wxString FromWindows1252(const std::string& bytes);
