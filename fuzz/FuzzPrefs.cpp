// The preferences file "Kelvane-Prefs.xml" from damaged bytes: loaded as at start-up, asked
// about gear, changed and written back.
#include "FuzzWorld.h"

#include "foundation/Prefs.h"

#include <wx/filename.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvfuzz::EnsureWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    kvfuzz::EnsureWorld();
    const wxString sPath = kvfuzz::GearFolder() + "/Kelvane-Prefs.xml";
    if (std::FILE* f = std::fopen(sPath.utf8_str(), "wb"))
    {
        if (nSize)
            std::fwrite(pData, 1, nSize, f);
        std::fclose(f);
    }
    {
        CPrefs prefs;
        if (prefs.Init())
        {
            prefs.IsGearUsed(335, "QPX-Pulley.kqd", true);
            prefs.SetGearLoading(335, "QPX-Anchor.kqd", GEAR_LOADING_UNUSED);
            prefs.RenameGear("QPX-Anchor.kqd", "QPX-Anchor-2.kqd");
            prefs.Write();
        }
        // An unreadable file is kept aside under another name; the folder starts clean each time.
        if (!prefs.GetBackupPath().empty())
            wxRemoveFile(prefs.GetBackupPath());
    }
    wxRemoveFile(sPath);
    return 0;
}
