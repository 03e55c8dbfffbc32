// Parsing into the element index: the result log, the repairs, entities and hostile input.
#include "foundation/XmlDocument.h"
#include "foundation/XmlDocumentToken.h"

#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using xmltest::ExpectConsistentIndex;
using xmltest::Narrow;

namespace {

// Widens byte by byte, which is right for ASCII only; texts with other characters are written as
// u"" literals instead.
std::u16string U(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A text, the verdict on it and the exact result log, with the records in the order they are
// written. Offsets count characters from the start of the text.
struct ParseCase
{
    const char* text;
    bool bWellFormed;
    // An empty log doesn't mean well formed: the empty text gives no record and is still refused.
    const char* log;
};

// text                                   well formed  result log
const ParseCase kParseCases[] = {
    {"", false, ""},
    {"<a/>", true, ""},
    {"<?xml version=\"1.0\"?>\n<r a=\"&amp;\"><b>1 &lt; 2</b><![CDATA[<x>]]><!-- <y> --><?pi <z>?></r>\n", true, ""},
    {"<a>text</a >", true, ""},
    {"<a=b></a>", true, ""},
    {"<a t='x>y'/>", true, ""},
    {"<!DOCTYPE r [<!ENTITY e 'v'>]><r/>", true, ""},
    {"<!DOCTYPE r [<x>]><r/>", true, ""},                      // the doctype's record waits for an error
    {"<a><b></a>", false, "<unended_start_tag tagname=\"b\" offset=\"3\" offset2=\"7\"/>"},
    {"<a></A>", false, "<lone_end_tag tagname=\"A\" offset=\"3\"/><unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"7\"/>"},
    {"</x><a/>", false, "<lone_end_tag tagname=\"x\" offset=\"0\"/>"},
    {"<a/><b/>", false, "<root_has_sibling/>"},
    {"<!-- c -->", false, "<no_root_element/>"},
    {"<a t=x/>", false, "<unended_start_tag tagname=\"a\" offset=\"0\" offset2=\"8\"/>"},
    {"<1>", false, "<first_tag_syntax offset=\"0\"/><no_root_element/>"},
    {"<!x>", false, "<exclamation_tag_syntax offset=\"0\"/><no_root_element/>"},
    {"<a", false, "<unterminated_tag_syntax type=\"start_tag\" offset=\"0\"/><no_root_element/>"},
    {"<", false, "<unterminated_tag_syntax type=\"tag\" offset=\"0\"/><no_root_element/>"},
    {"<r><!-- x</r>", false,
     "<unterminated_tag_syntax type=\"comment\" offset=\"3\"/><unended_start_tag tagname=\"r\" offset=\"0\" offset2=\"13\"/>"},
    {"<r><!---></r>", false,
     "<unterminated_tag_syntax type=\"comment\" offset=\"3\"/><unended_start_tag tagname=\"r\" offset=\"0\" offset2=\"13\"/>"},
    {"<r><![CDATA[x</r>", false,
     "<unterminated_tag_syntax type=\"cdata_section\" offset=\"3\"/><unended_start_tag tagname=\"r\" offset=\"0\" offset2=\"17\"/>"},
    {"<r><?pi</r>", false,
     "<unterminated_tag_syntax type=\"processing_instruction\" offset=\"3\"/><unended_start_tag tagname=\"r\" offset=\"0\" offset2=\"11\"/>"},
    {"<r></r", false,
     "<unterminated_tag_syntax type=\"end_tag\" offset=\"3\"/><unended_start_tag tagname=\"r\" offset=\"0\" offset2=\"6\"/>"},
    {"<r a=\"x></r>", false,
     "<unterminated_tag_syntax type=\"start_tag\" offset=\"0\"/><no_root_element/>"},
    {"<!DOCTYPE r [<!ENTITY e 'v>]><r/>", false,
     "<unterminated_tag_syntax type=\"document_type\" offset=\"0\"/><no_root_element/>"},
    {"<r><!-x --></r>", false, "<comment_tag_syntax offset=\"3\"/>"},
    {"<r><![x]]></r>", false, "<cdata_section_syntax offset=\"3\"/>"},
    {"<r>< b/></r>", false, "<first_tag_syntax offset=\"3\"/>"},
    {"<!DOCTYPE r [<x>]><r/><1>", false, "<doctype_tag_syntax offset=\"0\"/><first_tag_syntax offset=\"22\"/>"},
};

TEST(XmlParse, ResultLogAndWellFormedness)
{
    // Some of the less obvious cases: in <a t=x/> the slash belongs to the unquoted value, so a
    // stays open and is reported with offset2 8, the end of the text. Names differ by case, so
    // </A> doesn't close <a>. A doctype with odd content is no error by itself; its record
    // appears, in front of the others, only once something else is wrong. In the last case the
    // doctype takes 18 characters and <r/> 4, which puts the bad tag at 22.
    for (const ParseCase& c : kParseCases)
    {
        SCOPED_TRACE(c.text);
        CXmlDocument doc{wxString::FromUTF8(c.text)};
        EXPECT_EQ(doc.IsWellFormedDocument(), c.bWellFormed);
        EXPECT_EQ(Narrow(doc.GetResultLog()), c.log);
        // Repairs are made in the index only; the text stays as it was given, even when it is
        // broken.
        EXPECT_EQ(Narrow(doc.GetDocText()), c.text);
        ExpectConsistentIndex(doc);
    }
}

// Pins how the parser describes elements whose end tag is missing. Records are numbered from 1 in
// the order of the start tags, so the literal numbers below name a, b and c.
TEST(XmlParse, RecordsOfRepairedElements)
{
    XmlElementInfo a, b, c;
    {
        CXmlDocument doc{wxString("<a/>")};
        ASSERT_TRUE(doc.GetElementInfo(1, a));
        EXPECT_EQ(a.m_iStart, 0);
        EXPECT_EQ(a.m_iLength, 4);
        // An empty-element tag is its own start tag: that length equals the whole length, and the
        // end tag has none.
        EXPECT_EQ(a.m_iStartTagLength, 4);
        EXPECT_EQ(a.m_iEndTagLength, 0);
    }
    {
        CXmlDocument doc{wxString("<a><b></a>")};
        ASSERT_TRUE(doc.GetElementInfo(1, a));
        ASSERT_TRUE(doc.GetElementInfo(2, b));
        EXPECT_EQ(a.m_iLength, 10);
        EXPECT_EQ(a.m_iEndTagLength, 4);
        // An unended element shrinks to its start tag, 3 characters here, while a covers all 3 + 3
        // + 4 = 10.
        EXPECT_EQ(b.m_iLength, 3);
        EXPECT_TRUE(b.m_uFlags & XMLREC_UNENDED);
    }
    {
        // c is handed up: it follows b as a's child.
        CXmlDocument doc{wxString("<a><b><c/></a>")};
        ASSERT_TRUE(doc.GetElementInfo(1, a));
        ASSERT_TRUE(doc.GetElementInfo(2, b));
        ASSERT_TRUE(doc.GetElementInfo(3, c));
        // The chain under a is 2, then 3. b keeps no child, and c's parent and previous sibling
        // are rewritten to fit its new place.
        EXPECT_EQ(a.m_iFirstChild, 2);
        EXPECT_EQ(b.m_iNextSibling, 3);
        EXPECT_EQ(b.m_iFirstChild, 0);
        EXPECT_EQ(c.m_iParent, 1);
        EXPECT_EQ(c.m_iPrevSibling, 2);
        ExpectConsistentIndex(doc);
    }
    {
        // Nested unended elements flatten in document order; their ill-formed marks go upwards.
        CXmlDocument doc{wxString("<r><a><x/><b><y/><1><c><z/></r>")};
        EXPECT_FALSE(doc.IsWellFormedDocument());
        std::vector<std::string> children;
        XmlElementInfo r;
        ASSERT_TRUE(doc.GetElementInfo(1, r));
        EXPECT_TRUE(r.m_uFlags & XMLREC_ILL_FORMED_INSIDE);
        // Follows the sibling links; 0 ends the chain.
        for (int p = r.m_iFirstChild; p;)
        {
            children.push_back(Narrow(doc.GetElementName(p)));
            XmlElementInfo e;
            ASSERT_TRUE(doc.GetElementInfo(p, e));
            // A child that has given up its content must not keep a mark for something that is no
            // longer inside it.
            EXPECT_FALSE(e.m_uFlags & XMLREC_ILL_FORMED_INSIDE);
            p = e.m_iNextSibling;
        }
        EXPECT_EQ(children, (std::vector<std::string>{"a", "x", "b", "y", "c", "z"}));
        ExpectConsistentIndex(doc);
    }
}

// Tests the scanner alone, below the level where tags are paired up. It reports single nodes, so
// an end tag is a node of its own, while a doctype with its bracketed part is one node.
TEST(XmlParse, ScannerNodeKinds)
{
    struct ScanCase
    {
        const char* text;
        std::vector<int> kinds;
        // Whether the first node is marked as an empty element; the later nodes aren't looked at
        // for this.
        bool bFirstEmpty;
    };
    // An unquoted value takes the slash with it, so <a t=x/> isn't empty but <a t=x /> is. The end
    // of a processing instruction can't share its question mark with the start, so <?>x?> is one
    // node. An error takes in as little as it can: in <<a/> only the first bracket, so the element
    // behind it is still found. Quotes count even in a broken tag, so the bracket inside q='>'
    // doesn't end it.
    const ScanCase cases[] = {
        {"<!DOCTYPE r [<!ENTITY e 'v'>]><r/>", {XML_NODE_DOCUMENT_TYPE, XML_NODE_ELEMENT}, false},
        {" \t<a>x</a>", {XML_NODE_WHITESPACE, XML_NODE_ELEMENT, XML_NODE_TEXT, XML_SCAN_END_TAG}, false},
        {"<a t='x>y'/>", {XML_NODE_ELEMENT}, true},
        {"<a t=x/>", {XML_NODE_ELEMENT}, false},
        {"<a t=x />", {XML_NODE_ELEMENT}, true},
        {"<a t = \"/\"/>", {XML_NODE_ELEMENT}, true},
        {"<?xml version='1.0'?>", {XML_NODE_PROCESSING_INSTRUCTION}, false},
        {"<?>x?>", {XML_NODE_PROCESSING_INSTRUCTION}, false},
        {"<![CDATA[a]]>b", {XML_NODE_CDATA_SECTION, XML_NODE_TEXT}, false},
        {"<!---->", {XML_NODE_COMMENT}, false},
        {"<<a/>", {XML_SCAN_ERROR, XML_NODE_ELEMENT}, false},
        {"<1 q='>'>x", {XML_SCAN_ERROR, XML_NODE_TEXT}, false},
    };
    for (const ScanCase& c : cases)
    {
        SCOPED_TRACE(c.text);
        const std::u16string text = U(c.text);
        XmlToken token(text, 0);
        XmlNodeRecord node;
        std::vector<int> kinds;
        bool bFirstEmpty = false;
        // A scanner that stopped moving forward would otherwise loop here without end.
        for (int guard = 0; guard < 100; ++guard)
        {
            // ScanNode begins at m_iStart and doesn't move it on by itself; the caller has to set
            // it to where the last node ended.
            token.m_iStart = token.m_iNext;
            const int kind = CXmlDocument::ScanNode(token, node);
            if (kind == XML_SCAN_END_OF_TEXT)
                break;
            if (kinds.empty())
                bFirstEmpty = (node.m_iFlags & XMLNODE_EMPTY_ELEMENT) != 0;
            kinds.push_back(kind);
            // A node without length would leave the next scan at the same place.
            EXPECT_GT(node.m_iLength, 0);
        }
        EXPECT_EQ(kinds, c.kinds);
        EXPECT_EQ(bFirstEmpty, c.bFirstEmpty);
    }
}

TEST(XmlParse, Entities)
{
    // What can't be decoded is kept as written: the unknown names, character 0, the lone surrogate
    // D800 and the reference without a semicolon. Names are case-sensitive, so agrave and Agrave
    // give different letters. 1F600 lies beyond 16 bits and becomes two units.
    const std::u16string in = u"&lt;&#65;&#x42;&eacute;&bogus;&#0;&agrave;&Agrave;&#x1F600;&#xD800;&amp&toolongname;";
    EXPECT_EQ(CXmlDocument::DecodeEntities(in.data(), static_cast<int>(in.size())),
              u"<AB\u00E9&bogus;&#0;\u00E0\u00C0\U0001F600&#xD800;&amp&toolongname;");
    // The flag decides about quotes and apostrophes: they are escaped with true, as a quoted
    // attribute value needs, and left alone with false.
    EXPECT_EQ(CXmlDocument::EncodeEntities(std::u16string_view(u"a<b>&\"'"), false), u"a&lt;b&gt;&amp;\"'");
    EXPECT_EQ(CXmlDocument::EncodeEntities(std::u16string_view(u"a<b>&\"'"), true), u"a&lt;b&gt;&amp;&quot;&apos;");
    // Every named entity reads back as what it names.
    const char* names[] = {"nbsp", "yuml", "OElig", "fnof", "Omega", "thetasym", "euro", "alefsym", "hArr", "sdot",
                           "rang", "diams", "apos", "quot"};
    for (const char* name : names)
    {
        const std::u16string ref = u"&" + U(name) + u";";
        const std::u16string out = CXmlDocument::DecodeEntities(ref.data(), static_cast<int>(ref.size()));
        // Each of these names stands for a character of one UTF-16 unit; a name that isn't known
        // would come back as the longer reference.
        EXPECT_EQ(out.size(), 1u) << name;
        EXPECT_NE(out, ref) << name;
    }
}

TEST(XmlParse, LogRecordNamesAndLimit)
{
    struct LogCase
    {
        // The flags choose the attribute names. Without any, the text goes under tagname and the
        // first number under offset.
        int flags;
        bool bText;
        int number;
        int number2;
        const char* expected;
    };
    // A number of -1 is left out, except with XMLLOG_N, where -1 is written as a real value. The
    // second number goes under offset2 whatever the flags are.
    const LogCase cases[] = {
        {0, true, 5, -1, "<rec tagname=\"t&quot;\" offset=\"5\"/>"},
        {0, false, -1, -1, "<rec/>"},
        {0, false, -1, 9, "<rec offset2=\"9\"/>"},
        {XMLLOG_TYPE | XMLLOG_N, true, -1, -1, "<rec type=\"t&quot;\" n=\"-1\"/>"},
        {XMLLOG_ENCODING | XMLLOG_LENGTH, true, 3, -1, "<rec encoding=\"t&quot;\" length=\"3\"/>"},
        {XMLLOG_MSG | XMLLOG_COUNT, true, 2, 4, "<rec msg=\"t&quot;\" count=\"2\" offset2=\"4\"/>"},
    };
    for (const LogCase& c : cases)
    {
        std::u16string log;
        CXmlDocument::AddLogRecord(log, u"rec", c.bText ? std::optional<std::u16string_view>(u"t\"") : std::nullopt,
                                   c.flags, c.number, c.number2);
        EXPECT_EQ(Narrow(XmlFromU16(log)), c.expected);
    }

    // Adding to the first existing record of that name.
    std::u16string log = u"<a/><read encoding=\"\" length=\"4\"/><read/>";
    // Fills the empty encoding of the first read record and leaves the second one alone. Its
    // length stays 4, because the number -1 gives nothing to add.
    CXmlDocument::AddLogRecord(log, u"read", std::u16string_view(u"UTF-8"), XMLLOG_ADD_TO_EXISTING | XMLLOG_ENCODING, -1);
    EXPECT_EQ(Narrow(XmlFromU16(log)), "<a/><read encoding=\"UTF-8\" length=\"4\"/><read/>");
    // With no record of that name there is nothing to add to, and no new record is made.
    CXmlDocument::AddLogRecord(log, u"none", std::nullopt, XMLLOG_ADD_TO_EXISTING, 1);
    EXPECT_EQ(Narrow(XmlFromU16(log)), "<a/><read encoding=\"UTF-8\" length=\"4\"/><read/>");

    // The size is checked before a record is added, not after. At 999 the four characters of <x/>
    // still go in and carry the log to 1003; the next record is then dropped. So the log may pass
    // the limit by one record, but not by more.
    std::u16string full(999, u' ');
    CXmlDocument::AddLogRecord(full, u"x", std::nullopt, 0, -1);
    EXPECT_EQ(full.size(), 999u + 4u);
    CXmlDocument::AddLogRecord(full, u"y", std::nullopt, 0, -1);
    EXPECT_EQ(full.size(), 999u + 4u);

    // A badly broken text stops adding records.
    std::string broken;
    for (int i = 0; i < 5000; ++i)
        broken += "<1>";
    CXmlDocument doc{wxString(broken)};
    EXPECT_FALSE(doc.IsWellFormedDocument());
    // 5000 broken tags would give far more text than this without the limit. The bound leaves room
    // for the record that crosses it.
    EXPECT_LT(doc.GetResultLogU16().size(), 1100u);
}

// ---------------------------------------------------------------------------------------------
// Hostile input: each finishes quickly, reports false where it is broken, and leaves an index
// that describes the text.

TEST(XmlParse, DeepNestingUnclosed)
{
    std::u16string text;
    for (int i = 0; i < 200000; ++i)
        text += u"<a>";
    CXmlDocument doc(text);
    EXPECT_FALSE(doc.IsWellFormedDocument());
    EXPECT_LT(doc.GetResultLogU16().size(), 1100u);
    ExpectConsistentIndex(doc);
}

// The well-formed counterpart: every level is closed, so pairing the tags and following the index
// must cope with the depth without any repair.
TEST(XmlParse, DeepNestingClosedAndFormatted)
{
    std::u16string text;
    const int depth = 100000;
    for (int i = 0; i < depth; ++i)
        text += u"<a>";
    for (int i = 0; i < depth; ++i)
        text += u"</a>";
    CXmlDocument doc(text);
    EXPECT_TRUE(doc.IsWellFormedDocument());
    ExpectConsistentIndex(doc);
    // Indenting this deep would be quadratic: the text comes back as it was.
    EXPECT_EQ(doc.FormatDocU16(17), text);
}

// None of the end tags matches an open element. Comparing each with all the open ones would take
// 50000 times 50000 steps, so this test also guards the time needed for a lone end tag.
TEST(XmlParse, StrayEndTagsInsideDeepNesting)
{
    std::u16string text;
    for (int i = 0; i < 50000; ++i)
        text += u"<a>";
    for (int i = 0; i < 50000; ++i)
        text += u"</b>";
    CXmlDocument doc(text);
    EXPECT_FALSE(doc.IsWellFormedDocument());
    EXPECT_LT(doc.GetResultLogU16().size(), 1100u);
}

TEST(XmlParse, HugeAttributeAndName)
{
    // 8 << 20 is 8388608 characters, used once as a value and once as a name.
    const std::u16string big(8 << 20, u'x');
    CXmlDocument doc(u"<r a=\"" + big + u"\"><" + big + u"/></r>");
    EXPECT_TRUE(doc.IsWellFormedDocument());
    ASSERT_TRUE(doc.FindElement(u"r"));
    // The value comes back at full length, not cut at some buffer size.
    EXPECT_EQ(doc.GetAttribute(doc.GetCurrentPosition(), "a").length(), big.size());
    // Takes about eight million characters out in front of the second element, whose offsets have
    // to follow.
    EXPECT_TRUE(doc.SetAttribute(doc.GetCurrentPosition(), u"a", u"small"));
    ExpectConsistentIndex(doc);

    // Unterminated, with a huge name in the log: the log stays small.
    CXmlDocument broken(u"<r a=\"" + big);
    EXPECT_FALSE(broken.IsWellFormedDocument());
    // The name of a lone end tag goes into the log, so a name this long has to be cut there for
    // the bound below to hold.
    CXmlDocument lone(u"<r></" + big + u"></r>");
    EXPECT_FALSE(lone.IsWellFormedDocument());
    EXPECT_LT(lone.GetResultLogU16().size(), 1100u);
}

TEST(XmlParse, ManyElementsSpanSegments)
{
    std::u16string text = u"<r>";
    for (int i = 0; i < 150000; ++i)
        text += u"<g/>";
    text += u"</r>";
    CXmlDocument doc(text);
    EXPECT_TRUE(doc.IsWellFormedDocument());
    // r and its 150000 children; the count may be higher but not lower.
    EXPECT_GE(doc.GetRecordCount(), 150001);
    ExpectConsistentIndex(doc);
    ASSERT_TRUE(doc.FindElement(u"r"));
    ASSERT_TRUE(doc.EnterElement());
    // A position as high as the number of children, so the search has to run through the whole
    // sibling chain.
    ASSERT_TRUE(doc.FindElement(u"g[150000]"));
    XmlElementInfo last;
    ASSERT_TRUE(doc.GetElementInfo(doc.GetCurrentPosition(), last));
    // <r> takes 3 characters and each <g/> 4, with 149999 of them in front of the last one.
    EXPECT_EQ(last.m_iStart, 3 + 4 * 149999);
}

TEST(XmlParse, RandomTextsKeepTheIndexSound)
{
    const char alphabet[] = "<<<<>>>///!!?" "?--[[]]CDAENT==\"\"'' \n\tab&;#x1\\";
    std::mt19937 rng(12345);
    // The range includes both ends and sizeof counts the closing zero, so the last usable index is
    // the size minus 2.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof(alphabet)) - 2);
    // A length of 0 is possible, so the empty text is tried too.
    std::uniform_int_distribution<int> length(0, 120);
    for (int round = 0; round < 4000; ++round)
    {
        std::u16string text;
        const int n = length(rng);
        for (int i = 0; i < n; ++i)
            text.push_back(static_cast<char16_t>(alphabet[pick(rng)]));
        CXmlDocument doc(text);
        ExpectConsistentIndex(doc);
        // Laying a well-formed text out again keeps it well formed, with the same elements.
        const std::u16string formatted = doc.FormatDocU16(17);
        if (doc.IsWellFormedDocument())
        {
            CXmlDocument again(formatted);
            EXPECT_TRUE(again.IsWellFormedDocument()) << Narrow(XmlFromU16(formatted));
            EXPECT_EQ(xmltest::Spans(again).size(), xmltest::Spans(doc).size());
        }
        // Walking every node under the top level ends.
        int steps = 0;
        // A text has at most 120 characters, so 1000 steps are far more than its nodes could need.
        // Reaching the bound means the walk doesn't end.
        while (doc.FindNextNode() && steps < 1000)
            ++steps;
        ASSERT_LT(steps, 1000) << Narrow(XmlFromU16(text));
        if (HasFailure())
        {
            // The consistency checks don't print their input, so the text that failed is added
            // here, and the loop stops at the first one.
            ADD_FAILURE() << Narrow(XmlFromU16(text));
            break;
        }
    }
}

}
