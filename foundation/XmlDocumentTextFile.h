#pragma once
// The file layer of CXmlDocument: one text file read whole or written whole, with its
// byte-order mark and encoding, and the code-page conversions (through iconv).
#include <wx/string.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Text-file flags beside the document flags: open for reading or for writing.
constexpr int XMLFILE_READING = 0x10;
constexpr int XMLFILE_WRITING = 0x20;

// Files larger than this are refused rather than read into memory: the preferences file holds a
// few dozen kilobytes, and a huge text would cost an index record per few bytes.
constexpr int64_t XMLFILE_MAX_BYTES = int64_t(16) << 20;

// The code page that stands for the system's ANSI code page, as in the archive's one-byte strings.
constexpr int XML_ANSI_CODE_PAGE = 1252;

class CTextConverter
{
public:
    // The Windows code page an encoding name stands for: 0 for an empty name (the ANSI code
    // page), -1 for a name that is not known.
    static int CodePageFromName(std::u16string_view sName);

    // From the code page to UTF-16: bytes that do not decode become U+FFFD.
    std::u16string ToUtf16(std::string_view bytes) const;
    // From UTF-16 to the code page: a character it cannot hold becomes its default character
    // and sets m_bLoss.
    std::string FromUtf16(std::u16string_view text);
    // The iconv name used for a code page (the ANSI code page's for one iconv lacks).
    static const char* IconvName(int iCodePage);

    int m_iCodePage = 0;           // of the 8-bit side
    bool m_bLoss = false;          // a character had no equivalent in the target
};

class CXmlTextFile
{
public:
    explicit CXmlTextFile(int iFlags) : m_iFlags(iFlags) {}
    ~CXmlTextFile();
    CXmlTextFile(const CXmlTextFile&) = delete;
    CXmlTextFile& operator=(const CXmlTextFile&) = delete;

    // Reading opens the file itself; writing opens a temporary file in the same folder that
    // Close puts in the target's place, so a failed write leaves the old file whole.
    bool Open(const wxString& sPath);
    bool Close();
    // The rest of the file from the position, converted to UTF-16.
    bool ReadText(std::u16string& sText);
    // The bytes to transfer as UTF-16 units, or as bytes (NUL bytes closed up when asked).
    bool ReadUnits(std::u16string& units);
    bool ReadUnits(std::string& bytes, bool bCloseUpNuls);
    bool ReadRaw(int64_t iOffset, int64_t iCount, std::string& bytes);
    bool WriteText(const std::u16string& sText);
    bool WriteUnits(const void* p, size_t n);
    void ReportFileError(int iError);
    void Log(std::u16string_view sName, std::optional<std::u16string_view> sText, int iFlags, int iNumber,
             int iNumber2 = -1);

    int m_iFd = -1;
    int m_iFlags = 0;
    int64_t m_nBytesToTransfer = 0;
    int64_t m_nFileLength = 0;
    int64_t m_nPosition = 0;
    int m_nUnitSize = 1;
    int64_t m_nUnitsLastTransfer = 0;
    std::u16string m_sLog;
    std::u16string m_sEncoding;

private:
    std::string m_sTargetPath;
    std::string m_sTempPath;
};

// The UTF-8 check of files that name no encoding.
bool XmlLooksLikeUtf8(std::string_view bytes);
