// Test main for window tests (run under Xvfb): a full wx application without a main loop.
#include "support/TestFolders.h"

#include "editing_ui/MainWindowLayout.h"
#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests needs no display: CTest lists every test binary, the window tests too,
    // before it runs the ones without a display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    // GTK's accessibility bridge talks to a session bus the tests do not have, and what it
    // allocates for that stays for the life of the process.
    setenv("NO_AT_BRIDGE", "1", 0);
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    UseClassicNumericLocale();
    wxInitAllImageHandlers();
    kvtest::UsePrivateGearFolder();
    InstallItemKindServices();
    InstallHeadlessServices();
    static CHeadlessMainWindowLayout s_layout;
    SetMainWindowLayout(&s_layout);
    const int result = RUN_ALL_TESTS();
    wxEntryCleanup();
    return result;
}
