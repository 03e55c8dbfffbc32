/*
 * Folder locations are worked out from environment variables, the account's home and the program's
 * own place, and private temporary files are created. The environment is read again at each call,
 * whereas the temporary folder is remembered in one static object whose destructor deletes it with
 * its contents.
 */
#include "platform/Paths.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

wxString EnvOr(const char* name, const wxString& fallback)
{
    const char* v = std::getenv(name);
    // A variable that is set but empty counts as unset.
    return v && *v ? wxString::FromUTF8(v) : fallback;
}

// Base folders from the environment count only as absolute paths; others are ignored.
wxString AbsoluteEnvOr(const char* name, const wxString& fallback)
{
    const wxString v = EnvOr(name, "");
    return v.StartsWith("/") ? v : fallback;
}

wxString WithoutTrailingSlash(wxString s)
{
    // The length test keeps the root folder "/" from becoming an empty string.
    while (s.length() > 1 && s.EndsWith("/"))
        s.RemoveLast();
    return s;
}

// Never a shared folder: with no usable HOME, the account's own home.
wxString HomeFolder()
{
    const wxString home = AbsoluteEnvOr("HOME", "");
    if (!home.empty())
        return WithoutTrailingSlash(home);
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir)
        return WithoutTrailingSlash(wxString::FromUTF8(pw->pw_dir));
    return "/";
}

struct PrivateTemp
{
    std::string path;
    ~PrivateTemp()
    {
        if (!path.empty())
        {
            // The error_code form reports failure without throwing, which a destructor must not
            // do.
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
    {
        // DirName takes the last component as a folder too, not as a file name. A relative path is
        // resolved against the current directory at the time of the call.
        wxFileName dir = wxFileName::DirName(overridden);
        dir.MakeAbsolute();
        return WithoutTrailingSlash(dir.GetPath());
    }
    const wxString program = GetProgramFolder();
    if (!program.empty() && wxFileName::DirExists(program + "/Addins"))
        return program + "/Addins";
    return WithoutTrailingSlash(AbsoluteEnvOr("XDG_DATA_HOME", HomeFolder() + "/.local/share")) + "/Quoril/Kelvane/Gear";
}

wxString GetUserConfigFolder()
{
    return WithoutTrailingSlash(AbsoluteEnvOr("XDG_CONFIG_HOME", HomeFolder() + "/.config")) + "/Quoril/Kelvane";
}

wxString GetProgramFolder()
{
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty answer makes GetGearFolder skip the "Addins" test.
    if (ec)
        return wxString();
    return wxString::FromUTF8(exe.parent_path().string());
}

wxString GetPrivateTempFolder()
{
    PrivateTemp& temp = TheTemp();
    // lstat does not follow a symbolic link, so a link put in the folder's place fails the S_ISDIR
    // test.
    struct stat st {};
    // Made again if a cleaner removed it; never taken over if someone else put a folder there.
    if (!temp.path.empty() && (lstat(temp.path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()))
        temp.path.clear();
    if (temp.path.empty())
    {
        // mkdtemp writes the chosen name over the X's, so it needs a modifiable string.
        std::string tmpl = WithoutTrailingSlash(AbsoluteEnvOr("TMPDIR", "/tmp")).utf8_string() + "/kelvane-XXXXXX";
        if (mkdtemp(tmpl.data()))   // mode 0700, with a name nobody can guess
            temp.path = tmpl;
    }
    return wxString::FromUTF8(temp.path);
}

wxString CreatePrivateTempFile(const wxString& sPrefix, const wxString& sExtension)
{
    const wxString folder = GetPrivateTempFolder();
    // A slash could lead out of the folder, and a zero character would end the template early.
    if (folder.empty() || sPrefix.Contains("/") || sExtension.Contains("/") || sPrefix.Contains(wxUniChar(0)) ||
        sExtension.Contains(wxUniChar(0)))
        return wxString();
    std::string tmpl = (folder + "/" + sPrefix + "XXXXXX" + sExtension).utf8_string();
    // The suffix length counts UTF-8 bytes, not characters: ".dät" has 4 characters but 5 bytes.
    const int fd = mkstemps(tmpl.data(), static_cast<int>(sExtension.utf8_string().size()));
    if (fd < 0)
        return wxString();
    close(fd);
    return wxString::FromUTF8(tmpl);
}
