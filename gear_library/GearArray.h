#pragma once
// CGearArray, the gear catalogue: one prototype of each of the sixteen built-in kinds and one gear
// item per gear file in the gear folder, filtered by the user's choices in the preferences file,
// in name order. The gear panes, the Insert menus and the Gear Finder refer to a prototype by its
// place in m_vAllGear (its catalogue index), valid until the next fill. New items are made from
// a prototype by CreateNewTool and InsertTool.
#include <wx/string.h>

#include <vector>

struct CGearProgress;
class CGraphics;
class CMainFrame;
class CPrefs;
class CTool;
class CToskerView;

// A gear-pane section, as the gear panes, folder tree and Insert menus index them.
enum GearPaneCategory
{
    GEARPANE_ALL_ITEMS = 0,
    GEARPANE_ANCHORS = 1,
    GEARPANE_CONNECTORS = 2,
    GEARPANE_DESCENDING_DEVICES = 3,
    GEARPANE_FIREFIGHTING = 4,
    GEARPANE_KNOTS_AND_ROPES = 5,
    GEARPANE_LOADS = 6,
    GEARPANE_PEOPLE = 7,
    GEARPANE_PULLEYS = 8,
    GEARPANE_RATCHETS = 9,
    GEARPANE_OTHER = 10,
    GEARPANE_CATEGORY_COUNT = 11,
};

// The most prototypes a fill keeps, built-in kinds included.
constexpr int MAX_GEAR_IN_GEAR_PANES = 550;
constexpr int MAX_GEAR_IN_GEAR_MANAGER = 800;
constexpr int BUILT_IN_GEAR_KINDS = 16;

// False while a fill runs, so that the wait cursor stays.
extern bool g_bAllowSetCursor;

class CGearArray
{
public:
    CGearArray() = default;
    virtual ~CGearArray();
    CGearArray(const CGearArray&) = delete;
    CGearArray& operator=(const CGearArray&) = delete;

    // Empties the catalogue and fills it again with the gear the preferences mark used (the
    // program's own preferences in the program: a private copy would lose the user's choices);
    // pGraphics is the drawing layer the prototypes are built with (null: the view's). A fill
    // also tidies the gear folder: shipped gear with a BMP main image goes to the dated backup
    // folder, custom gear in an older format is backed up and rewritten.
    void FillArray(CPrefs& prefs, CGraphics* pGraphics);
    // The same with every readable gear file, whatever the preferences say, and the limit raised
    // to MAX_GEAR_IN_GEAR_MANAGER.
    void FillAllGear(CGraphics* pGraphics);
    void DeleteAll();
    // Keeps a built-in prototype (counting it in *pnKept) or deletes it.
    void AddTool(CTool* pTool, bool bAllGear, int* pnKept);
    static void ShowLoadingStatus(CMainFrame* pFrame, const wxString& sName);
    // The sort order: names in their comparison form without regard to case, then the gear file
    // name, so that equal names always come out in one order.
    static bool CompareNames(const CTool* a, const CTool* b);
    // Copies a gear file into the backup folder (made when missing), then deletes it from the
    // gear folder; false when the copy was not made (the file then stays where it was).
    static bool MoveFileToBackup(const wxString& sBackupFolder, const wxString& sFilename);
    // Only the copy; false (reported) when it was not made.
    static bool CopyFileToBackup(const wxString& sBackupFolder, const wxString& sFilename);
    // Nonzero when an item with these category flags belongs in the section iCategory.
    static unsigned GetInGearCategory(unsigned uiGearCategoryFlags, int iCategory);
    // The section's name as the gear panes show it; empty for a section that does not exist.
    static wxString GetGearPanelCategoryName(int iCategory);

    // A new item of the kind of prototype iIndex (a gear file is read again), or null. With
    // bFocusView the catalogue's view takes the focus afterwards.
    CTool* CreateNewTool(int iIndex, bool bFocusView);
    // Makes an item of prototype iIndex and places it in the middle of the visible area, nudged
    // off gear it would cover, with a redraw and an undo snapshot.
    void InsertTool(int iIndex);

    // The backup folder's name for the local date: "Backup (YYYY-MM-DD)".
    static wxString GetBackupFolderName();
    // The information box after a fill that archived or updated files; empty when none.
    static wxString BuildFillSummaryText(int nCustom, int nOld, const wxString& sBackupFolderName);
    // The limit dialog's text.
    static wxString BuildLimitText(bool bAllGear, int iLimit);

    // Whether an item is retired gear (its name ends in " [old]").
    static bool IsOldGear(const CTool* pTool);

    std::vector<CTool*> m_vAllGear;
    CToskerView* m_pView = nullptr;
    // Moves on each time the catalogue is emptied (every fill empties it first): a catalogue
    // index taken with one generation names nothing once the generation has moved on.
    unsigned m_uGeneration = 0;

    // What the last fill did, for the frame's reports and for tests.
    int m_nLastOld = 0;
    int m_nLastCustom = 0;
    bool m_bLastLimitReached = false;

private:
    // pPrefs is null with bAllGear: every item is taken.
    void Fill(bool bAllGear, CGraphics* pGraphics, CPrefs* pPrefs);
    void TakeGearFiles(bool bAllGear, CGraphics* pGraphics, CPrefs* pPrefs, CMainFrame* pFrame, CGearProgress& progress,
                       int* pnKept);

    CPrefs* m_pFillPrefs = nullptr;   // only while a fill runs
    wxString m_sFillBackupName;
};
