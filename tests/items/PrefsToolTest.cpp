// The preferences file's entries of items (items/PrefsTool.cpp): keyed on the item's type id and
// its gear file.
#include "foundation/FrameOptions.h"
#include "foundation/Prefs.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "support/ScopedFrameOptions.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Overrides the gear file name, one half of the key, so its entry differs from that of a plain
// CTool, which the test looks up with an empty file name.
class GearFromFile : public CTool
{
public:
    bool IsAddin() const override { return true; }
    wxString GetGearFilename() const override { return "My Pulley (2).kqd"; }
};

// A gear folder of its own and frame options that post nothing.
class PrefsToolTest : public ::testing::Test
{
protected:
    // The options are declared before the scope object that points at them, so they exist when it
    // is built and outlive it.
    PrefsToolTest() : m_scopedOptions(&m_options)
    {
        // The old value is copied before setenv, which may invalidate the pointer getenv returned.
        const char* old = std::getenv("KELVANE_GEAR_DIR");
        m_sOldGear = old ? old : "";
        setenv("KELVANE_GEAR_DIR", m_gear.Path().c_str(), 1);
        m_options.m_bSendErrorUsageInfo = 0;
    }
    ~PrefsToolTest() override { setenv("KELVANE_GEAR_DIR", m_sOldGear.c_str(), 1); }

    bool AnyBoxContains(const std::string& text) const
    {
        for (const auto& shown : m_messages.shown)
            if (shown.text.utf8_string().find(text) != std::string::npos)
                return true;
        return false;
    }

    kvtest::TempDir m_gear;
    std::string m_sOldGear;
    CFrameOptions m_options;
    kvtest::ScopedFrameOptions m_scopedOptions;
    CScopedMessageRecorder m_messages;
};

TEST_F(PrefsToolTest, ItemsAreKeyedOnTypeIdAndGearFile)
{
    CPrefs prefs;
    prefs.SetDebugLineWriter([](const wxString&, const wxString&, int, const wxString&) {});
    ASSERT_TRUE(prefs.Init());
    GearFromFile gear;
    gear.m_iBuiltInIconImageResourceID = 335;
    // Makes this item's default unused, while the built-in one keeps the constructor's true, so
    // each value set below is the opposite of the default and has to come from a stored entry.
    gear.m_bMightUseByDefault = false;
    CTool builtIn;
    builtIn.m_iBuiltInIconImageResourceID = 179;
    // Drops whatever Init showed, so the emptiness check below covers only the entry calls.
    m_messages.shown.clear();

    EXPECT_EQ(prefs.GetToolLoadingEnum(&gear), GEAR_LOADING_UNUSED);   // its default
    prefs.SetToolLoading(&gear, GEAR_LOADING_USED);
    prefs.SetToolLoading(&builtIn, GEAR_LOADING_UNUSED);
    EXPECT_EQ(prefs.GetGearLoadingEnum(335, "My Pulley (2).kqd", false), GEAR_LOADING_USED);
    EXPECT_EQ(prefs.GetGearLoadingEnum(179, "", true), GEAR_LOADING_UNUSED);
    EXPECT_EQ(prefs.GetToolLoadingEnum(&builtIn), GEAR_LOADING_UNUSED);
    EXPECT_TRUE(m_messages.shown.empty());

    // A null item answers used and shows a report, so this comes after the check that nothing was
    // shown.
    EXPECT_EQ(prefs.GetToolLoadingEnum(nullptr), GEAR_LOADING_USED);
    EXPECT_TRUE(AnyBoxContains("pTool is null."));
}

}
