#pragma once
// The scanning cursor and character classes shared by the parts of CXmlDocument.
#include <string_view>

inline bool IsXmlWhitespace(char16_t c) { return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r'; }

// Where a tag name may begin: anything above '9' except a few punctuation marks.
inline bool IsXmlNameStart(char16_t c)
{
    if (c <= u'9')
        return false;
    switch (c)
    {
    case u';': case u'<': case u'=': case u'>': case u'?': case u'@': case u'[': case u'\\': case u']': case u'^':
    case u'`':
        return false;
    default:
        return true;
    }
}

// Where the scanner ends a tag name.
inline bool IsXmlNameEnd(char16_t c) { return IsXmlWhitespace(c) || c == u'/' || c == u'>'; }

// Where element names, targets and words end when they are read back.
inline bool IsXmlWordEnd(char16_t c)
{
    if (IsXmlWhitespace(c))
        return true;
    switch (c)
    {
    case u'!': case u'"': case u'\'': case u'/': case u';': case u'<': case u'=': case u'>': case u'?': case u'\\':
        return true;
    default:
        return false;
    }
}

inline bool IsXmlPathDelimiter(char16_t c) { return c == u' ' || c == u'/' || c == u'=' || c == u'[' || c == u']'; }

struct XmlToken
{
    const char16_t* m_pText = nullptr;
    int m_iTextLength = 0;       // nothing at or past this offset is read
    int m_iStart = 0;            // where scanning starts / first character of the token
    int m_iEnd = -1;             // last character of the token
    int m_iNext = 0;             // position after the node or token
    int m_iNameFirst = 0;        // first and last character of a tag name or target
    int m_iNameLast = -1;
    int m_iDocFlags = 0;
    bool m_bQuoted = false;

    XmlToken() = default;
    XmlToken(std::u16string_view text, int iStart)
        : m_pText(text.data()), m_iTextLength(static_cast<int>(text.size())), m_iStart(iStart), m_iNext(iStart)
    {
    }

    std::u16string_view GetText() const
    {
        return m_iEnd >= m_iStart ? std::u16string_view(m_pText + m_iStart, static_cast<size_t>(m_iEnd - m_iStart + 1))
                                  : std::u16string_view();
    }
    std::u16string_view GetName() const
    {
        return m_iNameLast >= m_iNameFirst
                   ? std::u16string_view(m_pText + m_iNameFirst, static_cast<size_t>(m_iNameLast - m_iNameFirst + 1))
                   : std::u16string_view();
    }
    // Moves m_iNext past whitespace; false at the end.
    bool SkipWhitespace()
    {
        while (m_iNext < m_iTextLength && IsXmlWhitespace(m_pText[m_iNext]))
            ++m_iNext;
        return m_iNext < m_iTextLength;
    }
};

// One attribute as read from a start tag.
struct XmlAttributeSpan
{
    int m_iNameStart = 0;
    int m_iNameEnd = 0;        // exclusive
    bool m_bHasValue = false;
    bool m_bQuoted = false;
    int m_iValueStart = 0;     // the value without its quotes
    int m_iValueEnd = 0;
    int m_iTokenEnd = 0;       // after the value with its quotes, or after the name
};

// Reads the attributes of one start tag (or the pseudo-attributes of a processing instruction).
class XmlAttributeReader
{
public:
    // iFrom: the first character after "<" (after "<?" for a processing instruction); iLimit: the
    // end of the tag. The tag name is read first unless bTagName is false (iFrom then stands
    // after the name).
    XmlAttributeReader(std::u16string_view text, int iFrom, int iLimit, bool bTagName = true);
    // Position after the tag name, or after the last attribute read so far.
    int EndOfLastToken() const { return m_iLastEnd; }
    std::u16string_view TagName() const { return m_text.substr(m_iNameStart, m_iNameEnd - m_iNameStart); }
    bool Next(XmlAttributeSpan& attr);

    // Finders over a whole tag.
    static bool Find(std::u16string_view text, int iFrom, int iLimit, std::u16string_view sName, bool bFoldCase,
                     XmlAttributeSpan& attr, int* pEndOfLast = nullptr);

private:
    void SkipWhitespace();
    std::u16string_view m_text;
    int m_iPos;
    int m_iLimit;
    int m_iNameStart = 0;
    int m_iNameEnd = 0;
    int m_iLastEnd = 0;
    bool m_bStopped = false;
};

bool XmlEqualsFolded(std::u16string_view a, std::u16string_view b);
