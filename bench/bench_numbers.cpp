// Number texts are written for every value of every saved document.
#include "platform/Numbers.h"

#include <benchmark/benchmark.h>

static void BM_FormatAndParseDouble(benchmark::State& state)
{
    double v = 1234.5678;
    for (auto _ : state)
    {
        double back = 0;
        ParseDouble(FormatDouble(v, 3), back);
        benchmark::DoNotOptimize(back);
        v += 0.001;
    }
}
BENCHMARK(BM_FormatAndParseDouble);
