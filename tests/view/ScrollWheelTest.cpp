// The view's scroll codes: positions kept within the workspace less a page, and nothing scrolled
// while the whole workspace shows. The wheel, which zooms through the frame, and the initial
// update the frame's zoom text follows are tested with the frame (tests/app/).
#include "view/ViewPaintWorld.h"

#include "foundation/ToskerMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace kvtest;

TEST(ViewScroll, ScrollCodesKeepThePositionWithinTheWorkspaceLessAPage)
{
    // At 100 % in 800 x 600 the pages are 800 and 600 units: the largest positions 2200, 2400.
    struct Case
    {
        bool bVertical;
        int iCode;
        int iStart;
        int iThumb;
        int iExpected;
    };
    const Case cases[] = {
        {false, SB_LINELEFT, 0, 0, 0},
        {false, SB_LINERIGHT, 10, 0, 11},
        {false, SB_PAGELEFT, 1000, 0, 200},
        {false, SB_PAGERIGHT, 100, 0, 900},
        {false, SB_PAGERIGHT, 2000, 0, 2200},
        {false, SB_LEFT, 500, 0, 0},
        {false, SB_RIGHT, 0, 0, 2200},
        {false, SB_THUMBTRACK, 0, 1234, 1234},
        {false, SB_THUMBPOSITION, 0, 5000, 2200},
        {false, SB_THUMBTRACK, 300, -50, 0},
        {false, SB_ENDSCROLL, 700, 0, 700},
        {true, SB_LINEUP, 0, 0, 0},
        {true, SB_LINEDOWN, 2400, 0, 2400},
        {true, SB_PAGEDOWN, 100, 0, 700},
        {true, SB_TOP, 900, 0, 0},
        {true, SB_BOTTOM, 0, 0, 2400},
        {true, SB_THUMBTRACK, 0, 77, 77},
    };
    for (const Case& c : cases)
    {
        ViewPaintWorld w;
        w.Build(SceneText("haul-2to1.txt"));
        int& pos = c.bVertical ? w.doc.m_iScrollPositionY : w.doc.m_iScrollPositionX;
        pos = c.iStart;
        w.view.UpdateScrollBars();
        w.doc.SetModifiedFlag(false);
        w.site.nInvalidated = 0;
        if (c.bVertical)
            w.view.OnVScroll(c.iCode, c.iThumb);
        else
            w.view.OnHScroll(c.iCode, c.iThumb);
        const RecordingWindowSite::Bar& bar = c.bVertical ? w.site.vertical : w.site.horizontal;
        const int iOffset = c.bVertical ? w.view.m_oScaling.m_iScrolledOffset_Y : w.view.m_oScaling.m_iScrolledOffset_X;
        const int iPage = c.bVertical ? ViewPaintWorld::kHeight : ViewPaintWorld::kWidth;
        EXPECT_EQ(pos, c.iExpected) << "code " << c.iCode << " from " << c.iStart;
        EXPECT_EQ(iOffset, c.iExpected) << "code " << c.iCode;
        EXPECT_EQ(bar.iPosition, c.iExpected) << "code " << c.iCode;
        EXPECT_EQ(bar.iPage, iPage);
        EXPECT_EQ(bar.iRange, WORKSPACE_SIZE);
        // The position is stored with the document.
        EXPECT_TRUE(w.doc.IsModified()) << "code " << c.iCode;
        EXPECT_GT(w.site.nInvalidated, 0);
    }
}

TEST(ViewScroll, NothingScrollsWhileTheWholeWorkspaceShows)
{
    ViewPaintWorld w;
    w.Build(SceneText("haul-2to1.txt"));
    w.doc.m_iZoomPercent = 20;   // pages of 4000 and 3000 units
    w.view.OnInitialUpdate();
    for (int iCode : {SB_LINERIGHT, SB_PAGERIGHT, SB_RIGHT, SB_THUMBTRACK, SB_THUMBPOSITION})
    {
        w.view.OnHScroll(iCode, 900);
        EXPECT_EQ(w.doc.m_iScrollPositionX, 0) << iCode;
    }
}

