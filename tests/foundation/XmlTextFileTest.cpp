// Text files: byte-order marks, declared and detected encodings, conversion, safe replacement,
// and laying a document out again.
#include "foundation/XmlDocument.h"
#include "foundation/XmlDocumentTextFile.h"

#include "support/TestFolders.h"
#include "XmlTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using kvtest::ReadFileBytes;
using kvtest::TempDir;
using kvtest::WriteFileBytes;
using xmltest::Narrow;

namespace {

// Gives the log as UTF-8, so it can be compared with the plain literals in the case tables.
std::string Log(const std::u16string& log) { return Narrow(XmlFromU16(log)); }

// The bytes are a std::string because some inputs hold NULs. Those cases pass their length
// explicitly, as a plain literal would end at the first NUL.
struct ReadCase
{
    const char* label;
    std::string bytes;
    std::u16string text;
    int flags;             // byte-order bits found
    const char* log;
};

TEST(XmlTextFile, ReadsMarksEncodingsAndDetection)
{
    // Lengths in the log leave out the byte-order mark and count units of the encoding named
    // beside them. In the first case "<r>", two bytes for the accented letter and "</r>" make 9
    // bytes, which become 8 UTF-16 units. In the second, 12 bytes less a 2-byte mark are 5 units,
    // and dropping the NUL leaves the 4 of "<r/>".
    const ReadCase cases[] = {
        {"utf-8 mark", "\xEF\xBB\xBF<r>\xC3\xA9</r>", u"<r>\u00E9</r>", XMLDOC_UTF8_BOM,
         "<bom/><read encoding=\"UTF-8\" length=\"9\"/><converted_to encoding=\"UTF-16\" length=\"8\"/>"},
        {"utf-16le mark with a NUL", std::string("\xFF\xFE<\0r\0\0\0/\0>\0", 12), u"<r/>", XMLDOC_UTF16LE_BOM,
         "<bom/><read encoding=\"UTF-16LE\" length=\"5\"/><nulls_removed count=\"1\"/>"},
        {"utf-16be mark", std::string("\xFE\xFF\0<\0r\0/\0>\x20\xAC", 12), u"<r/>\u20AC", XMLDOC_UTF16BE_BOM,
         "<bom/><read encoding=\"UTF-16BE\" length=\"5\"/><endian_swap/>"},
        {"declared windows-1252", "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\xE9\x80</r>",
         u"<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\u00E9\u20AC</r>", 0,
         "<read encoding=\"windows-1252\" length=\"54\"/><converted_to encoding=\"UTF-16\" length=\"54\"/>"},
        {"declared UTF-8", "<?xml version='1.0' encoding='UTF-8'?><r>\xE2\x82\xAC</r>",
         u"<?xml version='1.0' encoding='UTF-8'?><r>\u20AC</r>", 0,
         "<read encoding=\"UTF-8\" length=\"48\"/><converted_to encoding=\"UTF-16\" length=\"46\"/>"},
        {"invalid UTF-8 after a leading <", "<r>\xE9</r>", u"<r>\uFFFD</r>", 0,
         "<read encoding=\"UTF-8\" length=\"8\"/><converted_to encoding=\"UTF-16\" length=\"8\"/>"},
        {"no <, not UTF-8: ANSI code page", "\xE9<r/>", u"\u00E9<r/>", 0,
         "<read encoding=\"\" length=\"5\"/><utf8_detection/><converted_to encoding=\"UTF-16\" length=\"5\"/>"},
        {"no <, detected as UTF-8", " <r>\xC3\xA9</r>", u" <r>\u00E9</r>", 0,
         "<read encoding=\"UTF-8\" length=\"10\"/><utf8_detection/><converted_to encoding=\"UTF-16\" length=\"9\"/>"},
        {"NUL bytes in 8-bit text", std::string("<r>\0a</r>", 9), u"<r>a</r>", 0,
         "<read encoding=\"UTF-8\" length=\"9\"/><nulls_removed count=\"1\"/><converted_to encoding=\"UTF-16\" length=\"8\"/>"},
        {"empty file", "", u"", 0, "<read encoding=\"\" length=\"0\"/>"},
    };
    TempDir dir;
    for (const ReadCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        const std::string path = dir.File("in.xml");
        WriteFileBytes(path, c.bytes);
        // Starts with content so that the comparison below also shows that reading replaces the
        // text and does not append to it.
        std::u16string text = u"stale";
        std::u16string log;
        // The modified bit has to survive the read, since it is not one of the byte-order bits.
        int flags = XMLDOC_UTF16LE_BOM | XMLDOC_MODIFIED;   // old byte-order bits are replaced
        ASSERT_TRUE(CXmlDocument::ReadTextFile(wxString::FromUTF8(path), text, &log, &flags));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(Log(log), c.log);
        // For the empty file only the text and the log are checked, not the flags.
        if (!c.bytes.empty())
        {
            EXPECT_EQ(flags, c.flags | XMLDOC_MODIFIED);
        }
    }
}

// Each file is loaded and saved over itself, and the bytes must come out identical. This works
// only if the document remembers its mark and the save picks the encoding from the mark or the
// declaration, as the load did.
TEST(XmlTextFile, WritesBackWithTheMarkItWasReadWith)
{
    // The sequences are ones their encodings write in a single way, which a byte-for-byte
    // comparison needs. The two UTF-16 entries give explicit lengths because of their NULs.
    const std::string files[] = {
        "\xEF\xBB\xBF<r>\xC3\xA9</r>",
        std::string("\xFF\xFE<\0r\0/\0>\0", 10),
        std::string("\xFE\xFF\0<\0r\0/\0>\x20\xAC", 12),
        "<?xml version=\"1.0\" encoding=\"windows-1252\"?><r>\xE9\x80</r>",
        "<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?><r>\xA4</r>",
        "<?xml version=\"1.0\" encoding=\"koi8-r\"?><r>\xC1</r>",
        "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><r>\x93\xFA</r>",
        "<?xml version=\"1.0\" encoding=\"gb2312\"?><r>\xD6\xD0</r>",
        "<?xml version=\"1.0\" encoding=\"big5\"?><r>\xA4\xA4</r>",
        "<?xml version=\"1.0\" encoding=\"euc-kr\"?><r>\xB0\xA1</r>",
        "<?xml version=\"1.0\" encoding=\"iso-2022-jp\"?><r>\x1B$BF|\x1B(B</r>",
        "<?xml version=\"1.0\" encoding=\"gb18030\"?><r>\x81\x30\x81\x30</r>",
        "<?xml version=\"1.0\" encoding=\"ibm437\"?><r>\x82</r>",
        "<?xml version=\"1.0\" encoding=\"macintosh\"?><r>\x8E</r>",
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?><r>\xC3\xA9</r>",   // no mark: 8-bit text
        "<r>\xC3\xA9</r>",
    };
    TempDir dir;
    for (const std::string& bytes : files)
    {
        SCOPED_TRACE(bytes);
        const wxString path = wxString::FromUTF8(dir.File("f.xml"));
        WriteFileBytes(dir.File("f.xml"), bytes);
        CXmlDocument doc;
        ASSERT_TRUE(doc.LoadFile(path));
        const std::u16string text = doc.GetDocTextU16();
        // Undecodable input reads as U+FFFD, so finding none shows that the encoding was really
        // understood. Otherwise a wrong decoding might only show up as a difference in the saved
        // bytes.
        EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
        ASSERT_TRUE(doc.SaveFile(path));
        EXPECT_EQ(ReadFileBytes(dir.File("f.xml")), bytes);
        EXPECT_EQ(doc.GetResultLogU16().find(u"conversion_loss"), std::u16string::npos);
    }

    // UTF-7 may spell the same text another way; what matters is that it reads back the same.
    WriteFileBytes(dir.File("f.xml"), "<?xml version=\"1.0\" encoding=\"utf-7\"?><r>+AOk-</r>");
    // In UTF-7 the run "+AOk-" is the base64 form of the single unit 00E9, which the next check
    // looks for.
    CXmlDocument doc;
    ASSERT_TRUE(doc.LoadFile(wxString::FromUTF8(dir.File("f.xml"))));
    EXPECT_NE(doc.GetDocTextU16().find(u"<r>\u00E9</r>"), std::u16string::npos);
    ASSERT_TRUE(doc.SaveFile(wxString::FromUTF8(dir.File("f.xml"))));
    // A second document reads the saved file, so the comparison rests on what is on disk and not
    // on state kept in the first one.
    CXmlDocument again;
    ASSERT_TRUE(again.LoadFile(wxString::FromUTF8(dir.File("f.xml"))));
    EXPECT_EQ(again.GetDocTextU16(), doc.GetDocTextU16());
}

// Checks the bytes on disk and the log of a write together. With no mark and no declared encoding
// the text goes out as UTF-8 without a mark.
TEST(XmlTextFile, WriteRecords)
{
    TempDir dir;
    const wxString path = wxString::FromUTF8(dir.File("w.xml"));
    struct WriteCase
    {
        std::u16string text;
        int flags;
        std::string bytes;
        const char* log;
    };
    const WriteCase cases[] = {
        {u"<r>\u00E9</r>", 0, "<r>\xC3\xA9</r>",
         "<converted_from encoding=\"UTF-16\" length=\"8\"/><write encoding=\"UTF-8\" length=\"9\"/>"},
        {u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r>\u20AC</r>", 0,
         "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><r>?</r>",
         "<converted_from encoding=\"UTF-16\" length=\"51\"/><conversion_loss/><write encoding=\"iso-8859-1\" length=\"51\"/>"},
        {u"<r/>", XMLDOC_UTF16BE_BOM, std::string("\xFE\xFF\0<\0r\0/\0>", 10),
         "<bom/><endian_swap/><write encoding=\"UTF-16BE\" length=\"4\"/>"},
        {u"", XMLDOC_UTF8_BOM, "\xEF\xBB\xBF", "<bom/><write encoding=\"UTF-8\" length=\"0\"/>"},
        {u"<r>\xD800</r>", 0, "<r>?</r>",
         "<converted_from encoding=\"UTF-16\" length=\"8\"/><conversion_loss/><write encoding=\"UTF-8\" length=\"8\"/>"},
    };
    for (const WriteCase& c : cases)
    {
        SCOPED_TRACE(Narrow(XmlFromU16(c.text)));
        std::u16string log;
        // A copy, because the call takes a pointer to flags it may change while the case table is
        // const.
        int flags = c.flags;
        ASSERT_TRUE(CXmlDocument::WriteTextFile(path, c.text, &log, &flags));
        EXPECT_EQ(ReadFileBytes(dir.File("w.xml")), c.bytes);
        EXPECT_EQ(Log(log), c.log);
    }
}

TEST(XmlTextFile, EncodingNames)
{
    // An empty name gives 0 and an unknown one -1, so callers can tell "none declared" from "not
    // recognised". A trailing space is ignored, but a trailing letter makes the name unknown.
    // "UTF-32BE" and "utf-32be" are expected to give different numbers, so a lookup that folds
    // letter case before anything else would fail here.
    const std::pair<const char16_t*, int> cases[] = {
        {u"", 0},           {u"Windows-1252", 1252}, {u"ISO-8859-1", 28591}, {u"iso_8859-1:1987", 28591},
        {u"UTF-8", 65001},  {u"utf8", 65001},        {u"cp1256 ", 1256},     {u"SHIFT_JIS", 932},
        {u"UTF-32BE", 12000}, {u"utf-32be", 12001},  {u"Utf-32", 12000},     {u"bogus", -1},
        {u"windows-1252x", -1}, {u"caf\u00E9", -1},
    };
    for (const auto& [name, codePage] : cases)
        EXPECT_EQ(CTextConverter::CodePageFromName(name), codePage) << Narrow(XmlFromU16(name));
    // A name of a hundred letters must simply be unknown, whatever room the lookup sets aside for
    // a name.
    EXPECT_EQ(CTextConverter::CodePageFromName(std::u16string(100, u'a')), -1);

    // Known names iconv has no converter for read as the ANSI code page.
    TempDir dir;
    WriteFileBytes(dir.File("iscii.xml"), "<?xml version=\"1.0\" encoding=\"x-iscii-de\"?><r>\xE9</r>");
    std::u16string text;
    // The log and the flags are optional outputs; null leaves them out.
    ASSERT_TRUE(CXmlDocument::ReadTextFile(wxString::FromUTF8(dir.File("iscii.xml")), text, nullptr, nullptr));
    EXPECT_NE(text.find(u"<r>\u00E9</r>"), std::u16string::npos);
}

// The failing calls share one text and one log on purpose. Each exact log comparison therefore
// also shows that the earlier error was replaced and not added to.
TEST(XmlTextFile, Failures)
{
    TempDir dir;
    std::u16string text = u"stale";
    std::u16string log;
    int flags = XMLDOC_UTF8_BOM;
    EXPECT_FALSE(CXmlDocument::ReadTextFile(wxString::FromUTF8(dir.File("missing.xml")), text, &log, &flags));
    // A failed read clears the caller's text, so old content cannot be taken for the file's.
    EXPECT_TRUE(text.empty());
    EXPECT_EQ(Log(log), "<file_error msg=\"No such file or directory\" n=\"2\"/>");
    // Unlike the text, the flags keep their value when the file could not be opened.
    EXPECT_EQ(flags, XMLDOC_UTF8_BOM);

    EXPECT_FALSE(CXmlDocument::ReadTextFile(wxString::FromUTF8(dir.Path().string()), text, &log, nullptr));
    EXPECT_EQ(Log(log), "<file_error msg=\"Is a directory\" n=\"21\"/>");

    // Too big to take into memory: refused before anything is read.
    const std::string huge = dir.File("huge.xml");
    {
        std::ofstream(huge).put('<');
    }
    // Extending the one-byte file sets its size to one byte past the limit without writing that
    // much data.
    ASSERT_EQ(::truncate(huge.c_str(), XMLFILE_MAX_BYTES + 1), 0);
    EXPECT_FALSE(CXmlDocument::ReadTextFile(wxString::FromUTF8(huge), text, &log, nullptr));
    EXPECT_EQ(Log(log), "<file_error msg=\"File too large\" n=\"27\"/>");

    // A write that fails at the last step leaves what stood there, and no temporary file.
    const std::filesystem::path blocker = dir.Path() / "blocked.xml";
    // A file cannot take the place of a folder, so the write gets as far as the replacement and
    // fails there. The inner folder is there to show afterwards that nothing was removed.
    std::filesystem::create_directory(blocker);
    std::filesystem::create_directory(blocker / "inside");
    EXPECT_FALSE(CXmlDocument::WriteTextFile(wxString::FromUTF8(blocker.string()), u"<r/>", &log, nullptr));
    // Only the presence of the error record is checked here, not the system's message or number.
    EXPECT_NE(Log(log).find("file_error"), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_directory(blocker / "inside"));
    // The parent folder does not exist, so here there is nowhere to put even a temporary file.
    EXPECT_FALSE(CXmlDocument::WriteTextFile(wxString::FromUTF8(dir.File("no/such/folder.xml")), u"<r/>", &log, nullptr));
    // Counts top-level entries only. A temporary file left by the failed write to the blocked path
    // would be a third.
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    EXPECT_EQ(files, 2u);   // huge.xml and the folder

    // A failed load leaves the document as it was.
    CXmlDocument doc{wxString("<r/>")};
    // The document differs from the static read here: the text it already holds must survive and
    // stay well formed.
    EXPECT_FALSE(doc.LoadFile(wxString::FromUTF8(dir.File("missing.xml"))));
    EXPECT_EQ(Narrow(doc.GetDocText()), "<r/>");
    EXPECT_TRUE(doc.IsWellFormedDocument());
}

// Writing through a link must change the file it points to. Replacing the path as given would turn
// the link into a plain file and leave the old content in the target.
TEST(XmlTextFile, ReplacesTheFileWholeAndKeepsLinksAndMode)
{
    TempDir dir;
    const std::string target = dir.File("real.xml");
    const std::string link = dir.File("link.xml");
    WriteFileBytes(target, "<old/>");
    ::chmod(target.c_str(), 0640);
    std::filesystem::create_symlink(target, link);
    ASSERT_TRUE(CXmlDocument::WriteTextFile(wxString::FromUTF8(link), u"<new/>", nullptr, nullptr));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(target), "<new/>");
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mode must be carried over to the new content. With the common umask of 022 a newly
    // created file would have 0644, so 0640 shows that it was copied.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        ++files;
    // The target and its link; a leftover temporary file would make three.
    EXPECT_EQ(files, 2u);
}

TEST(XmlTextFile, DeclaredEncoding)
{
    // An XML declaration counts only at the very start of the text, so one leading space hides it,
    // while letter case and the kind of quotes do not matter. An HTML meta tag counts only when
    // html is the first element. The search passes over a meta tag of another kind, but ends at a
    // closed head or at a tag such as "<1>" that has no valid name. A content type without a
    // charset gives an empty result.
    const std::pair<const char*, const char*> cases[] = {
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?><r/>", "UTF-8"},
        {"<?XML VERSION='1.0' ENCODING='koi8-r'?>", "koi8-r"},
        {"<?xml version=\"1.0\"?><r/>", ""},
        {" <?xml encoding=\"a\"?><r/>", ""},
        {"<?pi encoding=\"a\"?><r/>", ""},
        {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1251\"></head></html>",
         "windows-1251"},
        {"<HTML><meta http-equiv=\"refresh\" content=\"0\"><META HTTP-EQUIV=\"content-type\" "
         "CONTENT=\"text/html;charset=koi8-u\">",
         "koi8-u"},
        {"<html><meta http-equiv=\"Content-Type\"></html>", ""},
        {"<html><head></head><meta http-equiv=\"Content-Type\" content=\"charset=x\">", ""},
        {"<r><html><meta http-equiv=\"Content-Type\" content=\"charset=x\">", ""},
        {"<html><1><meta http-equiv=\"Content-Type\" content=\"charset=x\">", ""},
    };
    for (const auto& [text, encoding] : cases)
        EXPECT_EQ(Narrow(CXmlDocument::GetDeclaredEncoding(wxString(text))), encoding) << text;
}

// Each case is laid out with the argument 17, which gives one tab per level; the calls at the end
// show 2 giving two spaces and 0 giving line ends without indentation.
TEST(XmlFormat, LaysOutOneNodeALine)
{
    // An element that holds text beside elements is kept on one line, because added white space
    // would change its data: "<r>t<a/></r>" only gains the final line end. Text outside the root,
    // or no element at all, leaves the document unchanged. Spaces around "=" and doubled spaces
    // between attributes go, while quote style, bare values and flags stay. The unclosed b gets no
    // end tag made up for it.
    const std::pair<const char*, const char*> cases[] = {
        {"<r a = \"1\"><b>x</b><c><d/></c></r>", "<r a=\"1\">\r\n\t<b>x</b>\r\n\t<c>\r\n\t\t<d/>\r\n\t</c>\r\n</r>\r\n"},
        {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Kelvane Version=\"12.13\">\r\n<Gear/>\r\n</Kelvane>\r\n",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Kelvane Version=\"12.13\">\r\n\t<Gear/>\r\n</Kelvane>\r\n"},
        {"<r>t<a/></r>", "<r>t<a/></r>\r\n"},
        {"x<r/>", "x<r/>"},
        {"<!-- only -->", "<!-- only -->"},
        {"<r><b></r>", "<r>\r\n\t<b>\r\n</r>\r\n"},
        {"<r>\n  <!--c-->\n  <a  x='1' y=2 z/>\n</r>", "<r>\r\n\t<!--c-->\r\n\t<a x='1' y=2 z/>\r\n</r>\r\n"},
        // Names with characters that end a word but not a tag name keep their whole name.
        {"<a;b x='1'><c=d/></a;b>", "<a;b x='1'>\r\n\t<c=d/>\r\n</a;b>\r\n"},
        {"<r><a k=v /></r>", "<r>\r\n\t<a k=v />\r\n</r>\r\n"},
    };
    for (const auto& [in, out] : cases)
    {
        CXmlDocument doc{wxString(in)};
        EXPECT_EQ(Narrow(doc.FormatDoc(17)), out) << in;
        // Formatting returns a new text; the document's own text and current position must not
        // move.
        EXPECT_EQ(Narrow(doc.GetDocText()), in);
        EXPECT_EQ(doc.GetCurrentPosition(), 0);
    }
    CXmlDocument spaces{wxString("<r><a><b/></a></r>")};
    EXPECT_EQ(Narrow(spaces.FormatDoc(2)), "<r>\r\n  <a>\r\n    <b/>\r\n  </a>\r\n</r>\r\n");
    EXPECT_EQ(Narrow(spaces.FormatDoc(0)), "<r>\r\n<a>\r\n<b/>\r\n</a>\r\n</r>\r\n");
}

// Random well-formed documents: laid out again they stay well formed, with the same elements
// in the same order and the same data in their leaves.
TEST(XmlFormat, RandomDocumentsKeepTheirElementsAndData)
{
    // The fixed seed gives the same documents on every run, so a failure can be repeated. Adding
    // or removing a draw changes all the documents that follow it.
    std::mt19937 rng(99);
    // Several names hold characters such as ";", "=" and "[" that would cut the name short if it
    // were read as an ordinary word.
    const char* names[] = {"a", "Gear", "ID-335-x.kqd", "a;b", "c=d", "e[1]", "_f"};
    // The bare value carries a trailing space, which keeps the "/" of an empty tag apart from it.
    const char* attrs[] = {" k=\"v\"", " k='v'", " k = \"a&amp;b\"", " k=bare ", " flag", ""};
    const char* texts[] = {"t", "1 &lt; 2", " spaced ", "&eacute;"};
    // A std::function and not a plain lambda, because the body calls itself by name.
    std::function<std::string(int)> element = [&](int depth) {
        const std::string name = names[rng() % 7];
        std::string out = "<" + name + attrs[rng() % 6];
        // Below depth 4 elements are forced to be empty, which ends the recursion: with the root
        // at depth 0 there are at most six levels. Otherwise 0 is an empty element, 1 a leaf with
        // text, and both 2 and 3 have children, so half the draws nest further.
        const int kind = depth > 4 ? 0 : static_cast<int>(rng() % 4);
        if (kind == 0)
            return out + "/>";
        out += ">";
        if (kind == 1)
            out += texts[rng() % 4];
        else
        {
            const int children = 1 + static_cast<int>(rng() % 4);
            for (int i = 0; i < children; ++i)
            {
                // Values 3 to 5 add nothing, so about half the children follow directly on what
                // stands before them.
                const int extra = static_cast<int>(rng() % 6);
                if (extra == 0)
                    out += "\n  ";
                else if (extra == 1)
                    out += "<!-- c -->";
                else if (extra == 2)
                    out += "<?pi x?>";
                out += element(depth + 1);
            }
            if (rng() % 5 == 0)
                out += "<![CDATA[<x>]]>";   // mixed content: kept as it stands
        }
        return out + "</" + name + ">";
    };
    for (int round = 0; round < 300; ++round)
    {
        const std::string text = "<?xml version=\"1.0\"?>\n" + element(0) + "\n";
        CXmlDocument doc{wxString::FromUTF8(text)};
        // Guards the generator: a malformed input would make the checks after it meaningless.
        ASSERT_TRUE(doc.IsWellFormedDocument()) << text;
        // Parses the laid-out text from scratch, so the comparison does not depend on the index of
        // the first document.
        CXmlDocument again(doc.FormatDocU16(17));
        ASSERT_TRUE(again.IsWellFormedDocument()) << text << "\n" << Narrow(again.GetDocText());
        const auto a = xmltest::Spans(doc);
        const auto b = xmltest::Spans(again);
        ASSERT_EQ(a.size(), b.size()) << text;
        for (size_t i = 0; i < a.size(); ++i)
        {
            // Only names and parents are compared. Offsets and lengths shift as soon as white
            // space is added, so comparing whole spans would fail on correct output.
            EXPECT_EQ(a[i].name, b[i].name);
            EXPECT_EQ(a[i].parentIndex, b[i].parentIndex);
        }
        std::vector<std::string> dataA, dataB;
        // Each search goes on from the current position, so the walk must start from a reset one.
        // It visits one element after another until none is left, and the lists then pair up by
        // order.
        doc.ResetPosition();
        while (doc.FindElement("//*"))
            dataA.push_back(Narrow(doc.GetElementData(doc.GetCurrentPosition())));
        again.ResetPosition();
        while (again.FindElement("//*"))
            dataB.push_back(Narrow(again.GetElementData(again.GetCurrentPosition())));
        EXPECT_EQ(dataA, dataB) << text;
        // Stops after the first bad document, so that its messages are not buried under those of
        // later rounds.
        if (HasFailure())
            break;
    }
}

}
