/*
 * Checks the error box, the web service address, the build date and identity, and the start of the
 * debug log. Messages and settings go through scoped objects local to each test, while the log
 * test writes debug.log in the gear folder and resets the global log object at its end.
 */
#include "foundation/BuildDate.h"
#include "support/TestFolders.h"

#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

#include <cctype>

TEST(AppServices, ErrorBoxGoesThroughTheMessageFacade)
{
    CScopedMessageRecorder messages;
    EXPECT_EQ(ShowErrorBox("It broke.", "Kelvane Error"), IDOK);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "It broke.");
    EXPECT_EQ(messages.shown[0].caption, "Kelvane Error");
    EXPECT_EQ(messages.shown[0].style, MB_OK | MB_ICONERROR);
}

TEST(AppServices, WebServiceAddressOnlyFromAUsableHost)
{
    struct Case
    {
        const char* host;
        const char* expect;
    };
    // Outer blanks are trimmed, a port or an explicit http scheme is kept, a bare host gets https,
    // and a closing slash is dropped before the path is joined. A path, a user part, an inner
    // blank or a fragment empties the whole address.
    const Case cases[] = {
        {"", ""},
        {"   ", ""},
        {"service.example.com", "https://service.example.com/redirect?task=t"},
        {" service.example.com ", "https://service.example.com/redirect?task=t"},
        {"service.example.com:8443", "https://service.example.com:8443/redirect?task=t"},
        {"https://service.example.com/", "https://service.example.com/redirect?task=t"},
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/redirect?task=t"},
        {"https://", ""},
        {"evil.example.com/path?x=", ""},
        {"user:pw@service.example.com", ""},
        {"serv ice.example.com", ""},
        {"service.example.com#frag", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.host);
        // Made anew for each row, so a host stored by one row can't reach the next.
        CScopedMemorySettings settings;
        settings.Store().SetString("Settings", "Web Service Host", c.host);
        EXPECT_EQ(BuildWebServiceAddress("/redirect?task=t"), c.expect);
    }
    // No host is stored here at all, unlike the first row, which stores an empty one.
    CScopedMemorySettings empty;
    EXPECT_EQ(GetWebServiceHost(), "");
    EXPECT_EQ(BuildWebServiceAddress("/redirect?task=t"), "");
}

TEST(AppServices, BuildDateAndIdentity)
{
    const wxString sHyphens = GetBuildDateYYYYMMDD(true);
    const wxString sDigits = GetBuildDateYYYYMMDD(false);
    ASSERT_EQ(sHyphens.length(), 10u);
    EXPECT_EQ(sHyphens[4], '-');
    EXPECT_EQ(sHyphens[7], '-');
    // Joins characters 0-3, 5-6 and 8-9, which leaves out the hyphens at 4 and 7.
    EXPECT_EQ(sHyphens.substr(0, 4) + sHyphens.substr(5, 2) + sHyphens.substr(8, 2), sDigits);
    for (const wxUniChar c : sDigits)
        EXPECT_TRUE(std::isdigit(static_cast<int>(c.GetValue()))) << sDigits;
    EXPECT_EQ(sHyphens.substr(0, 4), GetBuildDateText().Right(4));

    EXPECT_EQ(GetAppName(), "Kelvane");
    EXPECT_EQ(GetAppVersionText(), KELVANE_VERSION);
    EXPECT_EQ(GetCustomerNumber(), -1);
}

TEST(AppServices, StartingTheLogEmptiesItAndWritesTheLaunchLine)
{
    const std::string path = (GetGearFolder() + "/debug.log").utf8_string();
    kvtest::WriteFileBytes(path, "from the last run\r\n");
    StartDebugLog();
    const std::string text = kvtest::ReadFileBytes(path);
    const std::string expectStart = std::string("Launched Kelvane version ") + KELVANE_VERSION + ". Built ";
    // Searching backwards from position 0 can only match at the very start, so 0 means the text
    // begins with the launch line.
    EXPECT_EQ(text.rfind(expectStart, 0), 0u) << text;
    EXPECT_NE(text.find(" (In StartDebugLog at line #"), std::string::npos);
    EXPECT_EQ(text.find("from the last run"), std::string::npos);
    GetDebugLog() = CDebugLog();
}
