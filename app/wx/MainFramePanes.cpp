// The docking panes' commands on the AUI manager: show and hide, the two standard layouts, the
// repair of floating panes at closing, pane widths in pixels and the window's size and place.
// AUI has no auto-hide or tabbed docking: the reset to the right leaves the panes shown, stacked
// in the right column (a hidden pane would vanish while its View button stays checked), and
// panes stacked in one column stand in for tabs.
#include "app/wx/MainFrameWindow.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/PaneLayout.h"
#include "app/wx/MessageBarPanel.h"
#include "foundation/FailureReport.h"
#include "platform/KindCast.h"
#include "platform/MessageFacade.h"

#include <wx/display.h>
#include <wx/statusbr.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {
enum
{
    PANE_ICONS,
    PANE_FOLDERS,
    PANE_PROPERTIES,
    PANE_SNIPPETS,
    PANE_SELECTION
};

// The gear panes' own toolbar commands that a reset runs: the icon pane's Small Icons and the
// folder pane's Collapse All.
constexpr int kGearPaneSmallIcons = 34084;
constexpr int kGearPaneCollapseAll = 34094;
}

int CMainFrameWindow::GetSidePaneWidth() const { return ::GetSidePaneWidth(m_pFrame->m_iScreenDpiX); }

void CMainFrameWindow::RunGearPaneTool(const wxString& sName, int iTool)
{
    wxWindow* pPane = GetPane(sName);
    if (!pPane)
        return;
    for (wxWindow* pChild : pPane->GetChildren())
        if (auto* pToolBar = KindCast<wxToolBar>(pChild); pToolBar && pToolBar->FindById(iTool))
        {
            wxCommandEvent evt(wxEVT_TOOL, iTool);
            evt.SetEventObject(pToolBar);
            pToolBar->ProcessWindowEvent(evt);
            return;
        }
}

void CMainFrameWindow::TogglePaneByCommand(int iPane)
{
    wxAuiPaneInfo& info = m_oAui.GetPane(kPaneNames[iPane]);
    if (!info.IsOk())
        return;
    if (iPane == PANE_SELECTION && !info.IsShown())
    {
        int iLast = 0;
        wxAuiPaneInfoArray& all = m_oAui.GetAllPanes();
        for (size_t k = 0; k < all.GetCount(); ++k)
        {
            const wxAuiPaneInfo& p = all.Item(k);
            if (p.IsDocked() && p.IsShown() && p.dock_direction == wxAUI_DOCK_RIGHT && &p != &info)
                iLast = std::max(iLast, p.dock_pos + 1);
        }
        info.Dock().Right().Layer(0).Row(0).Position(iLast);
        info.Show(true);
        m_oAui.Update();
        SetPaneWidthByPixels(kPaneNames[iPane], GetSidePaneWidth());
        return;
    }
    info.Show(!info.IsShown());
    m_oAui.Update();
}

void CMainFrameWindow::SetPaneWidthByPixels(const wxString& sName, int iWidth)
{
    wxAuiPaneInfo& info = m_oAui.GetPane(sName);
    if (!info.IsOk() || !info.IsDocked())
    {
        m_pFrame->HideSplashScreen();
        KvMessageBox("Pane is not docked.", MB_OK);
        return;
    }
    // AUI sizes a dock from its panes only while one is fixed.
    const bool bHorizontal = info.dock_direction == wxAUI_DOCK_TOP || info.dock_direction == wxAUI_DOCK_BOTTOM;
    const wxSize best = bHorizontal ? wxSize(info.best_size.x, iWidth) : wxSize(iWidth, info.best_size.y);
    info.BestSize(best).Fixed();
    m_oAui.Update();
    info.Resizable();
    m_oAui.Update();
}

void CMainFrameWindow::ResetPanes(bool bBothSides)
{
    if (m_pMessageBar && !m_pMessageBar->IsShown())
        ToggleMessageBar();
    if (GetStatusBar() && !GetStatusBar()->IsShown())
    {
        GetStatusBar()->Show();
        SendSizeEvent();
    }
    RunGearPaneTool(kPaneNames[PANE_FOLDERS], kGearPaneCollapseAll);
    RunGearPaneTool(kPaneNames[PANE_ICONS], kGearPaneSmallIcons);
    for (int i = 0; i < 5; ++i)
        m_oAui.GetPane(kPaneNames[i]).Show(true).Dock();
    wxAuiPaneInfo& selection = m_oAui.GetPane(kPaneNames[PANE_SELECTION]);
    wxAuiPaneInfo& properties = m_oAui.GetPane(kPaneNames[PANE_PROPERTIES]);
    wxAuiPaneInfo& snippets = m_oAui.GetPane(kPaneNames[PANE_SNIPPETS]);
    wxAuiPaneInfo& icons = m_oAui.GetPane(kPaneNames[PANE_ICONS]);
    wxAuiPaneInfo& folders = m_oAui.GetPane(kPaneNames[PANE_FOLDERS]);
    const int w = GetSidePaneWidth();
    selection.Right().Layer(0).Row(0).Position(bBothSides ? 1 : 4).Hide();
    properties.Right().Layer(0).Row(0).Position(0);
    if (bBothSides)
    {
        // The gear panes share the left column, the Snippets pane a quarter of it below them.
        icons.Left().Layer(0).Row(0).Position(0);
        folders.Left().Layer(0).Row(0).Position(1);
        snippets.Left().Layer(0).Row(0).Position(2);
        icons.dock_proportion = 3;
        folders.dock_proportion = 3;
        snippets.dock_proportion = 2;
    }
    else
    {
        // One column on the right: the properties, the folders, the icons and the snippets, the
        // snippets with room for a few rows under their toolbar.
        folders.Right().Layer(0).Row(0).Position(1);
        icons.Right().Layer(0).Row(0).Position(2);
        snippets.Right().Layer(0).Row(0).Position(3);
        properties.dock_proportion = 3;
        folders.dock_proportion = 2;
        icons.dock_proportion = 2;
        snippets.dock_proportion = 2;
    }
    m_oAui.Update();
    for (int i : {PANE_SNIPPETS, PANE_PROPERTIES, PANE_SELECTION, PANE_ICONS, PANE_FOLDERS})
    {
        wxAuiPaneInfo& info = m_oAui.GetPane(kPaneNames[i]);
        info.BestSize(w, info.best_size.y);
        if (info.IsShown())
            SetPaneWidthByPixels(kPaneNames[i], w);
    }
    m_oAui.Update();
}

void CMainFrameWindow::ResetPanesIfAnyAreFloating()
{
    FloatingPanes f;
    f.bFolders = m_oAui.GetPane(kPaneNames[PANE_FOLDERS]).IsFloating();
    f.bIcons = m_oAui.GetPane(kPaneNames[PANE_ICONS]).IsFloating();
    f.bProperties = m_oAui.GetPane(kPaneNames[PANE_PROPERTIES]).IsFloating();
    f.bSelection = m_oAui.GetPane(kPaneNames[PANE_SELECTION]).IsFloating();
    f.bSnippets = m_oAui.GetPane(kPaneNames[PANE_SNIPPETS]).IsFloating();
    const int n = CountFloatingPanes(f);
    if (n < 1)
        return;
    PostMsg(false, GetFloatingPanesRecord(n), "", POSTMSG_RECORD_ONLY, "", false);
    ResetPanes(true);
}

void CMainFrameWindow::SetMainWindowSize(int cx, int cy, bool bTopLeft)
{
    ResetPanes(true);
    const int iDisplay = wxDisplay::GetFromWindow(this);
    const wxRect rcWork = wxDisplay(iDisplay == wxNOT_FOUND ? 0u : static_cast<unsigned>(iDisplay)).GetClientArea();
    const CPoint pt = GetMainWindowPosition(CRect(rcWork.x, rcWork.y, rcWork.GetRight() + 1, rcWork.GetBottom() + 1),
                                            cx, cy, bTopLeft);
    if (IsMaximized() || IsIconized())
        Restore();
    m_bFillsWorkArea = false;
    SetSize(pt.x, pt.y, cx, cy);
    Refresh();
}
