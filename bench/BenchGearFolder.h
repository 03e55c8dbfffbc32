#pragma once
// A gear folder of 550 gear files with pictures of photographed-gear size, made in a temporary
// folder that KELVANE_GEAR_DIR points at while the object lives, as the catalogue meets it at
// start-up (the fill stops at its limit). The built-in kinds' pictures are stood in for by one
// small picture.
#include "item_kinds/Addin.h"
#include "items/ItemResources.h"

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <vector>

namespace kvbench {

// A noisy picture, so that its PNG bytes are about as large as a photographed gear picture.
inline std::vector<unsigned char> NoisyPng(int iSize, unsigned iSeed)
{
    wxImage image(iSize, iSize);
    std::mt19937 rng(iSeed);
    unsigned char* p = image.GetData();
    for (int i = 0; i < iSize * iSize * 3; ++i)
        p[i] = static_cast<unsigned char>(rng());
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    std::vector<unsigned char> bytes(out.GetSize());
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

inline bool PlaceholderResource(unsigned, std::vector<unsigned char>* pBytes)
{
    static const std::vector<unsigned char> bytes = NoisyPng(32, 7);
    *pBytes = bytes;
    return true;
}

class BenchGearFolder
{
public:
    explicit BenchGearFolder(int iGearFiles = 550)
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        SetItemResourceReader(&PlaceholderResource);
        std::string tmpl = (std::filesystem::temp_directory_path() / "kelvane-bench-gear-XXXXXX").string();
        m_folder = mkdtemp(tmpl.data());
        setenv("KELVANE_GEAR_DIR", m_folder.c_str(), 1);
        // Gear comes in a few dozen pictures; each file is a gear item of its own.
        std::vector<std::vector<unsigned char>> pictures;
        for (unsigned k = 0; k < 24; ++k)
            pictures.push_back(NoisyPng(160, k));
        const std::vector<unsigned char> icon = NoisyPng(32, 99);
        for (int i = 0; i < iGearFiles; ++i)
        {
            CAddin gear;
            gear.SetNameAndKeywords(wxString::Format("Gear %03d", i), "bench gear");
            gear.SetMainImageData(pictures[i % 24], GEAR_IMAGE_PNG);
            gear.SetIconData(icon);
            gear.m_uiGearCategories = 1u << (i % 10);
            gear.m_ptMidlineStart = CPoint(0, 80);
            gear.m_ptMidlineEnd = CPoint(160, 80);
            gear.WritePath(
                wxString::FromUTF8((m_folder / wxString::Format("Gear-%03d.kqd", i).utf8_string()).string()));
        }
    }
    ~BenchGearFolder()
    {
        SetItemResourceReader(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    BenchGearFolder(const BenchGearFolder&) = delete;
    BenchGearFolder& operator=(const BenchGearFolder&) = delete;

    const std::filesystem::path& Path() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace kvbench
