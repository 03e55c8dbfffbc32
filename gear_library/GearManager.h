#pragma once
// The Gear Manager's plain part: every item that exists (the built-in kinds and every gear file)
// as rows, split into the gear the user does not use and the gear the user might use, narrowed by
// a category entry and a filter text; Add, Remove and Defaults store the choice at once in the
// preferences document, which is written when the manager goes. The dialog in gear_library/wx
// only moves values between its controls and this class, and tells the frame to reload the gear
// when ReloadOnClose() says so.
#include "platform/Types.h"
#include "rendering/Bitmap.h"

#include <wx/image.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class CGraphics;
class CMainFrame;
class CPrefs;

// Control ids, as the enable rules and the keys name them.
enum GearManagerControl
{
    IDC_GM_CLEAR_FILTER = 3200,
    IDC_GM_DEFAULTS = 3201,
    IDC_GM_FILTER = 3203,
    IDC_GM_ADD = 3197,
    IDC_GM_CATEGORY = 3210,
    IDC_GM_PREVIEW = 3211,
    IDC_GM_REMOVE = 3212,
    IDC_GM_UNUSED_STATUS = 3216,
    IDC_GM_UNUSED_LIST = 3217,
    IDC_GM_UNUSED_TITLE = 3220,
    IDC_GM_UNUSED_SELECT_ALL = 3221,
    IDC_GM_UNUSED_UNSELECT_ALL = 3222,
    IDC_GM_USED_STATUS = 3223,
    IDC_GM_USED_LIST = 3224,
    IDC_GM_USED_TITLE = 3225,
    IDC_GM_USED_SELECT_ALL = 3226,
    IDC_GM_USED_UNSELECT_ALL = 3227,
    IDC_GM_WARNING_ICON = 3230,
    IDC_GM_WARNING_TEXT = 3231,
};

// The limit warning's icons.
enum
{
    GM_ICON_NONE = 0,
    GM_ICON_EXCEEDED = 1502,
    GM_ICON_NEAR = 1503,
};

// One row: one item of the catalogue of all gear.
struct GearListEntry
{
    wxString m_sName;
    wxString m_sSearchText;   // the name, a blank and the keywords, lower case
    int m_iIndustries = 0;
    int m_iCategories = 0;
    wxImage m_icon;           // 22 x 22
    int m_iIconID = 0;        // the type id; 335 for every gear file
    bool m_bUsedByDefault = true;
    wxString m_sFileName;     // the gear file (no folder); empty for a built-in kind
    std::shared_ptr<CBitmap> m_pMainImage;   // taken over from the item, or null
};

// One entry of the category box.
struct GearManagerCategory
{
    const char* m_pszText;
    unsigned m_uiCategoryMask = 0;   // 0: any
    unsigned m_uiIndustryMask = 0;
    bool m_bOr = false;                // industry or category, instead of both
    bool m_bUserCreatedOnly = false;   // gear files whose names hold no "QPX-"
    bool m_bSeparatorAfter = false;
};

// One of the two lists as the dialog shows it: the rows it shows in order, which are selected,
// and the lines above and below it.
struct GearManagerList
{
    std::vector<int> m_vRows;
    std::vector<bool> m_vSelected;
    int m_iFocus = -1;   // entry with the focus, -1 for none
    int m_nDisplayed = 0;
    int m_nFiltered = 0;
    wxString m_sTitle;
    wxString m_sStatus;

    bool HasSelection() const;
    std::vector<int> SelectedRows() const;
};

enum GearManagerSide
{
    GM_UNUSED = 0,
    GM_USED = 1,
};

// What a key press asks of the dialog.
enum GearManagerKeyAction
{
    GMKEY_NONE = 0,
    GMKEY_REMOVE,
    GMKEY_SELECT_ALL,
    GMKEY_UNSELECT_ALL,
    GMKEY_FOCUS_FILTER,
};

class CGearManager
{
public:
    // prefs: the preferences to change (the program's); each move is kept there and the file is
    // written on close, before the caller reloads the gear panes from it. Construction points
    // the frame's help page at the Gear Manager's.
    CGearManager(CMainFrame* pFrame, CPrefs& prefs);
    virtual ~CGearManager();
    CGearManager(const CGearManager&) = delete;
    CGearManager& operator=(const CGearManager&) = delete;

    static const std::vector<GearManagerCategory>& GetCategories();

    // The stored category and the reload flag a gear pane's Remove left.
    void OnInitDialog();
    // The first load, once: the rows, the first-run questions, both lists.
    void OnLoadGear(CGraphics* pGraphics);
    void LoadAllGearItems(CGraphics* pGraphics);
    // Asked once per user: theatrical and firefighting gear marked unused on Yes.
    void AskFirstRunQuestions();

    // Control values.
    void SetCategory(int iIndex);
    int GetCategory() const { return m_iCategory; }
    void SetFilter(const wxString& sFilter);
    const wxString& GetFilter() const { return m_sFilter; }

    // Refills both lists, the left first; the right one also rewrites the limit warning.
    void RefreshLists();
    void UpdateUnusedListStatus();
    void UpdateUsedListStatus();
    wxString GetFilteredText(int nFiltered) const;
    wxString GetListTitle(bool bUsedList) const;
    // Whether a row passes the category entry's test.
    static bool PassesCategory(const GearListEntry& row, int iCategory);
    bool IsRowUsed(int iRow);

    // Moves the selection of the left list to the right, the right to the left; Defaults asks first.
    void Add();
    void Remove();
    void Defaults();
    void SelectAll(int iSide);
    void UnselectAll(int iSide);
    void SelectRows(int iSide, const std::vector<int>& vRows);
    // A drop of a drag that started in iFromSide onto the list iOnSide (-1: anywhere else).
    void Drop(int iFromSide, int iOnSide);

    // The enable rules of the buttons.
    bool IsEnabled(int iControl) const;
    // A key pressed while the focus is in iFocusSide's list (-1: elsewhere); the action, and
    // whether the key is consumed. The manager runs the list actions itself.
    GearManagerKeyAction OnKeyDown(int iKeyCode, bool bControl, int iFocusSide, bool* pbConsumed);

    void SetPreviewIndex(int iRow);
    int GetPreviewIndex() const { return m_iPreviewIndex; }
    // Paints the preview into a target of iWidth x iHeight pixels.
    void PaintPreview(CGraphics& g, int iWidth, int iHeight, unsigned long crBackground);
    // Where a main image of this size stands in the preview: 90 % of its size, never enlarged.
    static CRect GetPreviewImageRect(int iPreviewWidth, int iPreviewHeight, int iImageWidth, int iImageHeight);

    // Stores the category; the frame's memory figures move again.
    void OnClose();
    bool ReloadOnClose() const { return m_bReloadOnClose; }

    const std::vector<GearListEntry>& GetRows() const { return m_vGearList; }
    GearManagerList& GetList(int iSide) { return iSide == GM_USED ? m_listUsed : m_listUnused; }
    const wxString& GetUsedWarning() const { return m_sUsedWarning; }
    int GetWarningIcon() const { return m_iWarningIcon; }
    bool IsGearLoaded() const { return m_bGearLoaded; }
    CPrefs& GetPrefs() { return m_prefs; }

    // The limit warning for n used items: text and icon.
    static wxString GetUsedWarningText(int nUsed, int* piIcon);

private:
    void FillGearList(GearManagerList& list, bool bUsedList);
    int CountUsedRows();

    CMainFrame* m_pFrame = nullptr;
    CPrefs& m_prefs;
    bool m_bGearLoaded = false;
    std::vector<GearListEntry> m_vGearList;
    wxString m_sSavedHelpURL;
    bool m_bReloadOnClose = false;
    int m_iCategory = 0;
    wxString m_sFilter;
    GearManagerList m_listUnused;
    GearManagerList m_listUsed;
    wxString m_sUsedWarning;
    int m_iWarningIcon = GM_ICON_NONE;
    int m_iPreviewIndex = -1;
};
