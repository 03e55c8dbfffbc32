/*
 * Checks how a failed check becomes a message box, a beep and a record in the debug log, and how
 * the record's text is built. PostMsg picks the texts and shows the box, then the report passes
 * through the assertion path, which needs frame options with posting switched on and stops
 * recording after fifteen reports. The count, the log and the customer number are shared state, so
 * tests that loop over cases reset what they changed. The later tests check that a report or log
 * line names the function and line that made the call.
 */
#include "ReportingFixture.h"

#include "foundation/BuildDate.h"

using kvtest::ReportingTest;

namespace {
// Added to the box alone when support is asked for; the record never carries it.
const char* const kSupport = "\n\nPlease send the above information to support@quoril.example for assistance.";
}

using FailureReport = ReportingTest;

TEST_F(FailureReport, PostMsgModesTextsAndRecords)
{
    struct Case
    {
        const char* name;
        const char* function;
        const char* postMsg;
        // When empty, the box falls back to the technical text, and with both empty to "An unknown
        // error occurred."
        const char* userMsg;
        // 0 shows the box, 1 shows it with "BETA NOTIFICATION: " in front, and 2 or an unknown
        // value such as 7 records without a box.
        int mode;
        // When set, the box text is wrapped as Error #N ("..."). An empty user text then reads
        // "unknown error" instead of falling back to the technical text, and an empty technical
        // text makes the record take the wrapped form.
        const char* errorNum;
        bool support;
        // Switching this off stops the record and the beep but leaves the box.
        bool sendInfo;
        const char* expectBox;      // nullptr: no box
        // The function name goes in front of the technical text, except for the launch notice,
        // whose prefix is stripped to leave "Launched".
        const char* expectPosted;   // the posted message; nullptr: nothing recorded
        // A beep goes with each recorded case but the launch notice.
        bool expectBeep;
    };
    // clang-format off
    const Case cases[] = {
        {"null pointer", "CFoo::Bar", "p is null.", "p is null.", 1, "", true, true,
         "BETA NOTIFICATION: p is null.", "CFoo::Bar: p is null.", true},
        {"error with note", "CFoo::Bar", "tech", "shown", 0, "", true, true,
         "shown", "CFoo::Bar: tech", true},
        {"empty texts", "CFoo::Bar", "", "", 0, "", false, true,
         "An unknown error occurred.", "CFoo::Bar: CFoo::Bar: PostMsg() called with invalid sPostMsg!", true},
        {"error number", "CDebugLog::WriteLine", "", "Disk full", 0, "1401", false, true,
         "Error #1401 (\"Disk full\") occurred.", "CDebugLog::WriteLine: Error #1401 (\"Disk full\") occurred.", true},
        {"error number, no text", "CFoo::Bar", "tech", "", 0, "1406", false, true,
         "Error #1406 (\"unknown error\") occurred.", "CFoo::Bar: tech", true},
        {"empty user text shows the technical one", "CFoo::Bar", "tech", "", 0, "", false, true,
         "tech", "CFoo::Bar: tech", true},
        {"beta with posting off", "CFoo::Bar", "tech", "", 1, "", false, false,
         "BETA NOTIFICATION: tech", nullptr, false},
        {"launch notice", "CToskerApp::InitInstance", "Launched", "", 1, "", false, true,
         nullptr, "Launched", false},
        {"record only", "CFoo::Bar", "tech", "shown", 2, "", true, true,
         nullptr, "CFoo::Bar: tech", true},
        {"unknown mode records only", "CFoo::Bar", "tech", "shown", 7, "", true, true,
         nullptr, "CFoo::Bar: tech", true},
    };
    // clang-format on
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_frame.m_bSendErrorUsageInfo = c.sendInfo;
        m_messages.shown.clear();
        m_messages.beeps.clear();
        // Records are read back from the log, so it must be emptied for the single record expected
        // below to be this case's own.
        GetDebugLog().ResetFile();
        ResetAssertionCount();

        // The result is true when the check failed, whether or not a box or record came of it.
        EXPECT_TRUE(PostMsg(false, c.postMsg, c.userMsg, c.mode, c.errorNum, c.support,
                            CHere("/src/foundation/Some.CPP", 42, c.function)));

        if (c.expectBox)
        {
            ASSERT_EQ(m_messages.shown.size(), 1u);
            EXPECT_EQ(m_messages.shown[0].text, wxString(c.expectBox) + (c.support ? kSupport : ""));
            EXPECT_EQ(m_messages.shown[0].caption, "Kelvane Error");
            EXPECT_EQ(m_messages.shown[0].style, MB_OK | MB_ICONERROR);
        }
        else
            EXPECT_TRUE(m_messages.shown.empty());

        const std::vector<std::string> records = PostedRecords();
        if (c.expectPosted)
        {
            ASSERT_EQ(records.size(), 1u);
            // The record keeps the bare file name with its extension in lower case:
            // "/src/foundation/Some.CPP" becomes "Some.cpp".
            EXPECT_EQ(records[0], BuildAssertionRecord("Some.cpp", 42, c.expectPosted).utf8_string());
        }
        else
            EXPECT_TRUE(records.empty());
        EXPECT_EQ(m_messages.beeps.size(), c.expectBeep ? 1u : 0u);
        if (c.expectBeep)
        {
            EXPECT_EQ(m_messages.beeps[0].frequencyHz, 1000);
            EXPECT_EQ(m_messages.beeps[0].durationMs, 100);
        }
    }
}

TEST_F(FailureReport, PassedCheckDoesNothing)
{
    EXPECT_FALSE(PostMsg(true, "tech", "shown", 0, "1401", true));
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_TRUE(m_messages.beeps.empty());
    EXPECT_TRUE(LogLines().empty());
    EXPECT_EQ(GetAssertionCount(), 0);
}

TEST_F(FailureReport, BuiltTextsAreMadeOnlyWhenTheCheckFailsAndReadAsPlainOnes)
{
    int iBuilt = 0;
    const int iIndex = 7;
    const auto text = [&] {
        ++iBuilt;
        return wxString::Format("Invalid index (%d)", iIndex);
    };
    EXPECT_FALSE(PostMsg(true, text, text, POSTMSG_BETA, "", true));
    EXPECT_EQ(iBuilt, 0);
    EXPECT_TRUE(m_messages.shown.empty());

    EXPECT_TRUE(PostMsg(false, text, text, POSTMSG_BETA, "", true, CHere("/src/foundation/Some.CPP", 42, "CFoo::Bar")));
    // The same lambda serves as technical and as user text, and each is built once.
    EXPECT_EQ(iBuilt, 2);
    EXPECT_EQ(m_messages.LastText(), wxString("BETA NOTIFICATION: Invalid index (7)") + kSupport);
    const std::vector<std::string> records = PostedRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], BuildAssertionRecord("Some.cpp", 42, "CFoo::Bar: Invalid index (7)").utf8_string());
}

TEST_F(FailureReport, FifteenthReportSaysSoAndLaterOnesAreNotRecordedUntilReset)
{
    for (int i = 1; i <= 17; ++i)
        PostAssertion("ASSERT() failed.", CHere("a.cpp", i, ""));
    const std::vector<std::string> records = PostedRecords();
    // Reports 1 to 14 are recorded as given. The fifteenth is still recorded, but with the notice
    // in place of its own text, and 16 and 17 leave no record, beep or count.
    ASSERT_EQ(records.size(), 15u);
    EXPECT_EQ(records[13], BuildAssertionRecord("a.cpp", 14, "ASSERT() failed.").utf8_string());
    EXPECT_EQ(records[14], BuildAssertionRecord("a.cpp", 15, "Too many assertions. Canceling additional posts.").utf8_string());
    EXPECT_EQ(GetAssertionCount(), 15);
    EXPECT_EQ(m_messages.beeps.size(), 15u);

    // Past the limit the box still shows and the informational flag is still told.
    EXPECT_TRUE(PostMsg(false, "tech", "", 0, "", false, CHere("a.cpp", 1, "CFoo::Bar")));
    EXPECT_EQ(m_messages.LastText(), "tech");
    bool bInformational = false;
    PostAssertion("a.cpp", 1, "CToskerApp::InitInstance: Launched", &bInformational);
    EXPECT_TRUE(bInformational);
    EXPECT_EQ(PostedRecords().size(), 15u);

    ResetAssertionCount();
    PostAssertion("again", CHere("a.cpp", 99, ""));
    // The reset restarts the count but keeps the log, so the new record is the sixteenth there
    // while the count is 1.
    EXPECT_EQ(PostedRecords().size(), 16u);
    EXPECT_EQ(GetAssertionCount(), 1);
}

TEST_F(FailureReport, WithoutFrameOrWithPostingOffNothingIsCounted)
{
    m_frame.m_bSendErrorUsageInfo = 0;
    // Starts as true so that the false below proves the call wrote it. With posting off even the
    // launch text is not reported as informational, unlike past the limit of fifteen.
    bool bInformational = true;
    PostAssertion("a.cpp", 1, "CToskerApp::InitInstance: Launched", &bInformational);
    EXPECT_FALSE(bInformational);

    // Without frame options the box still appears, but nothing is recorded, counted or sounded.
    SetFrameOptions(nullptr);
    EXPECT_TRUE(PostMsg(false, "tech", "shown", 0, "", false, CHere("a.cpp", 1, "CFoo::Bar")));
    EXPECT_EQ(m_messages.LastText(), "shown");
    EXPECT_EQ(GetAssertionCount(), 0);
    EXPECT_TRUE(LogLines().empty());
    EXPECT_TRUE(m_messages.beeps.empty());
}

TEST(AssertionRecord, FifteenFieldsWithOnlyTheMessageQuoted)
{
    struct Case
    {
        const char* source;
        int customer;
        const char* text;
        const char* expectTail;   // after the build date
    };
    // Five fields up to the date, then file, line and message, then seven empty ones make fifteen.
    // The message's quotes are doubled and its # signs dropped, while its commas stay because it
    // is quoted. Both slash styles are cut from the path, and a name without an extension is left
    // alone.
    const Case cases[] = {
        {"/home/dev/kelvane/foundation/Helpers.CPP", -1, "plain", "Helpers.cpp,7,\"plain\",,,,,,,"},
        {"C:\\src\\Doc.H", 1234, "say \"hi\", #1 and #2", "Doc.h,7,\"say \"\"hi\"\", 1 and 2\",,,,,,,"},
        {"noext", -1, "a,b,,c", "noext,7,\"a,b,,c\",,,,,,,"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.source);
        SetCustomerNumber(c.customer);
        const wxString sExpected = wxString::Format("%d,v%s,Release,Beta,%s,%s", c.customer, KELVANE_VERSION,
                                                    GetBuildDateYYYYMMDD(true), c.expectTail);
        EXPECT_EQ(BuildAssertionRecord(c.source, 7, c.text), sExpected);
    }
    // The customer number is global, so it goes back to -1 for the tests that follow.
    SetCustomerNumber(-1);
}

TEST(AssertionRecord, LaunchNoticeIsRecognisedAnywhereInTheText)
{
    struct Case
    {
        const char* text;
        bool informational;
        const char* after;
    };
    // The function prefix is cut out wherever it stands directly before "Launched", and the text
    // around it stays. Case matters, and "Launched" without the prefix is not the notice.
    const Case cases[] = {
        {"CToskerApp::InitInstance: Launched", true, "Launched"},
        {"x CToskerApp::InitInstance: Launched y", true, "x Launched y"},
        {"CToskerApp::InitInstance: launched", false, "CToskerApp::InitInstance: launched"},
        {"Launched", false, "Launched"},
    };
    for (const Case& c : cases)
    {
        wxString s = c.text;
        EXPECT_EQ(StripInformationalPrefix(s), c.informational) << c.text;
        EXPECT_EQ(s, c.after);
    }
}

namespace {

// Checks written as the program writes them, each returning the line of its report.
struct CCheckedWork
{
    // The return must stay on the line right after the call, since __LINE__ - 1 is how the test
    // learns the call's line. The same holds for the other methods here.
    int Fail() const
    {
        PostMsg(false, "tech", "", POSTMSG_RECORD_ONLY, "", false);
        return __LINE__ - 1;
    }
    // A call inside a lambda must be reported under the enclosing method's name, not the lambda's.
    int FailInLambda() const
    {
        const auto step = [] {
            PostMsg(false, "tech", "", POSTMSG_RECORD_ONLY, "", false);
            return __LINE__ - 1;
        };
        return step();
    }
    int Assert() const
    {
        PostAssertion("ASSERT() failed.");
        return __LINE__ - 1;
    }
    int AssertBuilt() const
    {
        PostAssertion([] { return wxString::Format("ASSERT(%d) failed.", 2); });
        return __LINE__ - 1;
    }
    // A helper that checks for its caller reports the caller's place.
    static void CheckFor(const CHere& here) { PostMsg(false, "tech", "", POSTMSG_RECORD_ONLY, "", false, here); }
    int FailThroughHelper() const
    {
        // CHere() is evaluated here, so it takes this line and this method; made inside CheckFor
        // it would name the helper.
        CheckFor(CHere());
        return __LINE__ - 1;
    }
    int Log() const
    {
        GetDebugLog().WriteLine("plain");
        return __LINE__ - 1;
    }
    int LogText() const
    {
        GetDebugLog().WriteLineS("text %s", "here");
        return __LINE__ - 1;
    }
    int LogNumber() const
    {
        GetDebugLog().WriteLineD("number %d", 7);
        return __LINE__ - 1;
    }
};

}

#if defined(__cpp_lib_source_location)
// Calls that pass no place rely on std::source_location to capture the caller's, so this test is
// built only where the library has it.
TEST_F(FailureReport, ReportsAndLogLinesNameTheFunctionAndLineOfTheCall)
{
    struct Case
    {
        const char* name;
        int (CCheckedWork::*make)() const;
        const char* expectPosted;   // nullptr: a log line, not a report
        const char* expectLogged;   // the log line's text before its place
        const char* expectFunction;
    };
    // clang-format off
    const Case cases[] = {
        {"PostMsg",              &CCheckedWork::Fail,              "CCheckedWork::Fail: tech",              nullptr, "PostAssertion"},
        {"PostMsg in a lambda",  &CCheckedWork::FailInLambda,      "CCheckedWork::FailInLambda: tech",      nullptr, "PostAssertion"},
        {"PostAssertion",        &CCheckedWork::Assert,            "ASSERT() failed.",                      nullptr, "PostAssertion"},
        {"built PostAssertion",  &CCheckedWork::AssertBuilt,       "ASSERT(2) failed.",                     nullptr, "PostAssertion"},
        {"helper for its caller", &CCheckedWork::FailThroughHelper, "CCheckedWork::FailThroughHelper: tech", nullptr, "PostAssertion"},
        {"WriteLine",            &CCheckedWork::Log,               nullptr, "plain",     "CCheckedWork::Log"},
        {"WriteLineS",           &CCheckedWork::LogText,           nullptr, "text here", "CCheckedWork::LogText"},
        {"WriteLineD",           &CCheckedWork::LogNumber,         nullptr, "number 7",  "CCheckedWork::LogNumber"},
    };
    // clang-format on
    const CCheckedWork work;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        GetDebugLog().ResetFile();
        ResetAssertionCount();
        const int iLine = (work.*c.make)();
        const std::vector<std::string> lines = LogLines();
        // A report's record is itself a log line, so both kinds of case leave exactly one.
        ASSERT_EQ(lines.size(), 1u);
        if (c.expectPosted)
        {
            const std::vector<std::string> records = PostedRecords();
            ASSERT_EQ(records.size(), 1u);
            EXPECT_EQ(records[0], BuildAssertionRecord(__FILE__, iLine, c.expectPosted).utf8_string());
        }
        else
            EXPECT_EQ(lines[0], GetDebugLog().FormatLine(c.expectFunction, iLine, c.expectLogged).utf8_string());
    }
}

namespace {
struct CLongOperation
{
    static void Run()
    {
        // The count is noted before the cursor begins, so the confirmation sees 1 against 0 and
        // warns. EndWaitCursor comes last to bring the count back into balance.
        const int iNoted = GetWaitCursorCount();
        BeginWaitCursor();
        ConfirmWaitCursorCount(iNoted);
        EndWaitCursor();
    }
};
}

TEST_F(FailureReport, WaitCursorWarningNamesTheOperationThatNotedTheCount)
{
    CLongOperation::Run();
    EXPECT_EQ(m_messages.LastText(),
              "BETA NOTIFICATION: Warning: Cursor count is 1 rather than 0 in CLongOperation::Run.");

    m_messages.shown.clear();
    // A count that matches the noted one gives no warning.
    ConfirmWaitCursorCount(GetWaitCursorCount());
    EXPECT_TRUE(m_messages.shown.empty());
}
#endif

TEST_F(FailureReport, LaunchNoticeIsRecordedAsTheInformationalLaunchedReport)
{
    PostLaunchNotice();
    // __LINE__ - 1 is the line of PostLaunchNotice(), so the two statements must stay on adjacent
    // lines.
    EXPECT_EQ(PostedRecords(), std::vector<std::string>{BuildAssertionRecord(__FILE__, __LINE__ - 1, "Launched").utf8_string()});
    EXPECT_TRUE(m_messages.shown.empty());
    EXPECT_TRUE(m_messages.beeps.empty());
}
