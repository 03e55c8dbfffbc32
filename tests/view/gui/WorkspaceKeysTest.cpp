// The workspace window's own keys and right button, with no main frame around it: typed
// characters reach the view (Tab selects, a digit zooms, Escape ends a drag), and a right click
// shows the context menu whose choice runs once the click is over.
#include "view/gui/WorkspaceTestWindow.h"

#include "view/StarterGear.h"

#include "item_kinds/Addin.h"
#include "items/Tool.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/uiaction.h>

#include <memory>

using namespace kvtest;

namespace {

struct KeysWindow : WorkspaceTestWindow
{
    KeysWindow() : WorkspaceTestWindow(wxSize(700, 600))
    {
        frame.m_iUndoOption = 1;
        for (const auto& [sFile, x, y] : {std::tuple{"QPX-Anchor.kqd", 250, 200}, std::tuple{"QPX-Pulley.kqd", 450, 300}})
        {
            auto p = std::make_unique<CAddin>();
            EXPECT_TRUE(p->ReadPath(StarterGearPath(sFile))) << sFile;
            p->m_ptPosition.Set(x, y);
            p->RefreshGeometry(true);
            EXPECT_GE(doc.AddTool(p, true), 0);
        }
        doc.StartUndoHistory();
        view.OnInitialUpdate();
        pTop->Raise();
        pWindow->SetFocus();
        Settle();
    }
    wxPoint Screen(const CTool* p) const
    {
        CBox box;
        p->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
        return pWindow->ClientToScreen(wxPoint(box.GetCenter().x, box.GetCenter().y));
    }
    wxUIActionSimulator sim;
};

TEST(WorkspaceWindowKeys, TypedCharactersReachTheView)
{
    KeysWindow w;
    w.sim.Char(WXK_TAB);
    Settle();
    EXPECT_TRUE(w.doc.GetTools()[0]->m_bSelected);
    w.sim.Char('2');
    Settle();
    EXPECT_EQ(w.doc.m_iZoomPercent, 200);
    // Space from key events pans; its release and Escape end what it began.
    w.view.OnKeyDown(CToskerView::VK_SPACE_KEY);
    w.view.ArmZoomBox();
    w.sim.Char(WXK_ESCAPE);
    Settle();
    EXPECT_EQ(w.view.m_oMouseActivity.m_enumDraggingState, DRAGGING_NONE);
}

TEST(WorkspaceWindowKeys, RightClickShowsTheMenuAndRunsTheChoiceAfterwards)
{
    KeysWindow w;
    CTool* pPulley = w.doc.GetTools()[1];
    const int lPulley = pPulley->m_lID;
    int nItems = 0;
    w.pWindow->m_fnPopupMenu = [&nItems](wxMenu& menu, wxPoint) {
        nItems = static_cast<int>(menu.GetMenuItemCount());
        for (const wxMenuItem* p : menu.GetMenuItems())
            if (p->GetItemLabel().StartsWith("Delete "))
                return p->GetId();
        return static_cast<int>(wxID_NONE);
    };
    w.sim.MouseMove(w.Screen(pPulley));
    Settle();
    w.sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle();
    EXPECT_GT(nItems, 5);
    EXPECT_EQ(w.doc.GetToolFromID(lPulley), nullptr);
    EXPECT_EQ(w.doc.GetToolCount(), 1);

    // Dismissed: nothing runs.
    CTool* pAnchor = w.doc.GetTools()[0];
    w.pWindow->m_fnPopupMenu = [](wxMenu&, wxPoint) { return static_cast<int>(wxID_NONE); };
    w.sim.MouseMove(w.Screen(pAnchor));
    Settle();
    w.sim.MouseClick(wxMOUSE_BTN_RIGHT);
    Settle();
    EXPECT_EQ(w.doc.GetToolCount(), 1);
}

}
