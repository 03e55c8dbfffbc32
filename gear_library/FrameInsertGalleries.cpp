/*
 * Fills the main frame's insert galleries from its gear catalogue and inserts the item picked from
 * one. The first fill creates the galleries, and a pick made without them or without a catalogue
 * does nothing. A pick is a position in a gallery, so it has to be resolved to a catalogue index
 * before the insert.
 */
#include "gear_library/FrameInsertGalleries.h"

#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "gear_library/GearArray.h"
#include "gear_library/InsertGalleries.h"
#include "platform/MessageFacade.h"

void FillRibbonInsertMenus(CMainFrame& frame)
{
    // Taken before BeginWaitCursor() and compared after EndWaitCursor(), to confirm that the calls
    // balance.
    const int iWaitCursors = GetWaitCursorCount();
    BeginWaitCursor();
    frame.SetStatusBarText("Updating Toolbars...", true, false, wxString(), false);
    CMainFrame::CInsertGalleriesHolder& holder = frame.m_oInsertGalleries;
    if (!holder.m_pGalleries)
        holder.m_pGalleries = std::make_shared<CInsertGalleries>();
    if (const CGearArray* pGear = frame.GetGearArray())
        holder.m_pGalleries->FillAll(*pGear);
    frame.ClearStatusBarText(false);
    EndWaitCursor();
    CToskerApp::ConfirmWaitCursorCount(iWaitCursors);
}

void InsertFromGallery(CMainFrame& frame, int nID, int iItem)
{
    CGearArray* pGear = frame.GetGearArray();
    CInsertGalleries* pGalleries = frame.GetInsertGalleries();
    if (!pGear || !pGalleries || iItem < 0)
        return;
    bool bStale = false;
    const int iGearIndex = pGalleries->ResolveChoice(*pGear, nID, iItem, &bStale);
    // Tested before the index, so a pick from an outdated gallery gets a message instead of being
    // dropped silently like a negative index.
    if (bStale)
    {
        frame.SetStatusBarText(GetStaleChoiceText(), false, true, wxString(), false);
        return;
    }
    if (iGearIndex < 0)
        return;
    pGear->InsertTool(iGearIndex);
    frame.SetStatusBarText(
        "You can QUICKLY insert gear by clicking on the workspace and typing a portion of an item's name.", false, true,
        "gear_finder.php", false);
}
