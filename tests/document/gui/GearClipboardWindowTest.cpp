// The system clipboard under the gear format, on a real X display.
#include "document/wx/WxGearClipboard.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>

namespace {
int s_iFailedChecks = 0;
void CountFailedCheck(const wxString&, int, const wxString&, const wxString&, const wxString&) { ++s_iFailedChecks; }
}

// GTK runs timers while a clipboard call waits for the clipboard's owner; the frame's look at
// the clipboard then comes while the clipboard is open and must not open it a second time.
TEST(GearClipboardWindow, ALookWhileTheClipboardIsOpenAnswersWhatTheLastLookFound)
{
    s_iFailedChecks = 0;
    const wxAssertHandler_t previous = wxSetAssertHandler(CountFailedCheck);
    CWxGearClipboard clipboard;
    ASSERT_TRUE(clipboard.SetGearData({1, 2, 3, 4}));
    EXPECT_TRUE(clipboard.IsGearDataAvailable());

    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(clipboard.IsGearDataAvailable());
    std::vector<unsigned char> block;
    EXPECT_FALSE(clipboard.GetGearData(&block));
    wxTheClipboard->Close();

    EXPECT_TRUE(clipboard.GetGearData(&block));
    EXPECT_EQ(block, (std::vector<unsigned char>{1, 2, 3, 4}));
    wxSetAssertHandler(previous);
    EXPECT_EQ(s_iFailedChecks, 0);
}
