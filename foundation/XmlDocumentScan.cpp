// The node scanner: reads one node of XML text and says what it is, without allocating per
// character and without ever reading past the text.
#include "foundation/XmlDocument.h"
#include "foundation/XmlDocumentToken.h"

#include <algorithm>

namespace {

// Position relative to an attribute value. Only in Quoted do the callers ignore angle brackets.
enum class BodyState
{
    Body,
    AwaitValue,
    Quoted,
    Unquoted,
};

// Attribute quoting inside start tags and error tokens: "=" opens a value, a quote after it
// opens a quoted value, anything else an unquoted one that whitespace ends.
void StepBody(BodyState& state, char16_t& quote, char16_t c)
{
    switch (state)
    {
    case BodyState::Body:
        // A quote has no effect in this state, so one that does not follow "=" cannot hide a ">".
        if (c == u'=')
            state = BodyState::AwaitValue;
        break;
    case BodyState::AwaitValue:
        if (c == u'"' || c == u'\'')
        {
            state = BodyState::Quoted;
            quote = c;
        }
        else if (!IsXmlWhitespace(c))
            state = BodyState::Unquoted;
        break;
    case BodyState::Unquoted:
        // Quotes inside an unquoted value are ordinary characters; only whitespace returns to
        // Body.
        if (IsXmlWhitespace(c))
            state = BodyState::Body;
        break;
    case BodyState::Quoted:
        if (c == quote)
            state = BodyState::Body;
        break;
    }
}

// Handles one node and is then discarded. The result goes into the caller's token and node, with
// offsets that count from the start of the token's text. The characters after "<" decide which
// method reads the rest.
class CNodeScanner
{
public:
    CNodeScanner(XmlToken& token, XmlNodeRecord& node)
        : m_token(token), m_node(node), m_t(token.m_pText), m_n(token.m_iTextLength), m_start(token.m_iStart)
    {
    }

    int Scan()
    {
        m_node = XmlNodeRecord();
        m_node.m_iStart = m_start;
        m_token.m_iNameFirst = m_start;
        // The name range includes its last character, so a last index one below the first means an
        // empty name. Nodes without a name, such as text, keep this value.
        m_token.m_iNameLast = m_start - 1;
        if (!m_t || m_start < 0 || m_start >= m_n)
        {
            // A negative start is raised to 0, so m_iNext never becomes negative.
            m_token.m_iNext = std::max(m_start, 0);
            return XML_SCAN_END_OF_TEXT;
        }
        if (m_t[m_start] != u'<')
            return TextRun();

        const int p = m_start + 1;
        if (p >= m_n)
            return Unterminated(u"tag");
        const char16_t c = m_t[p];
        if (IsXmlNameStart(c))
            return StartTag(p);
        if (c == u'/')
            return EndTag(p + 1);
        if (c == u'?')
            return ProcessingInstruction(p + 1);
        if (c == u'!')
            return Exclamation(p + 1);
        Syntax(u"first_tag_syntax");
        return ErrorToken(p);
    }

private:
    // Ends a node and sets m_iNext directly behind it. The end is always past the start, so a
    // caller that continues from m_iNext makes progress.
    int Finish(int iEnd, int iKind)
    {
        m_node.m_iKind = iKind;
        m_node.m_iLength = iEnd - m_start;
        m_token.m_iNext = iEnd;
        return iKind;
    }

    void Syntax(std::u16string_view rule)
    {
        CXmlDocument::AddLogRecord(m_node.m_sLog, rule, std::nullopt, 0, m_start);
    }

    // Takes the rest of the text into the error node, so the following scan reports the end of the
    // text.
    int Unterminated(std::u16string_view word)
    {
        CXmlDocument::AddLogRecord(m_node.m_sLog, u"unterminated_tag_syntax", word, XMLLOG_TYPE, m_start);
        return Finish(m_n, XML_SCAN_ERROR);
    }

    int TextRun()
    {
        // A run counts as whitespace only if all of it is; a single other character makes the
        // entire run text.
        int kind = IsXmlWhitespace(m_t[m_start]) ? XML_NODE_WHITESPACE : XML_NODE_TEXT;
        int p = m_start;
        for (; p < m_n && m_t[p] != u'<'; ++p)
            if (!IsXmlWhitespace(m_t[p]))
                kind = XML_NODE_TEXT;
        return Finish(p, kind);
    }

    // End of an error token that begins at q: after the next ">" outside quotes, or before a "<".
    // -1 when the text ends first.
    int ErrorEnd(int q) const
    {
        BodyState state = BodyState::Body;
        char16_t quote = 0;
        for (int p = q; p < m_n; ++p)
        {
            const char16_t c = m_t[p];
            if (state == BodyState::Quoted)
            {
                if (c == quote)
                    state = BodyState::Body;
                continue;
            }
            // The "<" is left for the next scan. In "<!x <b>" the error ends at offset 4, and b is
            // still read as an element.
            if (c == u'<')
                return p;
            if (c == u'>')
                return p + 1;
            StepBody(state, quote, c);
        }
        return -1;
    }

    int ErrorToken(int q)
    {
        const int end = ErrorEnd(q);
        if (end < 0)
            return Unterminated(u"tag");
        return Finish(end, XML_SCAN_ERROR);
    }

    // Only a ">" outside quotes ends the tag. For t="1>2" the first ">" is skipped as part of the
    // value, and a "<" does not end the tag either.
    int StartTag(int p)
    {
        m_token.m_iNameFirst = p;
        while (p < m_n && !IsXmlNameEnd(m_t[p]))
            ++p;
        m_token.m_iNameLast = p - 1;
        BodyState state = BodyState::Body;
        char16_t quote = 0;
        for (; p < m_n; ++p)
        {
            const char16_t c = m_t[p];
            if (state == BodyState::Quoted)
            {
                if (c == quote)
                    state = BodyState::Body;
                continue;
            }
            if (c == u'>')
            {
                // "/>" makes it empty, unless the "/" is the last character of an unquoted value.
                bool bEmpty = m_t[p - 1] == u'/';
                // In b=1/ before ">" the character ahead of the slash is 1, so the slash belongs
                // to the value and the element is not empty. With a space there it is empty. After
                // a quoted value the state is already Body, and the slash counts directly.
                if (bEmpty && state == BodyState::Unquoted)
                {
                    const char16_t before = m_t[p - 2];
                    bEmpty = IsXmlWhitespace(before) || before == u'"' || before == u'\'';
                }
                if (bEmpty)
                    m_node.m_iFlags |= XMLNODE_EMPTY_ELEMENT;
                return Finish(p + 1, XML_NODE_ELEMENT);
            }
            StepBody(state, quote, c);
        }
        return Unterminated(u"start_tag");
    }

    int EndTag(int p)
    {
        m_token.m_iNameFirst = p;
        while (p < m_n && !IsXmlNameEnd(m_t[p]))
            ++p;
        m_token.m_iNameLast = p - 1;
        // Whatever stands between the name and the ">" is skipped, and quotes have no meaning
        // here. The name may be empty. Matching it to a start tag is left to the caller.
        while (p < m_n && m_t[p] != u'>')
            ++p;
        if (p >= m_n)
            return Unterminated(u"end_tag");
        return Finish(p + 1, XML_SCAN_END_TAG);
    }

    // First ">" at or after iFrom whose preceding characters complete the closing string.
    int FindClose(int iFrom, std::u16string_view close) const
    {
        // Starting this many characters after iFrom means the whole closing string must lie at or
        // after iFrom, so the two dashes that open a comment cannot also close it.
        const int before = static_cast<int>(close.size()) - 1;   // characters before the ">"
        for (int p = iFrom + before; p < m_n; ++p)
        {
            if (m_t[p] != u'>')
                continue;
            bool bMatch = true;
            for (int k = 0; k < before && bMatch; ++k)
                bMatch = m_t[p - before + k] == close[static_cast<size_t>(k)];
            if (bMatch)
                return p + 1;
        }
        return -1;
    }

    int ProcessingInstruction(int p)
    {
        m_token.m_iNameFirst = p;
        // The name stops at "?" too, so that an instruction consisting of a name alone does not
        // take in its closing mark.
        while (p < m_n && !IsXmlNameEnd(m_t[p]) && m_t[p] != u'?')
            ++p;
        m_token.m_iNameLast = p - 1;
        const int end = FindClose(m_start + 2, u"?>");
        if (end < 0)
            return Unterminated(u"processing_instruction");
        return Finish(end, XML_NODE_PROCESSING_INSTRUCTION);
    }

    int Exclamation(int p)
    {
        if (p >= m_n)
            return Unterminated(u"tag");
        const char16_t c = m_t[p];
        if (c == u'-')
        {
            // The text ends before the next character can be judged, so this is an unterminated
            // tag rather than a syntax error.
            if (p + 1 >= m_n)
                return Unterminated(u"tag");
            if (m_t[p + 1] != u'-')
            {
                Syntax(u"comment_tag_syntax");
                return ErrorToken(p + 1);
            }
            const int end = FindClose(p + 2, u"-->");
            if (end < 0)
                return Unterminated(u"comment");
            return Finish(end, XML_NODE_COMMENT);
        }
        if (c == u'[')
        {
            if (p + 1 >= m_n)
                return Unterminated(u"tag");
            // Only this one letter is checked; the search for the end starts right behind it.
            // GetElementData relies on at least these four opening characters.
            if (m_t[p + 1] != u'C')
            {
                Syntax(u"cdata_section_syntax");
                return ErrorToken(p + 1);
            }
            const int end = FindClose(p + 2, u"]]>");
            if (end < 0)
                return Unterminated(u"cdata_section");
            return Finish(end, XML_NODE_CDATA_SECTION);
        }
        if (c == u'D')
            return DocumentType(p + 1);
        Syntax(u"exclamation_tag_syntax");
        return ErrorToken(p);
    }

    // Skips a quoted run in a document type; each kind of quote is ignored inside the other.
    int DocumentType(int p)
    {
        // Square brackets are not tracked. Declarations between them are consumed whole by
        // NestedItem, together with their own ">", so the first ">" met here outside quotes closes
        // the document type.
        char16_t quote = 0;
        while (p < m_n)
        {
            const char16_t c = m_t[p];
            if (quote)
            {
                if (c == quote)
                    quote = 0;
                ++p;
                continue;
            }
            if (c == u'"' || c == u'\'')
                quote = c;
            else if (c == u'>')
                return Finish(p + 1, XML_NODE_DOCUMENT_TYPE);
            else if (c == u'<')
            {
                p = NestedItem(p);
                if (p < 0)
                    break;
                // The position is already behind the nested item, so the increment below must not
                // run.
                continue;
            }
            ++p;
        }
        return Unterminated(u"document_type");
    }

    // A markup declaration or comment inside a document type; the position after it, -1 at the end.
    int NestedItem(int q)
    {
        if (q + 1 >= m_n)
            return -1;
        // A malformed item is logged and skipped, but the scan goes on, and the node can still be
        // returned as a document type.
        if (m_t[q + 1] != u'!')
            return NestedError(q + 1);
        if (q + 2 >= m_n)
            return -1;
        const char16_t c = m_t[q + 2];
        // The first letters of ATTLIST, ELEMENT, ENTITY and NOTATION; the rest of the keyword is
        // not checked. Quotes are followed because an entity value may contain a ">".
        if (c == u'A' || c == u'E' || c == u'N')
        {
            char16_t quote = 0;
            for (int p = q + 3; p < m_n; ++p)
            {
                const char16_t d = m_t[p];
                if (quote)
                {
                    if (d == quote)
                        quote = 0;
                }
                else if (d == u'"' || d == u'\'')
                    quote = d;
                else if (d == u'>')
                    return p + 1;
            }
            return -1;
        }
        if (c == u'-')
        {
            if (q + 3 >= m_n)
                return -1;
            if (m_t[q + 3] != u'-')
                return NestedError(q + 3);
            // Skipping the comment as a unit keeps an apostrophe in it from being taken as an
            // opening quote by DocumentType.
            return FindClose(q + 4, u"-->");
        }
        return NestedError(q + 2);
    }

    int NestedError(int r)
    {
        Syntax(u"doctype_tag_syntax");
        // If this stops before a "<", DocumentType reads that as the next nested item; -1 makes
        // the whole document type unterminated.
        return ErrorEnd(r);
    }

    XmlToken& m_token;
    XmlNodeRecord& m_node;
    const char16_t* m_t;
    const int m_n;
    const int m_start;
};

}

// Each call uses a fresh scanner, so nothing carries over between nodes except what the caller
// keeps in the token. To go on, the caller sets m_iStart to m_iNext, as GetElementData does.
int CXmlDocument::ScanNode(XmlToken& token, XmlNodeRecord& node)
{
    CNodeScanner scanner(token, node);
    return scanner.Scan();
}
