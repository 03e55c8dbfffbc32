// The headless services of the frame and the folders below it, for the tests that build their
// items in a headless world (a plain frame, a document and a view) and so link up to the frame:
// nothing of the panes, the options dialogs or the Gear Builder.
#include "support/TestServices.h"

#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"

void kvtest::InstallTestServices()
{
    InstallItemKindServices();
    InstallHeadlessServices();
}
