/*
 * Shows the gear matches of CGearFinder in a window and passes the user's typing, selection and
 * dragging back to it. A change of the search text runs OnSearchChanged, which searches and lets
 * ShowRows fill the list again. The list's selection is copied to m_oFinder by the selection
 * events, and InsertAndClose copies it once more before it inserts. Close only hides the window,
 * so one dialog serves many searches. The list is built before the drag source, because the drag
 * source listens to the list's inner mouse window.
 */
#include "gear_library/wx/GearFinderDlg.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "gear_library/GearLibraryServices.h"
#include "gear_library/wx/GearDragSource.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <wx/button.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace {
constexpr int kSearchBox = 3406;
constexpr int kList = 3160;
constexpr int kMoreGear = 3315;
}

CGearFinderDlg::CGearFinderDlg(wxWindow* pParent, CMainFrame* pFrame)
    : wxDialog(pParent, 1011, "Gear Finder", wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE | wxWANTS_CHARS),
      m_pFrame(pFrame),
      m_oFinder(pFrame)
{
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    auto* pTop = new wxBoxSizer(wxHORIZONTAL);
    m_pSearch = new wxTextCtrl(this, kSearchBox, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    m_pSearch->SetHint("Type part of a name");
    pTop->Add(m_pSearch, 1, wxALIGN_CENTER_VERTICAL);
    auto* pClose = new wxButton(this, wxID_CANCEL, "X", wxDefaultPosition, FromDIP(wxSize(26, -1)), wxBU_EXACTFIT);
    pClose->SetToolTip("Close the Gear Finder");
    pTop->Add(pClose, 0, wxLEFT | wxALIGN_CENTER_VERTICAL, FromDIP(4));
    pSizer->Add(pTop, 0, wxEXPAND | wxALL, FromDIP(6));
    m_pList = new wxListCtrl(this, kList, wxDefaultPosition, FromDIP(wxSize(234, 280)),
                             wxLC_REPORT | wxLC_NO_HEADER | wxLC_SINGLE_SEL | wxBORDER_THEME);
    // The column is wider than the 234 of the list, so a long name can still be reached by
    // scrolling sideways.
    m_pList->AppendColumn("Gear", wxLIST_FORMAT_LEFT, FromDIP(300));
    pSizer->Add(m_pList, 1, wxEXPAND | wxLEFT | wxRIGHT, FromDIP(6));
    m_pMoreGear = new wxButton(this, kMoreGear, "More Gear...");
    m_pMoreGear->SetToolTip("Choose which gear Kelvane offers, in the Gear Manager");
    pSizer->Add(m_pMoreGear, 0, wxEXPAND | wxALL, FromDIP(6));
    SetSizerAndFit(pSizer);
    // This replaces the fitted size: 246 is the list's 234 plus a border of 6 on either side.
    SetSize(FromDIP(wxSize(246, 353)));

    m_pSearch->Bind(wxEVT_TEXT, &CGearFinderDlg::OnSearchChanged, this);
    Bind(wxEVT_CHAR_HOOK, &CGearFinderDlg::OnCharHook, this);
    Bind(wxEVT_ACTIVATE, &CGearFinderDlg::OnActivate, this);
    // Bound on the button itself and not skipped, so the dialog's standard handling of wxID_CANCEL
    // does not run and this class's Close does the hiding.
    pClose->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Close(); });
    m_pMoreGear->Bind(wxEVT_BUTTON, &CGearFinderDlg::OnMoreGear, this);
    m_pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, [this](wxListEvent& e) {
        SelectRow(e.GetIndex(), false);
        InsertAndClose();
    });
    m_pList->Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent& e) { m_oFinder.SetSelectedRow(e.GetIndex()); });
    // A deselection may be part of a move to another row, so the list is asked what is selected
    // now; with nothing selected the finder gets -1.
    m_pList->Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { m_oFinder.SetSelectedRow(GetListSelection()); });
    // The list's own drag notice has no effect here; m_pDragSource starts drags from the raw mouse
    // events.
    m_pList->Bind(wxEVT_LIST_BEGIN_DRAG, [](wxListEvent&) {});
    wxWindow* pMouse = GetListMouseWindow(m_pList);
    pMouse->Bind(wxEVT_CHAR, &CGearFinderDlg::OnListChar, this);
    m_pDragSource = std::make_unique<CGearDragSource>(
        pMouse, pFrame,
        [this](wxPoint pt) {
            int iFlags = 0;
            const long i = m_pList->HitTest(pt, iFlags);
            // A point beside the icon and label counts as no gear, so a press there cannot start a
            // drag.
            return i >= 0 && (iFlags & wxLIST_HITTEST_ONITEM) ? m_oFinder.GetChoice(static_cast<int>(i))
                                                              : CGearChoice();
        },
        false, "Click-and-drag gear onto the workspace.");

    // The window has no caption: it is moved by its background.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
        // The distance from the window's corner to the pointer stays fixed during the move. With
        // the window at (100,100) and a press at screen (130,110) it is (30,10); moving the
        // pointer to (230,160) puts the window at (200,150).
        m_ptMoveOffset = ClientToScreen(e.GetPosition()) - GetPosition();
        m_bMoving = true;
        CaptureMouse();
    });
    Bind(wxEVT_MOTION, [this](wxMouseEvent& e) {
        if (m_bMoving && e.LeftIsDown())
            Move(ClientToScreen(e.GetPosition()) - m_ptMoveOffset);
    });
    Bind(wxEVT_LEFT_UP, [this](wxMouseEvent&) {
        m_bMoving = false;
        // The capture may have been lost before the button came up, and ReleaseMouse must not be
        // called without it.
        if (HasCapture())
            ReleaseMouse();
    });
    // wxWidgets expects a window that captures the mouse to handle the loss of it; here the move
    // simply ends where it is.
    Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { m_bMoving = false; });
}

// The child windows are destroyed later by the base class, so the drag source goes while the list
// window it was given still exists.
CGearFinderDlg::~CGearFinderDlg() { m_pDragSource.reset(); }

void CGearFinderDlg::Open(wchar_t chFirst)
{
    CentreOnParent();
    Show();
    Raise();
    SetInitialChar(chFirst);
    m_pFrame->m_sCurrentHelpURL = "gear_finder.php";
}

void CGearFinderDlg::SetInitialChar(wchar_t ch)
{
    // ChangeValue sends no change event: the search runs once, below.
    m_pSearch->ChangeValue(ch ? wxString(ch) : wxString());
    // Open shows the window before it calls this, so the focus goes to a visible control.
    m_pSearch->SetFocus();
    m_pSearch->SetInsertionPointEnd();
    m_pSearch->ShowPosition(m_pSearch->GetLastPosition());
    // The handler ignores its event, so an empty one is enough to run the search.
    wxCommandEvent none;
    OnSearchChanged(none);
}

void CGearFinderDlg::OnSearchChanged(wxCommandEvent&)
{
    m_oFinder.Search(m_pSearch->GetValue());
    ShowRows();
}

void CGearFinderDlg::ShowRows()
{
    m_pList->Freeze();
    m_pList->DeleteAllItems();
    m_pImages = ToWxImageList(m_oFinder.GetImages());
    m_pList->SetImageList(m_pImages.get(), wxIMAGE_LIST_SMALL);
    const auto& rows = m_oFinder.GetRows();
    for (size_t n = 0; n < rows.size(); ++n)
        m_pList->InsertItem(static_cast<long>(n), rows[n].sLabel, rows[n].iImage);
    m_pList->Thaw();
    // The row is read first because SetItemState runs the selection handlers, which write to the
    // finder; the last line puts the value read back, also when it is -1.
    const int iChosen = m_oFinder.GetSelectedRow();
    if (iChosen >= 0)
        m_pList->SetItemState(iChosen, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    m_oFinder.SetSelectedRow(iChosen);
}

int CGearFinderDlg::GetListSelection() const
{
    return static_cast<int>(m_pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED));
}

void CGearFinderDlg::SelectRow(int iRow, bool bFocus)
{
    // All rows are cleared before the range check, so a row out of range leaves the list with
    // nothing selected.
    for (long i = 0; i < m_pList->GetItemCount(); ++i)
        m_pList->SetItemState(i, 0, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    if (iRow < 0 || iRow >= m_pList->GetItemCount())
        return;
    m_pList->SetItemState(iRow, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                          wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    m_oFinder.SetSelectedRow(iRow);
    if (bFocus)
    {
        m_pList->EnsureVisible(iRow);
        m_pList->SetFocus();
    }
}

void CGearFinderDlg::InsertAndClose()
{
    // The list decides what is inserted. The window is hidden first, which leaves the finder's
    // rows and selection in place for the insertion.
    m_oFinder.SetSelectedRow(GetListSelection());
    Close();
    m_oFinder.InsertSelected();
}

void CGearFinderDlg::Close()
{
    Hide();
    m_pFrame->m_sCurrentHelpURL.clear();
}

void CGearFinderDlg::OnCharHook(wxKeyEvent& event)
{
    // The hook sees a key before the focused control does, so Enter inserts and Esc hides wherever
    // the focus is in the dialog.
    const wxWindow* pFocus = FindFocus();
    const bool bInList = pFocus == m_pList || pFocus == GetListMouseWindow(m_pList);
    switch (event.GetKeyCode())
    {
    case WXK_RETURN:
    case WXK_NUMPAD_ENTER: InsertAndClose(); return;
    case WXK_ESCAPE: Close(); return;
    case WXK_DOWN:
    case WXK_UP:
        if (!bInList && m_pList->GetItemCount() > 0)
        {
            // From outside the list, Down enters it at the top and Up at the bottom: with five
            // rows they select row 0 and row 4. Inside the list the arrows are skipped and move
            // the selection as usual.
            SelectRow(event.GetKeyCode() == WXK_DOWN ? 0 : m_pList->GetItemCount() - 1, true);
            return;
        }
        break;
    default: break;
    }
    event.Skip();
}

void CGearFinderDlg::OnListChar(wxKeyEvent& event)
{
    const wxChar c = event.GetUnicodeKey();
    // Keys without a character and control characters stay with the list.
    if (c == WXK_NONE || c < ' ')
    {
        event.Skip();
        return;
    }
    // Typing always edits the search.
    m_pSearch->SetFocus();
    // The caret goes to the end so that the character is added to the search and does not replace
    // selected text. WriteText sends the change event, which searches again.
    m_pSearch->SetInsertionPointEnd();
    m_pSearch->WriteText(wxString(c));
}

void CGearFinderDlg::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (event.GetActive())
    {
        m_pFrame->m_sCurrentHelpURL = "gear_finder.php";
        return;
    }
    // Clicking elsewhere (the workspace, a pane) hides the finder.
    CallAfter([this] {
        // Looked at only after the activation change has settled, when the new focus is known; no
        // focus at all means it left the program's windows. A finder already hidden is left alone,
        // since Close would also clear the help page.
        const wxWindow* pFocus = FindFocus();
        if (IsShown() && (!pFocus || wxGetTopLevelParent(const_cast<wxWindow*>(pFocus)) != this))
            Close();
    });
}

void CGearFinderDlg::OnMoreGear(wxCommandEvent&)
{
    if (KvMessageBox("Do you want to open the Gear Manager where you can select which gear is available in Kelvane?",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // Stored before the command below is queued, so the value is in place when the command runs.
    GetSettings().SetInt("Settings", "Gear Manager-Industry Combo", 0);
    Close();
    // The command is queued on the main window, not on the finder, and runs after this handler has
    // returned. With a parent of another type the finder is hidden and nothing else happens.
    if (auto* pWindow = dynamic_cast<CMainFrameWindow*>(GetParent()))
        pWindow->CallAfter([pWindow] { pWindow->RunCommand(34212); });
}
