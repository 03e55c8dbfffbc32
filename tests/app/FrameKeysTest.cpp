// The frame's keys before the accelerators: text boxes keep their edit keys, the workspace gets
// its direct keys and edit shortcuts, and the Alt sequences run their commands with a tip.
#include "app/FrameKeys.h"

#include "document/ToskerDoc.h"
#include "view/ToskerView.h"
#include "view/ViewCommandIds.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Records what CFrameKeys asks of its frame instead of doing it. Both post methods append to one
// list, so a test checks the command, its target and the number of posts in a single comparison.
struct Site : CFrameKeySite
{
    // The view points at the document beside it, so a Site must stay where it was built: a copy's
    // view would still point into the first one.
    Site() { view.m_pDoc = &doc; }
    void PostViewCommand(int i) override { posted.emplace_back(i, false); }
    void PostFrameCommand(int i) override { posted.emplace_back(i, true); }
    void ShowKeySequenceTip(const wxString& sTitle, const wxString& sText) override
    {
        // Titles pile up while the text and the flag hold just the latest state, so tests read the
        // newest title with back().
        tips.push_back(sTitle);
        text = sText;
        bTipShown = true;
    }
    void HideKeySequenceTip() override { bTipShown = false; }
    CToskerView* GetView() override { return &view; }
    // No test here sets bButton, so the keys are handled as if the primary button were up.
    bool IsPrimaryButtonDown() override { return bButton; }

    CToskerDoc doc;
    CToskerView view;
    std::vector<std::pair<int, bool>> posted;   // command, to the frame
    std::vector<wxString> tips;
    wxString text;
    bool bTipShown = false;
    bool bButton = false;
};

// The flags run Ctrl, Shift, Alt, and they are easy to mix up: Key(FK_BACK, false, false, true) is
// Alt+Backspace and Key(FK_DELETE, false, true) is Shift+Delete.
CFrameKeyEvent Key(int iKey, bool bCtrl = false, bool bShift = false, bool bAlt = false)
{
    return {CFrameKeyEvent::KEY_DOWN, iKey, bCtrl, bShift, bAlt};
}
// A typed character instead of a key, with no modifiers even where typing it needs Shift, as '+'
// and '_' do on many keyboards.
CFrameKeyEvent Char(int c) { return {CFrameKeyEvent::CHAR, c, false, false, false}; }
// The character that comes with Alt held, the one kind of event that starts a sequence in these
// tests.
CFrameKeyEvent AltChar(int c) { return {CFrameKeyEvent::SYS_CHAR, c, false, false, true}; }

TEST(FrameKeys, DirectKeysOnTheWorkspace)
{
    // The target and the result go together in this table: zoom commands are posted to the frame
    // and the key still travels on, while the others go to the view and the key stops. A new row
    // that breaks this pairing deserves a second look.
    struct Row
    {
        CFrameKeyEvent e;
        int iCommand;
        bool bToFrame;
        FrameKeyResult result;
    };
    // Modifiers choose between commands on one key: F5 fits the whole drawing and Ctrl+F5 the
    // selection, Delete deletes and Shift+Delete cuts, Ctrl+Z undoes and Ctrl+Shift+Z redoes. Zoom
    // in is listed both as a key with Ctrl and as plain characters, since the two arrive as
    // different events.
    const Row rows[] = {
        {Key(FK_BACK), VCMD_DELETE, false, FrameKeyResult::CONSUMED},
        {Key(FK_LEFT), VCMD_NUDGE_LEFT, false, FrameKeyResult::CONSUMED},
        {Key(FK_RIGHT), VCMD_NUDGE_RIGHT, false, FrameKeyResult::CONSUMED},
        {Key(FK_UP), VCMD_NUDGE_UP, false, FrameKeyResult::CONSUMED},
        {Key(FK_DOWN), VCMD_NUDGE_DOWN, false, FrameKeyResult::CONSUMED},
        {Key('0', true), VCMD_ZOOM_TO_FIT, true, FrameKeyResult::NOT_CONSUMED},
        {Key(FK_F5), VCMD_ZOOM_TO_FIT, true, FrameKeyResult::NOT_CONSUMED},
        {Key(FK_F5, true), VCMD_ZOOM_TO_SELECTION, true, FrameKeyResult::NOT_CONSUMED},
        {Key('=', true), VCMD_ZOOM_IN, true, FrameKeyResult::NOT_CONSUMED},
        {Key('-', true), VCMD_ZOOM_OUT, true, FrameKeyResult::NOT_CONSUMED},
        {Char('='), VCMD_ZOOM_IN, true, FrameKeyResult::NOT_CONSUMED},
        {Char('+'), VCMD_ZOOM_IN, true, FrameKeyResult::NOT_CONSUMED},
        {Char('_'), VCMD_ZOOM_OUT, true, FrameKeyResult::NOT_CONSUMED},
        // The edit shortcuts run the view's commands and stop there.
        {Key(FK_DELETE), VCMD_DELETE, false, FrameKeyResult::CONSUMED},
        {Key('A', true), VCMD_SELECT_ALL, false, FrameKeyResult::CONSUMED},
        {Key('Z', true), VCMD_UNDO, false, FrameKeyResult::CONSUMED},
        {Key(FK_BACK, false, false, true), VCMD_UNDO, false, FrameKeyResult::CONSUMED},
        {Key('Y', true), VCMD_REDO, false, FrameKeyResult::CONSUMED},
        {Key('Z', true, true), VCMD_REDO, false, FrameKeyResult::CONSUMED},
        {Key('X', true), VCMD_CUT, false, FrameKeyResult::CONSUMED},
        {Key(FK_DELETE, false, true), VCMD_CUT, false, FrameKeyResult::CONSUMED},
        {Key('C', true), VCMD_COPY, false, FrameKeyResult::CONSUMED},
        {Key(FK_INSERT, true), VCMD_COPY, false, FrameKeyResult::CONSUMED},
        {Key('V', true), VCMD_PASTE, false, FrameKeyResult::CONSUMED},
        {Key(FK_INSERT, false, true), VCMD_PASTE, false, FrameKeyResult::CONSUMED},
        {Key('U', true), VCMD_DESELECT_ALL, false, FrameKeyResult::CONSUMED},
        {Key(FK_F9), VCMD_FLOAT_ALL, false, FrameKeyResult::CONSUMED},
    };
    for (const Row& r : rows)
    {
        // A new recorder and a new CFrameKeys for each row, so neither an earlier post nor a
        // started sequence can leak into the next one.
        Site site;
        CFrameKeys keys(site);
        EXPECT_EQ(keys.PreTranslate(r.e, true), r.result) << r.e.iKey;
        // Comparing the whole list also catches a command posted twice, which looking for the
        // expected entry would miss.
        EXPECT_EQ(site.posted, (std::vector<std::pair<int, bool>>{{r.iCommand, r.bToFrame}})) << r.e.iKey;
    }
    // Ctrl+Shift+C is the frame's (a medium image), not Copy; a plain letter is the view's own.
    for (const CFrameKeyEvent& e : {Key('C', true, true), Key('D'), Char('d')})
    {
        Site site;
        CFrameKeys keys(site);
        EXPECT_EQ(keys.PreTranslate(e, true), FrameKeyResult::NOT_CONSUMED);
        EXPECT_TRUE(site.posted.empty()) << e.iKey;
    }
}

// The second argument of PreTranslate is false here, meaning that the focus is not on the
// workspace. Delete and Ctrl+A are then handed to the text box, Left is left alone instead of
// nudging, and Alt+E starts nothing, though all four act on the workspace.
TEST(FrameKeys, ATextBoxKeepsDeleteAndCtrlAAndTakesNoSequence)
{
    Site site;
    CFrameKeys keys(site);
    EXPECT_EQ(keys.PreTranslate(Key(FK_DELETE), false), FrameKeyResult::TO_TEXT_BOX);
    EXPECT_EQ(keys.PreTranslate(Key('A', true), false), FrameKeyResult::TO_TEXT_BOX);
    EXPECT_EQ(keys.PreTranslate(Key(FK_LEFT), false), FrameKeyResult::NOT_CONSUMED);
    EXPECT_EQ(keys.PreTranslate(AltChar('e'), false), FrameKeyResult::NOT_CONSUMED);
    EXPECT_EQ(keys.GetStartedSequence(), 0);
    EXPECT_TRUE(site.posted.empty());
    EXPECT_TRUE(site.tips.empty());
}

// Each row sends two events to the same CFrameKeys: the Alt character starts the sequence and
// shows the tip, then the letter runs its command or none, and either way the sequence is over.
TEST(FrameKeys, SequencesRunTheirLettersAndAnyOtherKeyEndsThem)
{
    struct Row
    {
        int iAlt;
        int iLetter;
        int iCommand;   // 0: nothing runs
        bool bToFrame;
    };
    // The row with 'E' shows that the case of the Alt letter doesn't matter. The last three rows
    // run nothing: 'x' has no entry, 27 is the Escape character, and '=' would zoom in if typed
    // alone but is swallowed inside a sequence.
    const Row rows[] = {
        {'e', 'd', VCMD_DELETE, false},     {'E', 'u', VCMD_UNDO, false},         {'e', 'r', VCMD_REDO, false},
        {'e', 't', VCMD_CUT, false},        {'e', 'c', VCMD_COPY, false},         {'e', 'p', VCMD_PASTE, false},
        {'e', 'l', VCMD_SELECT_ALL, false}, {'e', 'w', VCMD_WRAP, false},         {'e', 's', VCMD_DEFAULT_SIZE, false},
        {'e', 'g', VCMD_FLIP, false},       {'i', 'p', 34214, true},              {'i', 'f', 34041, true},
        {'v', 's', VCMD_VIEW_STATUS_BAR, true}, {'v', 'a', VCMD_SHOW_ROPE_ANGLES, true},
        {'v', 'b', VCMD_SHOW_ROPE_BENDERS, true}, {'v', 'i', VCMD_ZOOM_IN, true}, {'v', 'o', VCMD_ZOOM_OUT, true},
        {'v', 'f', VCMD_ZOOM_TO_FIT, true}, {'t', 'a', VCMD_GEAR_BUILDER, true},  {'t', 'c', VCMD_CALCULATE_FORCES, true},
        {'t', 'o', VCMD_OPTIONS, true},     {'e', 'x', 0, false},                 {'e', 27, 0, false},
        {'v', '=', 0, false},
    };
    for (const Row& r : rows)
    {
        Site site;
        CFrameKeys keys(site);
        EXPECT_EQ(keys.PreTranslate(AltChar(r.iAlt), true), FrameKeyResult::CONSUMED);
        EXPECT_TRUE(site.bTipShown);
        // A key outside the table ends the sequence and reaches nothing else (no Gear Finder).
        EXPECT_EQ(keys.PreTranslate(Char(r.iLetter), true), FrameKeyResult::CONSUMED) << char(r.iAlt) << char(r.iLetter);
        // With iCommand 0 the expected list is empty, not a list holding command 0, so posting a
        // zero would fail too.
        const std::vector<std::pair<int, bool>> expected =
            r.iCommand ? std::vector<std::pair<int, bool>>{{r.iCommand, r.bToFrame}} : std::vector<std::pair<int, bool>>{};
        EXPECT_EQ(site.posted, expected) << char(r.iAlt) << char(r.iLetter);
        EXPECT_FALSE(site.bTipShown);
        EXPECT_EQ(keys.GetStartedSequence(), 0);
    }
}

// One CFrameKeys lives through the whole test, so each step starts from the state the step before
// it left; the order of the calls matters.
TEST(FrameKeys, TheTipNamesTheSequenceAndAnotherAltKeyReplacesIt)
{
    Site site;
    CFrameKeys keys(site);
    keys.PreTranslate(AltChar('e'), true);
    EXPECT_EQ(site.tips.back(), "Kelvane access key: Alt+E (Edit)");
    EXPECT_EQ(site.text, "\nContinue typing the menu key sequence\nor press Escape to cancel.");
    keys.PreTranslate(AltChar('t'), true);
    EXPECT_EQ(site.tips.back(), "Kelvane access key: Alt+T (Tools)");
    // The sequence is kept as a capital letter although a small 't' was typed, and 0 stands for
    // none.
    EXPECT_EQ(keys.GetStartedSequence(), 'T');
    // An Alt key of no sequence ends the one started and goes on.
    EXPECT_EQ(keys.PreTranslate(AltChar('q'), true), FrameKeyResult::NOT_CONSUMED);
    // Unlike an unknown plain letter, which is swallowed, an unknown Alt key is passed on after it
    // has ended the sequence.
    EXPECT_EQ(keys.GetStartedSequence(), 0);
    EXPECT_FALSE(site.bTipShown);
    // A click in the view ends it too.
    keys.PreTranslate(AltChar('v'), true);
    keys.CancelKeySequence();
    EXPECT_FALSE(site.bTipShown);
    // Had the sequence survived, 's' after Alt+V would have been consumed and have posted
    // VCMD_VIEW_STATUS_BAR.
    EXPECT_EQ(keys.PreTranslate(Char('s'), true), FrameKeyResult::NOT_CONSUMED);
    // Checked once at the end for the whole test: starting, replacing and cancelling sequences
    // must not post a command.
    EXPECT_TRUE(site.posted.empty());
}

TEST(FrameKeys, CtrlSpaceArmsTheZoomBoxAndCtrlWhilePanningSwitchesToIt)
{
    Site site;
    CFrameKeys keys(site);
    // A reference into the view that CFrameKeys reaches through GetView(), so changes made by
    // PreTranslate show here directly and the test can set up a drag by hand.
    CMouseActivity& ma = site.view.m_oMouseActivity;
    // Space without Ctrl must leave the mouse state alone; only the pair arms the zoom box.
    keys.PreTranslate(Key(FK_SPACE), true);
    EXPECT_EQ(ma.m_enumDraggingState, DRAGGING_NONE);
    keys.PreTranslate(Key(FK_SPACE, true), true);
    EXPECT_EQ(ma.m_enumDraggingState, DRAGGING_ZOOM_BOX_ARMED);

    // Space held while panning, then Ctrl: the pan ends and the box is armed.
    ma.Reset();
    // Puts the view in the middle of a pan without any mouse events. Both this state and
    // m_bSpaceDown are set before the Ctrl key arrives, as it is judged by them.
    ma.m_enumDraggingState = DRAGGING_WORKSPACE;
    site.view.m_bSpaceDown = true;
    keys.PreTranslate(Key(FK_CONTROL, true), true);
    EXPECT_EQ(ma.m_enumDraggingState, DRAGGING_ZOOM_BOX_ARMED);
    // Without Space held, Ctrl alone does nothing.
    ma.Reset();
    // Reset has ended the pan as well, so this covers Ctrl pressed while nothing is going on.
    site.view.m_bSpaceDown = false;
    keys.PreTranslate(Key(FK_CONTROL, true), true);
    EXPECT_EQ(ma.m_enumDraggingState, DRAGGING_NONE);
}

}
