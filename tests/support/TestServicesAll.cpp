// Every headless service of the core, as kvtool installs them.
#include "support/TestServices.h"

#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"

void kvtest::InstallTestServices()
{
    InstallItemKindServices();
    InstallHeadlessServices();
}
