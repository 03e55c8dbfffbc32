/*
 * Shows the saved snippets in a list and lets the user insert, delete, rename, duplicate or drag
 * them onto the workspace. The snippet list object m_list holds the names and the selection, while
 * the list box only displays them; the selection is copied from the box to m_list before a command
 * uses it, and Fill copies names and selection the other way. Toolbar, double click, keys and
 * context menu all end in RunCommand. A drag starts in OnMotion and is handed to the view, which
 * carries it on.
 */
#include "editing_ui/wx/SnippetPaneWindow.h"

#include "app/wx/PaneKeySite.h"
#include "view/wx/MenuIds.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "editing_ui/wx/SnippetNameDialog.h"
#include "view/SnippetPlaceholder.h"
#include "view/ToskerView.h"
#include "view/ViewCursors.h"
#include "view/wx/CompactToolBar.h"
#include "view/wx/CursorService.h"

#include <wx/artprov.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace {
// The pane that Get returns. It is set at the end of the constructor and is null when there is no
// pane.
CSnippetPaneWindow* g_pPane = nullptr;
}

CSnippetPaneWindow* CSnippetPaneWindow::Get() { return g_pPane; }

CSnippetPaneWindow::CSnippetPaneWindow(wxWindow* pParent, CMainFrame* pFrame)
    : wxPanel(pParent, wxID_ANY), m_pFrame(pFrame)
{
    m_pToolBar = new wxToolBar(this, 2016, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    m_pToolBar->SetToolBitmapSize(wxSize(16, 16));
    MakeToolBarCompact(m_pToolBar);
    struct CButton
    {
        int iCommand;
        const char* sArt;
        const char* sTip;
        const char* sPrompt;
    };
    const CButton buttons[] = {
        {ID_SNIPPET_INSERT, wxART_ADD_BOOKMARK, "Insert Snippet", "Insert the selected snippet onto the workspace."},
        {ID_SNIPPET_DELETE, wxART_DELETE, "Delete Snippet", "Delete the selected snippet.\n\nThe snippet will be deleted from your computer."},
        {ID_SNIPPET_RENAME, wxART_EDIT, "Rename Snippet", "Rename the currently selected snippet."},
        {ID_SNIPPET_DUPLICATE, wxART_COPY, "Duplicate Snippet", "Create a copy of the currently selected snippet."},
        {ID_SNIPPET_SAVE, wxART_FILE_SAVE, "Save As Snippet", "Save the currently selected gear as a new snippet."},
        {0, nullptr, nullptr, nullptr},
        {ID_SNIPPET_HELP, wxART_HELP, "Help (snippet pane)", "Display Help about the snippet pane."},
    };
    for (const CButton& b : buttons)
    {
        // The entry without art is the separator, and its other fields must not be used.
        if (!b.sArt)
        {
            m_pToolBar->AddSeparator();
            continue;
        }
        m_pToolBar->AddTool(b.iCommand, b.sTip, wxArtProvider::GetBitmap(b.sArt, wxART_TOOLBAR, wxSize(16, 16)), b.sTip);
        m_pToolBar->SetToolLongHelp(b.iCommand, b.sPrompt);
        // The command is captured by value, since the button table ends with the constructor.
        m_pToolBar->Bind(wxEVT_TOOL, [this, i = b.iCommand](wxCommandEvent&) { RunCommand(i); }, b.iCommand);
        m_pToolBar->Bind(wxEVT_UPDATE_UI, [this, i = b.iCommand](wxUpdateUIEvent& e) { e.Enable(IsCommandEnabled(i)); },
                         b.iCommand);
    }
    m_pToolBar->Realize();
    m_pListBox = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE | wxBORDER_SUNKEN);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pToolBar, 0, wxEXPAND);
    pSizer->Add(m_pListBox, 1, wxEXPAND);
    SetSizer(pSizer);

    // Keeps m_list on the row the user picked, so both sides hold the same index.
    m_pListBox->Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { m_list.SetSelection(m_pListBox->GetSelection()); });
    m_pListBox->Bind(wxEVT_LISTBOX_DCLICK, [this](wxCommandEvent&) { RunCommand(ID_SNIPPET_INSERT); });
    m_pListBox->Bind(wxEVT_KEY_DOWN, &CSnippetPaneWindow::OnKeyDown, this);
    m_pListBox->Bind(wxEVT_CHAR, [this](wxKeyEvent& e) { PassListCharToWorkspace(m_pListBox, e); });
    m_pListBox->Bind(wxEVT_LEFT_DOWN, &CSnippetPaneWindow::OnLeftDown, this);
    m_pListBox->Bind(wxEVT_MOTION, &CSnippetPaneWindow::OnMotion, this);
    m_pListBox->Bind(wxEVT_LEFT_UP, [this](wxMouseEvent& e) {
        // A press let go in the list drags nothing: its drag text ends, and over a row the hint of
        // a list at rest comes back.
        m_bDragArmed = false;
        if (m_pFrame)
            m_pFrame->SetStatusBarText(wxString(), true, false, "", false);
        ShowRestingHint(e.GetPosition());
        e.Skip();
    });
    m_pListBox->Bind(wxEVT_RIGHT_DOWN, &CSnippetPaneWindow::OnRightDown, this);
    g_pPane = this;
}

CSnippetPaneWindow::~CSnippetPaneWindow()
{
    // Clears the pointer only if it still names this pane, so that destroying an older pane does
    // not hide a newer one.
    if (g_pPane == this)
        g_pPane = nullptr;
}

// Loads the names again and selects the snippet with the given path. The list takes the focus only
// when a path was asked for and a selection came of it, so a plain reload leaves the focus where
// it was.
void CSnippetPaneWindow::ReloadSnippets(const wxString& sPathToSelect)
{
    if (m_pFrame)
        m_pFrame->SetStatusBarText("Loading Snippets...", true, false, "", false);
    m_list.Load(sPathToSelect);
    Fill();
    if (!sPathToSelect.empty() && m_list.GetSelection() >= 0)
        m_pListBox->SetFocus();
    if (m_pFrame)
        m_pFrame->ClearStatusBarText(false);
}

// Rebuilds the list box from m_list. Clear drops the box's selection, so it is set again from
// m_list, where a negative index means that nothing is selected.
void CSnippetPaneWindow::Fill()
{
    // Freeze and Thaw hold back repainting, so the list does not flicker while it is emptied and
    // filled. They have to stay paired.
    m_pListBox->Freeze();
    m_pListBox->Clear();
    for (const wxString& sName : m_list.GetNames())
        m_pListBox->Append(sName);
    if (m_list.GetSelection() >= 0)
    {
        m_pListBox->SetSelection(m_list.GetSelection());
        m_pListBox->EnsureVisible(m_list.GetSelection());
    }
    m_pListBox->Thaw();
}

// Only saving depends on the document: it needs at least one selected item there. The other
// commands are always enabled, so callers such as OnKeyDown check for a selected row themselves.
bool CSnippetPaneWindow::IsCommandEnabled(int iCommand) const
{
    if (iCommand == ID_SNIPPET_SAVE)
    {
        const CToskerDoc* pDoc = m_pFrame ? m_pFrame->GetActiveDocument() : nullptr;
        return pDoc && pDoc->GetSelectedCount(true, false) > 0;
    }
    return true;
}

void CSnippetPaneWindow::RunCommand(int iCommand)
{
    if (!IsCommandEnabled(iCommand))
        return;
    // Rows can also be selected from code, which raises no wxEVT_LISTBOX, so the selection is
    // taken over here before any command acts on it.
    m_list.SetSelection(m_pListBox->GetSelection());
    CToskerView* pView = m_pFrame ? m_pFrame->GetActiveView() : nullptr;
    // Passed to CopyOrRename as the way to ask for a name, so m_list needs no knowledge of the
    // dialog. It returns the full path, or an empty string after Cancel.
    auto fnAsk = [this](const wxString& sTitle, const wxString& sPrompt, bool bMustBeNew, const wxString& sName) {
        return RunSnippetNameDialog(this, sTitle, sPrompt, bMustBeNew, sName);
    };
    switch (iCommand)
    {
    case ID_SNIPPET_HELP:
        if (m_pFrame)
            m_pFrame->ShowHelp("snippets.php");
        break;
    case ID_SNIPPET_INSERT:
    case ID_SNIPPET_MENU_INSERT: m_list.Insert(m_pFrame ? m_pFrame->GetActiveDocument() : nullptr); break;
    case ID_SNIPPET_DELETE:
    case ID_SNIPPET_MENU_DELETE:
        m_list.Delete();
        Fill();
        break;
    case ID_SNIPPET_RENAME:
    case ID_SNIPPET_MENU_RENAME:
        // The first argument tells a rename (true) from a copy (false). The list box is refilled
        // afterwards even if the user cancelled, which just shows the names as they are.
        m_list.CopyOrRename(true, fnAsk);
        Fill();
        break;
    case ID_SNIPPET_DUPLICATE:
    case ID_SNIPPET_MENU_DUPLICATE:
        m_list.CopyOrRename(false, fnAsk);
        Fill();
        break;
    case ID_SNIPPET_SAVE:
        if (pView)
            pView->SaveSelectionAsSnippet();
        break;
    default: break;
    }
}

// Enter, Delete and F2 act only on a selected row and are then used up. Without a selection they
// are skipped on to the list box, like the keys not handled here.
void CSnippetPaneWindow::OnKeyDown(wxKeyEvent& event)
{
    const bool bSelected = m_pListBox->GetSelection() != wxNOT_FOUND;
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER:
        if (bSelected)
            return RunCommand(ID_SNIPPET_INSERT);
        break;
    case WXK_DELETE:
        if (bSelected)
            return RunCommand(ID_SNIPPET_DELETE);
        break;
    case WXK_F2:
        if (bSelected)
            return RunCommand(ID_SNIPPET_RENAME);
        break;
    case WXK_ESCAPE: FocusWorkspaceFrom(this); return;
    default: break;
    }
    event.Skip();
}

void CSnippetPaneWindow::OnLeftDown(wxMouseEvent& event)
{
    m_ptDown = event.GetPosition();
    // Only a press on a row can become a drag; OnMotion looks at this flag before it measures the
    // distance.
    m_bDragArmed = m_pListBox->HitTest(event.GetPosition()) != wxNOT_FOUND;
    m_pListBox->SetCursor(CCursorService::Get(CURSOR_CLOSED_HAND));
    if (m_pFrame)
        m_pFrame->SetStatusBarText("Drag the snippet onto the workspace", true, false, "", false);
    // The list box still needs the press to select the row, so the event is passed on.
    event.Skip();
}

// Sets the cursor and hint for a pointer with no button down: an open hand over a row, the default
// cursor elsewhere. Off the rows the status bar text is left as it is.
void CSnippetPaneWindow::ShowRestingHint(wxPoint ptList)
{
    const bool bOverRow = m_pListBox->HitTest(ptList) != wxNOT_FOUND;
    m_pListBox->SetCursor(bOverRow ? CCursorService::Get(CURSOR_OPEN_HAND) : wxNullCursor);
    if (m_pFrame && bOverRow)
        m_pFrame->SetStatusBarText(
            "Click-and-drag a snippet onto the workspace. Click the right mouse button for other options.", true,
            false, "", false);
}

// Turns an armed press into a drag once the pointer has moved far enough. A move without the left
// button disarms it, which also covers a button released outside the list.
void CSnippetPaneWindow::OnMotion(wxMouseEvent& event)
{
    event.Skip();
    if (!event.LeftIsDown())
    {
        m_bDragArmed = false;
        ShowRestingHint(event.GetPosition());
        return;
    }
    // The press stays a click while both distances are within the system limit. With a limit of 4,
    // a move of 4 and 4 does nothing yet, and 5 and 0 starts the drag.
    if (!m_bDragArmed || (std::abs(event.GetX() - m_ptDown.x) <= wxSystemSettings::GetMetric(wxSYS_DRAG_X) &&
                          std::abs(event.GetY() - m_ptDown.y) <= wxSystemSettings::GetMetric(wxSYS_DRAG_Y)))
        return;
    // Disarmed before anything can return, so one press makes at most one attempt to drag.
    m_bDragArmed = false;
    // Uses the point of the press and not the current one: by now the pointer may be over the
    // neighbouring row, but the snippet that was pressed is the one to drag.
    const int iRow = m_pListBox->HitTest(m_ptDown);
    if (iRow != wxNOT_FOUND)
        m_pListBox->SetSelection(iRow);
    m_list.SetSelection(m_pListBox->GetSelection());
    CToskerView* pView = m_pFrame ? m_pFrame->GetActiveView() : nullptr;
    std::unique_ptr<CSnippet> pSnippet = m_list.MakePlaceholder();
    if (!pView || !pSnippet)
        return;
    // The list box may have captured the mouse on the press. It has to let go, or the workspace
    // would not get the mouse moves of the drag.
    if (m_pListBox->HasCapture())
        m_pListBox->ReleaseMouse();
    m_pListBox->SetCursor(wxNullCursor);
    // The workspace has the drag from here and tells its own texts; the list's text ends.
    if (m_pFrame)
        m_pFrame->SetStatusBarText(wxString(), true, false, "", false);
    // The placeholder is owned here until the view accepts it. On true the pointer is released
    // without deleting the object; on false it is deleted when pSnippet goes out of scope.
    if (pView->StartDraggingNewTool(pSnippet.get()))
        pSnippet.release();   // the document owns it now
}

// Selects the row under the pointer first, so the menu names and acts on the row that was clicked.
// A click below the rows keeps the current selection and offers the menu for that one.
void CSnippetPaneWindow::OnRightDown(wxMouseEvent& event)
{
    const int iRow = m_pListBox->HitTest(event.GetPosition());
    if (iRow != wxNOT_FOUND)
        m_pListBox->SetSelection(iRow);
    m_list.SetSelection(m_pListBox->GetSelection());
    const wxString sName = m_list.GetSelectedName();
    // With nothing selected there is no snippet to name in the entries, so no menu is shown.
    if (m_list.GetSelection() < 0)
        return;
    wxMenu menu;
    CMenuIds ids;
    menu.Append(ids.Add(ID_SNIPPET_MENU_INSERT), wxString::Format("&Insert %s", sName));
    menu.Append(ids.Add(ID_SNIPPET_MENU_DELETE), wxString::Format("&Delete %s", sName));
    menu.Append(ids.Add(ID_SNIPPET_MENU_RENAME), wxString::Format("&Rename %s", sName));
    menu.Append(ids.Add(ID_SNIPPET_MENU_DUPLICATE), wxString::Format("&Duplicate %s", sName));
    // The chosen id is turned back into a command number; 0 means that there is nothing to run.
    if (const int iChosen = ids.CommandOf(m_pListBox->GetPopupMenuSelectionFromUser(menu, event.GetPosition())))
        RunCommand(iChosen);
}
