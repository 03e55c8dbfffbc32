// The gear file list, its word filter, the count text and the limit of files.
#include "GearBuilderTestWorld.h"

using namespace kvtest;

namespace {

// Checks the list of gear files on its own, then inside the builder, and last the key handling of
// the filter box. The list holds the full set of names and a shown part that the filter picks;
// selection and prefix search work on the shown part, while the count text gives both sizes. Names
// are added one by one or read from a folder, up to a fixed limit in both cases. The later tests
// use a builder to check that filtering changes what is listed and selected but leaves the open
// gear loaded.
std::vector<wxString> Shown(const CGearFileList& list) { return list.GetShownFilenames(); }

// The names may come in any order, since the list sorts them itself, ignoring case.
CGearFileList ListOf(std::initializer_list<const char*> names)
{
    CGearFileList list;
    for (const char* n : names)
        list.FilenameListAdd(n, false);
    return list;
}

TEST(GearFileListTest, TheFilterShowsNamesHoldingEveryWord)
{
    // The words may stand in any order and match any part of a name, the extension included: "kqd
    // an" finds only "Anchor Plate.kqd", because no other name contains "an". Extra spaces count
    // for nothing, so a filter of blanks shows everything.
    const struct
    {
        const char* filter;
        std::vector<wxString> shown;
    } cases[] = {
        {"", {"Anchor Plate.kqd", "big pulley.kqd", "Double Pulley Steel.kqd", "Steel Carabiner.kqd"}},
        {"   ", {"Anchor Plate.kqd", "big pulley.kqd", "Double Pulley Steel.kqd", "Steel Carabiner.kqd"}},
        {"PULLEY", {"big pulley.kqd", "Double Pulley Steel.kqd"}},
        {"steel  pulley", {"Double Pulley Steel.kqd"}},
        {" pulley steel ", {"Double Pulley Steel.kqd"}},
        {"kqd an", {"Anchor Plate.kqd"}},
        {"rope", {}},
    };
    CGearFileList list = ListOf({"Steel Carabiner.kqd", "big pulley.kqd", "Anchor Plate.kqd", "Double Pulley Steel.kqd"});
    for (const auto& c : cases)
    {
        list.FilterFilenameList(c.filter);
        EXPECT_EQ(Shown(list), c.shown) << "filter \"" << c.filter << "\"";
    }
    // The filter before this one, "rope", showed nothing. Each filter starts from the full list
    // and not from the last result.
    list.FilterFilenameList("pulley");
    EXPECT_EQ(list.GetFileCountText(), "2 of 4");
}

TEST(GearFileListTest, AddingAndRemovingNamesIgnoresCase)
{
    CScopedMessageRecorder quiet;
    CGearFileList list = ListOf({"b.kqd", "D.kqd"});
    // Leaves "D.kqd" as the only name shown, so index 0 below is that entry.
    list.FilterFilenameList("d.");
    ASSERT_TRUE(list.SetSelection(0));
    // A new name appears at once, in the list's order, whatever the filter; the selection moves
    // with its entry.
    EXPECT_TRUE(list.FilenameListAdd("a.kqd", true));
    EXPECT_EQ(Shown(list), (std::vector<wxString>{"a.kqd", "D.kqd"}));
    EXPECT_EQ(list.GetSelectedFilename(), "D.kqd");
    EXPECT_FALSE(list.FilenameListAdd("A.KQD", true));
    EXPECT_TRUE(list.IsFilenameInList("B.kqd"));
    // The index counts the shown names only: D.kqd is second after a.kqd, though b.kqd stands
    // between them in the full list.
    EXPECT_EQ(list.FindPrefix("d.kqd"), 1);
    // An empty prefix finds nothing, instead of matching the first name.
    EXPECT_EQ(list.FindPrefix(""), -1);

    EXPECT_TRUE(list.FilenameListRemove("d.KQD"));
    EXPECT_FALSE(list.IsFilenameInList("D.kqd"));
    // Removing the selected name clears the selection; it doesn't pass to a neighbour.
    EXPECT_EQ(list.GetSelection(), -1);
    // a.kqd is shown, while b.kqd is still hidden by the filter.
    EXPECT_EQ(list.GetFileCountText(), "1 of 2");
    EXPECT_FALSE(list.FilenameListRemove("none.kqd"));
}

TEST(GearFileListTest, AtMostTheLimitOfNames)
{
    CScopedMessageRecorder messages;
    CGearFileList list;
    for (int i = 0; i < MAX_GEAR_FILES; ++i)
        ASSERT_TRUE(list.FilenameListAdd(wxString::Format("g%04d.kqd", i), false));
    EXPECT_FALSE(list.FilenameListAdd("one more.kqd", false));
    EXPECT_EQ(list.GetFileCountText(), "790 of 790");
}

TEST(GearFileListTest, TheFolderIsReadUpToTheLimitWithItsMessage)
{
    CScopedMessageRecorder messages;
    TempDir dir;
    // The <= makes one file more than the limit, so ReadFolder has to stop early and return true.
    for (int i = 0; i <= MAX_GEAR_FILES; ++i)
        WriteFileBytes(dir.Path() / wxString::Format("Gear %03d.kqd", i).ToStdString(), "x");
    // Of these extra entries only "Upper.KQD" counts as gear, since the extension is matched in
    // any case. Another extension, a leading dot or a folder rules an entry out.
    WriteFileBytes(dir.Path() / "notes.txt", "x");
    WriteFileBytes(dir.Path() / ".hidden.kqd", "x");
    WriteFileBytes(dir.Path() / "Upper.KQD", "x");
    std::filesystem::create_directory(dir.Path() / "folder.kqd");
    CGearFileList list;
    EXPECT_TRUE(list.ReadFolder(wxString::FromUTF8(dir.Path().string())));
    EXPECT_EQ(list.GetFileCountText(), "790 of 790");
    EXPECT_FALSE(list.IsFilenameInList("notes.txt"));
    EXPECT_FALSE(list.IsFilenameInList(".hidden.kqd"));
    EXPECT_FALSE(list.IsFilenameInList("folder.kqd"));

    // Drops what came before, so that the last message is the one from the direct call below.
    messages.shown.clear();
    DisplayMaxFilesMessage(wxString::Format("Only the first %d items will be displayed.", MAX_GEAR_FILES));
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text,
              "The maximum number of gear files (790) has been reached. Only the first 790 items will be displayed."
              "\n\nYou can use the \"Delete\" button to reduce the number of files or the \"Folder\" button to open "
              "the folder that contains the files.");
    // The style also carries other bits, such as the buttons, so the mask picks out the icon.
    EXPECT_EQ(messages.shown.back().style & MB_ICONMASK, static_cast<unsigned>(MB_ICONINFORMATION));

    TempDir few;
    WriteFileBytes(few.Path() / "Upper.KQD", "x");
    WriteFileBytes(few.Path() / "lower.kqd", "x");
    // The same list is used again: reading a folder replaces the earlier names, and false means
    // the limit wasn't reached.
    EXPECT_FALSE(list.ReadFolder(wxString::FromUTF8(few.Path().string())));
    EXPECT_EQ(Shown(list), (std::vector<wxString>{"lower.kqd", "Upper.KQD"}));
}

struct GearBuilderFilterTest : ::testing::Test, GearBuilderWorld
{
};

TEST_F(GearBuilderFilterTest, AFilterThatHidesTheOpenFileKeepsItLoaded)
{
    auto b = Open(MakeGear(), "My Gear.kqd");
    b->FilenameListAdd("Pulley.kqd", true);
    // Hides "My Gear.kqd", the open file, which leaves nothing selected and turns Save off, but
    // its gear stays loaded.
    b->OnUserEditText(IDC_GB_FILTER, "pulley");
    EXPECT_EQ(b->GetFileList().GetSelection(), -1);
    EXPECT_EQ(b->GetForm().GetText(IDC_GB_FILE_COUNT), "1 of 2");
    EXPECT_EQ(b->GetTool()->GetName(true), "Test Gear");
    EXPECT_FALSE(b->GetForm().IsEnabled(IDC_GB_SAVE));
    // The open file is selected again as soon as it passes the filter.
    b->OnClearFilterButton();
    EXPECT_EQ(b->GetForm().GetText(IDC_GB_FILTER), "");
    EXPECT_EQ(b->GetFileList().GetSelectedFilename(), "My Gear.kqd");
    EXPECT_EQ(b->GetForm().GetText(IDC_GB_FILE_COUNT), "2 of 2");
    EXPECT_EQ(b->GetForm().m_iFocusControl, IDC_GB_FILTER);
}

TEST_F(GearBuilderFilterTest, TheBuilderListsTheGearFolder)
{
    TempDir dir;
    ScopedGearFolder folder(dir.Path());
    // One byte is no valid gear, but it is enough here: the list is made from file names and
    // doesn't need the contents.
    WriteFileBytes(dir.Path() / "b.kqd", "x");
    WriteFileBytes(dir.Path() / "A.kqd", "x");
    CGearBuilder b;
    EXPECT_FALSE(b.FillFileListFromFolder());
    EXPECT_EQ(b.GetFileList().GetShownFilenames(), (std::vector<wxString>{"A.kqd", "b.kqd"}));
    EXPECT_EQ(b.GetForm().GetText(IDC_GB_FILE_COUNT), "2 of 2");
}

}

#include "gear_builder/GBuilderFilterEdit.h"

namespace {

TEST(GBuilderFilterEditTest, EnterIsSwallowedAndEscapeEmptiesTheBoxFirst)
{
    // Starts as true, so the check after Enter shows that the function sets the flag itself. A
    // return of true means the key is swallowed.
    bool bEmpty = true;
    EXPECT_TRUE(CGBuilderFilterEdit::PreTranslateKeyDown(CGBuilderFilterEdit::KEY_ENTER, "pulley", &bEmpty));
    EXPECT_FALSE(bEmpty);
    EXPECT_TRUE(CGBuilderFilterEdit::PreTranslateKeyDown(CGBuilderFilterEdit::KEY_ESCAPE, "pulley", &bEmpty));
    EXPECT_TRUE(bEmpty);
    // A second Escape reaches the dialog.
    EXPECT_FALSE(CGBuilderFilterEdit::PreTranslateKeyDown(CGBuilderFilterEdit::KEY_ESCAPE, "", &bEmpty));
    EXPECT_FALSE(bEmpty);
    EXPECT_FALSE(CGBuilderFilterEdit::PreTranslateKeyDown(CGBuilderFilterEdit::KEY_OTHER, "x", &bEmpty));
}

}
