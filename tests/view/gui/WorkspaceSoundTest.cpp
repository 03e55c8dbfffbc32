// The windows' sound player: every sound of the program heard through a sound server as it is
// in its WAVE file, one sound at a time, and without a sound server silence with no box and no
// log message.
#include "view/gui/WorkspaceTestWindow.h"

#include "items/ToolTypes.h"
#include "platform/Resources.h"
#include "platform/Sound.h"
#include "support/SoundServer.h"
#include "view/wx/WxSoundPlayer.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/log.h>

using namespace kvtest;

namespace {

// Counts what reaches the log while it lives.
class CountingLog : public wxLog
{
public:
    CountingLog() : m_pPrevious(wxLog::SetActiveTarget(this)) {}
    ~CountingLog() override { wxLog::SetActiveTarget(m_pPrevious); }
    int n = 0;

protected:
    void DoLogRecord(wxLogLevel, const wxString&, const wxLogRecordInfo&) override { ++n; }

private:
    wxLog* m_pPrevious;
};

const int kEverySound[] = {IDW_CLICK, IDW_CHAIN, IDW_REFUSED, IDW_HOSE, IDW_ERROR, IDW_IRON, IDW_ROPE};

void Wait(double dSeconds) { std::this_thread::sleep_for(std::chrono::milliseconds(int(dSeconds * 1000))); }

SoundShape ShapeOfResource(int id) { return ShapeOfWave(GetResourceBytes(static_cast<unsigned>(id))); }

}

TEST(WorkspaceSound, EverySoundIsHeardAsItsWaveFileSounds)
{
    PrivateSoundServer server;
    if (!server.IsRunning())
        GTEST_SKIP() << "No private sound server here: " << server.Problem();
    server.UseFromThisProcess();
    CWxSoundPlayer player;
    for (int id : kEverySound)
    {
        const SoundShape reference = ShapeOfResource(id);
        ASSERT_GT(reference.dLoudSeconds, 0.0) << id;
        ASSERT_TRUE(server.StartRecording());
        player.PlayWaveResource(id);
        Wait(reference.dLoudSeconds + 0.6);
        const SoundShape heard = ShapeOfSamples(server.StopRecording(), PrivateSoundServer::kRecordRate);
        EXPECT_TRUE(SoundsLike(heard, reference))
            << id << ": heard " << Describe(heard) << ", the file is " << Describe(reference);
    }
}

TEST(WorkspaceSound, ANewSoundCutsOffTheOneStillPlaying)
{
    PrivateSoundServer server;
    if (!server.IsRunning())
        GTEST_SKIP() << "No private sound server here: " << server.Problem();
    server.UseFromThisProcess();
    CWxSoundPlayer player;
    ASSERT_TRUE(server.StartRecording());
    player.PlayWaveResource(IDW_ERROR);
    Wait(0.5);
    player.PlayWaveResource(IDW_CLICK);
    Wait(2.5);
    const SoundShape heard = ShapeOfSamples(server.StopRecording(), PrivateSoundServer::kRecordRate);
    const double dError = ShapeOfResource(IDW_ERROR).dLoudSeconds;
    // Half a second of the error sound, then the click's short burst; never the error's end (nor
    // the click after it, as a player that waited for each sound to end would give).
    EXPECT_GT(heard.dLoudSeconds, 0.4) << Describe(heard);
    EXPECT_LT(heard.dLoudSeconds, 0.5 + ShapeOfResource(IDW_CLICK).dLoudSeconds + 0.2)
        << Describe(heard) << "; the error sound alone is loud for " << dError << " s";
}

TEST(WorkspaceSound, AnIdThatNamesNoSoundPlaysTheDesktopsDefaultSound)
{
    if (!wxFileName::DirExists("/usr/share/sounds/freedesktop"))
        GTEST_SKIP() << "The desktop's sound theme is not installed (scripts/install-deps.sh installs it)";
    PrivateSoundServer server;
    if (!server.IsRunning())
        GTEST_SKIP() << "No private sound server here: " << server.Problem();
    server.UseFromThisProcess();
    CWxSoundPlayer player;
    for (int id : std::initializer_list<int>{IDW_NONE, -1})
    {
        ASSERT_TRUE(server.StartRecording());
        player.PlayWaveResource(id);
        Wait(1.5);
        const SoundShape heard = ShapeOfSamples(server.StopRecording(), PrivateSoundServer::kRecordRate);
        EXPECT_GT(heard.dLoudSeconds, 0.05) << id << ": heard " << Describe(heard);
    }
}

TEST(WorkspaceSound, WithoutASoundServerTheWindowsPlayerIsSilentWithoutABoxOrALogMessage)
{
    UseNoSoundServer();
    WorkspaceTestWindow w(wxSize(300, 200));
    ASSERT_NE(GetSoundPlayer(), nullptr);
    w.frame.m_bEnableSounds = 1;
    CountingLog log;
    for (int id : kEverySound)
        KvPlayWaveResource(id);
    for (int id : std::initializer_list<int>{IDW_NONE, -1})
        KvPlayWaveResource(id);
    w.view.PlayWave(SOUND_CHAIN, SOUND_IRON);
    w.view.PlayErrorSound();
    Settle();
    EXPECT_EQ(log.n, 0);
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}

TEST(WorkspaceSound, WithoutASoundServerTheConnectionIsTriedOnceForABurstOfSounds)
{
    UseNoSoundServer();
    CWxSoundPlayer player;
    // A drag that unlinks and links gear plays a sound at each change.
    for (int k = 0; k < 5; ++k)
        for (int id : kEverySound)
            player.PlayWaveResource(id);
    EXPECT_EQ(player.GetConnectAttempts(), 1);
}
