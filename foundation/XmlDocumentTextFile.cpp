// CXmlDocument: reading and writing text files, byte-order marks, encodings and conversion.
#include "foundation/XmlDocumentTextFile.h"

#include "foundation/XmlDocument.h"
#include "platform/File.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Moves a whole XML text between disk and UTF-16 memory. A read checks the size, takes the
// encoding from the byte-order mark, the declaration or the bytes themselves, then loads the rest
// in one transfer and converts it. A write puts the mark and converted text into a temporary file
// that replaces the target on Close, so Close has to follow the last write. Position, encoding,
// flags and log live in one CXmlTextFile per operation, and the CXmlDocument functions drive it in
// the order Open, transfer, Close. Code-page conversion goes through iconv with a growing buffer.
struct ByteOrderMark
{
    // Built from a C string, so its length stops at the first NUL; the marks listed here contain
    // none.
    std::string_view bytes;
    const char16_t* encoding;
    int flag;
    // Bytes per text unit, copied to m_nUnitSize when the mark applies.
    int unitSize;
};

// Searched in this order.
const ByteOrderMark kMarks[] = {
    {"\xEF\xBB\xBF", u"UTF-8", XMLDOC_UTF8_BOM, 1},
    {"\xFF\xFE", u"UTF-16LE", XMLDOC_UTF16LE_BOM, 2},
    {"\xFE\xFF", u"UTF-16BE", XMLDOC_UTF16BE_BOM, 2},
};

bool IsUtf16(int iFlags) { return (iFlags & (XMLDOC_UTF16LE_BOM | XMLDOC_UTF16BE_BOM)) != 0; }

// Owns one iconv descriptor for a scope. Test Ok() before using Get(), since a pair of encodings
// iconv does not know leaves no usable descriptor.
class CIconv
{
public:
    CIconv(const char* to, const char* from) : m_cd(iconv_open(to, from)) {}
    ~CIconv()
    {
        if (Ok())
            iconv_close(m_cd);
    }
    // A copy would close the same descriptor twice.
    CIconv(const CIconv&) = delete;
    CIconv& operator=(const CIconv&) = delete;
    // iconv_open reports failure as (iconv_t)-1, not as null.
    bool Ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }
    iconv_t Get() const { return m_cd; }

private:
    iconv_t m_cd;
};

// Runs one conversion into a growing buffer. onBad is called where the converter cannot go on
// (a sequence it cannot take, or one cut off at the end), with the input left; it may append to
// the output and returns how many input bytes to skip.
template <class OnBad>
std::string RunIconv(iconv_t cd, std::string_view in, size_t reserve, OnBad onBad)
{
    // The string's size is the room available, and used is how much of it holds output. The floor
    // of 64 keeps the doubling below from starting at zero.
    std::string out(std::max<size_t>(reserve, 64), '\0');
    size_t used = 0;
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (inLeft)
    {
        // Worked out afresh on each pass, because a resize here or in onBad may have moved the
        // buffer.
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t r = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
        // Saved at once, before another library call can change errno.
        const int err = errno;
        used = out.size() - outLeft;
        if (r != static_cast<size_t>(-1))
            continue;
        if (err == E2BIG)
        {
            // Out of room is not an error: iconv has already advanced inPtr and inLeft past what
            // it converted, so the next pass goes on from there.
            out.resize(out.size() * 2);
            continue;
        }
        // Capped at inLeft so that a callback asking for two bytes when one is left cannot wrap
        // the unsigned count.
        const size_t skip = std::min(onBad(std::string_view(inPtr, inLeft), out, used), inLeft);
        // A callback that skips nothing ends the conversion; trying the same bytes again would
        // loop for ever.
        if (!skip)
            break;
        inPtr += skip;
        inLeft -= skip;
    }
    for (;;)
    {
        // Back to the initial shift state, for the encodings that have one.
        char* outPtr = out.data() + used;
        size_t outLeft = out.size() - used;
        const size_t r = iconv(cd, nullptr, nullptr, &outPtr, &outLeft);
        const int err = errno;
        used = out.size() - outLeft;
        if (r == static_cast<size_t>(-1) && err == E2BIG)
        {
            out.resize(out.size() * 2);
            continue;
        }
        break;
    }
    // Cuts the unused room off the end; without this the result would carry trailing NULs.
    out.resize(used);
    return out;
}

// Appends one unit low byte first, under the same size and used convention as RunIconv. With size
// 64 and used 63 the unit needs 65 bytes, so the buffer grows to 130.
void AppendLe(std::string& out, size_t& used, char16_t unit)
{
    if (out.size() < used + 2)
        out.resize(out.size() * 2 + 2);
    out[used++] = static_cast<char>(unit & 0xFF);
    out[used++] = static_cast<char>(unit >> 8);
}

// Spells out the byte order instead of copying memory, so the result does not depend on the
// machine: 0x20AC becomes AC 20.
std::string ToLeBytes(std::u16string_view text)
{
    std::string bytes(text.size() * 2, '\0');
    for (size_t i = 0; i < text.size(); ++i)
    {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

// The reverse of ToLeBytes: AC 20 gives 0x00AC | 0x2000 = 0x20AC. The casts to unsigned char stop
// bytes above 0x7F from being sign-extended into the high half. An odd last byte is dropped, so 5
// bytes give 2 units.
std::u16string FromLeBytes(std::string_view bytes)
{
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

// Log records take an int, so larger counts are capped at INT32_MAX. There is no lower cap;
// callers pass sizes, which are not negative.
int ClampInt(int64_t v) { return static_cast<int>(std::min<int64_t>(v, INT32_MAX)); }

}

// ---------------------------------------------------------------------------------------------
// Conversion

std::u16string CTextConverter::ToUtf16(std::string_view bytes) const
{
    if (bytes.empty())
        return std::u16string();
    const char* from = m_iCodePage == 0 ? IconvName(XML_ANSI_CODE_PAGE) : IconvName(m_iCodePage);
    CIconv cd("UTF-16LE", from);
    if (!cd.Ok())
    {
        // With no converter, each byte becomes the character of the same value, as in Latin-1, so
        // the text still loads.
        std::u16string latin(bytes.size(), u'\0');
        std::transform(bytes.begin(), bytes.end(), latin.begin(), [](char c) { return static_cast<unsigned char>(c); });
        return latin;
    }
    // The reserve is a first guess in bytes, two for each expected unit: 1000 input bytes give
    // (1000 + 10 + 8) * 2 = 2036. RunIconv grows it if that falls short.
    const std::string out = RunIconv(cd.Get(), bytes, (bytes.size() + bytes.size() / 100 + 8) * 2,
                                     [](std::string_view, std::string& buf, size_t& used) -> size_t {
                                         AppendLe(buf, used, u'\xFFFD');
                                         // Skipping a single byte lets decoding pick up again at
                                         // the next one, so one bad byte costs one U+FFFD and not
                                         // the text after it.
                                         return 1;
                                     });
    return FromLeBytes(out);
}

namespace {

// Converts to the named encoding and sets bLoss when a character is replaced. It does not clear
// bLoss, so a caller may gather the result of several calls in one flag.
std::string IconvFromUtf16(std::u16string_view text, const char* to, bool& bLoss)
{
    CIconv cd(to, "UTF-16LE");
    if (!cd.Ok())
    {
        // With no converter, units up to 0xFF are written as one byte of that value and the others
        // as '?', which counts as loss.
        std::string narrow;
        for (const char16_t c : text)
        {
            bLoss = bLoss || c > 0xFF;
            narrow.push_back(c > 0xFF ? '?' : static_cast<char>(c));
        }
        return narrow;
    }
    const std::string in = ToLeBytes(text);
    return RunIconv(cd.Get(), in, text.size() + text.size() / 4 + 16,
                    [&](std::string_view rest, std::string& buf, size_t& used) -> size_t {
                        bLoss = true;
                        // The default character, through the same converter so a stateful
                        // encoding stays in step.
                        char q[2] = {'?', '\0'};
                        char* qPtr = q;
                        // Two bytes, because the converter's input is UTF-16LE: '?' is 3F 00.
                        size_t qLeft = 2;
                        for (;;)
                        {
                            char* outPtr = buf.data() + used;
                            size_t outLeft = buf.size() - used;
                            const size_t r = iconv(cd.Get(), &qPtr, &qLeft, &outPtr, &outLeft);
                            used = buf.size() - outLeft;
                            if (r == static_cast<size_t>(-1) && errno == E2BIG)
                            {
                                // qPtr and qLeft keep their place, so the retry does not write the
                                // '?' twice.
                                buf.resize(buf.size() * 2);
                                continue;
                            }
                            if (r == static_cast<size_t>(-1))
                            {
                                // The converter refused even '?', so the plain byte is stored
                                // directly, after making room for it.
                                if (buf.size() < used + 1)
                                    buf.resize(buf.size() * 2 + 1);
                                buf[used++] = '?';
                            }
                            break;
                        }
                        // One unit, or a whole surrogate pair the target has no room for.
                        if (rest.size() >= 4)
                        {
                            // U+1F600 arrives as 3D D8 00 DE, giving hi 0xD83D and lo 0xDE00, so 4
                            // bytes are skipped and the character yields one '?'. Skipping 2 would
                            // leave the low half to fail by itself and yield a second.
                            const unsigned hi = static_cast<unsigned char>(rest[0]) | (static_cast<unsigned char>(rest[1]) << 8);
                            const unsigned lo = static_cast<unsigned char>(rest[2]) | (static_cast<unsigned char>(rest[3]) << 8);
                            if (hi >= 0xD800 && hi <= 0xDBFF && lo >= 0xDC00 && lo <= 0xDFFF)
                                return 4;
                        }
                        return 2;
                    });
}

// ASCII that UTF-7 may write as it stands. iconv writes markup characters such as "<" in base64,
// which would hide the declaration from the next read; those are kept direct here.
bool IsUtf7Direct(char16_t c)
{
    return (c >= 0x20 && c < 0x7F && c != u'+' && c != u'\\' && c != u'~') || c == u'\t' || c == u'\r' || c == u'\n';
}

}

// Code page 65000 is UTF-7 and is put together here piece by piece; the others go to iconv in one
// call. m_bLoss is set but not reset, so use a new converter for each text whose loss matters.
std::string CTextConverter::FromUtf16(std::u16string_view text)
{
    if (text.empty())
        return std::string();
    if (m_iCodePage != 65000)
        return IconvFromUtf16(text, IconvName(m_iCodePage == 0 ? XML_ANSI_CODE_PAGE : m_iCodePage), m_bLoss);
    std::string out;
    size_t i = 0;
    while (i < text.size())
    {
        if (IsUtf7Direct(text[i]))
            out.push_back(static_cast<char>(text[i++]));
        else if (text[i] == u'+')
        {
            // A bare '+' opens a base64 section in UTF-7, so a literal one is written "+-": "a+b"
            // becomes "a+-b".
            out += "+-";
            ++i;
        }
        else
        {
            // Takes the longest run that needs base64. Both halves of a surrogate pair are outside
            // the direct set, so a pair is not split between two calls, and the reset at the end
            // of RunIconv closes the section before direct text follows.
            size_t j = i;
            while (j < text.size() && !IsUtf7Direct(text[j]) && text[j] != u'+')
                ++j;
            out += IconvFromUtf16(text.substr(i, j - i), "UTF-7", m_bLoss);
            i = j;
        }
    }
    return out;
}

// Judges by lead bytes and the high bit of the bytes after them. Plain ASCII and empty input count
// as UTF-8.
bool XmlLooksLikeUtf8(std::string_view bytes)
{
    size_t i = 0;
    while (i < bytes.size())
    {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == 0)
            return true;   // checked only up to the first NUL
        if (b < 0x80)
        {
            ++i;
            continue;
        }
        int more;
        // The lead byte tells how many bytes follow: 0xC3 matches the first test, so C3 A9 is
        // passed over as one character. A byte from 0x80 to 0xBF, or from 0xF8 up, cannot lead and
        // ends the check.
        if ((b & 0xE0) == 0xC0)
            more = 1;
        else if ((b & 0xF0) == 0xE0)
            more = 2;
        else if ((b & 0xF8) == 0xF0)
            more = 3;
        else
            return false;
        // A sequence cut off by the end of the input fails too. In E9 20, E9 calls for two more
        // bytes and 20 is below 0x80, so the answer is false.
        for (int k = 1; k <= more; ++k)
            if (i + k >= bytes.size() || static_cast<unsigned char>(bytes[i + k]) < 0x80)
                return false;
        i += static_cast<size_t>(more) + 1;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// The file

CXmlTextFile::~CXmlTextFile()
{
    // Cleans up when an operation stops before Close: the descriptor is released and a temporary
    // file not yet renamed is deleted, leaving the target as it was.
    if (m_iFd >= 0)
        ::close(m_iFd);
    if (!m_sTempPath.empty())
        ::unlink(m_sTempPath.c_str());
}

void CXmlTextFile::Log(std::u16string_view sName, std::optional<std::u16string_view> sText, int iFlags, int iNumber,
                       int iNumber2)
{
    CXmlDocument::AddLogRecord(m_sLog, sName, sText, iFlags, iNumber, iNumber2);
}

// Takes the error number as an argument because later calls may overwrite errno. Zero still logs a
// record, with an empty message.
void CXmlTextFile::ReportFileError(int iError)
{
    std::u16string msg;
    if (iError)
    {
        const std::string text = std::strerror(iError);
        msg.assign(text.begin(), text.end());
        // Keeps the message to its first line.
        const size_t cut = msg.find_first_of(u"\r\n");
        if (cut != std::u16string::npos)
            msg.resize(cut);
    }
    Log(u"file_error", std::u16string_view(msg), XMLLOG_MSG | XMLLOG_N, iError);
}

bool CXmlTextFile::Open(const wxString& sPath)
{
    m_nUnitSize = 1;
    const std::string path = sPath.utf8_string();
    if (path.empty())
    {
        ReportFileError(ENOENT);
        return false;
    }
    if (m_iFlags & XMLFILE_READING)
    {
        // Not blocking on a pipe or device that stands where a file should be.
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
        {
            ReportFileError(errno);
            return false;
        }
        struct stat st;
        // O_NONBLOCK lets the open of a pipe return at once; this is where anything but a regular
        // file is turned away.
        if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        {
            const int err = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
            ::close(fd);
            ReportFileError(err);
            return false;
        }
        m_iFd = fd;
        return true;
    }

    // Writing: a new file beside the target, renamed over it by Close.
    // A link stays a link and what it points at is replaced; a read-only file is refused.
    wxString sResolved;
    wxString sRefused;
    if (!ResolveSaveTarget(wxString::FromUTF8(path), &sResolved, &sRefused))
    {
        const std::string text = sRefused.utf8_string();
        const std::u16string msg(text.begin(), text.end());   // the reasons are ASCII
        Log(u"file_error", std::u16string_view(msg), XMLLOG_MSG | XMLLOG_N, EACCES);
        return false;
    }
    const std::string target = sResolved.utf8_string();
    const size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".") : target.substr(0, slash);
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // The temporary file shares the target's folder because rename cannot cross file systems.
    // "a/b.xml" gives "a/.b.xml.XXXXXX", a bare "b.xml" gives "./.b.xml.XXXXXX", and "/b.xml" has
    // an empty folder and gives "/.b.xml.XXXXXX".
    std::string temp = (folder.empty() ? std::string() : folder) + "/." + base + ".XXXXXX";
    // Replaces the X's in place, so temp then holds the real name.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0)
    {
        ReportFileError(errno);
        return false;
    }
    struct stat st;
    mode_t mode;
    // mkostemp creates the file with mode 0600, which the rename would pass on to the target. An
    // existing target's permissions are carried over instead.
    if (::stat(target.c_str(), &st) == 0)
        mode = st.st_mode & 07777;
    else
    {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // a new file 0666 & ~022 = 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);
    // The members are set last, so an Open that fails leaves nothing for Close or the destructor
    // to act on.
    m_iFd = fd;
    m_sTargetPath = target;
    m_sTempPath = temp;
    return true;
}

// Returns false if nothing is open. For writing, this is the step that makes the new text visible
// under the target's name.
bool CXmlTextFile::Close()
{
    if (m_iFd < 0)
        return false;
    bool bOk = true;
    if (m_iFlags & XMLFILE_WRITING)
    {
        // The data must be on disk before the rename; otherwise a crash could leave the target's
        // name on an incomplete file.
        if (::fsync(m_iFd) != 0)
        {
            ReportFileError(errno);
            bOk = false;
        }
    }
    // When fsync has already failed, that first error stands and a close error is not logged as
    // well.
    if (::close(m_iFd) != 0 && bOk)
    {
        ReportFileError(errno);
        bOk = false;
    }
    // Cleared even after an error, so the destructor does not close the same number again.
    m_iFd = -1;
    if (m_iFlags & XMLFILE_WRITING)
    {
        if (bOk && ::rename(m_sTempPath.c_str(), m_sTargetPath.c_str()) != 0)
        {
            ReportFileError(errno);
            bOk = false;
        }
        if (bOk)
        {
            // The temporary name no longer exists, so the destructor must not unlink it. After a
            // failure the path stays set and the destructor removes the file.
            m_sTempPath.clear();
            // The rename itself reaches the disk with the folder.
            const size_t slash = m_sTargetPath.rfind('/');
            // Keeps the slash, so that for "/a.xml" the folder is "/" and not an empty string.
            const std::string folder = slash == std::string::npos ? std::string(".") : m_sTargetPath.substr(0, slash + 1);
            const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            // Done where possible: the new file is already in place, so a failure here does not
            // change the result.
            if (dirFd >= 0)
            {
                ::fsync(dirFd);
                ::close(dirFd);
            }
        }
    }
    return bOk;
}

// Reads at a given offset without moving m_nPosition or the descriptor's own offset, so the
// preview and the real read do not disturb each other. A short result is a success; an error
// empties bytes.
bool CXmlTextFile::ReadRaw(int64_t iOffset, int64_t iCount, std::string& bytes)
{
    bytes.assign(static_cast<size_t>(std::max<int64_t>(iCount, 0)), '\0');
    size_t got = 0;
    while (got < bytes.size())
    {
        // pread may return less than asked, so got moves both the buffer position and the file
        // offset until the count is met.
        const ssize_t r = ::pread(m_iFd, bytes.data() + got, bytes.size() - got, static_cast<off_t>(iOffset + got));
        if (r < 0)
        {
            if (errno == EINTR || errno == EAGAIN)
                continue;
            ReportFileError(errno);
            bytes.clear();
            return false;
        }
        if (r == 0)
            break;   // the file got shorter since it was measured
        got += static_cast<size_t>(r);
    }
    bytes.resize(got);
    return true;
}

// Loops because write may take only part of the data. m_nPosition counts every byte written, the
// mark included.
bool CXmlTextFile::WriteUnits(const void* p, size_t n)
{
    const char* c = static_cast<const char*>(p);
    while (n)
    {
        const ssize_t r = ::write(m_iFd, c, n);
        if (r < 0)
        {
            if (errno == EINTR)
                continue;
            ReportFileError(errno);
            return false;
        }
        c += r;
        n -= static_cast<size_t>(r);
        m_nPosition += r;
    }
    return true;
}

namespace {
// The units of the last transfer: logged, and NUL units closed up so none reaches the text.
template <class Units>
void CloseUpNuls(CXmlTextFile& file, Units& units)
{
    // Counted before the NULs go: 10 units with 2 NULs log a read of 10 and then a removal of 2.
    file.m_nUnitsLastTransfer = static_cast<int64_t>(units.size());
    file.Log(u"read", std::u16string_view(file.m_sEncoding), XMLLOG_ENCODING | XMLLOG_LENGTH,
             ClampInt(file.m_nUnitsLastTransfer));
    const size_t before = units.size();
    units.erase(std::remove(units.begin(), units.end(), typename Units::value_type(0)), units.end());
    if (units.size() != before)
        file.Log(u"nulls_removed", std::nullopt, XMLLOG_COUNT, ClampInt(static_cast<int64_t>(before - units.size())));
}
}

bool CXmlTextFile::ReadUnits(std::u16string& units)
{
    std::string bytes;
    // Passes false because in UTF-16 a zero byte is half of an ordinary unit; '<' is 3C 00. Zeros
    // are closed up below as whole units.
    if (!ReadUnits(bytes, false))
        return false;
    units = FromLeBytes(bytes);
    CloseUpNuls(*this, units);
    if (m_iFlags & XMLDOC_UTF16BE_BOM)
    {
        // The bytes were joined as little-endian, so a big-endian 00 3C came out as 0x3C00 and the
        // swap makes it 0x003C. Zero units were removed before this, which is sound as zero reads
        // the same either way.
        for (char16_t& c : units)
            c = static_cast<char16_t>((c << 8) | (c >> 8));
        Log(u"endian_swap", std::nullopt, 0, -1);
    }
    return true;
}

// m_nBytesToTransfer must be set first. The position advances by what was really read, which may
// be less.
bool CXmlTextFile::ReadUnits(std::string& bytes, bool bCloseUpNuls)
{
    if (!ReadRaw(m_nPosition, m_nBytesToTransfer, bytes))
        return false;
    m_nPosition += static_cast<int64_t>(bytes.size());
    if (bCloseUpNuls)
        CloseUpNuls(*this, bytes);
    return true;
}

bool CXmlTextFile::ReadText(std::u16string& sText)
{
    // The position already stands after the mark: a 100-byte file with a 3-byte mark leaves 97
    // bytes.
    m_nBytesToTransfer = m_nFileLength - m_nPosition;
    if (m_nBytesToTransfer <= 0)
    {
        Log(u"read", std::u16string_view(m_sEncoding), XMLLOG_ENCODING | XMLLOG_LENGTH, 0);
        return true;
    }
    if (IsUtf16(m_iFlags))
        return ReadUnits(sText);

    std::string bytes;
    if (!ReadUnits(bytes, true))
        return false;
    // Empty here means no mark, no declared encoding and no leading '<'. If the check fails, the
    // name stays empty and the text is read in the ANSI code page.
    if (m_sEncoding.empty())
    {
        if (XmlLooksLikeUtf8(bytes))
        {
            m_sEncoding = u"UTF-8";
            // ReadUnits has already logged the transfer with an empty encoding, so the detected
            // name is logged separately.
            Log(u"read", std::u16string_view(m_sEncoding), XMLLOG_ADD_TO_EXISTING | XMLLOG_ENCODING, -1);
        }
        Log(u"utf8_detection", std::nullopt, 0, -1);
    }
    CTextConverter converter;
    // An unknown name gives -1, raised to 0, which the converter takes as the ANSI code page.
    converter.m_iCodePage = std::max(CTextConverter::CodePageFromName(m_sEncoding), 0);
    sText = converter.ToUtf16(bytes);
    Log(u"converted_to", std::u16string_view(u"UTF-16"), XMLLOG_ENCODING | XMLLOG_LENGTH,
        ClampInt(static_cast<int64_t>(sText.size())));
    return true;
}

bool CXmlTextFile::WriteText(const std::u16string& sText)
{
    if (sText.empty())
    {
        Log(u"write", std::u16string_view(m_sEncoding), XMLLOG_ENCODING | XMLLOG_LENGTH, 0);
        return true;
    }
    int64_t units;
    if (IsUtf16(m_iFlags))
    {
        std::string bytes = ToLeBytes(sText);
        if (m_iFlags & XMLDOC_UTF16BE_BOM)
        {
            // Turns the little-endian bytes into big-endian pairs: 3C 00 becomes 00 3C.
            for (size_t i = 0; i + 1 < bytes.size(); i += 2)
                std::swap(bytes[i], bytes[i + 1]);
            Log(u"endian_swap", std::nullopt, 0, -1);
        }
        if (!WriteUnits(bytes.data(), bytes.size()))
            return false;
        units = static_cast<int64_t>(sText.size());
    }
    else
    {
        CTextConverter converter;
        converter.m_iCodePage = std::max(CTextConverter::CodePageFromName(m_sEncoding), 0);
        Log(u"converted_from", std::u16string_view(u"UTF-16"), XMLLOG_ENCODING | XMLLOG_LENGTH,
            ClampInt(static_cast<int64_t>(sText.size())));
        const std::string bytes = converter.FromUtf16(sText);
        // Loss is logged but does not fail the write; the replaced characters are in the file.
        if (converter.m_bLoss)
            Log(u"conversion_loss", std::nullopt, 0, -1);
        if (!WriteUnits(bytes.data(), bytes.size()))
            return false;
        // Units are bytes for 8-bit encodings, but 16-bit units in the UTF-16 branch.
        units = static_cast<int64_t>(bytes.size());
    }
    m_nUnitsLastTransfer = units;
    Log(u"write", std::u16string_view(m_sEncoding), XMLLOG_ENCODING | XMLLOG_LENGTH, ClampInt(units));
    return true;
}

// ---------------------------------------------------------------------------------------------
// CXmlDocument's file operations

bool CXmlDocument::ReadTextFile(const wxString& sPath, std::u16string& sText, std::u16string* pResultLog, int* pFlags)
{
    CXmlTextFile file((pFlags ? *pFlags : 0) | XMLFILE_READING);
    sText.clear();
    bool bOk = file.Open(sPath);
    if (bOk)
    {
        struct stat st;
        if (::fstat(file.m_iFd, &st) != 0)
        {
            file.ReportFileError(errno);
            bOk = false;
        }
        else
            file.m_nFileLength = st.st_size;
        // Checked before any of the content is read, so an oversized file costs no memory.
        if (bOk && file.m_nFileLength > XMLFILE_MAX_BYTES)
        {
            file.ReportFileError(EFBIG);
            bOk = false;
        }
        if (bOk && file.m_nFileLength == 0)
            file.Log(u"read", std::u16string_view(file.m_sEncoding), XMLLOG_ENCODING | XMLLOG_LENGTH, 0);
        else if (bOk)
        {
            std::string preview;
            bOk = file.ReadRaw(0, std::min<int64_t>(file.m_nFileLength, 1024), preview);
            // The flags may come from an earlier load. A UTF-16 flag left over would make ReadText
            // treat an 8-bit file as UTF-16.
            file.m_iFlags &= ~XMLDOC_BOM_BITS;
            int markLength = 0;
            for (const ByteOrderMark& mark : kMarks)
            {
                // A preview shorter than the mark compares unequal, so a file holding just EF BB
                // has no mark.
                if (preview.compare(0, mark.bytes.size(), mark.bytes) == 0 && preview.size() >= mark.bytes.size())
                {
                    file.m_iFlags |= mark.flag;
                    file.m_sEncoding = mark.encoding;
                    file.m_nUnitSize = mark.unitSize;
                    markLength = static_cast<int>(mark.bytes.size());
                    file.Log(u"bom", std::nullopt, 0, -1);
                    break;
                }
            }
            if (bOk && !markLength)
            {
                // The declaration is looked for in the first 1024 bytes read as UTF-8. A character
                // cut at the end of the preview does no harm, since the whole text is converted
                // again later.
                CTextConverter utf8;
                utf8.m_iCodePage = 65001;
                file.m_sEncoding = GetDeclaredEncoding(utf8.ToUtf16(preview));
                // Markup that declares nothing is UTF-8 by the XML default. Other text keeps an
                // empty name, which sends ReadText to the byte check.
                if (file.m_sEncoding.empty() && !preview.empty() && preview[0] == '<')
                    file.m_sEncoding = u"UTF-8";
            }
            file.m_nPosition = markLength;
            if (bOk)
                bOk = file.ReadText(sText);
            if (!bOk)
                sText.clear();
        }
        // Called after a failed read as well, so the descriptor is released here either way.
        if (!file.Close())
            bOk = false;
        // The open mode is private to this operation and is masked out. A caller's flags stay
        // untouched if the file could not be opened.
        if (pFlags)
            *pFlags = file.m_iFlags & ~(XMLFILE_READING | XMLFILE_WRITING);
    }
    if (pResultLog)
        *pResultLog = file.m_sLog;
    return bOk;
}

bool CXmlDocument::WriteTextFile(const wxString& sPath, const std::u16string& sText, std::u16string* pResultLog,
                                 int* pFlags)
{
    CXmlTextFile file((pFlags ? *pFlags : 0) | XMLFILE_WRITING);
    bool bOk = file.Open(sPath);
    if (bOk)
    {
        // The first flag found in kMarks order decides, so the UTF-8 mark wins if several are set.
        // Its encoding also takes precedence over one declared in the text.
        for (const ByteOrderMark& mark : kMarks)
        {
            if (!(file.m_iFlags & mark.flag))
                continue;
            file.m_sEncoding = mark.encoding;
            file.m_nUnitSize = mark.unitSize;
            // A text is one kind of UTF-16 or the other, never both.
            file.m_iFlags &= ~XMLDOC_BOM_BITS;
            file.m_iFlags |= mark.flag;
            bOk = file.WriteUnits(mark.bytes.data(), mark.bytes.size());
            if (bOk)
                file.Log(u"bom", std::nullopt, 0, -1);
            break;
        }
        // Without a mark the text's own declaration chooses the encoding, so that the file matches
        // what it says about itself.
        if (bOk && file.m_sEncoding.empty())
        {
            file.m_sEncoding = GetDeclaredEncoding(sText);
            if (file.m_sEncoding.empty())
                file.m_sEncoding = u"UTF-8";
        }
        if (bOk)
            bOk = file.WriteText(sText);
        // Skipped after a failed write: the file object's destructor then deletes the temporary
        // file and the target keeps its old content.
        if (bOk)
            bOk = file.Close();
        if (pFlags && bOk)
            *pFlags = file.m_iFlags & ~(XMLFILE_READING | XMLFILE_WRITING);
    }
    if (pResultLog)
        *pResultLog = file.m_sLog;
    return bOk;
}

// Wraps the UTF-16 version. sText is assigned whether or not the read worked, so its former
// content is lost on failure.
bool CXmlDocument::ReadTextFile(const wxString& sPath, wxString& sText, wxString* pResultLog, int* pFlags)
{
    std::u16string text;
    std::u16string log;
    const bool bOk = ReadTextFile(sPath, text, &log, pFlags);
    sText = XmlFromU16(text);
    if (pResultLog)
        *pResultLog = XmlFromU16(log);
    return bOk;
}

bool CXmlDocument::WriteTextFile(const wxString& sPath, const wxString& sText, wxString* pResultLog, int* pFlags)
{
    std::u16string log;
    const bool bOk = WriteTextFile(sPath, XmlToU16(sText), &log, pFlags);
    if (pResultLog)
        *pResultLog = XmlFromU16(log);
    return bOk;
}

// Reads into a local string, so a failed read leaves m_sDoc as it was, while m_sResultLog is
// replaced in both cases. The result is that of the parse.
bool CXmlDocument::LoadFile(const wxString& sPath)
{
    std::u16string text;
    if (!ReadTextFile(sPath, text, &m_sResultLog, &m_iDocFlags))
        return false;
    m_sDoc = std::move(text);
    return ParseDocument();
}

// Passes the document's own flags, so a byte-order mark found by LoadFile is written again.
bool CXmlDocument::SaveFile(const wxString& sPath)
{
    return WriteTextFile(sPath, m_sDoc, &m_sResultLog, &m_iDocFlags);
}
