#pragma once
// One XML document kept as a single UTF-16 text plus an index of where its elements lie. There
// are no node objects: reads decode spans of the text, edits replace spans and shift the index.
// Parsing never stops at a problem; problems go into the result log and the owner decides what
// to tell the user (this class never shows or posts anything itself).
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ElementIndex;
struct XmlToken;
struct XmlPath;

// Kinds of node the scanner and FindNextNode report.
enum enumXmlNode
{
    XML_NODE_ELEMENT = 1,
    XML_NODE_TEXT = 2,
    XML_NODE_WHITESPACE = 4,
    XML_NODE_CDATA_SECTION = 8,
    XML_NODE_PROCESSING_INSTRUCTION = 16,
    XML_NODE_COMMENT = 32,
    XML_NODE_DOCUMENT_TYPE = 64,
    XML_NODE_LONE_END_TAG = 128,
    XML_NODE_ERROR = 32768,
};

// Further results of CXmlDocument::ScanNode.
constexpr int XML_SCAN_END_TAG = 0;
constexpr int XML_SCAN_ERROR = -1;
constexpr int XML_SCAN_END_OF_TEXT = -2;

// Document flags. The byte-order bits remember how the file was read, so it is written back alike.
constexpr int XMLDOC_UTF16LE_BOM = 0x1;
constexpr int XMLDOC_MODIFIED = 0x2;
constexpr int XMLDOC_UTF8_BOM = 0x4;
constexpr int XMLDOC_UTF16BE_BOM = 0x80;
constexpr int XMLDOC_BOM_BITS = XMLDOC_UTF16LE_BOM | XMLDOC_UTF8_BOM | XMLDOC_UTF16BE_BOM;

// Element record flags.
constexpr uint32_t XMLREC_LEVEL_MASK = 0xFFFF;
constexpr uint32_t XMLREC_RELEASED = 0x20000;
constexpr uint32_t XMLREC_FIRST_CHILD = 0x80000;
constexpr uint32_t XMLREC_UNENDED = 0x100000;
constexpr uint32_t XMLREC_ILL_FORMED_INSIDE = 0x200000;
constexpr uint32_t XMLREC_DOC_ILL_FORMED = 0x800000;   // on record 0 only

// AddLogRecord flag bits: which names the text and number attributes take.
constexpr int XMLLOG_TYPE = 0x2;
constexpr int XMLLOG_COUNT = 0x1;
constexpr int XMLLOG_N = 0x4;
constexpr int XMLLOG_ENCODING = 0x8;
constexpr int XMLLOG_LENGTH = 0x10;
constexpr int XMLLOG_ADD_TO_EXISTING = 0x20;
constexpr int XMLLOG_MSG = 0x40;

// AddElement flag: no line breaks around the new element.
constexpr int XML_ADD_NO_LINE_BREAKS = 0x2;

// What the scanner tells about one node.
struct XmlNodeRecord
{
    int m_iKind = 0;
    int m_iStart = 0;
    int m_iLength = 0;
    int m_iFlags = 0;              // XMLNODE_EMPTY_ELEMENT
    std::u16string m_sLog;         // syntax records of this node
};
constexpr int XMLNODE_EMPTY_ELEMENT = 0x10000;

// A copy of one element record, for callers that inspect the index.
struct XmlElementInfo
{
    int m_iStart = 0;
    int m_iLength = 0;
    int m_iStartTagLength = 0;
    int m_iEndTagLength = 0;
    uint32_t m_uFlags = 0;
    int m_iParent = 0;
    int m_iFirstChild = 0;
    int m_iNextSibling = 0;
    int m_iPrevSibling = 0;
};

class CXmlDocument
{
public:
    CXmlDocument();
    explicit CXmlDocument(const wxString& sText);
    explicit CXmlDocument(std::u16string sText);
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // ---- text, index and parsing ----
    void Init();
    // Replaces the text, empties the result log and parses; true when well formed.
    bool SetDocText(const wxString& sText);
    bool SetDocText(std::u16string sText);
    bool ParseDocument();
    bool IsWellFormedDocument() const;

    wxString GetDocText() const;
    const std::u16string& GetDocTextU16() const { return m_sDoc; }
    wxString GetResultLog() const;
    const std::u16string& GetResultLogU16() const { return m_sResultLog; }
    int GetDocFlags() const { return m_iDocFlags; }
    void SetDocFlags(int iFlags) { m_iDocFlags = iFlags; }
    bool IsModified() const { return (m_iDocFlags & XMLDOC_MODIFIED) != 0; }

    static int ScanNode(XmlToken& token, XmlNodeRecord& node);
    static void AddLogRecord(std::u16string& sLog, std::u16string_view sName, std::optional<std::u16string_view> sText,
                             int iFlags, int iNumber, int iNumber2 = -1);
    static std::u16string EncodeEntities(std::u16string_view sText, bool bAttribute);
    static std::u16string DecodeEntities(const char16_t* pSpan, int iLength);
    static wxString EncodeEntities(const wxString& sText, bool bAttribute);
    static wxString DecodeEntities(const wxString& sText);

    // The element index (for callers that look at positions); false for a position not in use.
    bool GetElementInfo(int iPos, XmlElementInfo& info) const;
    int GetRecordCount() const;

    // ---- navigation and editing ----
    void ResetPosition();
    bool FindElement(const wxString& sNameOrPath);
    bool FindElement(std::u16string_view sNameOrPath);
    bool EnterElement();
    bool LeaveElement();
    int GetCurrentPosition() const { return m_iPos; }
    int GetParentPosition() const { return m_iPosParent; }
    int GetChildPosition() const { return m_iPosChild; }
    int GetNodeKind() const { return m_iNodeKind; }
    int GetNodeOffset() const { return m_iNodeOffset; }
    int GetNodeLength() const { return m_iNodeLength; }

    wxString GetElementName(int iPos) const;
    wxString GetNodeName() const;
    wxString GetAttributeName(int n) const;
    // The decoded value of an attribute of the element; empty when it has none.
    wxString GetAttribute(int iPos, const wxString& sName) const;
    bool SetAttribute(int iPos, const wxString& sName, const wxString& sValue);
    bool SetAttribute(int iPos, std::u16string_view sName, std::u16string_view sValue);
    wxString GetElementData(int iPos) const;
    bool SetElementData(int iPos, const wxString& sText);
    bool SetElementData(int iPos, std::u16string_view sText);
    bool AddElement(const wxString& sName, const wxString& sData = wxString(), int iFlags = 0);
    bool AddElement(std::u16string_view sName, std::u16string_view sData = {}, int iFlags = 0);
    int RemoveElement(int iPos);
    void RemoveCurrentElement();
    int FindNextNode();

    // ---- text files, encodings and formatting ----
    static bool ReadTextFile(const wxString& sPath, std::u16string& sText, std::u16string* pResultLog, int* pFlags);
    static bool WriteTextFile(const wxString& sPath, const std::u16string& sText, std::u16string* pResultLog,
                              int* pFlags);
    static bool ReadTextFile(const wxString& sPath, wxString& sText, wxString* pResultLog, int* pFlags);
    static bool WriteTextFile(const wxString& sPath, const wxString& sText, wxString* pResultLog, int* pFlags);
    bool LoadFile(const wxString& sPath);
    bool SaveFile(const wxString& sPath);
    static std::u16string GetDeclaredEncoding(std::u16string_view sText);
    static wxString GetDeclaredEncoding(const wxString& sText);
    wxString FormatDoc(int iFlags);
    std::u16string FormatDocU16(int iFlags);

private:
    struct OpenElement;
    struct ParseState;
    friend struct XmlPath;

    // parsing
    int BuildIndex();
    int AllocateRecord();
    void MarkIllFormed(int iInnermost);
    void UnendElements(ParseState& state, size_t uKeep, int iOffset2);

    // navigation helpers
    bool IsLivePosition(int iPos) const;
    bool IsEntirelyStartTag(int iPos) const;
    std::u16string_view ElementNameView(int iPos) const;
    // The name as the parse compares it with end tags (up to whitespace, "/" or ">").
    std::u16string_view ScannedNameView(int iPos) const;
    bool FindElementByPath(XmlPath& path, int& iFound) const;
    int NextInDocumentOrder(int iPos) const;
    bool StartTagToken(int iPos, XmlToken& token) const;

    // editing helpers
    void ReplaceText(int iOffset, int iLength, std::u16string_view sText);
    void ForgetNodeSpan();
    static bool IsAcceptableName(std::u16string_view sName);
    int InsertNodeText(std::u16string sText, int iParent, int iCurrent, int iFlags, int& iNewStart);
    void AdjustPositions(int iPos, int iShift, bool bSkipDescendants);
    void LinkElement(int iParent, int iAfter, int iNew);
    int UnlinkElement(int iPos);
    void ReleaseSubtree(int iPos);

    std::u16string m_sDoc;
    std::u16string m_sResultLog;
    int m_iPosParent = 0;
    int m_iPos = 0;
    int m_iPosChild = 0;
    int m_iPosFree = 1;          // next unused record
    int m_iPosDeleted = 0;       // head of the free-record list
    int m_iNodeKind = 0;
    int m_iNodeOffset = 0;
    int m_iNodeLength = 0;
    int m_iDocFlags = 0;
    std::unique_ptr<ElementIndex> m_pIndex;
};

// Conversions at the boundary between wxString (UTF-32 on this platform) and the UTF-16 text.
std::u16string XmlToU16(const wxString& s);
wxString XmlFromU16(std::u16string_view s);
