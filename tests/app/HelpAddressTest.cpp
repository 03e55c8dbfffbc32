/*
 * Checks how a page name becomes a help address or a refusal, how the address settings are read,
 * and what ShowHelp finally opens. MakeHelpAddress is tested with plain arguments; the later tests
 * go through in-memory settings and a CMainFrame. A recorder takes the place of the browser, so
 * that opened addresses are collected in a list and messages in another.
 */
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>

namespace {

// Ends in a slash, because page names are put directly behind it.
const char* const kSite = "https://help.example.org/kv/";

TEST(HelpAddress, PagesQueriesAnchorsAndWholeAddresses)
{
    struct Case
    {
        const char* sPage;
        const char* sAddress;
    };
    // The bd part joins an existing query with '&', as in "x.php?a=1", and goes before an anchor,
    // as in "x.php#y", since whatever follows '#' is no longer part of the query. A whole address
    // gets no bd part and loses its anchor.
    const Case cases[] = {
        {"", "https://help.example.org/kv/?bd=20261219"},
        {"rope.php", "https://help.example.org/kv/rope.php?bd=20261219"},
        {"x.php?a=1", "https://help.example.org/kv/x.php?a=1&bd=20261219"},
        {"?a", "https://help.example.org/kv/?a?bd=20261219"},
        {"x.php#y", "https://help.example.org/kv/x.php?bd=20261219#y"},
        {"properties_pulling.php#maximum_force",
         "https://help.example.org/kv/properties_pulling.php?bd=20261219#maximum_force"},
        // The default pages of gear files hold spaces and brackets.
        {"gear/Rescue Pulley (large).php", "https://help.example.org/kv/gear/Rescue%20Pulley%20%28large%29.php?bd=20261219"},
        {"https://help.example.org/kv/permissions#top", "https://help.example.org/kv/permissions"},
    };
    for (const Case& c : cases)
    {
        const HelpAddress a = MakeHelpAddress(c.sPage, kSite, "20261219");
        EXPECT_EQ(a.sAddress.ToStdString(), c.sAddress) << c.sPage;
        EXPECT_TRUE(a.sRefusal.empty()) << c.sPage;
    }
}

TEST(HelpAddress, NamesThatLeaveTheHelpSiteAreRefused)
{
    // Covers other schemes, names that merely contain "http", steps up with "..", backslashes,
    // control characters, and whole addresses with no host or with a space.
    const char* const refused[] = {
        "javascript:alert(1)", "file:///etc/passwd", "mailto:x@y", "../secret.php", "a/../../b.php",
        "a\\b.php", "x.php\n", "x\x01.php", "ftp-http.php:x", "httpfile:///etc/passwd", "shttp://x",
        "https://", "https://host/a b", "HTTP://example.org/a",
    };
    for (const char* s : refused)
    {
        const HelpAddress a = MakeHelpAddress(s, kSite, "20261219");
        // A refusal shows in both fields: no address, and a reason for it.
        EXPECT_TRUE(a.sAddress.empty()) << s;
        EXPECT_FALSE(a.sRefusal.empty()) << s;
    }
    // A good page name gives no address either while the site is empty.
    EXPECT_TRUE(MakeHelpAddress("rope.php", "", "20261219").sAddress.empty());
}

TEST(HelpAddress, TheSettingsAreEmptyByDefaultAndOnlyHttpsServesHelp)
{
    CScopedMemorySettings settings;
    EXPECT_TRUE(GetHelpSiteAddress().empty());
    EXPECT_TRUE(GetDownloadPageAddress().empty());
    EXPECT_TRUE(GetPrivacyPolicyAddress().empty());
    settings.Store().SetString("Settings", "Help Site Address", "http://help.example.org/");
    EXPECT_TRUE(GetHelpSiteAddress().empty());
    // The spaces around the value are dropped and the missing slash is added at the end.
    settings.Store().SetString("Settings", "Help Site Address", " https://help.example.org/kv ");
    EXPECT_EQ(GetHelpSiteAddress(), "https://help.example.org/kv/");
}

struct ShowHelpTest : ::testing::Test
{
    // Stands in for the browser (and for a dialog where a test answers it).
    kvtest::CFrameDialogsRecorder dialogs;
    // The function holds this and fills vOpened, which is built after dialogs; that works because
    // it is first called when the whole fixture exists. Returning true reports that the browser
    // opened.
    ShowHelpTest()
    {
        dialogs.fnOpenBrowser = [this](const wxString& s) {
            vOpened.push_back(s);
            return true;
        };
    }
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CMainFrame frame;
    std::vector<wxString> vOpened;
};

TEST_F(ShowHelpTest, WithNoHelpSiteOneSentenceSaysWhereToSetItAndNothingOpens)
{
    frame.ShowHelp("rope.php");
    EXPECT_TRUE(vOpened.empty());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.LastText().Find("\"Help Site Address\""), wxNOT_FOUND);
}

// Three calls but two openings: an empty page takes m_sCurrentHelpURL, then the site's start page
// once that is cleared, and the refused name opens nothing and shows no message.
TEST_F(ShowHelpTest, TheDialogsPageComesFirstThenTheContext)
{
    settings.Store().SetString("Settings", "Help Site Address", kSite);
    frame.m_sCurrentHelpURL = "gear_manager.php";
    frame.ShowHelp("");
    frame.m_sCurrentHelpURL.clear();
    frame.ShowHelp("");
    frame.ShowHelp("javascript:alert(1)");
    ASSERT_EQ(vOpened.size(), 2u);
    // Compared only up to "bd=", since the value behind it comes from the program and not from
    // this test.
    EXPECT_TRUE(vOpened[0].StartsWith(wxString(kSite) + "gear_manager.php?bd="));
    EXPECT_TRUE(vOpened[1].StartsWith(wxString(kSite) + "?bd="));
    EXPECT_TRUE(messages.shown.empty());
}

}
