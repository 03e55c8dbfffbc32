#pragma once
// A frame, document and view with a gear folder of their own for each test: gear files written
// into it by hand, at the current version or an older one.
#include "item_kinds/GearFileTestWorld.h"

#include "gear_library/GearArray.h"
#include "foundation/Prefs.h"
#include "gear_library/GearLibraryServices.h"
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace kvtest {

struct GearLibraryWorld : DocTestWorld
{
    GearLibraryWorld()
    {
        const char* pOld = std::getenv("KELVANE_GEAR_DIR");
        m_sOldGearDir = pOld ? pOld : "";
        gearDir = dir.Path() / "gear";
        std::filesystem::create_directories(gearDir);
        setenv("KELVANE_GEAR_DIR", gearDir.c_str(), 1);
        // The preferences of this test's gear folder stand for the program's own.
        prefs.Init();
        frame.m_oGearCatalogue.m_pPrefs = &prefs;
    }
    ~GearLibraryWorld()
    {
        setenv("KELVANE_GEAR_DIR", m_sOldGearDir.c_str(), 1);
    }

    std::string GearFile(const std::string& sName) const { return (gearDir / sName).string(); }
    bool Exists(const std::string& sName) const { return std::filesystem::exists(gearDir / sName); }
    std::filesystem::path BackupDir() const
    {
        return gearDir / CGearArray::GetBackupFolderName().utf8_string();
    }

    // A gear file of the current version in the gear folder.
    void WriteGear(const std::string& sFile, const wxString& sName = "Test Pulley", unsigned uiCategories = 0)
    {
        auto gear = MakeGear(sName);
        if (uiCategories)
            gear->m_uiGearCategories = uiCategories;
        ASSERT_TRUE(gear->WritePath(wxString::FromUTF8(GearFile(sFile))));
    }
    // A gear file of version 11.4 with a BMP main image, as gear was stored before PNG pictures.
    std::string WriteOldBmpGear(const std::string& sFile, const char* pszName = "Old Pulley")
    {
        GearFields f;
        f.name = pszName;
        f.format = GEAR_IMAGE_BMP;
        f.image = EncodeImage(MakeImage(20, 30, 0, 200, 0), wxBITMAP_TYPE_BMP);
        const Bytes bytes = GearRecordAt(11.4, f).bytes();
        const std::string s(bytes.begin(), bytes.end());
        WriteFileBytes(gearDir / sFile, s);
        return s;
    }

    // The catalogue's gear files, in catalogue order.
    static std::vector<std::string> GearFiles(const CGearArray& gear)
    {
        std::vector<std::string> v;
        for (const CTool* p : gear.m_vAllGear)
            if (p->IsAddin())
                v.push_back(p->GetGearFilename().utf8_string());
        return v;
    }

    std::filesystem::path gearDir;
    CPrefs prefs;

private:
    std::string m_sOldGearDir;
};

}
