// The Gear Manager's rows, filters, lists, moves, warnings and preview.
#include "gear_library/GearManager.h"
#include "items/FrameRequests.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "foundation/Prefs.h"
#include "gear_library/GearArray.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "rendering/Graphics.h"

#include <wx/tokenzr.h>

#include <algorithm>

namespace {
const char* const kHelpPage = "gear_manager.php";
// PassesCategory wants at least one bit in common with this mask, so under All Gear a row whose
// industries share no bit with it shows in neither list.
constexpr unsigned kAllIndustries = 0x157;
constexpr int kIconSide = 22;
constexpr int kAddinIconID = 335;
constexpr int kMaxAddFailures = 5;

const char* const kComboSetting = "Gear Manager-Industry Combo";
const char* const kReloadSetting = "Gear Manager-Reload on Close";
const char* const kAskedSetting = "Asked About Theatrical and Fire";

// Holds the wait cursor for one refill.
struct CWaitCursor
{
    // Tied to a scope, so the cursor is given back on every way out of the refill.
    CWaitCursor() { BeginWaitCursor(); }
    ~CWaitCursor() { EndWaitCursor(); }
};

// While the Gear Manager is open the status bar's memory pane stands still, greyed.
void SetGearManagerOpen(CMainFrame& frame, bool bOpen)
{
    frame.m_bGearManagerOpen = bOpen ? 1 : 0;
    frame.UpdateMemoryStatus();
}
}

bool GearManagerList::HasSelection() const
{
    return std::find(m_vSelected.begin(), m_vSelected.end(), true) != m_vSelected.end();
}

// Turns list positions into indexes into m_vGearList. With m_vRows {4, 7, 9} and the last two
// entries selected the answer is {7, 9}. These indexes stay good when the lists are refilled,
// which positions do not.
std::vector<int> GearManagerList::SelectedRows() const
{
    std::vector<int> v;
    for (size_t i = 0; i < m_vRows.size() && i < m_vSelected.size(); ++i)
        if (m_vSelected[i])
            v.push_back(m_vRows[i]);
    return v;
}

const std::vector<GearManagerCategory>& CGearManager::GetCategories()
{
    // The position in this table is what m_iCategory holds and OnClose stores in the settings, so
    // moving or inserting an entry changes what a stored number selects. Entry 0 must stay the one
    // that shows everything, because it is the fallback for an index out of range.
    static const std::vector<GearManagerCategory> kCategories = {
        {.m_pszText = "All Gear", .m_uiIndustryMask = kAllIndustries, .m_bSeparatorAfter = true},
        {.m_pszText = "Anchors", .m_uiCategoryMask = GEARCAT_ANCHORS, .m_uiIndustryMask = kAllIndustries},
        {.m_pszText = "Connectors", .m_uiCategoryMask = GEARCAT_CONNECTORS, .m_uiIndustryMask = kAllIndustries},
        {.m_pszText = "Descending Devices",
         .m_uiCategoryMask = GEARCAT_DESCENDING_DEVICES,
         .m_uiIndustryMask = kAllIndustries},
        {.m_pszText = "Firefighting Gear",
         .m_uiCategoryMask = GEARCAT_FIREFIGHTING,
         .m_uiIndustryMask = INDUSTRY_FIREFIGHTING,
         .m_bOr = true},
        {.m_pszText = "Industrial Gear", .m_uiIndustryMask = INDUSTRY_INDUSTRIAL},
        {.m_pszText = "Knots and Ropes",
         .m_uiCategoryMask = GEARCAT_KNOTS_AND_ROPES,
         .m_uiIndustryMask = kAllIndustries},
        {.m_pszText = "Loads", .m_uiCategoryMask = GEARCAT_LOADS, .m_uiIndustryMask = kAllIndustries},
        {.m_pszText = "People", .m_uiCategoryMask = GEARCAT_PEOPLE, .m_uiIndustryMask = kAllIndustries},
        {.m_pszText = "Pulleys", .m_uiCategoryMask = GEARCAT_PULLEYS, .m_uiIndustryMask = kAllIndustries},
        {.m_pszText = "Ratchets", .m_uiCategoryMask = GEARCAT_RATCHETS, .m_uiIndustryMask = kAllIndustries},
        {.m_pszText = "Theatrical Gear", .m_uiIndustryMask = INDUSTRY_THEATRICAL},
        {.m_pszText = "Other",
         .m_uiCategoryMask = GEARCAT_OTHER,
         .m_uiIndustryMask = kAllIndustries,
         .m_bSeparatorAfter = true},
        {.m_pszText = "User Created Gear", .m_uiIndustryMask = kAllIndustries, .m_bUserCreatedOnly = true},
    };
    return kCategories;
}

// Borrows the frame's help page: the old URL is kept here and put back by the destructor. The open
// state set here is ended by OnClose instead. With a null frame nothing is changed. The
// preferences are held by reference and must outlive the manager.
CGearManager::CGearManager(CMainFrame* pFrame, CPrefs& prefs) : m_pFrame(pFrame), m_prefs(prefs)
{
    if (PostMsg(m_pFrame != nullptr, "m_pFrame is null.", "m_pFrame is null.", POSTMSG_BETA, "", true))
        return;
    m_sSavedHelpURL = m_pFrame->m_sCurrentHelpURL;
    m_pFrame->m_sCurrentHelpURL = kHelpPage;
    SetGearManagerOpen(*m_pFrame, true);
}

CGearManager::~CGearManager()
{
    if (m_pFrame)
        m_pFrame->m_sCurrentHelpURL = m_sSavedHelpURL;
}

// Call this before OnLoadGear, so that the first fill already uses the stored category.
void CGearManager::OnInitDialog()
{
    if (PostMsg(m_pFrame != nullptr, "m_pFrame is null.", "m_pFrame is null.", POSTMSG_BETA, "", true))
        return;
    CSettingsStore& s = GetSettings();
    const int iCombo = s.GetInt("Settings", kComboSetting, 0);
    // The table may have changed since the number was stored, so one that fits no entry falls back
    // to 0.
    m_iCategory = iCombo >= 0 && iCombo < static_cast<int>(GetCategories().size()) ? iCombo : 0;
    m_bReloadOnClose = s.GetInt("Settings", kReloadSetting, 0) != 0;
    // The flag is used up once read; from here on m_bReloadOnClose carries the request, and the
    // next opening starts without it.
    s.SetInt("Settings", kReloadSetting, 0);
}

// The order matters: the questions go through the loaded rows, and the lists are filled last so
// that they show the answers. A repeated call does nothing, and without a frame nothing is loaded.
void CGearManager::OnLoadGear(CGraphics* pGraphics)
{
    if (m_bGearLoaded || !m_pFrame)
        return;
    LoadAllGearItems(pGraphics);
    AskFirstRunQuestions();
    RefreshLists();
    m_bGearLoaded = true;
}

// Builds a temporary catalogue, copies or moves what the manager needs out of each item into a
// row, then deletes the items. It uses m_pFrame unchecked; OnLoadGear makes that check. Row
// indexes held from an earlier load mean nothing afterwards.
void CGearManager::LoadAllGearItems(CGraphics* pGraphics)
{
    m_pFrame->SetStatusBarText("Loading all gear...", false, false, wxString(), false);
    // The catalogue's progress texts leave the message bar alone meanwhile.
    m_pFrame->m_bMessageBarLocked = 1;
    CGearArray gear;
    gear.FillAllGear(pGraphics);
    m_pFrame->m_bMessageBarLocked = 0;
    m_pFrame->ClearStatusBarText(true);

    const int n = static_cast<int>(gear.m_vAllGear.size());
    // Warns only in the last 30 counts below the limit, from MAX_GEAR_IN_GEAR_MANAGER - 30 to one
    // below it; at the limit itself this message no longer appears.
    if (n >= MAX_GEAR_IN_GEAR_MANAGER - 30 && n < MAX_GEAR_IN_GEAR_MANAGER)
        KvMessageBox(wxString::Format("The maximum number of items that can be loaded into the Gear Manager is "
                                      "approaching its maximum.\n\nYou can limit the number of items by removing "
                                      "*.kqd files from the \"%s\" folder.",
                                      CAddin::GetAddinFolder()),
                     MB_OK | MB_ICONINFORMATION);

    m_vGearList.clear();
    m_vGearList.reserve(gear.m_vAllGear.size());
    for (CTool* pTool : gear.m_vAllGear)
    {
        if (PostMsg(pTool != nullptr, "pTool is invalid", "", POSTMSG_BETA, "", false))
            continue;
        GearListEntry row;
        row.m_sName = pTool->IsRope() ? pTool->GetShortName(true) : pTool->GetName(true);
        // Lower case on this side and in FillGearList's words makes the search ignore case, since
        // Contains compares exactly. The two Trim calls cut the right end and then the left.
        row.m_sSearchText = (pTool->GetName(true) + " " + pTool->m_sKeywords).Lower().Trim().Trim(false);
        row.m_iIndustries = static_cast<int>(pTool->m_uiIndustries);
        row.m_iCategories = static_cast<int>(pTool->m_uiGearCategories);
        if (!pTool->m_bmpIcon.IsEmpty())
        {
            row.m_icon = pTool->m_bmpIcon.ToImage();
            // Only a valid image of another size is scaled; an item without an icon leaves the
            // row's image empty.
            if (row.m_icon.IsOk() && (row.m_icon.GetWidth() != kIconSide || row.m_icon.GetHeight() != kIconSide))
                row.m_icon.Rescale(kIconSide, kIconSide, wxIMAGE_QUALITY_HIGH);
        }
        row.m_iIconID = pTool->m_iBuiltInIconImageResourceID;
        row.m_bUsedByDefault = pTool->m_bMightUseByDefault;
        // Built-in kinds keep an empty file name and are told apart by their icon id, while gear
        // files need the name as well. The preferences are always asked with both values.
        if (pTool->IsAddin())
            row.m_sFileName = pTool->GetGearFilename();
        // The image is moved, not copied, so the item has none from here on. Shared ownership lets
        // rows be copied without copying the bitmap, and keeps it alive after DeleteAll.
        if (pTool->m_pD2dMainImage)
            row.m_pMainImage = std::shared_ptr<CBitmap>(std::move(pTool->m_pD2dMainImage));
        m_vGearList.push_back(std::move(row));
    }
    // Comes after the loop because the rows read from the items until then; no row keeps a pointer
    // to an item.
    gear.DeleteAll();
}

void CGearManager::AskFirstRunQuestions()
{
    CSettingsStore& s = GetSettings();
    if (s.GetInt("Settings", kAskedSetting, 0) != 0)
        return;
    const bool bTheatrical =
        KvMessageBox("Would you like to flag all of the theatrical gear (e.g., circus performers) as \"gear that you "
                     "don't use\" to reduce clutter?\n\n(You can enable/disable individual pieces of gear in the Gear "
                     "Manager.)",
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
    const bool bFire =
        KvMessageBox("In addition to rigging, Kelvane allows you to create top-view firefighting illustrations. \n\n"
                     "Would you like to flag the firefighting equipment as \"gear that you don't use\" to reduce "
                     "clutter?\n\n(You can enable/disable individual pieces of gear in the Gear Manager.)",
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
    // Recorded whatever the answers were, so two times No also counts as asked.
    s.SetInt("Settings", kAskedSetting, 1);
    // The industries are compared as a whole, not by bit: gear that serves theatrical and one more
    // industry stays as it was, and only gear made for that single industry is flagged.
    for (const GearListEntry& row : m_vGearList)
        if ((bTheatrical && row.m_iIndustries == INDUSTRY_THEATRICAL) ||
            (bFire && row.m_iIndustries == INDUSTRY_FIREFIGHTING))
            m_prefs.SetGearLoading(row.m_iIconID, row.m_sFileName, GEAR_LOADING_UNUSED);
}

// Takes the index unchecked; FillGearList reports one out of range and uses entry 0, and
// GetListTitle falls back the same way.
void CGearManager::SetCategory(int iIndex)
{
    m_iCategory = iIndex;
    RefreshLists();
}

void CGearManager::SetFilter(const wxString& sFilter)
{
    // A refill drops the selections and the preview, so an unchanged text must not cause one.
    if (sFilter == m_sFilter)
        return;
    m_sFilter = sFilter;
    RefreshLists();
}

bool CGearManager::PassesCategory(const GearListEntry& row, int iCategory)
{
    const auto& categories = GetCategories();
    if (iCategory < 0 || iCategory >= static_cast<int>(categories.size()))
        iCategory = 0;
    const GearManagerCategory& c = categories[iCategory];
    const unsigned uIndustries = static_cast<unsigned>(row.m_iIndustries);
    const unsigned uCategories = static_cast<unsigned>(row.m_iCategories);
    bool bPass = false;
    // With m_bOr one match is enough: a row carrying only the firefighting category bit passes
    // Firefighting Gear even if its industries lack the firefighting bit. Otherwise the industry
    // must match, and the category too unless its mask is 0, as for Industrial Gear, where the
    // industry alone decides.
    if (c.m_bOr)
        bPass = (uIndustries & c.m_uiIndustryMask) != 0 || (uCategories & c.m_uiCategoryMask) != 0;
    else
        bPass = (uIndustries & c.m_uiIndustryMask) != 0 &&
                (c.m_uiCategoryMask == 0 || (uCategories & c.m_uiCategoryMask) != 0);
    // Narrows a row that has already passed: it must come from a gear file, and the file name must
    // not contain "QPX-".
    if (bPass && c.m_bUserCreatedOnly)
        bPass = row.m_iIconID == kAddinIconID && !row.m_sFileName.Contains("QPX-");
    return bPass;
}

// The row's own default goes along for gear the user has made no choice about. An index outside
// the rows counts as not used.
bool CGearManager::IsRowUsed(int iRow)
{
    if (iRow < 0 || iRow >= static_cast<int>(m_vGearList.size()))
        return false;
    const GearListEntry& row = m_vGearList[iRow];
    return m_prefs.IsGearUsed(row.m_iIconID, row.m_sFileName, row.m_bUsedByDefault);
}

// Rebuilds one list from m_vGearList: the category and the used state decide whether a row belongs
// to it, then the filter decides whether it shows. Selection, focus and preview are lost, so
// callers that want rows selected do it afterwards.
void CGearManager::FillGearList(GearManagerList& list, bool bUsedList)
{
    if (m_iPreviewIndex != -1)
        m_iPreviewIndex = -1;
    list.m_vRows.clear();
    list.m_vSelected.clear();
    list.m_iFocus = -1;
    int iCategory = m_iCategory;
    if (iCategory < 0 || iCategory >= static_cast<int>(GetCategories().size()))
    {
        PostMsg(false, "Unhandled case (iMenuItem)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
        iCategory = 0;
    }
    std::vector<wxString> vWords;
    // wxTOKEN_STRTOK skips empty tokens, so extra blanks do no harm: "Red  Pul" gives "red" and
    // "pul". A row must contain both, in any order and also inside longer words. An empty filter
    // gives no words, and all_of over none is true, so every row matches.
    wxStringTokenizer tok(m_sFilter.Lower(), " ", wxTOKEN_STRTOK);
    while (tok.HasMoreTokens())
        vWords.push_back(tok.GetNextToken());

    int nFiltered = 0;
    for (int i = 0; i < static_cast<int>(m_vGearList.size()); ++i)
    {
        const GearListEntry& row = m_vGearList[i];
        if (!PassesCategory(row, iCategory) || IsRowUsed(i) != bUsedList)
            continue;
        const bool bMatches = std::all_of(vWords.begin(), vWords.end(),
                                          [&](const wxString& w) { return row.m_sSearchText.Contains(w); });
        if (!bMatches)
        {
            // Counts only rows that belong to this list and category and were hidden by the text;
            // rows dropped by the test above are not part of the figure.
            ++nFiltered;
            continue;
        }
        list.m_vRows.push_back(i);
    }
    // m_vSelected must stay as long as m_vRows, entry for entry, since the selection is read by
    // position.
    list.m_vSelected.assign(list.m_vRows.size(), false);
    list.m_nDisplayed = static_cast<int>(list.m_vRows.size());
    list.m_nFiltered = nFiltered;
}

// Gives the tail of a status line. With 12 rows shown and 1 hidden the line reads "Displaying 12
// items (1 was filtered)"; without a filter text the tail is empty.
wxString CGearManager::GetFilteredText(int nFiltered) const
{
    if (m_sFilter.empty())
        return wxString();
    if (nFiltered == 0)
        return " (none were filtered)";
    return wxString::Format(" (%d %s filtered)", nFiltered, nFiltered == 1 ? "was" : "were");
}

wxString CGearManager::GetListTitle(bool bUsedList) const
{
    const auto& categories = GetCategories();
    const int i = m_iCategory >= 0 && m_iCategory < static_cast<int>(categories.size()) ? m_iCategory : 0;
    // Only the first letter stays a capital: "Knots and Ropes" becomes "Knots and ropes that you
    // might use:".
    wxString s = wxString(categories[i].m_pszText).Lower();
    if (!s.empty())
        s[0] = wxToupper(s[0]);
    return wxString::Format("%s that you %s use:", s, bUsedList ? "might" : "don't");
}

void CGearManager::UpdateUnusedListStatus()
{
    FillGearList(m_listUnused, false);
    m_listUnused.m_sTitle = GetListTitle(false);
    m_listUnused.m_sStatus = wxString::Format("Displaying %d item%s", m_listUnused.m_nDisplayed,
                                              m_listUnused.m_nDisplayed == 1 ? "" : "s");
    // The left list leaves the tail out when nothing was hidden; the right list adds it in any
    // case and so can say "(none were filtered)".
    if (m_listUnused.m_nFiltered > 0)
        m_listUnused.m_sStatus += GetFilteredText(m_listUnused.m_nFiltered);
}

void CGearManager::UpdateUsedListStatus()
{
    FillGearList(m_listUsed, true);
    m_listUsed.m_sTitle = GetListTitle(true);
    m_listUsed.m_sStatus = wxString::Format("Displaying %d item%s", m_listUsed.m_nDisplayed,
                                            m_listUsed.m_nDisplayed == 1 ? "" : "s") +
                           GetFilteredText(m_listUsed.m_nFiltered);
    // The limit applies to all used gear, so the count ignores category and filter and can be
    // higher than the number displayed.
    m_sUsedWarning = GetUsedWarningText(CountUsedRows(), &m_iWarningIcon);
}

// The tests run from the highest count down, so each branch can rely on the ones before it. The
// approaching text covers the 19 counts from MAX_GEAR_IN_GEAR_PANES - 19 to one below the maximum;
// lower counts give an empty text and GM_ICON_NONE.
wxString CGearManager::GetUsedWarningText(int n, int* piIcon)
{
    int iIcon = GM_ICON_NONE;
    wxString s;
    if (n > MAX_GEAR_IN_GEAR_PANES)
    {
        s = wxString::Format("The number of items used (%d) has exceeded the maximum (%d).", n, MAX_GEAR_IN_GEAR_PANES);
        iIcon = GM_ICON_EXCEEDED;
    }
    else if (n == MAX_GEAR_IN_GEAR_PANES)
    {
        s = wxString::Format("The maximum number of items (%d) has been selected for use.", MAX_GEAR_IN_GEAR_PANES);
        iIcon = GM_ICON_NEAR;
    }
    else if (n > MAX_GEAR_IN_GEAR_PANES - 20)
    {
        s = wxString::Format("The number of used items (%d) is approaching the maximum (%d).", n,
                             MAX_GEAR_IN_GEAR_PANES);
        iIcon = GM_ICON_NEAR;
    }
    // The icon is optional; a caller that wants only the text may pass null.
    if (piIcon)
        *piIcon = iIcon;
    return s;
}

int CGearManager::CountUsedRows()
{
    int n = 0;
    for (int i = 0; i < static_cast<int>(m_vGearList.size()); ++i)
        if (IsRowUsed(i))
            ++n;
    return n;
}

// Both lists are refilled together because a moved row leaves one and joins the other.
void CGearManager::RefreshLists()
{
    CWaitCursor wait;
    UpdateUnusedListStatus();
    UpdateUsedListStatus();
}

void CGearManager::Add()
{
    // Taken as a copy of row indexes before anything moves, because RefreshLists clears the
    // selection it comes from.
    const std::vector<int> vSelected = m_listUnused.SelectedRows();
    std::vector<int> vMoved;
    int nFailures = 0;
    bool bHandled = false;
    for (int iRow : vSelected)
    {
        if (nFailures >= kMaxAddFailures)
            break;
        const GearListEntry& row = m_vGearList[iRow];
        m_prefs.SetGearLoading(row.m_iIconID, row.m_sFileName, GEAR_LOADING_USED);
        vMoved.push_back(iRow);
        bHandled = true;
        // Reads the choice back with a default of false, so a yes can only come from what was
        // stored, not from the row's own default. After kMaxAddFailures such misses the loop stops
        // and the remaining rows stay unmoved.
        if (!m_prefs.IsGearUsed(row.m_iIconID, row.m_sFileName, false))
        {
            ++nFailures;
            PostMsg(false,
                    wxString::Format("Couldn't add \"%s\" to the Used list (%d of %d max).", row.m_sFileName, nFailures,
                                     kMaxAddFailures),
                    "", POSTMSG_BETA, "", false);
        }
    }
    if (bHandled)
        m_bReloadOnClose = true;
    RefreshLists();
    // Must follow the refill, since only then are the rows in the Used list. One that did not get
    // there is in vMoved too, but SelectRows passes over it.
    SelectRows(GM_USED, vMoved);
}

void CGearManager::Remove()
{
    const std::vector<int> vSelected = m_listUsed.SelectedRows();
    for (int iRow : vSelected)
    {
        const GearListEntry& row = m_vGearList[iRow];
        m_prefs.SetGearLoading(row.m_iIconID, row.m_sFileName, GEAR_LOADING_UNUSED);
    }
    m_bReloadOnClose = true;
    RefreshLists();
    // The same row indexes now stand in the other list, so the user sees selected what was just
    // removed and can add it back at once.
    SelectRows(GM_UNUSED, vSelected);
}

void CGearManager::Defaults()
{
    if (KvMessageBox("Do you want to reset the gear you use to the defaults?", MB_YESNO | MB_ICONQUESTION) == IDYES)
    {
        // Changes only the preferences; the refill below asks them again for each row and so sorts
        // the gear anew.
        m_prefs.ResetGear();
        m_bReloadOnClose = true;
    }
    RefreshLists();
}

// Selects the rows now shown, so rows hidden by category or filter are not touched by a following
// Add or Remove. Focus and preview stay as they are.
void CGearManager::SelectAll(int iSide)
{
    GearManagerList& list = GetList(iSide);
    list.m_vSelected.assign(list.m_vRows.size(), true);
}

void CGearManager::UnselectAll(int iSide)
{
    GearManagerList& list = GetList(iSide);
    list.m_vSelected.assign(list.m_vRows.size(), false);
}

// Takes indexes into m_vGearList, not list positions, and ignores those the list does not show.
// With m_vRows {2, 5, 8} and vRows {8, 5}, the entries at 1 and 2 are selected, the focus goes to
// 1 and the preview to row 5: list order decides, not the order of vRows.
void CGearManager::SelectRows(int iSide, const std::vector<int>& vRows)
{
    GearManagerList& list = GetList(iSide);
    list.m_vSelected.assign(list.m_vRows.size(), false);
    list.m_iFocus = -1;
    for (size_t i = 0; i < list.m_vRows.size(); ++i)
        if (std::find(vRows.begin(), vRows.end(), list.m_vRows[i]) != vRows.end())
        {
            list.m_vSelected[i] = true;
            if (list.m_iFocus < 0)
            {
                // The focused entry is the one the preview shows.
                list.m_iFocus = static_cast<int>(i);
                m_iPreviewIndex = list.m_vRows[i];
            }
        }
}

// A drop moves the whole selection of the source list, just as the buttons do. One on the same
// list or outside both does nothing.
void CGearManager::Drop(int iFromSide, int iOnSide)
{
    if (iOnSide == iFromSide || (iOnSide != GM_UNUSED && iOnSide != GM_USED))
        return;
    if (iOnSide == GM_USED)
        Add();
    else
        Remove();
}

// Reads the lists as they are now, so the dialog has to ask again after each refill or change of
// selection. Controls without a rule are enabled.
bool CGearManager::IsEnabled(int iControl) const
{
    switch (iControl)
    {
    case IDC_GM_UNUSED_SELECT_ALL:
        return !m_listUnused.m_vRows.empty();
    case IDC_GM_USED_SELECT_ALL:
        return !m_listUsed.m_vRows.empty();
    case IDC_GM_UNUSED_UNSELECT_ALL:
    case IDC_GM_ADD:
        return m_listUnused.HasSelection();
    case IDC_GM_USED_UNSELECT_ALL:
    case IDC_GM_REMOVE:
        return m_listUsed.HasSelection();
    default:
        return true;
    }
}

// Delete works only from the Used list. Select all and unselect all are carried out here but leave
// the key unconsumed, while Delete and the filter keys consume it. Moving the focus to the filter
// is left to the dialog, and F3 needs neither Control nor a list focus.
GearManagerKeyAction CGearManager::OnKeyDown(int iKeyCode, bool bControl, int iFocusSide, bool* pbConsumed)
{
    bool bConsumed = false;
    GearManagerKeyAction action = GMKEY_NONE;
    const bool bInList = iFocusSide == GM_UNUSED || iFocusSide == GM_USED;
    if (iKeyCode == WXK_DELETE && iFocusSide == GM_USED)
    {
        Remove();
        action = GMKEY_REMOVE;
        bConsumed = true;
    }
    else if (bControl && (iKeyCode == 'A' || iKeyCode == 'a') && bInList)
    {
        SelectAll(iFocusSide);
        action = GMKEY_SELECT_ALL;
    }
    else if (bControl && (iKeyCode == 'U' || iKeyCode == 'u') && bInList)
    {
        UnselectAll(iFocusSide);
        action = GMKEY_UNSELECT_ALL;
    }
    else if ((bControl && (iKeyCode == 'F' || iKeyCode == 'f')) || iKeyCode == WXK_F3)
    {
        action = GMKEY_FOCUS_FILTER;
        bConsumed = true;
    }
    if (pbConsumed)
        *pbConsumed = bConsumed;
    return action;
}

// Stores any value, -1 for none included; PaintPreview checks the range before it uses the row.
void CGearManager::SetPreviewIndex(int iRow)
{
    if (iRow != m_iPreviewIndex)
        m_iPreviewIndex = iRow;
}

CRect CGearManager::GetPreviewImageRect(int iPreviewWidth, int iPreviewHeight, int iImageWidth, int iImageHeight)
{
    double w = iImageWidth;
    double h = iImageHeight;
    if (iImageWidth > 0 && iImageHeight > 0)
    {
        // The smaller ratio makes both sides fit, and only a ratio below 1 is applied. A 400 x 100
        // image in a 200 x 100 preview gives 0.5, so 200 x 50, and the 90 % below makes that 180 x
        // 45. An image with a zero side skips the division.
        const double e = std::min(static_cast<double>(iPreviewWidth) / iImageWidth,
                                  static_cast<double>(iPreviewHeight) / iImageHeight);
        if (e < 1.0)
        {
            w *= e;
            h *= e;
        }
    }
    const int iWidth = static_cast<int>(w * 0.9);
    const int iHeight = static_cast<int>(h * 0.9);
    const CPoint ptTopLeft = CGraphics::GetImageTopLeft(CPoint(iPreviewWidth / 2, iPreviewHeight / 2), iWidth,
                                                        iHeight, 0.0);
    return CRect(ptTopLeft.x, ptTopLeft.y, ptTopLeft.x + iWidth, ptTopLeft.y + iHeight);
}

void CGearManager::PaintPreview(CGraphics& g, int iWidth, int iHeight, unsigned long crBackground)
{
    g.BeginDrawing();
    g.Clear(static_cast<COLORREF>(crBackground));
    // Without a valid index only the background is painted; the "unavailable" text is for a row
    // that has no image to show.
    if (m_iPreviewIndex >= 0 && m_iPreviewIndex < static_cast<int>(m_vGearList.size()))
    {
        const GearListEntry& row = m_vGearList[m_iPreviewIndex];
        if (row.m_pMainImage && !row.m_pMainImage->IsEmpty())
        {
            const CRect rc = GetPreviewImageRect(iWidth, iHeight, row.m_pMainImage->GetWidth(),
                                                 row.m_pMainImage->GetHeight());
            g.DrawBitmap(row.m_pMainImage.get(), CPoint(rc.left, rc.top), rc.Width(), rc.Height(),
                         CPoint(iWidth / 2, iHeight / 2), 0.0, false, 1.0);
        }
        else
            g.DrawTextG("Preview\nunavailable", CPoint(iWidth / 2, iHeight / 2 - 15), 10, FONT_WEIGHT_NORMAL, 0.0,
                        RGB(0, 0, 0), ALIGNMENT_CENTER, nullptr, nullptr, false, "Arial");
    }
    g.EndDrawing();
}

void CGearManager::OnClose()
{
    // The choices reach the file now: the caller reloads the panes next, and a crash later
    // must not lose them.
    m_prefs.Write();
    // Stored as a table position, which OnInitDialog reads and checks at the next opening.
    GetSettings().SetInt("Settings", kComboSetting, m_iCategory);
    if (m_pFrame)
        SetGearManagerOpen(*m_pFrame, false);
}
