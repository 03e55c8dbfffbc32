// The kelvane program.
#include "app/main/ProgramWiring.h"
#include "app/wx/LibraryCheckLog.h"
#include "app/wx/ToskerWxApp.h"

#include <cstdio>
#include <cstdlib>

namespace {
bool HasDisplay()
{
    for (const char* sName : {"DISPLAY", "WAYLAND_DISPLAY"})
    {
        const char* s = std::getenv(sName);
        // A variable that is set but empty counts as missing.
        if (s && *s)
            return true;
    }
    return false;
}
}

int main(int argc, char** argv)
{
    // Tested before the toolkit starts, so the user gets this message and exit code 1.
    if (!HasDisplay())
    {
        std::fprintf(stderr, "Kelvane needs a graphical display: start it from a desktop session (DISPLAY or "
                             "WAYLAND_DISPLAY is not set).\n");
        return 1;
    }
#ifdef NDEBUG
    // A user of a release build meets no box about the library's internals.
    wxSetAssertHandler(&LogFailedLibraryCheck);
#endif
    auto* pApp = new CToskerWxApp();
    WireProgram(pApp);
    // wxEntry uses the instance set here and deletes it at the end; the wiring must already be in
    // place when it initialises the application.
    wxApp::SetInstance(pApp);
    return wxEntry(argc, argv);
}
