#pragma once
// The program's answers to what the frame asks of its dialogs and gear tools: each shows the
// dialog or tool window over the frame window. WireProgram installs them with the other answers
// (app/main/ProgramServices.h) before the frame window is made; they reach the window through a
// getter, so they answer as no window can (nothing shown, Cancel) before it is made and after it
// has gone.
#include "app/FrameDialogs.h"
#include "app/FrameTools.h"
#include "app/main/ProgramWindowLayout.h"

class CProgramFrameDialogs final : public CFrameDialogs
{
public:
    explicit CProgramFrameDialogs(ProgramWindowGetter fnWindow) : m_fnWindow(std::move(fnWindow)) {}

    bool RunZoomDialog(CZoomDlgForm& form) override;
    bool RunRopeLengthDialog() override;
    void RunUpdateDialog(bool bAutomatic) override;
    void RunGearReport(bool bSaveAndClose) override;
    void RunDialogCommand(int iCommand) override;
    bool OpenBrowser(const wxString& sAddress) override;

private:
    ProgramWindowGetter m_fnWindow;
};

class CProgramFrameTools final : public CFrameTools
{
public:
    explicit CProgramFrameTools(ProgramWindowGetter fnWindow) : m_fnWindow(std::move(fnWindow)) {}

    void RunGearManager() override;
    void RunGearBuilder() override;
    void ShowGearFinder(wchar_t chFirst) override;
    void ShowInsertGallery(int nID) override;
    bool HasGearToImport() override;
    void RunGearImporter() override;

private:
    ProgramWindowGetter m_fnWindow;
};
