// The Admin tab's help-address buttons and batch, and which addresses may reach the browser.
#include "GearBuilderTestWorld.h"

#include "app/HelpAddress.h"
#include "gear_builder/GearBuilderShell.h"
#include "item_kinds/Addin.h"
#include "platform/Settings.h"
#include "foundation/Helpers.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>

namespace kvtest {
namespace {

// The builder's Help is the program's: the frame's, which opens the browser.
void OpenThroughTheFrame(GearBuilderWorld& w, CFrameDialogsRecorder& dialogs, std::vector<wxString>& opened)
{
    // Help goes from the builder's window to the frame and on to the dialogs recorder. The lambdas
    // hold w and opened by reference, so both have to outlive the last click made through them.
    w.window.fnShowHelp = [&w](const wxString& s) { w.frame.ShowHelp(s); };
    // Returning true reports the address as opened, while the test only keeps the text and starts
    // no browser.
    dialogs.fnOpenBrowser = [&opened](const wxString& s) {
        opened.push_back(s);
        return true;
    };
}

// Each row is typed into the help box and sent by the button through window, frame and recorder,
// so the expected text is what a browser would be handed after trimming, escaping and refusal.
TEST(GearAdminCommands, HelpAddressesReachTheBrowserOnlyInTheirSafeForms)
{
    GearBuilderWorld w;
    // The rows holding a bare page name need a site to be joined to. Without this setting they
    // would open nothing and look like refused rows.
    GetSettings().SetString("Settings", "Help Site Address", "https://help.example/kv");
    std::vector<wxString> opened;
    auto b = std::make_unique<CGearBuilderShell>(w.window, &w.doc);
    CFrameDialogsRecorder dialogs;
    OpenThroughTheFrame(w, dialogs, opened);
    struct Case
    {
        const char* typed;
        const char* opened;   // empty: refused; the help site's pages carry the build date after it
    };
    const Case cases[] = {
        {"https://example.com/a?b=1", "https://example.com/a?b=1"},
        {"  https://example.com/x ", "https://example.com/x"},
        {"links/Rope Bag.php", "https://help.example/kv/links/Rope%20Bag.php?bd="},
        {"gb_general.php", "https://help.example/kv/gb_general.php?bd="},
        {"javascript:alert(1)", ""},
        {"file:///etc/passwd", ""},
        {"../secret.php", ""},
        {"links\\x.php", ""},
        {"https://bad host/", ""},
    };
    for (const Case& c : cases)
    {
        // Cleared for each row, so an address opened by the row before can't be counted for this
        // one.
        opened.clear();
        b->GetForm().SetText(IDC_GB_HELP_URL, c.typed);
        b->OnOpenHelpURLButton();
        // The first character of an empty C string is its terminating zero, which marks the row as
        // refused.
        if (!*c.opened)
        {
            EXPECT_TRUE(opened.empty()) << c.typed;
            continue;
        }
        // ASSERT leaves the test here on failure, because the next line reads opened[0].
        ASSERT_EQ(opened.size(), 1u) << c.typed;
        // Only the beginning is compared, since the build date changes. "links/Rope Bag.php" has
        // to become the site, a slash and "links/Rope%20Bag.php?bd=", with the date after it.
        EXPECT_TRUE(opened[0].StartsWith(c.opened)) << c.typed << " -> " << opened[0];
    }
}

// The steps share one shell, one list of opened addresses and one list of answers, none of them
// cleared, so each count below includes what earlier steps showed.
TEST(GearAdminCommands, DefaultAndOpenButtons)
{
    GearBuilderWorld w;
    auto b = std::make_unique<CGearBuilderShell>(w.window, &w.doc);
    std::vector<wxString> opened;
    CFrameDialogsRecorder dialogs;
    OpenThroughTheFrame(w, dialogs, opened);
    // The lower-case "_qpx-" is deliberate input: the prefix has to be recognised whatever its
    // case.
    for (const char* name : {"_qpx-Rope Bag.kqd", "MyGear.kqd"})
        b->FilenameListAdd(name, true);
    b->GetFileList().SetSelection(b->GetFileList().FindPrefix("_qpx-Rope Bag.kqd"));
    // The page is built from the selected name: "_qpx-Rope Bag.kqd" loses its prefix and extension
    // and becomes "links/Rope Bag.php".
    b->OnDefaultHelpURLButton();
    EXPECT_EQ(b->GetForm().GetText(IDC_GB_HELP_URL), "links/Rope Bag.php");
    // A page of the help site opens nowhere until the help site is set, and Help says so.
    b->OnOpenHelpURLButton();
    EXPECT_TRUE(opened.empty());
    // The address itself is acceptable, so the message must name the missing setting and not call
    // the address unusable.
    EXPECT_EQ(w.answers.Count("cannot be opened"), 0);
    EXPECT_EQ(w.answers.Count("\"Help Site Address\""), 1);
    GetSettings().SetString("Settings", "Help Site Address", "https://help.example/kv");
    // Same text in the box and same shell as before. Only the setting has changed, so it has to be
    // looked up at the click and not when the shell is made.
    b->OnOpenHelpURLButton();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_NE(opened[0].Find("links/Rope%20Bag.php?bd="), wxNOT_FOUND) << opened[0];

    b->GetFileList().SetSelection(b->GetFileList().FindPrefix("MyGear.kqd"));
    b->OnDefaultHelpURLButton();
    EXPECT_EQ(w.answers.Count("The help URL can only be created for QPX files."), 1);
    // The box held "links/Rope Bag.php" from the earlier step. It must be emptied, or the page of
    // another gear file would stay there for this one.
    EXPECT_TRUE(b->GetForm().GetText(IDC_GB_HELP_URL).empty());
    // Blanks alone count as empty and get their own message, not the one for a refused address.
    b->GetForm().SetText(IDC_GB_HELP_URL, "   ");
    b->OnOpenHelpURLButton();
    EXPECT_EQ(w.answers.Count("The help URL is empty."), 1);
    b->GetForm().SetText(IDC_GB_HELP_URL, "javascript:alert(1)");
    b->OnOpenHelpURLButton();
    EXPECT_EQ(w.answers.Count("cannot be opened"), 1);
    // Still the one page from the Rope Bag step: neither the blank text nor the script address
    // added another.
    EXPECT_EQ(opened.size(), 1u);
}

// The export runs twice on one shell, first into an empty folder and then over its own files, to
// show both the plain path and the overwrite question.
TEST(GearAdminCommands, ExportWritesTheTwoImagesBesideTheGearFiles)
{
    GearBuilderWorld w;
    TempDir dir;
    // Declared after dir, so it is destroyed first and the gear folder setting is put back before
    // the temporary folder goes.
    ScopedGearFolder folder(dir.Path());
    // Being static, the list can be used by a lambda that captures nothing. It also keeps its
    // contents if the test is repeated in one process, hence the clear.
    static std::vector<wxString> launched;
    launched.clear();
    CHelpers::SetLauncher([](const wxString& s, CHelpers::EOpenTarget) {
        launched.push_back(s);
        return true;
    });
    auto shell = std::make_unique<CGearBuilderShell>(w.window, &w.doc);
    shell->SetTool(GearBuilderWorld::MakeGear());
    // The image names come from this file name and not from the gear's name: "QPX-Anchor.kqd"
    // gives "QPX-Anchor-Main.png" and "QPX-Anchor-Icon.bmp", while the question quotes "Test
    // Gear".
    shell->m_sFilename = "QPX-Anchor.kqd";
    w.answers.Answer("Do you want to export the image files from \"Test Gear\"?", IDYES);
    shell->OnExportImageFilesButton();
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "QPX-Anchor-Main.png"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "QPX-Anchor-Icon.bmp"));
    EXPECT_EQ(w.answers.Count("Image files exported to"), 1);
    // One launch for the whole export, not one for each image.
    EXPECT_EQ(launched.size(), 1u);
    // A second export asks before overwriting; No writes nothing.
    w.answers.Answer("already exist?", IDNO);
    // The Yes rule from the first export still stands, so the export question is accepted again
    // and the run gets as far as the overwrite question.
    shell->OnExportImageFilesButton();
    EXPECT_EQ(w.answers.Count("already exist?\n\nOverwrite?"), 1);
    // The count is still that of the first export, which shows that No ended the second one before
    // its report.
    EXPECT_EQ(w.answers.Count("Image files exported to"), 1);
    // The launcher belongs to CHelpers and not to this test, so it would otherwise stay in place
    // for the tests that follow.
    CHelpers::SetLauncher(nullptr);
}

}
}

namespace kvtest {
namespace {

// The batch renames and rewrites files on disk, so it works on copies in a temporary folder and
// the starter gear stays as it is.
TEST(GearAdminCommands, ProcessFilesRenamesAndResavesTheShippedFiles)
{
    GearBuilderWorld w;
    TempDir dir;
    ScopedGearFolder folder(dir.Path());
    for (const char* f : {"QPX-Anchor.kqd", "QPX-Pulley.kqd"})
        std::filesystem::copy_file(StarterGearFolder() / f, dir.Path() / f);
    // The content is shipped gear and only the name is a user's, so leaving it out has to depend
    // on the file name.
    std::filesystem::copy_file(StarterGearFolder() / "QPX-Load.kqd", dir.Path() / "Mine.kqd");
    // A pending file already there for the pulley: No keeps it, and the pulley goes on unrenamed.
    std::filesystem::copy_file(StarterGearFolder() / "QPX-Load.kqd", dir.Path() / "_QPX-Pulley.kqd");
    w.answers.Answer("_QPX-Pulley.kqd already exists?", IDNO);
    auto b = std::make_unique<CGearBuilderShell>(w.window, &w.doc);
    CProcessFilesOptions o;
    o.m_bRename = true;
    o.m_bResave = true;
    // The lambda stands for the options dialog: it copies o into the batch's options, and true
    // means the user pressed OK. It holds o by reference, so o must live until the click is done.
    w.window.fnAskProcessOptions = [&](CProcessFilesOptions* p) {
        *p = o;
        return true;
    };
    b->OnAdminProcessFilesButton();
    // The folder holds four gear files. "Mine.kqd" and the pending "_QPX-Pulley.kqd" are not
    // counted.
    EXPECT_EQ(w.answers.Count("Processed 2 files."), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "_QPX-Anchor.kqd"));
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "QPX-Anchor.kqd"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "QPX-Pulley.kqd"));
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "Mine.kqd"));
    for (const char* f : {"_QPX-Anchor.kqd", "QPX-Pulley.kqd"})
    {
        // A fresh item is read from disk, so the check sees what was written and not what the
        // shell has in memory.
        CAddin gear(nullptr, wxString(), true);
        ASSERT_TRUE(gear.ReadPath(wxString::FromUTF8((dir.Path() / f).string()))) << f;
        // The pulley carries today's date too: refusing its rename must not stop its resave.
        EXPECT_EQ(gear.m_dFileDate, GetTodayDateNumber()) << f;
    }
    // Files were written, so the shell notes a save and asks to end. The duplicate check further
    // down writes nothing and leaves m_bFileSaved false.
    EXPECT_TRUE(b->m_bFileSaved);
    EXPECT_TRUE(b->m_bEndRequested);
}

TEST(GearAdminCommands, ProcessFilesOpensTheHelpURLsThroughHelpWhichSaysOnceThatNoHelpSiteIsSet)
{
    GearBuilderWorld w;
    TempDir dir;
    ScopedGearFolder folder(dir.Path());
    for (auto [f, url] : {std::pair{"QPX-Anchor.kqd", "links/Anchor.php"}, std::pair{"QPX-Pulley.kqd", "links/Pulley.php"}})
    {
        CAddin gear(nullptr, wxString(), true);
        ASSERT_TRUE(gear.ReadPath(wxString::FromUTF8((StarterGearFolder() / f).string()))) << f;
        // Site pages, not full addresses, are stored in the copies, so that opening them depends
        // on the help site setting.
        gear.m_sHelpURL = url;
        ASSERT_TRUE(gear.WritePath(wxString::FromUTF8((dir.Path() / f).string()))) << f;
    }
    auto b = std::make_unique<CGearBuilderShell>(w.window, &w.doc);
    std::vector<wxString> opened;
    CFrameDialogsRecorder dialogs;
    OpenThroughTheFrame(w, dialogs, opened);
    w.window.fnAskProcessOptions = [](CProcessFilesOptions* p) {
        p->m_bOpenHelpURLs = true;
        return true;
    };

    // Without a help site: the one box, once for the batch.
    b->OnAdminProcessFilesButton();
    EXPECT_TRUE(opened.empty());
    // Two files ask for a page but one box appears: the batch must not repeat the same complaint
    // for every file.
    EXPECT_EQ(w.answers.Count(GetNoHelpSiteText()), 1);
    EXPECT_EQ(w.answers.Count("Processed 2 files."), 1);

    // With one: a page for each file, in the file order.
    GetSettings().SetString("Settings", "Help Site Address", "https://help.example/kv");
    b->OnAdminProcessFilesButton();
    ASSERT_EQ(opened.size(), 2u);
    // MakeHelpAddress supplies the expected text, so the build date at the end matches without
    // being written here.
    EXPECT_EQ(opened[0], MakeHelpAddress("links/Anchor.php").sAddress);
    EXPECT_EQ(opened[1], MakeHelpAddress("links/Pulley.php").sAddress);
    // Unchanged from the first run: with a site set the box doesn't come again.
    EXPECT_EQ(w.answers.Count(GetNoHelpSiteText()), 1);
}

// The same starter file under two names gives two entries with one gear name. The pulley is there
// as an entry of its own that must not be reported.
TEST(GearAdminCommands, ProcessFilesShowsEachGearNameUsedTwiceFromBothSides)
{
    GearBuilderWorld w;
    TempDir dir;
    ScopedGearFolder folder(dir.Path());
    std::filesystem::copy_file(StarterGearFolder() / "QPX-Carabiner.kqd", dir.Path() / "QPX-Carabiner.kqd");
    std::filesystem::copy_file(StarterGearFolder() / "QPX-Carabiner.kqd", dir.Path() / "My-Carabiner.kqd");
    std::filesystem::copy_file(StarterGearFolder() / "QPX-Pulley.kqd", dir.Path() / "QPX-Pulley.kqd");
    auto b = std::make_unique<CGearBuilderShell>(w.window, &w.doc);
    w.window.fnAskProcessOptions = [](CProcessFilesOptions* p) {
        p->m_bCheckDuplicates = true;
        return true;
    };
    b->OnAdminProcessFilesButton();

    // The one pair is shown twice, once from each file's side, yet the closing total counts it as
    // a single duplicate.
    EXPECT_EQ(w.answers.Count("Duplicate name \""), 2);
    EXPECT_EQ(w.answers.Count("(in My-Carabiner.kqd and QPX-Carabiner.kqd)."), 1);
    EXPECT_EQ(w.answers.Count("(in QPX-Carabiner.kqd and My-Carabiner.kqd)."), 1);
    EXPECT_EQ(w.answers.Count("1 duplicate(s) found."), 1);
    // Every catalogue entry counts, the built-in kinds with the three files; nothing is renamed.
    EXPECT_EQ(w.answers.Count("Processed 19 files."), 1);
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "QPX-Carabiner.kqd"));
    EXPECT_FALSE(b->m_bFileSaved);
}

}
}
