// kvtool's entry: the program's core without a display, a frame, document and view with no
// window, settings kept in memory (the tool never touches the user's settings), and the
// command dispatch.
#include "KvTool.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "gear_library/HeadlessGearLibrary.h"
#include "item_kinds/KindServices.h"
#include "items/ItemResources.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "scene/HeadlessWorld.h"
#include "scene/PlaceholderResources.h"
#include "view/ToskerView.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdio>

namespace {

// Gives the exit status for wrong use, so a caller can return it directly. The unknown-command
// branch in main drops it and relies on iResult still being 2.
int Usage()
{
    std::fputs("usage: kvtool info FILE.tqf\n"
               "       kvtool resave IN.tqf OUT.tqf\n"
               "       kvtool gear FILE.kqd\n"
               "       kvtool makegear DESCRIPTION.txt PICTURE.png OUT.kqd [ICON.png]\n"
               "       kvtool drawgear NAME OUT.png\n"
               "       kvtool render IN.tqf OUT.png [--zoom PERCENT]\n"
               "       kvtool build SCENE.txt OUT.tqf\n"
               "       kvtool calc IN.tqf [--horizontal] [--friction] [--out OUT.tqf]\n"
               "       kvtool drawgearset NAME OUT.png\n"
               "       kvtool gearreport IN.tqf OUT.csv\n"
               "       kvtool webexport GEARFOLDER OUTDIR\n",
               stderr);
    return 2;
}

}

namespace kvtool {

wxString Quoted(const wxString& s)
{
    wxString out = "\"";
    for (wxUniChar c : s)
    {
        // The backslash goes in before the character it protects: a"b comes out as "a\"b", and an
        // empty text as a bare pair of quotes.
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

}

int main(int argc, char** argv)
{
    // Set before wxInitializer, which would otherwise create an application object of its own.
    // wxWidgets deletes this one at cleanup, hence the plain new.
    wxApp::SetInstance(new wxAppConsole());
    wxInitializer init(argc, argv);
    if (!init.IsOk())
        return 1;
    UseClassicNumericLocale();
    wxInitAllImageHandlers();
    InstallItemKindServices();
    InstallHeadlessServices();
    if (argc < 2)
        return Usage();

    // Declared before world, so it is destroyed after it: the frame, document and view have these
    // settings for their whole life.
    CScopedMemorySettings settings;
    SetItemResourceReader(&kvscene::ReadResourceOrPlaceholder);
    CHeadlessWorld<> world;
    world.frame.m_bSendErrorUsageInfo = 0;
    world.frame.m_bEnableSounds = 0;

    const wxString sCommand = wxString::FromUTF8(argv[1]);
    kvtool::Args args;
    // Starts past the program and command names: "kvtool info a.tqf" gives args one entry,
    // "a.tqf", and the size checks in the commands count from there.
    for (int i = 2; i < argc; ++i)
        args.push_back(wxString::FromUTF8(argv[i]));

    // Stays 2 when no command matches.
    int iResult = 2;
    if (sCommand == "info")
        iResult = kvtool::RunInfo(args);
    else if (sCommand == "resave")
        iResult = kvtool::RunResave(args);
    else if (sCommand == "gear")
        iResult = kvtool::RunGear(args);
    else if (sCommand == "makegear")
        iResult = kvtool::RunMakeGear(args);
    else if (sCommand == "drawgear")
        iResult = kvtool::RunDrawGear(args);
    else if (sCommand == "render")
        iResult = kvtool::RunRender(args);
    else if (sCommand == "build")
        iResult = kvtool::RunBuild(args);
    else if (sCommand == "calc")
        iResult = kvtool::RunCalc(args);
    else if (sCommand == "drawgearset")
        iResult = kvtool::RunDrawGearSet(args);
    else if (sCommand == "gearreport")
        iResult = kvtool::RunGearReport(args);
    else if (sCommand == "webexport")
        iResult = kvtool::RunWebExport(args);
    else
        Usage();
    // Every command comes through here, since none of the branches returns. The items go while the
    // world, the memory settings and the resource reader are still in place; only then is the
    // reader taken out.
    world.doc.DeleteAllTools();
    SetItemResourceReader(nullptr);
    return iResult;
}
