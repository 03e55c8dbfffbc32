// Adding, deleting and stepping through gear connections, and what their controls store.
#include "GearBuilderTestWorld.h"

#include "gear_builder/GearBuilderShell.h"

#include <gtest/gtest.h>

namespace kvtest {
namespace {

// Drives the connection handlers of a gear builder without a real window and compares what they
// store in the tool's link spots with what the controls show. The fixture loads a gear that
// already has one connection, fills the controls and gives the preview a 300 x 300 rectangle,
// because a new connection is placed from the preview centre. The tests then call the button and
// list handlers directly, setting the selected connection or the list entry first, as those
// handlers read them.
struct ConnectionWorld : GearBuilderWorld
{
    std::unique_ptr<CGearBuilderShell> b;
    ConnectionWorld()
    {
        b = std::make_unique<CGearBuilderShell>(window, &doc);
        b->SetTool(MakeGear());
        b->FilenameListAdd("My Gear.kqd", true);
        b->m_sFilename = "My Gear.kqd";
        b->MoveDataToControls();
        b->Preview().m_rectPreview = CRect(0, 0, 300, 300);
        b->Preview().UpdateScrollBars();
        b->SelectTab(GBTAB_CONNECTIONS);
    }
    CLinkspots& Spots() { return b->GetTool()->m_oLinkspots; }
};

TEST(GearConnectionEditing, AddsAtThePreviewCentreUpToTwelve)
{
    ConnectionWorld w;
    w.b->OnAddGearConnectionButton();
    EXPECT_EQ(w.b->m_iGearLinkspotSelected, 1);
    const CLinkspot& added = w.Spots().m_aLinkspot[1];
    EXPECT_TRUE(added.m_bDefined);
    EXPECT_EQ(added.m_ptLocation, CPoint(30, 20));   // the 60 x 40 image is centred
    EXPECT_EQ(added.m_iMaxLinks, 1);
    EXPECT_TRUE(w.b->m_bModified);
    EXPECT_EQ(w.b->GetForm().GetText(IDC_GB_CONNECTION_COUNT), "There are 2 gear connections.");
    // Slots 0 and 1 are in use, so starting at 2 fills the array exactly; the next press has no
    // free slot and must only show the message.
    for (int i = 2; i < MAX_LINKSPOTS_PER_TOOL; ++i)
        w.b->OnAddGearConnectionButton();
    EXPECT_EQ(w.Spots().GetUsedCount(), 12);
    w.b->OnAddGearConnectionButton();
    EXPECT_EQ(w.answers.Count("No more gear connections can be added. The maximum is 12."), 1);
    EXPECT_EQ(w.Spots().GetUsedCount(), 12);
}

TEST(GearConnectionEditing, DeletingClosesTheGapAndAnEmptyItemGetsNoSound)
{
    ConnectionWorld w;
    w.b->OnAddGearConnectionButton();
    // Distinct locations tell the connections apart once they have moved between slots.
    w.Spots().m_aLinkspot[1].m_ptLocation = CPoint(5, 6);
    w.b->OnAddGearConnectionButton();
    w.Spots().m_aLinkspot[2].m_ptLocation = CPoint(7, 8);
    w.b->m_iGearLinkspotSelected = 1;
    w.answers.Answer("Delete the selected gear connection?", IDNO);
    w.b->OnGearDeleteButton();
    EXPECT_EQ(w.Spots().GetUsedCount(), 3);
    // The No rule has to go first, since the Yes rule below is for the same question.
    w.answers.rules.clear();
    w.answers.Answer("Delete the selected gear connection?", IDYES);
    w.b->OnGearDeleteButton();
    EXPECT_EQ(w.Spots().GetUsedCount(), 2);
    EXPECT_EQ(w.Spots().m_aLinkspot[1].m_ptLocation, CPoint(7, 8));
    EXPECT_FALSE(w.Spots().m_aLinkspot[2].m_bDefined);
    // The refresh of the controls selects the first connection left.
    EXPECT_EQ(w.b->m_iGearLinkspotSelected, 0);
    // ">>" steps round the defined ones.
    w.b->OnNextGearConnectionButton();
    EXPECT_EQ(w.b->m_iGearLinkspotSelected, 1);
    w.b->OnNextGearConnectionButton();
    EXPECT_EQ(w.b->m_iGearLinkspotSelected, 0);
    // Two connections are left. Deleting slot 0 moves the other one down into it, so slot 0 is
    // deleted twice.
    for (int i : {0, 0})
    {
        w.b->m_iGearLinkspotSelected = i;
        w.b->OnGearDeleteButton();
    }
    EXPECT_EQ(w.Spots().GetUsedCount(), 0);
    EXPECT_EQ(w.b->GetForm().GetSelectedText(IDC_GB_SOUND), "None");
}

TEST(GearConnectionEditing, TheAlignmentListStoresTheFileEncodings)
{
    ConnectionWorld w;
    w.b->m_iGearLinkspotSelected = 0;
    CLinkspot& ls = w.Spots().m_aLinkspot[0];
    struct Case
    {
        int entry;
        int min;
        int max;
    };
    // Entry 0 is stored with the minimum above the maximum (359 and 1), unlike the symmetric
    // ranges of the other entries, so code reading these fields can't assume min <= max.
    for (const Case& c : {Case{0, 359, 1}, Case{1, -15, 15}, Case{4, -60, 60}, Case{5, -179, 179}})
    {
        w.b->GetForm().SetSelection(IDC_GB_ALIGNMENT, c.entry);
        w.b->OnGearAngleChange();
        EXPECT_EQ(ls.m_iAlignmentMin, c.min) << c.entry;
        EXPECT_EQ(ls.m_iAlignmentMax, c.max) << c.entry;
        // And the list reads them back.
        w.b->GetForm().SetSelection(IDC_GB_ALIGNMENT, 2);
        // The selection was just set to entry 2, which is none of the cases, so it returns to
        // c.entry only if it is worked out from the stored angles.
        w.b->UpdateGearConnectionControls();
        EXPECT_EQ(w.b->GetForm().GetSelection(IDC_GB_ALIGNMENT), c.entry);
    }
    w.b->GetForm().SetSelection(IDC_GB_MAX_LINKS, 3);
    w.b->OnGearMaxLinksChange();
    // The list counts from zero: entry 3 stands for 4 links.
    EXPECT_EQ(ls.m_iMaxLinks, 4);
    // One kind for every connection.
    w.b->OnAddGearConnectionButton();
    w.b->GetForm().SetSelection(IDC_GB_CONNECTS_TO, LINKSPOT_CONNECTS_TO_FIRE_HOSE);
    w.b->OnSelchangeConnectsToCombo();
    // The loop covers the whole array, so the kind must be written to undefined slots too.
    for (const CLinkspot& s : w.Spots().m_aLinkspot)
        EXPECT_EQ(s.m_enumConnectsTo, LINKSPOT_CONNECTS_TO_FIRE_HOSE);
}

}
}
