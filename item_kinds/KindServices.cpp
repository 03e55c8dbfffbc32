/*
 * Passes the installation on to the rope kinds, which hold the tables.
 */
#include "item_kinds/KindServices.h"

#include "item_kinds/RopeKindServices.h"

void InstallItemKindServices() { InstallRopeKindServices(); }
