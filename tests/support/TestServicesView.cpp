// The item kinds' services and the headless answers to what the items, the document, the solver
// and the view ask of the windows, for the tests of the folders up to the view: their worlds
// install a frame of their own (support/WorldFrame.h), and nothing above the view is linked.
#include "support/TestServices.h"

#include "document/DocOpsServices.h"
#include "document/HeadlessDocOps.h"
#include "forces/HeadlessSolverWindows.h"
#include "forces/SolverWindows.h"
#include "item_kinds/KindServices.h"
#include "items/FrameRequests.h"
#include "items/HeadlessFrameRequests.h"
#include "view/HeadlessViewRequests.h"

void kvtest::InstallTestServices()
{
    static CHeadlessFrameRequests frameRequests;
    static CHeadlessDocOps docOps;
    static CHeadlessSolverWindows solverWindows;
    InstallItemKindServices();
    SetFrameRequests(&frameRequests);
    SetDocOpsServices(&docOps);
    SetSolverWindows(&solverWindows);
    InstallHeadlessViewRequests();
}
