/*
 * Fills a dockable panel with a toolbar above a property grid and keeps the grid in step with the
 * pane model. The constructor builds the rows once from the catalogue; after that ShowView
 * relabels, hides, enables and refills those same rows. A value the user commits travels the other
 * way: OnGridChanged finds the row's id, ReadEdit packs the value, and OnPropertyChanged gets it
 * after the grid's event has ended. Both directions rely on m_properties (id to row) and m_ids
 * (row to id), which BuildGrid must fill first. The name column is refitted after changes of
 * content, order or size until the user drags the splitter.
 */
#include "editing_ui/wx/PropertiesPaneWindow.h"

#include "app/wx/PaneKeySite.h"
#include "editing_ui/wx/PropertiesDialog.h"

#include "editing_ui/wx/PropertyGridCells.h"
#include "view/wx/CompactToolBar.h"

#include <wx/artprov.h>
#include <wx/aui/framemanager.h>
#include <wx/propgrid/manager.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {

// A COLORREF holds red in its lowest byte, then green, then blue: 0x00FF8000 gives red 0, green
// 128, blue 255.
wxColour ToColour(COLORREF cr) { return wxColour(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF); }
// The inverse of ToColour, with the top byte left zero; alpha is dropped.
COLORREF ToColorRef(const wxColour& c) { return static_cast<COLORREF>(c.Red() | (c.Green() << 8) | (c.Blue() << 16)); }

// Each option's value is its own index, so the integer ShowView sets and the selection ReadEdit
// gets back both index the definition's m_options directly.
wxPGChoices Choices(const std::vector<wxString>& options)
{
    wxPGChoices choices;
    for (std::size_t k = 0; k < options.size(); ++k)
        choices.Add(options[k], static_cast<int>(k));
    return choices;
}

struct ToolDef
{
    int iCommand;
    const char* sArt;
    const char* sTip;
    const char* sPrompt;
};

// The toolbar in its order; a null command is a separator, a null picture the padlock.
const ToolDef kTools[] = {
    {ID_PROPS_CATEGORIZED, wxART_LIST_VIEW, "Categorized",
     "Display the selected item's properties arranged by category."},
    {ID_PROPS_ALPHABETICAL, wxART_REPORT_VIEW, "Alphabetical",
     "Display the selected item's properties arranged alphabetically."},
    {0, "", nullptr, nullptr},
    {ID_PROPS_DEFAULT_SIZE, wxART_UNDO, "Default Size and Rotation",
     "Reset the size, rotation, flipping, and opacity of the selected item."},
    {ID_PROPS_DIALOG, wxART_EDIT, "Properties dialog",
     "Display/edit the selected gear's properties in a dialog.\n\nYou can also view and edit properties in the "
     "properties pane."},
    {ID_PROPS_LOCK, nullptr, "Lock Item",
     "Lock the selected item(s). When an item is locked, it cannot be selected, moved, deleted, or modified."},
    {0, "", nullptr, nullptr},
    {ID_PROPS_HELP, wxART_HELP, "Help (properties)", "Display Help about the properties pane or the selected item."},
};

// A padlock: the stock art has none.
wxBitmap MakeLockBitmap()
{
    wxImage image(16, 16);
    // The alpha plane must exist before SetAlpha can write a pixel of it.
    image.InitAlpha();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
        {
            const bool bBody = x >= 3 && x <= 12 && y >= 7 && y <= 14;
            // Two legs, at x 5 to 6 and 9 to 10, run from y 2 to 6 and are joined by a bar over y
            // 2 to 3; they end right above the body, which starts at y 7.
            const bool bShackle = y >= 2 && y <= 6 && ((x >= 5 && x <= 6) || (x >= 9 && x <= 10) || (y <= 3 && x >= 5 && x <= 10));
            // The keyhole lies wholly inside the body, so it has to be tested before the body's
            // colour, and it stays opaque without a term of its own in the alpha line.
            const bool bKeyhole = x >= 7 && x <= 8 && y >= 9 && y <= 12;
            if (bKeyhole)
                image.SetRGB(x, y, 60, 50, 20);
            else if (bBody)
                image.SetRGB(x, y, 214, 168, 40);
            else
                image.SetRGB(x, y, 110, 110, 120);
            // Pixels outside the shape get the shackle's grey too, but alpha 0 keeps them from
            // showing.
            image.SetAlpha(x, y, bBody || bShackle ? 255 : 0);
        }
    return wxBitmap(image);
}

// Rows of the description area below the grid.
constexpr int kDescriptionRows = 5;

}

CPropertiesPaneWindow::CPropertiesPaneWindow(wxWindow* pParent, CMainFrame* pFrame)
    : wxPanel(pParent, wxID_ANY), CPropertiesPaneModel(pFrame), m_properties(PROP_COUNT, nullptr)
{
    m_pToolBar = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    m_pToolBar->SetToolBitmapSize(wxSize(16, 16));
    MakeToolBarCompact(m_pToolBar);
    for (const ToolDef& t : kTools)
    {
        // Separators carry null tip and prompt strings, so they must leave the loop before those
        // are used.
        if (!t.iCommand)
        {
            m_pToolBar->AddSeparator();
            continue;
        }
        const wxBitmap bmp = t.sArt ? wxArtProvider::GetBitmap(t.sArt, wxART_TOOLBAR, wxSize(16, 16)) : MakeLockBitmap();
        m_pToolBar->AddTool(t.iCommand, t.sTip, bmp, t.sTip, wxITEM_NORMAL);
        m_pToolBar->SetToolLongHelp(t.iCommand, t.sPrompt);
        // The handlers are bound by tool id and keep their own copy of it, so one pair of lambdas
        // serves every command through OnCommand and IsCommandEnabled.
        m_pToolBar->Bind(wxEVT_TOOL, [this, iCommand = t.iCommand](wxCommandEvent&) { OnCommand(iCommand); },
                         t.iCommand);
        m_pToolBar->Bind(wxEVT_UPDATE_UI,
                         [this, iCommand = t.iCommand](wxUpdateUIEvent& e) { e.Enable(IsCommandEnabled(iCommand)); },
                         t.iCommand);
    }
    // Realize lays out the tools added so far, so it comes after the loop.
    m_pToolBar->Realize();

    // Made at a size that leaves room for its description box; the sizer gives it the pane's.
    m_pManager = new wxPropertyGridManager(this, wxID_ANY, wxDefaultPosition, wxSize(300, 400),
                                           wxPG_DESCRIPTION | wxPGMAN_DEFAULT_STYLE);
    m_pManager->AddPage("Properties");
    // Needs the page added above, since BuildGrid appends its rows to page 0.
    BuildGrid();

    auto* pSizer = new wxBoxSizer(wxVERTICAL);
    pSizer->Add(m_pToolBar, 0, wxEXPAND);
    pSizer->Add(m_pManager, 1, wxEXPAND);
    SetSizer(pSizer);

    // This event reports changes the user commits. Values that ShowView sets from code do not
    // raise it, so a refill does not come back as an edit.
    m_pManager->Bind(wxEVT_PG_CHANGED, &CPropertiesPaneWindow::OnGridChanged, this);
    // A splitter the user dragged stays where it was put.
    m_pManager->Bind(wxEVT_PG_COL_END_DRAG, [this](wxPropertyGridEvent& e) {
        // Nothing here clears the flag: after the first drag FitNameColumn returns at once for the
        // rest of the window's life.
        m_bSplitterDragged = true;
        e.Skip();
    });
    m_pManager->GetGrid()->Bind(wxEVT_SIZE, [this](wxSizeEvent& e) {
        // Skip lets the grid handle its own resize; the fit is queued so that it measures the grid
        // after that.
        e.Skip();
        CallAfter([this] { FitNameColumn(); });
    });
    Bind(wxEVT_CHAR_HOOK, &CPropertiesPaneWindow::OnCharHook, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_pManager->GetGrid()->SetFocus(); });
    m_fnSetOrder = [this](bool bAlphabetical) { SetOrder(bAlphabetical); };
}

CPropertiesPaneWindow::~CPropertiesPaneWindow() = default;

wxPropertyGrid* CPropertiesPaneWindow::GetGrid() const { return m_pManager->GetGrid(); }

// Makes one row per catalogue entry, in catalogue order. A parent must come before its children
// there, because AppendIn takes the parent's row from m_properties, which still holds null for
// entries not yet reached. A parent of PROP_COUNT means the row goes at the top level.
void CPropertiesPaneWindow::BuildGrid()
{
    wxPropertyGridPage* pPage = m_pManager->GetPage(0);
    for (const CPropertyDef& def : GetPropertyCatalogue())
    {
        // Names are unique inside the grid; labels are not ("Gear Count" twice).
        const wxString sName = wxString::Format("prop%d", static_cast<int>(def.m_id));
        wxPGProperty* p = nullptr;
        switch (def.m_kind)
        {
        case PropKind::Group: p = new wxPropertyCategory(def.m_sLabel, sName); break;
        case PropKind::Text:
        case PropKind::Info: p = new wxStringProperty(def.m_sLabel, sName, def.m_sInitial); break;
        case PropKind::List:
        {
            wxPGChoices choices = Choices(def.m_options);
            p = new wxEnumProperty(def.m_sLabel, sName, choices);
            break;
        }
        case PropKind::Colour: p = new CColourCell(def.m_sLabel, sName); break;
        case PropKind::RopeColour:
        {
            wxArrayString options;
            for (const wxString& s : def.m_options)
                options.Add(s);
            p = new CRopeColourCell(def.m_sLabel, sName, options);
            break;
        }
        case PropKind::TextButton:
        {
            auto* pText = new CTextButtonCell(def.m_sLabel, sName);
            // The text dialog opens as the view's Properties command opens it.
            pText->m_fnClick = [this] { ShowPropertiesDialog(); };
            p = pText;
            break;
        }
        }
        p->SetHelpString(def.m_sDescription);
        if (def.m_parent == PROP_COUNT)
            pPage->Append(p);
        else
            pPage->AppendIn(m_properties[def.m_parent], p);
        // The list's initial option is matched by its text; when none matches, the row keeps the
        // selection it was made with.
        if (def.m_kind == PropKind::List)
        {
            for (std::size_t k = 0; k < def.m_options.size(); ++k)
                if (def.m_options[k] == def.m_sInitial)
                    p->SetChoiceSelection(static_cast<int>(k));
        }
        // Info rows are disabled once here, and ShowView leaves their enabled state alone, so they
        // stay read-only.
        if (def.m_kind == PropKind::Info)
            p->Enable(false);
        m_properties[def.m_id] = p;
        m_ids[p] = def.m_id;
    }
    // Groups start hidden until a view shows them. The flag limits the hiding to the group's own
    // row, so the children's own hidden state is not touched.
    for (const CPropertyDef& def : GetPropertyCatalogue())
        if (def.m_kind == PropKind::Group)
            m_pManager->HideProperty(m_properties[def.m_id], true, wxPG_DONT_RECURSE);
    ShowDescription(false);
}

void CPropertiesPaneWindow::ShowDescription(bool bShow)
{
    const long lStyle = m_pManager->GetWindowStyleFlag();
    // Returns when the box is already in the wanted state, so repeated views do not rebuild it.
    if (((lStyle & wxPG_DESCRIPTION) != 0) == bShow)
        return;
    m_pManager->SetWindowStyleFlag(bShow ? lStyle | wxPG_DESCRIPTION : lStyle & ~wxPG_DESCRIPTION);
    if (bShow)
        m_pManager->SetDescBoxHeight(GetGrid()->GetRowHeight() * kDescriptionRows);
    m_pManager->Refresh();
}

// Writes the whole view into the existing rows while the manager is frozen, so the user does not
// see the steps in between. Labels, help texts and visibility come first, then values, then the
// selection and description box; the column fit follows the thaw because it measures the labels
// and rows now shown.
void CPropertiesPaneWindow::ShowView(const CPropertiesView& view)
{
    wxPropertyGrid* pGrid = GetGrid();
    m_pManager->Freeze();
    for (const CPropertyDef& def : GetPropertyCatalogue())
    {
        const CPropertyCell& cell = view[def.m_id];
        wxPGProperty* p = m_properties[def.m_id];
        if (p->GetLabel() != cell.m_sLabel)
            m_pManager->SetPropertyLabel(p, cell.m_sLabel);
        p->SetHelpString(cell.m_sDescription);
        m_pManager->HideProperty(p, !cell.m_bShown, wxPG_DONT_RECURSE);
        if (def.m_kind == PropKind::Group)
            continue;
        if (def.m_kind != PropKind::Info)
            m_pManager->EnableProperty(p, cell.m_bEnabled);
        // A hidden row keeps its old value; it is written afresh by the next view that shows it.
        if (!cell.m_bShown)
            continue;
        switch (def.m_kind)
        {
        case PropKind::Text:
        case PropKind::Info:
        case PropKind::TextButton: m_pManager->SetPropertyValue(p, cell.m_sValue); break;
        case PropKind::List:
        {
            // A value that matches no option shows the first one; were two options alike, the
            // later would win.
            int iChoice = 0;
            for (std::size_t k = 0; k < def.m_options.size(); ++k)
                if (def.m_options[k] == cell.m_sValue)
                    iChoice = static_cast<int>(k);
            m_pManager->SetPropertyValue(p, iChoice);
            break;
        }
        case PropKind::RopeColour:
        {
            // The strip is set along with the position, since painting looks up the swatch by
            // both.
            static_cast<CRopeColourCell*>(p)->m_iBitmapID = cell.m_iBitmapID;
            // A negative position means the text is not a known rope colour; the row then shows
            // the last, mixed option, which is drawn without a swatch.
            const int iPosition = GetRopeColorPosition(cell.m_sValue);
            m_pManager->SetPropertyValue(p, iPosition >= 0 ? iPosition : ROPE_COLOR_MIXED_POSITION);
            break;
        }
        case PropKind::Colour:
            // Unspecified is how a mixed colour is kept in the grid; ReadEdit turns the same state
            // back into m_bMixed.
            if (cell.m_bMixed)
                m_pManager->SetPropertyValueUnspecified(p);
            else
            {
                wxVariant value;
                value << ToColour(cell.m_crValue);
                m_pManager->SetPropertyValue(p, value);
            }
            break;
        case PropKind::Group: break;
        }
    }
    // A cell's editor belongs to the items it was opened for: with none selected, or its row
    // gone, it closes rather than float over the empty pane.
    if (wxPGProperty* pCurrent = pGrid->GetSelection(); pCurrent && (!view.m_bAnySelected || !pCurrent->IsVisible()))
        pGrid->ClearSelection();
    // The grid writes its description box only as the user chooses a row: a row closed above,
    // or one whose text is another kind's now, would leave the words of the items before.
    if (const wxPGProperty* pCurrent = pGrid->GetSelection())
        m_pManager->SetDescription(pCurrent->GetLabel(), pCurrent->GetHelpString());
    else
        m_pManager->SetDescription(wxString(), wxString());
    m_pManager->Thaw();
    FitNameColumn();
    ShowDescription(view.m_bDescriptionArea);

    m_sCaption = view.m_sCaption;
    SetLabel(m_sCaption);
    // The manager is null when the panel is not docked through wxAUI. The caption is compared
    // first because Update lays out the whole frame again.
    if (wxAuiManager* pAui = wxAuiManager::GetManager(this))
    {
        wxAuiPaneInfo& pane = pAui->GetPane(this);
        if (pane.IsOk() && pane.caption != m_sCaption)
        {
            pane.Caption(m_sCaption);
            pAui->Update();
        }
    }
    // Refreshes the tools' enabled state now, through the update handlers bound in the
    // constructor, without waiting for idle time.
    m_pToolBar->UpdateWindowUI();
}

CPropertyEdit CPropertiesPaneWindow::ReadEdit(PropId id) const
{
    CPropertyEdit edit;
    edit.m_id = id;
    const wxPGProperty* p = m_properties[id];
    const CPropertyDef& def = GetPropertyDef(id);
    switch (def.m_kind)
    {
    case PropKind::List:
    case PropKind::RopeColour:
    {
        // The selection is -1 when nothing is chosen; the range check turns that into an empty
        // text.
        const int k = p->GetChoiceSelection();
        edit.m_sText = k >= 0 && k < static_cast<int>(def.m_options.size()) ? def.m_options[k] : wxString();
        break;
    }
    case PropKind::Colour:
    {
        // For a mixed colour m_crColour is left as constructed, so a reader must check m_bMixed
        // first.
        edit.m_bMixed = p->IsValueUnspecified();
        if (!edit.m_bMixed)
        {
            wxColour c;
            c << p->GetValue();
            edit.m_crColour = ToColorRef(c);
        }
        break;
    }
    default: edit.m_sText = p->GetValueAsString(); break;
    }
    return edit;
}

void CPropertiesPaneWindow::OnGridChanged(wxPropertyGridEvent& event)
{
    auto it = m_ids.find(event.GetProperty());
    if (it == m_ids.end())
        return;
    // The edit refills the grid; that waits until the grid has finished with its own event.
    const CPropertyEdit edit = ReadEdit(it->second);
    // The edit is captured by value, already read from the row, so it does not depend on the grid
    // or the event when the queued call runs.
    CallAfter([this, edit] { OnPropertyChanged(edit); });
}

void CPropertiesPaneWindow::ShowPropertiesDialog()
{
    if (CMainFrame* pFrame = GetFrame())
        RunPropertiesDialog(wxGetTopLevelParent(this), pFrame, pFrame->GetActiveDocument());
}

// The toolbar's Help opens the pane's page, or the selected item's, through the frame.
void CPropertiesPaneWindow::ShowHelpPage(const wxString& sPage)
{
    if (CMainFrame* pFrame = GetFrame())
        pFrame->ShowHelp(sPage);
}

// Sees keys before the focused cell editor does. Skip hands a key on to the grid, which is what
// happens to ordinary typing and whenever no key site is found.
void CPropertiesPaneWindow::OnCharHook(wxKeyEvent& event)
{
    const int iKey = event.GetKeyCode();
    // Maps F1 to 1, F5 to 5 and so on up to 24; 0 means the key is not a function key.
    const int iFunction = iKey >= WXK_F1 && iKey <= WXK_F24 ? iKey - WXK_F1 + 1 : 0;
    CPaneKeySite* pSite = FindPaneKeySite(this);
    const PaneKeyAction action = ClassifyPaneKey(iKey == WXK_ESCAPE, iFunction, event.AltDown());
    if (!pSite || action == PaneKeyAction::Keep)
    {
        event.Skip();
        return;
    }
    if (action == PaneKeyAction::FocusView)
        pSite->FocusWorkspace();
    else
        pSite->PassKeyToFrame(event);
}

// Alphabetical order needs the categories switched off first, so that the sort runs over the flat
// list; going back switches them on and opens every group. The column is then refitted, because
// indents differ between the two layouts.
void CPropertiesPaneWindow::SetOrder(bool bAlphabetical)
{
    wxPropertyGrid* pGrid = GetGrid();
    m_pManager->Freeze();
    pGrid->EnableCategories(!bAlphabetical);
    if (bAlphabetical)
        pGrid->Sort();
    else
        m_pManager->ExpandAll();
    m_pManager->Thaw();
    FitNameColumn();
    if (CToskerDoc* pDoc = GetDocument())
        UpdateProperties(pDoc);
}

// The names' column is as wide as its longest shown name needs, indent included, and the values
// take the rest, as a toolkit's list with a column sized to its contents does. A centred
// splitter cut the deepest names ("Safety Factor" under Force Info) in the docked pane's width.
void CPropertiesPaneWindow::FitNameColumn()
{
    wxPropertyGrid* pGrid = GetGrid();
    if (m_bSplitterDragged || !pGrid->GetState())
        return;
    int iNeeded = 0;
    for (wxPropertyGridIterator it = pGrid->GetIterator(wxPG_ITERATE_VISIBLE); !it.AtEnd(); ++it)
    {
        wxPGProperty* p = *it;
        if (p->IsCategory())
            continue;
        // The grid's measure counts the text, a space each side and one indent step a level; a
        // row of the first level sits right beside the margin, so one step less is drawn.
        const int iFull = pGrid->GetState()->GetColumnFullWidth(p, 0);
        const int iDepth = static_cast<int>(p->GetDepth());
        // Recovers one indent step from the full width. With a text of 80, a space of 5 each side,
        // depth 2 and a full width of 120, the step is (120 - 80 - 10) / 2 = 15, and the row needs
        // 105. The depth test avoids a division by zero.
        const int iStep = iDepth > 0 ? (iFull - pGrid->GetTextExtent(p->GetLabel()).x - 2 * wxPG_XBEFORETEXT) / iDepth : 0;
        iNeeded = std::max(iNeeded, iFull - iStep);
    }
    // With no rows shown there is nothing to measure, and the splitter stays where it is.
    if (iNeeded == 0)
        return;
    // The splitter's position counts from the grid's left edge, while the measured widths leave
    // out the margin, so it is added here.
    const int iSplitter = pGrid->GetMarginWidth() + iNeeded;
    if (iSplitter != pGrid->GetSplitterPosition())
        pGrid->SetSplitterPosition(iSplitter);
}
