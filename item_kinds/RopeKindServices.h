#pragma once
// Makes the rope kinds' table of rope questions, their drawing and operations and their colour
// lookup the ones the item code uses, unless a test installed its own. Called by
// InstallItemKindServices (item_kinds/KindServices.h), which the programs call when they start.
void InstallRopeKindServices();
