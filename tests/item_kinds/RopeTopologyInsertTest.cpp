/*
 * Checks how items are put on a rope, cleared off it in bulk, and floated along it. ChainWorld
 * writes a rope as a string of letters, so a test builds "TAGT", runs one operation and compares
 * the string read back. Two sides have to agree throughout: the rope's places name items by id,
 * and each item's m_alRopedTo slots name the rope once for each place it has. FloatWorld adds
 * fixed positions to such a chain so that movement can be measured, and the last tests feed typed
 * keys or a replaced question into the floating loop.
 */
#include "document/DocTestWorld.h"

#include "item_kinds/Hose.h"
#include "item_kinds/HoseDot.h"
#include "item_kinds/Knot.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Slack.h"
#include "platform/KeyQueue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using kvtest::DocTestWorld;

namespace {

// A rope chain written as letters: T tail, A and G gear, E end-only gear, S slack point.
struct ChainWorld : DocTestWorld
{
    // The rope and the two gears exist from the start, but they are not on the rope until Build or
    // a test attaches them.
    ChainWorld()
    {
        pRope = Add<CRope>();
        pA = Gear();
        pG = Gear();
    }
    // Four slots let one gear take several places on the same rope and still be tied to another
    // rope.
    CTool* Gear()
    {
        CTool* p = Add();
        p->m_iRopesTo = ROPESTYLE_ROUND;
        p->m_iMaxRopesAllowed = 4;
        return p;
    }
    CTool* EndGear()
    {
        CTool* p = Gear();
        p->m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY;
        return p;
    }
    // Builds the chain from letters; every T and S is a new item.
    void Build(const std::string& s)
    {
        // A fatal assertion here leaves only Build, not the calling test, which then goes on with
        // a partly built chain. Such assertions also require Build to return void.
        for (char c : s)
        {
            // A, G and E each stand for one item, so a repeated letter gives that item another
            // place. The end gear is made at its first use and kept in pE. T and S stay null here
            // and are filled in just below.
            CTool* p = c == 'A' ? pA : c == 'G' ? pG : c == 'E' ? (pE ? pE : (pE = EndGear())) : nullptr;
            if (c == 'T')
                p = Add<CRopeDot>();
            if (c == 'S')
                p = Add<CSlack>();
            ASSERT_NE(p, nullptr);
            // Index -1 appends. Going through AddToolToRope fills the item's slots as well as the
            // rope's places, which the later slot counts rely on.
            ASSERT_TRUE(pRope->AddToolToRope(p, -1, true, true)) << c;
        }
    }
    // The chain as letters again (tails and slack points by kind).
    std::string Chain() const
    {
        std::string s;
        for (int i = 0; i < pRope->m_iToolsOnRope; ++i)
        {
            const CRopeConnection& c = pRope->m_aRopeConnection[i];
            // The pointer is used only if the id is still found in the document, because a place
            // may hold a pointer to an item that has gone. Such a place reads as '?'. Anything
            // that is neither a known gear nor a tail reads as 'S'.
            const CTool* p = doc.GetIndexFromID(c.m_lToolID, false, false) >= 0 ? c.m_pTool : nullptr;
            s += !p ? '?' : p == pA ? 'A' : p == pG ? 'G' : p == pE ? 'E' : p->IsRopeDot() ? 'T' : 'S';
        }
        return s;
    }
    int Slots(const CTool* p) const
    {
        // On a consistent rope this equals the number of places the item has there.
        return static_cast<int>(std::count(std::begin(p->m_alRopedTo), std::end(p->m_alRopedTo), pRope->m_lID));
    }
    CRope* pRope;
    CTool* pA;
    CTool* pG;
    CTool* pE = nullptr;
};

TEST(RopeInsertion, InsertsAtThePlaceAndKeepsBothSidesInStep)
{
    struct Case
    {
        const char* sBefore;
        char cItem;
        int iIndex;
        const char* sAfter;
    } const cases[] = {
        {"TT", 'A', 1, "TAT"},
        {"TAT", 'G', -1, "TATG"},
        {"TAT", 'G', 0, "GTAT"},
        {"TGT", 'A', 2, "TGAT"},
        {"TAGT", 'A', 3, "TAGAT"},
    };
    // An index of 0 puts the item first and -1 puts it last; otherwise it lands at that index and
    // pushes the rest back. Inserting A at 2 into "TGT" gives "TGAT".
    for (const Case& c : cases)
    {
        ChainWorld w;
        w.Build(c.sBefore);
        CTool* p = c.cItem == 'A' ? w.pA : w.pG;
        EXPECT_TRUE(w.pRope->AddToolToRope(p, c.iIndex, true, true)) << c.sBefore;
        EXPECT_EQ(w.Chain(), c.sAfter) << c.sBefore;
        // The expected slot count is read from the result string: "TAGAT" has two A's, so A must
        // name the rope in two slots.
        EXPECT_EQ(w.Slots(p), static_cast<int>(std::count(c.sAfter, c.sAfter + strlen(c.sAfter), c.cItem)));
        // The place just past the last one must stay empty, so shifting the others may leave no
        // copy of an id there.
        EXPECT_EQ(w.pRope->m_aRopeConnection[w.pRope->m_iToolsOnRope].m_lToolID, 0);
    }
}

TEST(RopeInsertion, ASecondPlaceBeforeTheFirstTakesTheItemsFirstRopeSlot)
{
    ChainWorld w;
    CRope* pOther = w.Add<CRope>();
    // The other rope is attached first and takes slot 0. Build then moves it to slot 1, because
    // A's first place on the main rope goes in front.
    ASSERT_TRUE(pOther->AddToolToRope(w.pA, -1, true, true));
    w.Build("TGAGT");
    ASSERT_EQ(w.pA->m_alRopedTo[0], w.pRope->m_lID);
    ASSERT_EQ(w.pA->m_alRopedTo[1], pOther->m_lID);
    // After its first place: the slot after the one naming the rope for the first time.
    ASSERT_TRUE(w.pRope->AddToolToRope(w.pA, 4, true, true));
    EXPECT_EQ(w.pA->m_alRopedTo[1], w.pRope->m_lID);
    EXPECT_EQ(w.pA->m_alRopedTo[2], pOther->m_lID);
    // Index 1 lies before A's first place, so the new slot goes to the front and the rest move up.
    // With R for this rope and O for the other, the slots go from R O to R R O to R R R O, which
    // uses all four.
    ASSERT_TRUE(w.pRope->AddToolToRope(w.pA, 1, true, true));
    EXPECT_EQ(w.pA->m_alRopedTo[0], w.pRope->m_lID);
    EXPECT_EQ(w.pA->m_alRopedTo[3], pOther->m_lID);
    EXPECT_EQ(w.Slots(w.pA), 3);
    EXPECT_EQ(w.Chain(), "TAGAGAT");
}

TEST(RopeInsertion, RefusesPicturesItselfFullRopesAndOtherKinds)
{
    ChainWorld w;
    CTool* pPicture = w.Gear();
    pPicture->m_bIsPicture = true;
    EXPECT_FALSE(w.pRope->AddToolToRope(pPicture, -1, true, true));
    EXPECT_FALSE(w.pRope->AddToolToRope(w.pRope, -1, true, true));
    EXPECT_FALSE(w.pRope->AddToolToRope(nullptr, -1, true, true));
    EXPECT_EQ(w.pRope->m_iToolsOnRope, 0);

    // 38 items: one more only without the reserved place; 39: none, the box only when asked.
    for (int i = 0; i < 38; ++i)
        w.pRope->m_aRopeConnection[w.pRope->m_iToolsOnRope++].m_lToolID = 5000 + i;
    // The refusals above may have left messages, and the next check has to see only the box about
    // the full rope.
    w.messages.shown.clear();
    CTool* pNew = w.Gear();
    // The third argument keeps one place in reserve and the fourth allows the message box. With 38
    // items the reserve makes this call fail, while the same call without it succeeds and brings
    // the rope to 39.
    EXPECT_FALSE(w.pRope->AddToolToRope(pNew, -1, true, true));
    EXPECT_TRUE(w.Shown("This rope (green) is connected to the maximum number of items."));
    EXPECT_TRUE(w.pRope->AddToolToRope(pNew, -1, false, true));
    w.messages.shown.clear();
    EXPECT_FALSE(w.pRope->AddToolToRope(w.Gear(), -1, false, false));
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(RopeInsertion, KindRefusalNamesWhatTheItemTakes)
{
    struct Case
    {
        int iRopesTo;
        bool bLinkspots;
        bool bKnot;
        const char* sHint;
    } const cases[] = {
        {ROPESTYLE_ROUND, true, false, " Try connecting round rope, a knot, or a carabiner to this"},
        {ROPESTYLE_ROUND, true, true, " Try connecting round rope, or a carabiner to this"},
        {ROPESTYLE_HOSE | ROPESTYLE_CHAIN, false, false, " Try connecting a hose to this"},
        {0, false, false, ""},
    };
    for (const Case& c : cases)
    {
        ChainWorld w;
        CRope* pWebbing = w.Add<CRope>();
        // The kind check goes by m_iRopeStyle, so a plain CRope can play webbing. None of the rows
        // accepts webbing, so each one is refused.
        pWebbing->m_iRopeStyle = ROPESTYLE_WEBBING;
        pWebbing->SetNameAndKeywords("Webbing", "");
        CTool* p = w.Add();
        // The message drops the bracketed part and lowers the first letter, giving "this pulley".
        p->SetNameAndKeywords("Pulley (small)", "");
        p->m_iRopesTo = c.iRopesTo;
        p->m_iMaxRopesAllowed = 2;
        p->m_bIsKnot = c.bKnot;
        // A defined linkspot goes with the carabiner hint, and a knot is not told to try a knot.
        p->m_oLinkspots.m_aLinkspot[0].m_bDefined = c.bLinkspots;
        w.messages.shown.clear();
        EXPECT_FALSE(pWebbing->AddToolToRope(p, -1, true, true));
        ASSERT_EQ(w.messages.shown.size(), 1u);
        const wxString s = w.messages.shown[0].text;
        EXPECT_TRUE(s.StartsWith("Webbing cannot be attached directly to this pulley.")) << s;
        if (*c.sHint)
            EXPECT_TRUE(s.Contains(c.sHint)) << s;
        else
            EXPECT_FALSE(s.Contains("Try connecting")) << s;
        EXPECT_EQ(pWebbing->m_iToolsOnRope, 0);
    }
}

TEST(RopeCleaning, DisconnectsAndDeletesByTable)
{
    enum Op
    {
        DISCONNECT,
        DOTS_MIDDLE,
        DOTS_ALL,
        SLACK
    };
    struct Case
    {
        const char* sBefore;
        Op op;
        int iResult;
        const char* sAfter;
    } const cases[] = {
        {"TT", DISCONNECT, 0, "TT"},
        {"TAGT", DISCONNECT, 2, "TT"},
        {"EAT", DISCONNECT, 2, "TT"},
        {"TATGT", DOTS_MIDDLE, 1, "TAGT"},
        {"TATGT", DOTS_ALL, 3, "AG"},
        {"TSAST", SLACK, 2, "TAT"},
        {"TAT", SLACK, 0, "TAT"},
    };
    // The result counts items taken off or deleted. In "EAT" both E and A count, although the end
    // gear leaves a new tail in its place and the chain becomes "TT". Deleting the middle tail of
    // "TATGT" gives 1, and deleting all its tails gives 3.
    for (const Case& c : cases)
    {
        ChainWorld w;
        w.Build(c.sBefore);
        const int nBefore = w.doc.GetToolCount();
        // None of the operations is expected to return -1, so a case left out of the switch would
        // show up as a failure.
        int iResult = -1;
        switch (c.op)
        {
        case DISCONNECT: iResult = w.pRope->DisconnectAllToolsFromRope(); break;
        case DOTS_MIDDLE: iResult = w.pRope->DeleteDotsOnRope(false); break;
        case DOTS_ALL: iResult = w.pRope->DeleteDotsOnRope(true); break;
        case SLACK: iResult = w.pRope->DeleteSlackPointsOnRope(); break;
        }
        EXPECT_EQ(iResult, c.iResult) << c.sBefore;
        EXPECT_EQ(w.Chain(), c.sAfter) << c.sBefore;
        EXPECT_EQ(w.Slots(w.pA), 0 + static_cast<int>(std::string(c.sAfter).find('A') != std::string::npos))
            << c.sBefore;
        // The deleting operations shrink the document by exactly their result. Disconnecting
        // deletes no gear and may add a tail, so its count is not compared.
        if (c.op != DISCONNECT)
        {
            EXPECT_EQ(w.doc.GetToolCount(), nBefore - c.iResult) << c.sBefore;
        }
        // The detached gear stays in the document.
        EXPECT_GE(w.doc.GetIndexFromID(w.pA->m_lID, false, false), 0);
        EXPECT_TRUE(w.doc.m_bAutoArrange);
    }
}

TEST(RopeCleaning, DeletedTailsLeaveNoLinksBehind)
{
    ChainWorld w;
    w.Build("TATAT");
    CTool* pMiddle = w.pRope->m_aRopeConnection[2].m_pTool;
    // G is not on the rope. Its link to the middle tail must still go, so clearing links has to
    // reach beyond the rope's own items.
    CLinkspot& ls = w.pG->m_oLinkspots.m_aLinkspot[0];
    ls.m_bDefined = true;
    ls.m_iLinkCount = 1;
    ls.m_aLink[0].m_iToolID = pMiddle->m_lID;
    EXPECT_EQ(w.pRope->DeleteDotsOnRope(false), 1);
    EXPECT_EQ(ls.m_iLinkCount, 0);
    // The two places of A met and became one.
    EXPECT_EQ(w.Chain(), "TAT");
}

TEST(RopeNeighbours, NearestBeforeAndAfterTheFirstPlace)
{
    ChainWorld w;
    w.Build("TAGAT");
    // A stands at places 1 and 3, and the first one decides: the tail lies before it and G after
    // it. Going by place 3 would swap the two kinds of neighbour.
    EXPECT_EQ(w.pRope->GetAdjacentTool(w.pA->m_lID, true), w.pRope->m_aRopeConnection[0].m_pTool);
    EXPECT_EQ(w.pRope->GetAdjacentTool(w.pA->m_lID, false), w.pG);
    // Having nothing before the first item and asking for an id that is not on the rope both give
    // null.
    EXPECT_EQ(w.pRope->GetAdjacentTool(w.pRope->m_aRopeConnection[0].m_lToolID, true), nullptr);
    EXPECT_EQ(w.pRope->GetAdjacentTool(99999, false), nullptr);
}

TEST(RopeTopologyOnHoses, EndGearOnAHoseLeavesAHoseConnector)
{
    DocTestWorld w;
    CHose* pHose = w.Add<CHose>();
    CTool* pHydrant = w.Add();
    pHydrant->m_iRopesTo = ROPESTYLE_HOSE;
    pHydrant->m_iMaxRopesAllowed = 2;
    pHydrant->m_uiRopeAttribs = RCA_END_OF_ROPE_ONLY;
    ASSERT_TRUE(pHose->AddToolToRope(pHydrant, -1, true, true));
    ASSERT_TRUE(pHose->AddToolToRope(w.Add<CHoseDot>(), -1, true, true));
    // The first argument is the item's index in the document, not its id. The hose keeps two
    // places because a connector of its own kind takes over from the end gear.
    pHose->DetachEndOnlyGearFromRope(w.doc.GetIndexFromID(pHydrant->m_lID, false, false), 0);
    ASSERT_EQ(pHose->m_iToolsOnRope, 2);
    EXPECT_TRUE(pHose->m_aRopeConnection[0].m_pTool->IsHoseDot());
    EXPECT_NE(pHose->m_aRopeConnection[0].m_lToolID, pHydrant->m_lID);
}

}

namespace {

struct FloatWorld : ChainWorld
{
    FloatWorld()
    {
        pG->m_uiRopeAttribs = RCA_CENTERED;
        pG->m_ptPosition.Set(200, 250);
        pG->RefreshGeometry(true);
        Build("TGT");
        pRope->m_aRopeConnection[0].m_pTool->m_ptPosition.Set(100, 100);
        pRope->m_aRopeConnection[2].m_pTool->m_ptPosition.Set(300, 100);
        // A place takes its contact points from where the item stood when it was added. The tails
        // were moved after Build, so the points must be worked out again before anything floats.
        pRope->CalculateConnectionPoints();
    }
};

TEST(RopeFloating, GearFloatsOntoTheLineBetweenItsNeighbours)
{
    FloatWorld w;
    // Starts as true to show that FloatTools writes false even when it has nothing to move.
    bool bCanceled = true;
    EXPECT_EQ(w.pRope->FloatTools(true, &bCanceled), 0);   // nothing selected
    EXPECT_FALSE(bCanceled);
    // The result reflects distance, not a number of items: one gear going from y 250 to about 100
    // gives more than 100.
    EXPECT_GT(w.pRope->FloatTools(false, &bCanceled), 100);
    EXPECT_LT(std::abs(w.pG->m_ptPosition.m_dY - 100), 10.0);
    EXPECT_EQ(w.pRope->FloatTools(false, nullptr), 0);
    EXPECT_TRUE(w.Shown("pbCanceled is null."));
}

// Any typed character but a space asks before the next item; Yes stops the rope there, No floats on.
TEST(RopeFloating, TheUserMayStopIt)
{
    struct Case
    {
        wchar_t cTyped;
        int iAnswer;
        bool bAsks;
        bool bStops;
    };
    const Case cases[] = {
        {27, IDYES, true, true},      // Escape
        {L'x', IDYES, true, true},    // a letter
        {13, IDYES, true, true},      // Enter
        {L'x', IDNO, true, false},
        {L' ', IDYES, false, false},  // the space bar never asks
    };
    for (const Case& c : cases)
    {
        FloatWorld w;
        // The key and the answer must both be waiting before the call, since FloatTools looks for
        // typed keys while it runs and the box takes the next stored answer.
        KvQueueKeyMessage({true, c.cTyped, 0});
        w.messages.answers.push_back(c.iAnswer);
        bool bCanceled = false;
        const int iMoved = w.pRope->FloatTools(false, &bCanceled);
        EXPECT_EQ(w.Shown("Cancel floating gear on rope?"), c.bAsks) << int(c.cTyped);
        EXPECT_EQ(bCanceled, c.bStops) << int(c.cTyped);
        // Stopping before the gear means nothing has moved at all, so a zero result and the cancel
        // flag go together.
        EXPECT_EQ(iMoved == 0, c.bStops) << int(c.cTyped);
        if (c.bStops)
        {
            EXPECT_EQ(w.pG->m_ptPosition.GetPoint(), CPoint(200, 250));
        }
        // The key is used up in every row, even the space that asks nothing, so it cannot reach
        // whatever reads the keys next.
        EXPECT_EQ(KvCountQueuedKeyMessages(), 0);
    }
}

// A key typed while the first items float is answered before the next one, not after the rope.
TEST(RopeFloating, AKeyTypedMidRopeIsAnsweredBeforeTheNextItem)
{
    FloatWorld w;
    // Being static, the counter can be used by a lambda that captures nothing. It is set to 0
    // separately because a static keeps its value if the test runs again in the same process.
    static int s_nAsked;
    s_nAsked = 0;
    // The second look (before the gear, the rope's second item) finds a key and is answered Yes.
    KvSetCancelQuestion([](const wxString&) { return ++s_nAsked == 2; });
    bool bCanceled = false;
    EXPECT_EQ(w.pRope->FloatTools(false, &bCanceled), 0);
    // The replaced question outlives the test unless it is removed, and later tests would then get
    // this one's answers.
    KvSetCancelQuestion(nullptr);
    EXPECT_TRUE(bCanceled);
    // One look comes before the first tail and one before the gear. After the Yes there is no
    // third.
    EXPECT_EQ(s_nAsked, 2);
    EXPECT_EQ(w.pG->m_ptPosition.GetPoint(), CPoint(200, 250));
}

}
