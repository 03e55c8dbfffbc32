/*
 * Gives archives their bytes from three sources: a stdio file, a byte vector in memory, and a save
 * file that replaces its target in one step. For a save, Create resolves the target and opens a
 * temporary file beside it, writes go there, and Commit renames it over the target; Close without
 * Commit deletes it. Write errors during a save are held in m_iWriteError and come out only at
 * Commit, so a caller must check its result.
 */
#include "platform/File.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

wxString SystemError(int err) { return wxString::FromUTF8(std::strerror(err)); }

void SetError(wxString* pError, const wxString& sText)
{
    if (pError)
        *pError = sText;
}

// "a/b" gives "a", and a bare "b" gives the current folder. "/b" needs its own case, as cutting at
// the slash would leave an empty path.
wxString FolderOf(const wxString& sPath)
{
    const size_t slash = sPath.rfind('/');
    if (slash == wxString::npos)
        return ".";
    return slash == 0 ? wxString("/") : sPath.Left(slash);
}

// How many symbolic links a save follows before it gives up, as the system does for a path.
constexpr int kMaxLinks = 40;

// Shared by every save file in the program, not kept per file.
int g_iFailingWrite = 0;   // counts down to the write that fails; 0: none
int g_iFailingWriteError = 0;

// The mode a newly made file gets from the user's umask (0666 minus it).
mode_t NewFileMode()
{
    // umask returns the old mask only by setting a new one, so the old one is put back at once. A
    // mask of 022 gives mode 0644.
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

}

CFile::~CFile()
{
    if (m_pFile)
        std::fclose(m_pFile);
}

// Takes over pFile, which Close or the destructor then closes. Any file open before is closed
// first.
bool CFile::Attach(std::FILE* pFile, const wxString& sPath, bool bWritable)
{
    Close();
    m_pFile = pFile;
    m_sPath = sPath;
    m_bWritable = bWritable;
    return m_pFile != nullptr;
}

// Opens the descriptor first and wraps it in a stdio stream afterwards, so creation and truncation
// follow the flags alone. modeReadWrite wins when modeWrite is given too. On failure no file is
// open, as the previous one was closed at the start.
bool CFile::Open(const wxString& sPath, unsigned nOpenFlags, wxString* pError)
{
    Close();
    int flags = O_CLOEXEC | O_NONBLOCK;   // O_NONBLOCK: opening a FIFO must not hang
    const char* fmode = "rb";
    if (nOpenFlags & modeReadWrite)
    {
        flags |= O_RDWR;
        fmode = "r+b";
    }
    else if (nOpenFlags & modeWrite)
    {
        flags |= O_WRONLY;
        // With fdopen, "wb" does not empty the file; only O_TRUNC above does that.
        fmode = "wb";
    }
    else
        flags |= O_RDONLY;
    if (nOpenFlags & modeCreate)
    {
        flags |= O_CREAT;
        if (!(nOpenFlags & modeNoTruncate))
            flags |= O_TRUNC;
    }

    const std::string path = sPath.utf8_string();
    const int fd = ::open(path.c_str(), flags, 0666);
    if (fd < 0)
    {
        SetError(pError, SystemError(errno));
        return false;
    }
    // The open descriptor is examined, not the path, so the answer is about the very file that
    // will be used. Folders, pipes and devices are refused.
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(fd);
        SetError(pError, "It is not a regular file.");
        return false;
    }
    // Non-blocking mode was wanted for the open alone; reads and writes go on in the normal mode.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::FILE* f = fdopen(fd, fmode);
    if (!f)
    {
        // errno is read before close, which may change it.
        SetError(pError, SystemError(errno));
        ::close(fd);
        return false;
    }
    return Attach(f, sPath, (nOpenFlags & (modeWrite | modeReadWrite)) != 0);
}

// The path stays, so GetFileName still answers after closing.
void CFile::Close()
{
    if (m_pFile)
        std::fclose(m_pFile);
    m_pFile = nullptr;
}

std::size_t CFile::Read(void* pBuf, std::size_t nCount)
{
    if (!m_pFile || nCount == 0)
        return 0;
    return std::fread(pBuf, 1, nCount, m_pFile);
}

bool CFile::Write(const void* pBuf, std::size_t nCount)
{
    if (!m_pFile)
        return false;
    return nCount == 0 || std::fwrite(pBuf, 1, nCount, m_pFile) == nCount;
}

bool CFile::WriteShared(const CSharedBytes::Buffer& pBytes) { return !pBytes || Write(pBytes->data(), pBytes->size()); }

// Null tells CArchive::ReadShared to read the bytes into a buffer of its own.
CSharedBytes::Buffer CFile::ReadShared(std::size_t) { return nullptr; }

// Seeking past the end succeeds, so a caller that must stay inside the data compares with
// GetLength first.
bool CFile::Seek(std::int64_t lOffset, SeekPosition from)
{
    if (!m_pFile)
        return false;
    const int whence = from == begin ? SEEK_SET : from == current ? SEEK_CUR : SEEK_END;
    return fseeko(m_pFile, static_cast<off_t>(lOffset), whence) == 0;
}

// Also 0 when the position cannot be found.
std::uint64_t CFile::GetPosition() const
{
    if (!m_pFile)
        return 0;
    const off_t pos = ftello(m_pFile);
    return pos < 0 ? 0 : static_cast<std::uint64_t>(pos);
}

std::uint64_t CFile::GetLength() const
{
    if (!m_pFile)
        return 0;
    if (m_bWritable)
        std::fflush(m_pFile);   // only a writer has bytes the file does not hold yet; a reader keeps its buffer
    // The size comes from the system rather than from a seek to the end, so the position stays
    // where it was.
    struct stat st {};
    if (fstat(fileno(m_pFile), &st) != 0)
        return 0;
    return static_cast<std::uint64_t>(st.st_size);
}

bool CFile::Flush() { return m_pFile && std::fflush(m_pFile) == 0; }

wxString CFile::GetFileName() const
{
    const size_t slash = m_sPath.rfind('/');
    return slash == wxString::npos ? m_sPath : m_sPath.Mid(slash + 1);
}

// Only sets memory aside; the length stays 0.
CMemFile::CMemFile(std::size_t nGrowBytes) { m_bytes.reserve(nGrowBytes); }

CMemFile::CMemFile(std::vector<std::uint8_t> bytes) : m_bytes(std::move(bytes)) {}

CMemFile::CMemFile(const void* pData, std::size_t nSize)
{
    if (pData && nSize)
    {
        const auto* p = static_cast<const std::uint8_t*>(pData);
        m_bytes.assign(p, p + nSize);
    }
}

// Keeps bytes and position, so Detach can still hand the data over after Close.
void CMemFile::Close() {}

std::size_t CMemFile::Read(void* pBuf, std::size_t nCount)
{
    if (m_nPosition >= m_bytes.size() || nCount == 0)
        return 0;
    // The position is below the size here, so the subtraction cannot wrap. With 10 bytes and
    // position 8, a request for 5 copies 2.
    const std::size_t n = std::min(nCount, m_bytes.size() - m_nPosition);
    std::memcpy(pBuf, m_bytes.data() + m_nPosition, n);
    m_nPosition += n;
    return n;
}

bool CMemFile::Write(const void* pBuf, std::size_t nCount)
{
    if (nCount == 0)
        return true;
    // Bytes past the end are appended, not zero-filled first and then overwritten; only a gap
    // left by a seek past the end is filled with zeros.
    const auto* p = static_cast<const std::uint8_t*>(pBuf);
    // An archive writes each value on its own, at the end.
    if (m_nPosition == m_bytes.size())
    {
        m_bytes.insert(m_bytes.end(), p, p + nCount);
        m_nPosition += nCount;
        return true;
    }
    if (m_nPosition > m_bytes.size())
        m_bytes.resize(m_nPosition);
    // The part inside the existing bytes is overwritten and the rest appended. With 10 bytes,
    // position 8 and 5 to write, 2 are replaced and 3 added, making 13. After a gap was filled,
    // nOver is 0 and everything is appended.
    const std::size_t nOver = std::min(nCount, m_bytes.size() - m_nPosition);
    std::memcpy(m_bytes.data() + m_nPosition, p, nOver);
    m_bytes.insert(m_bytes.end(), p + nOver, p + nCount);
    m_nPosition += nCount;
    return true;
}

bool CMemFile::Seek(std::int64_t lOffset, SeekPosition from)
{
    const std::int64_t base = from == begin ? 0 : from == current ? static_cast<std::int64_t>(m_nPosition)
                                                                  : static_cast<std::int64_t>(m_bytes.size());
    const std::int64_t pos = base + lOffset;
    // A refused seek leaves the position unchanged.
    if (pos < 0)
        return false;
    m_nPosition = static_cast<std::size_t>(pos);   // past the end is allowed; a write fills the gap with zeros
    return true;
}

// The swap hands the bytes over without copying and leaves an empty file at position 0.
std::vector<std::uint8_t> CMemFile::Detach()
{
    std::vector<std::uint8_t> out;
    out.swap(m_bytes);
    m_nPosition = 0;
    return out;
}

// Follows symbolic links one at a time, so a link to a file that does not exist yet still yields a
// path to create. *pResolved is set only on success.
bool ResolveSaveTarget(const wxString& sPath, wxString* pResolved, wxString* pError)
{
    std::string path = sPath.utf8_string();
    for (int i = 0;; ++i)
    {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
        {
            // Only a missing file counts as new; other errors, such as a folder that may not be
            // searched, stop the save.
            if (errno != ENOENT)
            {
                SetError(pError, SystemError(errno));
                return false;
            }
            break;   // a new file
        }
        if (S_ISLNK(st.st_mode))
        {
            // i is the number of links already followed, so 40 pass and the 41st is refused.
            if (i >= kMaxLinks)
            {
                SetError(pError, SystemError(ELOOP));
                return false;
            }
            // The buffer is one byte longer than the reported link, because readlink cuts a longer
            // one without an error. A completely filled buffer is therefore treated as too long.
            // 255 is used when the system reports no size.
            std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
            const ssize_t n = ::readlink(path.c_str(), link.data(), link.size());
            if (n < 0 || static_cast<std::size_t>(n) >= link.size())
            {
                SetError(pError, SystemError(n < 0 ? errno : ENAMETOOLONG));
                return false;
            }
            link.resize(static_cast<std::size_t>(n));
            // A relative link counts from the folder that holds the link: "/a/b" pointing to "c"
            // gives "/a/c".
            if (link.empty() || link[0] != '/')
            {
                const size_t slash = path.rfind('/');
                link = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
            }
            path = link;
            continue;
        }
        if (!S_ISREG(st.st_mode))
        {
            SetError(pError, "It is not a regular file.");
            return false;
        }
        // The mode bits are tested as well because access grants root writing even where no write
        // bit is set.
        if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(path.c_str(), W_OK) != 0)
        {
            SetError(pError, "The file is read-only.");
            return false;
        }
        break;
    }
    if (pResolved)
        *pResolved = wxString::FromUTF8(path);
    return true;
}

// The base destructor only closes the stream; this call also removes a temporary file that was
// never committed.
CSafeSaveFile::~CSafeSaveFile() { CSafeSaveFile::Close(); }

// With nthWrite 1 the next write fails with err; 0 turns this off. Writes made after an earlier
// error are not counted.
void CSafeSaveFile::FailWriteForTesting(int nthWrite, int err)
{
    g_iFailingWrite = nthWrite;
    g_iFailingWriteError = err;
}

bool CSafeSaveFile::Create(const wxString& sRequestedPath, wxString* pError, int iNewFileMode, bool bFollowLinks)
{
    Close();
    m_iWriteError = 0;
    wxString sTargetPath = sRequestedPath;
    struct stat lst {};
    // With bFollowLinks false, a link is not resolved, and the rename in Commit replaces the link
    // itself.
    const bool bLink = ::lstat(sRequestedPath.utf8_string().c_str(), &lst) == 0 && S_ISLNK(lst.st_mode);
    if ((bFollowLinks || !bLink) && !ResolveSaveTarget(sRequestedPath, &sTargetPath, pError))
        return false;
    const wxString folder = FolderOf(sTargetPath);
    const size_t slash = sTargetPath.rfind('/');
    const wxString name = slash == wxString::npos ? sTargetPath : sTargetPath.Mid(slash + 1);
    if (name.empty())
    {
        SetError(pError, "No file name was given.");
        return false;
    }
    // The temporary file lies in the target's folder because rename works only within one file
    // system. mkostemp puts the chosen name in place of the X characters in tmpl.
    std::string tmpl = (folder + "/." + name + ".XXXXXX").utf8_string();
    const int fd = mkostemp(tmpl.data(), O_CLOEXEC);
    if (fd < 0)
    {
        SetError(pError, SystemError(errno));
        return false;
    }
    // The saved file gets the target's permissions, or the usual ones for a new file.
    struct stat st {};
    // A link that is to be replaced does not lend its target's permissions; it counts as a new
    // file.
    const bool bExists = bFollowLinks || !bLink ? ::stat(sTargetPath.utf8_string().c_str(), &st) == 0 : false;
    const mode_t mode = bExists ? (st.st_mode & 07777)
                        : iNewFileMode >= 0                                  ? static_cast<mode_t>(iNewFileMode)
                                                                             : NewFileMode();
    // mkostemp makes the file accessible to its owner alone, so the mode must be set explicitly.
    fchmod(fd, mode);
    std::FILE* f = fdopen(fd, "wb");
    if (!f)
    {
        SetError(pError, SystemError(errno));
        ::close(fd);
        ::unlink(tmpl.c_str());
        return false;
    }
    // The archive names the file the user chose, the link and not what it points to.
    Attach(f, sRequestedPath, true);
    m_sRenameTarget = sTargetPath;
    // From here until Commit clears it, this path makes Close delete the file.
    m_sTempPath = wxString::FromUTF8(tmpl);
    return true;
}

// Answers true even after a failure, so the archive does not throw its general writeFailed and
// Commit can report the system's own reason, such as a full disk. Only a file that is not open
// gives false.
bool CSafeSaveFile::Write(const void* pBuf, std::size_t nCount)
{
    if (!m_pFile)
        return false;
    if (m_iWriteError != 0)
        return true;   // the save has failed already; Commit says so
    if (g_iFailingWrite > 0 && --g_iFailingWrite == 0)
    {
        m_iWriteError = g_iFailingWriteError;
        return true;
    }
    // Cleared first so that an old error is not taken for this one; a failure that sets none is
    // recorded as EIO.
    errno = 0;
    if (!CFile::Write(pBuf, nCount))
        m_iWriteError = errno != 0 ? errno : EIO;
    return true;
}

// Holds an error back for Commit, as Write does.
bool CSafeSaveFile::Flush()
{
    if (m_iWriteError == 0 && m_pFile && std::fflush(m_pFile) != 0)
        m_iWriteError = errno != 0 ? errno : EIO;
    return true;
}

bool CSafeSaveFile::Commit(wxString* pError)
{
    if (!m_pFile || m_sTempPath.empty())
    {
        SetError(pError, "The file is not open.");
        return false;
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents. A recorded write error skips both steps.
    bool ok = m_iWriteError == 0 && std::fflush(m_pFile) == 0 && fsync(fileno(m_pFile)) == 0;
    int err = m_iWriteError != 0 ? m_iWriteError : ok ? 0 : errno;
    // The stream is closed whatever happened before, but its error counts only if it is the first.
    if (std::fclose(m_pFile) != 0 && ok)
    {
        ok = false;
        err = errno;
    }
    m_pFile = nullptr;
    const std::string temp = m_sTempPath.utf8_string();
    // rename swaps the new file in as one step, so a reader of the target finds either the old
    // contents or the new.
    if (ok && std::rename(temp.c_str(), m_sRenameTarget.utf8_string().c_str()) != 0)
    {
        ok = false;
        err = errno;
    }
    if (!ok)
    {
        ::unlink(temp.c_str());
        SetError(pError, SystemError(err));
    }
    // Keeps a later Close from deleting by this name, and makes a second Commit answer that no
    // file is open.
    m_sTempPath.clear();
    m_iWriteError = 0;
    return ok;
}

// Without a Commit this drops what was written and leaves the target as it was.
void CSafeSaveFile::Close()
{
    CFile::Close();
    if (!m_sTempPath.empty())
        ::unlink(m_sTempPath.utf8_string().c_str());
    m_sTempPath.clear();
}
