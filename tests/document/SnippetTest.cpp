/*
 * Saves selected items as snippet files and inserts them again into the same document, checking
 * the items, the selection and the messages that result. The world holds four items: a rope
 * running through a slack item with a tail at each end. Saving without a path takes the name from
 * the recorder, which stands in for the name prompt, while saving with a path uses it as given. A
 * good insert leaves the new items selected, so tests deselect first to tell them from the
 * originals; a failed one must leave the document as it was.
 */
#include "document/DocTestWorld.h"

#include "support/ServiceRecorders.h"
#include "document/GearClipboard.h"
#include "document/Snippets.h"
#include "item_kinds/GearFile.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Slack.h"
#include "items/RecordBytes.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <fstream>

using kvtest::DocTestWorld;

namespace {

struct SnipWorld : DocTestWorld
{
    SnipWorld()
    {
        services.bNameGiven = true;
        // The program keeps only a pointer to this member, so the destructor has to withdraw it
        // before the clipboard is destroyed.
        SetGearClipboard(&clipboard);
        pT1 = Add<CRopeDot>();
        pMiddle = Add<CSlack>();
        pT2 = Add<CRopeDot>();
        pRope = Add<CRope>();
        pT1->m_ptPosition.Set(100, 100);
        pMiddle->m_ptPosition.Set(200, 150);
        pT2->m_ptPosition.Set(300, 100);
        Attach(pRope, {pT1, pMiddle, pT2});
    }
    ~SnipWorld()
    {
        SetGearClipboard(nullptr);
    }
    int SelectedCount() const { return doc.GetSelectedCount(false, false); }
    kvtest::CDocOpsRecorder services;
    CMemoryGearClipboard clipboard;
    CRopeDot* pT1;
    CSlack* pMiddle;
    CRopeDot* pT2;
    CRope* pRope;
};

TEST(Snippet, ASavedRopeTakesEveryItemItRunsThroughAndInsertsWhole)
{
    SnipWorld w;
    w.pRope->SetSelected(true);
    // The outer spaces are trimmed, and the extension already in the name is not added a second
    // time.
    w.services.sSnippetName = "  Haul system.kqn ";
    const wxString sPath = w.doc.SaveSnippetFile(wxString());
    EXPECT_EQ(sPath, GetGearFolder() + "/Haul system.kqn");
    // Only the rope was selected; the save itself extends the selection to the two tails and the
    // slack item.
    EXPECT_EQ(w.SelectedCount(), 4);

    w.doc.DeselectAllTools(false);
    w.doc.LoadSnippetFile(sPath, CPoint(1000, 1000));
    ASSERT_EQ(w.doc.GetToolCount(), 8);
    EXPECT_EQ(w.SelectedCount(), 4);
    EXPECT_FALSE(w.clipboard.IsGearDataAvailable());   // the bytes went straight to the paste
    // The original rope was deselected, so the selected one is the inserted copy. Its connections
    // must point to selected items as well, which shows that they were tied to the new copies and
    // not to the originals.
    for (const CTool* p : w.doc.GetTools())
        if (const auto* pRope = dynamic_cast<const CRope*>(p); pRope && p->m_bSelected)
        {
            EXPECT_EQ(pRope->m_iToolsOnRope, 3);
            for (int k = 0; k < 3; ++k)
                EXPECT_TRUE(pRope->m_aRopeConnection[k].m_pTool && pRope->m_aRopeConnection[k].m_pTool->m_bSelected);
        }

    // Saving again under the path overwrites without asking.
    w.messages.shown.clear();
    EXPECT_EQ(w.doc.SaveSnippetFile(sPath), sPath);
    EXPECT_TRUE(w.messages.shown.empty());
}

TEST(Snippet, NamesStayBareNamesInTheGearFolder)
{
    struct Case
    {
        const char* name;
        const char* file;   // empty: refused
    };
    // Accepted names are trimmed and given the extension once; an inner dot, as in "v2.1 rig",
    // does not count as an extension. Separators, colons, question marks, control characters and
    // names with nothing before the extension are refused.
    const Case cases[] = {
        {"Belay", "Belay.kqn"}, {" Belay.kqn ", "Belay.kqn"}, {"../Belay", ""}, {"a/b", ""},  {"a\\b", ""},
        {"..", ""},             {"   ", ""},                  {".kqn", ""},     {"c:x", ""}, {"what?", ""},
        {"tab\there", ""},      {"v2.1 rig", "v2.1 rig.kqn"},
    };
    for (const Case& c : cases)
    {
        wxString sPath, sError;
        const bool bOK = BuildSnippetPath(wxString::FromUTF8(c.name), &sPath, &sError);
        EXPECT_EQ(bOK, *c.file != '\0') << c.name;
        if (bOK)
            EXPECT_EQ(sPath, GetGearFolder() + "/" + c.file) << c.name;
        else
            EXPECT_FALSE(sError.empty()) << c.name;
    }

    SnipWorld w;
    w.pMiddle->SetSelected(true);
    // Acts as a user who leaves the prompt without a name: the save returns no path. A name that
    // is given but not allowed returns none either, and also shows why.
    w.services.bNameGiven = false;
    EXPECT_EQ(w.doc.SaveSnippetFile(wxString()), wxString());
    w.services.bNameGiven = true;
    w.services.sSnippetName = "a/b";
    EXPECT_EQ(w.doc.SaveSnippetFile(wxString()), wxString());
    EXPECT_TRUE(w.Shown("The snippet name may not contain the / character."));
}

TEST(Snippet, AFailedSaveGivesNoFileName)
{
    SnipWorld w;
    w.pMiddle->SetSelected(true);
    // The folders in this path do not exist, so the file cannot be created, and the failure shows
    // both as an empty result and as a message.
    EXPECT_EQ(w.doc.SaveSnippetFile(wxString::FromUTF8(w.dir.File("missing/folder/x.kqn"))), wxString());
    EXPECT_TRUE(w.Shown("error saving snippet"));
}

TEST(Snippet, DamagedSnippetsLeaveTheDocumentAlone)
{
    SnipWorld w;
    w.pMiddle->SetSelected(true);
    const wxString sGood = w.doc.SaveSnippetFile(wxString::FromUTF8(w.dir.File("good.kqn")));
    ASSERT_FALSE(sGood.empty());
    const std::string good = kvtest::ReadFileBytes(w.dir.File("good.kqn"));
    // The same good file is cut near its end and in the middle, so reading fails at different
    // depths, followed by bytes that were never a snippet and a file with no bytes at all.
    const std::pair<const char*, std::string> damaged[] = {
        {"cut.kqn", good.substr(0, good.size() - 30)},
        {"half.kqn", good.substr(0, good.size() / 2)},
        {"noise.kqn", std::string(400, '\x7f')},
        {"empty.kqn", std::string()},
    };
    for (const auto& [name, bytes] : damaged)
    {
        std::ofstream(w.dir.File(name), std::ios::binary) << bytes;
        // Cleared before each load, so a set flag afterwards could come only from the failed
        // insert.
        w.doc.SetModifiedFlag(false);
        w.messages.shown.clear();
        w.doc.LoadSnippetFile(wxString::FromUTF8(w.dir.File(name)), CPoint(-1, -1));
        EXPECT_EQ(w.doc.GetToolCount(), 4) << name;
        // The slack item selected for the save must still be the one selected item; a failed
        // insert may not touch the selection.
        EXPECT_EQ(w.SelectedCount(), 1) << name;
        EXPECT_FALSE(w.doc.IsModified()) << name;
        EXPECT_FALSE(w.messages.shown.empty()) << name;
    }
    w.doc.LoadSnippetFile(wxString::FromUTF8(w.dir.File("none.kqn")), CPoint(-1, -1));
    EXPECT_EQ(w.doc.GetToolCount(), 4);
}

// A file that cannot be inserted is told in one box that names the file where the user finds
// it; one with gear this version no longer has says so as its open would.
TEST(Snippet, AFileThatCannotBeInsertedIsToldInOneBoxThatNamesIt)
{
    SnipWorld w;
    w.pMiddle->SetSelected(true);
    ASSERT_FALSE(w.doc.SaveSnippetFile(wxString::FromUTF8(w.dir.File("good.kqn"))).empty());
    const std::string good = kvtest::ReadFileBytes(w.dir.File("good.kqn"));
    kvtest::RecordBytes retired;
    // Written by hand because the document can no longer make such an item. The last value is 154,
    // a type ID the tool factory treats as retired, and no item data follows it, so reading has to
    // stop at the ID.
    retired.Dbl(12.13).Str(RIGHTS_NOTICE).Int(1).Int(100).Int(0).Int(0).Int(1).Int(0).Int(1).Int(1).Int(154);
    const struct
    {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"Cut.kqn", good.substr(0, good.size() - 30), "is damaged and could not be inserted"},
        {"Noise.kqn", std::string(400, '\x7f'), "is damaged and could not be inserted"},
        {"Old gear.kqn", std::string(retired.bytes().begin(), retired.bytes().end()),
         "contains old gear that is not available"},
        {"Old gear.tqf", std::string(retired.bytes().begin(), retired.bytes().end()),
         "contains old gear that is not available"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const wxString sPath = wxString::FromUTF8(w.dir.File(c.name));
        kvtest::WriteFileBytes(w.dir.File(c.name), c.bytes);
        w.doc.SetModifiedFlag(false);
        w.messages.shown.clear();
        w.doc.LoadSnippetFile(sPath, CPoint(-1, -1));
        // Asserted rather than expected, since the first message is read right after.
        ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
        const wxString sBox = w.messages.shown[0].text;
        EXPECT_TRUE(sBox.Contains(c.says)) << sBox;
        // The first letter of the wanted text picks the name to look for: "contains old gear" goes
        // with the bare file name, "is damaged" with the full path.
        EXPECT_TRUE(sBox.Contains(c.says[0] == 'c' ? wxString(c.name) : sPath)) << sBox;
        EXPECT_EQ(w.doc.GetToolCount(), 4);
        EXPECT_FALSE(w.doc.IsModified());
    }
}

TEST(Snippet, InsertedAtAnotherZoomTheBendersFollowAndTheViewKeepsItsZoom)
{
    SnipWorld w;
    GSegment& gs = w.pRope->m_aRopeConnection[0].m_gsOut;
    gs.m_gStart.Set(100, 100);
    gs.m_gEnd.Set(140, 100);
    w.pRope->SetSelected(true);
    // Benders are held in pixels, so their distances depend on the zoom. Here 40 pixels at zoom
    // 2.0 are 20 units, which make 20 pixels when inserted at zoom 1.0.
    w.view.m_oScaling.m_dZoomScaling = 2.0;
    const wxString sPath = w.doc.SaveSnippetFile(wxString::FromUTF8(w.dir.File("zoom.kqn")));
    w.view.m_oScaling.m_dZoomScaling = 1.0;
    w.doc.DeselectAllTools(false);
    w.doc.LoadSnippetFile(sPath, CPoint(500, 500));
    EXPECT_EQ(w.view.m_oScaling.m_dZoomScaling, 1.0);
    for (const CTool* p : w.doc.GetTools())
        if (const auto* pRope = dynamic_cast<const CRope*>(p); pRope && p->m_bSelected)
        {
            const GSegment& g = pRope->m_aRopeConnection[0].m_gsOut;
            // The difference is compared and not the points themselves, because the insert also
            // moves the rope to its new place.
            EXPECT_DOUBLE_EQ(g.m_gEnd.m_dX - g.m_gStart.m_dX, 20.0);
        }
}

TEST(Snippet, TooManyItemsAndTheDrawingOrderNotice)
{
    SnipWorld w;
    w.pRope->SetSelected(true);
    // The setting is on while saving and off while inserting; that difference brings up the
    // notice, but the four items are still inserted.
    w.doc.m_bAutoArrange = true;
    const wxString sPath = w.doc.SaveSnippetFile(wxString::FromUTF8(w.dir.File("four.kqn")));

    w.doc.m_bAutoArrange = false;
    w.doc.LoadSnippetFile(sPath, CPoint(-1, -1));
    EXPECT_TRUE(w.Shown("Auto arranging of gear is currently turned off"));
    EXPECT_EQ(w.doc.GetToolCount(), 8);

    while (w.doc.GetToolCount() < 140)
        w.Add<CSlack>();
    w.doc.LoadSnippetFile(sPath, CPoint(-1, -1));
    // An insert that does not fit is refused whole: none of the four items is added.
    EXPECT_EQ(w.doc.GetToolCount(), 140);
    // The frame's maximum-items help (with its error sound) is asked for.
    EXPECT_EQ(w.requests.Count("ShowMaximumItemsHelp The maximum number of items has been added to the workspace."), 1);
}

}
