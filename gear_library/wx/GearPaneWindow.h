#pragma once
// The gear panes: the category box, the pane's toolbar and its view of the catalogue, the
// folder tree in the folder pane and the icons in rows (CGearIconGrid) in the icon pane. Gear is
// dragged from the view onto the workspace, inserted with a double-click or Enter, removed with Delete; typed
// characters go on to the workspace, where a letter opens the Gear Finder. The rules live in
// CGearPane and the contents in CGearTreeContents and CGearListContents; this window moves them
// into its controls.
#include "gear_library/GearPane.h"

#include <wx/panel.h>

#include <memory>

class CGearDragSource;
class CGearIconGrid;
class CMainFrame;
class wxChoice;
class wxImageList;
class wxToolBar;
class wxTreeCtrl;
class wxTreeEvent;
class wxTreeItemId;

class CGearPaneWindow : public wxPanel
{
public:
    CGearPaneWindow(wxWindow* pParent, CMainFrame* pFrame, int iPaneType);
    ~CGearPaneWindow() override;

    // Refills the view from the frame's catalogue, keeping its category.
    void LoadGear();
    // Shows a category, as choosing it in the category box does.
    void SelectCategory(int iCategory);

    CGearPane& GetPane() { return m_oPane; }
    wxChoice* GetCategoryBox() const { return m_pCategory; }
    wxToolBar* GetToolBar() const { return m_pToolBar; }
    wxTreeCtrl* GetTree() const { return m_pTree; }
    CGearIconGrid* GetIconGrid() const { return m_pList; }
    // The screen rectangle of the first row that shows this catalogue index; empty when none.
    wxRect GetGearRowScreenRect(int iGearIndex);
    // The enable and check states of the toolbar follow the selection.
    void UpdateToolStates();
    // Whether the picture of the hovered gear shows beside the pointer.
    bool IsPreviewShown() const;

private:
    void CreateToolBar();
    void CreateView();
    void FillTree();
    void FillList();
    void ApplyListStyle();
    CGearChoice ChoiceAt(wxPoint ptInView);
    // The gear of the tree row under the point, wherever on the row it is.
    CGearChoice RowChoiceAt(wxPoint ptInView);
    CGearChoice ChoiceOfTreeItem(const wxTreeItemId& id) const;
    void OnTool(wxCommandEvent& event);
    void OnCategory(wxCommandEvent& event);
    void OnTreeSelection(wxTreeEvent& event);
    void OnTreeActivated(wxTreeEvent& event);
    void OnListSelection(int iEntry);
    void OnListActivated(int iEntry);
    void OnKeyDown(wxKeyEvent& event);
    void OnChar(wxKeyEvent& event);
    void OnRightDown(wxMouseEvent& event);
    void ShowContextMenu(wxPoint ptInView);
    void ShowPreview(const CGearChoice& choice, wxPoint ptInView);
    // Sends a character to the workspace and gives it the focus.
    void PassCharToWorkspace(int iChar);
    wxWindow* GetViewWindow() const;
    wxWindow* GetMouseWindow() const;

    CMainFrame* m_pFrame;
    CGearPane m_oPane;
    wxChoice* m_pCategory = nullptr;
    wxToolBar* m_pToolBar = nullptr;
    wxTreeCtrl* m_pTree = nullptr;
    CGearIconGrid* m_pList = nullptr;
    wxWindow* m_pPreview = nullptr;
    wxBitmap* m_pPreviewBitmap = nullptr;
    std::unique_ptr<wxImageList> m_pImagesLarge;
    std::unique_ptr<wxImageList> m_pImagesSmall;
    std::unique_ptr<CGearTreeContents> m_pTreeContents;
    std::unique_ptr<CGearListContents> m_pListContents;
    std::unique_ptr<CGearDragSource> m_pDragSource;
    unsigned m_uGeneration = 0;
    bool m_bFilling = false;
};

// The two panes as the frame makes them.
class CGearIconPaneWindow : public CGearPaneWindow
{
public:
    CGearIconPaneWindow(wxWindow* pParent, CMainFrame* pFrame) : CGearPaneWindow(pParent, pFrame, GEAR_PANE_ICONS) {}
};

class CGearFolderPaneWindow : public CGearPaneWindow
{
public:
    CGearFolderPaneWindow(wxWindow* pParent, CMainFrame* pFrame)
        : CGearPaneWindow(pParent, pFrame, GEAR_PANE_FOLDERS)
    {
    }
};

// A picture of the library as a window bitmap.
wxBitmap ToWxBitmap(const CBitmap& bmp);
// A window image list holding the pictures of a plain one.
std::unique_ptr<wxImageList> ToWxImageList(const CImageList& list);
