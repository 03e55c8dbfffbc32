#pragma once
// The main window's layout in the program: the frame window's docking panes and its size.
#include "editing_ui/MainWindowLayout.h"

class CToskerWxApp;

class CProgramWindowLayout final : public CMainWindowLayout
{
public:
    explicit CProgramWindowLayout(CToskerWxApp& app) : m_app(app) {}

    void ResizePropertiesPane() override;
    void SetMainWindowSize(int iWidth, int iHeight, bool bBottomRight) override;

private:
    CToskerWxApp& m_app;
};

// Installs the program's layout for the application's whole life.
void InstallProgramWindowLayout(CToskerWxApp& app);
