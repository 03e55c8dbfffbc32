// Filling the builder's controls from a gear item and reading them back.
#include "GearBuilderTestWorld.h"

#include "gear_builder/GearBuilderTables.h"

#include <clocale>

using namespace kvtest;

namespace {

struct GearBuilderTransferTest : ::testing::Test, GearBuilderWorld
{
};

// Where two records first differ, for a readable failure.
std::string FirstDifference(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b)
{
    // Equal records give an empty text, which is what the caller compares with.
    if (a == b)
        return std::string();
    size_t i = 0;
    // The length tests come before the reads, so a record that is the beginning of the other is
    // handled: {1, 2, 3} and {1, 2} stop at i = 2 and report byte 2 of 3 and 2.
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return "records differ from byte " + std::to_string(i) + " of " + std::to_string(a.size()) + " and " +
           std::to_string(b.size());
}

// Each file is opened in the form and read back with no edit in between, so a difference in the
// record means that the form loses or alters something.
TEST_F(GearBuilderTransferTest, EveryStarterGearFileSurvivesTheFormExceptItsFrictionBounds)
{
    const std::vector<std::string> files = StarterGearFiles();
    // With no files the loops below would check nothing and the test would pass.
    ASSERT_FALSE(files.empty()) << "the starter gear folder was not found";
    for (bool bAdmin : {false, true})
        for (const std::string& file : files)
        {
            SCOPED_TRACE(file + (bAdmin ? " (administrator)" : ""));
            // Set before the builder is opened, so that both filling the form and reading it back
            // run in the same mode.
            frame.m_bEnableIndustryAdmin = bAdmin;
            // The file is read twice: the builder takes over one item and writes into it, while
            // this one stays untouched for the comparison.
            std::unique_ptr<CAddin> pBefore = ReadStarter(file);
            const std::vector<std::uint8_t> before = RecordBytes(*pBefore);
            auto b = Open(ReadStarter(file), wxString::FromUTF8(file));
            EXPECT_FALSE(b->m_bModified);
            // Drops whatever opening the file showed, so the loop below judges only the boxes that
            // come from reading the controls.
            answers.shown.clear();

            EXPECT_FALSE(b->MoveDataFromControls(true));
            CAddin& after = *b->GetTool();
            EXPECT_EQ(pBefore->m_dFriction, after.m_dFriction);
            // The checks set the bounds by the item's kind; everything else comes back as it was.
            after.m_dMinimumFriction = pBefore->m_dMinimumFriction;
            after.m_dMaximumFriction = pBefore->m_dMaximumFriction;
            // The friction bounds were copied across just above, so they can't show up as a
            // difference. Comparing the stored bytes covers every field that is written to a gear
            // file.
            EXPECT_EQ(FirstDifference(before, RecordBytes(after)), "");
            // Questions may come (closed connections that make a sound), answered No; no error.
            for (const auto& m : answers.shown)
                EXPECT_EQ(m.style & MB_TYPEMASK, static_cast<unsigned>(MB_YESNO)) << m.text;
            EXPECT_EQ(TakeAssertions(), 0);
        }
}

TEST_F(GearBuilderTransferTest, TextsShownForFrictionReductionAndOpacity)
{
    struct Case
    {
        double friction;
        int percent;
        double opacity;
        const char* frictionText;
        const char* reductionText;
        const char* opacityText;
    };
    // Friction and opacity are shown as whole percents: 0.005 is 0.5 and rounds to "1", 0.255 is
    // 25.5 and rounds to "26". The reduction is 100 less the stored percentage, so 200 shows
    // "-100" and 5 shows "95". A friction of -1 shows "N/A".
    const Case cases[] = {
        {-1.0, 100, 1.0, "N/A", "0", "100"},
        {0.005, 200, 0.5, "1", "-100", "50"},
        {0.35, 5, 0.255, "35", "95", "26"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.frictionText);
        auto pTool = MakeGear();
        pTool->m_dFriction = c.friction;
        pTool->m_iBitmapReducedPercentage = c.percent;
        pTool->m_dDefaultOpacity = c.opacity;
        // Without rope kinds the friction box stays disabled, so "N/A" is not replaced.
        pTool->m_iRopesTo = 0;
        auto b = Open(std::move(pTool));
        const CGearBuilderForm& f = b->GetForm();
        EXPECT_EQ(f.GetText(IDC_GB_FRICTION), c.frictionText);
        EXPECT_EQ(f.GetText(IDC_GB_REDUCE), c.reductionText);
        EXPECT_EQ(f.GetText(IDC_GB_DEFAULT_OPACITY), c.opacityText);
    }
}

TEST_F(GearBuilderTransferTest, AnItemWithoutConnectionsLosesItsSound)
{
    auto pTool = MakeGear();
    // The only connection MakeGear defines, so the item is left with none.
    pTool->m_oLinkspots.m_aLinkspot[0].m_bDefined = false;
    pTool->m_enumConnectionSound = SOUND_HOSE;
    auto b = Open(std::move(pTool));
    EXPECT_EQ(b->GetForm().GetSelectedText(IDC_GB_SOUND), "None");
    // Filling the form changes the item too, not just the list, so a sound without a connection
    // isn't carried into the next save.
    EXPECT_EQ(b->GetTool()->m_enumConnectionSound, SOUND_NONE);
    EXPECT_EQ(b->GetForm().GetSelectedText(IDC_GB_CONNECTS_TO), "Nothing");
}

TEST_F(GearBuilderTransferTest, ListsAndTicksFollowTheItem)
{
    auto pTool = MakeGear();
    pTool->m_bLocked = true;
    // Both directions are set on purpose. The list can show only one, and left wins.
    pTool->m_uiRopeAttribs |= RCA_SHIFT_LEFT | RCA_SHIFT_RIGHT;
    pTool->m_enumConnectionSound = SOUND_IRON;
    pTool->m_oForceLabelSettings.m_enumTextAlignment = 2;
    pTool->m_oForceLabelSettings.m_iTextSize = 14;
    pTool->m_oForceLabelSettings.m_crTextColor = 0xFFFFFF;
    pTool->m_iRatchetKind = RATCHET_REVERSED;
    pTool->m_ptRopePoint1 = pTool->m_ptRopePoint2 = CPoint(0, 0);
    // The date is one number, year * 10000 + month * 100 + day, so 20240307 shows as 3/7/2024
    // without leading zeros.
    pTool->m_dFileDate = 20240307;
    pTool->m_dGearFileVersion = 12.13;
    auto b = Open(std::move(pTool));
    const CGearBuilderForm& f = b->GetForm();
    // A locked item offers none of the permissions it has.
    EXPECT_FALSE(f.IsChecked(IDC_GB_CAN_FLIP));
    EXPECT_FALSE(f.IsChecked(IDC_GB_CAN_RESIZE));
    EXPECT_FALSE(f.IsChecked(IDC_GB_KEEP_ASPECT));
    EXPECT_FALSE(f.IsChecked(IDC_GB_CAN_ROTATE));
    EXPECT_EQ(f.GetSelectedText(IDC_GB_SHIFT), "Left");
    EXPECT_EQ(f.GetSelectedText(IDC_GB_SOUND), "Iron");
    EXPECT_EQ(f.GetSelectedText(IDC_GB_LABEL_ALIGNMENT), "Right");
    EXPECT_EQ(f.GetSelectedText(IDC_GB_LABEL_SIZE), "14");
    EXPECT_EQ(f.GetSelectedText(IDC_GB_LABEL_COLOR), "White");
    // The single value RATCHET_REVERSED ticks both the ratchet box and the reverse box.
    EXPECT_TRUE(f.IsChecked(IDC_GB_ROPES_RATCHET));
    EXPECT_TRUE(f.IsChecked(IDC_GB_REVERSE_RATCHET));
    EXPECT_TRUE(f.IsChecked(IDC_GB_FORCES_RATCHET));
    // Two rope points both at (0, 0) are unset, not one shared place.
    EXPECT_FALSE(f.IsChecked(IDC_GB_SAME_LOCATION));
    EXPECT_EQ(f.GetText(IDC_GB_FILE_DATE), "Date saved: 3/7/2024");
    EXPECT_EQ(f.GetText(IDC_GB_FILE_VERSION), "File version: 12.13");
    EXPECT_EQ(f.GetSelectedText(IDC_GB_LAYERING), "Both ropes in front");
    // Fitting the item to the lists is not a user's edit, so closing now must not ask to save.
    EXPECT_FALSE(b->m_bModified);
}

TEST_F(GearBuilderTransferTest, AnItemWithoutAnImageShowsTheDefaultMidlineTicked)
{
    // Made directly and not by MakeGear, which would give it a picture and a default midline.
    auto pTool = std::make_unique<CAddin>(nullptr, wxString(), true);
    pTool->m_ptMidlineStart = CPoint(3, 4);
    pTool->m_ptMidlineEnd = CPoint(9, 4);
    auto b = Open(std::move(pTool));
    EXPECT_TRUE(b->GetForm().IsChecked(IDC_GB_DEFAULT_MIDLINE));
    // The tick is only what the form shows. The item keeps its own midline points, which differ
    // from any the form might suggest.
    EXPECT_EQ(b->GetTool()->m_ptMidlineStart, CPoint(3, 4));
    EXPECT_EQ(b->GetTool()->m_ptMidlineEnd, CPoint(9, 4));
}

TEST_F(GearBuilderTransferTest, WeightBoxesShowTheForceInTheirOwnUnit)
{
    auto pTool = MakeGear();
    pTool->m_dWeight = 1000.0;
    pTool->m_dStrength = 100000.0;
    // Set before opening, because the boxes take their first unit from the frame.
    frame.m_iForceDisplayUnits = UNITS_KG;
    auto b = Open(std::move(pTool));
    CGearBuilderForm& f = b->GetForm();
    // The item holds newtons: 1000 / 9.81 is about 101.9 and shows as "102".
    EXPECT_EQ(f.GetText(IDC_GB_WEIGHT), "102");
    EXPECT_EQ(f.GetText(IDC_GB_PULLING), "907");
    f.Control(IDC_GB_WEIGHT).m_iUnits = UNITS_LB;
    f.Control(IDC_GB_STRENGTH).m_iUnits = UNITS_LB;
    // Refilling keeps the unit of each box. The weight becomes 1000 / 4.448, about 224.8, shown as
    // "225", while the pulling box was not switched and still shows kilograms.
    b->MoveDataToControls();
    EXPECT_EQ(f.GetText(IDC_GB_WEIGHT), "225");
    EXPECT_EQ(f.GetText(IDC_GB_PULLING), "907");
    EXPECT_EQ(f.GetText(IDC_GB_STRENGTH), "22481");
    // An untouched box gives its force back exactly.
    EXPECT_EQ(f.Control(IDC_GB_WEIGHT).ReadWeight(), 1000.0);
}

// Works on a form alone, without builder or item, since the conversions belong to the box.
TEST(GearBuilderWeightBox, TypedNumbersAndUnitSwitches)
{
    CGearBuilderForm form;
    CFormControl& box = form.Control(IDC_GB_WEIGHT);
    box.TypeText("12");
    // The switches go round from kilograms to kilonewtons to pounds and back: 12 * 9.81 is 117.72
    // N, shown as 0.118 kN, then as 26.5 lb, then as 12 again.
    box.SwitchWeightUnits();
    EXPECT_EQ(box.m_sText, "0.118");
    box.SwitchWeightUnits();
    EXPECT_EQ(box.m_sText, "26.5");
    box.SwitchWeightUnits();
    EXPECT_EQ(box.m_sText, "12");
    box.m_iUnits = UNITS_KN;
    box.TypeText("1.23456");
    // Typed numbers are cut to three significant digits: 1.23456 kN counts as 1.23 kN, which is
    // 1230 N.
    EXPECT_DOUBLE_EQ(box.ReadWeight(), 1230.0);
    box.m_iUnits = UNITS_KG;
    box.TypeText("5 lb");
    // The unit comes from the box and not from the text: "5 lb" in a kilogram box is 5 kg, or
    // 49.05 N.
    EXPECT_DOUBLE_EQ(box.ReadWeight(), 5 * 9.81);
    box.TypeText("");
    // An empty box reads as no weight, not as an error.
    EXPECT_EQ(box.ReadWeight(), 0.0);
}

TEST_F(GearBuilderTransferTest, NumberTextsIgnoreTheLocale)
{
    const char* previous = std::setlocale(LC_ALL, nullptr);
    // Copied at once, because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string saved = previous ? previous : "C";
    bool bGerman = false;
    // Systems spell the locale's name differently, so the first one accepted is used. German
    // writes a decimal comma, which would show "12,13" or stop reading "0.35" at the point if the
    // texts followed the locale.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
        if (std::setlocale(LC_ALL, name))
        {
            bGerman = true;
            break;
        }
    auto pTool = MakeGear();
    pTool->m_dGearFileVersion = 12.13;
    pTool->m_dWeight = 4.9;
    frame.m_iForceDisplayUnits = UNITS_KN;
    auto b = Open(std::move(pTool));
    EXPECT_EQ(b->GetForm().GetText(IDC_GB_FILE_VERSION), "File version: 12.13");
    // 4.9 N is 0.0049 kN, a value small enough to need its decimals.
    EXPECT_EQ(b->GetForm().GetText(IDC_GB_WEIGHT), "0.0049");
    b->OnUserEditText(IDC_GB_FRICTION, "0.35");
    b->OnUserEditText(IDC_GB_WEIGHT, "1.5");
    EXPECT_FALSE(b->MoveDataFromControls(true));
    EXPECT_DOUBLE_EQ(b->GetTool()->m_dFriction, 0.35);
    // 1.5 is read in the box's kilonewtons and stored as 1500 N.
    EXPECT_DOUBLE_EQ(b->GetTool()->m_dWeight, 1500.0);
    // The locale holds for the whole process, so it is put back before the skip below, which
    // returns from the test.
    std::setlocale(LC_ALL, saved.c_str());
    // The checks above have run in any case, but without a German locale they prove nothing about
    // the comma, so the test reports itself as skipped.
    if (!bGerman)
        GTEST_SKIP() << "no German locale installed";
}

}
