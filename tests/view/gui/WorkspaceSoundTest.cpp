// The workspace window's sound service: every sound of the program, an id that names none, and
// a machine without a sound device (Xvfb has none) all pass without a box or a log message.
#include "view/gui/WorkspaceTestWindow.h"

#include "items/ToolTypes.h"
#include "platform/Sound.h"

#include <gtest/gtest.h>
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

}

TEST(WorkspaceSound, TheWindowInstallsAPlayerThatIsQuietWithoutADevice)
{
    WorkspaceTestWindow w(wxSize(300, 200));
    ASSERT_NE(GetSoundPlayer(), nullptr);
    w.frame.m_bEnableSounds = 1;
    CountingLog log;
    for (int id : std::initializer_list<int>{IDW_CLICK, IDW_CHAIN, IDW_REFUSED, IDW_HOSE, IDW_ERROR, IDW_IRON, IDW_ROPE,
                                             IDW_NONE, -1})
        KvPlayWaveResource(id);
    w.view.PlayWave(SOUND_CHAIN, SOUND_IRON);
    w.view.PlayErrorSound();
    Settle();
    EXPECT_EQ(log.n, 0);
    EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
}
