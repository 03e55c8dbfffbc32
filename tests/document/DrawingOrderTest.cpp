/*
 * Checks how the document orders its items for drawing, from index 0 at the back to the last index
 * at the front. The first tests cover the automatic order, which sorts by a class number, then by
 * size, then by ID. The others cover the user's commands, which move selected items and switch the
 * automatic order off when they change something. Expected orders are written as strings or
 * pointer lists and compared with the document's item list.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/HoseDot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Slack.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using kvtest::DocTestWorld;
using kvtest::FakeText;

namespace {

// Lets a test write an order as text: "aBcD" builds four items with B and D selected, and Order()
// returns the same text until something moves. Names keep their case, so the selected items can be
// followed in the result.
struct OrderWorld : DocTestWorld
{
    // Items named by one letter each; upper case selected, '.' a slack point.
    void Build(const std::string& sItems)
    {
        for (char c : sItems)
        {
            CTool* p = c == '.' ? Add<CSlack>() : Add();
            p->m_sName = wxString(c);
            if (c != '.' && std::isupper(static_cast<unsigned char>(c)))
                p->SetSelected(true);
        }
    }
    std::string Order() const
    {
        std::string s;
        for (const CTool* p : doc.GetTools())
            s += p->m_sName.ToStdString();
        return s;
    }
};

TEST(DrawingOrder, ClassesByKindAndConnection)
{
    DocTestWorld w;
    // Makes an item that counts as linked through its first link spot. The two flags then decide
    // its class: 4 when interlocked and in front, 5 when only in front, 3 when neither.
    auto linked = [&](bool bInterlock, bool bInFront) {
        CTool* p = w.Add();
        p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
        p->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
        p->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID = 77;
        p->m_bShowInterlocked = bInterlock;
        p->m_bDrawInFrontOfLinkedGear = bInFront;
        return p;
    };
    CTool* pPicture = w.Add<FakeText>();
    // The picture flag outranks the kind: the same text item would be class 7 without it and is
    // class 0, the rearmost, with it.
    pPicture->m_bIsPicture = true;
    CTool* pRoped = w.Add();
    pRoped->m_alRopedTo[0] = 5;
    pRoped->m_bShowInterlocked = false;
    const std::pair<CTool*, int> cases[] = {
        {pPicture, 0},                    {w.Add<FakeText>(), 7},     {w.Add<CRope>(), 2},
        {w.Add<CRopeDot>(), 6},           {w.Add<CSlack>(), 6},       {w.Add(), 1},
        {linked(true, true), 4},          {linked(false, true), 5},   {linked(false, false), 3},
        {pRoped, 5},
    };
    for (const auto& [pTool, iClass] : cases)
        EXPECT_EQ(CToskerDoc::GetDrawingOrderClass(pTool), iClass) << pTool->GetName(true);
}

TEST(DrawingOrder, AutoSortByClassThenLargerBehindThenOlderBehind)
{
    DocTestWorld w;
    EXPECT_FALSE(w.doc.AutoSortTools({.bForce = true, .bRefreshSelectionPane = true}));
    w.doc.m_bAutoArrange = false;
    EXPECT_FALSE(w.doc.AutoSortTools({.bForce = true, .bRefreshSelectionPane = true}));
    // The forced sort returned false because no item moved, but it still handed the order back to
    // the program.
    EXPECT_TRUE(w.doc.m_bAutoArrange);

    auto sized = [&](const char* pszName, int iSize) {
        CTool* p = w.Add();
        p->m_sName = pszName;
        p->m_iImageWidth = p->m_iImageHeight = iSize;
        // Called after the size fields are set, so that the image box follows them.
        p->UpdateMainImageBox();
        return p;
    };
    CTool* pText = w.Add<FakeText>();
    pText->m_sName = "text";
    CTool* pSmall2 = sized("small2", 10);
    CTool* pBig = sized("big", 50);
    CTool* pSmall1 = sized("small1", 10);
    CTool* pPicture = sized("picture", 5);
    pPicture->m_bIsPicture = true;
    std::swap(pSmall1->m_lID, pSmall2->m_lID);   // small1 is now the older of the equal pair
    EXPECT_TRUE(w.doc.AutoSortTools({.bRefreshSelectionPane = true}));
    // The picture is class 0 and comes first although it is the smallest. The three gears share
    // class 1: size 50 goes behind the two of size 10, and the lower ID decides between those. The
    // text, class 7, ends in front.
    std::vector<CTool*> expected{pPicture, pBig, pSmall1, pSmall2, pText};
    EXPECT_EQ(w.doc.GetTools(), expected);
    EXPECT_EQ(pBig->m_iSortClass, 1);
    EXPECT_FALSE(w.doc.AutoSortTools({.bRefreshSelectionPane = true}));

    // While the order is the user's, only a forced sort changes it; a snapshot is still taken.
    w.doc.m_bAutoArrange = false;
    // Puts the text at the back and the picture in front, so there is something a sort would
    // change if it ran.
    w.doc.SwapTools(0, 4);
    const int iSnapshots = w.doc.m_UndoStore.GetUndoCount();
    EXPECT_FALSE(w.doc.AutoSortTools({.bRefreshSelectionPane = true, .bSaveUndo = true}));
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), iSnapshots + 1);
    EXPECT_FALSE(w.doc.m_bAutoArrange);

    // Worked out again while already automatic and in order, it changes nothing: nothing to
    // save, nothing to undo.
    w.doc.AutoSortTools({.bForce = true, .bRefreshSelectionPane = true, .bSaveUndo = true});
    // Cleared after the forced sort above, which did restore the order, so only the repeated sort
    // could set it again.
    w.doc.SetModifiedFlag(false);
    const int iSorted = w.doc.m_UndoStore.GetUndoCount();
    EXPECT_FALSE(w.doc.AutoSortTools({.bForce = true, .bRefreshSelectionPane = true, .bSaveUndo = true}));
    EXPECT_FALSE(w.doc.IsModified());
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), iSorted);
}

TEST(DrawingOrder, OrderCommands)
{
    enum Op
    {
        Front,
        Back,
        Forward,
        Backward,
        ForwardJump,
        BackwardJump,
    };
    struct Case
    {
        const char* before;
        Op op;
        const char* after;   // empty: no change, no snapshot, automatic order kept
    };
    // In "aBcD" forward, B passes c while D is already in front, giving "acBD". Backward, B passes
    // a and D passes c, giving "BaDc". A selected block already at the end, as in "abCD", does not
    // move within itself. With the jump, X passes all the slack points and then g in one step;
    // without it, X passes a single point.
    const Case cases[] = {
        {"aBcD", Front, "acBD"},
        {"ABCD", Front, ""},
        {"aBcD", Back, "BDac"},
        {"abcd", Back, ""},
        {"aBcD", Forward, "acBD"},
        {"abCD", Forward, ""},
        {"aBcD", Backward, "BaDc"},
        {"ABcd", Backward, ""},
        {"X...g", ForwardJump, "...gX"},
        {"X...", ForwardJump, "...X"},
        {"X...g", Forward, ".X..g"},
        {"g...X", BackwardJump, "Xg..."},
    };
    for (const Case& c : cases)
    {
        // A new world for each row, so the undo count starts at 0 and one snapshot means this
        // command took it.
        OrderWorld w;
        w.Build(c.before);
        for (CTool* p : w.doc.GetTools())
            if (p->m_sName == "X")
                p->SetSelected(true);
        // Set on purpose, so that the flag afterwards shows whether the command took over the
        // order.
        w.doc.m_bAutoArrange = true;
        switch (c.op)
        {
        case Front: w.doc.BringToFront(); break;
        case Back: w.doc.SendToBack(); break;
        case Forward: w.doc.BringForward(false); break;
        case Backward: w.doc.SendBackward(false); break;
        case ForwardJump: w.doc.BringForward(true); break;
        case BackwardJump: w.doc.SendBackward(true); break;
        }
        const bool bChanged = *c.after != '\0';
        EXPECT_EQ(w.Order(), bChanged ? c.after : c.before) << c.before << " op " << c.op;
        EXPECT_EQ(w.doc.m_bAutoArrange, !bChanged) << c.before << " op " << c.op;
        EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), bChanged ? 1 : 0) << c.before << " op " << c.op;
    }
}

TEST(DrawingOrder, ATailSentBackTakesItsRopeAndTheOtherTail)
{
    DocTestWorld w;
    CTool* pGear = w.Add();
    CRopeDot* pT1 = w.Add<CRopeDot>();
    CRopeDot* pT2 = w.Add<CRopeDot>();
    CRope* pRope = w.Add<CRope>();
    w.Attach(pRope, {pT1, pGear, pT2});
    pT2->SetSelected(true);
    w.doc.SendToBack();
    // Only the second tail is selected, yet the whole rope assembly goes behind the gear, keeping
    // its own order of tail, tail, rope.
    EXPECT_EQ(w.doc.GetTools(), (std::vector<CTool*>{pT1, pT2, pRope, pGear}));
    // A direction of 2 is refused: the index comes back unchanged and the log gets an entry.
    EXPECT_EQ(w.doc.OrderJumpOverDots(0, 2), 0);
    EXPECT_TRUE(w.Logged("Invalid iDirection"));
}

TEST(DrawingOrder, TheJumpOverMarkersPassesRopeTailsButNotHoseConnectors)
{
    struct Case
    {
        const char* sWhat;
        std::function<CTool*(DocTestWorld&)> make;
        int iJumped;
    };
    const Case cases[] = {
        {"rope tail", [](DocTestWorld& w) -> CTool* { return w.Add<CRopeDot>(); }, 1},
        {"slack point", [](DocTestWorld& w) -> CTool* { return w.Add<CSlack>(); }, 1},
        {"hose connector", [](DocTestWorld& w) -> CTool* { return w.Add<CHoseDot>(); }, 0},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        CTool* pGear = w.Add();
        CTool* pMarker = c.make(w);
        CTool* pLast = w.Add();
        // The result is the item's new index. Over a tail or slack point the gear goes from 0 to 1
        // and the marker drops to 1 - 1 = 0; at a hose connector it stays at 0 and the connector
        // at 1. The last item never moves, so the jump ends right after the marker.
        EXPECT_EQ(w.doc.OrderJumpOverDots(0, +1), c.iJumped) << c.sWhat;
        EXPECT_EQ(w.doc.GetTool(c.iJumped), pGear) << c.sWhat;
        EXPECT_EQ(w.doc.GetTool(1 - c.iJumped), pMarker) << c.sWhat;
        EXPECT_EQ(w.doc.GetTool(2), pLast) << c.sWhat;
    }
}

}
