#pragma once
// The Selection pane's window: a toolbar over an owner-drawn list of the document's items (icon,
// name, padlock of a locked item at the row's right end). Its CSelectionList holds the rows and
// what clicks, the toolbar and row drags do.
#include "editing_ui/SelectionList.h"
#include "view/SelectionPane.h"

#include <wx/panel.h>
#include <wx/vlbox.h>

#include <vector>

class CMainFrame;
class wxToolBar;
class CSelectionListBox;

enum : int
{
    ID_SELECTION_MOVE_UP = 34184,
    ID_SELECTION_MOVE_DOWN = 34183,
    ID_SELECTION_AUTO_ARRANGE = 34177,
    ID_SELECTION_ROPE_DOTS = 34181,
    ID_SELECTION_HELP = 34180,
};

class CSelectionPaneWindow : public wxPanel, public CSelectionPane
{
public:
    CSelectionPaneWindow(wxWindow* pParent, CMainFrame* pFrame);
    ~CSelectionPaneWindow() override;

    void UpdateItems(int iItemToShow) override;

    CSelectionList& GetList() { return m_list; }
    wxVListBox* GetListBox() const;
    wxToolBar* GetToolBar() const { return m_pToolBar; }
    // The client rectangle of the row (list coordinates) and of its padlock.
    wxRect GetRowRect(int iRow) const;
    wxRect GetPadlockRect(int iRow) const;
    bool IsCommandEnabled(int iCommand) const;
    void RunCommand(int iCommand);

private:
    friend class CSelectionListBox;
    void ShowPaneMenu();

    CMainFrame* m_pFrame;
    CSelectionList m_list;
    wxToolBar* m_pToolBar = nullptr;
    CSelectionListBox* m_pListBox = nullptr;
};
