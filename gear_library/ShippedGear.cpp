// The shipped gear set: built into the program from resources/gear and placed into the gear
// folder at start as a setup program would place it.
#include "gear_library/GearFolder.h"

#include "foundation/Helpers.h"
#include "item_kinds/Addin.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/ResourceTable.h"

#include <wx/filename.h>

#include <cstring>
#include <string>

namespace {
// The gear date of a gear record, or -1 when the record does not read.
double GearDateOf(CAddin& gear, CFile& file)
{
    gear.m_bLoadImages = false;
    bool bOk = false;
    {
        CArchive ar(&file, CArchive::load);
        bOk = gear.Serialize(ar);
    }
    return bOk && !gear.m_bSerializationError ? gear.m_dFileDate : -1.0;
}

double ShippedDate(const CShippedGearFile& shipped)
{
    CMemFile file(shipped.m_pData, shipped.m_nSize);
    CAddin gear;
    gear.m_sFileName = shipped.m_sFileName;
    return GearDateOf(gear, file);
}

double FolderDate(const wxString& sPath)
{
    CFile file;
    if (!file.Open(sPath, CFile::modeRead))
        return -1.0;
    CAddin gear;
    gear.m_sFileName = CHelpers::GetFilenameFromPath(sPath, true);
    return GearDateOf(gear, file);
}

bool SameBytes(const wxString& sPath, const CShippedGearFile& shipped)
{
    CFile file;
    if (!file.Open(sPath, CFile::modeRead) || file.GetLength() != shipped.m_nSize)
        return false;
    std::vector<unsigned char> bytes(shipped.m_nSize);
    return file.Read(bytes.data(), bytes.size()) == bytes.size() &&
           std::memcmp(bytes.data(), shipped.m_pData, bytes.size()) == 0;
}

// Written beside the target and renamed over it, so that nobody ever reads half a gear file.
bool WriteWhole(const wxString& sPath, const CShippedGearFile& shipped)
{
    CSafeSaveFile file;
    return file.Create(sPath) && file.Write(shipped.m_pData, shipped.m_nSize) && file.Commit();
}

// A "Mmm dd yyyy" gear date as yyyymmdd, or 0 when the text is no such date.
long GearDateNumber(const std::string& sText)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::string s = sText.substr(0, sText.find_first_of("\r\n"));
    if (s.size() != 11 || s[3] != ' ' || s[6] != ' ')
        return 0;
    int iMonth = 0;
    for (int i = 0; i < 12; ++i)
        if (s.compare(0, 3, kMonths[i]) == 0)
            iMonth = i + 1;
    const std::string sDay = s.substr(4, 2), sYear = s.substr(7, 4);
    const auto digits = [](const std::string& t) {
        return t.find_first_not_of(" 0123456789") == std::string::npos && t.back() != ' ';
    };
    if (iMonth == 0 || !digits(sDay) || !digits(sYear))
        return 0;
    return std::stol(sYear) * 10000 + iMonth * 100 + std::stol(sDay);
}

// The gear set's "Version.txt" goes in beside the gear it dates, as a setup program puts it,
// unless the folder already holds a date as new or newer (gear installed by a later update).
void PlaceShippedVersionFile()
{
    const kv::EmbeddedResource* pShipped = nullptr;
    for (size_t i = 0; i < kv::kEmbeddedResourceCount; ++i)
        if (std::strcmp(kv::kEmbeddedResources[i].path, "gear/Version.txt") == 0)
            pShipped = &kv::kEmbeddedResources[i];
    if (!pShipped)
        return;
    const CShippedGearFile shipped{"Version.txt", pShipped->data, pShipped->size};
    const wxString sTarget = CAddin::GetAddinFilePath(shipped.m_sFileName);
    const std::string sShipped(reinterpret_cast<const char*>(shipped.m_pData), shipped.m_nSize);
    std::string sFolder;
    CFile file;
    if (file.Open(sTarget, CFile::modeRead))
    {
        char buf[64] = {};
        sFolder.assign(buf, file.Read(buf, sizeof(buf)));
    }
    if (GearDateNumber(sFolder) < GearDateNumber(sShipped))
        WriteWhole(sTarget, shipped);
}
}

std::vector<CShippedGearFile> GetShippedGearFiles()
{
    std::vector<CShippedGearFile> files;
    for (size_t i = 0; i < kv::kEmbeddedResourceCount; ++i)
    {
        const kv::EmbeddedResource& r = kv::kEmbeddedResources[i];
        const wxString sPath = wxString::FromUTF8(r.path);
        if (!sPath.StartsWith("gear/") || !sPath.Lower().EndsWith(".kqd"))
            continue;
        const wxString sName = sPath.AfterLast('/');
        if (IsShippedGearFileName(sName, false) && !IsShippedGearFileName(sName, true))
            files.push_back({sName, r.data, r.size});
    }
    return files;
}

CShippedGearPlacement PlaceShippedGear()
{
    CShippedGearPlacement result;
    const wxString sFolder = CAddin::GetAddinFolder();
    if (sFolder.empty() || !wxFileName::DirExists(sFolder))
        return result;
    for (const CShippedGearFile& shipped : GetShippedGearFiles())
    {
        const wxString sTarget = CAddin::GetAddinFilePath(shipped.m_sFileName);
        if (!CHelpers::FileExists(sTarget))
        {
            if (WriteWhole(sTarget, shipped))
                ++result.m_nCopied;
            else
                ++result.m_nFailed;
            continue;
        }
        if (SameBytes(sTarget, shipped) || FolderDate(sTarget) >= ShippedDate(shipped))
            continue;
        const wxString sPending = CAddin::GetAddinFilePath("_" + shipped.m_sFileName);
        if (SameBytes(sPending, shipped))
            continue;
        if (WriteWhole(sPending, shipped))
            ++result.m_nPending;
        else
            ++result.m_nFailed;
    }
    PlaceShippedVersionFile();
    return result;
}
