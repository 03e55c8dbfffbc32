// The item kinds' services, which the item model asks about ropes and drawing.
#include "support/TestServices.h"

#include "item_kinds/KindServices.h"

void kvtest::InstallTestServices() { InstallItemKindServices(); }
