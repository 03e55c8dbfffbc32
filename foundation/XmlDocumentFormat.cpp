// CXmlDocument: the encoding a text declares for itself, and laying a document out one node a
// line with indentation.
#include "foundation/XmlDocument.h"

#include "foundation/XmlDocumentIndex.h"
#include "foundation/XmlDocumentToken.h"

#include <algorithm>

namespace {

std::u16string_view Span(std::u16string_view text, int from, int to)
{
    from = std::clamp(from, 0, static_cast<int>(text.size()));
    to = std::clamp(to, from, static_cast<int>(text.size()));
    return text.substr(static_cast<size_t>(from), static_cast<size_t>(to - from));
}

// The word after "charset" "=" in a content value such as "text/html; charset=UTF-8".
std::u16string CharsetOf(std::u16string_view content)
{
    std::vector<std::u16string_view> words;
    size_t i = 0;
    while (i < content.size())
    {
        if (IsXmlWhitespace(content[i]))
        {
            ++i;
            continue;
        }
        size_t j = i;
        if (IsXmlWordEnd(content[i]))
            ++j;
        else
            while (j < content.size() && !IsXmlWordEnd(content[j]))
                ++j;
        words.push_back(content.substr(i, j - i));
        if (words.size() >= 3 && XmlEqualsFolded(words[words.size() - 3], u"charset") && words[words.size() - 2] == u"=")
            return std::u16string(words.back());
        i = j;
    }
    return std::u16string();
}

}

std::u16string CXmlDocument::GetDeclaredEncoding(std::u16string_view sText)
{
    XmlToken token(sText, 0);
    XmlNodeRecord node;
    bool bSeenElement = false;
    for (;;)
    {
        token.m_iStart = token.m_iNext;
        const int kind = ScanNode(token, node);
        if (kind == XML_SCAN_END_OF_TEXT || kind == XML_SCAN_ERROR)
            return std::u16string();
        const int end = node.m_iStart + node.m_iLength;
        if (kind == XML_NODE_PROCESSING_INSTRUCTION)
        {
            if (node.m_iStart != 0 || !XmlEqualsFolded(token.GetName(), u"xml"))
                continue;
            XmlAttributeSpan attr;
            if (!XmlAttributeReader::Find(sText, 2, end, u"encoding", true, attr) || !attr.m_bHasValue)
                return std::u16string();
            const std::u16string_view value = Span(sText, attr.m_iValueStart, attr.m_iValueEnd);
            return DecodeEntities(value.data(), static_cast<int>(value.size()));
        }
        if (kind == XML_SCAN_END_TAG)
        {
            if (XmlEqualsFolded(token.GetName(), u"head"))
                return std::u16string();
            continue;
        }
        if (kind != XML_NODE_ELEMENT)
            continue;
        const std::u16string_view name = token.GetName();
        if (!bSeenElement)
        {
            // Only an HTML page names its encoding in an element.
            bSeenElement = true;
            if (!XmlEqualsFolded(name, u"html"))
                return std::u16string();
            continue;
        }
        if (!XmlEqualsFolded(name, u"meta"))
            continue;
        XmlAttributeSpan attr;
        if (!XmlAttributeReader::Find(sText, node.m_iStart + 1, end, u"http-equiv", true, attr) || !attr.m_bHasValue)
            continue;
        const std::u16string_view equiv = Span(sText, attr.m_iValueStart, attr.m_iValueEnd);
        if (!XmlEqualsFolded(DecodeEntities(equiv.data(), static_cast<int>(equiv.size())), u"content-type"))
            continue;
        if (!XmlAttributeReader::Find(sText, node.m_iStart + 1, end, u"content", true, attr) || !attr.m_bHasValue)
            return std::u16string();
        const std::u16string_view content = Span(sText, attr.m_iValueStart, attr.m_iValueEnd);
        return CharsetOf(DecodeEntities(content.data(), static_cast<int>(content.size())));
    }
}

wxString CXmlDocument::GetDeclaredEncoding(const wxString& sText)
{
    return XmlFromU16(GetDeclaredEncoding(std::u16string_view(XmlToU16(sText))));
}

wxString CXmlDocument::FormatDoc(int iFlags) { return XmlFromU16(FormatDocU16(iFlags)); }

namespace {
// Room for the formatted text: more the wider the indent.
void ReserveFormatted(std::u16string* pOut, size_t nText, int n)
{
    if (n == 0)
        pOut->reserve(nText + nText / 10);
    else if (n < 6)
        pOut->reserve(nText + nText / static_cast<size_t>(6 - n));
    else
        pOut->reserve(nText * 2);
}

// The start tag as the text has it, its attributes one blank apart; an element that is nothing
// but its start tag ends it with "/>".
void AppendStartTag(std::u16string* pOut, std::u16string_view doc, const ElementRecord& r, std::u16string_view name,
                    bool bSelfClosing)
{
    const int tagEnd = r.m_iStart + r.m_iStartTagLength;
    *pOut += u'<';
    *pOut += name;
    XmlAttributeReader reader(doc, r.m_iStart + 1 + static_cast<int>(name.size()), tagEnd, false);
    XmlAttributeSpan attr;
    bool bEndsUnquoted = false;
    while (reader.Next(attr))
    {
        *pOut += u' ';
        *pOut += Span(doc, attr.m_iNameStart, attr.m_iNameEnd);
        bEndsUnquoted = false;
        if (attr.m_bHasValue)
        {
            *pOut += u'=';
            *pOut += Span(doc, attr.m_bQuoted ? attr.m_iValueStart - 1 : attr.m_iValueStart, attr.m_iTokenEnd);
            bEndsUnquoted = !attr.m_bQuoted;
        }
    }
    if (bSelfClosing)
    {
        // "k=v/>" would read as the value "v/" of an element left open.
        if (bEndsUnquoted)
            *pOut += u' ';
        *pOut += u'/';
    }
    *pOut += u'>';
}
}

std::u16string CXmlDocument::FormatDocU16(int iFlags)
{
    const int n = iFlags & 0xF;
    const char16_t indentChar = (iFlags & 0x10) ? u'\t' : u' ';
    const std::u16string_view lineEnd = u"\r\n";
    const std::u16string_view doc = m_sDoc;

    // Texts that have text, CDATA or stray end tags beside their elements, or no element at all,
    // keep their layout: re-indenting them would change their content.
    auto keepsLayout = [&]() {
        bool bElement = false;
        for (int kind = FindNextNode(); kind; kind = FindNextNode())
        {
            if (kind == XML_NODE_TEXT || kind == XML_NODE_CDATA_SECTION || kind == XML_NODE_LONE_END_TAG)
                return true;
            if (kind == XML_NODE_ELEMENT)
                bElement = true;
        }
        return !bElement;
    };

    ResetPosition();
    if (m_pIndex->Size() == 0 || keepsLayout())
    {
        ResetPosition();
        return m_sDoc;
    }

    // Deep nesting indents every line by its depth; past this much output the text is handed
    // back as it is rather than grown without bound.
    const size_t budget = std::min<size_t>(m_sDoc.size() * 16 + (size_t(1) << 20), size_t(1) << 28);
    std::u16string out;
    ReserveFormatted(&out, m_sDoc.size(), n);

    const ElementIndex& index = *m_pIndex;
    int depth = 0;
    ResetPosition();
    auto indent = [&]() {
        if (n && depth > 0)
            out.append(static_cast<size_t>(depth) * static_cast<size_t>(n), indentChar);
    };
    for (;;)
    {
        if (out.size() > budget)
        {
            ResetPosition();
            return m_sDoc;
        }
        const int kind = FindNextNode();
        if (!kind)
        {
            if (depth == 0)
                break;
            LeaveElement();
            --depth;
            indent();
            const ElementRecord& r = index[m_iPos];
            const int end = r.m_iStart + r.m_iLength;
            out += Span(doc, end - r.m_iEndTagLength, end);
            out += lineEnd;
            continue;
        }
        if (kind == XML_NODE_WHITESPACE)
            continue;
        indent();
        if (kind != XML_NODE_ELEMENT)
        {
            out += Span(doc, m_iNodeOffset, m_iNodeOffset + m_iNodeLength);
            out += lineEnd;
            continue;
        }

        const int pos = m_iPos;
        const ElementRecord& r = index[pos];
        const int tagEnd = r.m_iStart + r.m_iStartTagLength;
        // The name as the parse reads it, so the end tag copied below still closes it.
        const std::u16string_view name = ScannedNameView(pos);
        const bool bAllStartTag = IsEntirelyStartTag(pos);
        AppendStartTag(&out, doc, r, name, bAllStartTag && !(r.m_uFlags & XMLREC_UNENDED));

        EnterElement();
        if (keepsLayout())
        {
            // Back to the element itself, then its content and end tag as they stand.
            LeaveElement();
            if (!bAllStartTag)
                out += Span(doc, tagEnd, r.m_iStart + r.m_iLength);
        }
        else
        {
            m_iPosParent = pos;
            m_iPos = 0;
            m_iNodeKind = 0;
            m_iNodeOffset = 0;
            m_iNodeLength = 0;
            ++depth;
        }
        out += lineEnd;
    }
    ResetPosition();
    return out;
}
