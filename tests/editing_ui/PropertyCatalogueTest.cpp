// The catalogue: one row per cell in display order, list cells that offer the empty option
// first, and the rope colours in their list order.
#include "editing_ui/PropertyCatalogue.h"

#include "item_kinds/Rope.h"

#include <gtest/gtest.h>

namespace {

// The catalogue is a plain vector indexed by PropId, so the row at position k must carry id k. A
// row put in at another place than its id would shift the rows after it and fail here.
TEST(PropertyCatalogue, RowsStandInDisplayOrderUnderTheirGroups)
{
    const std::vector<CPropertyDef>& c = GetPropertyCatalogue();
    ASSERT_EQ(c.size(), static_cast<std::size_t>(PROP_COUNT));
    std::vector<wxString> topGroups;
    for (std::size_t k = 0; k < c.size(); ++k)
    {
        EXPECT_EQ(c[k].m_id, static_cast<PropId>(k));
        // PROP_COUNT lies past the last row's id, so as a parent it marks a top-level group.
        if (c[k].m_parent == PROP_COUNT)
            topGroups.push_back(c[k].m_sLabel);
        else
            EXPECT_LT(c[k].m_parent, c[k].m_id) << c[k].m_sLabel;   // a group comes before its rows
        if (c[k].m_kind == PropKind::List)
        {
            ASSERT_FALSE(c[k].m_options.empty());
            EXPECT_EQ(c[k].m_options.front(), "") << c[k].m_sLabel;
        }
    }
    EXPECT_EQ(topGroups, (std::vector<wxString>{"Appearance", "Forces", "Forces (Pull/Release)", "Text", "Information"}));
    // Two rows share one label here, so a label alone does not identify a row; tell them apart by
    // id or parent.
    EXPECT_EQ(GetPropertyDef(PROP_GEAR_COUNT).m_sLabel, GetPropertyDef(PROP_ROPE_ITEMS).m_sLabel);
    EXPECT_EQ(GetPropertyDef(PROP_ROPE_ITEMS).m_parent, GROUP_ROPE_INFO);
    EXPECT_EQ(GetPropertyDef(PROP_SHOW_FORCES).m_sInitial, "Automatic");
}

TEST(PropertyCatalogue, RopeColoursInListOrder)
{
    const std::vector<wxString>& options = GetPropertyDef(PROP_ROPE_COLOR).m_options;
    ASSERT_EQ(options.size(), static_cast<std::size_t>(ROPE_COLOR_OPTION_COUNT));
    EXPECT_EQ(options[0], "Black");
    EXPECT_EQ(options[3], "White");
    EXPECT_EQ(options[13], "Red");
    EXPECT_EQ(options[ROPE_COLOR_MIXED_POSITION], "     ");
    // Each real colour must survive the round trip from position to colour to name and back. The
    // mixed entry lies behind them and stands for no colour, so it yields -1, as an unknown name
    // does.
    for (int k = 0; k < ROPE_COLOR_MIXED_POSITION; ++k)
    {
        EXPECT_EQ(CRope::GetRopeColor(GetRopeColorOfPosition(k)), options[k]);
        EXPECT_EQ(GetRopeColorPosition(options[k]), k);
    }
    EXPECT_EQ(GetRopeColorOfPosition(ROPE_COLOR_MIXED_POSITION), -1);
    EXPECT_EQ(GetRopeColorPosition("Mauve"), -1);
}

}
