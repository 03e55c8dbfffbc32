/*
 * Walks the element index of a parsed document by its child and sibling links and holds what it
 * finds against the text. One check follows the links from record 0 and tests offsets, tag lengths
 * and back links. A second flattens the index into a list in document order, so that an edited
 * document can be compared with a new parse of its own text. That comparison runs the link check
 * first, then matches the two lists entry by entry. Failures are reported through gtest, with
 * UTF-8 copies of names and text in the messages.
 */
#pragma once
// Checks shared by the XML document tests: the element index must always describe the text.
#include "foundation/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace xmltest {

inline std::string Narrow(const wxString& s) { return s.utf8_string(); }

// Every element reachable from record 0 starts at a "<", lies inside its parent's content and
// after its previous sibling, and the sibling links agree both ways.
inline void ExpectConsistentIndex(const CXmlDocument& doc)
{
    const std::u16string& text = doc.GetDocTextU16();
    XmlElementInfo root;
    if (!doc.GetElementInfo(0, root))
    {
        // Having no record 0 is accepted only when there is no text at all.
        EXPECT_TRUE(text.empty());
        return;
    }
    EXPECT_EQ(root.m_iLength, static_cast<int>(text.size()));
    std::vector<int> pending{0};
    size_t visited = 0;
    while (!pending.empty())
    {
        const int parent = pending.back();
        pending.pop_back();
        XmlElementInfo p;
        ASSERT_TRUE(doc.GetElementInfo(parent, p)) << "parent " << parent;
        // Record 0 has no tags of its own, so its content is the whole text. For a in
        // "<a><b/></a>" the start is 0, the length 11 and the tags 3 and 4, which gives content
        // from 3 to 7.
        const int contentFrom = parent ? p.m_iStart + p.m_iStartTagLength : 0;
        const int contentTo = parent ? p.m_iStart + p.m_iLength - p.m_iEndTagLength : static_cast<int>(text.size());
        if (parent && p.m_iLength == p.m_iStartTagLength)
        {
            EXPECT_EQ(p.m_iFirstChild, 0) << "element " << parent << " is all start tag yet has children";
        }
        int previous = 0;
        int prevEnd = contentFrom;
        for (int cur = p.m_iFirstChild; cur;)
        {
            // The count runs over the whole walk, so links that form a loop end in a failure
            // instead of a hang.
            ASSERT_LT(++visited, 10000000u);
            XmlElementInfo e;
            ASSERT_TRUE(doc.GetElementInfo(cur, e)) << "element " << cur;
            EXPECT_EQ(e.m_iParent, parent) << "element " << cur;
            // These two bounds must stop the check, because the next line indexes the text with
            // the value.
            ASSERT_GE(e.m_iStart, 0);
            ASSERT_LT(e.m_iStart, static_cast<int>(text.size()));
            EXPECT_EQ(text[static_cast<size_t>(e.m_iStart)], u'<') << "element " << cur << " at " << e.m_iStart;
            EXPECT_GE(e.m_iStart, prevEnd) << "element " << cur;
            EXPECT_LE(e.m_iStart + e.m_iLength, contentTo) << "element " << cur;
            EXPECT_GT(e.m_iStartTagLength, 0);
            EXPECT_LE(e.m_iStartTagLength + e.m_iEndTagLength, e.m_iLength);
            EXPECT_EQ((e.m_uFlags & XMLREC_FIRST_CHILD) != 0, previous == 0) << "element " << cur;
            // The first child's back link does not name a sibling before it; it is checked after
            // the loop.
            if (previous)
            {
                EXPECT_EQ(e.m_iPrevSibling, previous) << "element " << cur;
            }
            prevEnd = e.m_iStart + e.m_iLength;
            pending.push_back(cur);
            previous = cur;
            cur = e.m_iNextSibling;
        }
        if (p.m_iFirstChild)
        {
            // The first child's previous link wraps round to the last child, which gives the end
            // of the list without a walk.
            XmlElementInfo first;
            ASSERT_TRUE(doc.GetElementInfo(p.m_iFirstChild, first));
            EXPECT_EQ(first.m_iPrevSibling, previous) << "last child of " << parent;
        }
    }
}

}

namespace xmltest {

// The defaulted comparison covers the name, the four offsets and lengths, and the parent's place
// in the list. Top-level elements have parent -1.
struct ElementSpan
{
    std::string name;
    int start, length, startTag, endTag, parentIndex;
    bool operator==(const ElementSpan&) const = default;
};

// The elements in document order with their spans, parents given by their place in the list.
inline std::vector<ElementSpan> Spans(const CXmlDocument& doc)
{
    std::vector<ElementSpan> out;
    std::vector<std::pair<int, int>> pending;   // position, parent's index in out
    XmlElementInfo root;
    if (!doc.GetElementInfo(0, root))
        return out;
    std::vector<int> kids;
    // Children are gathered forwards and stacked backwards, so the first child is popped first and
    // its subtree is finished before its next sibling. That is what makes the list come out in
    // document order.
    auto pushChildren = [&](int first, int parentIndex) {
        kids.clear();
        for (int c = first; c;)
        {
            kids.push_back(c);
            XmlElementInfo e;
            if (!doc.GetElementInfo(c, e))
                break;
            c = e.m_iNextSibling;
        }
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            pending.emplace_back(*it, parentIndex);
    };
    pushChildren(root.m_iFirstChild, -1);
    while (!pending.empty())
    {
        // Taken by value, since pop_back destroys the stacked pair.
        const auto [pos, parentIndex] = pending.back();
        pending.pop_back();
        XmlElementInfo e;
        if (!doc.GetElementInfo(pos, e))
            break;
        out.push_back({Narrow(doc.GetElementName(pos)), e.m_iStart, e.m_iLength, e.m_iStartTagLength, e.m_iEndTagLength,
                       parentIndex});
        pushChildren(e.m_iFirstChild, static_cast<int>(out.size()) - 1);
    }
    return out;
}

// An edited document's index equals the one a fresh parse of its text builds.
inline void ExpectIndexMatchesFreshParse(const CXmlDocument& doc)
{
    ExpectConsistentIndex(doc);
    CXmlDocument fresh(doc.GetDocTextU16());
    const auto a = Spans(doc);
    const auto b = Spans(fresh);
    // The loop below indexes both lists by the size of the first, so unequal sizes must end the
    // check here.
    ASSERT_EQ(a.size(), b.size()) << Narrow(doc.GetDocText());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(a[i] == b[i]) << "element " << i << " (" << a[i].name << ") in " << Narrow(doc.GetDocText());
}

}
