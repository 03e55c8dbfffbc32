// The headless services of the frame and the folders below it, for the tests of the frame, the
// gear library and the tools, whose worlds make the program's plain frame: nothing of the panes,
// the options dialogs or the Gear Builder.
#include "support/TestServices.h"

#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"

void kvtest::InstallTestServices()
{
    InstallItemKindServices();
    InstallHeadlessServices();
}
