// Arrange, align, distribute and rope segment layers without a window; and the frame's tool
// commands and small services.
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "support/CommandRowCalls.h"
#include "editing_ui/PaneTestWorld.h"
#include "items/FrameRequests.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>

namespace {

using ArrangeWorld = kvtest::CommandRowCalls<kvtest::PaneWorld>;

constexpr int kOrder[] = {ID_BRING_TO_FRONT, ID_BRING_FORWARD, ID_SEND_TO_BACK, ID_SEND_BACKWARD};
// ID_ALIGN_MENU stands with the horizontal commands because it has to be enabled for a single text
// as well, where the vertical ones are not.
constexpr int kLeftCentreRight[] = {ID_ALIGN_MENU, ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT};
constexpr int kTopMiddleBottom[] = {ID_ALIGN_TOP, ID_ALIGN_MIDDLE, ID_ALIGN_BOTTOM};
constexpr int kDistribute[] = {ID_DISTRIBUTE_H, ID_DISTRIBUTE_V};

TEST(ArrangeCommands, EnableRulesCountTheRightItems)
{
    ArrangeWorld w;
    // Takes any of the arrays above by reference; sWhen names the selection in the failure text,
    // since the same commands are checked several times.
    auto expect = [&](const auto& commands, bool bEnabled, const char* sWhen) {
        for (int iCommand : commands)
            EXPECT_EQ(w.Enabled(iCommand), bEnabled) << iCommand << " " << sWhen;
    };
    EXPECT_FALSE(w.Enabled(ID_AUTO_ARRANGE));
    CTool* pA = w.Gear();
    w.Select({pA});
    // The document holds one item, so there is nothing to order it against, although it is
    // selected.
    expect(kOrder, false, "one item");
    EXPECT_TRUE(w.Enabled(ID_AUTO_ARRANGE));
    EXPECT_TRUE(w.Checked(ID_AUTO_ARRANGE));

    CTool* pB = w.Gear();
    // Only pA is selected still. The order commands count the items in the document, not those in
    // the selection.
    expect(kOrder, true, "two items, one selected");
    CRope* pRope = w.RopeThrough({pB});
    w.Select({pA, pRope});
    // Two items are selected but the rope does not count for aligning, which leaves one.
    expect(kLeftCentreRight, false, "gear and a rope");
    CTool* pC = w.Gear();
    w.Select({pA, pRope, pC});
    expect(kLeftCentreRight, true, "two gear");
    expect(kTopMiddleBottom, true, "two gear");
    // Three items are selected, yet only two are gear. Distributing needs three that count, as the
    // next selection shows.
    expect(kDistribute, false, "two gear");
    w.Select({pA, pB, pC});
    expect(kDistribute, true, "three gear");

    CText* pText = w.Add<CText>();
    w.Select({pText});
    // A single text is enough here because these commands then set the alignment of its own lines.
    // There is no vertical counterpart, so top, middle and bottom stay disabled.
    expect(kLeftCentreRight, true, "one text");
    expect(kTopMiddleBottom, false, "one text");
    expect(kDistribute, false, "one text");

    w.Select({pA, pB, pC});
    // The three gear selected again would enable the align and distribute commands, so the drag
    // alone accounts for the refusals below. The rope layer command is not held back by it.
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_GEAR;
    for (int iCommand : {ID_AUTO_ARRANGE, ID_BRING_TO_FRONT, ID_ALIGN_LEFT, ID_ALIGN_TOP, ID_DISTRIBUTE_H})
        EXPECT_FALSE(w.Enabled(iCommand)) << iCommand;
    EXPECT_TRUE(w.Enabled(ID_ROPE_LAYER_HIDE));
}

TEST(ArrangeCommands, AligningOneTextSetsItsAlignmentAsAnUndoStep)
{
    ArrangeWorld w;
    CText* pText = w.Add<CText>();
    w.doc.StartUndoHistory();
    w.Select({pText});
    w.doc.SetModifiedFlag(false);
    // Read after the history is started, so that the difference below is the alignment's own step
    // and not the starting snapshot.
    const int iUndo = w.doc.m_UndoStore.GetUndoCount();
    w.Run(ID_ALIGN_RIGHT);
    EXPECT_EQ(pText->m_enumAlignment, 2);
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), iUndo + 1);
    // The alignment it has already: a repaint, no step.
    w.Run(ID_ALIGN_RIGHT);
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), iUndo + 1);
    w.Run(ID_ALIGN_CENTER);
    EXPECT_EQ(pText->m_enumAlignment, 1);
}

TEST(ArrangeCommands, SegmentLayersTakeOnlyTheMenusValuesAndResetAll)
{
    ArrangeWorld w;
    CRope* pRope = w.RopeThrough({w.Gear()});
    w.doc.m_pToolRecentlySelected = pRope;
    // The layer commands write to the place in m_aRopeConnection with this index, on the rope
    // selected last.
    pRope->m_iSelectedSegment = 1;
    EXPECT_FALSE(w.Enabled(ID_ROPE_LAYER_RESET));

    w.Run(ID_ROPE_LAYER_HIDE);
    // Hiding is stored as a layer value too, far outside the -3 to 4 of the visible layers, so it
    // also counts as something to reset.
    EXPECT_EQ(pRope->m_aRopeConnection[1].m_iLayer, -100);
    EXPECT_TRUE(w.doc.IsModified());
    EXPECT_TRUE(w.Enabled(ID_ROPE_LAYER_RESET));
    const std::pair<int, int> layers[] = {{ID_ROPE_LAYER_FRONT_OF_ALL_GEAR, 4}, {ID_ROPE_LAYER_FRONT_OF_SEGMENTS, 2},
                                          {ID_ROPE_LAYER_NEAR_FRONT, 1},        {ID_ROPE_LAYER_MIDDLE, 0},
                                          {ID_ROPE_LAYER_NEAR_BACK, -1},        {ID_ROPE_LAYER_BACK_OF_SEGMENTS, -2},
                                          {ID_ROPE_LAYER_BEHIND_ALL_GEAR, -3}};
    for (auto [iCommand, iLayer] : layers)
    {
        w.Run(iCommand);
        EXPECT_EQ(pRope->m_aRopeConnection[1].m_iLayer, iLayer) << iCommand;
    }
    // Values next to the accepted ones: 3 lies in the gap between 2 and 4, 5 and -4 are just past
    // the ends, and -99 is one away from the hidden layer's -100. The loop above ended on -3, so a
    // refused value must leave -3 in place.
    for (int iStrange : {3, 5, -4, 99, -99})
    {
        // Emptied in each round, so that the message found below belongs to this value and not to
        // an earlier one.
        w.messages.shown.clear();
        w.frame.SetRopeSegmentDrawingLayer(iStrange);
        EXPECT_EQ(pRope->m_aRopeConnection[1].m_iLayer, -3) << iStrange;
        EXPECT_TRUE(w.Shown("Strange parameters")) << iStrange;
    }

    // A rope tail names its rope; reset clears every place, not only those in use.
    pRope->m_aRopeConnection[39].m_iLayer = 2;
    // Place 0 holds the rope tail, so the commands have to find the rope from the tail.
    w.doc.m_pToolRecentlySelected = pRope->m_aRopeConnection[0].m_pTool;
    EXPECT_TRUE(w.Enabled(ID_ROPE_LAYER_RESET));
    w.Run(ID_ROPE_LAYER_RESET);
    for (const CRopeConnection& c : pRope->m_aRopeConnection)
        EXPECT_EQ(c.m_iLayer, 0);
    EXPECT_FALSE(w.Enabled(ID_ROPE_LAYER_RESET));

    // One past the last place, 39, which was written above. The command must report it and leave
    // the layers alone.
    pRope->m_iSelectedSegment = 40;
    w.messages.shown.clear();
    w.Run(ID_ROPE_LAYER_HIDE);
    EXPECT_TRUE(w.Shown("m_iSelectedSegment is out of range"));
    EXPECT_EQ(pRope->m_aRopeConnection[0].m_iLayer, 0);
}

TEST(ToolCommands, ActiveTimeCountsShortGapsAndStartsAgainAfterAnHour)
{
    ArrangeWorld w;
    long long tNow = 1000000;
    // The frame reads its clock through this function, so the test moves time by changing tNow and
    // the gaps are exact to the second.
    w.frame.m_fnNow = [&] { return tNow; };
    w.frame.m_tLastActive = tNow;
    // Gap, then expected total. A gap up to 300 seconds is added, one from 301 to 3599 adds
    // nothing but keeps the total, and 3600 starts again at 0. So 300, 301, 3599, 10 gives 300 + 0
    // + 0 + 10 = 310.
    const std::pair<long long, long long> steps[] = {{300, 300}, {301, 300}, {3599, 300}, {10, 310}, {3600, 0}, {5, 5}};
    for (auto [iGap, iTotal] : steps)
    {
        tNow += iGap;
        w.frame.NoteActiveTime();
        EXPECT_EQ(w.frame.m_iActiveSeconds, iTotal) << iGap;
        // The time moves on even when the gap was not counted. Otherwise 301 and 3599 would add up
        // to 3900 and wrongly reset the total.
        EXPECT_EQ(w.frame.m_tLastActive, tNow);
    }
}

TEST(ToolCommands, EachUndoSnapshotNotesTheActiveTime)
{
    ArrangeWorld w;
    long long tNow = 1000000;
    w.frame.m_fnNow = [&] { return tNow; };
    w.frame.m_tLastActive = tNow;
    // Two snapshots two minutes apart count two minutes; one after a long pause counts nothing.
    tNow += 120;
    w.doc.SaveUndoInfo(false, true);
    EXPECT_EQ(w.frame.m_iActiveSeconds, 120);
    tNow += 301;
    w.doc.SaveUndoInfo(false, true);
    // 301 seconds is one over the longest gap that counts, so the total stays at 120 while the
    // last active time still moves.
    EXPECT_EQ(w.frame.m_iActiveSeconds, 120);
    EXPECT_EQ(w.frame.m_tLastActive, tNow);
}

TEST(ToolCommands, LastFoldersAreRememberedWithoutChangingTheCurrentFolder)
{
    ArrangeWorld w;
    const wxString sCurrent = wxGetCwd();
    // A file's path goes in and its folder comes out. The two numbers are separate slots: saving 1
    // afterwards must not disturb 2.
    w.frame.SaveLastFolder(2, "/tmp/pictures/rig.png");
    w.frame.SaveLastFolder(1, "/tmp/docs/haul.tqf");
    EXPECT_EQ(w.frame.GetLastFolder(2), "/tmp/pictures");
    EXPECT_EQ(w.frame.GetLastFolder(1), "/tmp/docs");
    EXPECT_EQ(wxGetCwd(), sCurrent);
}

TEST(ToolCommands, ToolWindowsAreAskedForAndTheDebugCommandOnlyRecords)
{
    ArrangeWorld w;
    kvtest::CFrameToolsRecorder tools;
    kvtest::CFrameDialogsRecorder dialogs;
    const struct
    {
        int iCommand;
        wxString sCall;
    } kRows[] = {
        {ID_GEAR_MANAGER, "RunGearManager"},
        {ID_GEAR_BUILDER, "RunGearBuilder"},
        {ID_GEAR_FINDER, "ShowGearFinder 0"},
        {ID_OPTIONS, wxString::Format("RunDialogCommand %d", ID_OPTIONS)},
        {ID_INSERT_PICTURE, wxString::Format("RunDialogCommand %d", ID_INSERT_PICTURE)},
    };
    for (const auto& row : kRows)
    {
        SCOPED_TRACE(row.sCall);
        tools.calls.clear();
        dialogs.calls.clear();
        EXPECT_TRUE(w.Enabled(row.iCommand));
        w.Run(row.iCommand);
        std::vector<wxString> vCalls = tools.calls;
        vCalls.insert(vCalls.end(), dialogs.calls.begin(), dialogs.calls.end());
        // The calls of both recorders are joined and compared with a list of one, so a second
        // request, or one made to the other recorder as well, fails the row.
        EXPECT_EQ(vCalls, std::vector<wxString>{row.sCall});
    }
    // Placing a new tool blocks the Gear Manager but not the Options.
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
    EXPECT_FALSE(w.Enabled(ID_GEAR_MANAGER));
    EXPECT_TRUE(w.Enabled(ID_OPTIONS));

    const int nItems = w.doc.GetToolCount();
    EXPECT_TRUE(w.Enabled(ID_DEBUG_COMMAND));
    w.Run(ID_DEBUG_COMMAND);
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(w.doc.GetToolCount(), nItems);
}

}
