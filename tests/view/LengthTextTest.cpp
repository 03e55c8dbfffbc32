// Rope lengths in feet and inches or metres, as precise as the zoom shows an inch.
#include "items/ItemTestWorld.h"
#include "items/ReportLog.h"

#include <gtest/gtest.h>

using kvtest::ItemTestWorld;

namespace {

TEST(LengthText, FeetInchesAndMetresByZoomAndRopeScaling)
{
    struct Case
    {
        int units;
        int scaling;
        int zoom;
        int length;
        const char* text;
    };
    const Case cases[] = {
        // units  scaling zoom length  text
        {0, 1, 100, 300, "2'"},            // 24 inches: the feet alone
        {0, 1, 100, 312, "2' 1\""},        // 24.96 inches round to 25
        {0, 1, 100, 299, "2'"},            // 23.92 rounds up to the next foot, no 12 inches
        {0, 1, 100, 50, "4\""},
        {0, 1, 300, 131, "10.5\""},        // half inches once an inch is large on screen
        {0, 1, 300, 150, "1'"},
        {0, 1, 300, 156, "1' 0.5\""},
        {0, 1, 5, 100, "6\""},             // 0.625 pixels per inch: steps of 6 inches
        {0, 1, 5, 200, "1' 6\""},
        {0, 1, 4, 60, ""},                 // whole feet only: 4.8 inches round to nothing
        {0, 1, 4, 140, "1'"},
        {0, 2, 100, 300, "4'"},            // twice the rope scale, twice the inches
        {0, 1, 100, 0, ""},
        {1, 1, 100, 500, "1.02 m"},
        {1, 1, 100, 100, "20 cm"},
        {1, 1, 100, 12, " 2 cm"},          // right-aligned in two characters
        {1, 1, 30, 500, "1 m"},            // 3.75 pixels per inch: one decimal, trimmed
        {1, 1, 30, 600, "1.2 m"},
        {1, 1, 4, 500, "1 m"},             // whole metres
        {1, 1, 4, 100, "0 m"},
        {1, 0, 100, 500, "1.02 m"},        // a rope scaling below its range counts as 1
    };
    for (const Case& c : cases)
    {
        ItemTestWorld world;
        world.frame.m_iLengthUnits = c.units;
        world.doc.m_iRopeScaling = c.scaling;
        world.doc.m_iZoomPercent = c.zoom;
        EXPECT_EQ(world.view.GetLengthString(c.length), wxString::FromUTF8(c.text))
            << c.units << " " << c.scaling << " " << c.zoom << " " << c.length;
        EXPECT_TRUE(world.messages.shown.empty());
    }
}

TEST(LengthText, AnUnknownUnitIsReportedAndGivesNoText)
{
    ItemTestWorld world;
    kvtest::ReportLog reports;
    world.frame.m_iLengthUnits = 2;
    EXPECT_EQ(world.view.GetLengthString(300), "");
    EXPECT_NE(reports.Text().find("Unhandled case (m_pFrame->m_iLengthUnits)"), std::string::npos);
    EXPECT_TRUE(world.Shown("An \"invalid case\" error occurred."));
}

TEST(LengthText, NoDocumentOrFrameMeansScaleOneInFeet)
{
    CScopedMessageRecorder messages;
    CToskerView view;
    EXPECT_EQ(view.GetLengthString(312), "2' 1\"");
}

}
