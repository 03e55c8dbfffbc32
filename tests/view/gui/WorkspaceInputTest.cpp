// The workspace window's input: the scroll-bar events and wheel turns it reads, and the real
// wheel turned over it with and without Ctrl, as a user's mouse sends it through the X server.
#include "view/gui/WorkspaceTestWindow.h"

#include "items/ToolTypes.h"
#include "scene/SceneBuilder.h"
#include "view/wx/WorkspaceInput.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <X11/Xlib.h>
#include <dlfcn.h>

using namespace kvtest;

namespace {

// One notch of the wheel (X buttons 4 up, 5 down) through the X server's test extension.
bool TurnWheel(bool bAway)
{
    // The library is loaded at run time and the handle is static, so later notches reuse it. If it
    // can't be loaded the handle is null, the function lookup is skipped and the call returns
    // false.
    static void* s_pLibrary = dlopen("libXtst.so.6", RTLD_LAZY);
    using FakeButton = int (*)(Display*, unsigned, int, unsigned long);
    auto fake = s_pLibrary ? reinterpret_cast<FakeButton>(dlsym(s_pLibrary, "XTestFakeButtonEvent")) : nullptr;
    // This is a connection of its own, opened and closed for each notch. The event reaches the
    // window through the server, so it arrives some time after this function returns.
    Display* pDisplay = XOpenDisplay(nullptr);
    if (!fake || !pDisplay)
    {
        // Either half may have failed, and only a display that did open may be closed.
        if (pDisplay)
            XCloseDisplay(pDisplay);
        return false;
    }
    const unsigned button = bAway ? 4 : 5;
    // A notch is a press and a release of the same button, in that order.
    fake(pDisplay, button, True, 0);
    fake(pDisplay, button, False, 0);
    XFlush(pDisplay);
    XCloseDisplay(pDisplay);
    return true;
}

// Waits until the condition holds or a second has passed.
template <class Condition>
bool SettleUntil(Condition condition)
{
    // The condition is tested before each wait, so one that already holds costs no time.
    for (int i = 0; i < 100 && !condition(); ++i)
        Settle(1);
    // Tested once more, so that a change during the last wait still counts.
    return condition();
}

// An anchor shown from the workspace's corner (100, 100) at 100 %.
void ShowAnchor(WorkspaceTestWindow& w)
{
    CSceneBuilder builder(w.doc, {GetStarterGearFolder()});
    ASSERT_TRUE(builder.BuildText("gear anchor QPX-Anchor.kqd 400 300\n")) << builder.GetError();
    // The expected numbers in the tests start from these values. At 100 % one workspace unit is
    // one pixel, which lets a page be compared with the client height.
    w.doc.m_iZoomPercent = 100;
    w.doc.m_iScrollPositionX = 100;
    w.doc.m_iScrollPositionY = 100;
    w.view.OnInitialUpdate();
    w.Repaint();
}

}

TEST(WorkspaceInput, ScrollBarEventsMapToScrollCodes)
{
    struct Case
    {
        wxEventType type;
        int iCode;
    };
    // The last two are not scroll-bar events and must give -1.
    const Case cases[] = {
        {wxEVT_SCROLLWIN_TOP, SB_TOP},           {wxEVT_SCROLLWIN_BOTTOM, SB_BOTTOM},
        {wxEVT_SCROLLWIN_LINEUP, SB_LINEUP},     {wxEVT_SCROLLWIN_LINEDOWN, SB_LINEDOWN},
        {wxEVT_SCROLLWIN_PAGEUP, SB_PAGEUP},     {wxEVT_SCROLLWIN_PAGEDOWN, SB_PAGEDOWN},
        {wxEVT_SCROLLWIN_THUMBTRACK, SB_THUMBTRACK}, {wxEVT_SCROLLWIN_THUMBRELEASE, SB_THUMBPOSITION},
        {wxEVT_MOUSEWHEEL, -1},                  {wxEVT_PAINT, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetScrollCodeFromEventType(c.type), c.iCode) << c.type;
}

TEST(WorkspaceInput, WheelTurnsMapToZoomAndScrolls)
{
    struct Case
    {
        int iRotation;
        bool bHorizontal;
        bool bCtrl;
        bool bShift;
        CWheelAction::Kind kind;
    };
    // A sideways wheel wins over Ctrl, and Ctrl wins over Shift. Shift never changes the kind
    // here; it is only passed on, as is the signed rotation.
    const Case cases[] = {
        {120, false, false, false, CWheelAction::SCROLL}, {-120, false, false, true, CWheelAction::SCROLL},
        {120, false, true, false, CWheelAction::ZOOM},    {-120, false, true, true, CWheelAction::ZOOM},
        {120, true, false, false, CWheelAction::SCROLL_SIDEWAYS}, {120, true, true, false, CWheelAction::SCROLL_SIDEWAYS},
    };
    for (const Case& c : cases)
    {
        const CWheelAction a = GetWheelAction(c.iRotation, c.bHorizontal, c.bCtrl, c.bShift);
        EXPECT_EQ(a.kind, c.kind) << c.iRotation << c.bHorizontal << c.bCtrl << c.bShift;
        EXPECT_EQ(a.iDelta, c.iRotation);
        EXPECT_EQ(a.bShift, c.bShift);
    }
}

TEST(WorkspaceInput, ScrollEventsMoveTheViewAndItsBar)
{
    WorkspaceTestWindow w(wxSize(600, 400));
    ShowAnchor(w);
    // Dragging the thumb carries an absolute position, so the result is 700 wherever the view
    // stood before.
    wxScrollWinEvent event(wxEVT_SCROLLWIN_THUMBTRACK, 700, wxHORIZONTAL);
    event.SetEventObject(w.pWindow);
    w.pWindow->ProcessWindowEvent(event);
    EXPECT_EQ(w.doc.m_iScrollPositionX, 700);
    EXPECT_EQ(w.pWindow->GetScrollPos(wxHORIZONTAL), 700);
    // A page step goes from the current position: 100 plus the client height, not the 0 given in
    // the event.
    wxScrollWinEvent down(wxEVT_SCROLLWIN_PAGEDOWN, 0, wxVERTICAL);
    down.SetEventObject(w.pWindow);
    w.pWindow->ProcessWindowEvent(down);
    EXPECT_EQ(w.doc.m_iScrollPositionY, 100 + w.pWindow->GetClientSize().GetHeight());
    EXPECT_EQ(w.pWindow->GetScrollThumb(wxVERTICAL), w.pWindow->GetClientSize().GetHeight());
    EXPECT_EQ(w.pWindow->GetScrollRange(wxVERTICAL), WORKSPACE_SIZE);
}

TEST(WorkspaceInput, RealWheelScrollsAndCtrlWheelZoomsAboutThePointer)
{
    WorkspaceTestWindow w(wxSize(700, 500));
    ShowAnchor(w);
    const wxPoint ptClient(300, 200);
    wxUIActionSimulator sim;
    // The server sends wheel buttons to the window under the pointer, so the pointer has to be
    // there before the turn.
    sim.MouseMove(w.pWindow->ClientToScreen(ptClient));
    Settle();

    // A plain notch away from the user scrolls up 12 units.
    ASSERT_TRUE(TurnWheel(true));
    ASSERT_TRUE(SettleUntil([&] { return w.doc.m_iScrollPositionY != 100; }));
    EXPECT_EQ(w.doc.m_iScrollPositionY, 88);
    EXPECT_EQ(w.doc.m_iZoomPercent, 100);

    // A reference, so the reads after the zoom see the new scaling, while the two doubles keep the
    // old point.
    const CScaling& s = w.view.m_oScaling;
    const double dBeforeX = s.GetVirtualDoubleFromClient_X(ptClient.x);
    const double dBeforeY = s.GetVirtualDoubleFromClient_Y(ptClient.y);
    sim.KeyDown(WXK_CONTROL);
    Settle();
    ASSERT_TRUE(TurnWheel(true));
    // The result is kept and asserted only after Ctrl is released. A failed assertion here would
    // leave the test with the key still down for those that follow.
    const bool bZoomed = SettleUntil([&] { return w.doc.m_iZoomPercent != 100; });
    sim.KeyUp(WXK_CONTROL);
    Settle();
    ASSERT_TRUE(bZoomed);
    EXPECT_EQ(w.doc.m_iZoomPercent, 110);
    // The point under the pointer stays put. Client x 300 shows about 400 at first; at 110 % it
    // lies 300 / 1.1 = 272.7 units from the edge, so the scroll position must become about 127.
    // The tolerance of one unit covers whole-number scroll positions.
    EXPECT_NEAR(s.GetVirtualDoubleFromClient_X(ptClient.x), dBeforeX, 1.0);
    EXPECT_NEAR(s.GetVirtualDoubleFromClient_Y(ptClient.y), dBeforeY, 1.0);
    EXPECT_EQ(w.pWindow->GetScrollPos(wxHORIZONTAL), w.doc.m_iScrollPositionX);
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}
