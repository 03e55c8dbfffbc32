// The item kinds' services and the document's headless answers to its requests.
#include "support/TestServices.h"

#include "document/DocOpsServices.h"
#include "document/HeadlessDocOps.h"
#include "item_kinds/KindServices.h"

void kvtest::InstallTestServices()
{
    static CHeadlessDocOps docOps;
    InstallItemKindServices();
    SetDocOpsServices(&docOps);
}
