#pragma once
// What the Advanced Options ask of the main window: its panes and its size. The program installs
// its own before the frame exists; a process without windows installs CHeadlessMainWindowLayout.
// One that asks before installing either is wired wrongly and stops with a message.
class CMainWindowLayout
{
public:
    virtual ~CMainWindowLayout() = default;
    // Docks the panes on both sides, then floats the properties pane at the screen rectangle
    // left 600, top 400, right 836, bottom 1400.
    virtual void ResizePropertiesPane() = 0;
    // Resets the panes, then gives the main window (never a dialog) this outer size at the top
    // left or bottom right of the work area.
    virtual void SetMainWindowSize(int iWidth, int iHeight, bool bBottomRight) = 0;
};

class CHeadlessMainWindowLayout final : public CMainWindowLayout
{
public:
    void ResizePropertiesPane() override {}                  // no panes
    void SetMainWindowSize(int, int, bool) override {}       // no window
};

// The installed layout; a process that installed none stops here with a message.
CMainWindowLayout& GetMainWindowLayout();
// The installed layout, null when none is.
CMainWindowLayout* FindMainWindowLayout();
// Installs pLayout (null removes it) and answers the one installed before.
CMainWindowLayout* SetMainWindowLayout(CMainWindowLayout* pLayout);
