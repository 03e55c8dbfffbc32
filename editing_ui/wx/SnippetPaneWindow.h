#pragma once
// The Snippets pane's window: a toolbar over the list of snippet names. Double-click, Enter,
// Delete and F2 work on the selected row; dragging a row hands a placeholder to the workspace.
#include "editing_ui/SnippetList.h"

#include <wx/panel.h>

class CMainFrame;
class wxListBox;
class wxToolBar;

class CSnippetPaneWindow : public wxPanel
{
public:
    CSnippetPaneWindow(wxWindow* pParent, CMainFrame* pFrame);
    ~CSnippetPaneWindow() override;

    // Refills the list, selecting the snippet of the path (may be empty).
    void ReloadSnippets(const wxString& sPathToSelect);
    CSnippetList& GetList() { return m_list; }
    wxListBox* GetListBox() const { return m_pListBox; }
    wxToolBar* GetToolBar() const { return m_pToolBar; }
    bool IsCommandEnabled(int iCommand) const;
    void RunCommand(int iCommand);

    // The pane of the running program, null while there is none.
    static CSnippetPaneWindow* Get();

private:
    void Fill();
    void OnKeyDown(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    // The open hand and the hint of a list at rest, over a row; the arrow elsewhere.
    void ShowRestingHint(wxPoint ptList);
    void OnRightDown(wxMouseEvent& event);

    CMainFrame* m_pFrame;
    CSnippetList m_list;
    wxToolBar* m_pToolBar = nullptr;
    wxListBox* m_pListBox = nullptr;
    wxPoint m_ptDown;
    bool m_bDragArmed = false;
};
