/*
 * Checks copying and pasting of items through a clipboard held in memory. A copy turns the
 * selection into one block, made of text records followed by the items as they serialize
 * themselves; a paste reads the block back, gives the new items IDs of their own and leaves them
 * selected. The tests therefore find the pasted items through the selection. They follow the
 * block's layout, the ropes and links between copied items, the place and zoom of a paste, the
 * limit on items, damaged blocks and the progress shown to the user.
 */
#include "document/DocTestWorld.h"

#include "document/GearClipboard.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Slack.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <set>

using kvtest::DocTestWorld;

namespace {

// Puts its own clipboard in place for the length of a test. The destructor takes it out before the
// member is destroyed, so no pointer to a dead clipboard is left for the next test.
struct ClipWorld : DocTestWorld
{
    ClipWorld() { SetGearClipboard(&clipboard); }
    ~ClipWorld() { SetGearClipboard(nullptr); }
    CSlack* Slack(double x, double y)
    {
        CSlack* p = Add<CSlack>();
        p->m_ptPosition.Set(x, y);
        return p;
    }
    std::vector<unsigned char> Block()
    {
        std::vector<unsigned char> b;
        clipboard.GetGearData(&b);
        return b;
    }
    // The selected items in document order. After a paste these are the new items, which is how
    // the tests get hold of them.
    std::vector<CTool*> Selected()
    {
        std::vector<CTool*> v;
        for (CTool* p : doc.GetTools())
            if (p->m_bSelected)
                v.push_back(p);
        return v;
    }
    // The first selected rope, or null if there is none; after a paste that is the new rope and
    // not the original.
    CRope* SelectedRope()
    {
        for (CTool* p : Selected())
            if (auto* pRope = dynamic_cast<CRope*>(p))
                return pRope;
        return nullptr;
    }
    CMemoryGearClipboard clipboard;
};

// Reads one of the 30-byte records: 15 characters of two bytes each, of which the low byte comes
// first and is the one kept. The length is not checked, so the block must hold at least (iRecord +
// 1) * 30 bytes.
std::string RecordText(const std::vector<unsigned char>& b, size_t iRecord)
{
    std::string s;
    for (size_t i = iRecord * 30; i < iRecord * 30 + 30; i += 2)
        s += static_cast<char>(b[i]);
    return s;
}

TEST(Clipboard, CopyWritesHeaderRecordsAndTheItemRecords)
{
    ClipWorld w;
    w.doc.m_bAutoArrange = false;
    CSlack* p = w.Slack(120.4, 80.6);
    p->SetSelected(true);
    // The returned point is rounded to the nearest whole one: 120.4 gives 120 and 80.6 gives 81.
    EXPECT_EQ(w.doc.CopySelectedGearToClipboard(), CPoint(120, 81));
    const std::vector<unsigned char> b = w.Block();
    EXPECT_EQ(RecordText(b, 0), "Ve=12.130      ");
    EXPECT_EQ(RecordText(b, 1), "Nm=1           ");
    EXPECT_EQ(RecordText(b, 2), "Zm=1.00        ");
    // Y although the document is ordered by hand, since one item alone has no order to keep; the
    // copy of two items below gives N.
    EXPECT_EQ(RecordText(b, 3), "Auto=Y         ");
    EXPECT_EQ(RecordText(b, 4), "ID=345         ");

    CMemFile file;
    CArchive ar(&file, CArchive::store);
    p->Serialize(ar);
    ar.Close();
    // Five records of 30 bytes make 150: four for the header and one for the item's type. The rest
    // must be exactly what the item writes when it serializes itself.
    EXPECT_EQ(b.size(), 150 + file.GetLength());

    // Two items copied from a hand-ordered document keep their order.
    w.Slack(10, 10)->SetSelected(true);
    w.doc.CopySelectedGearToClipboard();
    EXPECT_EQ(RecordText(w.Block(), 3), "Auto=N         ");
}

TEST(Clipboard, ACopiedRopeBringsItsEndsAndLeavesGearThatWasNotCopied)
{
    ClipWorld w;
    CRopeDot* pT1 = w.Add<CRopeDot>();
    CSlack* pMiddle = w.Slack(500, 500);
    CRopeDot* pT2 = w.Add<CRopeDot>();
    pT1->m_ptPosition.Set(300, 400);
    pT2->m_ptPosition.Set(700, 350);
    CRope* pRope = w.Add<CRope>();
    w.Attach(pRope, {pT1, pMiddle, pT2});
    pRope->SetSelected(true);
    // The corner of the extent of the two tails, from 300 across of the one and 350 down of the
    // other, so it need not be the place of either item.
    EXPECT_EQ(w.doc.CopySelectedGearToClipboard(), CPoint(300, 350));
    // The rope alone was selected; copying adds its two ends but not the gear in its middle.
    EXPECT_EQ(w.Selected(), (std::vector<CTool*>{pT1, pT2, pRope}));
    EXPECT_EQ(w.doc.m_UndoStore.GetUndoCount(), 1);   // the selection grew

    w.doc.PasteFromClipboard(CPoint(1000, 1000));
    // Four items were there and three were pasted: the rope and its two tails.
    ASSERT_EQ(w.doc.GetToolCount(), 7);
    const std::vector<CTool*> pasted = w.Selected();
    ASSERT_EQ(pasted.size(), 3u);
    CRope* pNewRope = w.SelectedRope();
    ASSERT_NE(pNewRope, nullptr);
    // The rope runs from one new tail to the other; the gear that stayed behind is dropped.
    ASSERT_EQ(pNewRope->m_iToolsOnRope, 2);
    CTool* pNewT1 = pNewRope->m_aRopeConnection[0].m_pTool;
    ASSERT_TRUE(pNewT1 && pNewT1->m_bSelected && pNewT1->IsRopeDot());
    // A connection is held on both sides, so the rope must name the new tail by its new ID and the
    // tail must name the new rope.
    EXPECT_EQ(pNewRope->m_aRopeConnection[0].m_lToolID, pNewT1->m_lID);
    EXPECT_EQ(pNewT1->m_alRopedTo[0], pNewRope->m_lID);
    EXPECT_EQ(pNewT1->m_ptPosition.GetPoint().x, 1000);
    std::set<int> ids;
    for (const CTool* p : w.doc.GetTools())
        ids.insert(p->m_lID);
    // A set drops duplicates, so seven entries for seven items mean that no ID was given twice.
    EXPECT_EQ(ids.size(), 7u);
    // The original rope and the gear left behind on it are untouched.
    EXPECT_EQ(pRope->m_iToolsOnRope, 3);
    EXPECT_EQ(pMiddle->m_alRopedTo[0], pRope->m_lID);
}

TEST(Clipboard, ARopePastedWithoutItsEndsGetsNewTailsOfItsOwnAndTheDocumentOpensAgain)
{
    ClipWorld w;
    CRopeDot* pT1 = w.Add<CRopeDot>();
    CSlack* pMiddle = w.Slack(500, 500);
    CRopeDot* pT2 = w.Add<CRopeDot>();
    pT1->m_ptPosition.Set(300, 400);
    pT2->m_ptPosition.Set(700, 350);
    CRope* pRope = w.Add<CRope>();
    w.Attach(pRope, {pT1, pMiddle, pT2});
    // A block from outside need not hold a rope's ends; this one holds the rope alone.
    pRope->m_bSelected = true;
    const std::vector<unsigned char> block = w.doc.BuildClipboardBlock(nullptr);
    pRope->m_bSelected = false;

    ASSERT_TRUE(w.doc.PasteBlock(block, CPoint(1000, 1000)));
    std::set<int> ids;
    for (const CTool* p : w.doc.GetTools())
        EXPECT_TRUE(ids.insert(p->m_lID).second) << "ID " << p->m_lID << " is held twice";
    CRope* pNew = w.SelectedRope();
    ASSERT_TRUE(pNew && pNew != pRope);
    ASSERT_EQ(pNew->m_iToolsOnRope, 2);
    for (int k = 0; k < 2; ++k)
    {
        CTool* pTail = pNew->m_aRopeConnection[k].m_pTool;
        ASSERT_TRUE(pTail && pTail->IsRopeDot()) << k;
        EXPECT_NE(pTail, pT1);
        EXPECT_NE(pTail, pT2);
        // The ID kept on the rope and the tail's own ID must lead to the same item, as a saved
        // document has only the IDs to go by.
        EXPECT_EQ(w.doc.GetIndexFromID(pNew->m_aRopeConnection[k].m_lToolID, false, false),
                  w.doc.GetIndexFromID(pTail->m_lID, false, false))
            << k;
        EXPECT_EQ(pTail->m_alRopedTo[0], pNew->m_lID) << k;
        EXPECT_TRUE(pTail->m_bSelected) << k;
    }
    EXPECT_EQ(pRope->m_iToolsOnRope, 3);

    const wxString sPath = wxString::FromUTF8(w.dir.File("pasted.tqf"));
    ASSERT_TRUE(w.doc.OnSaveDocument(sPath));
    // Opening reads the connections back from the file, and the count shows that no item was lost
    // or added on the way.
    EXPECT_TRUE(w.doc.OnOpenDocument(sPath));
    EXPECT_EQ(w.doc.GetToolCount(), static_cast<int>(ids.size()));
}

TEST(Clipboard, LinksBetweenPastedItemsFollowTheirNewIDs)
{
    ClipWorld w;
    CSlack* a = w.Slack(100, 100);
    CSlack* b = w.Slack(200, 100);
    CSlack* c = w.Slack(300, 100);
    // Adds one direction of a link to the next free place of the first linkspot. A link between
    // two items therefore takes two calls; the one from b to c is made in one direction only, as c
    // is not copied.
    auto link = [](CTool* p, CTool* q) {
        CLinkspot& ls = p->m_oLinkspots.m_aLinkspot[0];
        ls.m_bDefined = true;
        ls.m_iMaxLinks = 2;
        ls.m_aLink[ls.m_iLinkCount++].m_iToolID = q->m_lID;
    };
    link(a, b);
    link(b, a);
    link(b, c);
    a->SetSelected(true);
    b->SetSelected(true);
    w.doc.CopySelectedGearToClipboard();
    w.doc.PasteFromClipboard(CPoint(-1, -1));
    const std::vector<CTool*> pasted = w.Selected();
    ASSERT_EQ(pasted.size(), 2u);
    // The copies come in the order of their originals, so the first is the copy of a and the
    // second the copy of b, and each must name the other's new ID and not the ID of an original.
    EXPECT_EQ(pasted[0]->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID, pasted[1]->m_lID);
    EXPECT_EQ(pasted[1]->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_iToolID, pasted[0]->m_lID);
    EXPECT_EQ(pasted[1]->m_oLinkspots.GetLinkCount(), 1);   // the link to c was not copied
    // Dropping the link from the copy must not touch the original, which keeps its links to a and
    // c.
    EXPECT_EQ(b->m_oLinkspots.GetLinkCount(), 2);
}

TEST(Clipboard, RepeatedPastesCascadeAndStayOnTheWorkspace)
{
    ClipWorld w;
    CSlack* p = w.Slack(400, 400);
    p->SetSelected(true);
    const CPoint pt = w.doc.CopySelectedGearToClipboard();
    // Pasting at the very point of the copy would cover the original, so the item is moved by the
    // same amount across and down.
    w.doc.PasteFromClipboard(pt);
    const CPoint first = w.Selected()[0]->m_ptPosition.GetPoint();
    EXPECT_GT(first.x, 400);
    EXPECT_EQ(first.x - 400, first.y - 400);
    w.doc.PasteFromClipboard(pt);
    const CPoint second = w.Selected()[0]->m_ptPosition.GetPoint();
    // The second paste moves on by the same step again: if the first stands at 400 + n, the second
    // stands at 400 + 2n.
    EXPECT_EQ(second - first, first - CPoint(400, 400));

    w.doc.PasteFromClipboard(CPoint(2999, 2999));
    CRect r;
    // Asked to paste almost at the corner of the workspace at 3000, the items have to be pulled
    // back until their right and lower sides are at 2995 or less.
    w.doc.GetRectExtremes(&r, {.bWorkspaceUnits = true, .bSelectedOnly = true}, nullptr);
    EXPECT_LE(r.right, 2995);
    EXPECT_LE(r.bottom, 2995);
}

TEST(Clipboard, BendersFollowTheZoomTheyWereCopiedAt)
{
    ClipWorld w;
    CRopeDot* pT1 = w.Add<CRopeDot>();
    CRopeDot* pT2 = w.Add<CRopeDot>();
    CRope* pRope = w.Add<CRope>();
    w.Attach(pRope, {pT1, pT2});
    GSegment& gs = pRope->m_aRopeConnection[0].m_gsOut;
    gs.m_gStart.Set(100, 100);
    gs.m_gEnd.Set(110, 100);
    pRope->SetSelected(true);
    // The block records the zoom it was copied at. The segment is 10 long at 0.5 and is pasted at
    // 1.0, so its length becomes 10 * 1.0 / 0.5 = 20.
    w.view.m_oScaling.m_dZoomScaling = 0.5;
    w.doc.CopySelectedGearToClipboard();
    w.view.m_oScaling.m_dZoomScaling = 1.0;
    w.doc.PasteFromClipboard(CPoint(500, 500));
    CRope* pNew = w.SelectedRope();
    ASSERT_TRUE(pNew && pNew != pRope);
    const GSegment& g = pNew->m_aRopeConnection[0].m_gsOut;
    EXPECT_DOUBLE_EQ(g.m_gEnd.m_dX - g.m_gStart.m_dX, 20.0);
}

TEST(Clipboard, AFullDocumentRefusesThePasteWhole)
{
    ClipWorld w;
    for (int i = 0; i < 4; ++i)
        w.Slack(10 * i, 0)->SetSelected(true);
    w.doc.CopySelectedGearToClipboard();
    while (w.doc.GetToolCount() < 140)
        w.Slack(0, 0);
    // Filling the document marked it as modified; the flag is cleared so that the check below sees
    // only what the refused paste does.
    w.doc.SetModifiedFlag(false);
    w.doc.PasteFromClipboard(CPoint(-1, -1));
    EXPECT_EQ(w.doc.GetToolCount(), 140);
    EXPECT_TRUE(w.Shown("The maximum number of items has been added to the workspace."));
    // The four originals are still the selection, so the refusal came before the paste touched it.
    EXPECT_EQ(w.Selected().size(), 4u);
    EXPECT_FALSE(w.doc.IsModified());

    while (w.doc.GetToolCount() > 139)
        w.doc.DeleteTool(w.doc.GetToolCount() - 1, false);
    w.doc.PasteFromClipboard(CPoint(-1, -1));
    EXPECT_EQ(w.doc.GetToolCount(), MAX_TOOL);
}

TEST(Clipboard, AnOutsidePasteCountsTheTailsItAdds)
{
    // A block holding a rope without its two end tails (and a slack point in its middle) adds
    // the rope, the slack point and two new tails: four items, refused whole with one message
    // while fewer are free.
    const struct
    {
        int iFree;       // items the document may still take
        bool bPasted;
    } cases[] = {{3, false}, {4, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.iFree);
        ClipWorld w;
        CRopeDot* pT1 = w.Add<CRopeDot>();
        CSlack* pMiddle = w.Slack(500, 500);
        CRopeDot* pT2 = w.Add<CRopeDot>();
        CRope* pRope = w.Add<CRope>();
        w.Attach(pRope, {pT1, pMiddle, pT2});
        // Both flags are set directly, so that the block holds the rope and the slack point but
        // not the tails a normal copy would add.
        pRope->m_bSelected = true;
        pMiddle->m_bSelected = true;
        const std::vector<unsigned char> block = w.doc.BuildClipboardBlock(nullptr);
        pRope->m_bSelected = false;
        pMiddle->m_bSelected = false;
        // Filled only after the block was built, up to the point where exactly iFree items still
        // fit.
        while (w.doc.GetToolCount() < MAX_TOOL - c.iFree)
            w.Slack(0, 0);
        w.doc.SetModifiedFlag(false);
        const int iBefore = w.doc.GetToolCount();

        EXPECT_EQ(w.doc.PasteBlock(block, CPoint(1000, 1000)), c.bPasted);
        if (c.bPasted)
        {
            EXPECT_EQ(w.doc.GetToolCount(), MAX_TOOL);
            CRope* pNew = w.SelectedRope();
            ASSERT_TRUE(pNew && pNew != pRope);
            ASSERT_EQ(pNew->m_iToolsOnRope, 3);
            // The first and last places take the new tails, and the copied slack point stands
            // between them.
            for (int k : {0, 2})
                EXPECT_TRUE(pNew->m_aRopeConnection[k].m_pTool && pNew->m_aRopeConnection[k].m_pTool->IsRopeDot());
            EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
            continue;
        }
        EXPECT_EQ(w.doc.GetToolCount(), iBefore);
        EXPECT_FALSE(w.doc.IsModified());
        // Exactly one message: running out of room must not be reported once for each item or
        // tail.
        ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
        EXPECT_TRUE(w.Shown("The maximum number of items has been added to the workspace."));
    }
}

TEST(Clipboard, DamagedBlocksPasteNothing)
{
    ClipWorld w;
    CSlack* a = w.Slack(100, 100);
    CSlack* b = w.Slack(200, 100);
    a->SetSelected(true);
    b->SetSelected(true);
    w.doc.CopySelectedGearToClipboard();
    const std::vector<unsigned char> good = w.Block();

    // Gives a copy of the good block with one header or type record rewritten. The text is padded
    // with blanks to 15 characters and the high bytes are zero, so the record keeps its length and
    // is the only thing wrong with the block.
    auto withRecord = [&](int iRecord, const std::string& s) {
        std::vector<unsigned char> v = good;
        for (int i = 0; i < 15; ++i)
        {
            v[iRecord * 30 + 2 * i] = i < static_cast<int>(s.size()) ? s[i] : ' ';
            v[iRecord * 30 + 2 * i + 1] = 0;
        }
        return v;
    };
    // After the 120 bytes of the header come two items of the same kind and equal length, so the
    // second begins halfway through the rest.
    const size_t iSecondItem = good.size() - (good.size() - 120) / 2;
    struct Case
    {
        const char* what;
        std::vector<unsigned char> block;
        const char* text;
    };
    // Each row damages one thing and names a part of the text that must be logged for it. The cut
    // in the second item keeps 40 bytes of it, its type record of 30 and 10 of its data, so the
    // first item is read whole before the fault shows and must be dropped again. The row called
    // header only stops at 50 bytes, within the second record.
    const Case cases[] = {
        {"other version", withRecord(0, "Ve=12.120"), "different version of Kelvane"},
        {"no version key", withRecord(0, "Vx=12.130"), "Clipboard version or equals sign are missing"},
        {"count 0", withRecord(1, "Nm=0"), "iPastingCount"},
        {"count past the items", withRecord(1, "Nm=3"), "ends too early"},
        {"huge count", withRecord(1, "Nm=99999999"), "iPastingCount"},
        {"zoom 0", withRecord(2, "Zm=0.00"), "Clipboard zooming is invalid"},
        {"zoom nan", withRecord(2, "Zm=nan"), "Clipboard zooming"},
        {"zoom huge", withRecord(2, "Zm=1e300"), "Clipboard zooming is invalid"},
        {"order flag", withRecord(3, "Auto=Q"), "auto-scaling"},
        {"type record", withRecord(4, "XD=345"), "Missing ID="},
        {"unknown type", withRecord(4, "ID=999999"), "pTool is null."},
        {"cut in the second item", std::vector<unsigned char>(good.begin(), good.begin() + iSecondItem + 40),
         "Serialization error"},
        {"header only", std::vector<unsigned char>(good.begin(), good.begin() + 50), "ends too early"},
        {"empty", {}, "ends too early"},
    };
    for (const Case& c : cases)
    {
        w.clipboard.SetGearData(c.block);
        w.doc.SetModifiedFlag(false);
        // Emptied for each case, so that a message from the case before cannot satisfy the check.
        w.messages.shown.clear();
        ResetAssertionCount();
        w.doc.PasteFromClipboard(CPoint(-1, -1));
        EXPECT_EQ(w.doc.GetToolCount(), 2) << c.what;
        EXPECT_TRUE(a->m_bSelected && b->m_bSelected) << c.what;
        EXPECT_FALSE(w.doc.IsModified()) << c.what;
        EXPECT_TRUE(w.Shown("Error pasting from the clipboard.")) << c.what;
        EXPECT_TRUE(w.Logged(c.text)) << c.what;
    }
    // With nothing on the clipboard the paste adds no item.
    w.clipboard.Empty();
    w.doc.PasteFromClipboard(CPoint(-1, -1));
    EXPECT_EQ(w.doc.GetToolCount(), 2);
}

}

#include "support/ServiceRecorders.h"
#include "foundation/Stopwatch.h"
#include "platform/MessageFacade.h"

namespace {

std::uint64_t g_ullSlowTick = 0;
// Moves on by 3000 at each reading, so that time seems to pass between two readings however fast
// the test runs.
std::uint64_t SlowClock() { return g_ullSlowTick += 3000; }

TEST(Clipboard, SlowCopiesAndPastesShowTheirProgress)
{
    ClipWorld w;
    for (int i = 0; i < 3; ++i)
        w.Slack(100 * i, 0)->SetSelected(true);
    // The clock is shared by the whole program, so it is taken out again right after the paste,
    // before any check is made.
    SetStopwatchClock(&SlowClock);
    w.doc.CopySelectedGearToClipboard();
    w.doc.PasteFromClipboard(CPoint(-1, -1));
    SetStopwatchClock(nullptr);
    std::vector<wxString> vProgress;
    for (const auto& text : w.requests.statusTexts)
        if (text.sText.StartsWith("Copying") || text.sText.StartsWith("Pasting"))
            vProgress.push_back(text.sText);
    // Progress is told after each item but the last, so three items give two texts for the copy
    // and two for the paste.
    EXPECT_EQ(vProgress, (std::vector<wxString>{"Copying (1 of 3)", "Copying (2 of 3)", "Pasting (1 of 3)",
                                                "Pasting (2 of 3)"}));
    // Every wait cursor that was put up has been taken down again.
    EXPECT_EQ(GetWaitCursorCount(), 0);
    EXPECT_EQ(w.doc.GetToolCount(), 6);
}

}
