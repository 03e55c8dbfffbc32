// Every headless service of the core, as kvtool installs them, and the main window's layout.
#include "support/TestServices.h"

#include "editing_ui/MainWindowLayout.h"
#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"

void kvtest::InstallTestServices()
{
    static CHeadlessMainWindowLayout s_layout;
    InstallItemKindServices();
    InstallHeadlessServices();
    SetMainWindowLayout(&s_layout);
}
