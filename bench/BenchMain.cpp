// The main of every benchmark: wxWidgets' base services with an application object, as the
// program and its tests have them, numbers in the C locale, the image handlers (gear pictures
// are PNG files), the item kinds' services, and settings kept in memory so that no benchmark
// reads or changes the user's own.
#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"
#include "platform/Numbers.h"
#include "platform/Settings.h"

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxAppConsole());
    wxInitializer init(argc, argv);
    if (!init.IsOk())
        return 2;
    UseClassicNumericLocale();
    wxInitAllImageHandlers();
    InstallItemKindServices();
    InstallHeadlessServices();
    CScopedMemorySettings settings;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
