#pragma once
// The Gear Manager window: two lists of gear in the manager's own order, the category box and
// filter, Add, Remove, Defaults, the limit warning and the preview. Every rule and move is the
// plain CGearManager's; this class moves values between it and the controls, and drags rows from
// one list to the other with the mouse captured until the release, Escape or a lost capture.
#include "gear_library/GearManager.h"
#include "rendering/Graphics.h"

#include <wx/dialog.h>

#include <memory>

class CMainFrame;
class CPrefs;
class wxButton;
class wxChoice;
class wxListBox;
class wxPanel;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

class CGearManagerDlg : public wxDialog
{
public:
    CGearManagerDlg(wxWindow* pParent, CMainFrame* pFrame, CPrefs* pPrefs = nullptr);
    ~CGearManagerDlg() override;

    // Shows the dialog modally; true when the caller must reload the gear (CMainFrame::LoadGear,
    // then CMainFrame::WarnIfNearMaxGearItems).
    bool RunModal();
    bool ReloadOnClose() const { return m_pManager->ReloadOnClose(); }

    CGearManager& GetManager() { return *m_pManager; }
    wxListBox* GetListBox(int iSide) const { return iSide == GM_USED ? m_pUsed : m_pUnused; }
    wxWindow* GetControl(int iId) const { return FindWindow(iId); }

    // The first load; runs by itself once the dialog has been shown.
    void LoadGearNow();
    // Closes as Close, Esc and the caption's box do.
    void CloseManager();

private:
    void BuildControls();
    void FillControls();
    void FillList(int iSide);
    void ReadSelection(int iSide);
    void ReadSelections();
    int SideOf(const wxWindow* pWindow) const;
    void ShowPreviewOf(int iSide, int iEntry);

    void OnShow(wxShowEvent& e);
    void OnCharHook(wxKeyEvent& e);
    void OnListSelect(wxCommandEvent& e);
    void OnListDoubleClick(wxCommandEvent& e);
    void OnListMouse(wxMouseEvent& e);
    void OnDialogMouse(wxMouseEvent& e);
    void OnDragMotion(const wxPoint& ptScreen);
    void OnCaptureLost(wxMouseCaptureLostEvent& e);
    void EndDrag(bool bDrop, const wxPoint& ptScreen);
    void OnPaintPreview(wxPaintEvent& e);
    void OnUpdateButton(wxUpdateUIEvent& e);

    std::unique_ptr<CGearManager> m_pManager;
    CGraphics m_graphics;
    bool m_bLoadPosted = false;

    wxStaticBitmap* m_pWarningIcon = nullptr;
    wxStaticText* m_pWarningText = nullptr;
    wxChoice* m_pCategory = nullptr;
    wxTextCtrl* m_pFilter = nullptr;
    wxListBox* m_pUnused = nullptr;
    wxListBox* m_pUsed = nullptr;
    wxStaticText* m_pTitle[2] = {nullptr, nullptr};
    wxStaticText* m_pStatus[2] = {nullptr, nullptr};
    wxPanel* m_pPreview = nullptr;

    // The drag between the lists.
    int m_iDragSide = -1;        // the list a press began in
    wxPoint m_ptDragStart;
    bool m_bDragging = false;
};

// The Gear Manager command: runs the dialog and, when it closed after changes, repaints the view
// and reloads the frame's gear.
void RunGearManager(wxWindow* pParent, CMainFrame* pFrame);
