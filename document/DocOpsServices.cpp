#include "document/DocOpsServices.h"

#include "document/HeadlessDocOps.h"
#include "platform/MessageFacade.h"

#include <cstdio>
#include <cstdlib>

namespace {
CDocOpsServices* g_pServices = nullptr;
}

CDocOpsServices& GetDocOpsServices()
{
    if (!g_pServices)
    {
        std::fputs("Kelvane: the document asked the windows for something before any services were installed.\n",
                   stderr);
        std::abort();
    }
    return *g_pServices;
}

CDocOpsServices* FindDocOpsServices() { return g_pServices; }

CDocOpsServices* SetDocOpsServices(CDocOpsServices* pServices)
{
    CDocOpsServices* pPrevious = g_pServices;
    g_pServices = pServices;
    return pPrevious;
}
