// New items from the catalogue: made by kind, inserted in the middle of the visible area and
// nudged off their twins, refused on a full workspace; and a document of shipped gear that is
// saved and opened again with its pictures.
#include "tests/gear_library/GearLibraryWorld.h"
#include "support/ServiceRecorders.h"

#include "gear_library/GearFolder.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Arrow.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Text.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {

// Creates items from the gear catalogue and inserts them into the test's document. SetUp writes
// one gear file and then fills the catalogue; tests look up a prototype with IndexOf and pass its
// index to CreateNewTool, which returns a separate item, or to InsertTool, which puts one into the
// document. Results are read from the document's tools and the recorded messages.
struct GearInsertTest : ::testing::Test, GearLibraryWorld
{
    void SetUp() override
    {
        WriteGear("Mine.kqd", "My Pulley");
        // The file must exist before this call, because the catalogue is built from what the
        // folder holds.
        gear.FillArray(prefs, nullptr);
        // Drops messages from loading, so a test sees just its own.
        messages.shown.clear();
    }
    int IndexOf(const wxString& sNameStart) const
    {
        // Returns the first name that starts with the text. A miss is a non-fatal failure and
        // gives -1, an index for which CreateNewTool returns null.
        for (size_t i = 0; i < gear.m_vAllGear.size(); ++i)
            if (gear.m_vAllGear[i]->GetName(true).StartsWith(sNameStart))
                return static_cast<int>(i);
        ADD_FAILURE() << "no " << sNameStart;
        return -1;
    }
    static CPoint CentreOf(const CTool* p)
    {
        CBox box;
        // The bounding rectangle also covers a rotated item; the integer halves below round the
        // centre to whole units.
        p->GetRotatedBox(&box, {.bBoundingRect = true});
        const CRect r = box.GetBoundingRect();
        return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    CGearArray gear;
};

TEST_F(GearInsertTest, NewItemsAreMadeByTheKindOfTheirPrototype)
{
    for (size_t i = 0; i < gear.m_vAllGear.size(); ++i)
    {
        // The caller owns the new item, so it is freed at the end of each pass.
        std::unique_ptr<CTool> p(gear.CreateNewTool(static_cast<int>(i), false));
        ASSERT_NE(p, nullptr) << i;
        EXPECT_EQ(p->m_iInsertIDCmd, gear.m_vAllGear[i]->m_iInsertIDCmd);
        EXPECT_EQ(p->GetName(true), gear.m_vAllGear[i]->GetName(true));
        // Were this the prototype itself, the smart pointer would destroy an entry of the
        // catalogue.
        EXPECT_NE(p.get(), gear.m_vAllGear[i]);
    }
    // A gear item is read again with its picture, which the prototype has given up.
    std::unique_ptr<CTool> p(gear.CreateNewTool(IndexOf("My Pulley"), true));
    EXPECT_FALSE(static_cast<CAddin*>(p.get())->GetMainImageData().empty());

    // One below and one past the valid range both give null instead of an access out of bounds.
    EXPECT_EQ(gear.CreateNewTool(-1, false), nullptr);
    EXPECT_EQ(gear.CreateNewTool(static_cast<int>(gear.m_vAllGear.size()), false), nullptr);
    // Done last, because it spoils the first prototype: no item can be made for this ID any more.
    gear.m_vAllGear[0]->m_iInsertIDCmd = 34999;
    EXPECT_EQ(gear.CreateNewTool(0, false), nullptr);
    EXPECT_TRUE(Shown("Invalid m_vAllGear[0]->m_iInsertIDCmd (34999)."));
}

TEST_F(GearInsertTest, InsertedGearIsCentredSelectedAndNudgedOffItsTwins)
{
    CPoint c;
    view.GetVisibleCenter(&c);
    const int iIndex = IndexOf("My Pulley");
    for (int i = 0; i < 3; ++i)
        gear.InsertTool(iIndex);
    ASSERT_EQ(doc.GetToolCount(), 3);
    EXPECT_EQ(CentreOf(doc.GetTool(0)), c);
    for (int i = 1; i < 3; ++i)
    {
        // Each further twin moves by 20 both ways: the second item lies 20 from the first, the
        // third 40.
        EXPECT_DOUBLE_EQ(doc.GetTool(i)->m_ptPosition.m_dX, doc.GetTool(0)->m_ptPosition.m_dX + 20 * i);
        EXPECT_DOUBLE_EQ(doc.GetTool(i)->m_ptPosition.m_dY, doc.GetTool(0)->m_ptPosition.m_dY + 20 * i);
    }
    EXPECT_TRUE(doc.GetTool(2)->m_bSelected);
    // Inserting moves the selection to the newest item.
    EXPECT_FALSE(doc.GetTool(0)->m_bSelected || doc.GetTool(1)->m_bSelected);
    EXPECT_EQ(doc.m_pToolRecentlySelected, doc.GetTool(2));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(messages.shown.empty()) << messages.LastText();
}

TEST_F(GearInsertTest, NearTheEdgeTheNudgeGivesWayToBoundedOffsets)
{
    // Scrolls almost to the far corner, where there is little room left for nudging.
    view.m_oScaling.m_iScrolledOffset_X = WORKSPACE_SIZE - 100;
    view.m_oScaling.m_iScrolledOffset_Y = WORKSPACE_SIZE - 100;
    CPoint c;
    view.GetVisibleCenter(&c);
    const int iIndex = IndexOf("My Pulley");
    // Thirteen plain nudges of 20 would carry the last item 260 from the first; the checks below
    // allow at most 200 right of the visible centre.
    for (int i = 0; i < 14; ++i)
        gear.InsertTool(iIndex);
    ASSERT_EQ(doc.GetToolCount(), 14);
    for (const CTool* p : doc.GetTools())
    {
        EXPECT_LE(p->m_ptPosition.m_dX, c.x + 200);
        EXPECT_LE(p->m_ptPosition.m_dY, WORKSPACE_SIZE);
    }
}

TEST_F(GearInsertTest, TheHundredAndFortyFourthItemIsRefused)
{
    // Fills the workspace exactly to its limit, so the next insertion is the first one too many.
    for (int i = 0; i < MAX_TOOL; ++i)
        Add();
    gear.InsertTool(IndexOf("My Pulley"));
    EXPECT_EQ(doc.GetToolCount(), MAX_TOOL);
    EXPECT_TRUE(Shown("The maximum number of items has been added to the workspace.\n\nAdditional items cannot be "
                      "added."));
}

TEST_F(GearInsertTest, GearWhoseFileWentAwayCannotBeInserted)
{
    // The prototype stays in the catalogue, but inserting reads the file again and fails.
    std::filesystem::remove(gearDir / "Mine.kqd");
    gear.InsertTool(IndexOf("My Pulley"));
    EXPECT_EQ(doc.GetToolCount(), 0);
    EXPECT_TRUE(Shown("An unknown error occurred creating gear."));
}

TEST_F(GearInsertTest, RopesAndTextGoThroughTheViewsDragRoad)
{
    // A road that takes the item in as the view's drop would, keeping it selected.
    auto pRoad = std::make_unique<CGearLibraryRecorder>();
    // Reports failure when the document refuses the item. Otherwise the item is selected, as after
    // a real drop. The recorder serves until it is reset below.
    pRoad->fnStartDragging = [](CToskerView* pView, CTool* pTool) {
        if (pView->m_pDoc->AddTool(pTool, true) < 0)
            return false;
        pTool->SetSelected(true, true);
        return true;
    };
    gear.InsertTool(IndexOf("Text"));
    // One start and one drop: the item goes through the whole drag without a mouse.
    EXPECT_EQ(pRoad->Count("StartDraggingNewTool"), 1);
    EXPECT_EQ(pRoad->Count("EndDragging drop"), 1);
    ASSERT_EQ(doc.GetToolCount(), 1);
    EXPECT_TRUE(doc.GetTool(0)->IsText());
    EXPECT_TRUE(view.m_oMouseActivity.m_bMoved);
    EXPECT_TRUE(doc.IsModified());

    // With no road (the headless services) nothing is inserted.
    pRoad.reset();
    gear.InsertTool(IndexOf("Rope"));
    EXPECT_EQ(doc.GetToolCount(), 1);
}

TEST_F(GearInsertTest, ADocumentOfShippedGearOpensWithItsPictures)
{
    PlaceShippedGear();
    // SetUp filled the catalogue before the shipped gear was placed, so it has to be filled again.
    gear.FillArray(prefs, nullptr);
    int nGear = 0;
    for (size_t i = 0; i < gear.m_vAllGear.size() && nGear < 12; ++i)
        if (IsShippedGearFileName(gear.m_vAllGear[i]->GetGearFilename(), false))
        {
            gear.InsertTool(static_cast<int>(i));
            ++nGear;
        }
    ASSERT_EQ(doc.GetToolCount(), 12);
    const wxString sPath = wxString::FromUTF8(dir.File("shipped.tqf"));
    ASSERT_TRUE(doc.OnSaveDocument(sPath));
    // Empties the document first, so the items and pictures checked below must come from the saved
    // file.
    doc.OnNewDocument();
    ASSERT_TRUE(doc.OnOpenDocument(sPath)) << messages.LastText();
    ASSERT_EQ(doc.GetToolCount(), 12);
    for (const CTool* p : doc.GetTools())
    {
        ASSERT_TRUE(p->IsAddin());
        EXPECT_NE(p->m_pD2dMainImage, nullptr) << p->GetName(true);
        EXPECT_GT(p->m_iImageWidth, 0);
        EXPECT_FALSE(p->m_bmpIcon.IsEmpty());
    }
}

}
