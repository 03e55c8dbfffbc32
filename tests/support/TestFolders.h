#pragma once
#include <filesystem>
#include <string>

namespace kvtest {

// Points KELVANE_GEAR_DIR at a fresh folder for this test program, and the config folders at
// fresh ones too, so tests never read or write the user's own files.
void UsePrivateGearFolder();

// A fresh folder for one test, removed when the object goes.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::string File(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Whole file contents, or empty when it cannot be read.
std::string ReadFileBytes(const std::filesystem::path& path);
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);

}
