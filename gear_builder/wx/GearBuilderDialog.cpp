/*
 * Puts the gear builder's form on screen as a wxWidgets dialog. The controls are made from the
 * shell's form, page by page, and kept in one map by id. A user event writes its value into the
 * form, calls the shell and then copies the form back to the windows; a counter raised during that
 * copy lets handlers ignore the events it causes. The shell must exist before the controls are
 * built, and the controls before the first copy. Separately, a timer follows the pointer and shows
 * help for the control under it.
 */
#include "gear_builder/wx/GearBuilderDialog.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/WxFileChooser.h"
#include "foundation/Prefs.h"
#include "foundation/ToskerMath.h"
#include "gear_builder/GBuilderFilterEdit.h"
#include "gear_builder/GearBuilder.h"
#include "gear_builder/GearBuilderHelpTexts.h"
#include "gear_builder/GearBuilderShell.h"
#include "gear_builder/GearFileList.h"
#include "gear_builder/wx/GearBuilderCaptions.h"
#include "gear_builder/wx/GearFileNameWindow.h"
#include "gear_builder/wx/GearPreviewPanel.h"
#include "gear_builder/wx/ProcessFilesDialog.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/display.h>
#include <wx/app.h>
#include <wx/utils.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/radiobut.h>
#include <wx/scrolbar.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <set>

namespace {

constexpr int kPreviewSide = 360;
// A unit button's id is this base plus the id of its weight box, so box 1234 gets button 21234.
// Other control ids must stay out of that range.
constexpr int kUnitButtonBase = 20000;

// BuildTabPage starts a new block for each id in this set. A group box left out of it would be
// handled as an ordinary control of the group before it.
const std::set<int>& GroupIds()
{
    static const std::set<int> ids = {
        IDC_GB_CATEGORIES_GROUP,       IDC_GB_SIZING_GROUP,        IDC_GB_MODIFYING_GROUP,
        IDC_GB_OPACITY_GROUP,          IDC_GB_CONNECTION_GROUP,    IDC_GB_DRAWING_GROUP,
        IDC_GB_ROPE_CONNECTIONS_GROUP, IDC_GB_ROPE_OPTIONS_GROUP,  IDC_GB_ROPE_SEGMENTS_GROUP,
        IDC_GB_GENERAL_OPTIONS_GROUP,  IDC_GB_ROPE_FORCE_OPTIONS_GROUP, IDC_GB_VALUES_GROUP,
        IDC_GB_FORCE_LABEL_GROUP,      IDC_GB_INDUSTRIES_GROUP,    IDC_GB_FILE_INFO_GROUP,
    };
    return ids;
}

// An anchor list is wide enough for its longest entry with the theme's arrow and padding.
int AnchorListWidth(wxWindow* pChoice, int iId)
{
    // The entries are measured directly because the list is still empty when its width is set.
    // Short texts still get 300 pixels.
    int iText = 0;
    for (const wxString& s : iId == IDC_GB_ROTATION_ANCHOR ? GetRotationAnchorEntries() : GetSizingAnchorEntries())
        iText = std::max(iText, pChoice->GetTextExtent(s).x);
    return std::max(300, static_cast<wxChoice*>(pChoice)->GetSizeFromTextSize(iText).x);
}

// Radio buttons and the partner they untick.
int RadioPartner(int iId)
{
    // The form does not untick the other button by itself in OnRadio, so the partner is looked up
    // here and cleared there. A button without a partner gives IDC_GB_NONE.
    switch (iId)
    {
    case IDC_GB_INCHES: return IDC_GB_CENTIMETERS;
    case IDC_GB_CENTIMETERS: return IDC_GB_INCHES;
    case IDC_GB_IN_FRONT: return IDC_GB_BEHIND;
    case IDC_GB_BEHIND: return IDC_GB_IN_FRONT;
    case IDC_GB_DEFAULT_LABEL: return IDC_GB_CUSTOM_LABEL;
    case IDC_GB_CUSTOM_LABEL: return IDC_GB_DEFAULT_LABEL;
    default: return IDC_GB_NONE;
    }
}

// Labels that end the row of the box before them ("percent", "degrees").
bool IsTrailingLabel(int iId)
{
    return iId == IDC_GB_REDUCE_PERCENT || iId == IDC_GB_DEGREES || iId == IDC_GB_OPACITY_PERCENT;
}

// Labels that stand above their box rather than before it: the Ropes page's layering list would
// otherwise widen the left-hand column so far that the right-hand one's captions are cut on a
// 1366-pixel-wide screen.
bool IsLabelAboveBox(int iId) { return iId == IDC_GB_LAYERING_LABEL; }

// The group box a control sits in where the form lists it after another group.
int GroupOfControl(int iId, int iCurrentGroup)
{
    switch (iId)
    {
    case IDC_GB_AUTO_SWITCH:
    case IDC_GB_REVERSE_ROUTING:
    case IDC_GB_SAME_LOCATION:
    case IDC_GB_ROPES_RATCHET:
    case IDC_GB_REVERSE_RATCHET: return IDC_GB_ROPE_OPTIONS_GROUP;
    case IDC_GB_ANCHOR:
    case IDC_GB_DEFAULT_MIDLINE: return IDC_GB_GENERAL_OPTIONS_GROUP;
    case IDC_GB_DESCENDING:
    case IDC_GB_KNOT:
    case IDC_GB_FORCES_RATCHET:
    case IDC_GB_PULLER: return IDC_GB_ROPE_FORCE_OPTIONS_GROUP;
    case IDC_GB_FRICTION_LABEL:
    case IDC_GB_FRICTION:
    case IDC_GB_WEIGHT_LABEL:
    case IDC_GB_WEIGHT:
    case IDC_GB_STRENGTH_LABEL:
    case IDC_GB_STRENGTH:
    case IDC_GB_PULLING_LABEL:
    case IDC_GB_PULLING: return IDC_GB_VALUES_GROUP;
    case IDC_GB_MIGHT_USE:
    case IDC_GB_NOTES_LABEL:
    // IDC_GB_NONE is the group of the very first block, so these join the controls at the top of
    // the page.
    case IDC_GB_NOTES: return IDC_GB_NONE;   // with the name, below it
    case IDC_GB_HELP_URL_LABEL:
    case IDC_GB_HELP_URL:
    case IDC_GB_DEFAULT_HELP_URL:
    case IDC_GB_OPEN_HELP_URL:
    case IDC_GB_PROCESS_FILES:
    // A group number of its own gathers these in a separate block. It must stay below IDC_GB_NONE,
    // because BuildTabPage draws a frame for higher numbers.
    case IDC_GB_EXPORT_IMAGES: return -2;   // below the groups
    default: return iCurrentGroup;
    }
}

// How often the instructions look where the pointer rests (ms).
constexpr int kHelpPointerInterval = 100;

// Indexed by tab number, so the form's tab count must not exceed these six names.
const char* const kTabNames[] = {"General", "Graphics", "Connections", "Ropes", "Forces", "Admin"};

}

CGearBuilderDialog::CGearBuilderDialog(wxWindow* pParent, CMainFrame* pFrame)
    : wxDialog(pParent, wxID_ANY, "Gear Builder", wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      m_pFrame(pFrame)
{
    // The builder's tabs and its own dialogs make their pages the program's current one, which
    // Help and F1 open.
    CGearBuilderWindow& window = *this;
    m_pShell = std::make_unique<CGearBuilderShell>(window, pFrame ? pFrame->GetActiveDocument() : nullptr,
                                                   pFrame ? &pFrame->m_sCurrentHelpURL : nullptr);
    if (pFrame)
        m_pShell->m_pPrefs = &pFrame->GetGearPrefs();
    // m_onAfterSave is tested when a save happens, not now, so the owner may set it after the
    // dialog has been constructed.
    m_pShell->m_afterSave = [this] {
        if (m_onAfterSave)
            m_onAfterSave();
    };
    // A display that reports no resolution counts as 96 dpi, which the zoom menu treats as a scale
    // of 1.
    m_pShell->Preview().m_iDpiX = wxGetDisplayPPI().x > 0 ? wxGetDisplayPPI().x : 96;
    // The controls come before the bindings: the scroll bars bound below must exist, and events
    // sent while building find no handler yet.
    BuildControls();

    // Command events travel up from the child windows, so one handler per kind on the dialog
    // serves the controls of every page, which are told apart by id.
    Bind(wxEVT_TEXT, &CGearBuilderDialog::OnText, this);
    Bind(wxEVT_CHECKBOX, &CGearBuilderDialog::OnCheck, this);
    Bind(wxEVT_RADIOBUTTON, &CGearBuilderDialog::OnRadio, this);
    Bind(wxEVT_CHOICE, &CGearBuilderDialog::OnChoice, this);
    Bind(wxEVT_BUTTON, &CGearBuilderDialog::OnButton, this);
    Bind(wxEVT_LISTBOX, &CGearBuilderDialog::OnFileList, this, IDC_GB_FILE_LIST);
    Bind(wxEVT_NOTEBOOK_PAGE_CHANGED, &CGearBuilderDialog::OnTabChanged, this, IDC_GB_TABS);
    Bind(wxEVT_CHAR_HOOK, &CGearBuilderDialog::OnCharHook, this);
    Bind(wxEVT_CLOSE_WINDOW, &CGearBuilderDialog::OnCloseWindow, this);
    for (wxScrollBar* pBar : {m_pHScroll, m_pVScroll})
    {
        pBar->Bind(wxEVT_SCROLL_LINEUP, &CGearBuilderDialog::OnScroll, this);
        pBar->Bind(wxEVT_SCROLL_LINEDOWN, &CGearBuilderDialog::OnScroll, this);
        pBar->Bind(wxEVT_SCROLL_PAGEUP, &CGearBuilderDialog::OnScroll, this);
        pBar->Bind(wxEVT_SCROLL_PAGEDOWN, &CGearBuilderDialog::OnScroll, this);
        pBar->Bind(wxEVT_SCROLL_THUMBTRACK, &CGearBuilderDialog::OnScroll, this);
        pBar->Bind(wxEVT_SCROLL_THUMBRELEASE, &CGearBuilderDialog::OnScroll, this);
        pBar->Bind(wxEVT_SCROLL_TOP, &CGearBuilderDialog::OnScroll, this);
        pBar->Bind(wxEVT_SCROLL_BOTTOM, &CGearBuilderDialog::OnScroll, this);
    }
    // The preview can change the item by itself, for instance under the mouse, and the boxes have
    // to catch up with it.
    m_pPreview->m_onChanged = [this] { TransferToWindow(); };
    m_helpTimer.SetOwner(this);
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) { FollowPointer(); }, m_helpTimer.GetId());
    m_helpTimer.Start(kHelpPointerInterval);

    // The shell fills the form here, and the copy after it brings those values to the windows for
    // the first time.
    const bool bLimit = m_pShell->OnInitDialog();
    TransferToWindow();
    // Never larger than the screen it opens on, so that Close and Help stay within reach.
    const int iDisplay = wxDisplay::GetFromWindow(pParent ? pParent : this);
    const wxRect rcWork = wxDisplay(iDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(iDisplay)).GetClientArea();
    wxSize size = FromDIP(wxSize(1480, 740));
    // DecTo lowers each side on its own: 1480 by 740 on a work area of 1366 by 728 becomes 1366 by
    // 728, while on a larger screen the size is unchanged.
    size.DecTo(rcWork.GetSize());
    SetSize(size);
    CentreOnParent();
    if (bLimit)
        CallAfter([] {
            DisplayMaxFilesMessage(wxString::Format("Only the first %d items will be displayed.", MAX_GEAR_FILES));
        });
}

// Defined here because the shell's type is complete in this file, which destroying it through its
// smart pointer requires.
CGearBuilderDialog::~CGearBuilderDialog() = default;

bool CGearBuilderDialog::AskFileName(CGBuilderFilenameDlg& dlg) { return AskGearFileNameWindow(this, dlg); }

bool CGearBuilderDialog::AskProcessFilesOptions(CProcessFilesOptions* pOptions)
{
    // The leading colons reach the free function; without them the lookup would stop at this
    // member of the same name.
    return ::AskProcessFilesOptions(this, pOptions);
}

wxString CGearBuilderDialog::ChooseImageFile()
{
    // The pictures' folder used last, shared with Insert Picture; the program's file dialogs.
    const wxString sFolder = m_pFrame ? m_pFrame->GetLastFolder(CMainFrame::FOLDER_PICTURES)
                                      : GetSettings().GetString("Settings", "LastGraphicsFolder", wxString());
    // The main window's own chooser is preferred. Under another parent, or none, a temporary
    // chooser belonging to this dialog does the job.
    if (auto* pMain = dynamic_cast<CMainFrameWindow*>(GetParent()))
        return pMain->GetFileChooser().ChooseGearPicturePath(sFolder);
    return CWxFileChooser(this).ChooseGearPicturePath(sFolder);
}

// Any key typed between two files offers to stop, as a running calculation does.
bool CGearBuilderDialog::IsCancelRequested() { return CMainFrame::GetCancelOnKeypress("Cancel processing?"); }

void CGearBuilderDialog::ShowHelp(const wxString& sPage)
{
    if (m_pFrame)
        m_pFrame->ShowHelp(sPage);
}

// Null when no window was made for the id, so callers have to test the result.
wxWindow* CGearBuilderDialog::GetControlWindow(int iId) const
{
    const auto it = m_windows.find(iId);
    return it == m_windows.end() ? nullptr : it->second;
}

// The new window belongs to pParent, and the map holds a plain pointer for TransferToWindow and
// the lookups. The kind Other makes nothing and returns null.
wxWindow* CGearBuilderDialog::MakeControl(wxWindow* pParent, int iId)
{
    const CFormControl& c = m_pShell->GetForm().Control(iId);
    const wxString sCaption = GetGearBuilderCaption(iId);
    wxWindow* pWindow = nullptr;
    switch (c.m_eKind)
    {
    case FormControlKind::Label: pWindow = new wxStaticText(pParent, iId, sCaption); break;
    case FormControlKind::Edit:
        if (iId == IDC_GB_NOTES)
            pWindow = new wxTextCtrl(pParent, iId, wxString(), wxDefaultPosition, wxSize(-1, 90), wxTE_MULTILINE);
        else
            pWindow = new wxTextCtrl(pParent, iId, wxString(), wxDefaultPosition,
                                     wxSize(iId == IDC_GB_NAME || iId == IDC_GB_SEARCH_TERMS || iId == IDC_GB_HELP_URL
                                                ? 260
                                                : 70,
                                            -1));
        break;
    case FormControlKind::WeightEdit: pWindow = new wxTextCtrl(pParent, iId, wxString(), wxDefaultPosition, wxSize(90, -1)); break;
    case FormControlKind::Check: pWindow = new wxCheckBox(pParent, iId, sCaption); break;
    case FormControlKind::Radio:
        // wxRB_GROUP starts a new set of radio buttons. It goes on the first of each pair, so the
        // partner has to be created after it, or it would join the wrong set.
        pWindow = new wxRadioButton(pParent, iId, sCaption, wxDefaultPosition, wxDefaultSize,
                                    iId == IDC_GB_INCHES || iId == IDC_GB_IN_FRONT || iId == IDC_GB_DEFAULT_LABEL
                                        ? wxRB_GROUP
                                        : 0);
        break;
    case FormControlKind::List:
        pWindow = new wxChoice(pParent, iId);
        // The width is fixed up front because the entries arrive later, with TransferToWindow.
        pWindow->SetMinSize(wxSize(iId == IDC_GB_ROTATION_ANCHOR || iId == IDC_GB_SIZING_ANCHOR ? AnchorListWidth(pWindow, iId)
                                   : iId == IDC_GB_LAYERING                                  ? 190
                                                                                             : 130,
                                   -1));
        break;
    case FormControlKind::Button: pWindow = new wxButton(pParent, iId, sCaption); break;
    case FormControlKind::Other: break;
    }
    if (pWindow)
    {
        m_windows[iId] = pWindow;
    }
    return pWindow;
}

int CGearBuilderDialog::ControlAtPoint(const wxPoint& ptScreen) const
{
    // The innermost shown control under the point, disabled ones and labels too: GTK tells a
    // disabled widget or a label nothing of the pointer, so the windows' rectangles decide.
    int iFound = IDC_GB_NONE;
    long lFoundArea = 0;
    for (const auto& [id, pWindow] : m_windows)
    {
        // Controls on the hidden pages occupy the same rectangles as those on the current one, so
        // they must drop out first.
        if (!pWindow->IsShownOnScreen())
            continue;
        const wxRect rc = pWindow->GetScreenRect();
        if (!rc.Contains(ptScreen))
            continue;
        // The tab control is its row of tabs; its page is blank space.
        if (pWindow == m_pTabs && m_pTabs->GetCurrentPage() &&
            m_pTabs->GetCurrentPage()->GetScreenRect().Contains(ptScreen))
            continue;
        const long lArea = static_cast<long>(rc.width) * rc.height;
        // The smallest rectangle wins, whatever the order of the map: a check box of 120 by 20
        // (2400) beats the group box of 300 by 200 (60000) around it.
        if (iFound == IDC_GB_NONE || lArea < lFoundArea)
        {
            iFound = id;
            lFoundArea = lArea;
        }
    }
    return iFound;
}

void CGearBuilderDialog::FollowPointer()
{
    // A box over the dialog, or the pointer elsewhere, leaves the instructions as they are.
    if (!IsShownOnScreen() || !IsEnabled())
        return;
    const wxPoint pt = wxGetMousePosition();
    // A pointer that hasn't moved changes nothing, so instructions set in another way stay until
    // the user moves the mouse.
    if (pt == m_ptLastPointer || !GetScreenRect().Contains(pt))
        return;
    m_ptLastPointer = pt;
    // The result is IDC_GB_NONE over blank space, and that is passed on like a control.
    const int iId = ControlAtPoint(pt);
    // The pointer may rest on the instructions to read them.
    if (iId == m_iHelpControl || iId == IDC_GB_INSTRUCTIONS)
        return;
    // Remembering the control keeps small movements within it from setting the same text again.
    m_iHelpControl = iId;
    ShowControlHelp(*m_pShell, iId);
    // Wrap puts line breaks into the label itself, so the full text is set again before each wrap.
    // Before the first layout the width can be tiny; 600 stands in for it then.
    m_pInstructions->SetLabel(m_pShell->GetForm().GetText(IDC_GB_INSTRUCTIONS));
    m_pInstructions->Wrap(m_pInstructions->GetSize().x > 50 ? m_pInstructions->GetSize().x : 600);
}

wxWindow* CGearBuilderDialog::BuildTabPage(int iTab)
{
    auto* pPage = new wxPanel(m_pTabs);
    // Blocks: the controls before the first group, then one block per group box.
    struct Block
    {
        int group = IDC_GB_NONE;
        std::vector<int> ids;
    };
    // The list starts with one block for IDC_GB_NONE, so ungrouped controls come first even if the
    // form lists them late.
    std::vector<Block> blocks(1);
    // Finds or adds the block of a group. The reference is good until the next push_back, so it is
    // used at once and not kept.
    auto blockOf = [&blocks](int iGroup) -> Block& {
        for (Block& b : blocks)
            if (b.group == iGroup)
                return b;
        blocks.push_back(Block{iGroup, {}});
        return blocks.back();
    };
    int iGroup = IDC_GB_NONE;
    for (const CFormControl& c : m_pShell->GetForm().Controls())
    {
        if (c.m_iTab != iTab)
            continue;
        if (GroupIds().count(c.m_iId))
        {
            iGroup = c.m_iId;
            // Called for its effect: it fixes the place of the group box in the order, even if its
            // controls come later or not at all.
            blockOf(iGroup);
        }
        else
            blockOf(GroupOfControl(c.m_iId, iGroup)).ids.push_back(c.m_iId);
    }
    auto* pColumns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* aColumn[2] = {new wxBoxSizer(wxVERTICAL), new wxBoxSizer(wxVERTICAL)};
    int aRows[2] = {0, 0};
    for (const Block& block : blocks)
    {
        // An ungrouped block without controls would add just an empty margin. A group box without
        // controls is still drawn.
        if (block.ids.empty() && block.group <= IDC_GB_NONE)
            continue;
        wxSizer* pBlockSizer = nullptr;
        wxWindow* pParent = pPage;
        if (block.group > IDC_GB_NONE)
        {
            // The controls become children of the page, not of the box, so the box is made first
            // and they lie above it.
            auto* pBox = new wxStaticBox(pPage, block.group, GetGearBuilderCaption(block.group));
            m_windows[block.group] = pBox;
            pBlockSizer = new wxStaticBoxSizer(pBox, wxVERTICAL);
        }
        else
            pBlockSizer = new wxBoxSizer(wxVERTICAL);
        // Starts at 1 to allow for the block's frame and spacing when the columns are balanced. A
        // label and its box on one row count once.
        int iRows = 1;
        for (size_t i = 0; i < block.ids.size(); ++i)
        {
            const int id = block.ids[i];
            const CFormControl& c = m_pShell->GetForm().Control(id);
            wxWindow* pWindow = MakeControl(pParent, id);
            if (!pWindow)
                continue;
            ++iRows;
            // A label shares its row with a following edit box or list. Check boxes, radio buttons
            // and buttons carry their own text, and the label of the notes stays alone so that the
            // tall box can fill the width below it.
            const bool bLabelWithBox = c.m_eKind == FormControlKind::Label && i + 1 < block.ids.size() &&
                                       m_pShell->GetForm().Control(block.ids[i + 1]).m_eKind != FormControlKind::Label &&
                                       m_pShell->GetForm().Control(block.ids[i + 1]).m_eKind != FormControlKind::Check &&
                                       m_pShell->GetForm().Control(block.ids[i + 1]).m_eKind != FormControlKind::Radio &&
                                       m_pShell->GetForm().Control(block.ids[i + 1]).m_eKind != FormControlKind::Button &&
                                       id != IDC_GB_NOTES_LABEL;
            if (bLabelWithBox)
            {
                const bool bAbove = IsLabelAboveBox(id);
                auto* pRow = new wxBoxSizer(bAbove ? wxVERTICAL : wxHORIZONTAL);
                pRow->Add(pWindow, 0, bAbove ? wxBOTTOM : wxALIGN_CENTER_VERTICAL | wxRIGHT, bAbove ? 2 : 6);
                // Moving i forward here uses up the box, so the loop does not make it a second
                // time. The trailing label below is used up in the same way.
                const int next = block.ids[++i];
                wxWindow* pBox = MakeControl(pParent, next);
                pRow->Add(pBox, 0, bAbove ? 0 : wxALIGN_CENTER_VERTICAL);
                if (m_pShell->GetForm().Control(next).m_eKind == FormControlKind::WeightEdit)
                {
                    const int iButton = kUnitButtonBase + next;
                    // "lb" is just the starting text; TransferToWindow replaces it with the unit
                    // of the box. The map entry lets OnButton and the transfer find the box from
                    // the button.
                    auto* pUnit = new wxButton(pParent, iButton, "lb", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
                    m_unitButtons[iButton] = next;
                    pRow->Add(pUnit, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
                }
                if (i + 1 < block.ids.size() && IsTrailingLabel(block.ids[i + 1]))
                    pRow->Add(MakeControl(pParent, block.ids[++i]), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
                pBlockSizer->Add(pRow, 0, wxALL, 3);
            }
            else
                pBlockSizer->Add(pWindow, 0, wxALL | (c.m_eKind == FormControlKind::Edit ? wxEXPAND : 0), 3);
        }
        // Each block goes to the column with fewer rows, the left one on a tie. Blocks of 6, 4, 3
        // and 2 rows go left, right, right, left and end at 8 and 7.
        const int iColumn = aRows[0] <= aRows[1] ? 0 : 1;
        aRows[iColumn] += iRows;
        aColumn[iColumn]->Add(pBlockSizer, 0, wxEXPAND | wxALL, 4);
    }
    pColumns->Add(aColumn[0], 1, wxEXPAND);
    pColumns->Add(aColumn[1], 1, wxEXPAND);
    pPage->SetSizer(pColumns);
    return pPage;
}

void CGearBuilderDialog::BuildControls()
{
    auto* pTop = new wxBoxSizer(wxHORIZONTAL);

    // The file list and its commands.
    auto* pFiles = new wxBoxSizer(wxVERTICAL);
    auto* pFilterRow = new wxBoxSizer(wxHORIZONTAL);
    pFilterRow->Add(MakeControl(this, IDC_GB_FILTER), 1, wxEXPAND);
    // The cast relies on the form declaring the filter as an edit box, which MakeControl turns
    // into a wxTextCtrl.
    static_cast<wxTextCtrl*>(m_windows[IDC_GB_FILTER])->SetHint("Filter");
    auto* pClear = new wxButton(this, IDC_GB_CLEAR_FILTER, "X", wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    // This button is made by hand for its tight fit, so it has to be entered in the map by hand as
    // well; otherwise the form could not enable or hide it.
    m_windows[IDC_GB_CLEAR_FILTER] = pClear;
    pFilterRow->Add(pClear, 0, wxLEFT, 2);
    pFiles->Add(pFilterRow, 0, wxEXPAND | wxBOTTOM, 2);
    pFiles->Add(MakeControl(this, IDC_GB_FILE_COUNT), 0, wxBOTTOM, 2);
    m_pFileList = new wxListBox(this, IDC_GB_FILE_LIST, wxDefaultPosition, wxSize(210, 300), 0, nullptr,
                                wxLB_SINGLE | wxLB_HSCROLL);
    m_windows[IDC_GB_FILE_LIST] = m_pFileList;
    pFiles->Add(m_pFileList, 1, wxEXPAND);
    // The six buttons fill the grid row by row: New and Delete, Rename and Save, Save As and
    // Folder.
    auto* pButtons = new wxGridSizer(3, 2, 2, 2);
    for (int id : {IDC_GB_NEW, IDC_GB_DELETE, IDC_GB_RENAME, IDC_GB_SAVE, IDC_GB_SAVE_AS, IDC_GB_FOLDER})
        pButtons->Add(MakeControl(this, id), 0, wxEXPAND);
    pFiles->Add(pButtons, 0, wxEXPAND | wxTOP, 4);
    pTop->Add(pFiles, 0, wxEXPAND | wxALL, 6);

    // The tabs.
    m_pTabs = new wxNotebook(this, IDC_GB_TABS);
    m_windows[IDC_GB_TABS] = m_pTabs;
    for (int t = 0; t < m_pShell->GetForm().m_iTabCount; ++t)
        m_pTabs->AddPage(BuildTabPage(t), kTabNames[t]);
    pTop->Add(m_pTabs, 1, wxEXPAND | wxALL, 6);

    // The preview with its scroll bars; the Zoom button lives inside it.
    auto* pPreviewGrid = new wxFlexGridSizer(2, 2, 0, 0);
    // The panel is handed the shell's own preview object, so what the shell changes there is what
    // gets drawn.
    m_pPreview = new CGearPreviewPanel(this, kPreviewSide, m_pShell->Preview(), m_pShell->Preview().m_pDoc);
    m_pVScroll = new wxScrollBar(this, IDC_GB_PREVIEW_VSCROLL, wxDefaultPosition, wxSize(-1, kPreviewSide), wxSB_VERTICAL);
    m_pHScroll = new wxScrollBar(this, IDC_GB_PREVIEW_HSCROLL, wxDefaultPosition, wxSize(kPreviewSide, -1), wxSB_HORIZONTAL);
    // The panel makes this button; entering it in the map lets the form enable it and the pointer
    // find its help.
    m_windows[IDC_GB_ZOOM] = m_pPreview->GetZoomButton();
    pPreviewGrid->Add(m_pPreview, 0);
    pPreviewGrid->Add(m_pVScroll, 0, wxEXPAND);
    pPreviewGrid->Add(m_pHScroll, 0, wxEXPAND);
    // Fills the fourth cell of the grid, the corner between the two scroll bars.
    pPreviewGrid->AddSpacer(1);
    pTop->Add(pPreviewGrid, 0, wxALL, 6);

    // The instructions, Help and Close.
    auto* pBottom = new wxBoxSizer(wxHORIZONTAL);
    // Without automatic resizing the field keeps its place when a longer or shorter text arrives,
    // so the dialog does not jump as the pointer moves.
    m_pInstructions = new wxStaticText(this, IDC_GB_INSTRUCTIONS, GetGearBuilderCaption(IDC_GB_INSTRUCTIONS),
                                       wxDefaultPosition, wxSize(-1, 72), wxST_NO_AUTORESIZE);
    // A light note colour of its own: themes give tooltip colours that can be dark.
    m_pInstructions->SetBackgroundColour(wxColour(255, 252, 222));
    m_pInstructions->SetForegroundColour(wxColour(0, 0, 0));
    pBottom->Add(m_pInstructions, 1, wxEXPAND | wxRIGHT, 8);
    pBottom->Add(MakeControl(this, IDC_GB_HELP), 0, wxALIGN_BOTTOM | wxRIGHT, 4);
    pBottom->Add(MakeControl(this, IDC_GB_CLOSE), 0, wxALIGN_BOTTOM);

    auto* pAll = new wxBoxSizer(wxVERTICAL);
    pAll->Add(pTop, 1, wxEXPAND);
    pAll->Add(pBottom, 0, wxEXPAND | wxALL, 6);
    SetSizer(pAll);
    SetMinSize(FromDIP(wxSize(1280, 660)));
}

void CGearBuilderDialog::TransferToWindow()
{
    // A counter rather than a flag: if one transfer runs inside another, the inner one ends
    // without lifting the guard of the outer. Each path through here must reach the decrement at
    // the end, or the dialog would stay deaf to the user.
    ++m_iSyncing;
    CGearBuilderForm& form = m_pShell->GetForm();
    bool bShownChanged = false;
    for (const auto& [id, pWindow] : m_windows)
    {
        const CFormControl& c = form.Control(id);
        // The tabs, the file list and the Zoom button are left as they are; their visibility is
        // not taken from the form.
        if (id != IDC_GB_TABS && id != IDC_GB_FILE_LIST && id != IDC_GB_ZOOM && pWindow->IsShown() != c.m_bShown)
        {
            pWindow->Show(c.m_bShown);
            bShownChanged = true;
        }
        if (pWindow->IsEnabled() != c.m_bEnabled && id != IDC_GB_TABS)
            pWindow->Enable(c.m_bEnabled);
        if (auto* pText = dynamic_cast<wxTextCtrl*>(pWindow))
        {
            // Writing an equal text would move the caret, and this runs after each typed
            // character. ChangeValue also sends no text event, unlike SetValue.
            if (pText->GetValue() != c.m_sText)
                pText->ChangeValue(c.m_sText);
        }
        else if (auto* pCheck = dynamic_cast<wxCheckBox*>(pWindow))
            pCheck->SetValue(c.m_bChecked);
        else if (auto* pRadio = dynamic_cast<wxRadioButton*>(pWindow))
        {
            // Just the ticked button is set. The toolkit clears the others of its set, which is
            // why the sets in MakeControl matter.
            if (c.m_bChecked)
                pRadio->SetValue(true);
        }
        else if (auto* pChoice = dynamic_cast<wxChoice*>(pWindow))
        {
            wxArrayString entries;
            for (const wxString& s : c.m_vEntries)
                entries.Add(s);
            // The list is refilled only when its entries differ, but the selection is set each
            // time, since refilling clears it.
            if (pChoice->GetStrings() != entries)
                pChoice->Set(entries);
            pChoice->SetSelection(c.m_iSelection >= 0 ? c.m_iSelection : wxNOT_FOUND);
        }
        else if (auto* pBox = dynamic_cast<wxStaticBox*>(pWindow))
        {
            const wxString s = c.m_sText.empty() ? GetGearBuilderCaption(id) : c.m_sText;
            if (pBox->GetLabel() != s)
                pBox->SetLabel(s);
        }
        else if (auto* pLabel = dynamic_cast<wxStaticText*>(pWindow))
        {
            // A text in the form goes before the fixed caption, which returns once the form's text
            // is empty again.
            const wxString s = c.m_sText.empty() ? GetGearBuilderCaption(id) : c.m_sText;
            // The instructions are set after the loop: once wrapped, their label holds line breaks
            // and would seldom equal the form's text.
            if (pLabel->GetLabel() != s && id != IDC_GB_INSTRUCTIONS)
                pLabel->SetLabel(s);
        }
    }
    // The unit buttons are not controls of the form, so they follow the state of the weight box
    // they belong to.
    for (const auto& [iButton, iBox] : m_unitButtons)
        if (auto* pButton = dynamic_cast<wxButton*>(FindWindow(iButton)))
        {
            pButton->SetLabel(CToskerMath::GetUnitsString(form.Control(iBox).m_iUnits));
            pButton->Enable(form.IsEnabled(iBox));
            pButton->Show(form.IsShown(iBox));
        }
    m_pInstructions->SetLabel(form.GetText(IDC_GB_INSTRUCTIONS));
    m_pInstructions->Wrap(m_pInstructions->GetSize().x > 50 ? m_pInstructions->GetSize().x : 600);

    const CGearFileList& list = m_pShell->GetFileList();
    wxArrayString names;
    for (const wxString& s : list.GetShownFilenames())
        names.Add(s);
    // Refilling loses the scroll position, so it happens only for a changed set of names.
    if (m_pFileList->GetStrings() != names)
    {
        m_pFileList->Set(names);
        FitFileListToNames();
    }
    if (list.GetSelection() >= 0)
        m_pFileList->SetSelection(list.GetSelection());
    else
        m_pFileList->SetSelection(wxNOT_FOUND);

    // ChangeSelection sends no page event, so the shell is not told about a change it made itself.
    if (m_pTabs->GetSelection() != form.m_iCurrentTab && form.m_iCurrentTab < static_cast<int>(m_pTabs->GetPageCount()))
        m_pTabs->ChangeSelection(form.m_iCurrentTab);

    const CGearPreview& pv = m_pShell->Preview();
    auto setBar = [](wxScrollBar* pBar, const CPreviewScrollBar& bar) {
        pBar->Enable(bar.m_bEnabled);
        // The toolkit's bars start at 0 while the preview's range starts at m_iMin. With a range
        // of -50 to 150 and a position of 0, the bar gets position 50 of 200; OnScroll adds the
        // minimum back.
        if (bar.m_bEnabled)
            pBar->SetScrollbar(bar.m_iPos - bar.m_iMin, bar.m_iPage, bar.m_iMax - bar.m_iMin, bar.m_iPage);
        else
            pBar->SetScrollbar(0, 1, 1, 1);
    };
    setBar(m_pHScroll, pv.m_hScroll);
    setBar(m_pVScroll, pv.m_vScroll);
    if (pv.m_bNeedsRedraw)
        m_pPreview->Refresh(false);

    // A focus request is used once: it is cleared below even when the control is hidden and could
    // not take it, so it can't steal the focus later.
    if (form.m_iFocusControl != IDC_GB_NONE)
    {
        if (wxWindow* pWindow = GetControlWindow(form.m_iFocusControl); pWindow && pWindow->IsShownOnScreen())
        {
            pWindow->SetFocus();
            if (auto* pText = dynamic_cast<wxTextCtrl*>(pWindow); pText && form.m_bSelectAllOnFocus)
                pText->SelectAll();
        }
        form.m_iFocusControl = IDC_GB_NONE;
        form.m_bSelectAllOnFocus = false;
    }
    // Hidden controls give up their space in the sizers, so the pages are arranged again, but just
    // when something appeared or vanished.
    if (bShownChanged)
        for (size_t i = 0; i < m_pTabs->GetPageCount(); ++i)
            m_pTabs->GetPage(i)->Layout();
    --m_iSyncing;
}

void CGearBuilderDialog::FitFileListToNames()
{
    // GTK's list cuts a name at its edge instead of scrolling: the list grows to the longest
    // name, up to a width that leaves the pages their room.
    constexpr int kNarrowest = 210;
    constexpr int kWidest = 380;
    int iWidest = 0;
    for (const wxString& s : m_pFileList->GetStrings())
        iWidest = std::max(iWidest, m_pFileList->GetTextExtent(s).x);
    // The row's padding and the vertical scroll bar.
    const int iWanted = std::clamp(iWidest + FromDIP(40), FromDIP(kNarrowest), FromDIP(kWidest));
    // An unchanged width ends here and spares the dialog a new layout.
    if (m_pFileList->GetMinSize().x == iWanted)
        return;
    m_pFileList->SetMinSize(wxSize(iWanted, m_pFileList->GetMinSize().y));
    Layout();
}

// The common end of the event handlers. The preview is marked for redrawing first, because
// TransferToWindow refreshes the panel only when that mark is set.
void CGearBuilderDialog::AfterEvent()
{
    m_pShell->Preview().m_bNeedsRedraw = true;
    TransferToWindow();
}

// The focused window is looked up among the known ones by pointer. Without focus, or with it on a
// window outside the map, such as a unit button, the answer is IDC_GB_NONE.
int CGearBuilderDialog::FocusedControl() const
{
    const wxWindow* pFocus = wxWindow::FindFocus();
    for (const auto& [id, pWindow] : m_windows)
        if (pWindow == pFocus)
            return id;
    return IDC_GB_NONE;
}

void CGearBuilderDialog::OnText(wxCommandEvent& event)
{
    const int id = event.GetId();
    // The map is tested with count before the index operator, which would otherwise add an empty
    // entry for a foreign id.
    if (m_iSyncing || !m_windows.count(id) || !dynamic_cast<wxTextCtrl*>(m_windows[id]))
        return;
    m_pShell->OnUserTyped(id, event.GetString());
    AfterEvent();
}

void CGearBuilderDialog::ControlChanged(int iId)
{
    CGearBuilderShell& b = *m_pShell;
    // The order decides: each handler returns true once it has dealt with the control, and the
    // next ones are then not asked. The form must already hold the new value, since the handlers
    // read it from there.
    if (b.OnConnectionControl(iId) || b.OnRopeForceControl(iId))
        ;
    else if (IsSharedChangeControl(iId))
        b.OnControlChanged();
    else if (iId == IDC_GB_GRID || iId == IDC_GB_INCHES || iId == IDC_GB_CENTIMETERS)
        b.OnGridOptionChanged();
    else if (iId == IDC_GB_LAYERING)
        b.OnRopeLayeringChange();
    else
    {
        // What the check boxes and lists hold is stored when the gear is saved.
        b.m_bModified = true;
        b.ShowHideControls(-1);
    }
    AfterEvent();
}

void CGearBuilderDialog::OnCheck(wxCommandEvent& event)
{
    if (m_iSyncing)
        return;
    m_pShell->GetForm().SetCheck(event.GetId(), event.IsChecked());
    ControlChanged(event.GetId());
}

void CGearBuilderDialog::OnRadio(wxCommandEvent& event)
{
    if (m_iSyncing)
        return;
    const int id = event.GetId();
    m_pShell->GetForm().SetCheck(id, true);
    // The form is brought in line by hand, so that both buttons of a pair are right before the
    // shell looks at them.
    if (RadioPartner(id) != IDC_GB_NONE)
        m_pShell->GetForm().SetCheck(RadioPartner(id), false);
    ControlChanged(id);
}

void CGearBuilderDialog::OnChoice(wxCommandEvent& event)
{
    if (m_iSyncing)
        return;
    m_pShell->GetForm().SetSelection(event.GetId(), event.GetSelection());
    ControlChanged(event.GetId());
}

void CGearBuilderDialog::OnButton(wxCommandEvent& event)
{
    CGearBuilderShell& b = *m_pShell;
    const int id = event.GetId();
    // Unit buttons are tested first, as their computed ids have no case in the switch.
    if (const auto it = m_unitButtons.find(id); it != m_unitButtons.end())
    {
        b.GetForm().Control(it->second).SwitchWeightUnits();
        AfterEvent();
        return;
    }
    switch (id)
    {
    case IDC_GB_NEW: b.OnNewButton(); break;
    case IDC_GB_DELETE: b.OnDeleteButton(); break;
    case IDC_GB_RENAME: b.OnRenameButton(); break;
    case IDC_GB_SAVE: b.OnSaveButton(); break;
    case IDC_GB_SAVE_AS: b.OnSaveAsButton(); break;
    case IDC_GB_FOLDER: b.OnFolderButton(); break;
    case IDC_GB_CLEAR_FILTER: b.OnClearFilterButton(); break;
    case IDC_GB_LOAD_MAIN_IMAGE: b.OnLoadMainImageButton(); break;
    case IDC_GB_DEFAULT_HELP_URL: b.OnDefaultHelpURLButton(); break;
    case IDC_GB_OPEN_HELP_URL: b.OnOpenHelpURLButton(); break;
    case IDC_GB_EXPORT_IMAGES: b.OnExportImageFilesButton(); break;
    case IDC_GB_PROCESS_FILES:
    {
        // Nothing but the cancel key reaches the windows while the batch runs: the other
        // windows are disabled, and the key filter swallows clicks while it looks for keys.
        // This dialog stays enabled, or the toolkit would drop the key before anybody saw it.
        wxWindowDisabler disabler(this);
        b.OnAdminProcessFilesButton();
        // Set by the handler after a run that renamed files. The dialog then closes directly,
        // without the question that TryClose puts to the shell.
        if (b.m_bEndRequested)
        {
            if (IsModal())
                EndModal(wxID_OK);
            else
                Hide();
            return;
        }
        break;
    }
    case IDC_GB_LOAD_ICON: b.OnLoadIconImageButton(); break;
    case IDC_GB_CALCULATE_REDUCTION: b.OnCalculateReductionButton(); break;
    // These cases return early: the zoom menu refreshes the windows itself, closing does so when
    // it is refused, and Help changes nothing in the form.
    case IDC_GB_ZOOM: ShowZoomMenu(); return;
    case IDC_GB_CLOSE: TryClose(); return;
    case IDC_GB_HELP:
        ShowHelp(wxString());
        return;
    default:
        // Buttons that neither handler knows are passed on to the toolkit.
        if (!b.OnConnectionControl(id) && !b.OnRopeForceControl(id))
        {
            event.Skip();
            return;
        }
    }
    AfterEvent();
}

void CGearBuilderDialog::OnFileList(wxCommandEvent& event)
{
    if (m_iSyncing)
        return;
    m_pShell->OnSelchangeFileList(event.GetSelection());
    AfterEvent();
}

void CGearBuilderDialog::OnTabChanged(wxCommandEvent& event)
{
    if (m_iSyncing)
        return;
    // The shell is told the new page first, so that the transfer finds the form and the notebook
    // in agreement and does not switch back.
    m_pShell->SelectTab(m_pTabs->GetSelection());
    AfterEvent();
    event.Skip();
}

void CGearBuilderDialog::OnScroll(wxScrollEvent& event)
{
    const bool bVertical = event.GetEventObject() == m_pVScroll;
    const wxEventType t = event.GetEventType();
    PreviewScroll e = PreviewScroll::End;
    if (t == wxEVT_SCROLL_LINEUP)
        e = PreviewScroll::LineUp;
    else if (t == wxEVT_SCROLL_LINEDOWN)
        e = PreviewScroll::LineDown;
    else if (t == wxEVT_SCROLL_PAGEUP)
        e = PreviewScroll::PageUp;
    else if (t == wxEVT_SCROLL_PAGEDOWN)
        e = PreviewScroll::PageDown;
    else if (t == wxEVT_SCROLL_THUMBTRACK || t == wxEVT_SCROLL_THUMBRELEASE)
        e = PreviewScroll::Thumb;
    else if (t == wxEVT_SCROLL_TOP)
        e = PreviewScroll::Top;
    else if (t == wxEVT_SCROLL_BOTTOM)
        e = PreviewScroll::Bottom;
    // The toolkit's position counts from 0, so the minimum of the bar is added to get back to the
    // preview's own range.
    const CPreviewScrollBar& bar = bVertical ? m_pShell->Preview().m_vScroll : m_pShell->Preview().m_hScroll;
    m_pShell->Preview().OnScroll(bVertical, e, event.GetPosition() + bar.m_iMin);
    AfterEvent();
}

// The dialog sees each key here before the focused control does; Skip lets the control have it.
void CGearBuilderDialog::OnCharHook(wxKeyEvent& event)
{
    const int iKey = event.GetKeyCode();
    const int iFocus = FocusedControl();
    if (iKey == WXK_ESCAPE || iKey == WXK_RETURN || iKey == WXK_NUMPAD_ENTER)
    {
        // The filter box gets the first say over Escape and Enter. If it takes the key, the dialog
        // stays open and the filter may be emptied; if not, the key goes on to the rules below.
        if (iFocus == IDC_GB_FILTER)
        {
            bool bEmpty = false;
            if (CGBuilderFilterEdit::PreTranslateKeyDown(iKey == WXK_ESCAPE ? CGBuilderFilterEdit::KEY_ESCAPE
                                                                            : CGBuilderFilterEdit::KEY_ENTER,
                                                         m_pShell->GetForm().GetText(IDC_GB_FILTER), &bEmpty))
            {
                if (bEmpty)
                {
                    // Emptying goes through the same call as typing, so the file list is filtered
                    // anew.
                    m_pShell->OnUserTyped(IDC_GB_FILTER, wxString());
                    AfterEvent();
                }
                return;
            }
        }
        // Enter makes a new line in the notes and presses a focused button. Elsewhere it closes
        // the builder, as Escape does.
        if (iKey != WXK_ESCAPE && (iFocus == IDC_GB_NOTES || dynamic_cast<wxButton*>(wxWindow::FindFocus())))
        {
            event.Skip();
            return;
        }
        TryClose();
        return;
    }
    if (m_pShell->OnKeyDown(iKey, event.ControlDown(), iFocus))
    {
        AfterEvent();
        return;
    }
    event.Skip();
}

// Returns false when the shell refuses to close; the windows are refreshed then, since the shell
// may have changed the form on the way. A dialog shown without a modal loop is hidden, not
// destroyed.
bool CGearBuilderDialog::TryClose()
{
    if (!m_pShell->OnClose())
    {
        AfterEvent();
        return false;
    }
    if (IsModal())
        EndModal(wxID_OK);
    else
        Hide();
    return true;
}

void CGearBuilderDialog::OnCloseWindow(wxCloseEvent& event)
{
    // A close that can't be vetoed, as when the system shuts down, goes ahead even if the shell
    // refused.
    if (!TryClose() && event.CanVeto())
        event.Veto();
}

void CGearBuilderDialog::ShowZoomMenu()
{
    wxMenu menu;
    const int iChecked = m_pShell->GetCheckedZoomCommand();
    // The screen's scale is handed over as a factor: 144 dpi gives 1.5.
    const auto items = m_pShell->GetZoomMenu(m_pShell->Preview().m_iDpiX / 96.0);
    for (const CZoomMenuItem& item : items)
    {
        if (item.m_iCommand == 0)
            menu.AppendSeparator();
        else
            menu.AppendCheckItem(item.m_iCommand, item.m_sText)->Check(item.m_iCommand == iChecked);
    }
    wxButton* pButton = m_pPreview->GetZoomButton();
    // The button lies inside the preview panel, so its lower left corner goes through screen
    // coordinates to become a point of the dialog, where the menu opens.
    const wxPoint pt = ScreenToClient(pButton->ClientToScreen(wxPoint(0, pButton->GetSize().y)));
    const int iChosen = GetPopupMenuSelectionFromUser(menu, pt);
    // Leaving the menu without a choice gives an id that matches no item, so the zoom stays as it
    // was.
    for (const CZoomMenuItem& item : items)
        if (item.m_iCommand != 0 && item.m_iCommand == iChosen)
            m_pShell->SetDocZooming(item.m_iValue);
    AfterEvent();
}
