/*
 * Checks the item list of CToskerDoc: how IDs are given, checked and compacted, who owns an item
 * that is added, refused, lent or deleted, where a placed item lands, and which state a deletion
 * or a new document resets. Each test builds its own document, mostly inside a DocTestWorld, whose
 * Shown and Logged look up the messages and log lines produced on the way. Tests with a table of
 * cases make a fresh world for each row, so no row sees the items or flags of another. An index is
 * a position in the list, while links and ropes refer to items by ID.
 */
#include "document/DocTestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using kvtest::DocTestWorld;

namespace {

// An item that counts its own destruction, to see who deleted it.
struct CountedTool : CTool
{
    explicit CountedTool(int* pDeleted) : m_pDeleted(pDeleted) {}
    // Adds one per destruction, so a count of 0 means that some owner still holds the item.
    ~CountedTool() override { ++*m_pDeleted; }
    int* m_pDeleted;
};

// Gives the IDs in list order, so one comparison checks both the numbering and the order of the
// items.
std::vector<int> IDs(const CToskerDoc& doc)
{
    std::vector<int> v;
    for (const CTool* p : doc.GetTools())
        v.push_back(p->m_lID);
    return v;
}

TEST(ToolList, NewItemsTakeIDsAboveTheLargestFrom1001)
{
    DocTestWorld w;
    EXPECT_EQ(w.doc.GetLowestUnusedToolID(), 1000);
    CTool* p1 = w.Add();
    EXPECT_EQ(p1->m_lID, 1001);
    // Raises the largest ID by hand. The next item gets 5000 + 1, and the gap from 1002 up to 4999
    // is not filled.
    p1->m_lID = 5000;
    EXPECT_EQ(w.Add()->m_lID, 5001);
    // This search starts at 1000 and ignores the largest ID, so it gives a different number from
    // the one a new item takes.
    EXPECT_EQ(w.doc.GetLowestUnusedToolID(), 1000);
}

TEST(ToolList, RenumberingCompactsIDsAndEveryReferenceFollows)
{
    struct Case
    {
        bool bAutoArrange;
        std::vector<int> before;
        std::vector<int> after;
    };
    // In the third row 1001 is the lowest ID from 1000 up and becomes 1000, 1004 becomes 1001 and
    // 7 stays, while the items keep their places. With auto arrange off, the second row keeps its
    // gap at 1003.
    const Case cases[] = {
        {true, {1001, 1002, 1004}, {1000, 1001, 1002}},
        {false, {1001, 1002, 1004}, {1001, 1002, 1004}},
        {true, {1004, 7, 1001}, {1001, 7, 1000}},   // below 1000 never changes; oldest first
        {true, {1000, 1001}, {1000, 1001}},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        for (int id : c.before)
            w.Add()->m_lID = id;
        // The first item refers to every item, the last one to the first.
        CTool* pFirst = w.doc.GetTools().front();
        // Linkspot i holds the old ID of item i, so after renumbering it must hold after[i].
        // Linkspot 0 makes the first item refer to itself.
        for (size_t i = 0; i < c.before.size(); ++i)
        {
            CLinkspot& ls = pFirst->m_oLinkspots.m_aLinkspot[i];
            ls.m_bDefined = true;
            ls.m_iLinkCount = 1;
            ls.m_aLink[0].m_iToolID = c.before[i];
        }
        // Uses slot 2 rather than slot 0, so that a renumbering which followed only the first rope
        // slot would fail here.
        w.doc.GetTools().back()->m_alRopedTo[2] = c.before[0];
        w.doc.m_bAutoArrange = c.bAutoArrange;

        w.doc.RenumberToolIDs();

        EXPECT_EQ(IDs(w.doc), c.after);
        for (size_t i = 0; i < c.after.size(); ++i)
            EXPECT_EQ(pFirst->m_oLinkspots.m_aLinkspot[i].m_aLink[0].m_iToolID, c.after[i]);
        EXPECT_EQ(w.doc.GetTools().back()->m_alRopedTo[2], c.after[0]);
    }
}

TEST(ToolList, StoredIDsMustBeInRangeAndUnique)
{
    struct Case
    {
        std::vector<int> ids;
        bool bValid;
        const char* sProblem;
    };
    // An ID below 1000, such as 7, is valid, but 0 and negative numbers are not, and neither is
    // the first number above MAX_TOOL_ID. An empty list is valid.
    const Case cases[] = {
        {{1001, 1002, 7}, true, ""},
        {{}, true, ""},
        {{1001, 1001}, false, "Item ID 1001 is used by more than one item."},
        {{1001, 0}, false, "Item ID 0 is out of range."},
        {{-5}, false, "Item ID -5 is out of range."},
        {{MAX_TOOL_ID + 1}, false, "out of range"},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        for (int id : c.ids)
            w.Add()->m_lID = id;
        wxString s;
        EXPECT_EQ(w.doc.AreToolIDsValid(&s), c.bValid);
        EXPECT_TRUE(s.Contains(c.sProblem)) << s;
    }
}

TEST(ToolList, RenumberingLeavesSharedIDsAlone)
{
    DocTestWorld w;
    w.Add()->m_lID = 1005;
    // The ID is set after the add because AddTool itself would replace a taken ID with a free one.
    w.Add()->m_lID = 1005;
    // With two items on 1005, a reference to 1005 could mean either, so nothing is renumbered and
    // the reason goes to the log.
    w.doc.RenumberToolIDs();
    EXPECT_EQ(IDs(w.doc), (std::vector<int>{1005, 1005}));
    EXPECT_TRUE(w.Logged("used by more than one item"));
}

TEST(ToolList, AnAddedItemWhoseIDIsTakenGetsAFreeOne)
{
    DocTestWorld w;
    w.Add()->m_lID = 1001;
    w.Add()->m_lID = 1500;
    auto p = std::make_unique<CTool>();
    p->m_lID = 1001;
    // A successful AddTool takes the item out of p, so the raw pointer is kept to look at the item
    // afterwards.
    CTool* pRaw = p.get();
    EXPECT_EQ(w.doc.AddTool(p, false), 2);
    // The free ID is one above the largest, 1500 + 1, and not the lowest unused one.
    EXPECT_EQ(pRaw->m_lID, 1501);
    EXPECT_TRUE(w.doc.AreToolIDsValid(nullptr));
}

TEST(ToolList, ARefusedItemStaysWithItsHolder)
{
    DocTestWorld w;
    int iDeleted = 0;
    // Fills the list to its limit. Each add returns the index of the new item, so add number i
    // must return i.
    for (int i = 0; i < MAX_TOOL; ++i)
        ASSERT_EQ(w.doc.AddTool(new CTool(), false), i);
    EXPECT_TRUE(w.doc.IsFull());
    {
        auto p = std::make_unique<CountedTool>(&iDeleted);
        // The smart pointer is passed by reference and keeps its item when the add returns -1, so
        // the caller can still use or delete it.
        EXPECT_EQ(w.doc.AddTool(p, false), -1);
        EXPECT_NE(p, nullptr);   // still the holder's
        EXPECT_EQ(iDeleted, 0);
    }
    EXPECT_EQ(iDeleted, 1);   // deleted once, by its holder
    EXPECT_EQ(w.doc.GetToolCount(), MAX_TOOL);
    EXPECT_TRUE(w.Shown("vTools is full"));

    // The cast picks the raw pointer overload. The list is still full here, yet the message names
    // the null pointer.
    EXPECT_EQ(w.doc.AddTool(static_cast<CTool*>(nullptr), false), -1);
    EXPECT_TRUE(w.Shown("pTool is null."));
}

TEST(ToolList, TheSameItemIsNeverTakenTwice)
{
    DocTestWorld w;
    int iDeleted = 0;
    {
        // The inner scope destroys the document before the count is read. Had the list held the
        // item twice, it would have been deleted twice.
        CToskerDoc doc;
        auto* p = new CountedTool(&iDeleted);
        EXPECT_EQ(doc.AddTool(p, false), 0);
        EXPECT_EQ(doc.AddTool(p, false), -1);
        EXPECT_EQ(doc.GetToolCount(), 1);
    }
    EXPECT_EQ(iDeleted, 1);
}

TEST(ToolList, LentItemsGoBackToTheirOwnerHoweverTheLoanEnds)
{
    DocTestWorld w;
    int iDeleted = 0;
    std::vector<CTool*> lent;
    for (int i = 0; i < 2; ++i)
    {
        lent.push_back(new CountedTool(&iDeleted));
        ASSERT_GE(w.doc.AddTool(lent.back(), false), 0);
    }
    {
        CToskerDoc borrower;
        ASSERT_GE(borrower.AddTool(new CountedTool(&iDeleted), false), 0);
        try
        {
            // The loan appends the lent items behind the borrower's own one: 1 + 2 = 3 items, with
            // lent[0] at index 1. Its destructor takes them out again while the exception unwinds,
            // before the borrower is destroyed.
            const CItemDocument::CLentTools loan(borrower, lent);
            EXPECT_EQ(borrower.GetToolCount(), 3);
            EXPECT_EQ(borrower.GetTool(1), lent[0]);
            throw std::runtime_error("a save that fails half way");
        }
        catch (const std::runtime_error&)
        {
        }
        // Only the borrower's own item is left to it, and only that one is deleted with it.
        EXPECT_EQ(borrower.GetToolCount(), 1);
    }
    EXPECT_EQ(iDeleted, 1);
    // The owner's list still has the same pointers in the same order, since lending does not take
    // them from it.
    EXPECT_EQ(w.doc.GetTools(), lent);
}

TEST(ToolList, PlacedItemsGoBehindTheRightNeighbours)
{
    enum Kind
    {
        PIC,
        ROPE,
        GEAR
    };
    struct Case
    {
        std::vector<Kind> existing;
        Kind added;
        int iExpected;
    };
    // A picture goes in front of the first item that is not a picture, and a rope in front of the
    // first that is neither picture nor rope. If there is no such item, the index is 0. Gear goes
    // to the end. For {PIC, ROPE, GEAR} a new rope passes the picture and the rope and lands at 2.
    const Case cases[] = {
        {{ROPE, GEAR}, PIC, 0},
        {{PIC, PIC}, PIC, 0},   // all pictures: to the front, not the end
        {{PIC, GEAR}, PIC, 1},
        {{PIC, GEAR}, ROPE, 1},
        {{PIC, ROPE, GEAR}, ROPE, 2},
        {{PIC, ROPE}, ROPE, 0},   // all pictures and ropes
        {{PIC, ROPE}, GEAR, 2},
        {{}, GEAR, 0},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        const auto make = [](Kind k) {
            CTool* p = k == ROPE ? new kvtest::FakeRope() : new CTool();
            p->m_bIsPicture = k == PIC;
            return p;
        };
        // Passing false appends, which keeps the row's order. Passing true would sort the starting
        // items by kind.
        for (Kind k : c.existing)
            w.doc.AddTool(make(k), false);
        CTool* pNew = make(c.added);
        EXPECT_EQ(w.doc.AddTool(pNew, true), c.iExpected);
        EXPECT_EQ(w.doc.GetTool(c.iExpected), pNew);
        const int n = w.doc.GetToolCount();
        EXPECT_EQ(w.doc.AddTool(make(GEAR), false), n);
    }
}

// The report names the function that added the item, as the compiler names it.
struct CTest
{
    static int Run(CToskerDoc& doc) { return doc.AddTool(new CTool(), false); }
};

TEST(ToolList, AddingDuringAnUnexpectedDragIsRecordedAndGoesOn)
{
    DocTestWorld w;
    CTool* pLast = w.Add();
    pLast->m_sName = "Pulley";
    w.doc.m_pToolRecentlySelected = pLast;
    // This state is expected while an item is added, so the next add must log nothing.
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
    w.Add();
    EXPECT_FALSE(w.Logged("unexpected dragging state"));
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_BENDER;
    // The add still succeeds and returns index 2; the odd state is only logged, not shown to the
    // user.
    EXPECT_EQ(CTest::Run(w.doc), 2);
    // The state is logged as a number, so a change to the enum's values changes this text. The
    // name is logged in lower case inside doubled quotes.
    EXPECT_TRUE(w.Logged("Adding tool while in an unexpected dragging state (6). Called by CTest::Run. The last "
                         "tool selected was \"\"pulley\"\"."));
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(ToolList, MovingAndSwapping)
{
    DocTestWorld w;
    for (int i = 0; i < 5; ++i)
        w.Add()->m_lID = 100 + i;
    // The second argument is the index where the item ends up: 100 leaves index 0, the three
    // behind it move up, and it lands at 3.
    w.doc.MoveTool(0, 3);
    EXPECT_EQ(IDs(w.doc), (std::vector<int>{101, 102, 103, 100, 104}));
    w.doc.MoveTool(4, 1);
    EXPECT_EQ(IDs(w.doc), (std::vector<int>{101, 104, 102, 103, 100}));
    w.doc.MoveTool(2, 2);
    EXPECT_EQ(IDs(w.doc), (std::vector<int>{101, 104, 102, 103, 100}));

    // This field is an index, not an ID, so a swap has to move it along with its item: 4 to 0,
    // then 0 to 3. Swapping 1 and 2 leaves it alone.
    w.view.m_iCopyrightTextTool = 4;
    w.doc.SwapTools(4, 0);
    EXPECT_EQ(IDs(w.doc), (std::vector<int>{100, 104, 102, 103, 101}));
    EXPECT_EQ(w.view.m_iCopyrightTextTool, 0);
    w.doc.SwapTools(3, 0);
    EXPECT_EQ(w.view.m_iCopyrightTextTool, 3);
    w.doc.SwapTools(1, 2);
    EXPECT_EQ(w.view.m_iCopyrightTextTool, 3);
}

TEST(ToolList, WalkingFindingAndIndexes)
{
    DocTestWorld w;
    EXPECT_EQ(w.doc.GetFirstTool(), nullptr);
    // Asking an empty list for its first item raises one assertion as well as answering null.
    EXPECT_EQ(w.TakeAssertions(), 1);
    CTool* a = w.Add();
    CTool* b = w.Add();
    b->m_lID = a->m_lID;   // two items with one ID: the first one answers
    EXPECT_EQ(w.doc.GetFirstTool(), a);
    // GetNextTool takes no position from the caller but goes on from the last call, so a second
    // walk started inside a loop would disturb the first.
    EXPECT_EQ(w.doc.GetNextTool(), b);
    EXPECT_EQ(w.doc.GetNextTool(), nullptr);

    b->m_bSelected = true;
    // The last argument limits the search to selected items, so b answers at index 1 although a
    // has the same ID.
    EXPECT_EQ(w.doc.GetIndexFromID(a->m_lID, false, true), 1);
    EXPECT_EQ(w.doc.GetIndexFromID(a->m_lID, false, false), 0);
    EXPECT_EQ(w.doc.GetIndexFromID(4242, false, false), -1);
    EXPECT_TRUE(w.messages.shown.empty());
    EXPECT_EQ(w.doc.GetIndexFromID(4242, true, false), -1);
    EXPECT_TRUE(w.Shown("error locating item on the workspace"));
    // Cleared so that the next check can only be met by a message from GetToolFromID, which has no
    // argument to silence it.
    w.messages.shown.clear();
    EXPECT_EQ(w.doc.GetToolFromID(4242), nullptr);
    EXPECT_TRUE(w.Shown("error locating item on the workspace"));

    EXPECT_EQ(w.doc.GetTool(2), nullptr);
    EXPECT_EQ(w.doc.GetTool(-1), nullptr);
    EXPECT_TRUE(w.Shown("Invalid iIndex (-1)"));
}

TEST(ToolList, NextUnlockedIndexWrapsAndNeverAnswersTheStart)
{
    struct Case
    {
        std::vector<bool> locked;
        int iIndex;
        bool bForward;
        int iExpected;
    };
    // In the first row the search from 2 finds 3 locked, wraps to 0, also locked, and stops at 1.
    // In the fourth only the start itself is unlocked, so the answer is -1. A start of -1 means no
    // current item: forward begins at the first item, backward at the last.
    const Case cases[] = {
        {{true, false, false, true}, 2, true, 1},
        {{true, false, false, true}, 1, false, 2},
        {{true, true, true, true}, 2, true, -1},
        {{true, true, false, true}, 2, true, -1},
        {{false, false, false}, -1, true, 0},
        {{false, false, false}, -1, false, 2},
        {{false, false, false}, 2, true, 0},
        {{}, -1, true, -1},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        for (bool b : c.locked)
            w.Add()->m_bLocked = b;
        EXPECT_EQ(w.doc.GetNextUnlockedIndex(c.iIndex, c.bForward), c.iExpected);
    }
}

TEST(ToolList, DeletingAForceRelevantItemClearsTheShownForces)
{
    struct Case
    {
        const char* sWhat;
        bool bClears;
        void (*set)(CTool*);
    };
    // Only an unlocked item with a rope or a link other than a fire hose affects the forces. No
    // item has the ID 4000; holding the reference is enough to count as connected.
    const Case cases[] = {
        {"gear on a rope", true, [](CTool* p) { p->m_alRopedTo[0] = 4000; p->m_iRopesTo = ROPESTYLE_ROUND; }},
        {"linked gear", true,
         [](CTool* p) {
             p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
             p->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
             p->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID = 4000;
         }},
        {"locked gear", false,
         [](CTool* p) { p->m_alRopedTo[0] = 4000; p->m_iRopesTo = ROPESTYLE_ROUND; p->m_bLocked = true; }},
        {"unconnected gear", false, [](CTool* p) { p->m_iRopesTo = ROPESTYLE_ROUND; }},
        {"hose-only linked gear", false,
         [](CTool* p) {
             p->m_oLinkspots.m_aLinkspot[0].m_bDefined = true;
             p->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo = LINKSPOT_CONNECTS_TO_FIRE_HOSE;
             p->m_oLinkspots.m_aLinkspot[0].m_iLinkCount = 1;
             p->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID = 4000;
         }},
    };
    for (const Case& c : cases)
    {
        DocTestWorld w;
        c.set(w.Add());
        w.doc.m_bForcesCalculated = true;
        w.doc.DeleteTool(0, false);
        EXPECT_EQ(w.doc.m_bForcesCalculated, !c.bClears) << c.sWhat;
        EXPECT_TRUE(w.doc.IsEmpty());
    }
    DocTestWorld w;
    w.doc.m_bForcesCalculated = true;
    w.Add<kvtest::FakeRope>();
    w.doc.DeleteTool(0, false);
    EXPECT_FALSE(w.doc.m_bForcesCalculated);
}

TEST(ToolList, DeletingForgetsTheRecentItemAndRefreshesThePanes)
{
    DocTestWorld w;
    kvtest::CountingSelectionPane pane;
    w.frame.m_pSelectionPane = &pane;
    w.doc.DeleteAllTools();
    EXPECT_EQ(pane.m_iUpdates, 0);

    w.Add();
    // The document keeps a plain pointer to this item, which would dangle after the deletion if it
    // were not reset.
    w.doc.m_pToolRecentlySelected = w.Add();
    w.doc.DeleteTool(1, false);
    EXPECT_EQ(w.doc.m_pToolRecentlySelected, nullptr);
    EXPECT_EQ(pane.m_iUpdates, 0);
    // The second argument asks for the pane refresh, which the deletion before went without.
    w.doc.DeleteTool(0, true);
    EXPECT_EQ(pane.m_iUpdates, 1);

    w.doc.m_pToolRecentlySelected = w.Add();
    w.doc.DeleteAllTools();
    EXPECT_EQ(pane.m_iUpdates, 2);
    EXPECT_EQ(w.doc.m_pToolRecentlySelected, nullptr);
    // The pane is declared after the world and so is destroyed first; the frame must not keep a
    // pointer to it.
    w.frame.m_pSelectionPane = nullptr;
}

TEST(ToolList, CountsByKind)
{
    DocTestWorld w;
    w.Add<kvtest::FakeRopeDot>();
    CTool* pRope = w.Add<kvtest::FakeRope>();
    w.Add<kvtest::FakeText>();
    CTool* pGear = w.Add();
    pGear->m_alRopedTo[0] = pRope->m_lID;
    pGear->m_iRopesTo = ROPESTYLE_ROUND;
    EXPECT_EQ(w.doc.CountTools(true, false), 4);
    EXPECT_EQ(w.doc.CountTools(false, false), 3);
    EXPECT_EQ(w.doc.CountTools(true, true), 2);
    EXPECT_EQ(w.doc.CountRopes(false, false), 1);
}

TEST(ToolList, ThereMustBeExactlyOnePuller)
{
    DocTestWorld w;
    EXPECT_EQ(w.doc.GetFirstPuller(), nullptr);
    EXPECT_TRUE(w.Shown("There is not 1 puller"));
    CTool* p = w.Add();
    p->m_bIsPuller = true;
    p->m_alRopedTo[0] = 4000;
    CTool* pHolding = w.Add();
    pHolding->m_bIsPuller = true;
    pHolding->m_alRopedTo[0] = 4000;
    pHolding->m_iPullerMovement = PULLER_HOLDING;
    // Three items are pullers, but the one that is holding and this one do not count, which leaves
    // exactly one.
    w.Add()->m_bIsPuller = true;   // unconnected
    EXPECT_EQ(w.doc.GetPullerCount(), 1);
    EXPECT_EQ(w.doc.GetFirstPuller(), p);
}

TEST(ToolList, SetAutoArrangeAnswersThePreviousValue)
{
    CToskerDoc doc;
    // A document starts with auto arrange on, so the first call answers true.
    EXPECT_TRUE(doc.SetAutoArrange(false));
    EXPECT_FALSE(doc.SetAutoArrange(true));
    EXPECT_TRUE(doc.m_bAutoArrange);
}

}

namespace {

TEST(ToolList, ANewDocumentStartsEmptyWithItsDefaultsAndNoDrag)
{
    DocTestWorld w;
    // Moves the state away from its defaults first, so that a value the new document fails to
    // reset shows up below.
    w.Add();
    w.doc.m_bAutoArrange = false;
    w.doc.m_iZoomPercent = 250;
    w.doc.m_iScrollPositionX = 40;
    w.doc.m_dFileVersion = 9.5;
    w.doc.m_iRopeScaling = 7;
    w.view.m_oMouseActivity.m_enumDraggingState = DRAGGING_WORKSPACE;
    w.view.m_oMouseActivity.m_ptCopyOrigin = CPoint(5, 5);
    EXPECT_TRUE(w.doc.OnNewDocument());
    EXPECT_TRUE(w.doc.IsEmpty());
    EXPECT_TRUE(w.doc.m_bAutoArrange);
    EXPECT_EQ(w.doc.m_iZoomPercent, 100);
    EXPECT_EQ(w.doc.m_iScrollPositionX, 0);
    EXPECT_EQ(w.doc.m_dFileVersion, CURRENT_FILE_VERSION);
    // The rope scaling is the exception: it carries over into the new document.
    EXPECT_EQ(w.doc.m_iRopeScaling, 7);
    EXPECT_TRUE(w.doc.m_bOfferToDisableUndo);
    EXPECT_EQ(w.view.m_oMouseActivity.m_enumDraggingState, DRAGGING_NONE);
    EXPECT_EQ(w.view.m_oMouseActivity.m_ptCopyOrigin, CPoint(-1, -1));
}

}
