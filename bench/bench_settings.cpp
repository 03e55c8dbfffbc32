// The settings file of a user whose file holds one very long line (8 MB): start-up reads it,
// the gear list and the frame write a burst of settings, and the burst is flushed once.
#include "platform/Settings.h"

#include <benchmark/benchmark.h>


#include <filesystem>
#include <fstream>
#include <string>

namespace {

std::filesystem::path LongLineSettings()
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "kelvane-bench-settings.ini";
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << "[Settings]\nGrid Spacing=12\nLong=" << std::string(8u << 20, 'x') << "\nShow Grid=1\n";
    return path;
}

}

// Reading the file, 300 changes (a start and an exit's worth) and the one flush.
static void BM_SettingsFileWithALongLineReadChangedAndFlushed(benchmark::State& state)
{
    const std::filesystem::path path = LongLineSettings();
    const wxString sPath = wxString::FromUTF8(path.string());
    int iRound = 0;
    for (auto _ : state)
    {
        auto store = MakeFileSettings(sPath);
        for (int i = 0; i < 300; ++i)
            store->SetInt("Settings", wxString::Format("Value %d", i % 30), i + iRound);
        benchmark::DoNotOptimize(store->Flush());
        ++iRound;
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_SettingsFileWithALongLineReadChangedAndFlushed)->Unit(benchmark::kMillisecond);
