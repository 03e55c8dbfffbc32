/*
 * Checks the blocking web reader and the background posting of assertion records against a
 * loopback server whose replies each test scripts. Reader tests call CZVInternet::Open and then
 * compare three results: the returned flag, the decoded text and the message boxes caught by a
 * recorder. Posting tests write the server's address into the settings, call PostMsg, and read
 * back what the server was asked for, what was recorded and what was logged. Posts finish on
 * another thread, so a test has to call WaitForAll before it looks at their outcome. The pause
 * after a failed post is shared state, which is why the clock and the failure mark are set by hand
 * there.
 */
#include "LoopbackServer.h"
#include "ReportingFixture.h"

#include "foundation/Stopwatch.h"
#include "foundation/WebReader.h"
#include "foundation/WebRequests.h"

using kvtest::CLoopbackServer;

namespace {
// Short limits keep the time-out case quick.
CWebReadLimits TestLimits()
{
    CWebReadLimits limits;
    limits.lConnectTimeoutMs = 2000;
    // The time-out case holds its reply back by 3000, far beyond this total, so it ends by the
    // limit and not by the answer.
    limits.lTotalTimeoutMs = 400;
    // Lies between the sizes used below: the 2058-byte answer passes, those of 5000 and 9000 bytes
    // are refused.
    limits.nMaxBytes = 4096;
    return limits;
}
}

TEST(WebReader, ReadsAnswersAndRefusesFailures)
{
    // One full block of 2048 bytes plus 10 more. The marked bytes sit at the start, at index 2047
    // (the last of the first block) and at the very end, so a byte lost or doubled where the
    // blocks meet changes the comparison. 0x80 and 0xB0 also show that the code page conversion
    // runs on downloaded data.
    std::string big(2058, 'a');
    big[0] = '\x80';
    big[2047] = '\xB0';
    big[2057] = 'z';
    struct Case
    {
        const char* name;
        // The raw response, with an optional delay before it is sent.
        CLoopbackServer::Reply reply;
        bool ok;
        // Compared only when ok is true; the failing cases leave it empty.
        std::string expectBytes;   // the answer's bytes, decoded for comparison
        const char* expectInBox;   // nullptr: no box
    };
    const Case cases[] = {
        {"answer over two blocks", {CLoopbackServer::Http(200, big)}, true, big, nullptr},
        {"empty answer", {CLoopbackServer::Http(200, "")}, true, "", nullptr},
        {"not found", {CLoopbackServer::Http(404, "missing page")}, false, "", "404"},
        {"server error", {CLoopbackServer::Http(503, "")}, false, "", "503"},
        {"time-out", {CLoopbackServer::Http(200, "late"), 3000}, false, "", "while \"testing\""},
        {"too large, announced", {CLoopbackServer::Http(200, std::string(5000, 'x'))}, false, "",
         "The answer is larger than 4096 bytes"},
        {"too large, unannounced", {CLoopbackServer::Http(200, std::string(9000, 'x'), false)}, false,
         std::string(), "The answer is larger than 4096 bytes"},
    };
    // The server's handler captures c by reference. That holds because the cases array outlives
    // each server, which ends with its loop pass.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CScopedMessageRecorder messages;
        CLoopbackServer server([&](const std::string&) { return c.reply; });
        // Starts out filled so that the empty answer proves something: Open has to replace the old
        // text, not merely leave the string alone.
        wxString sResult = "stale";
        const bool ok = CZVInternet::Open(sResult, server.Base() + "/page?x=1", "testing", TestLimits());
        EXPECT_EQ(ok, c.ok);
        if (c.ok)
            EXPECT_EQ(sResult, CZVInternet::DecodeAnswer(c.expectBytes));
        else
            EXPECT_LT(sResult.length(), 4097u);
        if (c.expectInBox)
        {
            // An ASSERT, since the lines after it index the first box. It also pins that a failure
            // is reported once, not once per layer.
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_TRUE(messages.shown[0].text.StartsWith("BETA NOTIFICATION: CException \"")) << messages.LastText();
            EXPECT_TRUE(messages.shown[0].text.EndsWith("\" while \"testing\".")) << messages.LastText();
            // The middle of the text carries the cause, such as the status number. For the
            // time-out case the expected piece is just the closing words, so the wording of that
            // error is not fixed here.
            EXPECT_TRUE(messages.shown[0].text.Contains(c.expectInBox)) << messages.LastText();
        }
        else
            EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
        // One request per case, failed ones included: nothing is retried, and path and query
        // arrive unchanged.
        EXPECT_EQ(server.Targets(), std::vector<std::string>{"/page?x=1"});
    }
}

TEST(WebReader, NobodyListeningIsReported)
{
    CScopedMessageRecorder messages;
    std::string base;
    {
        // Lives only long enough to be given an address. Once the inner block ends the server is
        // gone, and base names a loopback port that nobody serves.
        CLoopbackServer server([](const std::string&) { return CLoopbackServer::Reply{}; });
        base = server.Base();
    }
    wxString sResult;
    EXPECT_FALSE(CZVInternet::Open(sResult, base + "/", "checking for updates", TestLimits()));
    EXPECT_TRUE(messages.LastText().StartsWith("BETA NOTIFICATION: CException \""));
    EXPECT_TRUE(messages.LastText().EndsWith("while \"checking for updates\"."));
}

// The rule under test: https may go to any host, plain http only to this machine, and other
// schemes nowhere. The host has to match as a whole, so 127.0.0.1.example.com is refused although
// it begins like a loopback address, while the scheme is matched without regard to case.
TEST(WebReader, OnlyHttpsOrLoopbackHttpIsOpened)
{
    struct Case
    {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://example.com/redirect?task=x", true},
        {"https://127.0.0.1:8443/", true},
        {"http://127.0.0.1:9/x", true},
        {"http://localhost/x", true},
        {"http://[::1]:9/x", true},
        {"HTTP://127.0.0.1/x", true},
        {"http://example.com/x", false},
        {"http://127.0.0.1.example.com/x", false},
        {"http://user@10.0.0.1/", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"not an address", false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(CZVInternet::IsAllowedAddress(c.url), c.allowed);
        // Allowed addresses are only classified. Opening them would make the test depend on a
        // network and on other machines.
        if (c.allowed)
            continue;
        // Refused before any connection is tried.
        CScopedMessageRecorder messages;
        wxString sResult = "stale";
        EXPECT_FALSE(CZVInternet::Open(sResult, c.url, "testing"));
        // Unlike a failed download, a refused address is required to leave the result empty.
        EXPECT_EQ(sResult, "");
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "Unable to open the URL while \"testing\".");
        EXPECT_EQ(messages.shown[0].style, MB_OK);
    }
}

TEST(WebReader, AnswersAreWindows1252InBlocksThatEndAtAZeroByte)
{
    // 10 + 1 + 2037 makes exactly 2048, so the c's open the second block. The zero at index 10
    // drops the 2037 b's, and decoding goes on at index 2048: ten a's followed by five c's.
    std::string twoBlocks = std::string(10, 'a') + '\0' + std::string(2037, 'b') + "ccccc";
    // The first block is full and has no zero, so it is kept whole; the zero at index 2048 is the
    // first byte of the next block and drops the z's.
    std::string zeroStartsSecond = std::string(2048, 'a') + '\0' + "zz";
    struct Case
    {
        const char* name;
        std::string bytes;
        std::wstring expect;
    };
    // Byte 0x81 has no character in Windows-1252 and comes out as U+0081 instead of being lost. C2
    // B0 would be a single degree sign in UTF-8, but here gives two characters.
    const Case cases[] = {
        {"ascii", "abc", L"abc"},
        {"high bytes", "\x80\x85\x9F\xA0\xB0\xFF\x81", L"\u20AC\u2026\u0178\u00A0\u00B0\u00FF\u0081"},
        {"not utf-8", "\xC2\xB0", L"\u00C2\u00B0"},
        {"zero ends its block", twoBlocks, std::wstring(10, L'a') + L"ccccc"},
        {"zero opens the second block", zeroStartsSecond, std::wstring(2048, L'a')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CZVInternet::DecodeAnswer(c.bytes), wxString(c.expect)) << c.name;
}

// Letters, digits and the marks - _ . ~ stay as they are. A space becomes %20 rather than a plus,
// and a real plus becomes %2B, so the two can't be confused. Characters outside ASCII are encoded
// by their UTF-8 bytes: the degree sign gives %C2%B0, although answers are decoded as
// Windows-1252.
TEST(WebReader, QueryValuesArePercentEncoded)
{
    EXPECT_EQ(CZVInternet::EncodeQueryValue("az-AZ_09.~"), "az-AZ_09.~");
    EXPECT_EQ(CZVInternet::EncodeQueryValue("a b\"#,&=%+?/"), "a%20b%22%23%2C%26%3D%25%2B%3F%2F");
    EXPECT_EQ(CZVInternet::EncodeQueryValue(wxString::FromUTF8("30\xC2\xB0")), "30%C2%B0");
}

using ReportPosts = kvtest::ReportingTest;

// A missing host is a normal setup, not an error: the report is still recorded, but neither a log
// line nor a box speaks of a failed post.
TEST_F(ReportPosts, WithNoHostNothingIsSent)
{
    PostMsg(false, "tech", "", 2, "", false, CHere("a.cpp", 5, "CFoo::Bar"));
    EXPECT_EQ(PostedRecords().size(), 1u);
    EXPECT_EQ(CountLogLinesStartingWith("Error posting assertion."), 0u);
    EXPECT_TRUE(m_messages.shown.empty());
}

TEST_F(ReportPosts, RecordGoesIntoTheQueryPercentEncoded)
{
    CLoopbackServer server([](const std::string&) { return CLoopbackServer::Reply{CLoopbackServer::Http(200, "ok")}; });
    m_settings.Store().SetString("Settings", "Web Service Host", server.Base());

    // Holds the characters that would cut or alter the query if sent raw, along with the quote and
    // comma that matter to the CSV record.
    const wxString sText = "odd \"text\", #3 & 100% + more";
    PostMsg(false, sText, "", 2, "", false, CHere("/src/view/View.cpp", 812, "CToskerView::OnDraw"));
    // The request runs in the background, so the server's list may still be empty before this
    // returns.
    ASSERT_TRUE(CWebRequests::Get().WaitForAll(10000));

    const std::vector<std::string> targets = server.Targets();
    ASSERT_EQ(targets.size(), 1u);
    const std::string prefix = "/redirect?task=post_assertion&CSV=";
    ASSERT_EQ(targets[0].rfind(prefix, 0), 0u) << targets[0];
    const std::string encoded = targets[0].substr(prefix.size());
    // The percent sign is not in the list because the escapes themselves are made of it.
    EXPECT_EQ(encoded.find_first_of(" \"#&,+"), std::string::npos);
    // The record holds the file name without its directories and puts the function's name in front
    // of the text.
    EXPECT_EQ(kvtest::PercentDecode(encoded),
              BuildAssertionRecord("View.cpp", 812, "CToskerView::OnDraw: " + sText).utf8_string());
    EXPECT_EQ(CountLogLinesStartingWith("Error posting assertion."), 0u);
}

// A clock the test moves on by hand.
std::uint64_t g_ullTestNow = 0;
std::uint64_t TestNow() { return g_ullTestNow; }
// Puts the hand-moved clock in place for one scope. The destructor takes it out even when an
// ASSERT leaves the test early, so later tests don't run on a clock that stands still.
struct ScopedTestClock
{
    ScopedTestClock()
    {
        g_ullTestNow = 1000000;
        SetStopwatchClock(&TestNow);
    }
    ~ScopedTestClock() { SetStopwatchClock(nullptr); }
};

// The post runs off the calling thread: a service that never answers holds nothing up, and a
// failed post is logged, shows no box and pauses the posting for a minute: one outage does not
// hide the reports of the rest of the run.
TEST_F(ReportPosts, FailedPostIsLoggedShowsNothingAndPausesThePostingForAMinute)
{
    const ScopedTestClock clock;
    struct Case
    {
        const char* name;
        CLoopbackServer::Reply reply;
    };
    // Three ways to fail: a well-formed answer with an error status, bytes that aren't HTTP, and
    // an answer far too long to be read whole.
    const Case cases[] = {
        {"error status", {CLoopbackServer::Http(500, "")}},
        {"garbage", {"\x01\x02 not http at all\r\n\r\n"}},
        {"100 MB", CLoopbackServer::Streamed(100ull << 20, 100ll << 20)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The clock is not set back between cases, and the last post of the previous case failed
        // too. Without this its pause would swallow the first post here.
        ResetReportPostFailure();
        // The counts below are per case; the case before has left two error lines in the log.
        GetDebugLog().ResetFile();
        m_messages.shown.clear();
        CLoopbackServer server([&](const std::string&) { return c.reply; });
        m_settings.Store().SetString("Settings", "Web Service Host", server.Base());

        PostMsg(false, "tech", "", 2, "", false, CHere("a.cpp", 5, "CFoo::Bar"));
        // The failure has to be known before the next PostMsg, or that one would be sent as well.
        ASSERT_TRUE(CWebRequests::Get().WaitForAll(20000));
        EXPECT_TRUE(HasReportPostFailed());
        PostMsg(false, "more", "", 2, "", false, CHere("a.cpp", 6, "CFoo::Baz"));
        ASSERT_TRUE(CWebRequests::Get().WaitForAll(20000));

        EXPECT_EQ(server.Targets().size(), 1u);
        EXPECT_EQ(PostedRecords().size(), 2u);   // both are recorded; only the first was sent
        EXPECT_EQ(CountLogLinesStartingWith("Error posting assertion."), 1u);

        // Within the minute still nothing is sent; once it has passed the next report is.
        g_ullTestNow += 59000;
        PostMsg(false, "later", "", 2, "", false, CHere("a.cpp", 7, "CFoo::Qux"));
        ASSERT_TRUE(CWebRequests::Get().WaitForAll(20000));
        EXPECT_EQ(server.Targets().size(), 1u);
        // 59000 + 1000 is exactly one minute, the first moment at which a report goes out again;
        // one second earlier it was still held back.
        g_ullTestNow += 1000;
        PostMsg(false, "a minute on", "", 2, "", false, CHere("a.cpp", 8, "CFoo::Quux"));
        ASSERT_TRUE(CWebRequests::Get().WaitForAll(20000));
        ASSERT_EQ(server.Targets().size(), 2u);
        // The second request is the newest report. Those made during the pause are recorded but
        // not sent afterwards.
        EXPECT_NE(server.Targets()[1].find("Quux"), std::string::npos) << server.Targets()[1];
        // The server still answers with the failure, so the resumed post adds an error line of its
        // own.
        EXPECT_EQ(CountLogLinesStartingWith("Error posting assertion."), 2u);
        EXPECT_TRUE(m_messages.shown.empty()) << m_messages.LastText();
    }
}

TEST_F(ReportPosts, AServiceThatNeverAnswersHoldsNothingAndEndsAtOnce)
{
    CLoopbackServer server(
        [](const std::string&) { return CLoopbackServer::Reply{CLoopbackServer::Http(200, "late"), 600000}; });
    m_settings.Store().SetString("Settings", "Web Service Host", server.Base());
    // No answer has come back, so no failure is known and no pause begins: all three are handed to
    // the background.
    for (int i = 0; i < 3; ++i)
        PostMsg(false, "tech", "", 2, "", false, CHere("a.cpp", 5 + i, "CFoo::Bar"));
    // Every post returned at once, waiting in the background.
    EXPECT_EQ(PostedRecords().size(), 3u);
    EXPECT_EQ(CWebRequests::Get().GetOutstandingCount(), 3u);
    // Ends the waiting requests long before the delay of 600000 is over.
    CWebRequests::Get().Shutdown();
    EXPECT_EQ(CWebRequests::Get().GetOutstandingCount(), 0u);
    // Gives any completion left over from the shutdown the chance to be handed on, so that the
    // next check means something: a request ended by Shutdown doesn't count as a failed post.
    CWebRequests::Get().DeliverFinished();
    EXPECT_FALSE(HasReportPostFailed());
    EXPECT_TRUE(m_messages.shown.empty());
}
