// The item kinds' services and the headless answers to what the document and the items ask.
#include "support/TestServices.h"

#include "document/DocOpsServices.h"
#include "document/HeadlessDocOps.h"
#include "item_kinds/KindServices.h"
#include "items/FrameRequests.h"
#include "items/HeadlessFrameRequests.h"

void kvtest::InstallTestServices()
{
    static CHeadlessDocOps docOps;
    static CHeadlessFrameRequests frameRequests;
    InstallItemKindServices();
    SetDocOpsServices(&docOps);
    SetFrameRequests(&frameRequests);
}
