// Test main for window tests (run under Xvfb): a full wx application without a main loop.
#include "support/TestFolders.h"

#include "platform/Numbers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (CTest's discovery, run without a display) needs no windows.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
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
