// The mouse in the real workspace window, driven as a user drives it: gear dragged in from a pane
// links to the gear it is dropped on, a new rope's tails dragged onto gear lay the rope through
// it, and the saved document lists the links and the rope's items.
#include "view/gui/WorkspaceTestWindow.h"

#include "view/StarterGear.h"

#include "item_kinds/Addin.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <sys/wait.h>

#include <cstdlib>
#include <memory>
#include <string>

using namespace kvtest;

namespace {

std::string RunKvToolInfo(const TempDir& dir, const std::string& sDocument)
{
    const std::string out = dir.File("info.txt");
    const std::string cmd = std::string("'") + KVTOOL_PATH + "' info '" + sDocument + "' > '" + out + "' 2>&1";
    const int raw = std::system(cmd.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << ReadFileBytes(out);
    return ReadFileBytes(out);
}

// The line kvtool info prints for the item with the ID.
std::string InfoLine(const std::string& info, int lID)
{
    const std::string key = " id=" + std::to_string(lID) + " ";
    const std::size_t at = info.find(key);
    if (at == std::string::npos)
        return std::string();
    const std::size_t begin = info.rfind('\n', at) + 1;
    return info.substr(begin, info.find('\n', at) - begin);
}

std::unique_ptr<CAddin> ReadGear(const char* sFile)
{
    auto p = std::make_unique<CAddin>();
    EXPECT_TRUE(p->ReadPath(StarterGearPath(sFile))) << sFile;
    p->RefreshGeometry(true);
    return p;
}

CPoint Centre(const CTool* p)
{
    CBox box;
    p->GetRotatedBox(&box, {.bClient = true, .bBoundingRect = true});
    return box.GetCenter();
}

struct MouseWindow : WorkspaceTestWindow
{
    MouseWindow() : WorkspaceTestWindow(wxSize(700, 600))
    {
        frame.m_iUndoOption = 1;
        // A gear pane beside the workspace, where drags of new items begin.
        pPane = new wxFrame(nullptr, wxID_ANY, "Pane", wxPoint(900, 0), wxSize(200, 200));
        pPane->Show();
        Settle();
    }
    ~MouseWindow() { pPane->Destroy(); }

    wxPoint Screen(CPoint pt) const { return pWindow->ClientToScreen(wxPoint(pt.x, pt.y)); }
    void MoveTo(CPoint pt)
    {
        sim.MouseMove(Screen(pt));
        Settle(5);
    }
    // Presses in the pane, hands the item over as a pane does once the drag starts, and lets it
    // go at the client point: its centre lands there.
    void DragIn(CTool* pTool, CPoint pt)
    {
        sim.MouseMove(pPane->ClientToScreen(wxPoint(100, 100)));
        Settle(5);
        sim.MouseDown();
        Settle(5);
        sim.MouseMove(pPane->ClientToScreen(wxPoint(60, 100)));
        Settle(5);
        ASSERT_TRUE(view.StartDraggingNewTool(pTool));
        EXPECT_TRUE(pWindow->HasCapture());
        for (int k = 1; k <= 4; ++k)
            MoveTo(CPoint(pt.x - 20 * (4 - k), pt.y - 10 * (4 - k)));
        sim.MouseUp();
        Settle(10);
    }
    // A drag inside the workspace from one client point to another.
    void Drag(CPoint from, CPoint to)
    {
        MoveTo(from);
        sim.MouseDown();
        Settle(5);
        for (int k = 1; k <= 5; ++k)
            MoveTo(CPoint(from.x + (to.x - from.x) * k / 5, from.y + (to.y - from.y) * k / 5));
        sim.MouseUp();
        Settle(10);
    }

    wxUIActionSimulator sim;
    wxFrame* pPane = nullptr;
};

}

TEST(WorkspaceWindowMouse, GearDraggedInLinksAndARopeRunsThroughIt)
{
    MouseWindow w;
    // The anchor is on the workspace, and a load with its carabiner.
    auto pNew = ReadGear("QPX-Anchor.kqd");
    CTool* pAnchor = pNew.get();
    ASSERT_GE(w.doc.AddTool(pNew, true), 0);
    pAnchor->m_ptPosition.Set(170, 30);
    pAnchor->RefreshGeometry(true);
    pNew = ReadGear("QPX-Load.kqd");
    CTool* pLoad = pNew.get();
    ASSERT_GE(w.doc.AddTool(pNew, true), 0);
    pLoad->m_ptPosition.Set(400, 420);
    pLoad->RefreshGeometry(true);
    // The workspace shown from its top-left corner.
    w.view.OnInitialUpdate();
    for (CTool* p : {pAnchor, pLoad})
        p->RefreshGeometry(true);
    w.Repaint();

    // A carabiner dragged in from the pane onto the anchor's linkspot, a pulley onto the
    // carabiner's, and a second carabiner onto the load.
    auto pBinerNew = ReadGear("QPX-Carabiner.kqd");
    CTool* pBiner = pBinerNew.get();
    w.DragIn(pBinerNew.release(), pAnchor->GetLinkspotClientPoint(0) + CSize(2, 34 + 3));
    EXPECT_EQ(pAnchor->m_oLinkspots.GetLinkCount(), 1);
    ASSERT_EQ(pBiner->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_FALSE(w.pWindow->HasCapture());

    auto pPulleyNew = ReadGear("QPX-Pulley.kqd");
    CTool* pPulley = pPulleyNew.get();
    w.DragIn(pPulleyNew.release(), pBiner->GetLinkspotClientPoint(1) + CSize(-2, 34 - 2));
    EXPECT_EQ(pPulley->m_oLinkspots.GetLinkCount(), 1);
    EXPECT_EQ(pBiner->m_oLinkspots.GetLinkCount(), 2);

    auto pLoadBinerNew = ReadGear("QPX-Carabiner.kqd");
    CTool* pLoadBiner = pLoadBinerNew.get();
    pLoadBiner->SetRotation(180);
    pLoadBiner->RefreshGeometry(true);
    w.DragIn(pLoadBinerNew.release(), pLoad->GetLinkspotClientPoint(0) + CSize(0, -34));
    EXPECT_EQ(pLoad->m_oLinkspots.GetLinkCount(), 1);

    // A new rope dropped on empty workspace, its first tail dragged onto the anchor's
    // carabiner, its second through the pulley and on to the load's carabiner.
    CRope* pRope = new CRope();
    w.DragIn(pRope, CPoint(80, 250));
    ASSERT_EQ(pRope->m_iToolsOnRope, 2);
    CTool* pTail1 = pRope->m_aRopeConnection[0].m_pTool;
    CTool* pTail2 = pRope->m_aRopeConnection[1].m_pTool;
    w.Drag(Centre(pTail1), Centre(pBiner));
    w.Drag(Centre(pTail2), Centre(pPulley) + CSize(0, 15));
    w.Drag(Centre(pTail2), Centre(pLoadBiner));
    ASSERT_EQ(pRope->m_iToolsOnRope, 5);
    EXPECT_EQ(pRope->m_aRopeConnection[1].m_pTool, pBiner);
    EXPECT_EQ(pRope->m_aRopeConnection[2].m_pTool, pPulley);
    EXPECT_EQ(pRope->m_aRopeConnection[3].m_pTool, pLoadBiner);
    EXPECT_EQ(w.view.m_oMouseActivity.m_enumDraggingState, DRAGGING_NONE);
    EXPECT_FALSE(w.pWindow->HasCapture());
    w.Repaint();
    if (const char* dir = std::getenv("KV_SCREENSHOT_DIR"))
        w.Screenshot().SaveFile(std::string(dir) + "/workspace-mouse.png", wxBITMAP_TYPE_PNG);

    // Saved and read back, the document lists the rope's items in order and every link.
    TempDir dir;
    const std::string sPath = dir.File("drawn.tqf");
    ASSERT_TRUE(w.doc.OnSaveDocument(wxString::FromUTF8(sPath)));
    const std::string info = RunKvToolInfo(dir, sPath);
    std::string sPlaces;
    for (int i = 0; i < pRope->m_iToolsOnRope; ++i)
        sPlaces += (i ? "," : "") + std::to_string(pRope->m_aRopeConnection[i].m_lToolID);
    EXPECT_NE(InfoLine(info, pRope->m_lID).find("rope=" + sPlaces), std::string::npos) << info;
    const std::pair<CTool*, CTool*> links[] = {{pBiner, pAnchor}, {pPulley, pBiner}, {pLoadBiner, pLoad}};
    if (info.find("links=") != std::string::npos)
    {
        for (auto [a, b] : links)
            EXPECT_NE(InfoLine(info, a->m_lID).find(std::to_string(b->m_lID)), std::string::npos) << info;
    }
    const int lRope = pRope->m_lID;
    std::vector<std::pair<int, int>> linkIDs;
    for (auto [a, b] : links)
        linkIDs.emplace_back(a->m_lID, b->m_lID);
    ASSERT_TRUE(w.doc.OnOpenDocument(wxString::FromUTF8(sPath)));
    for (auto [a, b] : linkIDs)
    {
        const CTool* pRead = w.doc.GetToolFromID(a);
        ASSERT_NE(pRead, nullptr);
        bool bLinked = false;
        for (const CLinkspot& ls : pRead->m_oLinkspots.m_aLinkspot)
            for (int k = 0; k < ls.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT; ++k)
                bLinked = bLinked || ls.m_aLink[k].m_iToolID == b;
        EXPECT_TRUE(bLinked) << a << " to " << b;
    }
    const CRope* pReadRope = dynamic_cast<const CRope*>(w.doc.GetToolFromID(lRope));
    ASSERT_NE(pReadRope, nullptr);
    EXPECT_EQ(pReadRope->m_iToolsOnRope, 5);
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

TEST(WorkspaceWindowMouse, LosingTheMouseCancelsTheDrag)
{
    MouseWindow w;
    w.view.OnInitialUpdate();
    w.Repaint();
    w.MoveTo(CPoint(200, 200));
    ASSERT_TRUE(w.view.StartDraggingNewTool(ReadGear("QPX-Pulley.kqd").release()));
    EXPECT_TRUE(w.pWindow->HasCapture());
    w.MoveTo(CPoint(300, 250));
    ASSERT_EQ(w.doc.GetToolCount(), 1);
    // Another window takes the mouse: the item that was being placed goes again.
    w.pPane->CaptureMouse();
    Settle(5);
    w.pPane->ReleaseMouse();
    Settle(5);
    EXPECT_EQ(w.view.m_oMouseActivity.m_enumDraggingState, DRAGGING_NONE);
    EXPECT_EQ(w.doc.GetToolCount(), 0);
    EXPECT_FALSE(w.pWindow->HasCapture());
}
