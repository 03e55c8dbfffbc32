#pragma once
// The files an archive reads and writes: a file on disk, a growable block of memory, and a file
// that replaces its target only once it has been written completely.
#include "platform/SharedBytes.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <vector>

class CFile
{
public:
    enum OpenFlags : unsigned
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeCreate = 0x1000,       // make the file, emptying one that exists...
        modeNoTruncate = 0x2000,   // ...unless this is given too
    };
    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile() = default;
    virtual ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // False, with the system's reason in *pError, when the file cannot be opened.
    bool Open(const wxString& sPath, unsigned nOpenFlags, wxString* pError = nullptr);
    virtual void Close();
    virtual bool IsOpen() const { return m_pFile != nullptr; }

    // The bytes read: fewer than asked at the end of the file or on an error.
    virtual std::size_t Read(void* pBuf, std::size_t nCount);
    // False when not every byte could be written.
    virtual bool Write(const void* pBuf, std::size_t nCount);
    // Writes bytes that never change: a file that keeps what is written in memory may hold the
    // buffer itself instead of a copy. The others write the bytes.
    virtual bool WriteShared(const CSharedBytes::Buffer& pBytes);
    // The next nCount bytes as a buffer the file holds them in already, the position moved past
    // them; null, the position unchanged, when the file holds them otherwise.
    virtual CSharedBytes::Buffer ReadShared(std::size_t nCount);
    virtual bool Seek(std::int64_t lOffset, SeekPosition from);
    bool SeekToBegin() { return Seek(0, begin); }
    virtual std::uint64_t GetPosition() const;
    virtual std::uint64_t GetLength() const;
    virtual bool Flush();

    // The full path and the name with its extension; both empty for memory.
    wxString GetFilePath() const { return m_sPath; }
    wxString GetFileName() const;

protected:
    bool Attach(std::FILE* pFile, const wxString& sPath, bool bWritable);
    std::FILE* m_pFile = nullptr;
    wxString m_sPath;
    bool m_bWritable = false;
};

// Bytes in memory, growing as they are written. Its position starts at 0.
class CMemFile : public CFile
{
public:
    explicit CMemFile(std::size_t nGrowBytes = 1024);
    explicit CMemFile(std::vector<std::uint8_t> bytes);
    CMemFile(const void* pData, std::size_t nSize);

    void Close() override;
    bool IsOpen() const override { return true; }
    std::size_t Read(void* pBuf, std::size_t nCount) override;
    bool Write(const void* pBuf, std::size_t nCount) override;
    bool Seek(std::int64_t lOffset, SeekPosition from) override;
    std::uint64_t GetPosition() const override { return m_nPosition; }
    std::uint64_t GetLength() const override { return m_bytes.size(); }
    bool Flush() override { return true; }

    const std::vector<std::uint8_t>& GetBytes() const { return m_bytes; }
    // Hands the bytes over and leaves the file empty.
    std::vector<std::uint8_t> Detach();

private:
    std::vector<std::uint8_t> m_bytes;
    std::size_t m_nPosition = 0;
};

// The file a save to sPath really replaces: a symbolic link is followed (also one whose file does
// not exist yet), so that the link stays a link and the file it points to gets the new contents.
// False, with the reason in *pError, when the file may not be replaced: a file without any write
// permission is refused even where the system would let it be replaced (as root, or in a folder
// the user may write), as editors refuse it.
bool ResolveSaveTarget(const wxString& sPath, wxString* pResolved, wxString* pError = nullptr);

// Writes a new file in the target's folder and moves it over the target only in Commit, so that a
// save that fails anywhere leaves the previous file whole. Not committed, the new file is removed.
// The first write that fails (a full disk, an I/O error) is remembered and every later write is
// dropped, so that the failure stops the save as a whole, in Commit, with the system's reason,
// rather than inside whichever record was being written.
class CSafeSaveFile : public CFile
{
public:
    CSafeSaveFile() = default;
    ~CSafeSaveFile() override;

    // Opens the new file for writing; the target is not touched yet. Refuses a target that
    // ResolveSaveTarget refuses. The saved file keeps the target's permissions; a new one gets
    // iNewFileMode, or the usual ones after the user's umask when it is negative.
    // A file the program writes under a fixed name of its own (debug output) passes
    // bFollowLinks false: a link planted in its place is then replaced, never written through.
    bool Create(const wxString& sTargetPath, wxString* pError = nullptr, int iNewFileMode = -1,
                bool bFollowLinks = true);
    bool Write(const void* pBuf, std::size_t nCount) override;
    bool Flush() override;
    // Flushes the new file to disk and renames it over the target; false (target unchanged) on failure.
    bool Commit(wxString* pError = nullptr);
    // Drops the new file; the target stays as it was.
    void Close() override;

    // Tests make the n-th write from now on fail as a full disk does (0: none).
    static void FailWriteForTesting(int nthWrite, int err);

private:
    wxString m_sTempPath;
    wxString m_sRenameTarget;
    int m_iWriteError = 0;
};
