// CXmlDocument: edits. Each replaces one span of the text and then shifts the positions of the
// elements after it; nothing is parsed again.
#include "foundation/XmlDocument.h"

#include "foundation/XmlDocumentIndex.h"
#include "foundation/XmlDocumentToken.h"

#include <algorithm>

namespace {
const std::u16string_view kLineEnd = u"\r\n";
}

// Names the editing calls accept: anything that the scanner reads back as one name, so a name
// handed in can never split a tag or open a new one.
bool CXmlDocument::IsAcceptableName(std::u16string_view sName)
{
    // The empty test has to come first, since sName[0] is read right after it.
    if (sName.empty() || !IsXmlNameStart(sName[0]))
        return false;
    for (const char16_t c : sName)
        if (IsXmlWordEnd(c) || c == u'&' || c < 0x20)
            return false;
    return true;
}

// Called from ReplaceText, so every edit drops the span of a text or other non-element node, while
// a current element stays current.
void CXmlDocument::ForgetNodeSpan()
{
    // A text node's offsets would be stale after the text moves; fall back to the element.
    if (m_iNodeKind != 0 && m_iNodeKind != XML_NODE_ELEMENT)
    {
        m_iNodeKind = m_iPos ? XML_NODE_ELEMENT : 0;
        m_iNodeOffset = 0;
        m_iNodeLength = 0;
    }
}

// Offsets refer to the text as it is now, and sText must not point into m_sDoc, because the
// reserve below may move that buffer. No record is touched: the caller corrects lengths and runs
// AdjustPositions.
void CXmlDocument::ReplaceText(int iOffset, int iLength, std::u16string_view sText)
{
    const size_t needed = m_sDoc.size() - static_cast<size_t>(iLength) + sText.size();
    // Reserving half as much again plus some spare keeps a run of small edits from reallocating
    // each time: 1000 characters needed reserves 1628.
    if (needed > m_sDoc.capacity())
        m_sDoc.reserve(needed + needed / 2 + 128);
    m_sDoc.replace(static_cast<size_t>(iOffset), static_cast<size_t>(iLength), sText);
    ForgetNodeSpan();
}

// Walks forward in document order from iPos, moving the start of each element met and adding
// iShift to the length of each ancestor climbed to. The start and length of iPos itself are the
// caller's to set. The links must be intact, because the walk follows them.
void CXmlDocument::AdjustPositions(int iPos, int iShift, bool bSkipDescendants)
{
    ElementIndex& index = *m_pIndex;
    int cur = iPos;
    int depth = 0;        // relative to the starting element
    int lowest = 0;       // climbing above this reaches a new ancestor of the starting element
    bool bEnter = !bSkipDescendants;
    for (;;)
    {
        if (bEnter && index[cur].m_iFirstChild)
        {
            cur = index[cur].m_iFirstChild;
            index[cur].m_iStart += iShift;
            ++depth;
            continue;
        }
        if (index[cur].m_iNextSibling)
        {
            cur = index[cur].m_iNextSibling;
            index[cur].m_iStart += iShift;
            bEnter = true;
            continue;
        }
        const int parent = index[cur].m_iParent;
        if (!parent)
            break;
        --depth;
        // Depth is 0 at iPos, so climbing to its parent gives -1, a new low, and the parent's
        // length changes. Coming back up into the parent's next sibling gives -1 again, which is
        // no new low: that element moved as a whole and keeps its length.
        if (depth < lowest)
        {
            lowest = depth;
            index[parent].m_iLength += iShift;
        }
        cur = parent;
        bEnter = false;
    }
    // The loop stops below record 0, which stands above the top-level elements, so its length is
    // corrected here.
    index[0].m_iLength += iShift;
}

// Forward links end in 0, but the first child's m_iPrevSibling holds the last child, and an only
// child points to itself. An iAfter of 0 makes the new element the first child. Text and positions
// are not touched.
void CXmlDocument::LinkElement(int iParent, int iAfter, int iNew)
{
    ElementIndex& index = *m_pIndex;
    ElementRecord& n = index[iNew];
    ElementRecord& p = index[iParent];
    n.m_iParent = iParent;
    if (iAfter)
    {
        ElementRecord& a = index[iAfter];
        n.m_iNextSibling = a.m_iNextSibling;
        if (a.m_iNextSibling)
            index[a.m_iNextSibling].m_iPrevSibling = iNew;
        else
            index[p.m_iFirstChild].m_iPrevSibling = iNew;   // the first child keeps the last child
        a.m_iNextSibling = iNew;
        n.m_iPrevSibling = iAfter;
        n.m_uFlags &= ~XMLREC_FIRST_CHILD;
    }
    else
    {
        const int old = p.m_iFirstChild;
        n.m_uFlags |= XMLREC_FIRST_CHILD;
        p.m_iFirstChild = iNew;
        if (old)
        {
            ElementRecord& o = index[old];
            n.m_iNextSibling = old;
            // The old first child held the link to the last child, so it has to be handed on
            // before the next line overwrites it.
            n.m_iPrevSibling = o.m_iPrevSibling;
            o.m_iPrevSibling = iNew;
            o.m_uFlags &= ~XMLREC_FIRST_CHILD;
        }
        else
        {
            n.m_iNextSibling = 0;
            n.m_iPrevSibling = iNew;
        }
    }
    if (iParent)
    {
        // One level below the parent, capped at the mask so that very deep nesting cannot carry
        // into the other flag bits.
        const uint32_t level = std::min<uint32_t>((p.m_uFlags & XMLREC_LEVEL_MASK) + 1, XMLREC_LEVEL_MASK);
        n.m_uFlags = (n.m_uFlags & ~XMLREC_LEVEL_MASK) | level;
    }
}

// Returns the previous sibling, or 0 for a first child, whose back link names the last child
// instead.
int CXmlDocument::UnlinkElement(int iPos)
{
    ElementIndex& index = *m_pIndex;
    ElementRecord& e = index[iPos];
    ElementRecord& p = index[e.m_iParent];
    int previous = 0;
    if (e.m_uFlags & XMLREC_FIRST_CHILD)
    {
        const int next = e.m_iNextSibling;
        p.m_iFirstChild = next;
        if (next)
        {
            index[next].m_uFlags |= XMLREC_FIRST_CHILD;
            // With children A and B, A's back link is B, so removing A leaves B pointing to
            // itself, as an only child must.
            index[next].m_iPrevSibling = e.m_iPrevSibling;
        }
    }
    else
    {
        previous = e.m_iPrevSibling;
        index[previous].m_iNextSibling = e.m_iNextSibling;
        if (e.m_iNextSibling)
            index[e.m_iNextSibling].m_iPrevSibling = previous;
        else
            index[p.m_iFirstChild].m_iPrevSibling = previous;
    }
    e.m_iNextSibling = 0;
    e.m_iPrevSibling = 0;
    e.m_uFlags &= ~XMLREC_FIRST_CHILD;
    return previous;
}

// Uses its own stack, so deep nesting costs no recursion. The element must be unlinked first,
// because its m_iNextSibling is overwritten.
void CXmlDocument::ReleaseSubtree(int iPos)
{
    ElementIndex& index = *m_pIndex;
    std::vector<int> pending{iPos};
    while (!pending.empty())
    {
        const int pos = pending.back();
        pending.pop_back();
        // All children are queued before any is released, since releasing reuses m_iNextSibling to
        // chain the free records from m_iPosDeleted.
        for (int c = index[pos].m_iFirstChild; c; c = index[c].m_iNextSibling)
            pending.push_back(c);
        ElementRecord& r = index[pos];
        r.m_uFlags |= XMLREC_RELEASED;
        r.m_iFirstChild = 0;
        r.m_iNextSibling = m_iPosDeleted;
        m_iPosDeleted = pos;
    }
}

// Changes the text and, when it opens a parent, that parent's tag lengths. It returns the net
// growth and puts the new node's offset in iNewStart; the caller must still link the record and
// shift the others by that growth.
int CXmlDocument::InsertNodeText(std::u16string sText, int iParent, int iCurrent, int iFlags, int& iNewStart)
{
    ElementIndex& index = *m_pIndex;
    const bool bBreaks = !(iFlags & XML_ADD_NO_LINE_BREAKS);
    const int textLength = static_cast<int>(m_sDoc.size());
    // Past whitespace that runs up to the next tag (or the end), so the new element goes right in
    // front of the next one, after the line break and indentation that lead to it.
    auto pastWhitespace = [&](int offset) {
        int q = offset;
        while (q < textLength && IsXmlWhitespace(m_sDoc[q]))
            ++q;
        // If anything but a tag follows the whitespace, the original offset stands, so the
        // whitespace leading into text stays with that text.
        return q == textLength || m_sDoc[q] == u'<' ? q : offset;
    };

    std::u16string insert;
    int offset = 0;
    int replaced = 0;
    if (iCurrent)
    {
        const ElementRecord& r = index[iCurrent];
        offset = r.m_iStart + r.m_iLength;
        if (bBreaks)
            offset = pastWhitespace(offset);
        iNewStart = offset;
        insert = std::move(sText);
        if (bBreaks)
            insert += kLineEnd;
    }
    else if (iParent && IsEntirelyStartTag(iParent))
    {
        // Open the parent: "<p/>" or an unended "<p>" becomes "<p>", the new text, "</p>".
        ElementRecord& p = index[iParent];
        const std::u16string name(ScannedNameView(iParent));
        const int tagEnd = p.m_iStart + p.m_iStartTagLength;
        insert = u">";
        if (bBreaks)
            insert += kLineEnd;
        iNewStart = static_cast<int>(insert.size());
        insert += sText;
        if (bBreaks)
            insert += kLineEnd;
        insert += u"</";
        insert += name;
        // Both cases reuse the old final ">". Adding "<b/>" without line breaks to "<p/>" replaces
        // the "/" at 2 with "><b/></p", giving "<p><b/></p>"; the new element starts at 3 and the
        // growth is 7.
        if (p.m_uFlags & XMLREC_UNENDED)
        {
            offset = tagEnd - 1;   // before the final ">", which now ends the end tag
            p.m_uFlags &= ~XMLREC_UNENDED;
        }
        else
        {
            offset = tagEnd - 2;   // the "/" of "/>"
            replaced = 1;
            p.m_iStartTagLength -= 1;
        }
        // The 3 counts "</" and ">". The parent's m_iLength is left alone, because AdjustPositions
        // adds the growth when it climbs to the parent.
        p.m_iEndTagLength = static_cast<int>(name.size()) + 3;
        iNewStart += offset;
    }
    else
    {
        const ElementRecord& p = index[iParent];
        offset = iParent ? p.m_iStart + p.m_iLength - p.m_iEndTagLength : textLength;
        // Start and end tag fill the whole element, as in "<p></p>", so a line break is needed
        // before the new text as well as after it.
        const bool bEmptyContent = iParent && p.m_iStartTagLength + p.m_iEndTagLength == p.m_iLength;
        if (bBreaks)
            offset = pastWhitespace(offset);
        if (bEmptyContent && bBreaks)
            insert = kLineEnd;
        iNewStart = offset + static_cast<int>(insert.size());
        insert += sText;
        if (bBreaks)
            insert += kLineEnd;
    }
    ReplaceText(offset, replaced, insert);
    m_iDocFlags |= XMLDOC_MODIFIED;
    return static_cast<int>(insert.size()) - replaced;
}

bool CXmlDocument::SetAttribute(int iPos, const wxString& sName, const wxString& sValue)
{
    // Any temporaries made by the conversions last until this whole expression ends, so the views
    // stay valid during the call.
    return SetAttribute(iPos, std::u16string_view(XmlToU16(sName)), std::u16string_view(XmlToU16(sValue)));
}

bool CXmlDocument::SetAttribute(int iPos, std::u16string_view sName, std::u16string_view sValue)
{
    // Besides a live position, the current node has to be an element, even though iPos may name a
    // different one.
    if (!IsLivePosition(iPos) || m_iNodeKind != XML_NODE_ELEMENT || !IsAcceptableName(sName))
        return false;
    ElementRecord& r = (*m_pIndex)[iPos];
    const int tagEnd = r.m_iStart + r.m_iStartTagLength;
    std::u16string quoted = u"\"";
    quoted += EncodeEntities(sValue, true);
    quoted += u'"';

    XmlAttributeSpan attr;
    int endOfLast = 0;
    int from = 0;
    int length = 0;
    std::u16string insert;
    if (XmlAttributeReader::Find(m_sDoc, r.m_iStart + 1, tagEnd, sName, false, attr, &endOfLast))
    {
        if (attr.m_bHasValue)
        {
            // The old quotes are replaced with the value. In <a k="v"> the span runs from 5 for 3
            // characters; writing "xy" with its quotes takes 4, so the shift is 1.
            from = attr.m_bQuoted ? attr.m_iValueStart - 1 : attr.m_iValueStart;
            // The cap at tagEnd - 1 keeps the tag's closing ">" out of the replaced span.
            length = std::min(attr.m_iTokenEnd, tagEnd - 1) - from;
            insert = std::move(quoted);
        }
        else
        {
            // A bare attribute name keeps its name and gains "=" and the value.
            from = attr.m_iNameEnd;
            insert = u"=" + quoted;
        }
    }
    else
    {
        from = endOfLast;
        insert = u" ";
        insert += sName;
        insert += u'=';
        insert += quoted;
    }
    if (length < 0)
        return false;
    const int shift = static_cast<int>(insert.size()) - length;
    ReplaceText(from, length, insert);
    ElementRecord& changed = (*m_pIndex)[iPos];
    changed.m_iStartTagLength += shift;
    changed.m_iLength += shift;
    // The element's own lengths were corrected above; its children lie after the start tag, so
    // they move too.
    AdjustPositions(iPos, shift, false);
    m_iDocFlags |= XMLDOC_MODIFIED;
    return true;
}

bool CXmlDocument::SetElementData(int iPos, const wxString& sText)
{
    return SetElementData(iPos, std::u16string_view(XmlToU16(sText)));
}

bool CXmlDocument::SetElementData(int iPos, std::u16string_view sText)
{
    if (!IsLivePosition(iPos))
        return false;
    ElementRecord& r = (*m_pIndex)[iPos];
    // Replacing the content would wipe out child elements whose records remain, so an element with
    // children is refused.
    if (r.m_iFirstChild)
        return false;
    const std::u16string escaped = EncodeEntities(sText, false);
    const int tagEnd = r.m_iStart + r.m_iStartTagLength;
    int from;
    int length;
    std::u16string insert;
    if (IsEntirelyStartTag(iPos))
    {
        const std::u16string name(ScannedNameView(iPos));
        if (r.m_uFlags & XMLREC_UNENDED)
        {
            from = tagEnd;
            length = 0;
            insert = escaped + u"</" + name + u">";
            r.m_uFlags &= ~XMLREC_UNENDED;
        }
        else
        {
            // For "<p/>" and "hi", the 2 characters from 2 become ">hi</p>", a shift of 5: the
            // length goes from 4 to 9, the start tag from 4 to 3, and the end tag is 4.
            from = tagEnd - 2;   // "/>" becomes ">", the text and the end tag
            length = 2;
            insert = u">" + escaped + u"</" + name + u">";
            r.m_iStartTagLength -= 1;
        }
        r.m_iEndTagLength = static_cast<int>(name.size()) + 3;
    }
    else
    {
        from = tagEnd;
        length = r.m_iStart + r.m_iLength - r.m_iEndTagLength - tagEnd;
        insert = escaped;
    }
    const int shift = static_cast<int>(insert.size()) - length;
    ReplaceText(from, length, insert);
    ElementRecord& changed = (*m_pIndex)[iPos];
    changed.m_iLength += shift;
    // The whole content was just replaced with escaped text, so a mark about the old content no
    // longer applies.
    changed.m_uFlags &= ~XMLREC_ILL_FORMED_INSIDE;
    AdjustPositions(iPos, shift, false);
    m_iDocFlags |= XMLDOC_MODIFIED;
    return true;
}

bool CXmlDocument::AddElement(const wxString& sName, const wxString& sData, int iFlags)
{
    return AddElement(std::u16string_view(XmlToU16(sName)), std::u16string_view(XmlToU16(sData)), iFlags);
}

bool CXmlDocument::AddElement(std::u16string_view sName, std::u16string_view sData, int iFlags)
{
    // An empty index has no record 0, which top-level elements need as their parent.
    if (!IsAcceptableName(sName) || m_pIndex->Size() == 0)
        return false;
    const int parent = m_iPosParent;
    if ((parent && !IsLivePosition(parent)) || (m_iPos && !IsLivePosition(m_iPos)))
        return false;
    // Taken before the text changes, so running out of records leaves the document as it was.
    // References to records are fetched only afterwards, since growing the index can move them.
    const int pos = AllocateRecord();
    if (!pos)
        return false;
    std::u16string text = u"<";
    text += sName;
    text += u"/>";
    const int length = static_cast<int>(text.size());
    const int current = m_iPos;
    int newStart = 0;
    const int shift = InsertNodeText(std::move(text), parent, current, iFlags, newStart);

    ElementIndex& index = *m_pIndex;
    ElementRecord& r = index[pos];
    r.m_iStart = newStart;
    r.m_iLength = length;
    r.m_iStartTagLength = length;
    r.m_iEndTagLength = 0;
    r.m_uFlags = 0;
    // Without a current element the text went in at the end of the parent, so the record must
    // follow the last child, found through the first child's back link. It stays 0 if there are no
    // children.
    int after = current;
    if (!after && index[parent].m_iFirstChild)
        after = index[index[parent].m_iFirstChild].m_iPrevSibling;
    LinkElement(parent, after, pos);
    // Must follow LinkElement, because the walk reaches later siblings and ancestors through the
    // new record's links.
    AdjustPositions(pos, shift, false);

    m_iPos = pos;
    m_iPosChild = 0;
    m_iNodeKind = XML_NODE_ELEMENT;
    m_iNodeOffset = 0;
    m_iNodeLength = 0;
    // The element was written as "<name/>"; SetElementData opens it and shifts what follows a
    // second time.
    if (!sData.empty())
        SetElementData(pos, sData);
    return true;
}

// Whitespace after the element goes with it when a tag or the end of the text follows: removing
// the first element of "<a/>\r\n<b/>" cuts 6 characters. Returns the previous sibling or 0.
int CXmlDocument::RemoveElement(int iPos)
{
    if (!IsLivePosition(iPos))
        return 0;
    const ElementRecord& r = (*m_pIndex)[iPos];
    const int from = r.m_iStart;
    int end = r.m_iStart + r.m_iLength;
    const int textLength = static_cast<int>(m_sDoc.size());
    int q = end;
    while (q < textLength && IsXmlWhitespace(m_sDoc[q]))
        ++q;
    if (q == textLength || m_sDoc[q] == u'<')
        end = q;
    ReplaceText(from, end - from, u"");
    m_iDocFlags |= XMLDOC_MODIFIED;
    // Has to run before UnlinkElement clears the sibling links it walks. Descendants are skipped
    // because their records are about to be released.
    AdjustPositions(iPos, -(end - from), true);
    const int previous = UnlinkElement(iPos);
    ReleaseSubtree(iPos);

    // Navigation must not keep a released record.
    if (m_iPosParent && !IsLivePosition(m_iPosParent))
        ResetPosition();
    if (m_iPos && !IsLivePosition(m_iPos))
    {
        m_iPos = 0;
        m_iNodeKind = 0;
    }
    if (m_iPosChild && !IsLivePosition(m_iPosChild))
        m_iPosChild = 0;
    return previous;
}

void CXmlDocument::RemoveCurrentElement()
{
    if (!m_iPos || m_iNodeKind != XML_NODE_ELEMENT || !IsLivePosition(m_iPos))
        return;
    const int previous = RemoveElement(m_iPos);
    // The position steps back to the previous sibling. For a first child it becomes 0 under the
    // same parent, and AddElement would then append after the last child.
    m_iPos = previous;
    m_iPosChild = 0;
    m_iNodeOffset = 0;
    m_iNodeLength = 0;
    m_iNodeKind = previous ? XML_NODE_ELEMENT : 0;
}
