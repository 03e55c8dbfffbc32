#include "gear_library/GearLibraryServices.h"

#include "app/HeadlessFrameWindows.h"
#include "items/HeadlessFrameRequests.h"
#include "document/HeadlessDocOps.h"
#include "forces/HeadlessSolverWindows.h"
#include "gear_library/HeadlessGearLibrary.h"
#include "platform/MessageFacade.h"
#include "view/HeadlessViewRequests.h"

#include <cstdio>
#include <cstdlib>

namespace {
CGearLibraryServices* g_pServices = nullptr;
}

void InstallHeadlessServices()
{
    static CHeadlessFrameRequests frameRequests;
    static CHeadlessDocOps docOps;
    static CHeadlessGearLibrary gearLibrary;
    static CHeadlessSolverWindows solverWindows;
    static CHeadlessFrameDialogs frameDialogs;
    static CHeadlessFrameTools frameTools;
    SetFrameRequests(&frameRequests);
    SetFrameDialogs(&frameDialogs);
    SetFrameTools(&frameTools);
    SetDocOpsServices(&docOps);
    SetGearLibraryServices(&gearLibrary);
    SetSolverWindows(&solverWindows);
    InstallHeadlessViewRequests();
}

CGearLibraryServices& GetGearLibraryServices()
{
    if (!g_pServices)
    {
        std::fputs("Kelvane: the gear library asked the windows for something before any services were installed.\n",
                   stderr);
        std::abort();
    }
    return *g_pServices;
}

CGearLibraryServices* FindGearLibraryServices() { return g_pServices; }

CGearLibraryServices* SetGearLibraryServices(CGearLibraryServices* pServices)
{
    CGearLibraryServices* pPrevious = g_pServices;
    g_pServices = pServices;
    return pPrevious;
}
