/*
 * Makes uniquely named temporary folders, points the program's environment variables at one of
 * them, and moves whole files to and from strings byte for byte. The folder of the whole process
 * and that of each TempDir both come from MakeTempFolder. Their destructors remove them and ignore
 * errors, so a failed cleanup cannot throw.
 */
#include "support/TestFolders.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <unistd.h>

namespace kvtest {

namespace {
std::filesystem::path MakeTempFolder(const char* stem)
{
    std::string tmpl = (std::filesystem::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("cannot make a temporary folder");
    return tmpl;
}

// Held as a static, so the folder goes when the program exits normally; root is still empty if
// MakeTempFolder threw.
struct ProgramFolders
{
    std::filesystem::path root;
    ~ProgramFolders()
    {
        std::error_code ec;
        if (!root.empty())
            std::filesystem::remove_all(root, ec);
    }
};
}

void UsePrivateGearFolder()
{
    static ProgramFolders folders;
    folders.root = MakeTempFolder("kelvane-test");
    std::filesystem::create_directories(folders.root / "gear");
    std::filesystem::create_directories(folders.root / "config");
    std::filesystem::create_directories(folders.root / "data");
    // Must run before the program first looks these variables up.
    setenv("KELVANE_GEAR_DIR", (folders.root / "gear").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folders.root / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (folders.root / "data").c_str(), 1);
}

TempDir::TempDir() : m_path(MakeTempFolder("kelvane-case")) {}

TempDir::~TempDir()
{
    std::error_code ec;
    std::filesystem::remove_all(m_path, ec);
}

std::string ReadFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}
