#pragma once
// The Gear Manager window: two lists of gear with their icons in the manager's own order, the
// category box with its separator lines and the filter, Add, Remove, Defaults, the limit warning
// and the preview. Every rule and move is the plain CGearManager's; this class moves values
// between it and the controls, and drags rows from one list to the other with the mouse captured
// until the release, Escape or a lost capture, a picture of the dragged entry (or of "%d items")
// following the pointer.
#include "gear_library/GearManager.h"
#include "rendering/Graphics.h"

#include <wx/dialog.h>

#include <memory>

class CComboBoxSeparator;
class CMainFrame;
class wxButton;
class wxImageList;
class wxListCtrl;
class wxListEvent;
class wxPanel;
class wxStaticBitmap;
class wxStaticText;
class wxTextCtrl;

class CGearManagerDlg : public wxDialog
{
public:
    // The choices go to the frame's gear preferences (the program's own).
    CGearManagerDlg(wxWindow* pParent, CMainFrame* pFrame);
    ~CGearManagerDlg() override;

    // Shows the dialog modally; true when the caller must reload the gear (LoadGear, then
    // WarnIfNearMaxGearItems: gear_library/FrameGear.h).
    bool RunModal();
    bool ReloadOnClose() const { return m_pManager->ReloadOnClose(); }

    CGearManager& GetManager() { return *m_pManager; }
    wxListCtrl* GetList(int iSide) const { return iSide == GM_USED ? m_pUsed : m_pUnused; }
    CComboBoxSeparator* GetCategoryBox() const { return m_pCategory; }
    // The picture that follows the pointer while entries are dragged; null between drags.
    wxWindow* GetDragImage() const { return m_pDragImage; }
    wxWindow* GetControl(int iId) const { return FindWindow(iId); }

    // The first load; runs by itself once the dialog has been shown.
    void LoadGearNow();
    // Closes as Close, Esc and the caption's box do.
    void CloseManager();

private:
    void BuildControls();
    wxSizer* BuildHeadRow();
    wxSizer* BuildFilterRow();
    wxSizer* BuildListColumn(int iSide, int iTitle, int iList, int iStatus, int iSelectAll, int iUnselectAll);
    void BindCommands();
    void FillControls();
    void FillList(int iSide);
    void ReadSelection(int iSide);
    void ReadSelections();
    int SideOf(const wxWindow* pWindow) const;
    void ShowPreviewOf(int iSide, int iEntry);

    void OnShow(wxShowEvent& e);
    void OnCharHook(wxKeyEvent& e);
    void OnListSelect(wxListEvent& e);
    void OnListActivated(wxListEvent& e);
    void OnBeginDrag(wxListEvent& e);
    void ShowDragImage(wxListCtrl* pList, long iEntry);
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
    CComboBoxSeparator* m_pCategory = nullptr;
    wxTextCtrl* m_pFilter = nullptr;
    wxButton* m_pClearFilter = nullptr;
    wxListCtrl* m_pUnused = nullptr;
    wxListCtrl* m_pUsed = nullptr;
    std::unique_ptr<wxImageList> m_pIcons[2];
    wxStaticText* m_pTitle[2] = {nullptr, nullptr};
    wxStaticText* m_pStatus[2] = {nullptr, nullptr};
    wxPanel* m_pPreview = nullptr;

    // The drag between the lists.
    int m_iDragSide = -1;        // the list the drag began in
    bool m_bDragging = false;
    wxWindow* m_pDragImage = nullptr;
    int m_iFilling = 0;          // while above 0, the lists' selection events are the dialog's own
};

// The Gear Manager command: runs the dialog and, when it closed after changes, repaints the view
// and reloads the frame's gear.
void RunGearManager(wxWindow* pParent, CMainFrame* pFrame);
