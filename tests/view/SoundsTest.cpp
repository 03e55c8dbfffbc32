// The view's sounds: the one sound for a pair of items' link sounds, the options that silence
// them, the error sound, values outside the table, and the seven WAVE resources they name.
#include "items/ItemTestWorld.h"
#include "items/RecordingSoundPlayer.h"
#include "platform/Resources.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace kvtest;

TEST(ViewSounds, OnePairGivesOneSound)
{
    struct Case
    {
        int a;
        int b;
        int iResource;   // 0: silence
    };
    const Case cases[] = {
        {SOUND_CHAIN, SOUND_IRON, IDW_CHAIN}, {SOUND_IRON, SOUND_CHAIN, IDW_CHAIN}, {SOUND_HOSE, SOUND_CLICK, IDW_CLICK},
        {SOUND_IRON, SOUND_ROPE, IDW_ROPE},   {SOUND_HOSE, SOUND_ROPE, IDW_HOSE},   {SOUND_IRON, SOUND_IRON, IDW_IRON},
        {SOUND_NONE, SOUND_ROPE, IDW_ROPE},   {SOUND_ROPE, SOUND_NONE, IDW_ROPE},   {SOUND_REFUSED, SOUND_NONE, IDW_REFUSED},
        {SOUND_REFUSED, SOUND_CHAIN, IDW_CHAIN}, {SOUND_NONE, SOUND_NONE, 0},
    };
    for (const Case& c : cases)
    {
        ItemTestWorld w;
        RecordingSoundPlayer player;
        w.view.PlayWave(c.a, c.b);
        EXPECT_EQ(player.played, c.iResource ? std::vector<int>{c.iResource} : std::vector<int>{}) << c.a << ", " << c.b;
        EXPECT_TRUE(w.messages.shown.empty()) << c.a << ", " << c.b;
    }
}

TEST(ViewSounds, OptionsDecideBeforeTheTable)
{
    ItemTestWorld w;
    RecordingSoundPlayer player;
    // Two items that both make no sound click only while gear opening is ignored.
    w.frame.m_bIgnoreGearOpening = 1;
    w.view.PlayWave(SOUND_NONE, SOUND_NONE);
    EXPECT_EQ(player.played, std::vector<int>{IDW_CLICK});
    w.view.PlayErrorSound();
    EXPECT_EQ(player.played.back(), IDW_ERROR);

    player.played.clear();
    w.frame.m_bEnableSounds = 0;
    w.view.PlayWave(SOUND_NONE, SOUND_NONE);
    w.view.PlayWave(SOUND_CHAIN, SOUND_IRON);
    w.view.PlayErrorSound();
    EXPECT_TRUE(player.played.empty());
}

TEST(ViewSounds, ValuesOutsideTheTableAreReported)
{
    ItemTestWorld w;
    RecordingSoundPlayer player;
    // Neither value names a kind that wins: the default sound plays.
    w.view.PlayWave(SOUND_REFUSED, SOUND_REFUSED);
    EXPECT_EQ(player.played, std::vector<int>{IDW_NONE});
    EXPECT_TRUE(w.Shown("Unhandled else"));

    w.messages.shown.clear();
    EXPECT_EQ(w.view.GetWaveResourceFromEnum(7), -1);
    EXPECT_TRUE(w.Shown("An \"invalid case\" error occurred."));
    w.view.PlayWave(7, SOUND_NONE);
    EXPECT_EQ(player.played.back(), -1);
}

TEST(ViewSounds, EveryNamedSoundIsAnEmbeddedWaveFile)
{
    for (int id : {IDW_CLICK, IDW_CHAIN, IDW_REFUSED, IDW_HOSE, IDW_ERROR, IDW_IRON, IDW_ROPE})
    {
        const auto bytes = GetResourceBytes(id);
        ASSERT_GT(bytes.size(), 44u) << id;
        const std::string_view head(reinterpret_cast<const char*>(bytes.data()), 16);
        EXPECT_EQ(head.substr(0, 4), "RIFF") << id;
        EXPECT_EQ(head.substr(8, 8), "WAVEfmt ") << id;
    }
    EXPECT_FALSE(HasResource(IDW_NONE));
}
