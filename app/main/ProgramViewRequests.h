#pragma once
// The program's answers to what the workspace view asks of the frame and of its dialogs: each
// forwards to what the frame, its window and the panes already do. WireProgram installs them with
// the other answers (app/main/ProgramServices.h) before the main frame is made; they reach the
// frame window through a getter, so they answer as no window can (nothing shown, nothing chosen)
// before the window is made and after it has gone.
#include "app/main/ProgramWindowLayout.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrameRequests.h"

class CMainFrame;

class CProgramViewFrame final : public CViewFrameRequests
{
public:
    explicit CProgramViewFrame(ProgramWindowGetter fnWindow) : m_fnWindow(std::move(fnWindow)) {}

    int GetNextZoomPercent(bool bZoomIn) const override;
    void SetZoomPercent(int iPercent, ZoomOptions options) override;
    int ZoomToFit(bool bRedraw, const CRect* pRect, bool bCalculateOnly, bool bSetZoom) override;
    void SetStatusBarZoomText(const wxString& sText) override;
    void ShowPointerHint(const wxString& sText) override;
    void ShowHelpTipForTool(const CTool* pTool) override;
    void ShowHelp(const wxString& sHelpURL) override;
    wxString GetCurrentHelpPage() const override;
    void SetCurrentHelpPage(const wxString& sHelpURL) override;
    bool IsStatusTextLocked() const override;
    void SetStatusTextLocked(bool bLocked) override;
    void OpenGearFinder(wchar_t chFirst) override;
    wxString GetLastFolder(ViewFolder folder) override;
    void SaveLastFolder(ViewFolder folder, const wxString& sChosenPath) override;
    void RunFrameCommand(int iCommand) override;

private:
    CMainFrame* Frame() const;
    ProgramWindowGetter m_fnWindow;
};

class CProgramViewDialogs final : public CViewDialogs
{
public:
    explicit CProgramViewDialogs(ProgramWindowGetter fnWindow) : m_fnWindow(std::move(fnWindow)) {}

    void ShowProperties() override;
    TextWordsAnswer AskTextWords(const CText& text, wxString* pWords) override;
    bool AskPrintOptions() override;
    wxString ChooseInsertFile(const wxString& sFolder) override;
    std::vector<wxString> ChoosePictureFiles(const wxString& sFolder) override;
    void ReloadSnippets(const wxString& sPath) override;

private:
    ProgramWindowGetter m_fnWindow;
};

