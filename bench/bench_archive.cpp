// Every open, save, undo snapshot and paste goes through the archive.
#include "platform/Archive.h"

#include <benchmark/benchmark.h>

namespace {

// About what one item record holds: numbers, points and a couple of texts.
void WriteRecords(CArchive& ar, int count)
{
    const wxString name = "Carabiner, steel, 50 kN";
    for (int i = 0; i < count; ++i)
    {
        // The int32_t braces fix the stored width to what ReadInt32 takes back. With the loop
        // below, a record is 5 + 12 * 2 = 29 values.
        ar << std::int32_t{i} << 1.25 * i << CPoint(i, -i) << name << wxString();
        for (int k = 0; k < 12; ++k)
            ar << std::int32_t{k} << 0.5;
    }
}

void BM_StoreAndLoadItemRecords(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        CMemFile file(4096);
        {
            // The inner block ends the storing archive before the file is rewound and a loading
            // archive is opened on it.
            CArchive ar(&file, CArchive::store);
            WriteRecords(ar, count);
        }
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        // The reads must mirror WriteRecords in type and order, the empty second text included, or
        // later values would be read from the wrong bytes.
        for (int i = 0; i < count; ++i)
        {
            benchmark::DoNotOptimize(ar.ReadInt32());
            benchmark::DoNotOptimize(ar.ReadDouble());
            benchmark::DoNotOptimize(ar.ReadPoint());
            benchmark::DoNotOptimize(ar.ReadString());
            benchmark::DoNotOptimize(ar.ReadString());
            for (int k = 0; k < 12; ++k)
            {
                benchmark::DoNotOptimize(ar.ReadInt32());
                benchmark::DoNotOptimize(ar.ReadDouble());
            }
        }
    }
    // A record counts once per round, though it is both written and read.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_StoreAndLoadItemRecords)->Arg(1000);

}
