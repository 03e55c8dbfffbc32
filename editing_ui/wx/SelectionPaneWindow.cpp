/*
 * Shows the items of the active document as rows that can be selected, unlocked and dragged into
 * another order. The rows live in the pane's CSelectionList; the list box draws them and turns
 * mouse and keyboard input into calls on that object. After such a call Fill copies the rows back
 * into the control, so what is on screen follows the rows and not the click. UpdateItems is the
 * way in from outside: it loads the rows again and then fills the list. The toolbar and the
 * context menu both go through RunCommand, which checks that the command is enabled first.
 */
#include "editing_ui/wx/SelectionPaneWindow.h"

#include "app/wx/PaneKeySite.h"
#include "view/wx/MenuIds.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "items/Tool.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "rendering/Bitmap.h"
#include "view/wx/CompactToolBar.h"

#include <wx/artprov.h>
#include <wx/dc.h>
#include <wx/menu.h>
#include <wx/mstream.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

namespace {
constexpr int kRowHeight = 26;
constexpr int ID_UNLOCK_ROW = 100;

// Decodes the padlock from the PNG resource. If the resource is empty or does not decode, the
// result is an invalid bitmap, which OnDrawItem tests for before drawing.
wxBitmap LoadPadlock()
{
    const auto bytes = GetResourceBytes(516);
    // The stream reads straight from the bytes without copying them, so they have to stay alive
    // until LoadFile is done.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    if (bytes.empty() || !image.LoadFile(in, wxBITMAP_TYPE_PNG))
        return wxBitmap();
    return wxBitmap(image);
}

// Gives a tool's icon at the size the rows use. A null tool, an empty icon or a failed conversion
// gives an invalid bitmap, and the row is then drawn without an icon.
wxBitmap IconOf(const CTool* pTool)
{
    if (!pTool || pTool->m_bmpIcon.IsEmpty())
        return wxBitmap();
    wxImage image = pTool->m_bmpIcon.ToImage();
    if (!image.IsOk())
        return wxBitmap();
    if (image.GetWidth() != SELECTION_ICON_SIZE || image.GetHeight() != SELECTION_ICON_SIZE)
        image.Rescale(SELECTION_ICON_SIZE, SELECTION_ICON_SIZE, wxIMAGE_QUALITY_HIGH);
    return wxBitmap(image);
}
}

// The owner-drawn list inside the pane.
class CSelectionListBox : public wxVListBox
{
public:
    explicit CSelectionListBox(CSelectionPaneWindow* pPane)
        : wxVListBox(pPane, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLB_MULTIPLE | wxBORDER_SUNKEN), m_pPane(pPane)
    {
        m_bmpPadlock = LoadPadlock();
        ReadColours();
        Bind(wxEVT_SYS_COLOUR_CHANGED, [this](wxSysColourChangedEvent& e) {
            // The colours are cached, so a theme change has to read them again; Skip lets the
            // default handling of the event go on.
            ReadColours();
            e.Skip();
        });
        Bind(wxEVT_LISTBOX, [this](wxCommandEvent&) { OnSelectionChanged(); });
        Bind(wxEVT_LEFT_DOWN, &CSelectionListBox::OnLeftDown, this);
        Bind(wxEVT_LEFT_UP, &CSelectionListBox::OnLeftUp, this);
        Bind(wxEVT_MOTION, &CSelectionListBox::OnMotion, this);
        Bind(wxEVT_RIGHT_DOWN, &CSelectionListBox::OnRightDown, this);
        // The capture is already gone when this event arrives, so the drag is ended without
        // ReleaseMouse.
        Bind(wxEVT_MOUSE_CAPTURE_LOST, [this](wxMouseCaptureLostEvent&) { EndRowDrag(); });
        Bind(wxEVT_KEY_DOWN, &CSelectionListBox::OnKeyDown, this);
        // A digit zooms, a letter opens the Gear Finder, as on the workspace.
        Bind(wxEVT_CHAR, [this](wxKeyEvent& e) { PassListCharToWorkspace(this, e); });
    }

    // Takes the rows of the list: count, icons and selection marks.
    void Fill(int iItemToShow)
    {
        const auto& rows = m_pPane->m_list.GetRows();
        // The icons are looked up once per fill and kept in row order, so painting needs no search
        // through the document. A row whose item is not found, or a pane without a document, still
        // pushes an empty bitmap, which keeps m_vIcons[n] matched to rows[n].
        m_vIcons.clear();
        CToskerDoc* pDoc = m_pPane->m_pFrame ? m_pPane->m_pFrame->GetActiveDocument() : nullptr;
        for (const CSelectionRow& row : rows)
        {
            const int iIndex = pDoc ? pDoc->GetIndexFromID(row.m_iID, false, false) : -1;
            m_vIcons.push_back(iIndex >= 0 ? IconOf(pDoc->GetTools()[iIndex]) : wxBitmap());
        }
        // While this flag is set OnSelectionChanged returns at once, so marks written here can't
        // be taken for a choice by the user and start another fill.
        m_bFilling = true;
        SetItemCount(rows.size());
        for (size_t k = 0; k < rows.size(); ++k)
            Select(k, rows[k].m_bSelected);
        m_bFilling = false;
        // An ID of 0 means there is no item to bring into view, and the list stays where it is
        // scrolled. An ID with no row is ignored as well.
        if (iItemToShow != 0)
            if (const int iRow = m_pPane->m_list.FindRow(iItemToShow); iRow >= 0)
                ScrollToRow(iRow);
        Refresh();
    }

    CSelectionPaneWindow* m_pPane;

protected:
    // The rows share one fixed height. GetRowRect relies on this to work out positions by
    // multiplication.
    wxCoord OnMeasureItem(size_t) const override { return kRowHeight; }

    // Takes the highlight from the row's own m_bSelected, the same flag that picks the text colour
    // in OnDrawItem, so background and text can't disagree.
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t n) const override
    {
        const auto& rows = m_pPane->m_list.GetRows();
        const bool bSelected = n < rows.size() && rows[n].m_bSelected;
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.SetBrush(bSelected ? wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)) : wxBrush(m_colBack));
        dc.DrawRectangle(rect);
    }

    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t n) const override
    {
        const auto& rows = m_pPane->m_list.GetRows();
        // The control's item count is set only in Fill, so a paint can ask for a row that is no
        // longer there; the index is checked before use.
        if (n >= rows.size())
            return;
        const CSelectionRow& row = rows[n];
        if (n < m_vIcons.size() && m_vIcons[n].IsOk())
            dc.DrawBitmap(m_vIcons[n], rect.x + 2, rect.y + (rect.height - SELECTION_ICON_SIZE) / 2, true);
        // Selection wins over the lock: a selected locked row has white text on the highlight, and
        // only an unselected locked row is grey.
        dc.SetTextForeground(row.m_bSelected  ? *wxWHITE
                             : row.m_bLocked ? wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT)
                                             : m_colText);
        dc.SetFont(GetFont());
        const int iTextHeight = dc.GetCharHeight();
        dc.DrawText(row.m_sName, rect.x + SELECTION_ICON_SIZE + 6, rect.y + (rect.height - iTextHeight) / 2);
        if (row.m_bLocked && m_bmpPadlock.IsOk())
        {
            // The same rectangle is used for the hit test in PadlockRowAt, so the drawn padlock
            // and the clickable one stay together.
            const wxRect r = m_pPane->GetPadlockRect(static_cast<int>(n));
            dc.DrawBitmap(m_bmpPadlock, r.x, r.y, true);
        }
    }

private:
    // A list's own colours come from the theme, which GTK reads by making a list widget each
    // time it is asked: read once, not for every row of every paint.
    void ReadColours()
    {
        m_colBack = GetBackgroundColour();
        m_colText = GetForegroundColour();
    }

    // Sends the selection state of the whole list, one flag per row in row order, to the
    // CSelectionList. Fill then reads the rows back, so the list shows whatever the rows hold
    // after that call.
    void OnSelectionChanged()
    {
        // Changes made by Fill, or while the list object is busy, are not choices of the user and
        // must not be applied again.
        if (m_bFilling || m_pPane->m_list.m_bBusy)
            return;
        std::vector<bool> vSelected;
        for (size_t k = 0; k < GetItemCount(); ++k)
            vSelected.push_back(IsSelected(k));
        m_pPane->m_list.ApplyRowStates(vSelected);
        Fill(0);
    }

    // Returns the row whose padlock lies under the point, or -1 when there is no row there, the
    // row is not locked, or the point is beside the padlock.
    int PadlockRowAt(wxPoint pt) const
    {
        const int iRow = VirtualHitTest(pt.y);
        if (iRow == wxNOT_FOUND || iRow >= static_cast<int>(m_pPane->m_list.GetRows().size()))
            return -1;
        return m_pPane->m_list.GetRows()[iRow].m_bLocked && m_pPane->GetPadlockRect(iRow).Contains(pt) ? iRow : -1;
    }

    void OnLeftDown(wxMouseEvent& event)
    {
        SetFocus();
        // The padlock unlocks its item, and the click goes on to choose the row.
        if (const int iRow = PadlockRowAt(event.GetPosition()); iRow >= 0)
        {
            m_pPane->m_list.Unlock(iRow);
            Fill(0);
        }
        // The press is only remembered here; OnMotion decides later whether it becomes a drag. A
        // press below the last row stores wxNOT_FOUND, which can't start one.
        m_ptDown = event.GetPosition();
        m_iDownRow = VirtualHitTest(event.GetY());
        event.Skip();
    }

    // Handles three states in turn: a running drag moves the row, a press that has moved far
    // enough starts a drag, and anything else only picks the cursor.
    void OnMotion(wxMouseEvent& event)
    {
        CSelectionList& list = m_pPane->m_list;
        if (list.IsDragging())
        {
            // Between rows of a running drag the list is filled again so that the new order shows
            // at once. Over empty space the last position is kept.
            const int iRow = VirtualHitTest(event.GetY());
            if (iRow != wxNOT_FOUND)
            {
                list.DragOver(iRow);
                Fill(0);
            }
            return;
        }
        // Passing the system drag distance on either axis is enough. With a distance of 4, a move
        // of 5 across and 0 down starts the drag, while 4 and 4 is still a click.
        if (event.LeftIsDown() && m_iDownRow != wxNOT_FOUND &&
            (std::abs(event.GetX() - m_ptDown.x) > wxSystemSettings::GetMetric(wxSYS_DRAG_X) ||
             std::abs(event.GetY() - m_ptDown.y) > wxSystemSettings::GetMetric(wxSYS_DRAG_Y)))
        {
            list.BeginDrag(m_iDownRow);
            // With the mouse captured, the moves and the button release reach this list even when
            // the pointer has left it.
            if (!HasCapture())
                CaptureMouse();
            SetCursor(wxCursor(wxCURSOR_SIZENS));
            return;
        }
        SetCursor(PadlockRowAt(event.GetPosition()) >= 0 ? wxCursor(wxCURSOR_HAND) : wxNullCursor);
        event.Skip();
    }

    // Reached from the button release and from a lost capture. The test for a running drag makes a
    // second call harmless.
    void EndRowDrag()
    {
        if (!m_pPane->m_list.IsDragging())
            return;
        m_pPane->m_list.EndDrag();
        SetCursor(wxNullCursor);
        Fill(0);
    }

    void OnLeftUp(wxMouseEvent& event)
    {
        // Cleared for a plain click too, so that a later move can't start a drag from an old
        // press.
        m_iDownRow = wxNOT_FOUND;
        if (m_pPane->m_list.IsDragging())
        {
            // The capture is given back before the drag is finished; it may already be gone, and
            // ReleaseMouse must not be called without it.
            if (HasCapture())
                ReleaseMouse();
            EndRowDrag();
            return;
        }
        event.Skip();
    }

    // A locked row gets a menu of its own with just the unlock entry. Elsewhere, on an unlocked
    // row or below the rows, the pane's menu opens.
    void OnRightDown(wxMouseEvent& event)
    {
        const int iRow = VirtualHitTest(event.GetY());
        const auto& rows = m_pPane->m_list.GetRows();
        if (iRow != wxNOT_FOUND && iRow < static_cast<int>(rows.size()) && rows[iRow].m_bLocked)
        {
            wxMenu menu;
            menu.Append(ID_UNLOCK_ROW, wxString::Format("Unlock %s", rows[iRow].m_sName));
            if (GetPopupMenuSelectionFromUser(menu, event.GetPosition()) == ID_UNLOCK_ROW)
            {
                if (m_pPane->m_pFrame)
                    m_pPane->m_pFrame->ClearStatusBarText(false);
                m_pPane->m_list.Unlock(iRow);
                Fill(0);
            }
            // The click ends here even when the menu was dismissed, so the pane menu does not open
            // after it.
            return;
        }
        m_pPane->ShowPaneMenu();
    }

    void OnKeyDown(wxKeyEvent& event)
    {
        // Escape gives the workspace the focus back.
        if (event.GetKeyCode() == WXK_ESCAPE)
        {
            FocusWorkspaceFrom(this);
            return;
        }
        event.Skip();
    }

    wxBitmap m_bmpPadlock;
    wxColour m_colBack;
    wxColour m_colText;
    // Runs parallel to the rows of the CSelectionList and is rebuilt by Fill.
    std::vector<wxBitmap> m_vIcons;
    bool m_bFilling = false;
    wxPoint m_ptDown;
    // The row under the last left press, or wxNOT_FOUND when no press is pending.
    int m_iDownRow = wxNOT_FOUND;
};

// Builds the toolbar and the list, then registers the pane with the frame. The first UpdateItems
// comes last, because it fills m_pListBox and so needs it to exist.
CSelectionPaneWindow::CSelectionPaneWindow(wxWindow* pParent, CMainFrame* pFrame)
    : wxPanel(pParent, wxID_ANY), m_pFrame(pFrame), m_list(pFrame)
{
    m_list.m_bShowRopeDots = GetSettings().GetInt("Settings", "Selection Pane Rope Dots", 0) != 0;
    m_pToolBar = new wxToolBar(this, 2015, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    m_pToolBar->SetToolBitmapSize(wxSize(16, 16));
    MakeToolBarCompact(m_pToolBar);
    struct CButton
    {
        int iCommand;
        const char* sArt;
        const char* sTip;
        const char* sPrompt;
        wxItemKind kind;
    };
    // One entry per tool, in toolbar order. A separator carries a command of 0 and null texts, so
    // it has to be handled before its texts are used.
    const CButton buttons[] = {
        {ID_SELECTION_MOVE_UP, wxART_GO_UP, "Move Up", "Move the selected item up so it is drawn on top of other gear.", wxITEM_NORMAL},
        {ID_SELECTION_MOVE_DOWN, wxART_GO_DOWN, "Move Down", "Move the selected item down so it is drawn behind other gear.", wxITEM_NORMAL},
        {ID_SELECTION_AUTO_ARRANGE, wxART_REPORT_VIEW, "Auto Arrange Gear", "Automatically determine the order that the gear is drawn.", wxITEM_CHECK},
        {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
        {ID_SELECTION_ROPE_DOTS, wxART_TICK_MARK, "Show/Hide Rope Dots", "Show or hide rope dots in the selection pane.", wxITEM_CHECK},
        {0, nullptr, nullptr, nullptr, wxITEM_SEPARATOR},
        {ID_SELECTION_HELP, wxART_HELP, "Help (selection pane)", "Display Help about the selection pane.", wxITEM_NORMAL},
    };
    for (const CButton& b : buttons)
    {
        if (b.kind == wxITEM_SEPARATOR)
        {
            m_pToolBar->AddSeparator();
            continue;
        }
        m_pToolBar->AddTool(b.iCommand, b.sTip, wxArtProvider::GetBitmap(b.sArt, wxART_TOOLBAR, wxSize(16, 16)), b.sTip, b.kind);
        m_pToolBar->SetToolLongHelp(b.iCommand, b.sPrompt);
        // The command number is captured by value, because the table it comes from is gone once
        // the constructor returns.
        m_pToolBar->Bind(wxEVT_TOOL, [this, i = b.iCommand](wxCommandEvent&) { RunCommand(i); }, b.iCommand);
        // wxWidgets sends this event in idle time, so the enabled and checked states are pulled
        // from m_list and nothing has to push them to the toolbar.
        m_pToolBar->Bind(wxEVT_UPDATE_UI,
                         [this, i = b.iCommand](wxUpdateUIEvent& e) {
                             e.Enable(IsCommandEnabled(i));
                             if (i == ID_SELECTION_AUTO_ARRANGE)
                                 e.Check(m_list.IsAutoArrangeChecked());
                             else if (i == ID_SELECTION_ROPE_DOTS)
                                 e.Check(m_list.m_bShowRopeDots);
                         },
                         b.iCommand);
    }
    // Realize has to follow the last AddTool, as the toolbar lays out its tools there.
    m_pToolBar->Realize();
    m_pListBox = new CSelectionListBox(this);
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pToolBar, 0, wxEXPAND);
    pSizer->Add(m_pListBox, 1, wxEXPAND);
    SetSizer(pSizer);
    Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent&) { ShowPaneMenu(); });
    if (m_pFrame)
        m_pFrame->m_pSelectionPane = this;
    UpdateItems(0);
}

// Saves the rope dots choice that the constructor reads. The frame's pointer is cleared only if it
// still names this pane, so a newer pane that has registered itself is left alone.
CSelectionPaneWindow::~CSelectionPaneWindow()
{
    GetSettings().SetInt("Settings", "Selection Pane Rope Dots", m_list.m_bShowRopeDots ? 1 : 0);
    if (m_pFrame && m_pFrame->m_pSelectionPane == this)
        m_pFrame->m_pSelectionPane = nullptr;
}

wxVListBox* CSelectionPaneWindow::GetListBox() const { return m_pListBox; }

// Loads the rows from the document and then shows them; the order matters, since Fill draws on
// what Load has put in the list. Nothing happens without a frame or an active document, or while
// the list object is busy with a change of its own.
void CSelectionPaneWindow::UpdateItems(int iItemToShow)
{
    if (!m_pFrame || !m_pFrame->GetActiveDocument() || m_list.m_bBusy)
        return;
    m_pFrame->SetStatusBarText("Updating items...", true, false, "", false);
    m_list.Load();
    m_pListBox->Fill(iItemToShow);
    m_pFrame->ClearStatusBarText(false);
}

// Positions are counted from the first visible row. With row 3 at the top, row 5 starts at (5 - 3)
// * 26 = 52. A row scrolled off above gets a negative top.
wxRect CSelectionPaneWindow::GetRowRect(int iRow) const
{
    const int iFirst = static_cast<int>(m_pListBox->GetVisibleRowsBegin());
    const wxSize size = m_pListBox->GetClientSize();
    return wxRect(0, (iRow - iFirst) * kRowHeight, size.x, kRowHeight);
}

// CRect holds edges where wxRect holds a size, so the row is converted both ways. A row at y 52
// with height 26 goes in as top 52 and bottom 78, and the height comes back as bottom minus top.
wxRect CSelectionPaneWindow::GetPadlockRect(int iRow) const
{
    const wxRect r = GetRowRect(iRow);
    const CRect rc = GetSelectionPadlockRect(CRect(r.x, r.y, r.x + r.width, r.y + r.height));
    return wxRect(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// Only the commands that depend on the items are asked of the list; the rope dots and Help can be
// chosen at any time.
bool CSelectionPaneWindow::IsCommandEnabled(int iCommand) const
{
    switch (iCommand)
    {
    case ID_SELECTION_MOVE_UP: return m_list.CanMoveUp();
    case ID_SELECTION_MOVE_DOWN: return m_list.CanMoveDown();
    case ID_SELECTION_AUTO_ARRANGE: return m_list.CanAutoArrange();
    default: return true;
    }
}

// Tests the command again, because it can be called directly and not just from a tool or menu
// entry that was enabled. The commands that change the list end in a fill; Help returns before it,
// as the rows stay the same.
void CSelectionPaneWindow::RunCommand(int iCommand)
{
    if (!IsCommandEnabled(iCommand))
        return;
    switch (iCommand)
    {
    case ID_SELECTION_MOVE_UP: m_list.MoveUp(); break;
    case ID_SELECTION_MOVE_DOWN: m_list.MoveDown(); break;
    case ID_SELECTION_AUTO_ARRANGE: m_list.AutoArrange(); break;
    case ID_SELECTION_ROPE_DOTS: m_list.ToggleRopeDots(); break;
    case ID_SELECTION_HELP:
        if (m_pFrame)
            m_pFrame->ShowHelp("selection_pane.php");
        return;
    default: return;
    }
    m_pListBox->Fill(0);
}

void CSelectionPaneWindow::ShowPaneMenu()
{
    // Brings the tool states up to date now instead of at the next idle time, so the toolbar
    // agrees with the menu while that is open.
    m_pToolBar->UpdateWindowUI();
    wxMenu menu;
    // The menu shows ids handed out by this object, which turns the chosen one back into a
    // command; it must live until the menu has closed.
    CMenuIds ids;
    if (IsCommandEnabled(ID_SELECTION_MOVE_UP))
        menu.Append(ids.Add(ID_SELECTION_MOVE_UP), "Move item up");
    if (IsCommandEnabled(ID_SELECTION_MOVE_DOWN))
        menu.Append(ids.Add(ID_SELECTION_MOVE_DOWN), "Move item down");
    menu.Append(ids.Add(ID_SELECTION_ROPE_DOTS), m_list.m_bShowRopeDots ? "Hide Rope Dots" : "Show Rope Dots");
    if (IsCommandEnabled(ID_SELECTION_AUTO_ARRANGE))
        menu.Append(ids.Add(ID_SELECTION_AUTO_ARRANGE), "Auto Arrange Gear");
    // A result of 0 stands for no command, and nothing is run.
    if (const int iChosen = ids.CommandOf(GetPopupMenuSelectionFromUser(menu)))
        RunCommand(iChosen);
}
