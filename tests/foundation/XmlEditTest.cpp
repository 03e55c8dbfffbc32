// Navigation by name and path, attributes, data, adding and removing elements.
#include "foundation/XmlDocument.h"

#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using xmltest::ExpectConsistentIndex;
using xmltest::ExpectIndexMatchesFreshParse;
using xmltest::Narrow;

namespace {

// The whole text of the document, so each comparison also covers the parts an edit should have
// left alone.
std::string Text(const CXmlDocument& doc) { return Narrow(doc.GetDocText()); }

TEST(XmlNavigate, FindByNameContinuesAmongSiblings)
{
    // GearBox stands in front of Gear so that a search matching only the beginning of a name would
    // stop at the wrong element.
    CXmlDocument doc{wxString("<r><GearBox/><Gear/></r>")};
    ASSERT_TRUE(doc.FindElement("r"));
    // Moves the search level into r with no child current yet; the next FindElement looks among
    // r's children.
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement("Gear"));
    const int gear = doc.GetCurrentPosition();
    EXPECT_EQ(Narrow(doc.GetNodeName()), "Gear");
    // The search goes on behind the current element, so the Gear already found isn't found again.
    // A search that fails leaves the position where it was.
    EXPECT_FALSE(doc.FindElement("Gear"));
    EXPECT_EQ(doc.GetCurrentPosition(), gear);

    // Leaving remembers the child, entering again continues there.
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_EQ(Narrow(doc.GetNodeName()), "r");
    ASSERT_TRUE(doc.EnterElement());
    EXPECT_EQ(doc.GetCurrentPosition(), gear);
    ASSERT_TRUE(doc.LeaveElement());
    // r stands at the top level, so there is no parent to go back to.
    EXPECT_FALSE(doc.LeaveElement());

    CXmlDocument empty;
    EXPECT_FALSE(empty.FindElement("r"));
    EXPECT_FALSE(empty.EnterElement());
}

TEST(XmlNavigate, Paths)
{
    CXmlDocument doc{wxString("<root><g id=\"1\"/><g id=\"2\" n=\"a&amp;b\"><c/></g><h/></root>")};
    struct PathCase
    {
        const char* path;
        const char* name;   // null: nothing found
        // An empty string stands for an element without the attribute, as for h, c and root.
        const char* id;
    };
    // Positions count from 1, so g[2] is the second g and root[0] is invalid. A path ending in
    // /@id makes the element that has the attribute current, hence the name g. Both an empty path
    // and * give the root element. After // a single name is accepted: //c works, while //root/g
    // finds nothing even though such an element exists.
    const PathCase cases[] = {
        {"/root/g[2]", "g", "2"},
        {"/root/g[@id='2']", "g", "2"},
        {"/root/g[@id=2]", "g", "2"},
        {"/root/g[@id=\"1\"]", "g", "1"},
        {"/root/g[@n='a&amp;b']", "g", "2"},
        {"/root/g[c]", "g", "2"},
        {"/root/g[@id]", "g", "1"},
        {"/root/*[3]", "h", ""},
        {"/root/g/@id", "g", "1"},
        {"//c", "c", ""},
        {"root/h", "h", ""},
        {"*", "root", ""},
        {"", "root", ""},
        {"/root/g[@x]", nullptr, nullptr},
        {"/root/g[3]", nullptr, nullptr},
        {"/g", nullptr, nullptr},
        {"//d", nullptr, nullptr},
        // invalid
        {"a b", nullptr, nullptr},
        {"root]", nullptr, nullptr},
        {"/", nullptr, nullptr},
        {"//", nullptr, nullptr},
        {"root/", nullptr, nullptr},
        {"root[1", nullptr, nullptr},
        {"//root/g", nullptr, nullptr},
        {"/root/@id/x", nullptr, nullptr},
        {"root[0]", nullptr, nullptr},
        {"root//g", nullptr, nullptr},
    };
    for (const PathCase& c : cases)
    {
        SCOPED_TRACE(c.path);
        // Each path starts with nothing current. Without this a relative path would depend on
        // where the previous case ended.
        doc.ResetPosition();
        const bool bFound = doc.FindElement(c.path);
        EXPECT_EQ(bFound, c.name != nullptr);
        if (bFound && c.name)
        {
            EXPECT_EQ(Narrow(doc.GetNodeName()), c.name);
            EXPECT_EQ(Narrow(doc.GetAttribute(doc.GetCurrentPosition(), "id")), c.id);
        }
        if (!bFound)
        {
            // Position 0 means no element is current. Paths that match nothing and paths that
            // can't be read both end there.
            EXPECT_EQ(doc.GetCurrentPosition(), 0);
        }
    }
}

TEST(XmlEdit, SetAttribute)
{
    struct AttributeCase
    {
        const char* before;
        const char* name;
        const char* value;
        const char* after;
    };
    // A new attribute goes behind the last one and in front of any blanks before the closing
    // bracket, so the two blanks in the last case stay. An existing one has only its value
    // rewritten, with double quotes whatever it had before; an attribute without a value gains
    // one. Its neighbours keep their own quotes, as c='1' does.
    const AttributeCase cases[] = {
        {"<Kelvane/>", "Version", "12.13", "<Kelvane Version=\"12.13\"/>"},
        {"<Kelvane Version=\"12.13\"/>", "Version", "1", "<Kelvane Version=\"1\"/>"},
        {"<a/>", "q", "say \"hi\" & <go>", "<a q=\"say &quot;hi&quot; &amp; &lt;go&gt;\"/>"},
        {"<a b='x' >", "b", "y", "<a b=\"y\" >"},
        {"<a b=x c=\"2\"></a>", "b", "y", "<a b=\"y\" c=\"2\"></a>"},
        {"<a b c='1'/>", "b", "v", "<a b=\"v\" c='1'/>"},
        {"<a x=\"1\"  ><b/></a>", "y", "2", "<a x=\"1\" y=\"2\"  ><b/></a>"},
    };
    for (const AttributeCase& c : cases)
    {
        SCOPED_TRACE(c.before);
        CXmlDocument doc{wxString(c.before)};
        ASSERT_TRUE(doc.FindElement("/*"));
        EXPECT_TRUE(doc.SetAttribute(doc.GetCurrentPosition(), c.name, c.value));
        EXPECT_EQ(Text(doc), c.after);
        // Reading back undoes the escaping, so the caller gets the value it set and not the
        // entities in the text.
        EXPECT_EQ(Narrow(doc.GetAttribute(doc.GetCurrentPosition(), c.name)), c.value);
        EXPECT_TRUE(doc.IsModified());
        // Most of these edits change the tag's length, so stored offsets and lengths have to move
        // with the text. Comparing with a fresh parse finds one that was left behind.
        ExpectIndexMatchesFreshParse(doc);
    }

    // Refusals change nothing.
    CXmlDocument doc{wxString("<a>t</a>")};
    // The document does have an element, but before one has been made current even a number that
    // exists is refused.
    EXPECT_FALSE(doc.SetAttribute(1, "b", "1"));   // nothing current
    ASSERT_TRUE(doc.FindElement("a"));
    // 0 stands for no element, and 7 lies beyond the records of this document.
    EXPECT_FALSE(doc.SetAttribute(0, "b", "1"));
    EXPECT_FALSE(doc.SetAttribute(7, "b", "1"));
    // A name with a blank, a bracket or nothing in it would turn into different markup once
    // written into the tag.
    EXPECT_FALSE(doc.SetAttribute(1, "b c", "1"));
    EXPECT_FALSE(doc.SetAttribute(1, "b/>", "1"));
    EXPECT_FALSE(doc.SetAttribute(1, "", "1"));
    EXPECT_EQ(Text(doc), "<a>t</a>");
    EXPECT_FALSE(doc.IsModified());
}

TEST(XmlEdit, ElementData)
{
    struct DataCase
    {
        const char* before;
        const char* path;
        const char* data;
        bool bSet;
        const char* after;
    };
    // Setting data opens an empty-element tag into a start and an end tag, even when the data is
    // empty. An element that lacks its end tag gets one right behind the data. An element with a
    // child is refused and its text left alone, since writing data would wipe out the child.
    const DataCase cases[] = {
        {"<x/>", "x", "1", true, "<x>1</x>"},
        {"<x a=\"1\"/>", "x", "", true, "<x a=\"1\"></x>"},
        {"<x>old</x>", "x", "a<b&c", true, "<x>a&lt;b&amp;c</x>"},
        {"<r><x></r>", "/r/x", "1", true, "<r><x>1</x></r>"},
        {"<x><y/></x>", "x", "1", false, "<x><y/></x>"},
    };
    for (const DataCase& c : cases)
    {
        SCOPED_TRACE(c.before);
        CXmlDocument doc{wxString(c.before)};
        ASSERT_TRUE(doc.FindElement(c.path));
        EXPECT_EQ(doc.SetElementData(doc.GetCurrentPosition(), c.data), c.bSet);
        EXPECT_EQ(Text(doc), c.after);
        // After a refusal there is no new data to read back.
        if (c.bSet)
        {
            EXPECT_EQ(Narrow(doc.GetElementData(doc.GetCurrentPosition())), c.data);
        }
        ExpectIndexMatchesFreshParse(doc);
    }

    CXmlDocument doc{wxString("<x>a &amp; b<!-- c --><![CDATA[<d>]]><?p q?></x>")};
    ASSERT_TRUE(doc.FindElement("x"));
    // The data is put together from the text, with entities decoded, and the CDATA content taken
    // literally; the comment and the processing instruction add nothing.
    EXPECT_EQ(Narrow(doc.GetElementData(doc.GetCurrentPosition())), "a & b<d>");
    CXmlDocument spaced{wxString("<x> \t1 </x>")};
    ASSERT_TRUE(spaced.FindElement("x"));
    // Blanks around the data belong to it and aren't trimmed.
    EXPECT_EQ(Narrow(spaced.GetElementData(spaced.GetCurrentPosition())), " \t1 ");
    EXPECT_EQ(Narrow(spaced.GetElementData(0)), "");
}

TEST(XmlEdit, AddElement)
{
    CXmlDocument doc{wxString("<Kelvane/>")};
    ASSERT_TRUE(doc.FindElement("Kelvane"));
    ASSERT_TRUE(doc.EnterElement());
    // Kelvane is an empty-element tag, so adding a child first has to split it into a start and an
    // end tag. The new element becomes the current one.
    ASSERT_TRUE(doc.AddElement("Gear"));
    EXPECT_EQ(Text(doc), "<Kelvane>\r\n<Gear/>\r\n</Kelvane>");
    EXPECT_EQ(Narrow(doc.GetNodeName()), "Gear");
    XmlElementInfo gear;
    ASSERT_TRUE(doc.GetElementInfo(doc.GetCurrentPosition(), gear));
    // The start tag takes 9 characters and the line break 2, so the new element begins at 11.
    EXPECT_EQ(gear.m_iStart, 11);
    ExpectIndexMatchesFreshParse(doc);

    // Next to the current element, past the whitespace in front of the next tag.
    ASSERT_TRUE(doc.AddElement("Second"));
    EXPECT_EQ(Text(doc), "<Kelvane>\r\n<Gear/>\r\n<Second/>\r\n</Kelvane>");
    ExpectIndexMatchesFreshParse(doc);

    // Into an element with empty content, and into an unended one.
    CXmlDocument empty{wxString("<p></p>")};
    ASSERT_TRUE(empty.FindElement("p"));
    ASSERT_TRUE(empty.EnterElement());
    ASSERT_TRUE(empty.AddElement("a"));
    EXPECT_EQ(Text(empty), "<p>\r\n<a/>\r\n</p>");
    ExpectIndexMatchesFreshParse(empty);

    // The unended p has no content of its own: q was handed up to r as p's sibling. So the added
    // element and the end tag made for p land between p's start tag and q.
    CXmlDocument unended{wxString("<r><p><q/></r>")};
    ASSERT_TRUE(unended.FindElement("/r/p"));
    ASSERT_TRUE(unended.EnterElement());
    ASSERT_TRUE(unended.AddElement("a", wxString(), XML_ADD_NO_LINE_BREAKS));
    EXPECT_EQ(Text(unended), "<r><p><a/></p><q/></r>");
    ExpectIndexMatchesFreshParse(unended);

    // At the top level with nothing current and no line breaks: appended as it is.
    CXmlDocument top{wxString("<a/>")};
    ASSERT_TRUE(top.AddElement("b", wxString(), XML_ADD_NO_LINE_BREAKS));
    EXPECT_EQ(Text(top), "<a/><b/>");
    // The add succeeds although it gives the document a second root: AddElement keeps the index
    // right, not the document well formed.
    EXPECT_FALSE(top.IsWellFormedDocument());
    ExpectIndexMatchesFreshParse(top);

    // The end tag made for an opened element repeats its whole name.
    CXmlDocument odd{wxString("<a;b x='1'/>")};
    ASSERT_TRUE(odd.FindElement("*"));
    ASSERT_TRUE(odd.EnterElement());
    ASSERT_TRUE(odd.AddElement("c"));
    EXPECT_EQ(Text(odd), "<a;b x='1'>\r\n<c/>\r\n</a;b>");
    EXPECT_TRUE(odd.IsWellFormedDocument());
    ExpectIndexMatchesFreshParse(odd);

    // With data, and refused names.
    CXmlDocument data{wxString("<r></r>")};
    ASSERT_TRUE(data.FindElement("r"));
    ASSERT_TRUE(data.EnterElement());
    // The data is escaped on its way in, as SetElementData does.
    ASSERT_TRUE(data.AddElement("e", "x&y", XML_ADD_NO_LINE_BREAKS));
    EXPECT_EQ(Text(data), "<r><e>x&amp;y</e></r>");
    // Refused names leave the text untouched: one with a blank, one with a bracket and one that
    // begins with a digit.
    EXPECT_FALSE(data.AddElement("a b"));
    EXPECT_FALSE(data.AddElement("a>"));
    EXPECT_FALSE(data.AddElement("1a"));
    EXPECT_EQ(Text(data), "<r><e>x&amp;y</e></r>");
}

TEST(XmlEdit, RemoveReusesRecords)
{
    CXmlDocument doc{wxString("<r>\r\n\t<a/>\r\n\t<b/>\r\n</r>")};
    ASSERT_TRUE(doc.FindElement("r"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement("a"));
    const int a = doc.GetCurrentPosition();
    doc.RemoveCurrentElement();
    // The blanks on one side of the element go with it, so no empty line is left where it stood.
    EXPECT_EQ(Text(doc), "<r>\r\n\t<b/>\r\n</r>");
    // The first child has no sibling in front of it, so nothing is current afterwards.
    EXPECT_EQ(doc.GetCurrentPosition(), 0);
    ExpectIndexMatchesFreshParse(doc);

    ASSERT_TRUE(doc.AddElement("c"));
    // The new element takes over the number freed by the removed one. A number kept across a
    // removal may therefore name a different element later. With nothing current, the element was
    // added behind the last child.
    EXPECT_EQ(doc.GetCurrentPosition(), a);
    EXPECT_EQ(Text(doc), "<r>\r\n\t<b/>\r\n<c/>\r\n</r>");
    ExpectIndexMatchesFreshParse(doc);

    // Removing the last child makes the previous one current; text after it stays.
    doc.RemoveCurrentElement();
    EXPECT_EQ(Narrow(doc.GetNodeName()), "b");
    EXPECT_EQ(Text(doc), "<r>\r\n\t<b/>\r\n</r>");
    CXmlDocument withText{wxString("<r><a><x/></a> tail<b/></r>")};
    ASSERT_TRUE(withText.FindElement("/r/a"));
    // The child x goes along with a. Text follows the element here, so the blank in front of that
    // text stays.
    withText.RemoveCurrentElement();
    EXPECT_EQ(Text(withText), "<r> tail<b/></r>");
    ExpectIndexMatchesFreshParse(withText);
    // Neither 0 nor a number beyond the records is an error: the call returns 0.
    EXPECT_EQ(withText.RemoveElement(0), 0);
    EXPECT_EQ(withText.RemoveElement(99), 0);
}

TEST(XmlNavigate, NodesUnderAnElement)
{
    CXmlDocument doc{wxString("<r>text<!--c--><a/>\n<?p?></x></r>")};
    ASSERT_TRUE(doc.FindElement("r"));
    ASSERT_TRUE(doc.EnterElement());
    std::vector<int> kinds;
    // FindNextNode returns 0 after the last node. The bound of 20 keeps a search that never ends
    // from hanging the test.
    for (int kind = doc.FindNextNode(); kind && kinds.size() < 20; kind = doc.FindNextNode())
        kinds.push_back(kind);
    EXPECT_EQ(kinds, (std::vector<int>{XML_NODE_TEXT, XML_NODE_COMMENT, XML_NODE_ELEMENT, XML_NODE_WHITESPACE,
                                       XML_NODE_PROCESSING_INSTRUCTION, XML_NODE_LONE_END_TAG}));
    // The nodes behind a aren't elements and don't take its place as the current element.
    EXPECT_EQ(Narrow(doc.GetNodeName()), "a");
}

// Random edits on a small document: after each, the index equals a fresh parse of the text.
TEST(XmlEdit, RandomEditsMatchFreshParse)
{
    // A fixed seed makes a failure come back on the next run.
    std::mt19937 rng(7);
    const char* names[] = {"a", "bb", "c", "Gear"};
    for (int round = 0; round < 200; ++round)
    {
        CXmlDocument doc{wxString("<?xml version=\"1.0\"?>\n<r>\n\t<a/>\n\t<bb x='1'>t</bb>\n</r>\n")};
        // The steps work on the same document, so each edit meets the records reused and the
        // offsets shifted by those before it.
        for (int step = 0; step < 25; ++step)
        {
            const int op = static_cast<int>(rng() % 7);
            switch (op)
            {
            case 0:
                doc.ResetPosition();
                // The reset before this lets the search start from the top; a name that no longer
                // exists simply leaves nothing current.
                doc.FindElement(wxString("//") + names[rng() % 4]);
                break;
            case 1:
                doc.EnterElement();
                break;
            case 2:
                doc.LeaveElement();
                break;
            // Results are ignored throughout, because a refused edit is a valid step too: the
            // index has to match the text either way.
            case 3:
                doc.AddElement(names[rng() % 4], wxString(), (rng() % 2) ? XML_ADD_NO_LINE_BREAKS : 0);
                break;
            case 4:
                doc.RemoveCurrentElement();
                break;
            case 5:
                // The position may be 0 here, which exercises the refusal.
                doc.SetAttribute(doc.GetCurrentPosition(), "v", wxString::Format("%u", static_cast<unsigned>(rng() % 1000)));
                break;
            case 6:
                // The first value leaves the element empty, the second needs escaping and makes
                // the text longer than the data.
                doc.SetElementData(doc.GetCurrentPosition(), (rng() % 2) ? "" : "d<&>");
                break;
            }
            ExpectIndexMatchesFreshParse(doc);
            // Once the index is wrong, the later steps would only repeat the failure.
            if (HasFailure())
                return;
        }
    }
}

}
