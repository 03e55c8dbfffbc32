#pragma once
// Where the view's tests find the starter gear files of the sources.
#include <wx/string.h>

#include <filesystem>

namespace kvtest {

// The starter gear file in the sources, found from a folder the build names or else from this
// header, which the compiler may name relative to the build folder (the test program's parent).
inline wxString StarterGearPath(const char* sFile)
{
#if defined(KV_STARTER_GEAR_DIR)
    const std::filesystem::path dir(KV_STARTER_GEAR_DIR);
#elif defined(KV_SCENES_DIR)
    const std::filesystem::path dir = std::filesystem::path(KV_SCENES_DIR).parent_path().parent_path() / "resources" / "gear";
#else
    std::filesystem::path header(__FILE__);
    if (header.is_relative())
        header = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / header;
    const std::filesystem::path dir = header.parent_path().parent_path().parent_path() / "resources" / "gear";
#endif
    return wxString::FromUTF8((dir / sFile).lexically_normal().string());
}

}
