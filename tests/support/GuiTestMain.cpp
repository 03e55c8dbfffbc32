// Test main for window tests (run under Xvfb): a full wx application without a main loop.
#include "support/TestFolders.h"

#include "platform/Numbers.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <wx/app.h>
#include <wx/image.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest does it while it collects them, without a display) needs no window.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // No accessibility bus under Xvfb: its bridge only keeps D-Bus buffers the leak checker reports.
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    UseClassicNumericLocale();
    wxInitAllImageHandlers();
    kvtest::UsePrivateGearFolder();
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
