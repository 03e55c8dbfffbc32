// CXmlDocument: finding elements by name or path, entering and leaving them, reading names,
// attributes and data, and walking the nodes under an element.
#include "foundation/XmlDocument.h"

#include "foundation/XmlDocumentIndex.h"
#include "foundation/XmlDocumentToken.h"

#include <algorithm>
#include <unordered_set>

// ---------------------------------------------------------------------------------------------
// Attributes of a start tag

namespace {
// Quotes do not end a word, so a quote in the middle of an unquoted attribute name stays part of
// that name.
bool IsNameWordEnd(char16_t c) { return IsXmlWhitespace(c) || c == u'/' || c == u'=' || c == u'>' || c == u'?'; }
// Only A to Z are folded; letters outside ASCII must match exactly even in a comparison that
// ignores case.
char16_t FoldAscii(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; }
}

bool XmlEqualsFolded(std::u16string_view a, std::u16string_view b)
{
    // Equal lengths are needed before the loop, which indexes b with positions of a.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    return true;
}

// Both bounds are clamped to the text, so a range that reaches past either end is cut short. With
// bTagName the tag name is consumed here and Next begins at the first attribute; without it iFrom
// must already stand among the attributes.
XmlAttributeReader::XmlAttributeReader(std::u16string_view text, int iFrom, int iLimit, bool bTagName)
    : m_text(text), m_iPos(std::max(iFrom, 0)), m_iLimit(std::min(iLimit, static_cast<int>(text.size())))
{
    if (bTagName)
        SkipWhitespace();
    m_iNameStart = m_iPos;
    while (bTagName && m_iPos < m_iLimit && !IsNameWordEnd(m_text[m_iPos]))
        ++m_iPos;
    m_iNameEnd = m_iPos;
    // Starts at the end of the tag name and moves only when Next returns an attribute, so for a
    // tag with no attributes it still marks the end of the name.
    m_iLastEnd = m_iPos;
    if (m_iNameEnd < m_iNameStart)
        m_iNameEnd = m_iNameStart;
}

void XmlAttributeReader::SkipWhitespace()
{
    while (m_iPos < m_iLimit && IsXmlWhitespace(m_text[m_iPos]))
        ++m_iPos;
}

// Reads one attribute as offsets into the text; nothing is copied or decoded. For a x="1" y=2 the
// first call gives name x with quoted value 1, the second name y with unquoted value 2, and the
// third returns false. A missing closing quote makes the value run to the limit.
bool XmlAttributeReader::Next(XmlAttributeSpan& attr)
{
    while (!m_bStopped)
    {
        SkipWhitespace();
        if (m_iPos >= m_iLimit)
            break;
        const char16_t c = m_text[m_iPos];
        // A slash here ends the list even when it is not followed by ">". Slashes inside values
        // never get this far, because the value branches below consume them.
        if (c == u'>' || c == u'/' || c == u'?')
            break;
        attr = XmlAttributeSpan();
        // A quoted name is reported without its quotes and may hold spaces. The min below keeps
        // the position at the limit when the closing quote is missing.
        if (c == u'"' || c == u'\'')
        {
            attr.m_iNameStart = m_iPos + 1;
            int p = m_iPos + 1;
            while (p < m_iLimit && m_text[p] != c)
                ++p;
            attr.m_iNameEnd = p;
            m_iPos = std::min(p + 1, m_iLimit);
        }
        else if (c == u'=')
        {
            // The position stays on the "=" so that the value code below consumes it, which also
            // guarantees that the loop moves forward.
            attr.m_iNameStart = attr.m_iNameEnd = m_iPos;   // a value without a name
        }
        else
        {
            attr.m_iNameStart = m_iPos;
            while (m_iPos < m_iLimit && !IsNameWordEnd(m_text[m_iPos]))
                ++m_iPos;
            attr.m_iNameEnd = m_iPos;
        }
        attr.m_iTokenEnd = m_iPos;
        // Whitespace after a name counts only if an "=" follows it. Otherwise the position goes
        // back here, and the token ends at its name.
        const int afterName = m_iPos;
        SkipWhitespace();
        if (m_iPos < m_iLimit && m_text[m_iPos] == u'=')
        {
            ++m_iPos;
            SkipWhitespace();
            attr.m_bHasValue = true;
            if (m_iPos < m_iLimit && (m_text[m_iPos] == u'"' || m_text[m_iPos] == u'\''))
            {
                const char16_t q = m_text[m_iPos];
                attr.m_bQuoted = true;
                attr.m_iValueStart = m_iPos + 1;
                int p = m_iPos + 1;
                while (p < m_iLimit && m_text[p] != q)
                    ++p;
                attr.m_iValueEnd = p;
                m_iPos = std::min(p + 1, m_iLimit);
            }
            else
            {
                attr.m_iValueStart = m_iPos;
                // A slash does not end an unquoted value: b=1/ directly before ">" has the value
                // 1/. The node scanner treats that slash as part of the value too, so both agree
                // that such an element is not empty.
                while (m_iPos < m_iLimit && !IsXmlWhitespace(m_text[m_iPos]) && m_text[m_iPos] != u'>')
                    ++m_iPos;
                attr.m_iValueEnd = m_iPos;
            }
            attr.m_iTokenEnd = m_iPos;
        }
        else
            m_iPos = afterName;
        // An empty quoted name is skipped in the same way, together with its value.
        if (attr.m_iNameEnd == attr.m_iNameStart)
            continue;   // a stray "=" and its value name nothing
        m_iLastEnd = attr.m_iTokenEnd;
        return true;
    }
    // The stop is permanent: later calls return false without looking at the text again.
    m_bStopped = true;
    return false;
}

// Returns the first attribute with the name, so a later duplicate is never seen. On failure attr
// may still hold the last attribute read, so callers must go by the return value.
bool XmlAttributeReader::Find(std::u16string_view text, int iFrom, int iLimit, std::u16string_view sName,
                              bool bFoldCase, XmlAttributeSpan& attr, int* pEndOfLast)
{
    XmlAttributeReader reader(text, iFrom, iLimit);
    while (reader.Next(attr))
    {
        const std::u16string_view name = text.substr(attr.m_iNameStart, attr.m_iNameEnd - attr.m_iNameStart);
        if (bFoldCase ? XmlEqualsFolded(name, sName) : name == sName)
            return true;
    }
    // Written only when the name was not found; a successful search leaves the caller's variable
    // as it was.
    if (pEndOfLast)
        *pEndOfLast = reader.EndOfLastToken();
    return false;
}

// ---------------------------------------------------------------------------------------------
// Paths

struct XmlPath
{
    // The forms in brackets are [3] for Index, [@id] for HasAttribute, [@id='7'] for
    // AttributeEquals and [item] for HasChild.
    enum Predicate
    {
        None,
        Index,
        HasAttribute,
        AttributeEquals,
        HasChild,
    };
    // The names are views into the string given to Parse, so that string must outlive the steps.
    // The predicate value is a string of its own because decoding produces new text.
    struct Step
    {
        bool m_bAny = false;
        std::u16string_view m_name;
        Predicate m_predicate = None;
        int m_iIndex = 0;
        std::u16string_view m_predicateName;
        std::u16string m_predicateValue;   // decoded
    };

    int m_iKind = -1;   // -1 invalid, 0 any element, 1 relative, 2 absolute, 3 anywhere
    std::vector<Step> m_steps;

    bool Parse(std::u16string_view path);

private:
    static bool ParsePredicate(std::u16string_view body, Step& step);
};

// Takes the text between the brackets and tells the forms apart by their characters: digits alone,
// a leading "@", or else the name of a child. Returning false makes the whole path invalid.
bool XmlPath::ParsePredicate(std::u16string_view body, Step& step)
{
    if (body.empty())
        return false;
    if (std::all_of(body.begin(), body.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
    {
        // Nine digits reach at most 999,999,999, which fits an int; a tenth could overflow the sum
        // below.
        if (body.size() > 9)
            return false;
        int n = 0;
        for (const char16_t c : body)
            n = n * 10 + (c - u'0');
        // Positions count from 1, so [0] is rejected.
        if (n < 1)
            return false;
        step.m_predicate = Index;
        step.m_iIndex = n;
        return true;
    }
    if (body[0] == u'@')
    {
        // The first "=" separates name and value. In @id='7' it is at 3, so the name is the two
        // characters from 1, and any further "=" belongs to the value.
        const size_t eq = body.find(u'=');
        step.m_predicateName = body.substr(1, eq == std::u16string_view::npos ? std::u16string_view::npos : eq - 1);
        if (step.m_predicateName.empty())
            return false;
        if (eq == std::u16string_view::npos)
        {
            step.m_predicate = HasAttribute;
            return true;
        }
        std::u16string_view value = body.substr(eq + 1);
        // Quotes around the value are optional, but one that is opened must be closed by the same
        // character. The size test stops a lone quote from serving as both ends.
        if (!value.empty() && (value[0] == u'"' || value[0] == u'\''))
        {
            if (value.size() < 2 || value.back() != value[0])
                return false;
            value = value.substr(1, value.size() - 2);
        }
        step.m_predicate = AttributeEquals;
        // The attribute's text goes through the same decoding in FindElementByPath, so both sides
        // are compared in decoded form.
        step.m_predicateValue = CXmlDocument::DecodeEntities(value.data(), static_cast<int>(value.size()));
        return true;
    }
    for (const char16_t c : body)
        if (IsXmlPathDelimiter(c))
            return false;
    step.m_predicate = HasChild;
    step.m_predicateName = body;
    return true;
}

// Splits the path into steps. "/a/b[2]" becomes kind 2 with the steps a and b, the second with
// index 2. The kind stays -1 until the whole path has been read, so a failure halfway leaves an
// invalid path even though some steps are already stored.
bool XmlPath::Parse(std::u16string_view path)
{
    m_steps.clear();
    m_iKind = -1;
    if (path.empty())
    {
        // Kind 0 has no steps; the search must handle it before it looks at m_steps.
        m_iKind = 0;
        return true;
    }
    size_t i = 0;
    int kind = 1;
    if (path.size() >= 2 && path[0] == u'/' && path[1] == u'/')
    {
        kind = 3;
        i = 2;
    }
    else if (path[0] == u'/')
    {
        kind = 2;
        i = 1;
    }
    const size_t n = path.size();
    for (;;)
    {
        if (i >= n)
            return false;   // "/" or "//" alone, or a path ending in "/"
        if (path[i] == u'@')
        {
            // A final "/@attr" ends the element part; the element before it is the result.
            if (m_steps.empty())
                return false;
            size_t j = i + 1;
            while (j < n && !IsXmlPathDelimiter(path[j]))
                ++j;
            // The attribute name must be non-empty and run to the end of the path. It is only
            // checked, not kept, so the caller has to read the attribute itself.
            if (j == i + 1 || j != n)
                return false;
            break;
        }
        Step step;
        if (path[i] == u'*')
        {
            step.m_bAny = true;
            ++i;
        }
        else
        {
            size_t j = i;
            while (j < n && !IsXmlPathDelimiter(path[j]))
                ++j;
            if (j == i)
                return false;
            step.m_name = path.substr(i, j - i);
            i = j;
        }
        if (i < n && path[i] == u'[')
        {
            // The closing bracket, skipping a quoted value after "=".
            size_t j = i + 1;
            // Inside quotes a "]" is plain text: in [@t='a]b'] the predicate ends at the second
            // bracket. A quote that does not directly follow "=" has no special meaning.
            char16_t quote = 0;
            for (; j < n; ++j)
            {
                const char16_t c = path[j];
                if (quote)
                {
                    if (c == quote)
                        quote = 0;
                }
                else if ((c == u'"' || c == u'\'') && j > 0 && path[j - 1] == u'=')
                    quote = c;
                else if (c == u']')
                    break;
            }
            if (j >= n)
                return false;
            if (!ParsePredicate(path.substr(i + 1, j - i - 1), step))
                return false;
            i = j + 1;
        }
        m_steps.push_back(std::move(step));
        // Success is only possible right after a complete step. Once a "/" has been consumed, the
        // check at the top of the loop rejects a path that stops there.
        if (i >= n)
            break;
        if (path[i] != u'/')
            return false;
        ++i;
        // A final attribute is still allowed: "//x/@id" passes, "//x/y" does not.
        if (kind == 3 && !(i < n && path[i] == u'@'))
            return false;   // an anywhere path has one step
    }
    m_iKind = kind;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Navigation

void CXmlDocument::ResetPosition()
{
    // With everything zero the position is before the first child of record 0, so the next
    // relative search starts at the root element.
    m_iPosParent = 0;
    m_iPos = 0;
    m_iPosChild = 0;
    m_iNodeKind = 0;
    m_iNodeOffset = 0;
    m_iNodeLength = 0;
}

// The name is read from the text on demand and returned as a view into m_sDoc, so it must not be
// kept across a change of the document. A position that is not live gives an empty view.
std::u16string_view CXmlDocument::ElementNameView(int iPos) const
{
    if (!IsLivePosition(iPos))
        return {};
    const ElementRecord& r = (*m_pIndex)[iPos];
    const int end = std::min<int>(r.m_iStart + r.m_iStartTagLength, static_cast<int>(m_sDoc.size()));
    int p = r.m_iStart + 1;
    while (p < end && IsXmlWhitespace(m_sDoc[p]))
        ++p;
    const int first = p;
    while (p < end && !IsXmlWordEnd(m_sDoc[p]))
        ++p;
    return std::u16string_view(m_sDoc).substr(first, p - first);
}

// Delimits the name as the node scanner's StartTag does: directly after the "<" and up to
// IsXmlNameEnd. ElementNameView instead skips leading whitespace and stops at IsXmlWordEnd.
std::u16string_view CXmlDocument::ScannedNameView(int iPos) const
{
    if (!IsLivePosition(iPos))
        return {};
    const ElementRecord& r = (*m_pIndex)[iPos];
    const int end = std::min<int>(r.m_iStart + r.m_iStartTagLength, static_cast<int>(m_sDoc.size()));
    int p = r.m_iStart + 1;
    while (p < end && !IsXmlNameEnd(m_sDoc[p]))
        ++p;
    return std::u16string_view(m_sDoc).substr(r.m_iStart + 1, p - r.m_iStart - 1);
}

// True both for an empty element and for a start tag that has no end tag, since in either case the
// record's length stops at the start tag. The position must be valid; it is not checked here.
bool CXmlDocument::IsEntirelyStartTag(int iPos) const
{
    const ElementRecord& r = (*m_pIndex)[iPos];
    return r.m_iLength == r.m_iStartTagLength;
}

// First child, else next sibling, else the next sibling of the nearest ancestor that has one. If a
// holds b and d, and b holds c, then c is followed by d after one climb. Index 0 means "none" in
// the links and also ends the climb.
int CXmlDocument::NextInDocumentOrder(int iPos) const
{
    const ElementIndex& index = *m_pIndex;
    if (index[iPos].m_iFirstChild)
        return index[iPos].m_iFirstChild;
    while (iPos)
    {
        if (index[iPos].m_iNextSibling)
            return index[iPos].m_iNextSibling;
        iPos = index[iPos].m_iParent;
    }
    return 0;
}

// Searches forward from the current position without moving it. The caller must make sure that the
// index has records and that the current element, if any, is live.
bool CXmlDocument::FindElementByPath(XmlPath& path, int& iFound) const
{
    const ElementIndex& index = *m_pIndex;
    auto nameMatches = [&](const XmlPath::Step& step, int pos) {
        return step.m_bAny || ElementNameView(pos) == step.m_name;
    };
    // The element a step picks when tested at a candidate, or 0.
    auto matchStep = [&](const XmlPath::Step& step, int cand) -> int {
        if (!nameMatches(step, cand))
            return 0;
        const ElementRecord& r = index[cand];
        switch (step.m_predicate)
        {
        case XmlPath::None:
            return cand;
        case XmlPath::Index:
        {
            // Counting starts at the candidate and runs on through its later siblings, so the
            // match may be another element: for b[2] over the siblings b, c, b it is the third. In
            // a relative path after a current element, b[1] therefore means the next b, not the
            // first under the parent.
            int count = 0;
            for (int e = cand; e; e = index[e].m_iNextSibling)
                if (nameMatches(step, e) && ++count == step.m_iIndex)
                    return e;
            return 0;
        }
        case XmlPath::HasAttribute:
        case XmlPath::AttributeEquals:
        {
            XmlAttributeSpan attr;
            if (!XmlAttributeReader::Find(m_sDoc, r.m_iStart + 1, r.m_iStart + r.m_iStartTagLength,
                                          step.m_predicateName, false, attr))
                return 0;
            if (step.m_predicate == XmlPath::HasAttribute)
                return cand;
            // An attribute without a value compares as an empty string, so it matches a predicate
            // whose value is empty.
            const std::u16string value = attr.m_bHasValue
                                             ? DecodeEntities(m_sDoc.data() + attr.m_iValueStart,
                                                              attr.m_iValueEnd - attr.m_iValueStart)
                                             : std::u16string();
            return value == step.m_predicateValue ? cand : 0;
        }
        // Only direct children are looked at, and the result is the candidate itself, not the
        // child.
        case XmlPath::HasChild:
            for (int c = r.m_iFirstChild; c; c = index[c].m_iNextSibling)
                if (ElementNameView(c) == step.m_predicateName)
                    return cand;
            return 0;
        }
        return 0;
    };

    const int parent = m_iPosParent;
    int cand = 0;
    switch (path.m_iKind)
    {
    case 0:
    case 1:
        // Starting after the current element lets repeated calls with the same name step through
        // the matching siblings. Without a current element the first child of the parent comes
        // first.
        cand = m_iPos ? index[m_iPos].m_iNextSibling : index[parent].m_iFirstChild;
        break;
    case 2:
        cand = index[0].m_iFirstChild;
        break;
    case 3:
        // Continues after the current element in document order, descending into it first. If the
        // parent was entered but has no children, the loop below climbs to the next element that
        // follows the parent.
        if (m_iPos)
            cand = NextInDocumentOrder(m_iPos);
        else if (index[parent].m_iFirstChild)
            cand = index[parent].m_iFirstChild;
        else if (parent)
        {
            for (int p = parent; p && !cand; p = index[p].m_iParent)
                cand = index[p].m_iNextSibling;
        }
        break;
    default:
        return false;
    }
    if (path.m_iKind == 0)
    {
        iFound = cand;
        return cand != 0;
    }

    size_t s = 0;
    // Spares an anywhere search from recounting the same siblings. With three items under one
    // parent and index 5, the first item counts to 3 and fails, and the other two are then skipped
    // without counting.
    std::unordered_set<int> countedParents;   // an index predicate that failed among these siblings
    while (cand)
    {
        const XmlPath::Step& step = path.m_steps[s];
        int match = 0;
        if (!(step.m_predicate == XmlPath::Index && countedParents.count(index[cand].m_iParent)))
            match = matchStep(step, cand);
        if (match)
        {
            if (s + 1 < path.m_steps.size())
            {
                // The next step is tried only among the children of this match. For a/b, if the
                // first a has no b, the search fails even when a later a has one.
                ++s;
                cand = index[match].m_iFirstChild;   // no backtracking past a matched step
                continue;
            }
            iFound = match;
            return true;
        }
        if (step.m_predicate == XmlPath::Index && nameMatches(step, cand))
        {
            // Fewer than n such elements from here on: no later sibling can have n either.
            if (path.m_iKind != 3)
                return false;
            countedParents.insert(index[cand].m_iParent);
        }
        if (path.m_iKind == 3)
            cand = NextInDocumentOrder(cand);
        else if (path.m_iKind == 2 && s == 0)
            cand = 0;   // the root element must match the first step
        else
            cand = index[cand].m_iNextSibling;
    }
    return false;
}

// The converted string lives until the call returns, which is long enough for the path steps that
// point into it.
bool CXmlDocument::FindElement(const wxString& sNameOrPath) { return FindElement(XmlToU16(sNameOrPath)); }

// Moves the position only on success, so after a failure the caller can try another name from the
// same place.
bool CXmlDocument::FindElement(std::u16string_view sNameOrPath)
{
    if (m_pIndex->Size() == 0)
        return false;
    // The search would follow the links of the current element, so it is refused when that
    // position is no longer live.
    if (m_iPos && !IsLivePosition(m_iPos))
        return false;
    XmlPath path;
    if (!path.Parse(sNameOrPath))
        return false;
    int found = 0;
    if (!FindElementByPath(path, found) || !found)
        return false;
    m_iPos = found;
    // Taken from the record because a path with several steps, or an anywhere path, can end at
    // another level.
    m_iPosParent = (*m_pIndex)[found].m_iParent;
    m_iPosChild = 0;
    m_iNodeKind = XML_NODE_ELEMENT;
    // Offset and length stay zero for elements; FindNextNode takes their extent from the index
    // record instead.
    m_iNodeOffset = 0;
    m_iNodeLength = 0;
    return true;
}

// The current element becomes the parent and the remembered child the current element. If no child
// is remembered, the position is before the first one, so the next search or node walk starts at
// the beginning of the content.
bool CXmlDocument::EnterElement()
{
    // The kind is tested as well because after a text or comment node m_iPos still names the
    // element passed before it, which must not be entered by mistake.
    if (!m_iPos || m_iNodeKind != XML_NODE_ELEMENT)
        return false;
    m_iPosParent = m_iPos;
    m_iPos = m_iPosChild;
    m_iNodeKind = m_iPos ? XML_NODE_ELEMENT : 0;
    m_iPosChild = 0;
    m_iNodeOffset = 0;
    m_iNodeLength = 0;
    return true;
}

// The reverse of EnterElement. The element being left is stored as the remembered child, so
// entering again returns to it. Fails at the top level, where there is no parent.
bool CXmlDocument::LeaveElement()
{
    if (!m_iPosParent)
        return false;
    m_iPosChild = m_iPos;
    m_iPos = m_iPosParent;
    m_iPosParent = (*m_pIndex)[m_iPos].m_iParent;
    m_iNodeKind = XML_NODE_ELEMENT;
    m_iNodeOffset = 0;
    m_iNodeLength = 0;
    return true;
}

wxString CXmlDocument::GetElementName(int iPos) const { return XmlFromU16(ElementNameView(iPos)); }

wxString CXmlDocument::GetNodeName() const { return m_iPos ? GetElementName(m_iPos) : wxString(); }

// Counts from 0 and reads the start tag from its beginning on each call, so looping over n rereads
// the earlier attributes. Tokens without a name are not counted.
wxString CXmlDocument::GetAttributeName(int n) const
{
    if (!IsLivePosition(m_iPos) || n < 0)
        return wxString();
    const ElementRecord& r = (*m_pIndex)[m_iPos];
    XmlAttributeReader reader(m_sDoc, r.m_iStart + 1, r.m_iStart + r.m_iStartTagLength);
    XmlAttributeSpan attr;
    for (int i = 0; reader.Next(attr); ++i)
        if (i == n)
            return XmlFromU16(std::u16string_view(m_sDoc).substr(attr.m_iNameStart, attr.m_iNameEnd - attr.m_iNameStart));
    return wxString();
}

// The name must match in case. An empty result can mean no live element, no such attribute, no
// value or an empty value; the caller cannot tell these apart.
wxString CXmlDocument::GetAttribute(int iPos, const wxString& sName) const
{
    if (!IsLivePosition(iPos))
        return wxString();
    const ElementRecord& r = (*m_pIndex)[iPos];
    XmlAttributeSpan attr;
    const std::u16string name = XmlToU16(sName);
    if (!XmlAttributeReader::Find(m_sDoc, r.m_iStart + 1, r.m_iStart + r.m_iStartTagLength, name, false, attr) ||
        !attr.m_bHasValue)
        return wxString();
    return XmlFromU16(DecodeEntities(m_sDoc.data() + attr.m_iValueStart, attr.m_iValueEnd - attr.m_iValueStart));
}

// Gives data only for elements without child elements; one with children returns an empty string
// even if it also holds text.
wxString CXmlDocument::GetElementData(int iPos) const
{
    if (!IsLivePosition(iPos) || IsEntirelyStartTag(iPos))
        return wxString();
    const ElementRecord& r = (*m_pIndex)[iPos];
    if (r.m_iFirstChild)
        return wxString();
    // For an element at 0 with a start tag of 3, two characters of text and an end tag of 4, the
    // length is 9 and the content runs from 3 to 5.
    const int from = r.m_iStart + r.m_iStartTagLength;
    const int to = r.m_iStart + r.m_iLength - r.m_iEndTagLength;
    if (to <= from)
        return wxString();
    const std::u16string_view content = std::u16string_view(m_sDoc).substr(from, to - from);
    // Without a "<" the content is a single run of text and needs no scanning.
    if (content.find(u'<') == std::u16string_view::npos)
        return XmlFromU16(DecodeEntities(content.data(), static_cast<int>(content.size())));

    std::u16string out;
    // The view begins at the start of the document, so node offsets index m_sDoc directly. It is
    // cut off at the end tag, which makes the scanner report the end of the text there.
    XmlToken token(std::u16string_view(m_sDoc.data(), static_cast<size_t>(to)), from);
    XmlNodeRecord node;
    for (;;)
    {
        token.m_iStart = token.m_iNext;
        const int kind = ScanNode(token, node);
        if (kind == XML_SCAN_END_OF_TEXT)
            break;
        // Comments, processing instructions and errors add nothing, so text on both sides of a
        // comment is joined.
        if (kind == XML_NODE_TEXT || kind == XML_NODE_WHITESPACE)
            out += DecodeEntities(m_sDoc.data() + node.m_iStart, node.m_iLength);
        else if (kind == XML_NODE_CDATA_SECTION)
        {
            // "<![CDATA[" ... "]]>": the inner text as it stands.
            const std::u16string_view cdata = std::u16string_view(m_sDoc).substr(node.m_iStart, node.m_iLength);
            // The scanner accepts a section once it has seen the "C", so the opening may differ
            // from the full form; then only those four characters are dropped. In a complete
            // section of 15 characters, 9 open it, 3 close it and 3 are data.
            const size_t open = cdata.size() >= 9 && cdata.substr(0, 9) == u"<![CDATA[" ? 9 : 4;
            if (cdata.size() >= open + 3)
                out += cdata.substr(open, cdata.size() - open - 3);
        }
    }
    return XmlFromU16(out);
}

// Scans a single node after the current one and makes it current. Returns its kind, or 0 with the
// position unchanged when nothing is left under the parent. Elements are passed as a whole, so
// their content is seen only after EnterElement.
int CXmlDocument::FindNextNode()
{
    const ElementIndex& index = *m_pIndex;
    if (index.Size() == 0)
        return 0;
    const int parent = m_iPosParent;
    if (parent && !IsLivePosition(parent))
        return 0;
    const ElementRecord& p = index[parent];
    int from;
    // The record's length covers the content and the end tag, so the scan resumes behind the whole
    // element.
    if (m_iNodeKind == XML_NODE_ELEMENT && IsLivePosition(m_iPos))
        from = index[m_iPos].m_iStart + index[m_iPos].m_iLength;
    else if (m_iNodeKind != 0 && m_iNodeKind != XML_NODE_ELEMENT)
        from = m_iNodeOffset + m_iNodeLength;
    else if (parent)
    {
        if (IsEntirelyStartTag(parent))
            return 0;
        from = p.m_iStart + p.m_iStartTagLength;
    }
    else
        from = 0;
    // Nothing under the parent lies past the start of its end tag.
    const int limit = parent ? p.m_iStart + p.m_iLength - p.m_iEndTagLength : static_cast<int>(m_sDoc.size());
    if (parent && from > limit)
        return 0;

    XmlToken token(m_sDoc, from);
    XmlNodeRecord node;
    const int kind = ScanNode(token, node);
    switch (kind)
    {
    case XML_SCAN_END_OF_TEXT:
        return 0;
    case XML_SCAN_END_TAG:
        // An end tag exactly at the limit is the parent's own and ends the walk; one found earlier
        // has no partner and is reported as a node.
        if (parent && p.m_iEndTagLength && node.m_iStart == limit)
            return 0;
        m_iNodeKind = XML_NODE_LONE_END_TAG;
        m_iNodeOffset = node.m_iStart;
        m_iNodeLength = node.m_iLength;
        m_iPosChild = 0;
        return m_iNodeKind;
    case XML_SCAN_ERROR:
        m_iNodeKind = XML_NODE_ERROR;
        m_iNodeOffset = node.m_iStart;
        m_iNodeLength = node.m_iLength;
        return m_iNodeKind;
    case XML_NODE_ELEMENT:
    {
        // m_iPos still names the last element passed, even with text or comments in between, so
        // its sibling link leads to the element just scanned.
        const int next = m_iPos ? index[m_iPos].m_iNextSibling : p.m_iFirstChild;
        if (!next)
            return 0;
        if (index[next].m_iStart != node.m_iStart)
        {
            // The index and the text disagree (they never should); go on over the text alone.
            m_iNodeKind = XML_NODE_ERROR;
            m_iNodeOffset = node.m_iStart;
            m_iNodeLength = node.m_iLength;
            return m_iNodeKind;
        }
        m_iPos = next;
        m_iPosChild = 0;
        m_iNodeKind = XML_NODE_ELEMENT;
        m_iNodeOffset = 0;
        m_iNodeLength = 0;
        return m_iNodeKind;
    }
    // Text, comments and the like leave m_iPos alone, because the next element is found through
    // it.
    default:
        m_iNodeKind = kind;
        m_iNodeOffset = node.m_iStart;
        m_iNodeLength = node.m_iLength;
        return kind;
    }
}
