/*
 * Opens the frame's dialogs and gear tools over the window that the getter returns at the time of
 * the call. Without a window a dialog that reports a result returns false, and the others do
 * nothing. Modal dialogs live on the stack, so they are gone when their method returns. The gear
 * manager and the gear builder may change gear files, so their methods load the gear again
 * afterwards through LoadGear.
 */
#include "app/main/ProgramFrameWindows.h"

#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "app/wx/UpgradeDialog.h"
#include "app/wx/ZoomDialog.h"
#include "editing_ui/wx/DialogCommands.h"
#include "editing_ui/wx/RopeLengthDialog.h"
#include "gear_builder/wx/GearBuilderDialog.h"
#include "gear_library/FrameGear.h"
#include "gear_library/GearImporter.h"
#include "gear_library/GearLibraryServices.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "gear_library/wx/GearImporterDlg.h"
#include "gear_library/wx/GearManagerDlg.h"
#include "gear_library/wx/GearReportDlg.h"
#include "gear_library/wx/GearWindows.h"
#include "view/ToskerView.h"

#include <wx/utils.h>

// --- The frame's dialogs ---

bool CProgramFrameDialogs::RunZoomDialog(CZoomDlgForm& form)
{
    CMainFrameWindow* pWindow = m_fnWindow();
    if (!pWindow)
        return false;
    CZoomDialog dlg(pWindow, form);
    // True only for OK; Cancel and a missing window both give false, so the caller cannot tell
    // them apart.
    return dlg.ShowModal() == wxID_OK;
}

bool CProgramFrameDialogs::RunRopeLengthDialog()
{
    CMainFrameWindow* pWindow = m_fnWindow();
    if (!pWindow)
        return false;
    CRopeLengthDialog dlg(pWindow);
    return dlg.ShowModal() == wxID_OK;
}

void CProgramFrameDialogs::RunUpdateDialog(bool bAutomatic)
{
    if (CMainFrameWindow* pWindow = m_fnWindow())
        RunUpgradeDialog(pWindow, &pWindow->GetMainFrame(), bAutomatic);
}

void CProgramFrameDialogs::RunGearReport(bool bSaveAndClose)
{
    // The leading :: is needed: inside the class the plain name finds this method and hides the
    // free function.
    if (CMainFrameWindow* pWindow = m_fnWindow())
        ::RunGearReport(pWindow, &pWindow->GetMainFrame(), bSaveAndClose);
}

void CProgramFrameDialogs::RunDialogCommand(int iCommand)
{
    if (CMainFrameWindow* pWindow = m_fnWindow())
        ::RunDialogCommand(&pWindow->GetMainFrame(), pWindow, iCommand);
}

bool CProgramFrameDialogs::OpenBrowser(const wxString& sAddress)
{
    // The check runs first, so an address it refuses never reaches the browser. False means either
    // refused or not launched.
    return IsBrowserAddress(sAddress) && wxLaunchDefaultBrowser(sAddress);
}

// --- The frame's gear tools ---

void CProgramFrameTools::RunGearManager()
{
    CMainFrameWindow* pWindow = m_fnWindow();
    if (!pWindow)
        return;
    CMainFrame* pFrame = &pWindow->GetMainFrame();
    CGearManagerDlg dlg(pWindow, pFrame);
    if (!dlg.RunModal())
        return;
    // Repainted before the gear is loaded, so that the view does not have to wait for the load.
    if (CToskerView* pView = pFrame->GetActiveView())
        pView->UpdateWindowNow();
    LoadGear(*pFrame);
    // Follows LoadGear, so that the warning judges the gear as it is after the dialog.
    WarnIfNearMaxGearItems(*pFrame);
}

void CProgramFrameTools::RunGearBuilder()
{
    CMainFrameWindow* pWindow = m_fnWindow();
    if (!pWindow)
        return;
    CMainFrame* pFrame = &pWindow->GetMainFrame();
    // Declared outside the block because the dialog's callback holds a reference to it and must
    // not outlive it.
    bool bSaved = false;
    {
        // The inner block destroys the dialog before the gear is loaded. The callback only notes a
        // save, so three saves in one session still cause a single load.
        CGearBuilderDialog dlg(pWindow, pFrame);
        dlg.m_onAfterSave = [&bSaved] { bSaved = true; };
        dlg.ShowModal();
    }
    // A saved, renamed or deleted gear file shows in the panes and menus from now on.
    if (bSaved)
        LoadGear(*pFrame);
}

void CProgramFrameTools::ShowGearFinder(wchar_t chFirst)
{
    CMainFrameWindow* pWindow = m_fnWindow();
    // Without a window there is no view and nothing to end. A drag outside the states named here
    // is ended with bCancel false before the finder opens.
    if (CToskerView* pView = pWindow ? pWindow->GetMainFrame().GetActiveView() : nullptr;
        pView && !pView->m_oMouseActivity.IsDraggingState(DRAGGING_NONE, DRAGGING_ZOOM_BOX_ARMED))
        GetGearLibraryServices().EndDragging(pView, false);
    if (CGearFinderDlg* pFinder = GetGearFinder(pWindow, true))
        pFinder->Open(chFirst);
}

void CProgramFrameTools::ShowInsertGallery(int nID)
{
    if (CMainFrameWindow* pWindow = m_fnWindow())
        ShowInsertGalleryPalette(pWindow, nID);
}

// Needs no window, so it answers even before one exists.
bool CProgramFrameTools::HasGearToImport() { return CGearImporter::HasGearToImport(); }

void CProgramFrameTools::RunGearImporter()
{
    if (CMainFrameWindow* pWindow = m_fnWindow())
        ::RunGearImporter(pWindow, &pWindow->GetMainFrame());
}
