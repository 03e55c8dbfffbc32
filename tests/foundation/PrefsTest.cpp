// The preferences file: created, loaded, repaired, changed and written back.
#include "foundation/Prefs.h"

#include "platform/MessageFacade.h"
#include "support/ScopedFrameOptions.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using kvtest::ReadFileBytes;
using kvtest::TempDir;
using kvtest::WriteFileBytes;

namespace {

// Byte-exact text expected of a fresh file: CRLF line ends, tab indents and a self-closed Gear
// element. Tests compare the disk with it character by character, so a change in the written
// layout has to be matched here and in FileWith.
const char kDefaultFile[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Kelvane Version=\"12.13\">\r\n\t<Gear/>\r\n</Kelvane>\r\n";

// Wraps entries in an open and close Gear pair. The caller supplies two tabs and a CRLF with each
// entry, since nothing is added between them. With empty entries the result still has separate
// open and close tags, so it differs from kDefaultFile, where Gear closes itself.
std::string FileWith(const std::string& entries)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Kelvane Version=\"12.13\">\r\n\t<Gear>\r\n" + entries +
           "\t</Gear>\r\n</Kelvane>\r\n";
}

// Each test gets its own gear folder, frame options that post nothing, and a message recorder.
class PrefsTest : public ::testing::Test
{
protected:
    // Taking the address of m_frame is valid here because m_frame is declared, and so constructed,
    // before m_scopedFrame.
    PrefsTest() : m_scopedFrame(&m_frame)
    {
        // The value is copied into a string before setenv runs, because getenv's pointer may no
        // longer hold the old text afterwards. A null result is replaced first, since a
        // std::string cannot be built from null.
        const char* old = std::getenv("KELVANE_GEAR_DIR");
        m_sOldGear = old ? old : "";
        setenv("KELVANE_GEAR_DIR", m_gear.Path().c_str(), 1);
        m_frame.m_bSendErrorUsageInfo = 0;
    }
    // The body runs before the members are destroyed, so the variable stops naming the test's
    // folder while m_gear still exists.
    ~PrefsTest() override { setenv("KELVANE_GEAR_DIR", m_sOldGear.c_str(), 1); }

    std::string PrefsFile() const { return m_gear.File("Kelvane-Prefs.xml"); }
    std::string OnDisk() const { return ReadFileBytes(PrefsFile()); }
    std::unique_ptr<CPrefs> MakePrefs()
    {
        auto prefs = std::make_unique<CPrefs>();
        // The lambda keeps this and appends to m_debugLines, so a CPrefs made here has to be
        // destroyed before the fixture. Locals in a test body meet that rule, even when their
        // destructor still writes lines.
        prefs->SetDebugLineWriter([this](const wxString&, const wxString&, int, const wxString& sText) {
            m_debugLines.push_back(sText.utf8_string());
        });
        return prefs;
    }
    // Copies the recorded texts as UTF-8, so that they can be searched with plain string literals
    // and printed when an expectation fails.
    std::vector<std::string> Boxes() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : m_messages.shown)
            texts.push_back(shown.text.utf8_string());
        return texts;
    }
    bool AnyBoxContains(const std::string& text) const
    {
        for (const std::string& box : Boxes())
            if (box.find(text) != std::string::npos)
                return true;
        return false;
    }

    // The declaration order matters: m_gear exists before the constructor body puts its path into
    // the environment, and m_frame outlives m_scopedFrame, which was built from its address,
    // because destruction runs in reverse.
    TempDir m_gear;
    std::string m_sOldGear;
    CFrameOptions m_frame;
    kvtest::ScopedFrameOptions m_scopedFrame;
    CScopedMessageRecorder m_messages;
    std::vector<std::string> m_debugLines;
};

TEST_F(PrefsTest, CreatesTheDefaultFileWhenThereIsNone)
{
    auto prefs = MakePrefs();
    EXPECT_TRUE(prefs->Init());
    EXPECT_EQ(OnDisk(), kDefaultFile);
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_EQ(prefs->GetPrefsPath().utf8_string(), PrefsFile());
    // Destroying the object triggers its own save, so the next comparison checks that loading and
    // saving an untouched file reproduces the same bytes.
    prefs.reset();
    EXPECT_EQ(OnDisk(), kDefaultFile);   // written back unchanged
}

// A damaged file is kept aside, its box names it and the copy, and every choice that can still be
// read goes into the new file: hidden gear stays hidden.
TEST_F(PrefsTest, DamagedFilesAreKeptAsideAndTheirReadableChoicesKept)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string entries;   // what the new file holds
    };
    // Builds UTF-16 little-endian text by hand: the mark FF FE, then each ASCII character followed
    // by a zero byte, so '<' becomes 3C 00. The brace form of std::string takes both characters as
    // content and keeps the zero. Gear and Kelvane are never closed, which makes this the
    // cut-short case.
    const std::string u16 = std::string("\xFF\xFE", 2) + [] {
        std::string s;
        for (const char c : std::string("<Kelvane><Gear><ID-335-Old_Pulley.kqd>Unused</ID-335-Old_Pulley.kqd>"))
            s += std::string{c, '\0'};
        return s;
    }();
    // An entry survives only if it was complete and its text is a known state. In "cut short" the
    // first two entries are kept, while the third, ending at "Unu", is lost. In the middle-damage
    // case ID-151- stands before the damage and is kept, while ID-7- with "Maybe" is dropped.
    const Case cases[] = {
        {"not XML", "this is not XML", ""},
        {"cut short",
         "<Kelvane Version=\"12.13\"><Gear><ID-179->Unused</ID-179-><ID-335-My_Pulley.kqd>Used</ID-335-My_Pulley.kqd>"
         "<ID-335-Cut.kqd>Unu",
         "\t\t<ID-179->Unused</ID-179->\r\n\t\t<ID-335-My_Pulley.kqd>Used</ID-335-My_Pulley.kqd>\r\n"},
        {"not our root", "<?xml version=\"1.0\"?><Other/>", ""},
        {"damaged in the middle", "<Kelvane><Gear><ID-151->Unused</ID-151-><<<>&&<ID-7->Maybe</ID-7-></Kelvane>",
         "\t\t<ID-151->Unused</ID-151->\r\n"},
        {"UTF-16, cut short", u16, "\t\t<ID-335-Old_Pulley.kqd>Unused</ID-335-Old_Pulley.kqd>\r\n"},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Empties the folder so that neither the copy kept aside nor the file saved by the
        // previous case's CPrefs can influence this one.
        for (const auto& entry : std::filesystem::directory_iterator(m_gear.Path()))
            std::filesystem::remove_all(entry.path());
        m_messages.shown.clear();
        WriteFileBytes(PrefsFile(), c.bytes);
        auto prefs = MakePrefs();
        EXPECT_TRUE(prefs->Init());
        // An ASSERT rather than an EXPECT, because the following checks open the file at this
        // path.
        ASSERT_FALSE(prefs->GetBackupPath().empty());
        // The copy has to hold the damaged input byte for byte, including the zero bytes of the
        // UTF-16 case and the zero length of the empty one.
        EXPECT_EQ(ReadFileBytes(prefs->GetBackupPath().utf8_string()), c.bytes);
        ASSERT_EQ(m_messages.shown.size(), 1u);
        const std::string box = Boxes()[0];
        EXPECT_NE(box.find("\"" + PrefsFile() + "\""), std::string::npos) << box;
        EXPECT_NE(box.find("\"" + prefs->GetBackupPath().utf8_string() + "\""), std::string::npos) << box;
        EXPECT_NE(prefs->GetBackupPath().Find("Kelvane-Prefs-unreadable-"), wxNOT_FOUND);
        // With nothing recovered, the new file is the default with its self-closed Gear, which
        // FileWith("") would not match.
        if (c.entries.empty())
            EXPECT_EQ(OnDisk(), kDefaultFile);
        else
            EXPECT_EQ(OnDisk(), FileWith(c.entries));
    }
}

TEST_F(PrefsTest, AReadOnlyFileIsUsedNeverReplacedAndSaidOnce)
{
    const std::string file = FileWith("\t\t<ID-179->Unused</ID-179->\r\n");
    WriteFileBytes(PrefsFile(), file);
    std::filesystem::permissions(PrefsFile(), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
    {
        auto prefs = MakePrefs();
        EXPECT_TRUE(prefs->Init());
        EXPECT_FALSE(prefs->IsGearUsed(179, "", true));
        prefs->SetGearLoading(179, "", GEAR_LOADING_USED);
        // The change above was accepted in memory, so this save has something to write and has to
        // report failure. The block then ends and the destructor runs before the boxes are
        // counted, so the single box covers both moments.
        EXPECT_FALSE(prefs->Write());
    }
    ASSERT_EQ(m_messages.shown.size(), 1u);
    EXPECT_NE(Boxes()[0].find("\"" + PrefsFile() + "\" cannot be saved: The file is read-only."), std::string::npos)
        << Boxes()[0];
    EXPECT_EQ(OnDisk(), file);
}

// The root here closes itself, so saving has to open it up and put a Gear element inside. This
// counts as a normal file and not as damage, hence no box is expected.
TEST_F(PrefsTest, AGearElementIsAddedToARootWithout)
{
    WriteFileBytes(PrefsFile(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Kelvane Version=\"12.13\"/>\r\n");
    auto prefs = MakePrefs();
    EXPECT_TRUE(prefs->Init());
    EXPECT_TRUE(m_messages.shown.empty());
    prefs->SetGearLoading(179, "", GEAR_LOADING_UNUSED);
    ASSERT_TRUE(prefs->Write());
    EXPECT_EQ(OnDisk(), FileWith("\t\t<ID-179->Unused</ID-179->\r\n"));
}

TEST_F(PrefsTest, StatesReadFromTheFile)
{
    struct StateCase
    {
        // Null and "" are different inputs: null leaves the element out, while "" writes an
        // element with no text. Both end up with the caller's default.
        const char* entry;   // text of ID-179-, null for no entry
        GearLoadingState defaultUsed;
        GearLoadingState defaultUnused;
    };
    // The comparison is case-sensitive: "unused" is not taken for "Unused" but gives
    // GEAR_LOADING_INVALID whichever default is passed.
    const StateCase cases[] = {
        {nullptr, GEAR_LOADING_USED, GEAR_LOADING_UNUSED},
        {"Used", GEAR_LOADING_USED, GEAR_LOADING_USED},
        {"Unused", GEAR_LOADING_UNUSED, GEAR_LOADING_UNUSED},
        {"unused", GEAR_LOADING_INVALID, GEAR_LOADING_INVALID},
        {"", GEAR_LOADING_USED, GEAR_LOADING_UNUSED},
    };
    for (const StateCase& c : cases)
    {
        SCOPED_TRACE(c.entry ? c.entry : "(none)");
        WriteFileBytes(PrefsFile(), FileWith(c.entry ? std::string("\t\t<ID-179->") + c.entry + "</ID-179->\r\n" : ""));
        auto prefs = MakePrefs();
        ASSERT_TRUE(prefs->Init());
        EXPECT_EQ(prefs->GetGearLoadingEnum(179, "", true), c.defaultUsed);
        EXPECT_EQ(prefs->GetGearLoadingEnum(179, "", false), c.defaultUnused);
        // Only GEAR_LOADING_USED counts as used, so the invalid "unused" row yields false although
        // the default passed is true.
        EXPECT_EQ(prefs->IsGearUsed(179, "", true), c.defaultUsed == GEAR_LOADING_USED);
    }
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(PrefsTest, TagNames)
{
    CPrefs prefs;
    // Characters other than ASCII letters, digits, dot, hyphen and underscore turn into one
    // underscore each, counted per character and not per UTF-8 byte: the two-byte letter and the
    // three-byte sign in the third row give one each. In these rows ID 335 needs a file name and
    // 179 must not have one; breaking either rule gives an empty tag.
    const std::tuple<int, const char*, const char*> cases[] = {
        {179, "", "ID-179-"},
        {335, "My Pulley (2).kqd", "ID-335-My_Pulley__2_.kqd"},
        {335, "Caf\xC3\xA9-\xE2\x82\xAC.kqd", "ID-335-Caf_-_.kqd"},
        {-5, "", "ID--5-"},
        {335, "", ""},
        {179, "x.kqd", ""},
    };
    for (const auto& [id, file, tag] : cases)
    {
        m_messages.shown.clear();
        EXPECT_EQ(prefs.GetGearTagName(id, wxString::FromUTF8(file)).utf8_string(), tag) << file;
        // Compares two booleans, so the test fails both when a bad pair raises no box and when a
        // good pair raises one.
        EXPECT_EQ(AnyBoxContains("Invalid parameters (iBitmapIconID="), *tag == '\0') << file;
    }
    // A first character that is not a letter gets an underscore put in front, even if it is an
    // underscore already: "_x" becomes "__x". The non-ASCII letter is first replaced by "_" and
    // then prefixed, giving "__".
    const std::pair<const char*, const char*> names[] = {
        {"1abc", "_1abc"}, {"", "_"}, {"a b.c-d_e", "a_b.c-d_e"}, {"\xC3\xBC", "__"}, {"_x", "__x"},
    };
    for (const auto& [in, out] : names)
        EXPECT_EQ(CPrefs::MakeTagName(wxString::FromUTF8(in)).utf8_string(), out) << in;
}

TEST_F(PrefsTest, SetTwiceKeepsOneEntryAndSurvivesSaving)
{
    {
        auto prefs = MakePrefs();
        ASSERT_TRUE(prefs->Init());
        prefs->SetGearLoading(179, "", GEAR_LOADING_UNUSED);
        prefs->SetGearLoading(179, "", GEAR_LOADING_USED);
        prefs->SetGearLoading(335, "My Pulley (2).kqd", GEAR_LOADING_UNUSED);
        const std::string text = prefs->GetMarkup().GetDocText().utf8_string();
        size_t count = 0;
        // Counts opening tags only, since a closing tag has a slash after the bracket. Searching
        // on from at + 1 keeps the loop from finding the same match again.
        for (size_t at = text.find("<ID-179->"); at != std::string::npos; at = text.find("<ID-179->", at + 1))
            ++count;
        EXPECT_EQ(count, 1u);
        // Nothing written yet: the destructor writes.
        EXPECT_EQ(OnDisk(), kDefaultFile);
    }
    EXPECT_EQ(OnDisk(), FileWith("\t\t<ID-179->Used</ID-179->\r\n\t\t<ID-335-My_Pulley__2_.kqd>Unused</ID-335-My_Pulley__2_.kqd>\r\n"));
    auto again = MakePrefs();
    ASSERT_TRUE(again->Init());
    EXPECT_EQ(again->GetGearLoadingEnum(179, "", false), GEAR_LOADING_USED);
    EXPECT_EQ(again->GetGearLoadingEnum(335, "My Pulley (2).kqd", true), GEAR_LOADING_UNUSED);
    // Brackets and parentheses both become underscores, so this file name shares the entry saved
    // for "My Pulley (2).kqd".
    EXPECT_EQ(again->GetGearLoadingEnum(335, "My Pulley [2].kqd", true), GEAR_LOADING_UNUSED);   // same element name
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(PrefsTest, RenameGear)
{
    WriteFileBytes(PrefsFile(), FileWith("\t\t<ID-335-a.kqd>Unused</ID-335-a.kqd>\r\n\t\t<ID-179->Used</ID-179->\r\n"));
    auto prefs = MakePrefs();
    ASSERT_TRUE(prefs->Init());
    const std::string before = OnDisk();

    // To a name with the same element name, or from a name with no entry: nothing changes.
    prefs->RenameGear("a.kqd", "a.kqd");
    prefs->RenameGear("missing.kqd", "b.kqd");
    // An empty new name is refused, so the entry for a.kqd stays as it was.
    prefs->RenameGear("a.kqd", "");
    EXPECT_EQ(OnDisk(), before);
    EXPECT_EQ(prefs->GetGearLoadingEnum(335, "a.kqd", true), GEAR_LOADING_UNUSED);

    // A successful rename saves at once, as the disk is checked without a call to Write. The entry
    // is removed and added again at the end, which is why ID-179- now comes first. The old name
    // has no entry any more and falls back to the default.
    prefs->RenameGear("a.kqd", "b c.kqd");
    EXPECT_EQ(OnDisk(), FileWith("\t\t<ID-179->Used</ID-179->\r\n\t\t<ID-335-b_c.kqd>Unused</ID-335-b_c.kqd>\r\n"));
    EXPECT_EQ(prefs->GetGearLoadingEnum(335, "a.kqd", true), GEAR_LOADING_USED);
    EXPECT_EQ(prefs->GetGearLoadingEnum(335, "b c.kqd", true), GEAR_LOADING_UNUSED);
}

TEST_F(PrefsTest, ResetGearThenWrite)
{
    WriteFileBytes(PrefsFile(), FileWith("\t\t<ID-179->Unused</ID-179->\r\n"));
    auto prefs = MakePrefs();
    ASSERT_TRUE(prefs->Init());
    // Removes the entries in memory; the Write that follows puts Gear back on disk in its
    // self-closed form, identical to a fresh file.
    prefs->ResetGear();
    ASSERT_TRUE(prefs->Write());
    EXPECT_EQ(OnDisk(), kDefaultFile);
    EXPECT_EQ(prefs->GetGearLoadingEnum(179, "", true), GEAR_LOADING_USED);
}

TEST_F(PrefsTest, AnIllFormedDocumentIsNeverWritten)
{
    {
        auto prefs = MakePrefs();
        ASSERT_TRUE(prefs->Init());
        CXmlDocument& markup = prefs->GetMarkup();
        // Moves back to the top of the document, so that the element added next becomes a sibling
        // of Kelvane and not a child.
        markup.ResetPosition();
        ASSERT_TRUE(markup.AddElement("Stray"));   // a second top-level element
        EXPECT_FALSE(markup.IsWellFormedDocument());
        EXPECT_FALSE(prefs->Write());
        EXPECT_TRUE(AnyBoxContains("m_markup is NOT well-formed"));
        EXPECT_EQ(OnDisk(), kDefaultFile);
        // Clears the box raised by Write, so the check after the block can only be met by one
        // raised in the destructor.
        m_messages.shown.clear();
    }
    EXPECT_EQ(OnDisk(), kDefaultFile);   // nor by the destructor, which says so
    EXPECT_TRUE(AnyBoxContains("m_markup is NOT well-formed"));
    EXPECT_FALSE(m_debugLines.empty());
}

TEST_F(PrefsTest, LookupsReportWhatIsMissing)
{
    WriteFileBytes(PrefsFile(), FileWith(""));
    auto prefs = MakePrefs();
    ASSERT_TRUE(prefs->Init());
    // An empty name and an absent entry are ordinary misses: both return false without a box, with
    // either value of the second argument.
    EXPECT_FALSE(prefs->FindGear("", true));
    EXPECT_FALSE(prefs->FindGear("ID-179-", false));
    EXPECT_TRUE(m_messages.shown.empty());

    // With the Gear element gone, a look-up names it and changes nothing.
    CXmlDocument& markup = prefs->GetMarkup();
    markup.ResetPosition();
    ASSERT_TRUE(markup.FindElement("/Kelvane/Gear"));
    markup.RemoveCurrentElement();
    // Taken after the removal, so the later comparison shows that SetGearLoading did not recreate
    // Gear or leave a partial entry.
    const wxString text = markup.GetDocText();
    prefs->SetGearLoading(179, "", GEAR_LOADING_USED);
    EXPECT_TRUE(AnyBoxContains("Missing \"Gear\" element."));
    EXPECT_TRUE(AnyBoxContains("Unable to find \"ID-179-\" for \"\"."));
    EXPECT_EQ(markup.GetDocText(), text);

    // No main frame: the state defaults to Used and says why.
    m_messages.shown.clear();
    {
        // A null frame replaces the fixture's for this block only. The default passed is false,
        // which would normally give Unused, so the Used result shows that this fallback ignores
        // the argument.
        kvtest::ScopedFrameOptions none(nullptr);
        EXPECT_EQ(prefs->GetGearLoadingEnum(179, "", false), GEAR_LOADING_USED);
    }
    EXPECT_TRUE(AnyBoxContains("pFrame is null."));
}

TEST_F(PrefsTest, AGearFolderThatCannotBeWritten)
{
    // The folder named here does not exist, so the default file cannot be created and Init has to
    // return false.
    setenv("KELVANE_GEAR_DIR", (m_gear.Path() / "missing").c_str(), 1);
    auto prefs = MakePrefs();
    EXPECT_FALSE(prefs->Init());
    EXPECT_TRUE(AnyBoxContains("CreationPostErr of the preference file failed."));
}

TEST_F(PrefsTest, AUtf16FileIsWrittenBackAsUtf16)
{
    std::u16string text = u"<?xml version=\"1.0\"?><Kelvane Version=\"12.13\"><Gear/></Kelvane>";
    std::string bytes = "\xFF\xFE";
    for (char16_t c : text)
    {
        // Low byte first, to agree with the FF FE mark; for this ASCII text the high byte is zero,
        // so 'K' becomes 4B 00.
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    WriteFileBytes(PrefsFile(), bytes);
    auto prefs = MakePrefs();
    ASSERT_TRUE(prefs->Init());
    prefs->SetGearLoading(179, "", GEAR_LOADING_USED);
    ASSERT_TRUE(prefs->Write());
    const std::string out = OnDisk();
    // Guards the substr below, and stops the test if the file came back without room for its mark.
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.substr(0, 2), "\xFF\xFE");
    // The mark alone would not prove the rest is UTF-16, so a second object loads the file and has
    // to find the saved entry.
    auto again = MakePrefs();
    ASSERT_TRUE(again->Init());
    EXPECT_EQ(again->GetGearLoadingEnum(179, "", false), GEAR_LOADING_USED);
}

}
