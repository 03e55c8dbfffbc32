#pragma once
// The Gear Builder dialog: the file list and its buttons, the six tabs of controls, the preview
// with its scroll bars and Zoom button, the instructions area, Help and Close. It only moves
// values between its controls and the builder's form and hands every event to CGearBuilderShell,
// and answers what the builder asks of it (CGearBuilderWindow).
#include "gear_builder/GearBuilderWindow.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <functional>
#include <map>
#include <memory>

class CGearBuilderShell;
class CGearPreviewPanel;
class CMainFrame;
class wxListBox;
class wxNotebook;
class wxScrollBar;
class wxStaticText;

class CGearBuilderDialog final : public wxDialog, private CGearBuilderWindow
{
public:
    // Gear files removed or renamed change the frame's gear preferences (the program's own); its
    // tabs and dialogs make their help pages the frame's current one, and Help opens it through
    // the frame's Help (without a frame there is no Help).
    CGearBuilderDialog(wxWindow* pParent, CMainFrame* pFrame);
    ~CGearBuilderDialog() override;

    CGearBuilderShell& GetShell() { return *m_pShell; }
    // Runs after every save, rename and delete that changed the gear folder (the catalogue reload).
    std::function<void()> m_onAfterSave;

    // The window of a builder control, null when there is none.
    wxWindow* GetControlWindow(int iId) const;
    CGearPreviewPanel* GetPreviewPanel() const { return m_pPreview; }
    // Copies every control's state from the form (the window calls it after each event).
    void TransferToWindow();

private:
    // Widens the file list so that its longest name shows whole.
    void FitFileListToNames();
    CMainFrame* m_pFrame;
    std::unique_ptr<CGearBuilderShell> m_pShell;
    std::map<int, wxWindow*> m_windows;
    std::map<int, int> m_unitButtons;   // unit button id -> its weight box
    wxNotebook* m_pTabs = nullptr;
    wxListBox* m_pFileList = nullptr;
    CGearPreviewPanel* m_pPreview = nullptr;
    wxScrollBar* m_pHScroll = nullptr;
    wxScrollBar* m_pVScroll = nullptr;
    wxStaticText* m_pInstructions = nullptr;
    int m_iSyncing = 0;
    wxTimer m_helpTimer;
    wxPoint m_ptLastPointer = wxDefaultPosition;
    int m_iHelpControl = -1;

    // CGearBuilderWindow
    bool AskFileName(CGBuilderFilenameDlg& dlg) override;
    bool AskProcessFilesOptions(CProcessFilesOptions* pOptions) override;
    wxString ChooseImageFile() override;
    bool IsCancelRequested() override;
    void ShowHelp(const wxString& sPage) override;

    void BuildControls();
    wxWindow* BuildTabPage(int iTab);
    wxWindow* MakeControl(wxWindow* pParent, int iId);
    // The instructions follow the pointer over the dialog.
    int ControlAtPoint(const wxPoint& ptScreen) const;
    void FollowPointer();
    int FocusedControl() const;
    bool TryClose();
    void ShowZoomMenu();
    void AfterEvent();

    void OnText(wxCommandEvent& event);
    void OnCheck(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);
    void OnChoice(wxCommandEvent& event);
    void OnButton(wxCommandEvent& event);
    void OnFileList(wxCommandEvent& event);
    void OnTabChanged(wxCommandEvent& event);
    void OnScroll(wxScrollEvent& event);
    void OnCharHook(wxKeyEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void ControlChanged(int iId);
};
