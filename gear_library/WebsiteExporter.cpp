/*
 * Collects one row per exported gear item and writes the rows out as two comma-separated text
 * files. The constructor makes the folder, fills a temporary catalogue and copies what it needs
 * into m_vEntries, so the catalogue can go when it ends. The Build methods only format those rows,
 * and SaveText puts the result on disk. ExportAll runs both saves, reports the counts and may copy
 * the files on; it does nothing unless the constructor reached its end and set m_bReady.
 */
#include "gear_library/WebsiteExporter.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearFolder.h"
#include "gear_library/GearReport.h"
#include "item_kinds/Addin.h"
#include "items/Tool.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "view/ToskerView.h"
#include "app/GlobalAccessors.h"

#include <wx/filename.h>

namespace {
const char* const kCsvName = "gear_all.csv";
const char* const kSearchableName = "gear_all_searchable.xml";

struct IndustryField
{
    const char* name;
    unsigned bit;
};
// The order here is the column order of the gear table: BuildGearCsv loops over this list for the
// header and again for each row, so a new entry adds its column to both.
const IndustryField kIndustryFields[] = {
    {"General", INDUSTRY_GENERAL},        {"Fire", INDUSTRY_FIREFIGHTING},      {"Industrial", INDUSTRY_INDUSTRIAL},
    {"Rope Access", INDUSTRY_ROPE_ACCESS}, {"Rope Rescue", INDUSTRY_ROPE_RESCUE}, {"Theatrical", INDUSTRY_THEATRICAL},
    {"Res 4", INDUSTRY_RESERVED_4},       {"Res 6", INDUSTRY_RESERVED_6},       {"Res 8", INDUSTRY_RESERVED_8},
    {"Res 10", INDUSTRY_RESERVED_10},     {"Res 11", INDUSTRY_RESERVED_11},     {"Res 12", INDUSTRY_RESERVED_12},
};

// One field of a row: quoted, inner quotes doubled, followed by its comma.
wxString Field(const wxString& s) { return CGearReport::QuoteCsvField(s, false) + ","; }
}

wxString CWebsiteExporter::EscapeDegrees(const WebsiteGearEntry& row)
{
    wxString s = row.m_sName;
    // Works on a copy, so the row keeps the plain name: "45° Bend" is written as "45&deg; Bend".
    s.Replace(wxString(wxUniChar(0x00B0)), "&deg;");
    return s;
}

wxString CWebsiteExporter::MakeBuiltInImageName(const wxString& sName)
{
    // "Prusik's Loop" becomes "prusiks loop" here and "prusiks%20loop" after the loop below.
    wxString s = sName.Lower();
    s.Replace("'", "");
    wxString out;
    const wxScopedCharBuffer utf8 = s.utf8_str();
    for (size_t i = 0; i < utf8.length(); ++i)
    {
        // Escaping goes by UTF-8 byte, not by character, so "é" turns into the two escapes %C3%A9.
        const unsigned char c = static_cast<unsigned char>(utf8.data()[i]);
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
            wxString("-._~!$&()*+,;=:@/").Find(wxUniChar(c)) != wxNOT_FOUND)
            out += wxUniChar(c);
        else
            out += wxString::Format("%%%02X", c);
    }
    // The limit counts escaped characters, so a single space uses three of the 255.
    return out.Left(255);
}

CWebsiteExporter::CWebsiteExporter(const wxString& sFolder)
{
    m_sFolder = sFolder.empty() ? CAddin::GetAddinFolder() + "/website files" : sFolder;
    if (!wxFileName::DirExists(m_sFolder) && !CreateFolderPath(m_sFolder))
    {
        KvMessageBox(wxString::Format("An error occurred creating a folder named %s.", m_sFolder),
                     MB_OK | MB_ICONERROR);
        // Leaves m_bReady false and the rows empty, which makes a later ExportAll return at once.
        return;
    }
    BeginWaitCursor();
    CGearArray gear;
    CToskerView* pView = GetView();
    gear.FillAllGear(pView ? pView->GetGraphics() : nullptr);
    for (const CTool* pTool : gear.m_vAllGear)
    {
        // Leaves the loop rather than the constructor, so that EndWaitCursor below still runs.
        if (PostMsg(pTool != nullptr, "pTool is null.", "pTool is null.", POSTMSG_BETA, "", true))
            break;
        const wxString sFile = pTool->GetGearFilename();
        // Two different filters: an add-in stays only if its file name contains "QPX-", while a
        // built-in item stays unless it counts as old gear.
        if (pTool->IsAddin() ? !sFile.Contains("QPX-") : CGearArray::IsOldGear(pTool))
            continue;
        WebsiteGearEntry row;
        row.m_sName = pTool->IsRope() ? pTool->GetShortName(true) : pTool->GetName(true);
        row.m_sKeywords = pTool->m_sKeywords;
        const unsigned u = pTool->m_uiIndustries;
        // Either of these two bits makes an item basic, whatever else is set: Fire with Rope
        // Rescue is basic, Fire alone belongs to the kit. An item with no industry is reported and
        // counted in neither total, yet still gets its row.
        if (u & (INDUSTRY_GENERAL | INDUSTRY_ROPE_RESCUE))
            ++m_nBasicGear;
        else if (u != 0)
            ++m_nKitGear;
        else
            KvMessageBox(wxString::Format("The item named \"%s\" has an invalid industry.", row.m_sName),
                         MB_OK | MB_ICONERROR);
        if (pTool->IsAddin())
        {
            if (IsShippedGearFileName(sFile, false))
            {
                // Cuts the last four characters, the dot and a three-letter extension:
                // "QPX-Pulley.kqd" gives "QPX-Pulley". BuildSearchableGearText adds the picture's
                // own extension later.
                row.m_sImageName = CHelpers::GetFilenameFromPath(sFile.Left(sFile.length() - 4), false);
                row.m_sFilename = sFile;
            }
        }
        else
        {
            row.m_sImageName = MakeBuiltInImageName(row.m_sName);
            row.m_sFilename = "<built-in gear>";
        }
        row.m_iIndustries = static_cast<int>(u);
        row.m_bRequiresKit = (u & (INDUSTRY_GENERAL | INDUSTRY_ROPE_RESCUE)) == 0;
        m_vEntries.push_back(row);
    }
    EndWaitCursor();
    m_bReady = true;
}

wxString CWebsiteExporter::BuildGearCsv() const
{
    wxString s;
    s << "\"Gear Name\",\"Filename\"";
    for (const IndustryField& f : kIndustryFields)
        s << ",\"" << f.name << "\"";
    s << "\r\n";
    for (const WebsiteGearEntry& row : m_vEntries)
    {
        s << Field(EscapeDegrees(row)) << Field(row.m_sFilename);
        // One cell per industry, empty when the bit is clear, so the columns stay aligned: Fire
        // with Rope Rescue puts an X in the second and fifth industry columns.
        for (const IndustryField& f : kIndustryFields)
            s << Field((static_cast<unsigned>(row.m_iIndustries) & f.bit) ? "X" : "");
        s << "\r\n";
    }
    return s;
}

wxString CWebsiteExporter::BuildSearchableGearText() const
{
    wxString s = "\"Name\",\"Keywords\",\"ImageFile\",\"RequiresKit\"\r\n";
    for (const WebsiteGearEntry& row : m_vEntries)
        s << Field(EscapeDegrees(row)) << Field(row.m_sKeywords) << Field(row.m_sImageName + ".gif")
          << Field(row.m_bRequiresKit ? "1" : "0") << "\r\n";
    return s;
}

bool CWebsiteExporter::SaveText(const wxString& sName, const wxString& sText)
{
    const wxString sPath = m_sFolder + "/" + sName;
    const wxScopedCharBuffer utf8 = sText.utf8_str();
    CSafeSaveFile file;
    wxString sError;
    // The order matters: Commit, which puts the new file in place of the old one, is reached only
    // when the file was made and all the bytes were written.
    if (file.Create(sPath, &sError) && file.Write(utf8.data(), utf8.length()) && file.Commit(&sError))
        return true;
    // Closed before the message box, which waits for the user; otherwise the file would be held
    // until the method returns.
    file.Close();
    KvMessageBox(wxString::Format("Error saving the file named \"%s\". %s", sPath,
                                  sName.EndsWith(".csv") ? "Already open in Excel?" : "Already open?"),
                 MB_OK | MB_ICONERROR);
    return false;
}

bool CWebsiteExporter::WriteGearCsv() { return SaveText(kCsvName, BuildGearCsv()); }

bool CWebsiteExporter::WriteSearchableGearFile() { return SaveText(kSearchableName, BuildSearchableGearText()); }

void CWebsiteExporter::ExportAll()
{
    if (!m_bReady)
        return;
    BeginWaitCursor();
    WriteGearCsv();
    WriteSearchableGearFile();
    // Ended before the message boxes below, so the user does not answer them under a wait cursor.
    EndWaitCursor();
    const CSettingsStore& settings = GetSettings();
    const wxString sPublish = settings.GetString("Settings", "Website Publishing Folder", "");
    const wxString sConstants = settings.GetString("Settings", "Website Constants File", "");
    wxString sText = wxString::Format("The files (%s and %s) were created and stored in %s.", kSearchableName,
                                      kCsvName, m_sFolder);
    sText += wxString::Format("\n\nThe gear counts in %s should be updated to %d basic gear items, %d additional gear "
                              "kit items, and %d total items.",
                              sConstants, m_nBasicGear, m_nKitGear, m_nBasicGear + m_nKitGear);
    // With no publishing folder set there is nowhere to copy to.
    if (sPublish.empty())
    {
        KvMessageBox(sText, MB_OK | MB_ICONINFORMATION);
        CHelpers::OpenFile(m_sFolder, {});
        return;
    }
    sText += wxString::Format("\n\nWould you like to copy these files to \"%s\"?", sPublish);
    // Any answer but Yes leaves the files in the export folder, which is opened instead.
    if (KvMessageBox(sText, MB_YESNO | MB_ICONQUESTION) != IDYES)
    {
        CHelpers::OpenFile(m_sFolder, {});
        return;
    }
    // An existing file of the same name is overwritten. Copying stops at the first failure, so
    // when the second copy fails the search list has already been replaced in the publishing
    // folder.
    for (const char* pszName : {kSearchableName, kCsvName})
        if (!wxCopyFile(m_sFolder + "/" + pszName, sPublish + "/" + pszName, true))
        {
            KvMessageBox("An error copying the file(s).", MB_OK | MB_ICONERROR);
            return;
        }
    CHelpers::OpenFile(sPublish, {});
}
