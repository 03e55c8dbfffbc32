// Opening and closing the builder, its zoom, and its keys.
#include "gear_builder/GearBuilderShell.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/Prefs.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <wx/defs.h>

#include <algorithm>

namespace {
// The settings group that OnInitDialog reads and OnClose writes.
const char* const kSettings = "Settings";

// One fixed zoom step. The table gives the menu its order and also decides which stored
// percentages NormalizeStoredZoom accepts.
struct ZoomRow
{
    int command;
    int percent;
    double minScale;   // shown when the screen scale is at least this
    bool onlyLowDpi;   // shown only below 1.5
};
constexpr ZoomRow kZoomRows[] = {
    {34062, 1000, 2.0, false}, {34076, 900, 1.8, false}, {34075, 800, 1.6, false}, {34074, 700, 1.4, false},
    {34073, 600, 1.2, false},  {34072, 500, 0, false},   {34071, 450, 0, true},    {34070, 400, 0, false},
    {34067, 350, 0, true},     {34066, 300, 0, false},   {34065, 250, 0, true},    {34064, 200, 0, false},
    {34063, 150, 0, true},     {34061, 100, 0, false},   {34060, 75, 0, true},     {34057, 50, 0, false},
    {34056, 25, 0, true},
};
}

// Keeps the document's zoom so that the destructor can put it back; the document must therefore
// outlive this object.
CGearBuilderShell::CGearBuilderShell(CGearBuilderWindow& window, CToskerDoc* pDoc, wxString* pCurrentHelpPage)
    : CGearBuilder(pCurrentHelpPage), m_window(window), m_pDoc(pDoc), m_preview(*this)
{
    m_preview.m_pDoc = pDoc;
    m_iSavedDocZoomPercent = pDoc ? pDoc->m_iZoomPercent : 100;
}

CGearBuilderShell::~CGearBuilderShell()
{
    if (m_pDoc)
        m_pDoc->m_iZoomPercent = m_iSavedDocZoomPercent;
    if (m_pPrefs)
        m_pPrefs->Write();
}

bool CGearBuilderShell::IsAdmin() const
{
    const CMainFrame* pFrame = GetMainFrame();
    return pFrame && pFrame->m_bEnableIndustryAdmin;
}

// Keeps the two modes, -2 for actual size and -1 for auto, and the percentages of the table; 125,
// for example, becomes -1. The screen scale plays no part, so a stored 1000 is kept even where the
// menu does not offer it.
int CGearBuilderShell::NormalizeStoredZoom(int iStored)
{
    if (iStored == -1 || iStored == -2)
        return iStored;
    for (const ZoomRow& row : kZoomRows)
        if (row.percent == iStored)
            return iStored;
    return -1;
}

// The result is not success or failure: true means that the file list stopped at its limit. The
// list is filled before the filter is applied, and the zoom is read before a file is selected.
bool CGearBuilderShell::OnInitDialog()
{
    CSettingsStore& settings = GetSettings();
    SelectTab(GBTAB_GENERAL);
    const bool bLimit = FillFileListFromFolder();
    GetForm().SetText(IDC_GB_FILTER, wxString());
    SetEditText(IDC_GB_FILTER, settings.GetString(kSettings, "GearBuilderLastFilter", wxString()));
    // A stored filter that matches no file would open the builder with an empty list, so it is
    // dropped. Setting the form's text notifies nobody, hence the direct call of the change
    // handler.
    if (GetFileList().GetShownFilenames().empty() && !GetForm().GetText(IDC_GB_FILTER).empty())
    {
        GetForm().SetText(IDC_GB_FILTER, wxString());
        OnChangeFilterEdit();
    }
    if (GetFileList().GetShownFilenames().empty())
        FilterFilenameList(wxString());
    GetForm().SetCheck(IDC_GB_GRID, settings.GetInt(kSettings, "GearBuilderDisplayGrid", 0) != 0);
    const bool bInches = settings.GetInt(kSettings, "GearBuilderDisplayGridInches", 1) != 0;
    GetForm().SetCheck(IDC_GB_INCHES, bInches);
    GetForm().SetCheck(IDC_GB_CENTIMETERS, !bInches);
    m_iZoomMenuValue = NormalizeStoredZoom(settings.GetInt(kSettings, "GearBuilderLastZoom", -1));
    m_bModified = false;
    const std::vector<wxString>& vShown = GetFileList().GetShownFilenames();
    if (!vShown.empty())
    {
        const wxString sLast = settings.GetString(kSettings, "GearBuilderLastFilename", wxString());
        // The last tab comes back only together with the last file. If that file is not listed,
        // the first entry is opened on the General tab.
        int iEntry = sLast.empty() ? -1 : GetFileList().FindPrefix(sLast);
        int iTab = GBTAB_GENERAL;
        if (iEntry < 0)
            iEntry = 0;
        else
        {
            iTab = settings.GetInt(kSettings, "GearBuilderLastTab", 0);
            // The upper bound is the Forces tab, so the Admin tab is not restored.
            if (iTab < GBTAB_GENERAL || iTab > GBTAB_FORCES)
                iTab = GBTAB_GENERAL;
        }
        OnSelchangeFileList(iEntry);
        // Selected after the file, so that the tab's controls are settled for the item now under
        // edit.
        SelectTab(iTab);
    }
    else
    {
        SetDocZooming(m_iZoomMenuValue);
        // SetDocZooming can return before it settles the controls, as in auto mode without a main
        // image, so this is done here as well.
        ShowHideControls(-1);
    }
    return bLimit;
}

// x is the screen scale, 1.0 at 96 dpi. At 1.5 the percentages start at 700, since 800 needs 1.6,
// and in-between steps such as 450 and 75 are left out.
std::vector<CZoomMenuItem> CGearBuilderShell::GetZoomMenu(double x) const
{
    std::vector<CZoomMenuItem> v;
    v.push_back({ID_GB_ZOOM_ACTUAL_SIZE, "Show Actual Size", -2});
    v.push_back({ID_GB_ZOOM_AUTO, "Auto Zoom", -1});
    v.push_back({0, wxString(), 0});
    for (const ZoomRow& row : kZoomRows)
    {
        const bool bShown = row.onlyLowDpi ? x < 1.5 : x >= row.minScale;
        if (bShown)
            v.push_back({row.command, wxString::Format("Zoom %d%%", row.percent), row.percent});
    }
    return v;
}

int CGearBuilderShell::GetCheckedZoomCommand()
{
    if (m_iZoomMenuValue == -2)
        return ID_GB_ZOOM_ACTUAL_SIZE;
    if (m_iZoomMenuValue == -1)
        return ID_GB_ZOOM_AUTO;
    for (const ZoomRow& row : kZoomRows)
        if (row.percent == m_iZoomMenuValue)
            return row.command;
    // A value outside the table is reported once and replaced by 100; this call still answers 0,
    // and the next one finds the 100 % row.
    PostMsg(false, "Unhandled case (m_iZoomMenuValue)", "An \"invalid case\" error occurred.", POSTMSG_ERROR, "", true);
    m_iZoomMenuValue = 100;
    return 0;
}

// Stores the mode, not the percentage worked out from it, so calling this again with
// m_iZoomMenuValue fits the zoom anew after the item's scale has changed.
void CGearBuilderShell::SetDocZooming(int iZooming)
{
    m_iZoomMenuValue = iZooming;
    const int p = m_preview.GetImageScalePercent();
    // Cancels the item's own scale: at 50 % the preview zoom becomes 200.
    if (iZooming == -2)
        m_preview.SetZoom(CToskerMath::RoundToInt(100.0 / (p / 100.0)));
    else if (iZooming == -1)
    {
        CAddin* pTool = GetTool();
        if (PostMsg(pTool != nullptr, "m_pTool is null.", "m_pTool is null.", POSTMSG_BETA, "", true))
            return;
        // An item without a main image has no size yet: it is shown at 100 %.
        if (!m_preview.HasMainImage())
        {
            m_preview.SetZoom(100);
            return;
        }
        const double r = std::clamp(p, 5, 200) / 100.0;
        const double W = pTool->m_iImageWidth * r * pTool->m_iUserSizingPercentageWidth / 100.0;
        const double H = pTool->m_iImageHeight * r * pTool->m_iUserSizingPercentageHeight / 100.0;
        const CRect& rc = m_preview.m_rectPreview;
        // The factor 90 instead of 100 leaves a tenth of the tighter direction free. A 400 x 200
        // image at 50 % with user sizing of 100 measures 200 x 100; in a 400 x 300 preview the
        // ratios are 2 and 3, which gives a zoom of 180.
        int iZoom = CToskerMath::RoundToInt(std::min(rc.Width() / W, rc.Height() / H) * 90.0);
        const double x = m_preview.m_iDpiX / 96.0;
        // Keeps tiny items from being blown up without limit: a computed 2700 becomes 500 at 96
        // dpi or less and 1000 above.
        iZoom = std::clamp(iZoom, 1, x <= 1.0 ? 500 : 1000);
        m_preview.SetZoom(iZoom);
    }
    else
    {
        // A percentage that is not a multiple of 25 is reported but still applied.
        PostMsg(iZooming % 25 == 0, "iZooming is invalid", "iZooming is invalid", POSTMSG_BETA, "", false);
        m_preview.SetZoom(iZooming);
    }
    // Some control rules depend on whether the zoom is actual size, so the controls are settled
    // after each change.
    ShowHideControls(-1);
    m_preview.UpdateScrollBars();
}

// False means the builder must stay open: the user cancelled, or chose to save and the save did
// not go through. The settings are written only once closing is certain.
bool CGearBuilderShell::OnClose()
{
    if (m_bModified)
    {
        const int iAnswer = KvMessageBox(wxString::Format("Save changes to \"%s\"?", m_sFilename),
                                         MB_YESNOCANCEL | MB_ICONQUESTION);
        if (iAnswer == IDCANCEL)
            return false;
        if (iAnswer == IDYES && !OnFileSaveOK(true))
            return false;
    }
    CSettingsStore& settings = GetSettings();
    settings.SetString(kSettings, "GearBuilderLastFilter", GetForm().GetText(IDC_GB_FILTER));
    settings.SetString(kSettings, "GearBuilderLastFilename", m_sFilename);
    settings.SetInt(kSettings, "GearBuilderLastTab", GetForm().m_iCurrentTab);
    settings.SetInt(kSettings, "GearBuilderLastZoom", m_iZoomMenuValue);
    return true;
}

// True means the key is used up here. Arrow keys go to the preview whatever has the focus, and its
// answer decides.
bool CGearBuilderShell::OnKeyDown(int iKeyCode, bool bCtrl, int iFocusControl)
{
    switch (iKeyCode)
    {
    case WXK_LEFT: return m_preview.OnArrowKey(-1, 0);
    case WXK_RIGHT: return m_preview.OnArrowKey(1, 0);
    case WXK_UP: return m_preview.OnArrowKey(0, -1);
    case WXK_DOWN: return m_preview.OnArrowKey(0, 1);
    default: break;
    }
    // Bound to the file list's focus, so that Delete in an edit box does not reach the delete
    // command.
    if (iFocusControl == IDC_GB_FILE_LIST && (iKeyCode == WXK_DELETE || iKeyCode == WXK_F2))
    {
        if (iKeyCode == WXK_DELETE)
            OnDeleteButton();
        else
            OnRenameButton();
        return true;
    }
    if ((bCtrl && (iKeyCode == 'F' || iKeyCode == 'f')) || iKeyCode == WXK_F3)
    {
        GetForm().Focus(IDC_GB_FILTER, true);
        return true;
    }
    if (bCtrl && (iKeyCode == 'S' || iKeyCode == 's'))
    {
        // The key counts as handled whether or not the save succeeds.
        OnFileSaveOK(true);
        return true;
    }
    return false;
}

void CGearBuilderShell::OnUserTyped(int iId, const wxString& sText)
{
    wxString sTyped = sText;
    if (iId == IDC_GB_REDUCE)
    {
        wxString sCorrected;
        // A rejected reduction text is replaced by its corrected form before the form sees it, and
        // the focus request leaves the text unselected so that typing can go on.
        if (!CheckReductionText(sText, &sCorrected))
        {
            sTyped = sCorrected;
            GetForm().Focus(IDC_GB_REDUCE, false);
        }
    }
    OnUserEditText(iId, sTyped);
    if (iId == IDC_GB_REDUCE)
    {
        // Must follow OnUserEditText, so that the zoom and the height text are worked out with the
        // new reduction in place.
        SetDocZooming(m_iZoomMenuValue);
        UpdateGearHeightText();
    }
}

void CGearBuilderShell::ResetAllEditState()
{
    ResetEditState();
    m_preview.ResetEditState();
}

void CGearBuilderShell::NotifySaved()
{
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->NoteActiveTime();
    // The callback is optional and runs after the frame has noted the activity.
    if (m_afterSave)
        m_afterSave();
}
