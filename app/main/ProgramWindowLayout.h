#pragma once
// The main window's layout in the program: the frame window's docking panes and its size.
#include "editing_ui/MainWindowLayout.h"

#include <functional>

class CMainFrameWindow;

using ProgramWindowGetter = std::function<CMainFrameWindow*()>;

class CProgramWindowLayout final : public CMainWindowLayout
{
public:
    explicit CProgramWindowLayout(ProgramWindowGetter fnWindow) : m_fnWindow(std::move(fnWindow)) {}

    void ResizePropertiesPane() override;
    void SetMainWindowSize(int iWidth, int iHeight, bool bBottomRight) override;

private:
    ProgramWindowGetter m_fnWindow;
};
