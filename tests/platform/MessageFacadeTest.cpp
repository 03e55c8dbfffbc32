/*
 * Checks how message boxes, beeps and the wait cursor behave when no user is there to answer.
 * KvMessageBox falls back on SafestAnswer for its button set unless a CScopedMessageRecorder is
 * alive. The recorder answers from its script and keeps what was shown, and recorders nest by
 * scope.
 */
#include "platform/MessageFacade.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageFacade, SafestAnswerOfEachButtonSet)
{
    struct Case { unsigned style; int answer; };
    // The answer follows the buttons alone. Icon and default-button bits do not change it:
    // MB_YESNOCANCEL gives IDCANCEL even with MB_DEFBUTTON2.
    const Case cases[] = {
        {MB_OK, IDOK},
        {MB_OK | MB_ICONERROR, IDOK},
        {MB_OKCANCEL, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2, IDCANCEL},
        {MB_RETRYCANCEL, IDCANCEL},
        {MB_YESNO | MB_ICONWARNING, IDNO},
        {MB_ABORTRETRYIGNORE, IDABORT},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(SafestAnswer(c.style), c.answer) << c.style;
        // With nobody to ask, the box takes the safest answer too.
        EXPECT_EQ(KvMessageBox("unattended", c.style), c.answer) << c.style;
    }
}

TEST(MessageFacade, RecorderAnswersFromItsScriptThenSafely)
{
    CScopedMessageRecorder rec;
    rec.answers = {IDYES, IDNO};
    EXPECT_EQ(KvMessageBox("Save changes?", MB_YESNOCANCEL), IDYES);
    EXPECT_EQ(KvMessageBox("Replace it?", MB_YESNO | MB_ICONQUESTION, "Gear Builder"), IDNO);
    // Both scripted answers are used up by now, so this box gets the safest one.
    EXPECT_EQ(KvMessageBox("Again?", MB_YESNOCANCEL), IDCANCEL);
    KvBeep(750, 300);

    // An ASSERT, because the lines below index into the list.
    ASSERT_EQ(rec.shown.size(), 3u);
    EXPECT_EQ(rec.shown[0].text, "Save changes?");
    EXPECT_EQ(rec.shown[0].caption, "Kelvane");
    EXPECT_EQ(rec.shown[1].caption, "Gear Builder");
    EXPECT_EQ(rec.shown[1].style, static_cast<unsigned>(MB_YESNO | MB_ICONQUESTION));
    EXPECT_EQ(rec.shown[2].answer, IDCANCEL);
    EXPECT_EQ(rec.LastText(), "Again?");
    ASSERT_EQ(rec.beeps.size(), 1u);
    EXPECT_EQ(rec.beeps[0].frequencyHz, 750);
    EXPECT_EQ(rec.beeps[0].durationMs, 300);

    {   // A nested recorder takes over and hands back on leaving.
        CScopedMessageRecorder inner;
        KvMessageBox("inner");
        EXPECT_EQ(inner.shown.size(), 1u);
    }
    KvMessageBox("outer");
    EXPECT_EQ(rec.LastText(), "outer");
}

TEST(MessageFacade, WaitCursorIsCounted)
{
    CScopedMessageRecorder rec;
    ASSERT_EQ(GetWaitCursorCount(), 0);
    BeginWaitCursor();
    BeginWaitCursor();
    EXPECT_EQ(GetWaitCursorCount(), 2);
    EndWaitCursor();
    EXPECT_EQ(GetWaitCursorCount(), 1);
    // Only the end that brings the count to zero hides the cursor, just as only the first begin
    // shows it.
    EXPECT_EQ(rec.waitCursorHides, 0);
    EndWaitCursor();
    EndWaitCursor();   // one end too many does not go below zero
    EXPECT_EQ(GetWaitCursorCount(), 0);
    EXPECT_EQ(rec.waitCursorShows, 1);
    EXPECT_EQ(rec.waitCursorHides, 1);
}

}
