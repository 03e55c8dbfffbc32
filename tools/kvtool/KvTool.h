#pragma once
// kvtool: reads and writes documents and gear files from the command line, for tests and
// benchmarks. Each command answers the process exit status: 0 done, 1 failed (the reason on
// stderr), 2 wrong use.
#include <wx/string.h>

#include <vector>

namespace kvtool {

using Args = std::vector<wxString>;

int RunInfo(const Args& args);
int RunResave(const Args& args);
int RunGear(const Args& args);
int RunMakeGear(const Args& args);
// Draws one picture of the starter gear set into a PNG file.
int RunDrawGear(const Args& args);
// Draws a document into a PNG file as the workspace paints it: IN.tqf OUT.png [--zoom PERCENT].
int RunRender(const Args& args);
// Builds a document from a scene text: SCENE OUT.tqf.
int RunBuild(const Args& args);
// One force calculation: IN.tqf [--horizontal] [--friction] [--out OUT.tqf].
int RunCalc(const Args& args);

// Draws one picture of the rest of the shipped gear set into a PNG file.
int RunDrawGearSet(const Args& args);
// The gear report of a document as CSV: IN.tqf OUT.csv.
int RunGearReport(const Args& args);
// The website export files of a gear folder: GEARFOLDER OUTDIR.
int RunWebExport(const Args& args);

// Quotes a text for the info lines: '"' and '\' escaped with a backslash.
wxString Quoted(const wxString& s);

}
