// The builder's shell without its window: the item under edit, tabs and their help pages, the
// shared change handler, and the file list with its filter.
#include "gear_builder/GearBuilder.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"

#include <climits>

// Holds the builder's state in a form model and a file list, so it runs without a window. Typed
// text enters through OnUserEditText and program text through SetEditText; both send the filter
// box to OnChangeFilterEdit and the shared controls to OnControlChanged, which sets m_bModified.
// That flag later decides whether a filter change first offers to save. Tab changes end in
// OnSelchangeTabs, which also publishes the help page through m_pCurrentHelpPage. The free
// functions supply list entries and conversions.
wxString GetTabHelpPage(int iTab)
{
    switch (iTab)
    {
    case GBTAB_GENERAL: return "gb_general.php";
    case GBTAB_GRAPHICS: return "gb_graphics.php";
    case GBTAB_CONNECTIONS: return "gb_connections.php";
    case GBTAB_ROPES: return "gb_ropes.php";
    case GBTAB_FORCES: return "gb_forces.php";
    default: return wxString();
    }
}

// Admin has a focus control here, while GetTabHelpPage gives it the empty default.
int GetTabFocusControl(int iTab)
{
    switch (iTab)
    {
    case GBTAB_GENERAL: return IDC_GB_NAME;
    case GBTAB_GRAPHICS: return IDC_GB_LOAD_MAIN_IMAGE;
    case GBTAB_CONNECTIONS: return IDC_GB_ADD_CONNECTION;
    case GBTAB_ROPES: return IDC_GB_TO_ROPE;
    case GBTAB_FORCES: return IDC_GB_ANCHOR;
    case GBTAB_ADMIN: return IDC_GB_IND_GENERAL;
    default: return IDC_GB_NONE;
    }
}

const std::vector<wxString>& GetRotationAnchorEntries()
{
    static const std::vector<wxString> v = {
        "Keep the center point stationary when rotating", "Keep the opposite handle stationary when rotating",
        "Keep the left side stationary when rotating", "Keep the right side stationary when rotating"};
    return v;
}

const std::vector<wxString>& GetSizingAnchorEntries()
{
    static const std::vector<wxString> v = {
        "Keep the center point stationary when sizing", "Keep the opposite handle stationary when sizing",
        "Keep the left side stationary when sizing", "Keep the right side stationary when sizing"};
    return v;
}

const std::vector<wxString>& GetSoundEntries()
{
    static const std::vector<wxString> v = {"None", "Chain", "Click", "Hose", "Iron", "Rope"};
    return v;
}

const std::vector<wxString>& GetShiftEntries()
{
    static const std::vector<wxString> v = {"None", "Up", "Down", "Left", "Right", "Inward"};
    return v;
}

namespace {
// Runs parallel to GetSoundEntries: entry 1, "Chain", is SOUND_CHAIN. A sound added or moved in
// one list must change in the other.
constexpr int kSoundOfEntry[] = {SOUND_NONE, SOUND_CHAIN, SOUND_CLICK, SOUND_HOSE, SOUND_IRON, SOUND_ROPE};
}

// An index outside the table, such as -1 for no selection or 6, gives -1.
int GetSoundOfEntry(int iEntry)
{
    return iEntry >= 0 && iEntry < static_cast<int>(std::size(kSoundOfEntry)) ? kSoundOfEntry[iEntry] : -1;
}

int GetEntryOfSound(int iSound)
{
    for (int i = 0; i < static_cast<int>(std::size(kSoundOfEntry)); ++i)
        if (kSoundOfEntry[i] == iSound)
            return i;
    return -1;
}

// Reads leading digits after optional blanks and one sign, and ignores the rest: "  -12abc" gives
// -12, while "abc" and an empty text give 0. Numbers too large for an int stop at its limits.
int ReadWholeNumber(const wxString& sText)
{
    size_t i = 0;
    const size_t n = sText.length();
    while (i < n && (sText[i] == ' ' || sText[i] == '\t' || sText[i] == '\r' || sText[i] == '\n'))
        ++i;
    bool bNegative = false;
    if (i < n && (sText[i] == '-' || sText[i] == '+'))
    {
        bNegative = sText[i] == '-';
        ++i;
    }
    long long v = 0;
    for (; i < n && sText[i] >= '0' && sText[i] <= '9'; ++i)
    {
        v = v * 10 + (sText[i].GetValue() - '0');
        // The cap is one above INT_MAX so that -2147483648 can still be reached. Capping at each
        // digit also keeps the next multiplication well inside long long, however many digits
        // follow.
        if (v > static_cast<long long>(INT_MAX) + 1)
            v = static_cast<long long>(INT_MAX) + 1;
    }
    if (bNegative)
        v = -v;
    // Only the positive side needs this, because the cap negated is exactly INT_MIN.
    if (v > INT_MAX)
        v = INT_MAX;
    return static_cast<int>(v);
}

// Without a caller's string the builder points at its own, so later writes need no null check. A
// caller's string must outlive the builder, whose destructor clears it.
CGearBuilder::CGearBuilder(wxString* pCurrentHelpPage)
    : m_pCurrentHelpPage(pCurrentHelpPage ? pCurrentHelpPage : &m_sOwnHelpPage)
{
    m_bHasAdminTab = IsIndustryAdminOn();
    // Taking Admin's own index as the count leaves that tab out, and SelectTab then refuses it.
    m_form.m_iTabCount = m_bHasAdminTab ? GBTAB_COUNT : GBTAB_ADMIN;
    *m_pCurrentHelpPage = GetTabHelpPage(GBTAB_GENERAL);
    m_pTool = std::make_unique<CAddin>(nullptr, wxString(), true);
    // The force boxes start in the units the program shows forces in; each keeps its own after.
    for (int id : {IDC_GB_WEIGHT, IDC_GB_STRENGTH, IDC_GB_PULLING})
    {
        CFormControl& c = m_form.Control(id);
        c.m_iUnits = CToskerMath::GetDisplayUnits();
        c.m_dValue = 0.0;
        c.ShowWeight();
    }
}

CGearBuilder::~CGearBuilder() { *m_pCurrentHelpPage = wxString(); }

// Takes ownership and destroys the gear held before, so pointers to that one must not be kept
// across the call.
void CGearBuilder::SetTool(std::unique_ptr<CAddin> pTool) { m_pTool = std::move(pTool); }

void CGearBuilder::ResetEditState()
{
    m_bModified = false;
    m_bLoading = false;
    m_sFilename.clear();
    m_iGearLinkspotSelected = -1;
}

// Reads the frame's setting afresh, unlike m_bHasAdminTab, which is fixed at construction. Without
// a frame the answer is no.
bool CGearBuilder::IsIndustryAdminOn() const
{
    const CMainFrame* pFrame = GetMainFrame();
    return pFrame && pFrame->m_bEnableIndustryAdmin;
}

// A bad index is reported and the current tab stays, but its controls and help page are still
// refreshed.
void CGearBuilder::SelectTab(int iTab)
{
    if (iTab < 0 || iTab >= m_form.m_iTabCount)
        PostAssertion("ASSERT() failed.");
    else
        m_form.m_iCurrentTab = iTab;
    OnSelchangeTabs();
}

void CGearBuilder::OnSelchangeTabs()
{
    ShowHideControls(-1);
    const int t = m_form.m_iCurrentTab;
    if (t >= GBTAB_GENERAL && t <= GBTAB_ADMIN)
    {
        if (t == GBTAB_ADMIN && !IsIndustryAdminOn())
            PostAssertion("ASSERT() failed.");
        *m_pCurrentHelpPage = GetTabHelpPage(t);
        m_form.Focus(GetTabFocusControl(t), false);
    }
    else
        PostMsg(false, "Unhandled case (GetCurSel())", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
    m_form.SetText(IDC_GB_INSTRUCTIONS, wxString());
}

void CGearBuilder::OnControlChanged()
{
    m_bModified = true;
    ShowHideControls(-1);
}

void CGearBuilder::SetEditText(int iId, const wxString& sText)
{
    CFormControl& c = m_form.Control(iId);
    // Setting the same text again is no change, so it neither marks the gear as modified nor
    // filters the list.
    if (c.m_sText == sText)
        return;
    // A text set by the program is no typing of the user's.
    const bool bEdited = c.m_bTextEdited;
    c.m_sText = sText;
    c.m_bTextEdited = bEdited;
    // While m_iFilling is above zero, boxes take their texts without running the change handlers.
    if (m_iFilling > 0)
        return;
    if (iId == IDC_GB_FILTER)
        OnChangeFilterEdit();
    else if (IsSharedChangeControl(iId))
        OnControlChanged();
}

// The value goes in first because FormatWeight makes the text from the control. It is kept even
// when the text comes out the same and SetEditText returns early.
void CGearBuilder::SetWeightValue(int iId, double dNewtons)
{
    CFormControl& c = m_form.Control(iId);
    c.m_dValue = dNewtons;
    SetEditText(iId, c.FormatWeight());
}

void CGearBuilder::OnUserEditText(int iId, const wxString& sText)
{
    CFormControl& c = m_form.Control(iId);
    if (c.m_sText == sText)
        return;
    c.TypeText(sText);
    if (iId == IDC_GB_FILTER)
        OnChangeFilterEdit();
    else if (IsSharedChangeControl(iId))
        OnControlChanged();
}

// The tab is selected before the focus moves, as selecting it sets a focus of its own. The result
// is always true.
bool CGearBuilder::ShowError(int iTab, int iControl, const wxString& sMessage)
{
    SelectTab(iTab);
    m_form.Focus(iControl, true);
    KvMessageBox(sMessage, MB_OK | MB_ICONWARNING);
    return true;
}

// --- File list and filter ---------------------------------------------------------------------

void CGearBuilder::UpdateFileCountText() { m_form.SetText(IDC_GB_FILE_COUNT, m_fileList.GetFileCountText()); }

bool CGearBuilder::FilenameListAdd(const wxString& sName, bool bCheckDuplicate)
{
    const bool bAdded = m_fileList.FilenameListAdd(sName, bCheckDuplicate);
    if (bAdded)
        UpdateFileCountText();
    return bAdded;
}

bool CGearBuilder::FilenameListRemove(const wxString& sName)
{
    const bool bRemoved = m_fileList.FilenameListRemove(sName);
    UpdateFileCountText();
    return bRemoved;
}

void CGearBuilder::FilterFilenameList(const wxString& sFilter)
{
    m_fileList.FilterFilenameList(sFilter);
    UpdateFileCountText();
    ShowHideControls(-1);
}

void CGearBuilder::OnChangeFilterEdit()
{
    // Unsaved edits are offered for saving before the list changes under them.
    if (m_bModified)
        SaveChangesPrompt();
    FilterFilenameList(m_form.GetText(IDC_GB_FILTER));
    // Selects the open file again if the filter still shows it; otherwise nothing is selected
    // here. The file is not reopened.
    const int i = m_fileList.FindPrefix(m_sFilename);
    if (i >= 0 && !m_fileList.SetSelection(i))
        PostAssertion("ASSERT() failed.");
}

// Going through SetEditText runs the filter handler; a box already empty only gets the focus.
void CGearBuilder::OnClearFilterButton()
{
    SetEditText(IDC_GB_FILTER, wxString());
    m_form.Focus(IDC_GB_FILTER, false);
}

void CGearBuilder::OnSelchangeFileList(int iIndex)
{
    m_fileList.SetSelection(iIndex);
    // The buttons follow the selection the list reports back, not the index passed in.
    const bool bSelected = m_fileList.GetSelection() >= 0;
    for (int id : {IDC_GB_DELETE, IDC_GB_RENAME, IDC_GB_SAVE, IDC_GB_SAVE_AS})
        m_form.Enable(id, bSelected);
    if (bSelected)
        OnFileOpen(m_fileList.GetSelectedFilename());
    ShowHideControls(-1);
}

void CGearBuilder::OnFolderButton()
{
    const wxString sFolder = CAddin::GetAddinFolder();
    CHelpers::OpenFile(sFolder,
                       {.bPostReport = true, .bShowBox = true});
}

// Hands on the result of ReadFolder; the count text is refreshed whatever it is.
bool CGearBuilder::FillFileListFromFolder()
{
    const bool bLimit = m_fileList.ReadFolder(CAddin::GetAddinFolder());
    UpdateFileCountText();
    return bLimit;
}
