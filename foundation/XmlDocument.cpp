// CXmlDocument: construction, the parse that builds the element index, and the result log.
#include "foundation/XmlDocument.h"

#include "foundation/XmlDocumentIndex.h"
#include "foundation/XmlDocumentToken.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace {
// Positions are 32-bit; a longer text is refused rather than indexed wrongly.
constexpr size_t kMaxDocLength = (size_t(1) << 30) - 1;
// Texts quoted in log records are cut here, so one huge tag name cannot swell the log.
constexpr size_t kMaxLoggedText = 256;
// The log stops taking records once it holds this many characters.
constexpr size_t kLogLimit = 1000;
// Names that go on with one of these after an end tag's name still match it; only the first few
// such places of one name are remembered.
constexpr int kMaxNamePrefixes = 8;

// The digits and minus sign that std::to_string gives are ASCII, so each char widens to one UTF-16
// unit unchanged.
std::u16string Number(int i)
{
    const std::string s = std::to_string(i);
    return std::u16string(s.begin(), s.end());
}
}

// Splits a code point above U+FFFF into a surrogate pair: U+1F600 less 0x10000 is 0xF600, whose
// upper ten bits (0x3D) give 0xD83D and lower ten (0x200) give 0xDE00. A surrogate value already
// in the string goes through unchanged, while XmlFromU16 replaces one that stands alone.
std::u16string XmlToU16(const wxString& s)
{
    std::u16string out;
    out.reserve(s.length());
    for (wxString::const_iterator it = s.begin(); it != s.end(); ++it)
    {
        const uint32_t c = static_cast<uint32_t>((*it).GetValue());
        if (c >= 0x10000 && c <= 0x10FFFF)
        {
            out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
        else if (c > 0x10FFFF)
            out.push_back(u'\xFFFD');
        else
            out.push_back(static_cast<char16_t>(c));
    }
    return out;
}

wxString XmlFromU16(std::u16string_view s)
{
    std::wstring out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i)
    {
        const char16_t c = s[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF)
        {
            out.push_back(static_cast<wchar_t>(0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00)));
            ++i;
        }
        else if (c >= 0xD800 && c <= 0xDFFF)
            out.push_back(L'\xFFFD');   // a lone surrogate has no code point of its own
        else
            out.push_back(static_cast<wchar_t>(c));
    }
    return wxString(out);
}

// What the parse keeps of a start tag until its end tag comes. The names are views, not copies, so
// the text must not change while the parse runs.
struct CXmlDocument::OpenElement
{
    int m_iPos = 0;
    std::u16string_view m_name;
    int m_iKeys = 0;
    std::u16string_view m_keys[kMaxNamePrefixes + 1];
};

CXmlDocument::CXmlDocument() : CXmlDocument(std::u16string()) {}

CXmlDocument::CXmlDocument(const wxString& sText) : CXmlDocument(XmlToU16(sText)) {}

CXmlDocument::CXmlDocument(std::u16string sText)
{
    Init();
    SetDocText(std::move(sText));
}

CXmlDocument::~CXmlDocument()
{
    if (m_pIndex)
        m_pIndex->FreeAll();
}

// Gives the document a new index but leaves the text and the result log alone, so positions mean
// nothing until a parse follows.
void CXmlDocument::Init()
{
    m_pIndex = std::make_unique<ElementIndex>();
    m_iDocFlags = 0;
    m_iPosFree = 1;
    m_iPosDeleted = 0;
    ResetPosition();
}

bool CXmlDocument::SetDocText(const wxString& sText) { return SetDocText(XmlToU16(sText)); }

bool CXmlDocument::SetDocText(std::u16string sText)
{
    m_sDoc = std::move(sText);
    if (m_sDoc.empty())
        m_pIndex->FreeAll();
    // ParseDocument only appends to the log, so the records of the former text have to go first.
    m_sResultLog.clear();
    return ParseDocument();
}

wxString CXmlDocument::GetDocText() const { return XmlFromU16(m_sDoc); }

wxString CXmlDocument::GetResultLog() const { return XmlFromU16(m_sResultLog); }

// The room in the index, counting record 0 and unused and released records, not the number of
// elements.
int CXmlDocument::GetRecordCount() const { return m_pIndex->Size(); }

bool CXmlDocument::GetElementInfo(int iPos, XmlElementInfo& info) const
{
    if (iPos != 0 && !IsLivePosition(iPos))
        return false;
    if (iPos == 0 && m_pIndex->Size() == 0)
        return false;
    const ElementRecord& r = (*m_pIndex)[iPos];
    info.m_iStart = r.m_iStart;
    info.m_iLength = r.m_iLength;
    info.m_iStartTagLength = r.m_iStartTagLength;
    info.m_iEndTagLength = r.m_iEndTagLength;
    info.m_uFlags = r.m_uFlags;
    info.m_iParent = r.m_iParent;
    info.m_iFirstChild = r.m_iFirstChild;
    info.m_iNextSibling = r.m_iNextSibling;
    info.m_iPrevSibling = r.m_iPrevSibling;
    return true;
}

bool CXmlDocument::IsLivePosition(int iPos) const
{
    return iPos > 0 && iPos < m_iPosFree && iPos < m_pIndex->Size() &&
           ((*m_pIndex)[iPos].m_uFlags & XMLREC_RELEASED) == 0;
}

// Takes a released record if there is one, else the next unused one. A full index asks for half as
// much again but at least 8 more: 8 records become 16, 100 become 150. Returns 0 when the index
// cannot grow, as 0 is the document's record and not an element's.
int CXmlDocument::AllocateRecord()
{
    ElementIndex& index = *m_pIndex;
    if (m_iPosDeleted)
    {
        const int pos = m_iPosDeleted;
        // Released records are chained through m_iNextSibling; the link must be read before the
        // record is reset.
        m_iPosDeleted = index[pos].m_iNextSibling;
        index[pos] = ElementRecord();
        return pos;
    }
    if (m_iPosFree >= index.Size())
    {
        const int size = index.Size();
        index.Grow(size + std::max(size / 2, 8));
        if (m_iPosFree >= index.Size())
            return 0;
    }
    const int pos = m_iPosFree++;
    index[pos] = ElementRecord();
    return pos;
}

// Reads the answer from the index without parsing again. Two complete elements side by side at the
// top set no ill-formed mark, but the first then has a sibling, so the answer is false.
bool CXmlDocument::IsWellFormedDocument() const
{
    const ElementIndex& index = *m_pIndex;
    if (index.Size() == 0)
        return false;
    const ElementRecord& root = index[0];
    return (root.m_uFlags & XMLREC_DOC_ILL_FORMED) == 0 && root.m_iFirstChild != 0 &&
           index[root.m_iFirstChild].m_iNextSibling == 0;
}

bool CXmlDocument::ParseDocument()
{
    ResetPosition();
    ElementIndex& index = *m_pIndex;
    m_iPosFree = 1;
    m_iPosDeleted = 0;
    if (m_sDoc.size() > kMaxDocLength)
    {
        index.FreeAll();
        AddLogRecord(m_sResultLog, u"text_too_long", std::nullopt, XMLLOG_LENGTH, -1);
        return false;
    }
    // A guess of one element per 64 characters, plus 8: a text of 6400 characters starts with 108
    // records.
    const int wanted = static_cast<int>(m_sDoc.size() / 64 + 8);
    while (index.Size() < wanted)
    {
        const int before = index.Size();
        index.Grow(wanted);
        // When the size stays the same there is no more room, and asking again would loop forever.
        if (index.Size() == before)
            break;
    }
    if (index.Size() == 0)
        return false;
    index[0] = ElementRecord();

    if (!m_sDoc.empty())
    {
        const int root = BuildIndex();
        index[0].m_iLength = static_cast<int>(m_sDoc.size());
        // Neither a missing root nor a second one sets the ill-formed mark; IsWellFormedDocument
        // sees both from the links. The -1 leaves the offset out of the record.
        if (!root)
            AddLogRecord(m_sResultLog, u"no_root_element", std::nullopt, 0, -1);
        else
        {
            index[0].m_iFirstChild = root;
            if (index[root].m_iNextSibling)
                AddLogRecord(m_sResultLog, u"root_has_sibling", std::nullopt, 0, -1);
        }
    }
    ResetPosition();
    return !m_sDoc.empty() && IsWellFormedDocument();
}

// With no element open, iInnermost is 0 and both marks land on record 0. The inner mark may move
// later: UnendElements hands it up when the marked element turns out to have no end tag.
void CXmlDocument::MarkIllFormed(int iInnermost)
{
    ElementIndex& index = *m_pIndex;
    index[0].m_uFlags |= XMLREC_DOC_ILL_FORMED;
    index[iInnermost].m_uFlags |= XMLREC_ILL_FORMED_INSIDE;
}

// Open elements during one parse. Each is also filed under its name and under each prefix of it
// that ends before "=", "[" or "]", so an end tag finds its innermost match without walking the
// stack (a long run of stray end tags inside deep nesting stays linear).
struct CXmlDocument::ParseState
{
    std::vector<OpenElement> stack;
    std::unordered_map<std::u16string_view, std::vector<int>> openNames;

    void Push(const OpenElement& e)
    {
        const int depth = static_cast<int>(stack.size());
        for (int k = 0; k < e.m_iKeys; ++k)
            openNames[e.m_keys[k]].push_back(depth);
        stack.push_back(e);
    }
    // Elements leave in the reverse order of their coming, so the last entry under each key of the
    // top element is its own. Emptied lists are erased, which leaves only open names in the map.
    void Pop()
    {
        const OpenElement& e = stack.back();
        for (int k = 0; k < e.m_iKeys; ++k)
        {
            auto it = openNames.find(e.m_keys[k]);
            if (it == openNames.end())
                continue;
            it->second.pop_back();
            if (it->second.empty())
                openNames.erase(it);
        }
        stack.pop_back();
    }
    // Depth of the innermost open element the end tag's name closes, -1 for none.
    int Match(std::u16string_view name) const
    {
        auto it = openNames.find(name);
        return it == openNames.end() || it->second.empty() ? -1 : it->second.back();
    }
};

// Scans node by node, each from where the last one ended, and gives elements a record; text,
// comments and other nodes get none. The loop ends only at the end of the text or when no record
// can be had. Returns the position of the first element, 0 for none.
int CXmlDocument::BuildIndex()
{
    ElementIndex& index = *m_pIndex;
    ParseState state;
    state.stack.reserve(7);
    std::u16string pending;   // syntax records waiting for the next error token

    int result = 0;
    int parent = 0;
    XmlToken token(m_sDoc, 0);
    XmlNodeRecord node;
    for (;;)
    {
        token.m_iStart = token.m_iNext;
        const int kind = ScanNode(token, node);
        // If no error token follows, these records are dropped with the string. The limit is
        // tested before the text is added, so one node's records may run past it.
        if (!node.m_sLog.empty() && pending.size() < kLogLimit)
            pending += node.m_sLog;

        if (kind == XML_NODE_ELEMENT)
        {
            const int pos = AllocateRecord();
            if (!pos)
            {
                MarkIllFormed(parent);
                AddLogRecord(m_sResultLog, u"index_full", std::nullopt, 0, node.m_iStart);
                UnendElements(state, 0, static_cast<int>(m_sDoc.size()));
                break;
            }
            if (!result)
                result = pos;
            ElementRecord& r = index[pos];
            r.m_iParent = parent;
            r.m_iStart = node.m_iStart;
            r.m_iStartTagLength = node.m_iLength;
            r.m_iLength = node.m_iLength;
            // The low 16 bits hold the nesting level, 0 at the top, capped at 65535 so it cannot
            // spill into the flag bits. This sets the whole word, so flags are added after it.
            r.m_uFlags = static_cast<uint32_t>(std::min<size_t>(state.stack.size(), XMLREC_LEVEL_MASK));
            ElementRecord& p = index[parent];
            // The first child's m_iPrevSibling points at the last child, or at itself when alone,
            // so appending needs no walk along the siblings. With children 2, 5 and 9, 9 points
            // back to 5, 5 to 2, and 2 to 9.
            if (!p.m_iFirstChild)
            {
                p.m_iFirstChild = pos;
                r.m_uFlags |= XMLREC_FIRST_CHILD;
                r.m_iPrevSibling = pos;
            }
            else
            {
                ElementRecord& first = index[p.m_iFirstChild];
                const int last = first.m_iPrevSibling;
                index[last].m_iNextSibling = pos;
                r.m_iPrevSibling = last;
                first.m_iPrevSibling = pos;
            }
            if (!(node.m_iFlags & XMLNODE_EMPTY_ELEMENT))
            {
                OpenElement e;
                e.m_iPos = pos;
                e.m_name = token.GetName();
                e.m_keys[e.m_iKeys++] = e.m_name;
                // The name "a[1]=x" is filed under itself, "a", "a[1" and "a[1]", so an end tag
                // with one of these names can close it.
                for (size_t i = 0; i < e.m_name.size() && e.m_iKeys <= kMaxNamePrefixes; ++i)
                {
                    const char16_t c = e.m_name[i];
                    if (c == u'=' || c == u'[' || c == u']')
                        e.m_keys[e.m_iKeys++] = e.m_name.substr(0, i);
                }
                state.Push(e);
                parent = pos;
            }
        }
        else if (kind == XML_SCAN_END_TAG)
        {
            const std::u16string_view name = token.GetName();
            const int depth = state.Match(name);
            // Take start tags a, b and c at offsets 0, 3 and 6, then the end tag of a at 9. The
            // match is at depth 0 and a gets length 13. Then b and c are logged as unended with
            // offset2 10 and leave the stack, which has to come first because Pop removes whatever
            // is on top.
            if (depth >= 0)
            {
                const size_t k = static_cast<size_t>(depth);
                ElementRecord& r = index[state.stack[k].m_iPos];
                r.m_iLength = token.m_iNext - r.m_iStart;
                r.m_iEndTagLength = node.m_iLength;
                UnendElements(state, k + 1, node.m_iStart + 1);
                state.Pop();
                parent = state.stack.empty() ? 0 : state.stack.back().m_iPos;
            }
            else
            {
                MarkIllFormed(parent);
                AddLogRecord(m_sResultLog, u"lone_end_tag", name, 0, node.m_iStart);
            }
        }
        else if (kind == XML_SCAN_ERROR)
        {
            MarkIllFormed(parent);
            if (m_sResultLog.size() < kLogLimit)
                m_sResultLog += pending;
            pending.clear();
        }
        else if (kind == XML_SCAN_END_OF_TEXT)
        {
            UnendElements(state, 0, static_cast<int>(m_sDoc.size()));
            break;
        }
    }
    return result;
}

// Cuts the open elements from depth uKeep inwards down to their start tags and takes them off the
// stack. The element below uKeep, or the document when uKeep is 0, becomes the parent of all they
// held.
void CXmlDocument::UnendElements(ParseState& state, size_t uKeep, int iOffset2)
{
    std::vector<OpenElement>& stack = state.stack;
    if (stack.size() <= uKeep)
        return;
    ElementIndex& index = *m_pIndex;
    index[0].m_uFlags |= XMLREC_DOC_ILL_FORMED;
    // Runs before the stack is emptied, as the names come from it. A full log ends only the
    // logging, not the relinking below.
    for (size_t i = stack.size(); i-- > uKeep && m_sResultLog.size() < kLogLimit;)
        AddLogRecord(m_sResultLog, u"unended_start_tag", stack[i].m_name, 0, index[stack[i].m_iPos].m_iStart, iOffset2);

    // Done innermost first, each unended element hands its children to its parent one level at
    // a time; the end result is the same flat run under the kept parent, built here in one pass
    // (deep nesting would make the level-by-level form quadratic): each unended element followed
    // by its children, the next unended element being the last of those.
    const int parent = uKeep > 0 ? stack[uKeep - 1].m_iPos : 0;
    // An open element is the last child of its parent, so the run can grow from here without a
    // search.
    int tail = stack[uKeep].m_iPos;
    bool bMarked = false;
    for (size_t i = uKeep; i < stack.size(); ++i)
    {
        ElementRecord& e = index[stack[i].m_iPos];
        // The trouble now lies inside the kept parent, so the mark is collected here and set
        // there.
        bMarked = bMarked || (e.m_uFlags & XMLREC_ILL_FORMED_INSIDE);
        e.m_uFlags &= ~XMLREC_ILL_FORMED_INSIDE;
        e.m_uFlags |= XMLREC_UNENDED;
        e.m_iEndTagLength = 0;
        e.m_iLength = e.m_iStartTagLength;
        int child = e.m_iFirstChild;
        e.m_iFirstChild = 0;
        while (child)
        {
            ElementRecord& c = index[child];
            const int next = c.m_iNextSibling;
            c.m_iParent = parent;
            c.m_uFlags &= ~XMLREC_FIRST_CHILD;
            index[tail].m_iNextSibling = child;
            c.m_iPrevSibling = tail;
            tail = child;
            child = next;
        }
    }
    index[tail].m_iNextSibling = 0;
    // The first child has to point at the new last one, or the next element BuildIndex appends
    // would be linked in the wrong place.
    index[index[parent].m_iFirstChild].m_iPrevSibling = tail;
    if (bMarked)
        index[parent].m_uFlags |= XMLREC_ILL_FORMED_INSIDE;
    // Done through Pop and not by a resize, so that openNames loses the same elements.
    while (stack.size() > uKeep)
        state.Pop();
}

// Appends one record as an empty element: the name lone_end_tag with text "b" and number 12 gets
// the attributes tagname="b" and offset="12". The size test comes before the record, so the log
// may end one record past its limit.
void CXmlDocument::AddLogRecord(std::u16string& sLog, std::u16string_view sName,
                                std::optional<std::u16string_view> sText, int iFlags, int iNumber, int iNumber2)
{
    if (sLog.size() >= kLogLimit)
        return;
    const char16_t* textName = (iFlags & XMLLOG_TYPE)       ? u"type"
                               : (iFlags & XMLLOG_ENCODING) ? u"encoding"
                               : (iFlags & XMLLOG_MSG)      ? u"msg"
                                                            : u"tagname";
    const bool bOffset = !(iFlags & (XMLLOG_N | XMLLOG_COUNT | XMLLOG_LENGTH));
    const char16_t* numberName = (iFlags & XMLLOG_N)       ? u"n"
                                 : (iFlags & XMLLOG_COUNT) ? u"count"
                                 : (iFlags & XMLLOG_LENGTH) ? u"length"
                                                            : u"offset";
    // An offset of -1 means none was given; as n, count or length, -1 is written like other
    // numbers.
    const bool bNumber = !(bOffset && iNumber == -1);
    // Cut before entities are encoded, so the attribute may be longer than 256. Half a surrogate
    // pair left by the cut shows as U+FFFD in GetResultLog.
    std::u16string text;
    if (sText)
        text = std::u16string(sText->substr(0, kMaxLoggedText));

    if (iFlags & XMLLOG_ADD_TO_EXISTING)
    {
        // The log is parsed as a document of its own to reach the earlier record. That it may have
        // several roots is noted only in the scratch document's log. When no element of that name
        // is found, sLog stays as it was.
        CXmlDocument scratch(sLog);
        if (!scratch.FindElement(sName))
            return;
        const int pos = scratch.m_iPos;
        if (sText)
            scratch.SetAttribute(pos, textName, text);
        if (bNumber)
            scratch.SetAttribute(pos, numberName, Number(iNumber));
        if (iNumber2 != -1)
            scratch.SetAttribute(pos, u"offset2", Number(iNumber2));
        sLog = scratch.m_sDoc;
        return;
    }

    // The same text an empty element built with AddElement and SetAttribute would have.
    sLog += u'<';
    sLog += sName;
    if (sText)
    {
        sLog += u' ';
        sLog += textName;
        sLog += u"=\"";
        sLog += EncodeEntities(text, true);
        sLog += u'"';
    }
    if (bNumber)
    {
        sLog += u' ';
        sLog += numberName;
        sLog += u"=\"";
        sLog += Number(iNumber);
        sLog += u'"';
    }
    if (iNumber2 != -1)
    {
        sLog += u" offset2=\"";
        sLog += Number(iNumber2);
        sLog += u'"';
    }
    sLog += u"/>";
}
