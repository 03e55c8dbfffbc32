// Test main for the core: wxWidgets' base services without a display, the numeric locale the
// program uses, and a private gear folder so no test touches the user's files.
#include "support/TestFolders.h"

#include "editing_ui/MainWindowLayout.h"
#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new wxAppConsole());
    wxInitializer init(argc, argv);
    if (!init.IsOk())
        return 2;
    UseClassicNumericLocale();
    wxInitAllImageHandlers();
    kvtest::UsePrivateGearFolder();
    InstallItemKindServices();
    InstallHeadlessServices();
    static CHeadlessMainWindowLayout s_layout;
    SetMainWindowLayout(&s_layout);
    return RUN_ALL_TESTS();
}
