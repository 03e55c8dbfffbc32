/*
 * Takes the options from the frame to the sheet and back. The constructor copies them into
 * m_general and remembers the undo and stick rotator settings; the sheet edits the copy, and Apply
 * writes it to the frame, asking or informing the user on the way. Saving follows once the values
 * are in place, then the pane, the drawing and the undo store are brought up to date where a
 * change calls for it.
 */
#include "editing_ui/OptionsSheet.h"

#include "app/AboutBox.h"
#include "foundation/AppServices.h"
#include "items/FrameRequests.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/BuildDate.h"
#include "foundation/FailureReport.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "view/ToskerView.h"

COptionsSheetModel::COptionsSheetModel(CMainFrame* pFrame) : m_pFrame(pFrame)
{
    if (PostMsg(m_pFrame != nullptr, "m_pFrame is null.", "", 1, "", true))
        return;
    m_iUndoStateAtStart = m_pFrame->m_iUndoOption;
    m_bStickRotatorAtStart = m_pFrame->m_bAlwaysDisplayStickRotator;
    const int iLast = GetSettings().GetInt("Settings", "Options Last Page", 0);
    // A stored 100 asks for one update check. It is replaced by the Updates page at once, so the
    // next opening shows that page without checking.
    if (iLast == 100)
    {
        m_bCheckOnOpen = true;
        GetSettings().SetInt("Settings", "Options Last Page", PAGE_UPDATES);
        m_iStartPage = PAGE_UPDATES;
    }
    else
        m_iStartPage = iLast == PAGE_UPDATES ? PAGE_UPDATES : PAGE_GENERAL;
    const CMainFrame& f = *m_pFrame;
    // Filled by position: the order here has to match the fields of COptionsGeneral. They are all
    // int, so a swap would compile unnoticed.
    m_general = {f.m_bIgnoreGearOpening,
                 f.m_bAlwaysDisplayStickRotator,
                 f.m_bSendErrorUsageInfo,
                 f.m_bEnableOpacityProperty,
                 f.m_bEnableRopeArrangementCommands,
                 f.m_bEnableSounds,
                 f.m_bReverseShiftKeyDuringRotation,
                 f.m_bHardwareGraphics,
                 f.m_bShowCopyright,
                 f.m_iUndoOption,
                 f.m_iForceDisplayUnits};
    m_pFrame->ClearStatusBarText(true);
}

void COptionsSheetModel::Apply(int iActivePage)
{
    if (PostMsg(m_pFrame != nullptr, "m_pFrame is null.", "", 1, "", true))
        return;
    CMainFrame& f = *m_pFrame;
    const COptionsGeneral& g = m_general;
    GetSettings().SetInt("Settings", "Options Last Page", iActivePage);
    f.m_bIgnoreGearOpening = g.m_bIgnoreGearOpening;
    f.m_bAlwaysDisplayStickRotator = g.m_bAlwaysDisplayStickRotator;
    // Only turning the option off asks. Yes keeps it on, so 1 in the frame and 0 on the sheet ends
    // as 1; any other answer gives 0.
    if (f.m_bSendErrorUsageInfo && !g.m_bSendErrorUsageInfo)
        f.m_bSendErrorUsageInfo =
            KvMessageBox("Allowing Kelvane to send error and usage information is the best way to improve the software "
                         "and reduce bugs.\n\nMay Kelvane send error and usage information?",
                         MB_YESNO | MB_ICONQUESTION) == IDYES;
    else
        f.m_bSendErrorUsageInfo = g.m_bSendErrorUsageInfo;
    // Noted before the frame's value is overwritten, for the refresh after saving.
    const bool bOpacityChanged = f.m_bEnableOpacityProperty != g.m_bEnableOpacityProperty;
    f.m_bEnableOpacityProperty = g.m_bEnableOpacityProperty;
    f.m_bEnableRopeArrangementCommands = g.m_bEnableRopeArrangementCommands;
    f.m_bEnableSounds = g.m_bEnableSounds;
    f.m_iUndoOption = g.m_iUndoState;
    if (f.m_bShowCopyright && !g.m_bShowCopyright)
    {
        f.HideSplashScreen();
        const wxString sText = wxString::Format("Please remember that words similar to \"%s\" should appear near "
                                                "Kelvane images.\n\nClick the Help button for details.",
                                                "Illustration created using Kelvane");
        // The box's Help leads to the web service's page on crediting images.
        GetFrameRequests().ShowHelpDialog("Reminder", sText, BuildWebServiceAddress("/redirect?task=license_credit"),
                         MB_OK | MB_ICONINFORMATION);
    }
    f.m_bShowCopyright = g.m_bShowCopyright;
    f.m_bReverseShiftKeyDuringRotation = g.m_bReverseShiftKeyDuringRotation;
    if (f.m_bHardwareGraphics != g.m_bHardwareGraphics)
    {
        f.m_bHardwareGraphics = g.m_bHardwareGraphics;
        GetSettings().SetInt("Settings", "Tell No Hardware Graphics", g.m_bHardwareGraphics ? 0 : 1);
        KvMessageBox("The change to the hardware-accelerated graphics will take place when you restart Kelvane.",
                     MB_OK | MB_ICONINFORMATION);
    }
    const bool bUnitsChanged = f.m_iForceDisplayUnits != g.m_iForceDisplayUnits;
    // A unit outside 0 to 2 leaves the frame's own unit in place.
    if (g.m_iForceDisplayUnits >= 0 && g.m_iForceDisplayUnits <= 2)
        f.m_iForceDisplayUnits = g.m_iForceDisplayUnits;
    // Saved before the view and document are looked up, so a missing one cannot lose the options.
    f.SaveSettings();
    if (bOpacityChanged || bUnitsChanged)
        f.RefreshPropertiesPane();
    // The frame already holds the new value, so the change is measured against the one the
    // constructor kept.
    if (f.m_bAlwaysDisplayStickRotator != m_bStickRotatorAtStart || bUnitsChanged)
    {
        CToskerView* pView = f.GetActiveView();
        if (PostMsg(pView != nullptr, "pView is null.", "", 1, "", true))
            return;
        pView->Invalidate();
        if (f.GetActiveDocument())
            f.GetActiveDocument()->SetModifiedFlag(true);
        pView->UpdateWindowNow();
    }
    // A change of the undo option in either direction, such as 1 to 2, empties the document's undo
    // store and sets its offer flag again.
    if (f.m_iUndoOption != m_iUndoStateAtStart)
    {
        CToskerDoc* pDoc = f.GetActiveDocument();
        if (PostMsg(pDoc != nullptr, "pDoc is null.", "", 1, "", true))
            return;
        pDoc->m_UndoStore.Clear();
        pDoc->m_bOfferToDisableUndo = true;
    }
}

wxString COptionsSheetModel::GetVersionText() const { return wxString::Format("Version %s", PROGRAM_VERSION_TEXT); }
wxString COptionsSheetModel::GetProgramRevisionText() const
{
    return wxString::Format("Program revision: %s", GetProgramRevisionString());
}
wxString COptionsSheetModel::GetGearRevisionText() const
{
    return wxString::Format("Gear revision: %s", GetGearVersionDate());
}
