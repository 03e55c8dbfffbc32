/*
 * Keeps the process's one installed set of document services behind three plain functions; only
 * the Get path carries a message for a process that installed none.
 */
#include "document/DocOpsServices.h"

#include "document/HeadlessDocOps.h"
#include "platform/MessageFacade.h"
#include "foundation/InstalledRequests.h"

namespace {
CInstalledRequests<CDocOpsServices> g_installed;
}

CDocOpsServices& GetDocOpsServices()
{
    return g_installed.Get(
        "Kelvane: the document asked the windows for something before any services were installed.\n");
}

CDocOpsServices* FindDocOpsServices() { return g_installed.Find(); }

CDocOpsServices* SetDocOpsServices(CDocOpsServices* pServices) { return g_installed.Set(pServices); }
