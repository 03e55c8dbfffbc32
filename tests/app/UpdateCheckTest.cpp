// The update check, the setup download and the version work at start, against the tests' own
// web service on the loopback address.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "app/UpgradeDlg.h"
#include "foundation/AppServices.h"
#include "foundation/BuildDate.h"
#include "foundation/LoopbackServer.h"
#include "foundation/WebRequests.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "support/FrameWindowRecorders.h"

#include <glib.h>
#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using kvtest::CLoopbackServer;
using kvtest::ShaOfFill;
using kvtest::Span;

namespace {

const char* const kSupportBox = "Please report this to support@quoril.example. Thank you.";

// Checks first, because removing a file that does not exist can make wxWidgets report an error.
void RemoveIfThere(const wxString& sPath)
{
    if (wxFileName::FileExists(sPath))
        wxRemoveFile(sPath);
}

// Gives each test its own settings, recorded message boxes and a frame registered as the main one,
// with a recorder in place of the browser. The files for the gear version and the downloads lie in
// folders shared by the tests, so they are cleared here and again at the end.
struct UpdateTest : ::testing::Test
{
    // Stands in for the browser (and for a dialog where a test answers it).
    kvtest::CFrameDialogsRecorder dialogs;
    // Members are built in the order they are declared, not in the order written here; frame
    // stands before scope, so the pointer refers to a finished frame.
    UpdateTest() : scope(&frame)
    {
        frame.m_bSendErrorUsageInfo = 0;   // no reports go to the service in these tests
        dialogs.fnOpenBrowser = [this](const wxString& s) {
            opened.push_back(s);
            return true;
        };
        // The tests write "Version.txt" into this folder, so it has to exist, with its parents,
        // before the first of them runs.
        wxFileName::Mkdir(CAddin::GetAddinFolder(), 0755, wxPATH_MKDIR_FULL);
        RemoveIfThere(VersionFile());
        // The offered file is kept in a static and would otherwise carry over from an earlier
        // test.
        CUpgradeDlg::OfferedSetupFile().clear();
    }
    ~UpdateTest() override
    {
        // This body runs before the members are destroyed, so the folder is looked up while the
        // test's settings are still in place.
        RemoveIfThere(VersionFile());
        const wxString sFolder = CUpgradeDlg::GetDownloadFolder();
        wxArrayString files;
        wxDir::GetAllFiles(sFolder, &files);
        for (const wxString& f : files)
            wxRemoveFile(f);
    }
    static wxString VersionFile() { return CAddin::GetAddinFilePath("Version.txt"); }
    // Points the update service at the test's server. Without this call the host is unset and the
    // check sends no request.
    void UseService(const CLoopbackServer& server)
    {
        settings.Store().SetString("Settings", "Web Service Host", server.Base());
    }
    std::vector<wxString> DownloadedFiles() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(CUpgradeDlg::GetDownloadFolder(), &files);
        return {files.begin(), files.end()};
    }
    // Looks through all recorded boxes and not just the last, since one call may show several.
    bool Shown(const wxString& sText) const
    {
        return std::any_of(messages.shown.begin(), messages.shown.end(),
                           [&](const CMessageRecorder::Shown& m) { return m.text.Contains(sText); });
    }

    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CMainFrame frame;
    CScopedMainFrame scope;
    std::vector<wxString> opened;
};

// --- The request ---

TEST_F(UpdateTest, RequestCarriesVersionBuildAndGearDates)
{
    EXPECT_EQ(CUpgradeDlg::GetRequestAddress(), "") << "no service address, no request";

    // The host is stored without a scheme here, and the address built from it gets https.
    settings.Store().SetString("Settings", "Web Service Host", "updates.quoril.example");
    const wxString sStart = "https://updates.quoril.example/redirect?task=check_for_updates&Version=13.1&BuildDate=" +
                            GetBuildDateYYYYMMDD(false) + "&GearDate=";
    struct Case
    {
        const char* name;
        const char* fileText;   // nullptr: no "Version.txt"
        const char* gearDate;
        bool reported;
    };
    // A build date such as "Sep 30 2024" has eleven characters, with a blank filling up a
    // one-digit day. "Sep  3 2024" becomes 20240903. Without a usable date 19000101 is sent; a
    // missing file or an empty first line is passed over silently, while the ten characters of the
    // last case are reported.
    const Case cases[] = {
        {"no file", nullptr, "19000101", false},
        {"a date", "Sep 30 2024", "20240930", false},
        {"white space around, a second line", "  Sep  3 2024 \t\r\nMar 01 2020\n", "20240903", false},
        {"empty first line", "\nSep 30 2024\n", "19000101", false},
        {"ten characters", "2024-09-30", "19000101", true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        messages.shown.clear();
        // Without this, the file of the previous case would stand in for the one that is meant to
        // be absent.
        RemoveIfThere(VersionFile());
        if (c.fileText)
            kvtest::WriteFileBytes(VersionFile().utf8_string(), c.fileText);
        EXPECT_EQ(CUpgradeDlg::GetRequestAddress(), sStart + c.gearDate + "&BetaBuild=True");
        EXPECT_EQ(Shown("Invalid gear date \"2024-09-30\" length."), c.reported);
    }
    kvtest::WriteFileBytes(VersionFile().utf8_string(), "Sep  3 2024\n");
    // True gives the form for display, without the padding blank; false gives the text as the file
    // holds it.
    EXPECT_EQ(CUpgradeDlg::GetGearVersionDate(true), "Sep 3, 2024");
    EXPECT_EQ(CUpgradeDlg::GetGearVersionDate(false), "Sep  3 2024");
}

TEST_F(UpdateTest, AnswerValuesComeFromTheFirstTagOfTheirKey)
{
    // Keys are case-sensitive, so "a" and "A" are different values, and the second "a" is ignored.
    // The value runs to the closing tag and keeps any markup inside it.
    const wxString sPage = "<span id=\"a\">one & <b>two</b></span> <span id=\"a\">later</span><span id=\"A\">x</span>";
    EXPECT_EQ(CUpgradeDlg::GetAnswerValue(sPage, "a"), "one & <b>two</b>");
    EXPECT_EQ(CUpgradeDlg::GetAnswerValue(sPage, "A"), "x");
    EXPECT_EQ(CUpgradeDlg::GetAnswerValue(sPage, "b"), "");
    // A tag that is never closed gives an empty value, the same as a missing key, so callers treat
    // both alike.
    EXPECT_EQ(CUpgradeDlg::GetAnswerValue("<span id=\"a\"> open", "a"), "");
    EXPECT_EQ(CUpgradeDlg::GetAnswerValue("<span id=\"a\"></span>", "a"), "");
}

// --- What each answer shows, in both modes ---

TEST_F(UpdateTest, EachAnswerGivesItsOutcomeInBothModes)
{
    // A complete offer needs a status of exactly "True", a message, and a text with an address for
    // button 1. Button 2 is optional, but its text and address must come together.
    const std::string offer1 = Span("sUpgrade", "True") + Span("sMessage", "Version 13.2 is out.") +
                               Span("sButtonText1", "Get &it") + Span("sButtonURL1", "https://quoril.example/new");
    const std::string offer2 = offer1 + Span("sButtonText2", "Notes") + Span("sButtonURL2", "https://quoril.example/n");
    struct Case
    {
        const char* name;
        CLoopbackServer::Reply reply;
        const char* message;       // shown in the user's check (nullptr: not shown, an error box instead)
        const char* button1;
        const char* button2;
        const char* cancel;
        bool shownAutomatic;
        const char* errorTitle;    // the error box's title in the user's check
    };
    const char* kUnable = "Kelvane was unable to check for an update.";
    // An answer that arrives but makes no sense gives an error box in the user's check. A failed
    // request, by status 500 or by more than 64 KB, opens the dialog with a manual download
    // instead. The automatic check stays silent in both situations and appears only for a complete
    // offer. Where several parts are missing, the later finding replaces the earlier one, so the
    // offer lacking both button 1 and its address reports the address.
    const Case cases[] = {
        {"up to date", {CLoopbackServer::Http(200, Span("sUpgrade", "False") + Span("sMessage", "All fine."))},
         "All fine.", "", "", "Close", false, nullptr},
        {"up to date, no message", {CLoopbackServer::Http(200, Span("sUpgrade", "False"))},
         "You have the most recent version of Kelvane.", "", "", "Close", false, nullptr},
        {"offer, one button", {CLoopbackServer::Http(200, offer1)}, "Version 13.2 is out.", "Get &it", "", "Postpone",
         true, nullptr},
        {"offer, two buttons", {CLoopbackServer::Http(200, offer2)}, "Version 13.2 is out.", "Get &it", "Notes",
         "Postpone", true, nullptr},
        {"offer without message",
         {CLoopbackServer::Http(200, Span("sUpgrade", "True") + Span("sButtonText1", "a") + Span("sButtonURL1", "b"))},
         nullptr, "", "", "", false, "missing upgrade message"},
        {"offer without button 1",
         {CLoopbackServer::Http(200, Span("sUpgrade", "True") + Span("sMessage", "m") + Span("sButtonURL1", "b"))},
         nullptr, "", "", "", false, "missing button 1"},
        {"offer without its address, the last finding counts",
         {CLoopbackServer::Http(200, Span("sUpgrade", "True") + Span("sMessage", "m"))}, nullptr, "", "", "", false,
         "missing URL 1"},
        {"half of button 2", {CLoopbackServer::Http(200, offer1 + Span("sButtonText2", "Notes"))}, nullptr, "", "", "",
         false, "missing button or URL 2"},
        {"lower-case true", {CLoopbackServer::Http(200, Span("sUpgrade", "true"))}, nullptr, "", "", "", false,
         "Missing Update Status"},
        {"status missing", {CLoopbackServer::Http(200, Span("sMessage", "m"))}, nullptr, "", "", "", false,
         "Missing Update Status"},
        {"status tag not closed", {CLoopbackServer::Http(200, "<span id=\"sUpgrade\">True")}, nullptr, "", "", "",
         false, "Missing Update Status"},
        {"ERROR 500 beside good values", {CLoopbackServer::Http(200, offer1 + "ERROR 500")}, nullptr, "", "", "", false,
         "Script Error"},
        {"empty page", {CLoopbackServer::Http(200, "")}, nullptr, "", "", "", false, "No data received"},
        {"HTTP error status", {CLoopbackServer::Http(500, offer1)}, kUnable, "Manually Download", "", "Postpone",
         false, nullptr},
        {"answer above 64 KB", {CLoopbackServer::Http(200, offer1 + std::string(70000, ' '))}, kUnable,
         "Manually Download", "", "Postpone", false, nullptr},
    };
    for (const Case& c : cases)
    {
        for (const bool bAutomatic : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (bAutomatic ? ", automatic" : ", user-started"));
            // A recorder for each run, so the boxes of one case cannot satisfy the checks of the
            // next.
            CScopedMessageRecorder boxes;
            CLoopbackServer server([&](const std::string&) { return c.reply; });
            UseService(server);
            CUpgradeDlg dlg(&frame);
            dlg.m_bAutomatic = bAutomatic;
            // The result says whether the dialog is to be shown. It is final on return, so the
            // request has been answered or has failed by then.
            const bool bShown = dlg.OnInitDialog();
            EXPECT_EQ(server.Targets().size(), 1u);
            // The two modes use different columns. A row may set shownAutomatic only if it also
            // has a message, because the message is compared for each dialog that is shown.
            const bool bExpectShown = bAutomatic ? c.shownAutomatic : c.message != nullptr;
            EXPECT_EQ(bShown, bExpectShown);
            const wxString sErrorBox =
                c.errorTitle ? wxString::Format("An error occurred checking for an update (\"%s\"). %s", c.errorTitle,
                                                kSupportBox)
                             : wxString();
            // Looks for the common beginning first, so that an error box with an unexpected title
            // is noticed where none should appear.
            const bool bErrorBox = std::any_of(boxes.shown.begin(), boxes.shown.end(), [&](const auto& m) {
                return m.text.StartsWith("An error occurred checking for an update");
            });
            EXPECT_EQ(bErrorBox, c.errorTitle != nullptr && !bAutomatic);
            if (bErrorBox)
            {
                EXPECT_TRUE(std::any_of(boxes.shown.begin(), boxes.shown.end(),
                                        [&](const auto& m) { return m.text == sErrorBox; }));
            }
            if (!bShown)
                continue;
            EXPECT_TRUE(dlg.m_sMessage.StartsWith(c.message)) << dlg.m_sMessage;
            EXPECT_EQ(dlg.m_sButtonText1, c.button1);
            EXPECT_EQ(dlg.m_sButtonText2, c.button2);
            EXPECT_EQ(dlg.m_sCancelText, c.cancel);
            EXPECT_FALSE(dlg.m_bProgressShown);
        }
    }
}

// The automatic check ends when it likes, often while a box of its own start-up neighbours is
// up: that box keeps its help page, and the check gives back only a page it still holds.
TEST_F(UpdateTest, TheAutomaticCheckGivesBackOnlyTheHelpPageThatIsStillItsOwn)
{
    const std::string upToDate = Span("sUpgrade", "False");
    const std::string offer = Span("sUpgrade", "True") + Span("sMessage", "Version 13.2 is out.") +
                              Span("sButtonText1", "Get it") + Span("sButtonURL1", "https://quoril.example/new");
    struct Case
    {
        const char* name;
        // A reference to one of the two strings above, which live longer than the table.
        const std::string& page;
        const char* before;       // current when the check starts
        const char* laterBox;     // made current by a box shown while the check waits (nullptr: none)
        bool shown;
        const char* after;        // current once the check is gone
    };
    // In the first two cases nothing is shown, so the current page must stay as it is. In the last
    // two the dialog brings its own page and on leaving gives back the one it found when it
    // appeared, not the one current when the check began.
    const Case cases[] = {
        {"up to date, a box shown while it waits", upToDate, "", "gear_manager.php", false, "gear_manager.php"},
        {"up to date, a page current before it", upToDate, "zooming.php", nullptr, false, "zooming.php"},
        {"an offer, nothing else up", offer, "", nullptr, true, ""},
        {"an offer over a box shown while it waits", offer, "", "gear_manager.php", true, "gear_manager.php"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLoopbackServer server([&](const std::string&) { return CLoopbackServer::Reply{CLoopbackServer::Http(200, c.page)}; });
        UseService(server);
        frame.m_sCurrentHelpURL = c.before;
        // Held by pointer so that the test can choose the moment of destruction, which is when the
        // page is given back.
        auto pCheck = std::make_unique<CUpgradeDlg>(&frame);
        pCheck->m_bAutomatic = true;
        bool bAnswered = false;
        bool bShown = false;
        // False means that no dialog is up yet; the outcome comes later through the callback.
        EXPECT_FALSE(pCheck->StartCheck([&](bool b) {
            bAnswered = true;
            bShown = b;
        }));
        // Starting the check must not touch the help page, since nothing is on the screen so far.
        EXPECT_EQ(frame.m_sCurrentHelpURL, c.before);
        if (c.laterBox)
            frame.m_sCurrentHelpURL = c.laterBox;
        // The callback runs during this wait, after the other box has set its page.
        CWebRequests::Get().WaitForAll(10000);
        ASSERT_TRUE(bAnswered);
        EXPECT_EQ(bShown, c.shown);
        EXPECT_EQ(frame.m_sCurrentHelpURL, c.shown ? "options_updates.php" : (c.laterBox ? c.laterBox : c.before));
        pCheck.reset();
        EXPECT_EQ(frame.m_sCurrentHelpURL, c.after);
    }
}

TEST_F(UpdateTest, WithNoServiceAddressNothingIsSent)
{
    // The server runs, but its address is never put into the settings. It is there only to show
    // that nothing arrives.
    CLoopbackServer server([](const std::string&) { return CLoopbackServer::Reply{CLoopbackServer::Http(200, "")}; });
    CSettingsStore& s = settings.Store();
    s.SetString("Settings", "Version", "12.0 (Jan  1 2020)");   // a new version would report itself
    // Takes the place of the update dialog that the version work may open and runs the real check
    // behind it, which must end without showing anything.
    dialogs.fnUpdateDialog = [this](bool bAutomatic) {
        CUpgradeDlg dlg(&frame);
        dlg.m_bAutomatic = bAutomatic;
        EXPECT_FALSE(dlg.OnInitDialog());
    };
    frame.VersionConsiderations();
    {
        CUpgradeDlg dlg(&frame);
        dlg.m_bAutomatic = false;
        // The user's own check does appear, since the user waits for an answer. It names the
        // missing setting and offers no button but Close.
        ASSERT_TRUE(dlg.OnInitDialog());
        EXPECT_TRUE(dlg.m_sMessage.Contains("\"Web Service Host\"")) << dlg.m_sMessage;
        EXPECT_EQ(dlg.m_sButtonText1, "");
        EXPECT_EQ(dlg.m_sCancelText, "Close");
    }
    EXPECT_TRUE(server.Targets().empty());
    // The new version is recorded although it could not be reported, so the next start does not
    // treat it as new again.
    EXPECT_EQ(s.GetString("Settings", "Version", ""), CToskerApp::GetVersionString());
}

TEST_F(UpdateTest, ClosingStoresTheCheckBoxOnlyThroughCancel)
{
    frame.m_bAutoUpdate = 1;
    CUpgradeDlg dlg(&frame);
    // The box is changed in the dialog only; OnCancel carries it over to the frame and the
    // settings.
    dlg.m_bAutoUpdateBox = false;
    EXPECT_TRUE(dlg.OnCancel());
    EXPECT_EQ(frame.m_bAutoUpdate, 0);
    EXPECT_EQ(settings.Store().GetInt("Settings", "AutoUpdate", -1), 0);
}

// --- Buttons: the browser for pages, a download for setup programs ---

TEST_F(UpdateTest, PagesOpenInTheBrowserOnlyWhenTheyAreHttps)
{
    struct Case
    {
        const char* url;
        bool setup;     // downloaded rather than opened
        bool opened;    // reached the browser
    };
    // Only a plain address ending in the program's name counts as a setup program. A query behind
    // it, a folder named a.exe before it or capital letters make it a page for the browser. Pages
    // must be https, so http, javascript and file addresses are refused with a message.
    const Case cases[] = {
        {"https://quoril.example/notes", false, true},
        {"https://quoril.example/Kelvane_13_2.exe?x=1", false, true},
        {"https://quoril.example/a.exe/Kelvane.exe", false, true},
        {"https://quoril.example/KELVANE_13_2.EXE", false, true},
        {"http://quoril.example/notes", false, false},
        {"javascript:alert(1)", false, false},
        {"file:///etc/passwd", false, false},
        {"https://quoril.example/Kelvane_13_2.exe", true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        opened.clear();
        messages.shown.clear();
        EXPECT_EQ(CUpgradeDlg::IsSetupProgramAddress(c.url), c.setup);
        CUpgradeDlg dlg(&frame);
        dlg.m_sURL1 = c.url;
        // OnButton returns true for a finished download only, so it is false even when the page
        // was opened. The setup address in the last case gets no further either, as this test
        // gives neither a service nor a checksum.
        EXPECT_FALSE(dlg.OnButton(1));
        EXPECT_EQ(opened.size(), c.opened ? 1u : 0u);
        if (!c.setup && !c.opened)
        {
            EXPECT_TRUE(Shown("only secure (https) addresses")) << messages.LastText();
        }
    }
}

TEST_F(UpdateTest, DownloadsAreCheckedByLengthAndChecksum)
{
    // A download must be larger than this, so 10,000,001 bytes is the smallest size accepted and
    // 10,000,000 is refused.
    const std::uint64_t kMin = 10000000;
    const std::string shaGood = ShaOfFill(kMin + 1, 'k');
    struct Case
    {
        const char* name;
        CLoopbackServer::Reply reply;
        std::string sha;
        const char* path;          // the download's address on the server
        bool ok;
        const char* message;
        const char* box;           // a box holding this, or nullptr
        bool requested;
    };
    // Streamed takes the bytes sent and then the length announced, where -1 announces none and is
    // reported as size 0. The short body promises one byte more than it sends. The server fills
    // its bodies with 'k', so the sum over 'j' is well formed but wrong. The last two cases lack a
    // usable checksum and are refused before any request; 64 letters 'g' have the right length but
    // are not hex digits.
    const Case cases[] = {
        {"10,000,001 bytes with its checksum", CLoopbackServer::Streamed(kMin + 1, kMin + 1), shaGood,
         "/files/Kelvane_13_2.exe", true, "Downloading successful.", nullptr, true},
        {"checksum in capitals", CLoopbackServer::Streamed(kMin + 1, kMin + 1), wxString(shaGood).Upper().ToStdString(),
         "/files/Kelvane_13_2.exe", true, "Downloading successful.", nullptr, true},
        {"exactly 10,000,000 bytes", CLoopbackServer::Streamed(kMin, kMin), ShaOfFill(kMin, 'k'),
         "/files/Kelvane_13_2.exe", false, "An error occurred downloading the update.", "is an invalid size (10000000)",
         true},
        {"no length announced", CLoopbackServer::Streamed(kMin + 1, -1), shaGood, "/files/Kelvane_13_2.exe", false,
         "An error occurred downloading the update.", "is an invalid size (0)", true},
        {"short body", CLoopbackServer::Streamed(kMin + 1, kMin + 2), shaGood, "/files/Kelvane_13_2.exe", false,
         "An error occurred downloading the update.", nullptr, true},
        {"above the cap", CLoopbackServer::Streamed(kMin + 200, kMin + 200), ShaOfFill(kMin + 200, 'k'),
         "/files/Kelvane_13_2.exe", false, "An error occurred downloading the update.", nullptr, true},
        {"not found", {CLoopbackServer::Http(404, "none")}, shaGood, "/files/Kelvane_13_2.exe", false,
         "An error occurred downloading the update.", nullptr, true},
        {"checksum differs", CLoopbackServer::Streamed(kMin + 1, kMin + 1), ShaOfFill(kMin + 1, 'j'),
         "/files/Kelvane_13_2.exe", false, "did not pass its checksum test", nullptr, true},
        {"no checksum given", CLoopbackServer::Streamed(kMin + 1, kMin + 1), "", "/files/Kelvane_13_2.exe", false,
         "gave no checksum", nullptr, false},
        {"checksum not hex", CLoopbackServer::Streamed(kMin + 1, kMin + 1), std::string(64, 'g'),
         "/files/Kelvane_13_2.exe", false, "gave no checksum", nullptr, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScopedMessageRecorder boxes;
        CLoopbackServer server([&](const std::string&) { return c.reply; });
        UseService(server);
        // Forgets the program of an earlier case, so that a refused download is seen to leave the
        // path empty.
        frame.SetSetupProgramPath(wxString(), wxString());
        CUpgradeDlg dlg(&frame);
        // Puts the upper limit 100 bytes above the minimum. The case with 200 bytes more then
        // exceeds it without a much larger transfer.
        dlg.m_downloadLimits.nMaxBytes = kMin + 100;
        dlg.m_sMessage = "Version 13.2 is out.";
        dlg.m_sButtonText1 = "Download";
        dlg.m_sURL1 = server.Base() + c.path;
        dlg.m_sSHA256_1 = c.sha;
        int iPumps = 0;
        // The dialog calls this while it downloads, to keep handling its events. The count shows
        // below that it happens repeatedly and not just once.
        dlg.m_fnPump = [&] { ++iPumps; };
        EXPECT_EQ(dlg.OnButton(1), c.ok);
        EXPECT_EQ(server.Targets().size(), c.requested ? 1u : 0u);
        EXPECT_TRUE(dlg.m_sMessage.Contains(c.message)) << dlg.m_sMessage;
        // Whatever the outcome, the button has its text back and the progress display is gone, so
        // the user can try again.
        EXPECT_EQ(dlg.m_sButtonText1, "Download");
        EXPECT_FALSE(dlg.m_bProgressShown);
        EXPECT_EQ(dlg.m_bDownloading, 0);
        if (c.box)
        {
            EXPECT_TRUE(std::any_of(boxes.shown.begin(), boxes.shown.end(),
                                    [&](const auto& m) { return m.text.Contains(c.box); }))
                << boxes.LastText();
        }
        const std::vector<wxString> files = DownloadedFiles();
        if (!c.ok)
        {
            // A refused download leaves no trace: no partial file, no path in the frame and no
            // name in the settings.
            EXPECT_TRUE(files.empty());
            EXPECT_EQ(frame.m_sSetupProgramPath, "");
            EXPECT_EQ(settings.Store().GetString("Settings", "Setup Downloads", ""), "");
            continue;
        }
        EXPECT_GT(iPumps, 10);
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(frame.m_sSetupProgramPath, files[0]);
        // The checksum is kept in small letters, even where the service gave it in capitals.
        EXPECT_EQ(frame.m_sSetupProgramSHA256, wxString(shaGood));
        const wxString sName = wxFileName(files[0]).GetFullName();
        EXPECT_TRUE(sName.StartsWith("Kelvane_Setup_")) << sName;
        // The settings keep the bare file name without its folder; DeleteSetupFiles later works
        // from this record.
        EXPECT_EQ(settings.Store().GetString("Settings", "Setup Downloads", ""), sName);
        struct stat st{};
        ASSERT_EQ(::stat(files[0].utf8_string().c_str(), &st), 0);
        // Only the owner may read or write the program, and only the owner may enter its folder,
        // so other accounts cannot exchange the file between the check and its use.
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_EQ(static_cast<std::uint64_t>(st.st_size), kMin + 1);
        ASSERT_EQ(::stat(CUpgradeDlg::GetDownloadFolder().utf8_string().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0700u);
        // Removes this case's file through the record just checked; the next case expects to find
        // the folder without it.
        EXPECT_EQ(CUpgradeDlg::DeleteSetupFiles(), 1);
    }
}

TEST_F(UpdateTest, DownloadsComeOnlyFromTheService)
{
    CLoopbackServer server([](const std::string&) { return CLoopbackServer::Streamed(10000001, 10000001); });
    UseService(server);
    CUpgradeDlg dlg(&frame);
    // The port with its colon, taken from the last colon because the scheme has one too.
    const std::string port = server.Base().substr(server.Base().rfind(':'));
    // The first address reaches the same machine under another host name, the second has the right
    // host and port but another scheme. Both come with a well-formed checksum, so the address
    // alone is the reason for refusing them.
    for (const std::string& url : {"http://localhost" + port + "/Kelvane.exe", "ftp://127.0.0.1" + port + "/Kelvane.exe"})
    {
        SCOPED_TRACE(url);
        EXPECT_FALSE(dlg.OpenOrDownloadURL(url, ShaOfFill(10000001, 'k')));
        EXPECT_TRUE(dlg.m_sMessage.Contains("not a secure address of the Kelvane update service")) << dlg.m_sMessage;
    }
    EXPECT_TRUE(server.Targets().empty());
}

TEST_F(UpdateTest, CancelMidDownloadAsksAndKeepsTheDialogOpen)
{
    // A slow body: 16 KB every 20 ms.
    CLoopbackServer server([](const std::string&) { return CLoopbackServer::Streamed(20000000, 20000000, 20, 16384); });
    UseService(server);
    CUpgradeDlg dlg(&frame);
    dlg.m_sButtonText1 = "Download";
    dlg.m_sURL1 = server.Base() + "/Kelvane_13_2.exe";
    // A well-formed value is needed for the download to start at all. It is not the body's real
    // checksum, which does not matter because the transfer is cancelled before its end.
    dlg.m_sSHA256_1 = std::string(64, 'a');
    std::vector<wxString> cancelTexts;
    // Runs inside OnButton below, in the middle of the download, as a click on Cancel would. At
    // 16,384 bytes every 20 ms the whole body would take about 24 seconds, which leaves ample time
    // to act halfway.
    dlg.m_fnPump = [&] {
        cancelTexts.push_back(dlg.m_sCancelText);
        // Waits for the middle of the download, and stays quiet once the cancel is accepted, or
        // the question would be asked again.
        if (dlg.m_iProgressPos < 50 || dlg.m_bCancel)
            return;
        // Answering No must leave the download running, so m_bCancel stays 0. Each answer is added
        // just before the call that uses it up.
        messages.answers.push_back(IDNO);
        EXPECT_FALSE(dlg.OnCancel());
        EXPECT_EQ(dlg.m_bCancel, 0);
        messages.answers.push_back(IDYES);
        // Yes only sets the flag; the download ends later, when OnButton sees it. The dialog must
        // stay open until then, so the result is still false.
        EXPECT_FALSE(dlg.OnCancel());
        EXPECT_EQ(dlg.m_bCancel, 1);
    };
    EXPECT_FALSE(dlg.OnButton(1));
    ASSERT_FALSE(cancelTexts.empty());
    EXPECT_EQ(cancelTexts.front(), "Cancel");
    EXPECT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.LastText(), "Cancel the downloading?");
    EXPECT_EQ(dlg.m_sMessage, "Download canceled.");
    EXPECT_EQ(dlg.m_sCancelText, "Close");
    EXPECT_EQ(dlg.m_sButtonText1, "Download");
    // The flag is reset, since a flag left at 1 would cancel the next download as well.
    EXPECT_EQ(dlg.m_bCancel, 0);
    EXPECT_EQ(frame.m_sSetupProgramPath, "");
    EXPECT_TRUE(DownloadedFiles().empty());
    EXPECT_TRUE(dlg.OnCancel()) << "Close now closes";
}

// --- Cleaning up and the offer ---

TEST_F(UpdateTest, DeleteSetupFilesDeletesOnlyRecordedDownloads)
{
    const wxString sFolder = CUpgradeDlg::GetDownloadFolder();
    ASSERT_FALSE(sFolder.empty());
    // A folder outside the download folder, holding a file whose name has the right form. The
    // record below points to it by a relative path.
    kvtest::TempDir outside;
    const std::string sOutsideFile = outside.File("Kelvane_Setup_0000000a.exe");
    for (const char* sName : {"Kelvane_Setup_00000001.exe", "Kelvane_Setup_00000002.exe", "Kelvane_Setup_00000003.exe",
                              "Kelvane_other.exe"})
        kvtest::WriteFileBytes((sFolder + "/" + sName).utf8_string(), "x");
    kvtest::WriteFileBytes(sOutsideFile, "x");
    // Of the five recorded entries only the first is deleted here. The second has no file, the
    // third leads out of the folder, the fourth is the one on offer, and the last does not have
    // the name of a download. The file ending in 2 has the right form but is not recorded, so it
    // stays too.
    settings.Store().SetString("Settings", "Setup Downloads",
                               "Kelvane_Setup_00000001.exe|Kelvane_Setup_00000009.exe|../" +
                                   outside.Path().filename().string() +
                                   "/Kelvane_Setup_0000000a.exe|Kelvane_Setup_00000003.exe|Kelvane_other.exe");
    CUpgradeDlg::OfferedSetupFile() = sFolder + "/Kelvane_Setup_00000003.exe";

    // False spares the program just offered to the user and keeps its entry, so that a later call
    // can still remove it.
    EXPECT_EQ(CUpgradeDlg::DeleteSetupFiles(false), 1);
    EXPECT_EQ(settings.Store().GetString("Settings", "Setup Downloads", ""), "Kelvane_Setup_00000003.exe");
    std::vector<wxString> names;
    for (const wxString& f : DownloadedFiles())
        names.push_back(wxFileName(f).GetFullName());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<wxString>{"Kelvane_Setup_00000002.exe", "Kelvane_Setup_00000003.exe",
                                            "Kelvane_other.exe"}));
    EXPECT_TRUE(wxFileName::FileExists(sOutsideFile));

    // Without the argument the offered file goes as well, and the emptied record is removed from
    // the settings. The unrecorded file and the one with the other name remain.
    EXPECT_EQ(CUpgradeDlg::DeleteSetupFiles(), 1);
    EXPECT_FALSE(settings.Store().HasValue("Settings", "Setup Downloads"));
    EXPECT_EQ(DownloadedFiles().size(), 2u);
}

TEST_F(UpdateTest, ADownloadedSetupProgramIsOfferedNeverRunAndThenForgotten)
{
    const wxString sFolder = CUpgradeDlg::GetDownloadFolder();
    const wxString sPath = sFolder + "/Kelvane_Setup_0000beef.exe";
    settings.Store().SetString("Settings", "Download Page Address", "https://quoril.example/download");
    struct Case
    {
        const char* name;
        const char* contents;   // nullptr: the file is gone
        bool offered;
        const char* box;
    };
    // The file is compared with its checksum again at this point, as it may have changed since the
    // download. An unchanged one is shown with its path and the download page is opened; a changed
    // one is deleted.
    const Case cases[] = {
        {"unchanged", "setup", true, "It is here:\n\n"},
        {"changed after the check", "tampered", false, "changed after it was checked"},
        {"missing", nullptr, false, "The setup file is missing."},
    };
    const std::string sha = [] {
        GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
        g_checksum_update(sum, reinterpret_cast<const guchar*>("setup"), 5);
        std::string s = g_checksum_get_string(sum);
        g_checksum_free(sum);
        // The text returned by GLib belongs to the checksum object, so it is copied into s before
        // that object is freed.
        return s;
    }();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScopedMessageRecorder boxes;
        opened.clear();
        RemoveIfThere(sPath);
        if (c.contents)
            kvtest::WriteFileBytes(sPath.utf8_string(), c.contents);
        frame.SetSetupProgramPath(sPath, sha);
        frame.CheckForAndRunSetupProgram();
        // Path and checksum are forgotten after each of the three outcomes, so the same program is
        // not brought up a second time.
        EXPECT_EQ(frame.m_sSetupProgramPath, "");
        EXPECT_EQ(frame.m_sSetupProgramSHA256, "");
        ASSERT_EQ(boxes.shown.size(), 1u);
        EXPECT_TRUE(boxes.shown[0].text.Contains(c.box)) << boxes.LastText();
        EXPECT_EQ(opened, c.offered ? std::vector<wxString>{"https://quoril.example/download"} : std::vector<wxString>{});
        if (c.offered)
        {
            EXPECT_TRUE(boxes.shown[0].text.Contains(sPath));
        }
        EXPECT_EQ(wxFileName::FileExists(sPath), c.offered);
        // Only a program shown to the user is noted as offered, which is what lets
        // DeleteSetupFiles(false) spare it.
        EXPECT_EQ(CUpgradeDlg::OfferedSetupFile() == sPath, c.offered);
        CUpgradeDlg::OfferedSetupFile().clear();
    }
    frame.CheckForAndRunSetupProgram();   // nothing waits: nothing happens
    EXPECT_TRUE(opened.empty());
}

// --- The version work at start ---

TEST_F(UpdateTest, VersionWorkKeepsTheBooksOfANewVersion)
{
    const wxString sRunning = CToskerApp::GetVersionString();
    struct Case
    {
        const char* name;
        const char* stored;    // "Version" before the start; "=" the running one
        bool gearWaits;
        bool setupWaits;
        bool checked;          // the automatic update check ran
        bool imported;         // the gear importer ran
        int pending;           // "Version Messages Pending" afterwards; -1 unchanged
        bool tipTurnedOn;
        bool reported;         // the new version was reported to the service
    };
    // A different build or number counts as new and resets the books, but the tip of the day is
    // turned on again only for a first installation or a new number. Pending messages are 0 for a
    // first installation, which has no older version to tell about, and 1 for an update. Waiting
    // gear takes the place of the update check, and a waiting setup program holds back both.
    const Case cases[] = {
        {"first installation", "", false, false, true, false, 0, true, true},
        {"new build of the same number", "13.1 (Jan  1 2020)", false, false, true, false, 1, false, true},
        {"new number", "12.0 (Jan  1 2020)", false, false, true, false, 1, true, true},
        {"the same build again", "=", false, false, true, false, -1, false, false},
        {"update gear waits", "=", true, false, false, true, -1, false, false},
        {"a setup program waits", "=", true, true, false, false, -1, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty store, set up before the frame that works with it.
        CScopedMemorySettings fresh;
        CLoopbackServer server(
            [](const std::string&) { return CLoopbackServer::Reply{CLoopbackServer::Http(200, "thanks")}; });
        CSettingsStore& s = fresh.Store();
        s.SetString("Settings", "Web Service Host", server.Base());
        // An empty text leaves "Version" unset, as on a first installation.
        if (*c.stored)
            s.SetString("Settings", "Version", std::string(c.stored) == "=" ? sRunning : wxString(c.stored));
        // These three entries are the books a new version resets: the day of the last check and
        // the help page's count are removed, and the units go from 4 to 3. With the same build
        // they stay as they are.
        s.SetString("Settings", "LastUpdateDay", "5");
        s.SetInt("Settings", "Force Display Units", 4);
        s.SetInt("Help URL Display Counts", "Help URL: rope.php", 3);
        CMainFrame f;
        CScopedMainFrame here(&f);
        f.m_bSendErrorUsageInfo = 0;
        f.m_bShowTipOfDay = 0;
        // There is no such file. Having a path at all is enough to hold back the check and the
        // importer.
        f.m_sSetupProgramPath = c.setupWaits ? "/somewhere/Kelvane_Setup_00000001.exe" : "";
        bool bChecked = false, bImported = false;
        kvtest::CFrameToolsRecorder tools;
        tools.fnHasGearToImport = [&] { return c.gearWaits; };
        // Set anew for each case, because it refers to that case's own variables. It only notes
        // the call, so no update request reaches the server.
        dialogs.fnUpdateDialog = [&](bool bAutomatic) {
            EXPECT_TRUE(bAutomatic);
            bChecked = true;
        };
        tools.fnGearImporter = [&] { bImported = true; };
        f.VersionConsiderations();
        // The report of a new version is sent in the background, so it must be finished before the
        // server's list is read.
        ASSERT_TRUE(CWebRequests::Get().WaitForAll(10000));

        EXPECT_EQ(bChecked, c.checked);
        EXPECT_EQ(bImported, c.imported);
        EXPECT_EQ(s.GetString("Settings", "Version", ""), sRunning);
        EXPECT_EQ(s.GetInt("Settings", "Version Messages Pending", -1), c.pending);
        EXPECT_EQ(f.m_bShowTipOfDay, c.tipTurnedOn ? 1 : 0);
        // A pending value of 0 or 1 stands for a new version and -1 for the same build, so one
        // column decides the three checks that follow.
        const bool bNew = c.pending >= 0;
        EXPECT_EQ(s.HasValue("Settings", "LastUpdateDay"), !bNew);
        EXPECT_EQ(s.GetInt("Settings", "Force Display Units", -1), bNew ? 3 : 4);
        EXPECT_EQ(s.HasValue("Help URL Display Counts", "Help URL: rope.php"), !bNew);
        // The whole list is compared, so a second report or any other request would fail the test
        // too.
        const std::vector<std::string> expected =
            c.reported ? std::vector<std::string>{"/redirect?task=post_new_version_launched&Version=13.1"}
                       : std::vector<std::string>{};
        EXPECT_EQ(server.Targets(), expected);
    }
}

}
