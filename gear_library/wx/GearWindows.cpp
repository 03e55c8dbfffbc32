/*
 * Ties the gear library's windows to one frame window through a single link shared by the
 * functions here. AttachGearWindows has to run first: it makes the link and binds the ribbon's
 * drop-down event, which leads to ShowInsertGalleryPalette, and the destroy event, which drops the
 * link. GetGearFinder answers only through that link, while the gear panes are looked up in the
 * frame window itself.
 */
#include "gear_library/wx/GearWindows.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "gear_library/FrameInsertGalleries.h"
#include "gear_library/InsertGalleries.h"
#include "gear_library/wx/GearFinderDlg.h"
#include "gear_library/wx/GearPaneWindow.h"
#include "gear_library/wx/InsertGalleryPopup.h"

#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>

namespace {

// The gear windows joined to one frame window: its Gear Finder, made on first use.
struct CGearWindowsLink
{
    explicit CGearWindowsLink(CMainFrameWindow* pWindow) : m_pWindow(pWindow) {}

    CMainFrameWindow* m_pWindow;
    CGearFinderDlg* m_pFinder = nullptr;
};

// Null before the first attach and again once the attached window is destroyed.
CGearWindowsLink* g_pLink = nullptr;

// Null for any window but the attached one, so handlers still bound to a former window cannot
// touch its successor's link.
CGearWindowsLink* LinkOf(CMainFrameWindow* pWindow)
{
    return g_pLink && g_pLink->m_pWindow == pWindow ? g_pLink : nullptr;
}

}

void ShowInsertGalleryPalette(CMainFrameWindow* pWindow, int nID)
{
    CMainFrame& frame = pWindow->GetMainFrame();
    CInsertGalleries* pGalleries = frame.GetInsertGalleries();
    // The galleries may not have been filled yet, so fill them and ask again; an ID that is still
    // not found opens nothing.
    if (!pGalleries)
    {
        FillRibbonInsertMenus(frame);
        pGalleries = frame.GetInsertGalleries();
    }
    const CZVRibbonGallery* pGallery = pGalleries ? pGalleries->Find(nID) : nullptr;
    if (!pGallery)
        return;
    // Under its button on the ribbon, else under the pointer.
    wxPoint pt = wxGetMousePosition();
    const auto& buttons = pWindow->GetRibbonControls().mButtons;
    if (auto it = buttons.find(nID); it != buttons.end() && it->second->IsShownOnScreen())
    {
        const wxRect rc = it->second->GetItemRect(nID);
        if (!rc.IsEmpty())
            pt = it->second->ClientToScreen(rc.GetBottomLeft());
    }
    // Not deleted here: the popup destroys itself after it is dismissed.
    auto* pPopup = new CInsertGalleryPopup(pWindow, &frame, *pGallery);
    pPopup->Position(pt, wxSize(0, 0));
    pPopup->Popup();
}

wxWindow* MakeGearPane(wxWindow* pParent, CMainFrame* pFrame, const wxString& sName)
{
    if (sName == "GearPaneIcons")
        return new CGearIconPaneWindow(pParent, pFrame);
    if (sName == "GearPaneTree")
        return new CGearFolderPaneWindow(pParent, pFrame);
    return nullptr;
}

CGearPaneWindow* GetGearPaneWindow(CMainFrameWindow* pWindow, int iPaneType)
{
    if (!pWindow)
        return nullptr;
    // These names must match the ones MakeGearPane tests. Any type but GEAR_PANE_ICONS means the
    // tree, and the cast gives null for a missing pane.
    return dynamic_cast<CGearPaneWindow*>(
        pWindow->GetPane(iPaneType == GEAR_PANE_ICONS ? "GearPaneIcons" : "GearPaneTree"));
}

CGearFinderDlg* GetGearFinder(CMainFrameWindow* pWindow, bool bCreate)
{
    CGearWindowsLink* pLink = LinkOf(pWindow);
    if (!pLink)
        return nullptr;
    if (!pLink->m_pFinder && bCreate)
        pLink->m_pFinder = new CGearFinderDlg(pWindow, &pWindow->GetMainFrame());
    return pLink->m_pFinder;
}

void AttachGearWindows(CMainFrameWindow* pWindow)
{
    // A second attach of the same window would bind both handlers twice.
    if (!pWindow || LinkOf(pWindow))
        return;
    delete g_pLink;
    g_pLink = new CGearWindowsLink(pWindow);
    // Bound after the frame's own drop-down handler, so asked first: the galleries open their
    // palettes, every other drop-down goes on to the frame.
    if (wxRibbonBar* pRibbon = pWindow->GetRibbonBar())
        pRibbon->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, [pWindow](wxRibbonButtonBarEvent& evt) {
            if (!CInsertGalleries::IsGalleryCommand(evt.GetId()))
            {
                evt.Skip();
                return;
            }
            ShowInsertGalleryPalette(pWindow, evt.GetId());
        });
    pWindow->Bind(wxEVT_DESTROY, [pWindow](wxWindowDestroyEvent& evt) {
        evt.Skip();
        // Destroy events of child windows propagate up to here too, and a later attach may already
        // have replaced the link.
        if (evt.GetEventObject() != pWindow || !LinkOf(pWindow))
            return;
        delete g_pLink;
        g_pLink = nullptr;
    });
}
