/*
 * Keeps one pointer to the view's frame requests and one to its dialogs, both null until something
 * is installed. The Get functions abort on null, while the Find functions hand the null back for
 * the caller to test. The Set functions return the previous pointer, so a caller can put it back
 * later; nothing here deletes either object.
 */
#include "view/HeadlessViewRequests.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrameRequests.h"

#include <cstdio>
#include <cstdlib>

namespace {
CViewFrameRequests* g_pFrameRequests = nullptr;
CViewDialogs* g_pDialogs = nullptr;

[[noreturn]] void StopUnwired(const char* sWhat)
{
    std::fprintf(stderr, "Kelvane: the view asked %s for something before any answers were installed.\n", sWhat);
    std::abort();
}
}

CViewFrameRequests& GetViewFrameRequests()
{
    if (!g_pFrameRequests)
        StopUnwired("the frame");
    return *g_pFrameRequests;
}

CViewFrameRequests* FindViewFrameRequests() { return g_pFrameRequests; }

CViewFrameRequests* SetViewFrameRequests(CViewFrameRequests* pRequests)
{
    CViewFrameRequests* pPrevious = g_pFrameRequests;
    g_pFrameRequests = pRequests;
    return pPrevious;
}

CViewDialogs& GetViewDialogs()
{
    if (!g_pDialogs)
        StopUnwired("its dialogs");
    return *g_pDialogs;
}

CViewDialogs* FindViewDialogs() { return g_pDialogs; }

CViewDialogs* SetViewDialogs(CViewDialogs* pDialogs)
{
    CViewDialogs* pPrevious = g_pDialogs;
    g_pDialogs = pDialogs;
    return pPrevious;
}

void InstallHeadlessViewRequests()
{
    // Static, because the installed pointers must outlive this call.
    static CHeadlessViewFrame frame;
    static CHeadlessViewDialogs dialogs;
    SetViewFrameRequests(&frame);
    SetViewDialogs(&dialogs);
}
