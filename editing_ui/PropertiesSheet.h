#pragma once
// The Properties dialog without its window: which pages an item gets, what each page shows and
// enables, the checks OK runs over every page, and what it writes into the item. The dialog
// window copies these values into its controls and the user's entries back.
#include "editing_ui/WeightEntry.h"

#include <wx/string.h>

#include <optional>
#include <vector>

class CMainFrame;
class CRope;
class CTool;
class CToskerDoc;

enum class PropsPage
{
    Forces,
    Gear,
    Puller,
    Rope,
};

// The control a failed check focuses.
enum PropsControl : int
{
    PROPS_WEIGHT = 3144,
    PROPS_STRENGTH = 3055,
    PROPS_FRICTION = 3141,
    PROPS_WIDTH = 3422,
    PROPS_HEIGHT = 3423,
    PROPS_MAX_FORCE = 3344,
    PROPS_ROPE_SIZE = 3424,
};

// The page's name as it is kept in "Properties Last Page".
wxString GetPropsPageClassName(PropsPage page);

struct CForcesPageData
{
    wxString m_sUpForce, m_sDownForce, m_sLeftForce, m_sRightForce, m_sNetForce;
    bool m_bHorizontalEnabled = true;
    CWeightEntry m_weight;
    bool m_bWeightEnabled = false;
    CWeightEntry m_strength;
    bool m_bStrengthEnabled = false;
    wxString m_sFriction = "N/A";
    bool m_bFrictionEnabled = false;
};

struct CGearPageData
{
    wxString m_sRoundRope, m_sWebbing, m_sChain;
    wxString m_sMaxRopes, m_sCurrentRopes, m_sLinks;
    wxString m_sRotation;
    bool m_bRotationEnabled = true;
    bool m_bFlipped = false;
    bool m_bFlipEnabled = true;
    wxString m_sWidth, m_sHeight;
    bool m_bShowWidth = true;
    bool m_bShowHeight = true;   // also the "x" between the boxes
};

enum PullerDirection : int
{
    DIRECTION_PULLING = 0,
    DIRECTION_RELEASING = 1,
    DIRECTION_HOLDING = 2,
};

struct CPullerPageData
{
    bool m_bAutomatic = false;
    int m_iDirection = -1;
    bool m_bShowArrow = false;
    CWeightEntry m_maxForce;
    bool AreDirectionsEnabled() const { return !m_bAutomatic; }
    // The Defaults button: automatic, arrow shown, 2000 lbf in the unit; the direction stays.
    void SetDefaults(int iUnits);
};

struct CRopePageData
{
    wxString m_sRopeType, m_sSegments, m_sSelectedSegment, m_sSize, m_sAngle;
    bool m_bShowColour = true;   // chains have no colour to choose
    int m_iColourIndex = -1;     // in the list of GetRopeColourListTexts, -1 none
};

// The colour list of the Rope page, in its order, and the rope colour of each entry.
const std::vector<wxString>& GetRopeColourListTexts();
int GetRopeColourOfListIndex(int iIndex);
int GetListIndexOfRopeColour(int eColor);

class CPropertiesSheet
{
public:
    // Fills the pages that apply to the item; pFrame gives the display unit and options (may be
    // null: pounds, no horizontal forces).
    CPropertiesSheet(CTool* pTool, CMainFrame* pFrame);

    // "<item name> Properties".
    wxString GetCaption() const;
    const std::vector<PropsPage>& GetPages() const { return m_vPages; }
    bool HasPage(PropsPage page) const;
    // The tab's title: the rope's short name on the Rope page.
    wxString GetPageTitle(PropsPage page) const;
    // The page in front when the dialog opens: the one last confirmed, else the second.
    int GetInitialPageIndex() const;

    // The rope colour chosen in the list, applied at once as a preview.
    void SelectRopeColour(int iIndex);

    // The outcome of OK.
    struct COkResult
    {
        bool m_bClose = false;     // every check passed
        bool m_bChanged = false;   // something was written (IDOK rather than IDCANCEL)
        PropsPage m_page = PropsPage::Forces;   // the failing check's page and control
        int m_iControl = 0;
        wxString m_sMessage;       // its message, shown in a warning box
    };
    // Runs every check; only when all pass are the values written into the item. iActivePage is
    // kept as the page to open next time.
    COkResult OnOK(int iActivePage);
    // Takes back the colour preview.
    void OnCancel();

    std::optional<CForcesPageData> m_forces;
    std::optional<CGearPageData> m_gear;
    std::optional<CPullerPageData> m_puller;
    std::optional<CRopePageData> m_rope;

    bool m_bForcesChanged = false;
    bool m_bRelink = false;
    CTool* GetTool() const { return m_pTool; }
    // The frame's force display unit when the sheet was made.
    int GetDisplayUnits() const { return m_iUnits; }

private:
    // OK's steps: each page's checks, then the writing of what they accepted.
    struct CAccepted;
    struct CChecks
    {
        COkResult& m_result;
        wxString m_sName;   // the item's short name, as the messages give it
        bool m_bFailed = false;
        void Fail(PropsPage page, int iControl, const wxString& sMessage);
    };
    void CheckForcesPage(CChecks& checks, CAccepted& accepted);
    void CheckGearPage(CChecks& checks, CAccepted& accepted);
    void CheckPullerPage(CChecks& checks, CAccepted& accepted);
    void CheckRopePage(CChecks& checks, CAccepted& accepted);
    void WriteAccepted(const CAccepted& accepted, COkResult& result);

    void FillForces();
    void FillGear();
    void FillPuller();
    void FillRope();

    CTool* m_pTool;
    CMainFrame* m_pFrame;
    int m_iUnits;
    std::vector<PropsPage> m_vPages;
    int m_iOriginalRopeColor = 0;
    int m_iOriginalRopeSize = -1;
    // The colour remembered for new ropes of the kind, which the preview overwrites.
    bool m_bHadColourSetting = false;
    int m_iColourSetting = 0;
};

// What the Properties command does after the dialog: on a change, relink when asked, recalculate
// shown forces, redraw and take one undo snapshot.
void FinishPropertiesSheet(CToskerDoc* pDoc, CMainFrame* pFrame, const CPropertiesSheet& sheet, bool bChanged);

// The one selected item the dialogs are for, or null when not exactly one is selected.
CTool* GetPropertiesDialogItem(CToskerDoc* pDoc);
