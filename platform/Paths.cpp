#include "platform/Paths.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

wxString EnvOr(const char* name, const wxString& fallback)
{
    const char* v = std::getenv(name);
    return v && *v ? wxString::FromUTF8(v) : fallback;
}

wxString HomeFolder() { return EnvOr("HOME", "/tmp"); }

struct PrivateTemp
{
    std::string path;
    ~PrivateTemp()
    {
        if (!path.empty())
        {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    }
};

PrivateTemp& TheTemp()
{
    static PrivateTemp temp;
    return temp;
}

}

wxString GetGearFolder()
{
    const wxString overridden = EnvOr("KELVANE_GEAR_DIR", "");
    if (!overridden.empty())
        return wxFileName::DirName(overridden).GetPath();
    const wxString addins = GetProgramFolder() + "/Addins";
    if (!GetProgramFolder().empty() && wxFileName::DirExists(addins))
        return addins;
    return EnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share") + "/Quoril/Kelvane/Gear";
}

wxString GetUserConfigFolder() { return EnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config") + "/Quoril/Kelvane"; }

wxString GetProgramFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec)
        return wxString();
    return wxString::FromUTF8(exe.parent_path().string());
}

wxString GetPrivateTempFolder()
{
    PrivateTemp& temp = TheTemp();
    if (temp.path.empty())
    {
        std::string tmpl = EnvOr("TMPDIR", "/tmp").utf8_string() + "/kelvane-XXXXXX";
        if (mkdtemp(tmpl.data()))   // mkdtemp makes the folder with mode 0700
            temp.path = tmpl;
    }
    return wxString::FromUTF8(temp.path);
}

wxString CreatePrivateTempFile(const wxString& sPrefix, const wxString& sExtension)
{
    const wxString folder = GetPrivateTempFolder();
    if (folder.empty() || sPrefix.Contains("/") || sExtension.Contains("/"))
        return wxString();
    std::string tmpl = (folder + "/" + sPrefix + "XXXXXX" + sExtension).utf8_string();
    const int fd = mkstemps(tmpl.data(), static_cast<int>(sExtension.utf8_string().size()));
    if (fd < 0)
        return wxString();
    close(fd);
    return wxString::FromUTF8(tmpl);
}
