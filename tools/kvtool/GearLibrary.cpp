// kvtool gearreport and webexport: the gear report of a document as CSV, and the website export
// files of a gear folder.
#include "KvTool.h"

#include "app/GlobalAccessors.h"
#include "document/ToskerDoc.h"
#include "gear_library/GearReport.h"
#include "gear_library/WebsiteExporter.h"

#include <wx/filename.h>

#include <cstdio>
#include <cstdlib>

namespace kvtool {

int RunGearReport(const Args& args)
{
    if (args.size() != 2)
        return 2;
    CToskerDoc* pDoc = GetDoc();
    if (!pDoc || !pDoc->OnOpenDocument(args[0]))
        return 1;
    CGearReport report;
    report.m_pDoc = pDoc;
    report.FillList();
    return report.SaveToFile(args[1], false) ? 0 : 1;
}

int RunWebExport(const Args& args)
{
    if (args.size() != 2)
        return 2;
    wxFileName folder = wxFileName::DirName(args[0]);
    folder.MakeAbsolute();
    if (!folder.DirExists())
    {
        std::fprintf(stderr, "kvtool: no gear folder %s\n", args[0].utf8_str().data());
        return 1;
    }
    wxFileName out = wxFileName::DirName(args[1]);
    out.MakeAbsolute();
    // The catalogue reads the gear folder the program would: this one, for this run.
    setenv("KELVANE_GEAR_DIR", folder.GetPath().fn_str(), 1);
    CWebsiteExporter exporter(out.GetPath());
    if (!exporter.IsReady())
        return 1;
    const bool bOk = exporter.WriteGearCsv() && exporter.WriteSearchableGearFile();
    std::printf("rows %zu basic %d kit %d\n", exporter.m_vEntries.size(), exporter.m_nBasicGear, exporter.m_nKitGear);
    return bOk ? 0 : 1;
}

}
