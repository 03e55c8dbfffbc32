// The main frame's Insert galleries and its way into the Gear Finder.
#include "app/MainFrame.h"

#include "app/FrameTools.h"
#include "app/ToskerApp.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearLibraryServices.h"
#include "gear_library/InsertGalleries.h"
#include "platform/MessageFacade.h"
#include "view/ToskerView.h"

CMainFrame::CInsertGalleriesHolder::~CInsertGalleriesHolder() { delete m_pGalleries; }

void CMainFrame::FillRibbonInsertMenus()
{
    const int iWaitCursors = GetWaitCursorCount();
    BeginWaitCursor();
    SetStatusBarText("Updating Toolbars...", true, false, wxString(), false);
    if (!m_oInsertGalleries.m_pGalleries)
        m_oInsertGalleries.m_pGalleries = new CInsertGalleries();
    if (const CGearArray* pGear = GetGearArray())
        m_oInsertGalleries.m_pGalleries->FillAll(*pGear);
    ClearStatusBarText(false);
    EndWaitCursor();
    CToskerApp::ConfirmWaitCursorCount(iWaitCursors);
}

void CMainFrame::InsertFromGallery(int nID, int iItem)
{
    CGearArray* pGear = GetGearArray();
    CInsertGalleries* pGalleries = GetInsertGalleries();
    if (!pGear || !pGalleries || iItem < 0)
        return;
    bool bStale = false;
    const int iGearIndex = pGalleries->ResolveChoice(*pGear, nID, iItem, &bStale);
    if (bStale)
    {
        SetStatusBarText(GetStaleChoiceText(), false, true, wxString(), false);
        return;
    }
    if (iGearIndex < 0)
        return;
    pGear->InsertTool(iGearIndex);
    SetStatusBarText("You can QUICKLY insert gear by clicking on the workspace and typing a portion of an item's name.",
                     false, true, "gear_finder.php", false);
}

void CMainFrame::OpenGearFinder(wchar_t chFirst)
{
    if (CToskerView* pView = GetActiveView();
        pView && !pView->m_oMouseActivity.IsDraggingState(DRAGGING_NONE, DRAGGING_ZOOM_BOX_ARMED))
        GetGearLibraryServices().EndDragging(pView, false);
    GetFrameTools().ShowGearFinder(chFirst);
}
