/*
 * Shows the gear catalogue in one pane, as a folder tree or as a grid of icons, and turns mouse
 * and keyboard input there into calls on m_oPane. CreateView builds the one control that suits the
 * pane type, and LoadGear does nothing until it exists. LoadGear builds a contents object from the
 * frame's gear array, and FillTree or FillList copies it into the control. Each of those stamps
 * m_uGeneration, which then travels with the catalogue index in the choices made from the view.
 * The drag source, the hover picture and the selection handlers all work from such choices.
 */
#include "gear_library/wx/GearPaneWindow.h"

#include "app/wx/PaneKeySite.h"
#include "view/wx/MenuIds.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearLibraryServices.h"
#include "gear_library/wx/GearDragSource.h"
#include "gear_library/wx/GearIconGrid.h"
#include "rendering/ImageFiles.h"
#include "view/ToskerView.h"
#include "view/wx/CompactToolBar.h"

#include <wx/artprov.h>
#include <wx/choice.h>
#include <wx/dcbuffer.h>
#include <wx/imaglist.h>
#include <wx/menu.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

namespace {

const char* const kUpHint =
    "Click-and-drag gear onto the workspace. Click the right mouse button in the gear pane for more options.";

// The catalogue index a tree item stands for (-1 for the root and the folders).
class CGearTreeData : public wxTreeItemData
{
public:
    // The tree control takes ownership of these objects and deletes them with their items, so
    // FillTree can allocate them with new and never free them.
    explicit CGearTreeData(int iGearIndex) : m_iGearIndex(iGearIndex) {}
    int m_iGearIndex;
};

wxArtID ToolPicture(int iCommand)
{
    switch (iCommand)
    {
    case ID_GP_INSERT: return wxART_PLUS;
    case ID_GP_REMOVE: return wxART_MINUS;
    case ID_GP_EDIT: return wxART_EDIT;
    case ID_GP_SMALL_ICONS: return wxART_LIST_VIEW;
    case ID_GP_LARGE_ICONS: return wxART_REPORT_VIEW;
    case ID_GP_COLLAPSE_ALL: return wxART_GO_UP;
    case ID_GP_EXPAND_ALL: return wxART_GO_DOWN;
    default: return wxART_HELP;
    }
}

// Scale relative to 96 dots per inch: 144 gives 1.5. A display that reports no resolution counts
// as 1.0, so sizes never shrink to zero.
double DpiScale(const wxWindow* pWindow) { return pWindow->GetDPI().x > 0 ? pWindow->GetDPI().x / 96.0 : 1.0; }
// Adding 0.5 before the cast rounds to the nearest pixel instead of cutting off: 210 at 1.25 is
// 262.5 and becomes 263.
int Scaled(double d, double s) { return static_cast<int>(d * s + 0.5); }

}

wxBitmap ToWxBitmap(const CBitmap& bmp) { return bmp.IsEmpty() ? wxNullBitmap : wxBitmap(bmp.ToImage()); }

std::unique_ptr<wxImageList> ToWxImageList(const CImageList& list)
{
    // An image list needs a real size, so an empty source of zero width or height still yields a
    // list of 1 by 1.
    auto p = std::make_unique<wxImageList>(std::max(list.GetWidth(), 1), std::max(list.GetHeight(), 1), true);
    // The pictures go in by source order because the rows refer to them by index.
    for (int i = 0; i < list.GetImageCount(); ++i)
        p->Add(ToWxBitmap(*list.GetImage(i)));
    return p;
}

// The order matters: the toolbar must exist before UpdateToolStates touches it, and the sizer must
// be set before CreateView adds the view to it.
CGearPaneWindow::CGearPaneWindow(wxWindow* pParent, CMainFrame* pFrame, int iPaneType)
    : wxPanel(pParent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxCLIP_CHILDREN),
      m_pFrame(pFrame),
      m_oPane(iPaneType, pFrame)
{
    SetName(m_oPane.GetTitle());
    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    wxArrayString entries;
    for (const wxString& s : CGearPane::GetCategoryComboEntries())
        entries.Add(s);
    // The position of an entry is the category number itself, which is why SelectCategory can use
    // one value for both the box and m_iCategory.
    m_pCategory = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, entries);
    m_pCategory->SetSelection(0);
    m_pCategory->Bind(wxEVT_CHOICE, &CGearPaneWindow::OnCategory, this);
    // Esc anywhere in the pane (its category box, its toolbar) does what it does in the list.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
        // The hook sees the key before the focused control does. OnKeyDown does not skip Esc, so
        // the key ends here and the view's own binding does not handle it a second time. Other
        // keys must be skipped or they would never reach the controls.
        if (e.GetKeyCode() == WXK_ESCAPE && !e.HasAnyModifiers())
            OnKeyDown(e);
        else
            e.Skip();
    });
    pSizer->Add(m_pCategory, 0, wxEXPAND);
    CreateToolBar();
    pSizer->Add(m_pToolBar, 0, wxEXPAND);
    SetSizer(pSizer);

    m_oPane.m_fnRunFrameCommand = [this](int iCommand) {
        if (auto* pWindow = dynamic_cast<CMainFrameWindow*>(wxGetTopLevelParent(this)))
            pWindow->RunCommand(iCommand);
    };
    m_oPane.m_fnCollapseAll = [this] {
        if (!m_pTree || !m_pTree->GetRootItem().IsOk())
            return;
        // CollapseAllChildren closes the root as well, so the root is opened again to leave the
        // folders in sight.
        m_pTree->CollapseAllChildren(m_pTree->GetRootItem());
        m_pTree->Expand(m_pTree->GetRootItem());
        // Setting the box from code sends no wxEVT_CHOICE, so the tree is not refilled and keeps
        // the state just given to it.
        m_pCategory->SetSelection(0);
    };
    m_oPane.m_fnExpandAll = [this] {
        if (!m_pTree || !m_pTree->GetRootItem().IsOk())
            return;
        m_pTree->ExpandAll();
        m_pCategory->SetSelection(0);
    };
    // The frame's view is known when its panes are made: the view control comes at once.
    if (m_oPane.SetViewPointer())
        CreateView();
    UpdateToolStates();
}

CGearPaneWindow::~CGearPaneWindow()
{
    // Child windows are destroyed later, by the wxWindow base, so the view handed to the drag
    // source still exists while the drag source goes away.
    m_pDragSource.reset();
    delete m_pPreviewBitmap;
}

void CGearPaneWindow::CreateToolBar()
{
    m_pToolBar = new wxToolBar(this, m_oPane.GetPaneType() == GEAR_PANE_ICONS ? 2003 : 2004, wxDefaultPosition,
                               wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    m_pToolBar->SetToolBitmapSize(FromDIP(wxSize(16, 16)));
    MakeToolBarCompact(m_pToolBar);
    for (int iCommand : m_oPane.GetToolbarCommands())
    {
        // A zero in the command list stands for a separator, not a tool; UpdateToolStates has to
        // pass over it too.
        if (iCommand == 0)
        {
            m_pToolBar->AddSeparator();
            continue;
        }
        // The two icon sizes are check tools because UpdateToolStates shows the current style by
        // toggling them.
        const wxItemKind eKind =
            iCommand == ID_GP_SMALL_ICONS || iCommand == ID_GP_LARGE_ICONS ? wxITEM_CHECK : wxITEM_NORMAL;
        wxString sDescription = CGearPane::GetToolbarDescription(iCommand);
        sDescription.Replace("\r", "\n");
        m_pToolBar->AddTool(iCommand, CGearPane::GetToolbarTip(iCommand),
                            wxArtProvider::GetBitmapBundle(ToolPicture(iCommand), wxART_TOOLBAR, wxSize(16, 16)),
                            CGearPane::GetToolbarTip(iCommand), eKind)
            ->SetLongHelp(sDescription);
    }
    // Realize comes after the last AddTool, since the tools added before it are what it lays out.
    m_pToolBar->Realize();
    m_pToolBar->Bind(wxEVT_TOOL, &CGearPaneWindow::OnTool, this);
}

void CGearPaneWindow::CreateView()
{
    // The view is built once; a second call would otherwise leave two controls and two sets of
    // bindings.
    if (m_pTree || m_pList)
        return;
    if (m_oPane.GetPaneType() == GEAR_PANE_FOLDERS)
    {
        m_pTree = new wxTreeCtrl(this, 4, wxDefaultPosition, wxDefaultSize,
                                 wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_SINGLE | wxBORDER_THEME);
        m_pTree->Bind(wxEVT_TREE_SEL_CHANGED, &CGearPaneWindow::OnTreeSelection, this);
        m_pTree->Bind(wxEVT_TREE_ITEM_ACTIVATED, &CGearPaneWindow::OnTreeActivated, this);
        // The pane's own drag: the tree's drag notification stays unused.
        m_pTree->Bind(wxEVT_TREE_BEGIN_DRAG, [](wxTreeEvent& e) { e.Veto(); });
        m_pTree->Bind(wxEVT_RIGHT_DOWN, &CGearPaneWindow::OnRightDown, this);
        m_pTree->Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& e) {
            // The press selects the item under it first, so that the item dragged is the one selected.
            int iFlags = 0;
            const wxTreeItemId id = m_pTree->HitTest(e.GetPosition(), iFlags);
            // Selecting raises the selection event, so OnTreeSelection hands the gear to m_oPane
            // while the button is still going down.
            if (id.IsOk())
                m_pTree->SelectItem(id);
            e.Skip();
        });
        GetSizer()->Add(m_pTree, 1, wxEXPAND);
    }
    else
    {
        m_pList = new CGearIconGrid(this, wxID_ANY);
        m_pList->m_fnSelected = [this](int i) { OnListSelection(i); };
        m_pList->m_fnActivated = [this](int i) { OnListActivated(i); };
        GetSizer()->Add(m_pList, 1, wxEXPAND);
        // No contents are loaded yet, so this call only sets the cell layout; the entries come
        // with the first LoadGear.
        ApplyListStyle();
    }
    wxWindow* pMouse = GetMouseWindow();
    pMouse->Bind(wxEVT_KEY_DOWN, &CGearPaneWindow::OnKeyDown, this);
    pMouse->Bind(wxEVT_CHAR, &CGearPaneWindow::OnChar, this);
    // The wheel scrolls other gear under a still pointer: the picture of the one it was on goes.
    pMouse->Bind(wxEVT_MOUSEWHEEL, [this](wxMouseEvent& event) {
        // An empty choice is how callers ask ShowPreview to hide the picture. The event is skipped
        // so that the view still scrolls.
        ShowPreview(CGearChoice(), event.GetPosition());
        event.Skip();
    });
    // The tree had its right-click handler bound above, and a second binding would open the menu
    // twice.
    if (m_pList)
        pMouse->Bind(wxEVT_RIGHT_DOWN, &CGearPaneWindow::OnRightDown, this);
    m_pDragSource = std::make_unique<CGearDragSource>(
        pMouse, m_pFrame, [this](wxPoint pt) { return ChoiceAt(pt); }, true, kUpHint);
    m_pDragSource->m_fnHover = [this](const CGearChoice& choice, wxPoint pt) {
        // The tree's picture shows over the whole row of a gear item, not only its icon and label.
        const bool bRow = m_pTree && choice.iGearIndex < 0 && !wxGetMouseState().LeftIsDown();
        ShowPreview(bRow ? RowChoiceAt(pt) : choice, pt);
    };

    m_pPreview = new wxWindow(this, wxID_ANY, wxDefaultPosition, FromDIP(wxSize(44, 44)), wxBORDER_NONE);
    // wxAutoBufferedPaintDC requires this background style; the paint handler clears the whole
    // window itself.
    m_pPreview->SetBackgroundStyle(wxBG_STYLE_PAINT);
    m_pPreview->Hide();
    m_pPreview->Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        wxAutoBufferedPaintDC dc(m_pPreview);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxTRANSPARENT_BRUSH);
        dc.DrawRectangle(m_pPreview->GetClientRect());
        // The offset of 6 matches ShowPreview, which makes the window 12 pixels larger than the
        // picture: 32 pixels of picture sit in 44 with an even margin.
        if (m_pPreviewBitmap && m_pPreviewBitmap->IsOk())
            dc.DrawBitmap(*m_pPreviewBitmap, 6, 6, true);
    });
    // The view joined the sizer after the pane may already have had its size, so the layout has to
    // be worked out again.
    Layout();
}

wxWindow* CGearPaneWindow::GetViewWindow() const
{
    // At most one of the two pointers is set, and before CreateView both are null, so the result
    // can be null.
    return m_pTree ? static_cast<wxWindow*>(m_pTree) : static_cast<wxWindow*>(m_pList);
}

wxWindow* CGearPaneWindow::GetMouseWindow() const { return GetViewWindow(); }

void CGearPaneWindow::ApplyListStyle()
{
    if (!m_pList)
        return;
    const double s = DpiScale(this);
    // Sizes are given for 96 dots per inch and scaled: at 1.5 a large cell of 100 by 64 becomes
    // 150 by 96, and a small column of 210 becomes 315.
    if (m_oPane.GetListStyle() == GEAR_LIST_LARGE_ICONS)
        m_pList->SetLargeLayout(wxSize(Scaled(100, s), Scaled(64, s)));
    else
        m_pList->SetSmallLayout(Scaled(210, s));
    // The entries are put in again from the contents already held, without reading the catalogue.
    // FillList also clears the pane's selection, so a caller has to refresh the tool states
    // afterwards.
    if (m_pListContents)
        FillList();
}

void CGearPaneWindow::UpdateToolStates()
{
    for (int iCommand : m_oPane.GetToolbarCommands())
    {
        if (iCommand == 0)
            continue;
        m_pToolBar->EnableTool(iCommand, m_oPane.IsCommandEnabled(iCommand));
        if (iCommand == ID_GP_SMALL_ICONS || iCommand == ID_GP_LARGE_ICONS)
            m_pToolBar->ToggleTool(iCommand, m_oPane.IsCommandChecked(iCommand));
    }
}

void CGearPaneWindow::LoadGear()
{
    if (!m_oPane.GetView() || !GetViewWindow())
        return;
    wxBusyCursor wait;
    if (m_pFrame)
        m_pFrame->SetStatusBarText(m_pTree ? "Updating gear pane (folders)..." : "Updating gear pane (icons)...", true,
                                   false, wxString(), false);
    const CGearArray* pGear = m_pFrame ? m_pFrame->GetGearArray() : nullptr;
    const bool bWaiting = m_pFrame && !m_pFrame->m_sSetupProgramPath.empty();
    // Without a catalogue the view keeps the rows it had; only the status text and the tool states
    // are touched.
    if (pGear)
    {
        if (m_pTree)
        {
            // The contents stay in a member after filling because ShowPreview takes its large
            // pictures from them later.
            m_pTreeContents = std::make_unique<CGearTreeContents>();
            FillGearTree(*pGear, bWaiting, m_pTreeContents.get());
            FillTree();
        }
        else
        {
            m_pListContents = std::make_unique<CGearListContents>();
            FillGearList(*pGear, m_oPane.m_iCategory, bWaiting, m_pListContents.get());
            FillList();
        }
    }
    if (m_pFrame)
        m_pFrame->SetStatusBarText("", true, false, wxString(), false);
    UpdateToolStates();
}

void CGearPaneWindow::SelectCategory(int iCategory)
{
    // A box with nothing selected reports -1, which is dropped here along with any number past the
    // last category.
    if (iCategory < 0 || iCategory >= GEARPANE_CATEGORY_COUNT)
        return;
    m_pCategory->SetSelection(iCategory);
    m_oPane.m_iCategory = iCategory;
    // m_iCategory has to be set before this call, as the fill functions read it to choose what to
    // show.
    LoadGear();
}

void CGearPaneWindow::FillTree()
{
    const CGearTreeContents& t = *m_pTreeContents;
    // Deleting and selecting items raises selection events. While this flag is set OnTreeSelection
    // leaves m_oPane alone, so a half-built tree never changes the pane's selection.
    m_bFilling = true;
    // Choices made from now on carry the number of these contents; ShowPreview refuses a choice
    // whose number differs, since its index may mean other gear.
    m_uGeneration = t.uGeneration;
    m_pTree->Freeze();
    m_pTree->DeleteAllItems();
    m_pImagesLarge = ToWxImageList(t.imagesLarge);
    m_pImagesSmall = ToWxImageList(t.imagesSmall);
    // SetImageList leaves ownership with the caller, so m_pImagesSmall must hold the list for as
    // long as the tree draws from it.
    m_pTree->SetImageList(m_pImagesSmall.get());
    const wxTreeItemId root = m_pTree->AddRoot(t.root.sLabel, t.root.iImage, t.root.iImage, new CGearTreeData(-1));
    m_pTree->SetItemBold(root);
    wxTreeItemId folders[10];
    for (int k = 0; k < 10; ++k)
    {
        folders[k] = m_pTree->AppendItem(root, t.folders[k].sLabel, t.folders[k].iImage, t.folders[k].iImage,
                                         new CGearTreeData(-1));
        // Only gear rows carry a catalogue index; the -1 on the root and the folders is what the
        // handlers test to tell them apart.
        for (const CGearPaneRow& r : t.gear[k])
            m_pTree->AppendItem(folders[k], r.sLabel, r.iImage, r.iImage, new CGearTreeData(r.iGearIndex));
    }
    m_pTree->CollapseAllChildren(root);
    m_pTree->Expand(root);
    const int iCategory = m_oPane.m_iCategory;
    wxTreeItemId selected = root;
    // Category 0 opens every folder with the root selected. Categories 1 to 10 open one folder,
    // counted from zero: category 3 selects folders[2]. Any other number leaves the root selected
    // and the folders closed.
    if (iCategory == 0)
        m_pTree->ExpandAllChildren(root);
    else if (iCategory >= 1 && iCategory <= 10)
    {
        selected = folders[iCategory - 1];
        m_pTree->ExpandAllChildren(selected);
    }
    m_pTree->Thaw();
    m_pTree->SelectItem(selected);
    m_pTree->EnsureVisible(selected);
    m_bFilling = false;
    // The item now selected is the root or a folder, so the pane must not keep gear chosen from
    // the earlier contents.
    m_oPane.ClearSelection();
    m_pTree->SetFocus();
}

void CGearPaneWindow::FillList()
{
    const CGearListContents& l = *m_pListContents;
    m_bFilling = true;
    m_uGeneration = l.uGeneration;
    m_pImagesLarge = ToWxImageList(l.imagesLarge);
    m_pImagesSmall = ToWxImageList(l.imagesSmall);
    // The grid gets plain pointers to both lists, while the members keep owning them.
    m_pList->SetImageLists(m_pImagesLarge.get(), m_pImagesSmall.get());
    std::vector<CGearIconGrid::Entry> entries;
    entries.reserve(l.rows.size());
    for (const CGearPaneRow& r : l.rows)
        entries.push_back({r.sLabel, r.iImage, r.iGearIndex});
    m_pList->SetEntries(std::move(entries));
    m_bFilling = false;
    m_oPane.ClearSelection();
}

CGearChoice CGearPaneWindow::ChoiceOfTreeItem(const wxTreeItemId& id) const
{
    if (!id.IsOk())
        return CGearChoice();
    // The cast holds because FillTree gives every item it adds a CGearTreeData.
    const auto* pData = static_cast<const CGearTreeData*>(m_pTree->GetItemData(id));
    return {pData ? pData->m_iGearIndex : -1, m_uGeneration};
}

CGearChoice CGearPaneWindow::RowChoiceAt(wxPoint pt)
{
    // Points outside the client area are refused first, so a pointer that has left the tree finds
    // no row.
    if (!m_pTree || !wxRect(m_pTree->GetClientSize()).Contains(pt))
        return CGearChoice();
    int iFlags = 0;
    const wxTreeItemId id = m_pTree->HitTest(pt, iFlags);
    // Indent, button and the space right of the label count as the row here, unlike in ChoiceAt;
    // the empty area below the last row still gives nothing.
    if (!(iFlags & (wxTREE_HITTEST_ONITEM | wxTREE_HITTEST_ONITEMINDENT | wxTREE_HITTEST_ONITEMBUTTON |
                    wxTREE_HITTEST_ONITEMRIGHT)))
        return CGearChoice();
    return ChoiceOfTreeItem(id);
}

CGearChoice CGearPaneWindow::ChoiceAt(wxPoint pt)
{
    int iFlags = 0;
    if (m_pTree)
    {
        const wxTreeItemId id = m_pTree->HitTest(pt, iFlags);
        // Only the icon and the label count, so a point on the expand button or beside the text
        // yields no gear.
        if (!(iFlags & (wxTREE_HITTEST_ONITEMICON | wxTREE_HITTEST_ONITEMLABEL | wxTREE_HITTEST_ONITEMSTATEICON)))
            return CGearChoice();
        return ChoiceOfTreeItem(id);
    }
    if (!m_pList)
        return CGearChoice();
    const int i = m_pList->HitTest(pt);
    if (i < 0)
        return CGearChoice();
    // The hit test gives a position in the grid, which GetItemData turns into a catalogue index;
    // the two differ as soon as a category shows part of the catalogue.
    return {m_pList->GetItemData(i), m_uGeneration};
}

void CGearPaneWindow::OnTool(wxCommandEvent& event)
{
    m_oPane.RunCommand(event.GetId());
    // The pane has already stored the new style when the layout is applied, and the tool states
    // come last because the refill clears the selection they depend on.
    if (event.GetId() == ID_GP_SMALL_ICONS || event.GetId() == ID_GP_LARGE_ICONS)
        ApplyListStyle();
    UpdateToolStates();
}

void CGearPaneWindow::OnCategory(wxCommandEvent&) { SelectCategory(m_pCategory->GetSelection()); }

void CGearPaneWindow::OnTreeSelection(wxTreeEvent& event)
{
    if (!m_bFilling)
        m_oPane.SetSelection(ChoiceOfTreeItem(event.GetItem()));
    UpdateToolStates();
}

void CGearPaneWindow::OnTreeActivated(wxTreeEvent& event)
{
    const CGearChoice choice = ChoiceOfTreeItem(event.GetItem());
    if (choice.iGearIndex < 0)
    {
        event.Skip();   // a folder opens or closes
        return;
    }
    // OnInsertItem takes no argument and works on the pane's selection, so the activated item has
    // to be set first.
    m_oPane.SetSelection(choice);
    m_oPane.OnInsertItem();
}

void CGearPaneWindow::OnListSelection(int i)
{
    if (m_bFilling)
        return;
    // A negative position means that no entry is selected.
    if (i >= 0)
        m_oPane.SetSelection({m_pList->GetItemData(i), m_uGeneration});
    else
        m_oPane.ClearSelection();
    UpdateToolStates();
}

void CGearPaneWindow::OnListActivated(int i)
{
    m_oPane.SetSelection({m_pList->GetItemData(i), m_uGeneration});
    m_oPane.OnInsertItem();
}

void CGearPaneWindow::OnKeyDown(wxKeyEvent& event)
{
    const bool bGear = m_oPane.GetSelectedGearIndex() >= 0;
    switch (event.GetKeyCode())
    {
    case WXK_DELETE:
    case WXK_NUMPAD_DELETE:
        // Delete is consumed only when gear is selected; otherwise it goes on to the control.
        if (bGear)
        {
            m_oPane.RunCommand(ID_GP_REMOVE);
            return;
        }
        break;
    case WXK_ESCAPE:
        // With gear selected the workspace gets the Esc itself; with none, only the focus moves
        // there.
        if (bGear)
            PassCharToWorkspace(WXK_ESCAPE);
        else
            FocusWorkspaceFrom(this);
        return;
    default: break;
    }
    // Skipping is needed for typing: wxWidgets produces the character event that OnChar handles
    // only if the key press was not consumed.
    event.Skip();
}

void CGearPaneWindow::OnChar(wxKeyEvent& event)
{
    const int iChar = event.GetUnicodeKey() != WXK_NONE ? static_cast<int>(event.GetUnicodeKey()) : event.GetKeyCode();
    // Enter and the navigation keys stay with the view; every character goes to the workspace.
    if (iChar < ' ' || iChar == WXK_DELETE || iChar > 0xFFFF)
    {
        event.Skip();
        return;
    }
    PassCharToWorkspace(iChar);
}

void CGearPaneWindow::PassCharToWorkspace(int iChar)
{
    CPaneKeySite* pSite = FindPaneKeySite(this);
    // The key site has the first say. The fallback below runs when there is no site or it declines
    // the character, and it needs the frame.
    const bool bHandled = pSite && pSite->PassCharToWorkspace(iChar);
    if (bHandled || !m_pFrame)
        return;
    // A workspace that does not take characters itself: the letter still opens the finder, and
    // Esc still cancels a drag.
    if (iChar == WXK_ESCAPE)
    {
        // Esc ends a drag only if one is under way in the active view.
        if (CToskerView* pView = m_pFrame->GetActiveView();
            pView && !pView->m_oMouseActivity.IsDraggingState(DRAGGING_NONE))
            GetGearLibraryServices().EndDragging(pView, true);
    }
    else if (iChar <= 255 && wxIsalpha(iChar))
        m_pFrame->OpenGearFinder(static_cast<wchar_t>(iChar));
}

void CGearPaneWindow::OnRightDown(wxMouseEvent& event)
{
    if (m_pTree)
    {
        int iFlags = 0;
        const wxTreeItemId id = m_pTree->HitTest(event.GetPosition(), iFlags);
        if (id.IsOk())
            m_pTree->SelectItem(id);
        // The selection is set directly as well, because SelectItem raises no event for an item
        // already selected. A click beside the items hands over an empty choice.
        m_oPane.SetSelection(ChoiceOfTreeItem(id));
    }
    else if (m_pList)
    {
        const int i = m_pList->HitTest(event.GetPosition());
        // Unlike in the tree, a click beside the icons leaves the earlier selection in place.
        if (i >= 0)
        {
            m_pList->SetSelection(i, false);
            m_oPane.SetSelection({m_pList->GetItemData(i), m_uGeneration});
        }
    }
    ShowPreview(CGearChoice(), event.GetPosition());
    UpdateToolStates();
    // The menu is built from the pane's state, so the selection has to be settled before this
    // call.
    ShowContextMenu(event.GetPosition());
}

void CGearPaneWindow::ShowContextMenu(wxPoint ptInView)
{
    const std::vector<CGearPaneMenuEntry> entries = m_oPane.GetContextMenu();
    if (entries.empty())
        return;
    wxMenu menu;
    CMenuIds ids;
    for (const CGearPaneMenuEntry& e : entries)
        menu.Append(ids.Add(e.iCommand), e.sLabel);
    wxWindow* pMouse = GetMouseWindow();
    // A result of zero runs nothing. The command waits for CallAfter so that the menu and the
    // mouse handler have finished first, and iChosen is copied because ids is gone by then.
    if (const int iChosen = ids.CommandOf(pMouse->GetPopupMenuSelectionFromUser(menu, ptInView)))
        CallAfter([this, iChosen] { m_oPane.RunCommand(iChosen); });
}

bool CGearPaneWindow::IsPreviewShown() const { return m_pPreview && m_pPreview->IsShown(); }

void CGearPaneWindow::ShowPreview(const CGearChoice& choice, wxPoint ptInView)
{
    if (!m_pPreview)
        return;
    // Large icons need no enlarged picture, so the icon pane shows one only in its small style;
    // the tree always may.
    const bool bPreviewed = m_pTree || (m_pList && m_oPane.GetListStyle() == GEAR_LIST_SMALL_ICONS);
    if (!bPreviewed || choice.iGearIndex < 0 || choice.uGeneration != m_uGeneration)
    {
        if (m_pPreview->IsShown())
            m_pPreview->Hide();
        return;
    }
    // The tree's pictures are the item's index plus the folders; the list's follow its rows.
    int iImage = -1;
    const CImageList* pLarge = nullptr;
    if (m_pTreeContents && m_pTree)
    {
        // Folder pictures come first in the tree's list, so gear index 5 uses picture 5 +
        // FOLDER_IMAGE_COUNT.
        iImage = choice.iGearIndex + FOLDER_IMAGE_COUNT;
        pLarge = &m_pTreeContents->imagesLarge;
    }
    else if (m_pListContents)
    {
        // List pictures do not follow the catalogue index, so the row that shows this gear is
        // looked up for its picture number.
        for (const CGearPaneRow& r : m_pListContents->rows)
            if (r.iGearIndex == choice.iGearIndex)
                iImage = r.iImage;
        pLarge = &m_pListContents->imagesLarge;
    }
    CBitmap bmp;
    if (!pLarge)
        return;
    CToskerGraphics::GetBitmapFromImageListIcon(&bmp, pLarge, iImage);
    if (bmp.IsEmpty())
        return;
    const double s = DpiScale(this);
    const int iSide = Scaled(32, s);
    if (bmp.GetWidth() != iSide)
        CToskerGraphics::SizeBitmap(&bmp, iSide, iSide);
    delete m_pPreviewBitmap;
    m_pPreviewBitmap = new wxBitmap(ToWxBitmap(bmp));
    // The point is in the view's coordinates, but the preview is a child of the pane; going
    // through the screen converts one to the other.
    const wxPoint ptScreen = GetMouseWindow()->ClientToScreen(ptInView);
    // The picture sits to the right of the pointer and above it. At normal scale a pointer at
    // (100, 200) puts it at (112, 150); it is 44 high and ends 6 pixels above the pointer. Near
    // the top edge the next line holds it at 0.
    const wxPoint pt = ScreenToClient(ptScreen) + wxPoint(Scaled(12, s), -(iSide + 18));
    m_pPreview->SetSize(pt.x, std::max(pt.y, 0), iSide + 12, iSide + 12);
    m_pPreview->Show();
    // The preview and the view are siblings that overlap, so it has to be brought to the front to
    // be seen.
    m_pPreview->Raise();
    m_pPreview->Refresh();
}

wxRect CGearPaneWindow::GetGearRowScreenRect(int iGearIndex)
{
    if (m_pList)
    {
        for (int i = 0; i < m_pList->GetItemCount(); ++i)
            if (m_pList->GetItemData(i) == iGearIndex)
            {
                // Scrolling moves the icons, so the rectangle is read only after the entry is in
                // view.
                m_pList->EnsureVisible(i);
                const wxRect rc = m_pList->GetIconRect(i);
                return wxRect(m_pList->ClientToScreen(rc.GetTopLeft()), rc.GetSize());
            }
        return wxRect();
    }
    if (!m_pTree)
        return wxRect();
    // The first row of the item in tree order, a row already in view before any other.
    std::vector<wxTreeItemId> found;
    std::vector<wxTreeItemId> stack{m_pTree->GetRootItem()};
    while (!stack.empty())
    {
        const wxTreeItemId id = stack.back();
        stack.pop_back();
        if (!id.IsOk())
            continue;
        // Pass a real catalogue index: -1 would match the root and the folders.
        if (ChoiceOfTreeItem(id).iGearIndex == iGearIndex)
            found.push_back(id);
        std::vector<wxTreeItemId> children;
        wxTreeItemIdValue cookie;
        for (wxTreeItemId c = m_pTree->GetFirstChild(id, cookie); c.IsOk(); c = m_pTree->GetNextChild(id, cookie))
            children.push_back(c);
        // The children go on the stack in reverse so that the first one is popped first: for A and
        // B the stack gets B, then A. This keeps found in tree order.
        stack.insert(stack.end(), children.rbegin(), children.rend());
    }
    if (found.empty())
        return wxRect();
    wxTreeItemId id = found.front();
    // The same gear may have several rows; one already on screen saves the tree from scrolling.
    for (const wxTreeItemId& f : found)
        if (m_pTree->IsVisible(f))
        {
            id = f;
            break;
        }
    // This opens the parent folders and scrolls as needed; an item in a closed folder has no
    // rectangle to return.
    m_pTree->EnsureVisible(id);
    wxRect rc;
    if (!m_pTree->GetBoundingRect(id, rc, true))
        return wxRect();
    return wxRect(m_pTree->ClientToScreen(rc.GetTopLeft()), rc.GetSize());
    return wxRect();
}
