// Filling the gear catalogue as the program does at start-up: the sixteen built-in kinds and
// 550 gear files with pictures of photographed-gear size (the fill stops at its limit), read
// from a gear folder of their own.
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "gear_library/GearArray.h"
#include "item_kinds/Addin.h"
#include "items/ItemResources.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "tools/scene/HeadlessWorld.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>

#include <wx/image.h>
#include <wx/mstream.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

std::vector<unsigned char> NoisyPng(int iSize, unsigned iSeed)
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

// The built-in kinds' pictures are stood in for by one small picture.
bool PlaceholderResource(unsigned, std::vector<unsigned char>* pBytes)
{
    static const std::vector<unsigned char> bytes = NoisyPng(32, 7);
    *pBytes = bytes;
    return true;
}

struct GearFolderWorld
{
    GearFolderWorld()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        SetItemResourceReader(&PlaceholderResource);

        std::string tmpl = (std::filesystem::temp_directory_path() / "kelvane-bench-gear-XXXXXX").string();
        folder = mkdtemp(tmpl.data());
        setenv("KELVANE_GEAR_DIR", folder.c_str(), 1);
        // Gear comes in a few dozen pictures; each file is a gear item of its own.
        std::vector<std::vector<unsigned char>> pictures;
        for (unsigned k = 0; k < 24; ++k)
            pictures.push_back(NoisyPng(160, k));
        const std::vector<unsigned char> icon = NoisyPng(32, 99);
        for (int i = 0; i < 550; ++i)
        {
            CAddin gear;
            gear.SetNameAndKeywords(wxString::Format("Gear %03d", i), "bench gear");
            gear.SetMainImageData(pictures[i % 24], GEAR_IMAGE_PNG);
            gear.SetIconData(icon);
            gear.m_uiGearCategories = 1u << (i % 10);
            gear.m_ptMidlineStart = CPoint(0, 80);
            gear.m_ptMidlineEnd = CPoint(160, 80);
            gear.WritePath(wxString::FromUTF8((folder / wxString::Format("Gear-%03d.kqd", i).utf8_string()).string()));
        }
    }
    ~GearFolderWorld()
    {
        SetItemResourceReader(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CHeadlessWorld<> world;
    CMainFrame& frame = world.frame;
    CToskerView& view = world.view;
    CToskerDoc& doc = world.doc;
    std::filesystem::path folder;
};

void BM_FillCatalogueFrom550GearFiles(benchmark::State& state)
{
    GearFolderWorld world;
    CGearArray gear;
    for (auto _ : state)
    {
        gear.FillArray(false, nullptr);
        benchmark::DoNotOptimize(gear.m_vAllGear.data());
    }
    state.counters["items"] = static_cast<double>(gear.m_vAllGear.size());
}
BENCHMARK(BM_FillCatalogueFrom550GearFiles)->Unit(benchmark::kMillisecond);

void BM_FillAllGearFrom550GearFiles(benchmark::State& state)
{
    GearFolderWorld world;
    CGearArray gear;
    for (auto _ : state)
    {
        gear.FillArray(true, nullptr);
        benchmark::DoNotOptimize(gear.m_vAllGear.data());
    }
    state.counters["items"] = static_cast<double>(gear.m_vAllGear.size());
}
BENCHMARK(BM_FillAllGearFrom550GearFiles)->Unit(benchmark::kMillisecond);

}
