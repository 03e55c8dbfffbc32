// The help texts of the builder's controls: every control of the table has one, others none.
#include "GearBuilderTestWorld.h"

#include "gear_builder/GearBuilderHelpTexts.h"

#include <gtest/gtest.h>

namespace kvtest {
namespace {

// The ids are written out as numbers, so a control that loses its text shows up here by its id.
// The checks are EXPECTs, and one run lists every id that fails.
TEST(GearBuilderHelpTexts, EveryControlOfTheTableHasItsText)
{
    GearBuilderWorld w;
    auto b = GearBuilderWorld::Open(GearBuilderWorld::MakeGear());
    const int withText[] = {
        3097, 3062, 3160, 3322, 3075, 3347, 3405, 3404, 3196, 3475, 1, 3271, 3432,
        3174, 3192, 3177, 3180, 3181, 3182, 3183, 3184, 3186, 3187, 3190, 3185, 3191,
        3252, 3251, 3261, 3260, 3246, 3247, 3245, 3244, 3242, 3233, 3235, 3257, 3234, 3264, 3253, 3255, 3240, 3236, 3237,
        3162, 3173, 3165, 3164, 3153, 3172, 3157, 3150, 3163, 3154,
        3356, 3372, 3390, 3391, 3363, 3365, 3384, 3354, 3360, 3355, 3361, 3362, 3370, 3386, 3371,
        3374, 3375, 3376, 3377, 3380, 3381, 3382, 3383,
        3103, 3130, 3106, 3104, 3105, 3107, 3101, 3136, 3133, 3126, 3112, 3117, 3121, 3115, 3125, 3123, 3124, 3113, 3114,
        3012, 3011, 3013, 3023, 3024, 3026, 3015, 3016, 3017, 3020, 3021, 3022, 3006,
    };
    for (int id : withText)
        EXPECT_FALSE(GetControlHelpText(*b, id).empty()) << id;
    for (int id : {3155, 3171, 3110, 3005, 3007, 3014, 3001, 3276, 3142})
        EXPECT_TRUE(GetControlHelpText(*b, id).empty()) << id;

    // Shared texts, and the ones filled in.
    EXPECT_EQ(GetControlHelpText(*b, 3362), GetControlHelpText(*b, 3107));
    // Controls that come in pairs share one text: 3374 reads as 3382 does, and 3375 as 3383.
    EXPECT_EQ(GetControlHelpText(*b, 3374), GetControlHelpText(*b, 3382));
    EXPECT_EQ(GetControlHelpText(*b, 3375), GetControlHelpText(*b, 3383));
    EXPECT_EQ(GetControlHelpText(*b, 3236),
              "Enter a value between 20 and 100. In almost every case you should leave this set to 1.");
    // The section name is put into a common sentence, so the test looks for the filled-in part
    // only.
    EXPECT_TRUE(GetControlHelpText(*b, 3181).Contains("\"Descending Devices\" section"));
    EXPECT_TRUE(GetControlHelpText(*b, 3365).EndsWith("between 1 and 6."));

    // The Close text tells of the save question only while there are changes.
    const wxString sClose = "Click the \"Close\" button to close the Gear Builder.";
    // Has to be checked before the edit below, while the freshly opened item still counts as
    // unchanged.
    EXPECT_EQ(GetControlHelpText(*b, 1), sClose);
    // Goes the way of a user's typing, which marks the item as changed and so lengthens the Close
    // text.
    b->OnUserEditText(IDC_GB_NAME, "Changed");
    EXPECT_EQ(GetControlHelpText(*b, 1), sClose + "  You will be prompted to save your changes.");
    // 3155 is one of the ids without a text, so showing its help must leave the instructions box
    // empty.
    ShowControlHelp(*b, 3155);
    EXPECT_TRUE(b->GetForm().GetText(IDC_GB_INSTRUCTIONS).empty());
}

}
}
