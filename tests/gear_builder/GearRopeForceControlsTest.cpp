// What the Ropes and Forces tabs' boxes and lists do to each other and to the item.
#include "GearBuilderTestWorld.h"

#include "gear_builder/GearBuilderShell.h"

#include <gtest/gtest.h>

namespace kvtest {
namespace {

// Gives each test a shell with the test gear loaded and a preview of fixed size. Tick changes a
// box and then calls the shell's handler, the way a click would, and the tests read the effects
// from the other controls and from the item. Some handlers change only controls, others move
// points or store label settings in the item.
struct RopeWorld : GearBuilderWorld
{
    std::unique_ptr<CGearBuilderShell> b;
    RopeWorld()
    {
        b = std::make_unique<CGearBuilderShell>(window, &doc);
        b->SetTool(MakeGear());
        b->m_sFilename = "My Gear.kqd";
        b->MoveDataToControls();
        b->Preview().m_rectPreview = CRect(0, 0, 300, 300);
        // Must follow the rectangle, since the image's origin is worked out from it and a later
        // test maps points through the preview.
        b->Preview().UpdateScrollBars();
    }
    CGearBuilderForm& F() { return b->GetForm(); }
    void Tick(int id, bool on)
    {
        F().SetCheck(id, on);
        // SetCheck is followed by an explicit handler call; a false result would mean the id was
        // not handled.
        EXPECT_TRUE(b->OnRopeForceControl(id)) << id;
    }
};

TEST(GearRopeForceControls, RopeKindsSameLocationAndEndOnly)
{
    RopeWorld w;
    w.F().SetText(IDC_GB_MAX_ROPES, "");
    w.Tick(IDC_GB_TO_CHAIN, true);
    EXPECT_EQ(w.F().GetText(IDC_GB_MAX_ROPES), "1");
    for (int id : {IDC_GB_TO_CHAIN, IDC_GB_TO_ROPE, IDC_GB_TO_WEBBING})
        w.Tick(id, false);
    EXPECT_EQ(w.F().GetText(IDC_GB_FRICTION), "N/A");

    CAddin& t = *w.b->GetTool();
    w.Tick(IDC_GB_SAME_LOCATION, true);
    EXPECT_EQ(t.m_ptRopePoint2, t.m_ptRopePoint1);
    w.Tick(IDC_GB_SAME_LOCATION, false);
    // Unticking moves point 2 by 20 each way, otherwise the two points would still coincide.
    EXPECT_EQ(t.m_ptRopePoint2, CPoint(t.m_ptRopePoint1.x + 20, t.m_ptRopePoint1.y + 20));

    w.F().SetSelection(IDC_GB_LAYERING, 2);
    w.b->OnRopeLayeringChange();
    // End-only gear has just two layerings, so the selected index 2 no longer exists and the
    // choice falls to the first entry.
    w.Tick(IDC_GB_END_ONLY, true);
    EXPECT_EQ(w.F().Control(IDC_GB_LAYERING).m_vEntries, (std::vector<wxString>{"Rope in front", "Rope behind"}));
    EXPECT_EQ(w.F().GetSelectedText(IDC_GB_LAYERING), "Rope in front");
    EXPECT_EQ(w.F().GetText(IDC_GB_FRICTION), "100");
    EXPECT_TRUE(w.b->m_bModified);
}

TEST(GearRopeForceControls, ForcesBoxesExcludeEachOtherAndRatchetsMirror)
{
    RopeWorld w;
    w.Tick(IDC_GB_ROPES_RATCHET, true);
    EXPECT_TRUE(w.F().IsChecked(IDC_GB_FORCES_RATCHET));
    w.Tick(IDC_GB_PULLER, true);
    EXPECT_TRUE(w.F().IsChecked(IDC_GB_ANCHOR));
    EXPECT_TRUE(w.F().IsChecked(IDC_GB_ROPES_RATCHET));   // a puller may be a ratchet
    w.Tick(IDC_GB_KNOT, true);
    for (int id : {IDC_GB_PULLER, IDC_GB_ROPES_RATCHET, IDC_GB_FORCES_RATCHET, IDC_GB_DESCENDING})
        EXPECT_FALSE(w.F().IsChecked(id)) << id;
    // The exclusion works both ways: the knot cleared descending above, and now descending clears
    // the knot.
    w.Tick(IDC_GB_DESCENDING, true);
    EXPECT_FALSE(w.F().IsChecked(IDC_GB_KNOT));
}

TEST(GearRopeForceControls, ExtraSegmentsKeepTheirPointsAndTheLabelIsStored)
{
    RopeWorld w;
    CAddin& t = *w.b->GetTool();
    // Segment 3's start is compared with segment 1's below, so segment 1 is ticked first. The ids
    // count from 1, the array from 0.
    w.Tick(IDC_GB_SEGMENT1, true);
    w.Tick(IDC_GB_SEGMENT3, true);
    EXPECT_TRUE(t.m_aRopeSegs[2].m_bUsed);
    // The gap is measured after mapping, so it is 50 preview pixels, not image pixels.
    EXPECT_EQ(w.b->Preview().ImageToPreviewY(t.m_aRopeSegs[2].m_ptStart.y) -
                  w.b->Preview().ImageToPreviewY(t.m_aRopeSegs[0].m_ptStart.y),
              50);
    const CPoint kept = t.m_aRopeSegs[2].m_ptStart;
    w.Tick(IDC_GB_SEGMENT3, false);
    w.Tick(IDC_GB_SEGMENT3, true);
    // Unticking keeps the point, and ticking again does not place it anew.
    EXPECT_EQ(t.m_aRopeSegs[2].m_ptStart, kept);
    w.Tick(IDC_GB_SEGMENT3_IN_FRONT, false);
    EXPECT_FALSE(t.m_aRopeSegs[2].m_bInFront);

    w.F().SelectText(IDC_GB_LABEL_ALIGNMENT, "Right");
    w.F().SelectText(IDC_GB_LABEL_SIZE, "14");
    w.F().SelectText(IDC_GB_LABEL_COLOR, "White");
    // One call for the size box stores alignment, size and colour together.
    EXPECT_TRUE(w.b->OnRopeForceControl(IDC_GB_LABEL_SIZE));
    EXPECT_EQ(t.m_oForceLabelSettings.m_enumTextAlignment, 2);
    EXPECT_EQ(t.m_oForceLabelSettings.m_iTextSize, 14);
    EXPECT_EQ(t.m_oForceLabelSettings.m_crTextColor, 0xFFFFFFu);
    EXPECT_TRUE(w.b->OnRopeForceControl(IDC_GB_CENTER_LABEL_H));
    // Half the width of the 60 x 40 test gear.
    EXPECT_EQ(t.m_oForceLabelSettings.m_ptLabelPosition.x, 30);
    w.Tick(IDC_GB_DEFAULT_LABEL, true);
    // The default box replaces the 14 chosen above and also resets the alignment list from Right
    // to Left.
    EXPECT_EQ(t.m_oForceLabelSettings.m_iTextSize, 10);
    EXPECT_EQ(w.F().GetSelectedText(IDC_GB_LABEL_ALIGNMENT), "Left");
}

}
}
