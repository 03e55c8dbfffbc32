/*
 * Holds the gear library's installed services in one shared slot. InstallHeadlessServices fills
 * that slot and those of the frame, document and solver requests for a process without windows.
 * Installing has to come before the first GetGearLibraryServices; FindGearLibraryServices is for
 * callers that can do without.
 */
#include "gear_library/GearLibraryServices.h"

#include "app/HeadlessFrameWindows.h"
#include "items/HeadlessFrameRequests.h"
#include "document/HeadlessDocOps.h"
#include "forces/HeadlessSolverWindows.h"
#include "gear_library/HeadlessGearLibrary.h"
#include "platform/MessageFacade.h"
#include "view/HeadlessViewRequests.h"
#include "foundation/InstalledRequests.h"

namespace {
CInstalledRequests<CGearLibraryServices> g_installed;
}

void InstallHeadlessServices()
{
    // Static because the setters take plain addresses that must stay valid after this returns; a
    // second call installs the same objects again.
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
    return g_installed.Get(
        "Kelvane: the gear library asked the windows for something before any services were installed.\n");
}

CGearLibraryServices* FindGearLibraryServices() { return g_installed.Find(); }

CGearLibraryServices* SetGearLibraryServices(CGearLibraryServices* pServices) { return g_installed.Set(pServices); }
