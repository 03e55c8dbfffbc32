// The Gear Manager window over CGearManager.
#include "gear_library/wx/GearManagerDlg.h"
#include "app/GlobalAccessors.h"
#include "view/ToskerView.h"

#include "app/MainFrame.h"
#include "app/wx/ComboBoxSeparator.h"
#include "gear_library/FrameGear.h"
#include "gear_library/GearLibraryServices.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/dcgraph.h>
#include <wx/graphics.h>
#include <wx/dcmemory.h>
#include <wx/imaglist.h>
#include <wx/listctrl.h>
#include <wx/panel.h>
#include <wx/popupwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdlib>

namespace {
// These sides are whole window sizes. The preview panel has a sunken border, so its drawable area
// can be smaller than 130, and the constructor and OnPaintPreview ask for the client size instead
// of using this number.
constexpr int kPreviewSide = 130;
constexpr int kListWidth = 240;
constexpr int kListHeight = 300;

// Every picture in a list's image list has this side; FillList pads or rescales icons to it,
// because one image list holds pictures of a single size.
constexpr int kIconSide = 22;

// The picture of dragged entries: the entry's icon and its text, or "%d items" for several.
class CDragImageWindow : public wxPopupWindow
{
public:
    // Draws the whole picture once into m_bitmap, so the paint handler only has to copy it. The
    // text is measured first because the bitmap's size follows from it: a text of 50 by 16 gives a
    // bitmap of 22 + 6 + 50 + 6 = 84 by max(22, 16) + 4 = 26, with the text 5 pixels from the top.
    CDragImageWindow(wxWindow* pParent, const wxBitmap& icon, const wxString& sText)
        : wxPopupWindow(pParent, wxBORDER_NONE)
    {
        wxMemoryDC measure;
        measure.SetFont(pParent->GetFont());
        const wxSize text = measure.GetTextExtent(sText);
        const int iHeight = std::max(kIconSide, text.y) + 4;
        m_bitmap.Create(kIconSide + 6 + text.x + 6, iHeight);
        wxMemoryDC dc(m_bitmap);
        dc.SetFont(pParent->GetFont());
        dc.SetBackground(wxBrush(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
        dc.Clear();
        if (icon.IsOk())
            dc.DrawBitmap(icon, 2, (iHeight - icon.GetHeight()) / 2, true);
        dc.SetTextForeground(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT));
        dc.DrawText(sText, kIconSide + 6, (iHeight - text.y) / 2);
        // The bitmap must be out of this memory DC before the paint handler's DC draws it.
        dc.SelectObject(wxNullBitmap);
        SetName(sText);
        SetClientSize(m_bitmap.GetSize());
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC paint(this);
            paint.DrawBitmap(m_bitmap, 0, 0);
        });
    }
    // The pointer at the picture's lower-left corner, just outside it, so that the window under
    // the pointer stays the one the drop is on.
    void FollowPointer(const wxPoint& ptScreen) { Move(ptScreen.x + 1, ptScreen.y - GetSize().y - 1); }

private:
    wxBitmap m_bitmap;
};

// GM_ICON_NONE gives an invalid bitmap, which empties the static bitmap in FillControls.
// GM_ICON_EXCEEDED gives the error picture and every other value the warning one.
wxBitmap WarningBitmap(int iIcon)
{
    if (iIcon == GM_ICON_NONE)
        return wxBitmap();
    return wxArtProvider::GetBitmap(iIcon == GM_ICON_EXCEEDED ? wxART_ERROR : wxART_WARNING, wxART_OTHER,
                                    wxSize(24, 24));
}
}

// The controls come first, since the preview's client size sets up m_graphics and the category box
// takes the manager's category, which is read only after the manager's OnInitDialog. The gear
// itself is not loaded here: OnShow posts that once the dialog is on screen.
CGearManagerDlg::CGearManagerDlg(wxWindow* pParent, CMainFrame* pFrame)
    : wxDialog(pParent, wxID_ANY, "Gear Manager", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pManager(std::make_unique<CGearManager>(pFrame, pFrame->GetGearPrefs()))
{
    BuildControls();
    const wxSize preview = m_pPreview->GetClientSize();
    m_graphics.Initialize(CRect(0, 0, preview.x, preview.y), pFrame && pFrame->m_bHardwareGraphics);
    m_pManager->OnInitDialog();
    m_pCategory->SetSelection(m_pManager->GetCategory());
    // Does nothing while the manager has no gear; LoadGearNow fills the controls again after the
    // load.
    FillControls();
    Bind(wxEVT_SHOW, &CGearManagerDlg::OnShow, this);
    Bind(wxEVT_CHAR_HOOK, &CGearManagerDlg::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent&) { CloseManager(); });
    Bind(wxEVT_MOTION, &CGearManagerDlg::OnDialogMouse, this);
    Bind(wxEVT_LEFT_UP, &CGearManagerDlg::OnDialogMouse, this);
    Bind(wxEVT_MOUSE_CAPTURE_LOST, &CGearManagerDlg::OnCaptureLost, this);
}

// wxWidgets does not allow a window to be destroyed while it holds the mouse, which it would if
// the dialog went away in the middle of a drag.
CGearManagerDlg::~CGearManagerDlg()
{
    if (HasCapture())
        ReleaseMouse();
}

// The heading, with the warning the manager shows beside it.
wxSizer* CGearManagerDlg::BuildHeadRow()
{
    auto* pHead = new wxBoxSizer(wxHORIZONTAL);
    pHead->Add(new wxStaticText(this, wxID_ANY, "Select the gear that you want to use in Kelvane."), 0,
               wxALIGN_CENTER_VERTICAL);
    pHead->AddStretchSpacer();
    // Both start empty and get their content from FillControls, which lays the dialog out again
    // afterwards because the warning's width changes.
    m_pWarningIcon = new wxStaticBitmap(this, IDC_GM_WARNING_ICON, wxBitmap());
    m_pWarningText = new wxStaticText(this, IDC_GM_WARNING_TEXT, wxString());
    pHead->Add(m_pWarningIcon, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    pHead->Add(m_pWarningText, 0, wxALIGN_CENTER_VERTICAL);
    return pHead;
}

// The category and the filter that choose which gear the lists show.
wxSizer* CGearManagerDlg::BuildFilterRow()
{
    auto* pFilters = new wxBoxSizer(wxHORIZONTAL);
    pFilters->Add(new wxStaticText(this, wxID_ANY, "Gear category:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_pCategory = new CComboBoxSeparator(this, IDC_GM_CATEGORY);
    for (const GearManagerCategory& c : CGearManager::GetCategories())
    {
        // The entries must stay in the order of GetCategories: the box's selection index is passed
        // to SetCategory as it is, and GetCategory's value is used to select an entry.
        m_pCategory->Append(c.m_pszText);
        if (c.m_bSeparatorAfter)
            m_pCategory->AddSeparator();
    }
    // Wide enough for the longest category, with the box's button.
    int iWidest = 0;
    for (const GearManagerCategory& c : CGearManager::GetCategories())
        iWidest = std::max(iWidest, m_pCategory->GetTextExtent(c.m_pszText).x);
    m_pCategory->SetMinSize(wxSize(iWidest + FromDIP(48), -1));
    pFilters->Add(m_pCategory, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 16);
    pFilters->Add(new wxStaticText(this, wxID_ANY, "Filter:"), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
    m_pFilter = new wxTextCtrl(this, IDC_GM_FILTER, wxString(), wxDefaultPosition, wxSize(200, -1));
    pFilters->Add(m_pFilter, 1, wxALIGN_CENTER_VERTICAL);
    m_pClearFilter = new wxButton(this, IDC_GM_CLEAR_FILTER, "X", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    pFilters->Add(m_pClearFilter, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    return pFilters;
}

// One list with its title, its status line and its selection buttons.
wxSizer* CGearManagerDlg::BuildListColumn(int iSide, int iTitle, int iList, int iStatus, int iSelectAll,
                                          int iUnselectAll)
{
    // Builds either side's column. iSide also indexes m_pTitle, m_pStatus and m_pIcons, so it must
    // be 0 or 1. The title given here only stands until FillList replaces it with the manager's.
    auto* pColumn = new wxBoxSizer(wxVERTICAL);
    m_pTitle[iSide] =
        new wxStaticText(this, iTitle, iSide == GM_USED ? "Gear that you might use:" : "Gear that you don't use:");
    pColumn->Add(m_pTitle[iSide], 0, wxBOTTOM, 2);
    // The manager's own order, one column of icons and names.
    auto* pList = new wxListCtrl(this, iList, wxDefaultPosition, wxSize(kListWidth, kListHeight),
                                 wxLC_REPORT | wxLC_NO_HEADER | wxBORDER_THEME);
    pList->AppendColumn(wxString());
    // The single column follows the list's width, so long names use the room a resized dialog
    // gives them: a client width of 240 makes a column of 238, and it never falls below 50. Skip
    // leaves the list its own size handling.
    pList->Bind(wxEVT_SIZE, [pList](wxSizeEvent& e) {
        pList->SetColumnWidth(0, std::max(pList->GetClientSize().x - 2, 50));
        e.Skip();
    });
    (iSide == GM_USED ? m_pUsed : m_pUnused) = pList;
    pColumn->Add(pList, 1, wxEXPAND);
    m_pStatus[iSide] = new wxStaticText(this, iStatus, wxString());
    pColumn->Add(m_pStatus[iSide], 0, wxEXPAND | wxTOP, 2);
    auto* pButtons = new wxBoxSizer(wxHORIZONTAL);
    pButtons->Add(new wxButton(this, iSelectAll, "Select All"), 0, wxRIGHT, 4);
    pButtons->Add(new wxButton(this, iUnselectAll, "Unselect All"), 0);
    pColumn->Add(pButtons, 0, wxTOP, 4);
    pList->Bind(wxEVT_LIST_ITEM_SELECTED, &CGearManagerDlg::OnListSelect, this);
    pList->Bind(wxEVT_LIST_ITEM_DESELECTED, &CGearManagerDlg::OnListSelect, this);
    pList->Bind(wxEVT_LIST_ITEM_ACTIVATED, &CGearManagerDlg::OnListActivated, this);
    pList->Bind(wxEVT_LIST_BEGIN_DRAG, &CGearManagerDlg::OnBeginDrag, this);
    // Moving the focus to a list previews its first selected entry, so the preview follows the
    // list in use even when no selection changed. With nothing selected the preview stays. The
    // event must be skipped, or the control would miss its own focus handling.
    pList->Bind(wxEVT_SET_FOCUS, [this, iSide](wxFocusEvent& e) {
        const long i = GetList(iSide)->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
        if (i >= 0)
            ShowPreviewOf(iSide, static_cast<int>(i));
        e.Skip();
    });
    return pColumn;
}

// What the filters and the buttons do.
void CGearManagerDlg::BindCommands()
{
    m_pCategory->Bind(wxEVT_COMBOBOX, [this](wxCommandEvent&) {
        // With no entry selected the box returns -1, which is taken as category 0.
        m_pManager->SetCategory(m_pCategory->GetSelection() < 0 ? 0 : m_pCategory->GetSelection());
        FillControls();
    });
    // Runs at each change of the text, including the Clear call that Esc makes in OnCharHook, so
    // that path needs no refill of its own.
    m_pFilter->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
        m_pManager->SetFilter(m_pFilter->GetValue());
        FillControls();
    });
    m_pClearFilter->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // ChangeValue sends no text event, unlike SetValue or Clear. The manager's filter is
        // therefore reset by hand on the next line, and the lists are filled only once.
        m_pFilter->ChangeValue(wxString());
        m_pManager->SetFilter(wxString());
        FillControls();
        m_pFilter->SetFocus();
    });
    // Wraps a manager command in the order it needs: the controls' selections go into the manager
    // first, because the commands take no entries as arguments, and the lists are rebuilt
    // afterwards to show the result. A new command button should go through this too.
    const auto button = [this](int iId, auto action) {
        Bind(wxEVT_BUTTON, [this, action](wxCommandEvent&) {
            ReadSelections();
            action();
            FillControls();
        }, iId);
    };
    button(IDC_GM_ADD, [this] { m_pManager->Add(); });
    button(IDC_GM_REMOVE, [this] { m_pManager->Remove(); });
    button(IDC_GM_DEFAULTS, [this] { m_pManager->Defaults(); });
    button(IDC_GM_UNUSED_SELECT_ALL, [this] { m_pManager->SelectAll(GM_UNUSED); });
    button(IDC_GM_UNUSED_UNSELECT_ALL, [this] { m_pManager->UnselectAll(GM_UNUSED); });
    button(IDC_GM_USED_SELECT_ALL, [this] { m_pManager->SelectAll(GM_USED); });
    button(IDC_GM_USED_UNSELECT_ALL, [this] { m_pManager->UnselectAll(GM_USED); });
    Bind(
        wxEVT_BUTTON, [](wxCommandEvent&) {
            if (CMainFrame* pFrame = GetMainFrame())
                pFrame->ShowHelp("gear_manager.php");
        },
        wxID_HELP);
    // Close and Cancel both go through CloseManager rather than wxDialog's default handling, so
    // the manager's OnClose runs and a drag in progress is ended.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseManager(); }, wxID_OK);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { CloseManager(); }, wxID_CANCEL);
    // Only these buttons are switched on and off by OnUpdateButton; Defaults is not among them and
    // stays enabled.
    for (int iId : {IDC_GM_ADD, IDC_GM_REMOVE, IDC_GM_UNUSED_SELECT_ALL, IDC_GM_UNUSED_UNSELECT_ALL,
                    IDC_GM_USED_SELECT_ALL, IDC_GM_USED_UNSELECT_ALL})
        Bind(wxEVT_UPDATE_UI, &CGearManagerDlg::OnUpdateButton, this, iId);
}

// Creates the controls from top to bottom and left to right, which is also the order the Tab key
// follows. BindCommands comes last because it binds to controls through member pointers that the
// row builders set.
void CGearManagerDlg::BuildControls()
{
    auto* pTop = new wxBoxSizer(wxVERTICAL);

    pTop->Add(BuildHeadRow(), 0, wxEXPAND | wxALL, 8);
    pTop->Add(BuildFilterRow(), 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);

    auto* pLists = new wxBoxSizer(wxHORIZONTAL);
    pLists->Add(BuildListColumn(GM_UNUSED, IDC_GM_UNUSED_TITLE, IDC_GM_UNUSED_LIST, IDC_GM_UNUSED_STATUS,
                                IDC_GM_UNUSED_SELECT_ALL, IDC_GM_UNUSED_UNSELECT_ALL),
                1, wxEXPAND);
    auto* pMoves = new wxBoxSizer(wxVERTICAL);
    pMoves->AddStretchSpacer();
    pMoves->Add(new wxButton(this, IDC_GM_ADD, "&Add >>"), 0, wxEXPAND | wxBOTTOM, 6);
    pMoves->Add(new wxButton(this, IDC_GM_REMOVE, "<< &Remove"), 0, wxEXPAND | wxBOTTOM, 18);
    pMoves->Add(new wxButton(this, IDC_GM_DEFAULTS, "&Defaults"), 0, wxEXPAND);
    pMoves->AddStretchSpacer();
    pLists->Add(pMoves, 0, wxEXPAND | wxLEFT | wxRIGHT, 10);
    pLists->Add(BuildListColumn(GM_USED, IDC_GM_USED_TITLE, IDC_GM_USED_LIST, IDC_GM_USED_STATUS,
                                IDC_GM_USED_SELECT_ALL, IDC_GM_USED_UNSELECT_ALL),
                1, wxEXPAND);
    m_pPreview =
        new wxPanel(this, IDC_GM_PREVIEW, wxDefaultPosition, wxSize(kPreviewSide, kPreviewSide), wxBORDER_SUNKEN);
    // wxAutoBufferedPaintDC in OnPaintPreview requires this style; it also stops the background
    // from being erased before each paint, which would flicker.
    m_pPreview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pPreview->Bind(wxEVT_PAINT, &CGearManagerDlg::OnPaintPreview, this);
    pLists->Add(m_pPreview, 0, wxLEFT | wxTOP, 10);
    pTop->Add(pLists, 1, wxEXPAND | wxLEFT | wxRIGHT, 8);

    pTop->Add(new wxStaticLine(this), 0, wxEXPAND | wxALL, 8);
    auto* pBottom = new wxBoxSizer(wxHORIZONTAL);
    pBottom->AddStretchSpacer();
    pBottom->Add(new wxButton(this, wxID_HELP, "Help"), 0, wxRIGHT, 6);
    auto* pClose = new wxButton(this, wxID_OK, "Close");
    pClose->SetDefault();
    pBottom->Add(pClose, 0);
    pTop->Add(pBottom, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(pTop);

    BindCommands();
}

// Rebuilds one list control from the manager's list. Entry i of the control is list.m_vRows[i],
// itself an index into GetRows(): with m_vRows = {4, 9}, entry 1 shows rows[9]. Selection, focus,
// title and status are all put back from the manager, so anything the user changed must have been
// read into it before.
void CGearManagerDlg::FillList(int iSide)
{
    wxListCtrl* pList = GetList(iSide);
    GearManagerList& list = m_pManager->GetList(iSide);
    const auto& rows = m_pManager->GetRows();
    // Restoring the selection raises selection events. Without this guard OnListSelect would read
    // the half-filled control back and overwrite the m_vSelected flags that are still being
    // restored.
    ++m_iFilling;
    pList->Freeze();
    pList->DeleteAllItems();
    m_pIcons[iSide] = std::make_unique<wxImageList>(kIconSide, kIconSide, true);
    for (int iRow : list.m_vRows)
    {
        // Kinds without a picture of their own keep an empty place, so the names line up.
        wxImage icon = rows[iRow].m_icon;
        if (!icon.IsOk())
        {
            icon.Create(kIconSide, kIconSide);
            icon.InitAlpha();
            std::fill_n(icon.GetAlpha(), kIconSide * kIconSide, 0);
        }
        else if (icon.GetWidth() != kIconSide || icon.GetHeight() != kIconSide)
            icon.Rescale(kIconSide, kIconSide, wxIMAGE_QUALITY_HIGH);
        // Exactly one picture is added per row and in the same order, so below an entry's index
        // serves as its image index too. ShowDragImage relies on the same match.
        m_pIcons[iSide]->Add(wxBitmap(icon));
    }
    // SetImageList does not take ownership, so m_pIcons has to keep the image list alive for as
    // long as the control uses it.
    pList->SetImageList(m_pIcons[iSide].get(), wxIMAGE_LIST_SMALL);
    for (size_t i = 0; i < list.m_vRows.size(); ++i)
    {
        const long n = pList->InsertItem(static_cast<long>(i), rows[list.m_vRows[i]].m_sName, static_cast<int>(i));
        pList->SetItemData(n, list.m_vRows[i]);
        // The flags may be fewer than the rows; a row without a flag is shown unselected.
        if (i < list.m_vSelected.size() && list.m_vSelected[i])
            pList->SetItemState(n, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }
    // A focus outside the list, such as -1 or a position past the end of a list that became
    // shorter, is ignored. Otherwise the entry is scrolled into view, since the refill started
    // from an empty list.
    if (list.m_iFocus >= 0 && list.m_iFocus < pList->GetItemCount())
    {
        pList->SetItemState(list.m_iFocus, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
        pList->EnsureVisible(list.m_iFocus);
    }
    pList->Thaw();
    --m_iFilling;
    m_pTitle[iSide]->SetLabel(list.m_sTitle);
    m_pStatus[iSide]->SetLabel(list.m_sStatus);
}

// Brings every control that depends on the manager up to date. It is called after each command,
// and returns at once until the gear is loaded, so early category or filter changes reach the
// manager without filling anything.
void CGearManagerDlg::FillControls()
{
    if (!m_pManager->IsGearLoaded())
        return;
    FillList(GM_UNUSED);
    FillList(GM_USED);
    m_pWarningText->SetLabel(m_pManager->GetUsedWarning());
    m_pWarningText->SetToolTip(m_pManager->GetUsedWarning());
    m_pWarningIcon->SetBitmap(WarningBitmap(m_pManager->GetWarningIcon()));
    m_pWarningIcon->SetToolTip(m_pManager->GetUsedWarning());
    m_pPreview->Refresh();
    Layout();
}

// Copies the control's selection into the manager's flags. They are first cleared and sized to the
// rows, so with four rows and entries 0 and 2 selected the result is true, false, true, false. The
// bound check drops entries the manager has no row for.
void CGearManagerDlg::ReadSelection(int iSide)
{
    wxListCtrl* pList = GetList(iSide);
    GearManagerList& list = m_pManager->GetList(iSide);
    list.m_vSelected.assign(list.m_vRows.size(), false);
    for (long i = pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); i >= 0;
         i = pList->GetNextItem(i, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        if (i < static_cast<long>(list.m_vSelected.size()))
            list.m_vSelected[i] = true;
}

void CGearManagerDlg::ReadSelections()
{
    ReadSelection(GM_UNUSED);
    ReadSelection(GM_USED);
}

// Tells which list a window belongs to, or -1 for neither, null included. It climbs through the
// parents because a wxListCtrl can hold an inner window that has the focus or lies under the
// pointer. The climb ends at the dialog.
int CGearManagerDlg::SideOf(const wxWindow* pWindow) const
{
    for (; pWindow; pWindow = pWindow->GetParent())
    {
        if (pWindow == m_pUnused)
            return GM_UNUSED;
        if (pWindow == m_pUsed)
            return GM_USED;
        if (pWindow == this)
            break;
    }
    return -1;
}

// Turns a position in a list into a row index and makes that row the previewed one. A position out
// of range changes nothing, and the preview is repainted only when the row really differs.
void CGearManagerDlg::ShowPreviewOf(int iSide, int iEntry)
{
    const GearManagerList& list = m_pManager->GetList(iSide);
    if (iEntry < 0 || iEntry >= static_cast<int>(list.m_vRows.size()))
        return;
    if (m_pManager->GetPreviewIndex() != list.m_vRows[iEntry])
    {
        m_pManager->SetPreviewIndex(list.m_vRows[iEntry]);
        m_pPreview->Refresh();
    }
}

bool CGearManagerDlg::RunModal()
{
    ShowModal();
    return ReloadOnClose();
}

void CGearManagerDlg::OnShow(wxShowEvent& e)
{
    e.Skip();
    // The empty dialog is painted first; the long load follows from the event loop.
    if (e.IsShown() && !m_bLoadPosted && !m_pManager->IsGearLoaded())
    {
        // Show events can come again, for example after a Hide; the flag keeps this handler from
        // posting a second load.
        m_bLoadPosted = true;
        CallAfter(&CGearManagerDlg::LoadGearNow);
    }
}

void CGearManagerDlg::LoadGearNow()
{
    // The method is public and may have been called before the posted call arrives; the later call
    // then does nothing.
    if (m_pManager->IsGearLoaded())
        return;
    m_pManager->OnLoadGear(&m_graphics);
    FillControls();
}

// The one way out for the buttons, Esc and the caption's box. A drag is ended first, without a
// drop, so that the mouse is free and the drag picture gone before the dialog disappears. Run
// without a modal loop, the dialog is only hidden, not destroyed.
void CGearManagerDlg::CloseManager()
{
    if (m_bDragging || HasCapture())
        EndDrag(false, wxPoint());
    m_pManager->OnClose();
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
}

// Sees keys before the focused control does. Returning without Skip swallows the key. Esc has
// three meanings tried in order: cancel a drag, empty the filter, close the dialog.
void CGearManagerDlg::OnCharHook(wxKeyEvent& e)
{
    const int iKey = e.GetKeyCode();
    wxWindow* pFocus = FindFocus();
    if (iKey == WXK_ESCAPE)
    {
        if (m_bDragging)
        {
            EndDrag(false, wxPoint());
            return;
        }
        // Esc in a filter that holds text empties it; anywhere else it closes.
        if (pFocus == m_pFilter && !m_pFilter->IsEmpty())
        {
            m_pFilter->Clear();
            return;
        }
        CloseManager();
        return;
    }
    // Enter is swallowed in the filter; otherwise it would press the default button, Close, while
    // the user is still typing.
    if ((iKey == WXK_RETURN || iKey == WXK_NUMPAD_ENTER) && pFocus == m_pFilter)
        return;
    // The manager's key commands may act on the selection, so it gets the current one first.
    ReadSelections();
    bool bConsumed = false;
    const GearManagerKeyAction action = m_pManager->OnKeyDown(iKey, e.ControlDown(), SideOf(pFocus), &bConsumed);
    if (action == GMKEY_FOCUS_FILTER)
    {
        m_pFilter->SetFocus();
        m_pFilter->SelectAll();
    }
    if (action == GMKEY_REMOVE || action == GMKEY_SELECT_ALL || action == GMKEY_UNSELECT_ALL)
        FillControls();
    // The select-all and unselect-all keys are held back even when the manager did not mark them
    // consumed, since the focused control could act on them as well.
    if (!bConsumed && action != GMKEY_SELECT_ALL && action != GMKEY_UNSELECT_ALL)
        e.Skip();
}

// Keeps the manager's flags in step with the user's clicks and previews a newly selected entry.
// Deselecting leaves the preview as it is. Events raised by FillList are ignored.
void CGearManagerDlg::OnListSelect(wxListEvent& e)
{
    const int iSide = SideOf(static_cast<wxWindow*>(e.GetEventObject()));
    if (iSide >= 0 && !m_iFilling)
    {
        ReadSelection(iSide);
        if (e.GetEventType() == wxEVT_LIST_ITEM_SELECTED)
            ShowPreviewOf(iSide, static_cast<int>(e.GetIndex()));
    }
}

// Activating an entry moves gear to the other side: Add from the unused list, Remove from the used
// one. Both work without being told the entry, hence the selections are read first.
void CGearManagerDlg::OnListActivated(wxListEvent& e)
{
    const int iSide = SideOf(static_cast<wxWindow*>(e.GetEventObject()));
    ReadSelections();
    if (iSide == GM_UNUSED)
        m_pManager->Add();
    else if (iSide == GM_USED)
        m_pManager->Remove();
    FillControls();
}

// Starts a drag only from one of the two lists, with something selected and no drag already
// running. From the capture on, mouse events come to the dialog, so OnDialogMouse follows the rest
// of the drag.
void CGearManagerDlg::OnBeginDrag(wxListEvent& e)
{
    auto* pList = static_cast<wxListCtrl*>(e.GetEventObject());
    const int iSide = SideOf(pList);
    if (iSide < 0 || m_bDragging)
        return;
    ReadSelection(iSide);
    if (!m_pManager->GetList(iSide).HasSelection())
        return;
    // The dialog holds the mouse until the release, wherever it goes.
    m_iDragSide = iSide;
    m_bDragging = true;
    ShowDragImage(pList, e.GetIndex());
    CaptureMouse();
    // Sets the cursor at once instead of waiting for the first mouse move.
    OnDragMotion(wxGetMousePosition());
}

void CGearManagerDlg::ShowDragImage(wxListCtrl* pList, long iEntry)
{
    // When the event names no valid entry, the first selected one lends its icon and name. With
    // three entries selected the text is "3 items", still beside the icon of the one entry.
    if (iEntry < 0 || iEntry >= pList->GetItemCount())
        iEntry = pList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (iEntry < 0)
        return;
    const int nSelected = pList->GetSelectedItemCount();
    const wxString sText = nSelected > 1 ? wxString::Format("%d items", nSelected) : pList->GetItemText(iEntry);
    wxBitmap icon;
    if (wxImageList* pIcons = pList->GetImageList(wxIMAGE_LIST_SMALL); pIcons && iEntry < pIcons->GetImageCount())
        icon = pIcons->GetBitmap(static_cast<int>(iEntry));
    auto* pImage = new CDragImageWindow(this, icon, sText);
    pImage->FollowPointer(wxGetMousePosition());
    pImage->Show();
    m_pDragImage = pImage;
}

void CGearManagerDlg::OnDragMotion(const wxPoint& ptScreen)
{
    if (auto* pImage = dynamic_cast<CDragImageWindow*>(m_pDragImage))
        pImage->FollowPointer(ptScreen);
    const int iOver = SideOf(wxFindWindowAtPoint(ptScreen));
    // The arrow appears only over the other list. Over the list the drag began in, or outside
    // both, the no-entry cursor says that a release there is no move.
    SetCursor(iOver >= 0 && iOver != m_iDragSide ? wxCursor(wxCURSOR_ARROW) : wxCursor(wxCURSOR_NO_ENTRY));
}

void CGearManagerDlg::OnDialogMouse(wxMouseEvent& e)
{
    if (!m_bDragging)
    {
        e.Skip();
        return;
    }
    // Positions are relative to the dialog, which holds the mouse, while the window lookup and the
    // drag picture need screen coordinates.
    const wxPoint ptScreen = ClientToScreen(e.GetPosition());
    if (e.LeftUp())
        EndDrag(true, ptScreen);
    else if (e.Dragging() || e.Moving())
        OnDragMotion(ptScreen);
}

// wxWidgets requires a window that captures the mouse to handle its loss. Nothing is dropped: the
// call only clears up the drag.
void CGearManagerDlg::OnCaptureLost(wxMouseCaptureLostEvent&)
{
    m_bDragging = false;
    EndDrag(false, wxPoint());
}

// Ends a drag for a release, Esc, closing or a lost capture; only a release passes bDrop. The
// drag's state is saved and reset before anything else, so code run by the later steps no longer
// sees a drag in progress. It can be called when no drag is running and then only tidies up.
void CGearManagerDlg::EndDrag(bool bDrop, const wxPoint& ptScreen)
{
    const int iFrom = m_iDragSide;
    const bool bWasDragging = m_bDragging;
    m_bDragging = false;
    m_iDragSide = -1;
    if (m_pDragImage)
    {
        m_pDragImage->Destroy();
        m_pDragImage = nullptr;
    }
    if (HasCapture())
        ReleaseMouse();
    SetCursor(wxNullCursor);
    if (!bDrop || !bWasDragging)
        return;
    // The target may be -1 or the side the drag came from; it is passed on as found. The entries
    // are those OnBeginDrag read from the source list.
    m_pManager->Drop(iFrom, SideOf(wxFindWindowAtPoint(ptScreen)));
    FillControls();
}

void CGearManagerDlg::OnPaintPreview(wxPaintEvent&)
{
    // A paint DC must be created even when the method returns early, or the area would stay
    // invalid and be painted again and again.
    wxAutoBufferedPaintDC dc(m_pPreview);
    const wxSize size = m_pPreview->GetClientSize();
    const wxColour face = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE);
    wxGCDC gdc(dc);
    wxGraphicsContext* pContext = gdc.GetGraphicsContext();
    // The native context is taken as a cairo context, which holds for wxWidgets' Cairo renderer,
    // as used on GTK. Without a context nothing is drawn.
    auto* pCairo = pContext ? static_cast<cairo_t*>(pContext->GetNativeContext()) : nullptr;
    if (!pCairo)
        return;
    m_graphics.SetWindowContext(pCairo);
    m_graphics.ResizeTarget(size.x, size.y);
    m_pManager->PaintPreview(m_graphics, size.x, size.y, RGB(face.Red(), face.Green(), face.Blue()));
    // The cairo context lives only as long as this paint's DC, so m_graphics must let go of it
    // before the method returns.
    m_graphics.SetWindowContext(nullptr);
}

// wxWidgets sends this repeatedly while idle, for each bound button. Reading the selections here
// lets IsEnabled judge what is selected now; before the gear is loaded, these buttons are all
// disabled.
void CGearManagerDlg::OnUpdateButton(wxUpdateUIEvent& e)
{
    ReadSelections();
    e.Enable(m_pManager->IsGearLoaded() && m_pManager->IsEnabled(e.GetId()));
}

void RunGearManager(wxWindow* pParent, CMainFrame* pFrame)
{
    bool bReload = false;
    {
        // The inner block destroys the dialog, with its manager and graphics, before the gear is
        // reloaded, so the answer is copied out to bReload first.
        CGearManagerDlg dlg(pParent, pFrame);
        bReload = dlg.RunModal();
    }
    if (bReload && pFrame)
    {
        if (CToskerView* pView = pFrame->GetActiveView())
            pView->Invalidate();
        // The reload comes before the warning, so that the limit is checked against the gear just
        // loaded.
        LoadGear(*pFrame);
        WarnIfNearMaxGearItems(*pFrame);
    }
}
