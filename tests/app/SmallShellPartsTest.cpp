/*
 * Tests small parts of the main window's shell without real windows: the data tip's show rules and
 * placement, pane widths and window position, the progress window, and cancelling by key. The
 * progress tests install a site maker, a static hook through which CProgressWnd gets its window,
 * and FakeSite stands in for that window. The maker, FakeSite's static members and the key queue
 * outlive a single test, so the tests put them back at their end.
 */
#include "app/CommandIds.h"
#include "app/DataTipModel.h"
#include "app/MainFrame.h"
#include "app/PaneLayout.h"
#include "view/ProgressWnd.h"
#include "platform/KeyQueue.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(DataTip, ShowsOnlyWhenOnInsideAndStillAndItHasLines)
{
    CDataTipModel tip;
    tip.m_szSurround = CSize(4, 4);
    tip.m_lines = {"Pulley", "1.2 kN"};
    const CSize client(400, 300);
    EXPECT_FALSE(tip.SetTipPoint(CPoint(10, 10), client, CPoint(110, 110), CPoint(110, 110)));   // off
    tip.m_bOn = true;
    // x = 400 is one past the last column, 399, of a client area 400 wide, so the point is outside
    // and no tip is prepared.
    EXPECT_FALSE(tip.SetTipPoint(CPoint(400, 10), client, CPoint(500, 110), CPoint(500, 110)));
    struct Case
    {
        CPoint ptMoved;
        bool bShows;
    };
    // With a surround of 4 around (110, 110), the limit itself still counts as still: 114 and 106
    // show the tip, 115 and 105 do not. One axis out of bounds is enough to refuse.
    const Case cases[] = {{{110, 110}, true}, {{114, 106}, true}, {{115, 110}, false}, {{110, 105}, false}};
    for (const Case& c : cases)
    {
        // Hide() at the end of the previous round ended the tip, so the point has to be set again
        // for each case.
        ASSERT_TRUE(tip.SetTipPoint(CPoint(10, 10), client, CPoint(110, 110), CPoint(110, 110)));
        EXPECT_EQ(tip.OnShowTimer(c.ptMoved), c.bShows) << c.ptMoved.x << "," << c.ptMoved.y;
        // Leaving the surround is judged by the same limits as showing, so the two answers are
        // opposite for every case.
        EXPECT_EQ(tip.HasLeftSurround(c.ptMoved), !c.bShows);
        tip.Hide();
        EXPECT_FALSE(tip.m_bShown);
    }
    // Empty lines still make a (small) tip; no lines make none.
    tip.m_lines = {""};
    tip.SetTipPoint(CPoint(10, 10), client, CPoint(110, 110), CPoint(110, 110));
    EXPECT_TRUE(tip.OnShowTimer(CPoint(110, 110)));
    tip.m_lines.clear();
    tip.SetTipPoint(CPoint(10, 10), client, CPoint(110, 110), CPoint(110, 110));
    EXPECT_FALSE(tip.OnShowTimer(CPoint(110, 110)));
}

TEST(DataTip, OpensBelowThePointAndToItsLeftNearTheScreensRightEdge)
{
    CDataTipModel tip;
    tip.m_ptTip = CPoint(100, 50);
    // The text of 60 by 30 gets a margin of 8 in width and 4 in height. The box starts 4 left of
    // the point and 20 below it: 100 - 4 = 96, 96 + 68 = 164, 50 + 20 = 70 and 70 + 34 = 104.
    const CRect rc = tip.GetTipRect(CSize(60, 30), 1600);
    EXPECT_EQ(rc.left, 96);
    EXPECT_EQ(rc.right, 164);
    EXPECT_EQ(rc.top, 70);
    EXPECT_EQ(rc.bottom, 104);
    tip.m_ptTip = CPoint(1580, 50);
    const CRect rcEdge = tip.GetTipRect(CSize(60, 30), 1600);
    // Placed as above, the right edge would be 1580 + 64 = 1644, beyond 1600. The box moves left
    // by its full width of 68, which gives 1576.
    EXPECT_EQ(rcEdge.right, 1580 + 64 - 68);
    EXPECT_LT(rcEdge.right, 1600);
}

TEST(PaneLayout, WidthsChecksFloatingRecordAndWindowPlace)
{
    // Widths grow in proportion to the resolution, from 180 at 96: 180 * 144 / 96 = 270 and 180 *
    // 120 / 96 = 225.
    EXPECT_EQ(GetStandardPaneWidth(96), 180);
    EXPECT_EQ(GetStandardPaneWidth(144), 270);
    EXPECT_EQ(GetStandardPaneWidth(120), 225);
    EXPECT_EQ(GetSidePaneWidth(96), 240);
    EXPECT_EQ(GetSidePaneWidth(144), 360);
    // With the same two flags, false and true, the answer depends on the command: the icons pane
    // is checked and the selection pane is not.
    EXPECT_TRUE(IsPaneCommandChecked(ID_PANE_ICONS, false, true));
    EXPECT_FALSE(IsPaneCommandChecked(ID_PANE_SELECTION, false, true));
    EXPECT_TRUE(IsPaneCommandChecked(ID_PANE_SELECTION, true, false));
    EXPECT_FALSE(IsPaneCommandChecked(ID_PANE_SNIPPETS, false, false));

    FloatingPanes f;
    // A floating snippets pane is left out of the count. It stays set below, where icons alone
    // make 1 and icons with the status bar make 2.
    f.bSnippets = true;
    EXPECT_EQ(CountFloatingPanes(f), 0);
    EXPECT_TRUE(GetFloatingPanesRecord(0).empty());
    f.bIcons = true;
    EXPECT_EQ(GetFloatingPanesRecord(CountFloatingPanes(f)), "Resetting pane positions due to 1 floating pane.");
    f.bStatusBar = true;
    EXPECT_EQ(GetFloatingPanesRecord(CountFloatingPanes(f)), "Resetting pane positions due to 2 floating panes.");

    // A work area that does not start at 0 (a panel on the left or top) keeps the window on it.
    const CRect work(64, 30, 1920, 1080);
    // The window goes to the lower right corner of the work area, (640, 360). The last argument
    // selects the upper left corner instead, which is (64, 30) here and not (0, 0).
    const CPoint pt = GetMainWindowPosition(work, 1280, 720, false);
    EXPECT_EQ(pt.x, 1920 - 1280);
    EXPECT_EQ(pt.y, 1080 - 720);
    const CPoint ptTopLeft = GetMainWindowPosition(work, 1280, 720, true);
    EXPECT_EQ(ptTopLeft.x, 64);
    EXPECT_EQ(ptTopLeft.y, 30);
}

// A progress window site that records what it is asked.
struct FakeSite : CProgressWnd::CSite
{
    // Static because the progress window creates and owns its site, so a test has no instance to
    // reach. The values carry over from one window to the next until a test resets them.
    static inline int iCaptionChanges = 0;
    static inline bool bPressCancel = false;
    bool bShown = false;
    void SetCaption(const wxString&) override { ++iCaptionChanges; }
    void SetText(const wxString&) override {}
    void SetBar(int, int) override {}
    void Show(bool b) override { bShown = b; }
    bool IsShown() const override { return bShown; }
    void MakeModal() override {}
    // True tells the progress window that the user asked to cancel.
    bool Pump() override { return bPressCancel; }
};
// The flag is ignored here, so what HasCancelButton() reports below comes from CProgressWnd
// itself.
std::unique_ptr<CProgressWnd::CSite> MakeFake(const wxString&, bool) { return std::make_unique<FakeSite>(); }

TEST(ProgressWnd, CaptionStepsAndCancelOnlyWithAButton)
{
    CScopedMessageRecorder messages;
    // Relies on no site maker being set at this point, so a test that leaves its own behind would
    // break this one.
    CProgressWnd none("Reading File");
    none.SetPos(3);   // no window maker: nothing happens
    EXPECT_FALSE(none.HasWindow());
    EXPECT_EQ(none.GetCaption(), "Reading File");

    CProgressWnd::SetSiteMaker(&MakeFake);
    FakeSite::iCaptionChanges = 0;
    CProgressWnd wnd("Reading File");
    wnd.SetRange(0, 300);
    wnd.SetPos(12);
    // The same position gives the same caption, which is not sent to the site again. The count of
    // 1 also shows that creating the window and setting its range send none.
    wnd.SetPos(12);
    EXPECT_EQ(wnd.GetCaption(), "Reading File (12 of 300)");
    EXPECT_EQ(FakeSite::iCaptionChanges, 1);
    FakeSite::bPressCancel = true;
    wnd.PumpMessages();   // made without a Cancel button: Escape and clicks cancel nothing
    EXPECT_FALSE(wnd.Cancelled());
    EXPECT_TRUE(messages.shown.empty());

    CProgressWnd modal("x");
    // The window already exists without a Cancel button, and going modal does not add one.
    modal.StartModal();
    EXPECT_TRUE(modal.IsModal());
    EXPECT_FALSE(modal.HasCancelButton());

    // Built while no maker is set, this progress has no window yet. StartModal() makes it later,
    // when the maker is back.
    CProgressWnd::SetSiteMaker(nullptr);
    CProgressWnd late("y");
    CProgressWnd::SetSiteMaker(&MakeFake);
    EXPECT_TRUE(late.StartModal());   // made now, with a Cancel button
    EXPECT_TRUE(late.HasCancelButton());
    EXPECT_EQ(late.GetCaption(), "Progress");
    // The fake keeps reporting a press, so each pump asks again. The first answer, No, lets the
    // work go on; the second, Yes, cancels it.
    messages.answers = {IDNO, IDYES};
    late.PumpMessages();
    EXPECT_FALSE(late.Cancelled());
    late.PumpMessages();
    EXPECT_TRUE(late.Cancelled());
    FakeSite::bPressCancel = false;
    CProgressWnd::SetSiteMaker(nullptr);
}

TEST(CancelOnKeypress, SpaceAsksNothingAndAnyOtherCharacterAsksAndMarksTheDocument)
{
    CScopedMessageRecorder messages;
    // Clears what an earlier test may have left, as the count at the end must come from this test
    // alone.
    KvTakeHeldKeyMessages();
    KvQueueKeyMessage({true, L' ', 0});
    EXPECT_FALSE(CMainFrame::GetCancelOnKeypress("Cancel calculations?"));
    EXPECT_TRUE(messages.shown.empty());
    // A key going down, with no character, comes before the character it produces. Just the
    // character leads to the question, so one box is shown for the pair.
    KvQueueKeyMessage({false, 0, 65});
    KvQueueKeyMessage({true, L'a', 0});
    messages.answers = {IDNO};
    EXPECT_FALSE(CMainFrame::GetCancelOnKeypress("Cancel calculations?"));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.LastText(), "Cancel calculations?");
    KvQueueKeyMessage({true, L'q', 0});
    messages.answers = {IDYES};
    EXPECT_TRUE(CMainFrame::GetCancelOnKeypress("Cancel calculations?"));
    EXPECT_EQ(KvCountQueuedKeyMessages(), 1);   // the key going down is held back, not answered
    KvTakeHeldKeyMessages();
}

}

namespace {

TEST(ReadProgress, TheWindowComesOnlyWithASlowReadAndGoesAtItsEnd)
{
    CProgressWnd::SetSiteMaker(&MakeFake);
    CMainFrame frame;
    frame.BeginReadProgress("Converting old gear");
    // Beginning a read and reporting a step make no window; the frame has none until
    // ShowReadProgressModal is called with the number of steps.
    EXPECT_EQ(frame.GetReadProgress(), nullptr);
    frame.SetReadProgress(1, "Pulley");
    frame.ShowReadProgressModal(40);
    ASSERT_NE(frame.GetReadProgress(), nullptr);
    EXPECT_TRUE(frame.GetReadProgress()->IsModal());
    frame.SetReadProgress(3, "Pulley");
    // The total of 40 given to ShowReadProgressModal becomes the end of the range in the caption.
    EXPECT_EQ(frame.GetReadProgress()->GetCaption(), "Converting old gear (3 of 40)");
    frame.EndReadProgress();
    EXPECT_EQ(frame.GetReadProgress(), nullptr);
    CProgressWnd::SetSiteMaker(nullptr);
}

}
