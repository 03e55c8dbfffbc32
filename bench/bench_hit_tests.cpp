// Hit tests against turned item outlines run on every mouse move over the workspace.
#include "rendering/Box.h"

#include <benchmark/benchmark.h>

static CBox TurnedBox(int x, int y, int size, double angle)
{
    CBox box(x, y, size, size * 2 / 3);
    box.Rotate(angle);
    return box;
}

static void BM_PtInTurnedBox(benchmark::State& state)
{
    const CBox box = TurnedBox(100, 100, static_cast<int>(state.range(0)), 30);
    int x = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(box.PtInBox({100 + x % 200, 150}));
        ++x;
    }
}
BENCHMARK(BM_PtInTurnedBox)->Arg(64)->Arg(512)->Arg(4096);

static void BM_TurnedBoxesOverlap(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const CBox a = TurnedBox(100, 100, size, 30);
    const CBox b = TurnedBox(100 + size / 2, 100 + size / 3, size, 75);
    for (auto _ : state)
        benchmark::DoNotOptimize(a.IntersectsBox(b));
}
BENCHMARK(BM_TurnedBoxesOverlap)->Arg(64)->Arg(512)->Arg(4096);

static void BM_HandleZones(benchmark::State& state)
{
    // A corner's rotation zone less the box, as the handle test builds it for each corner.
    const CBox box = TurnedBox(200, 200, 300, 20);
    int x = 0;
    for (auto _ : state)
    {
        CRgn boxRgn;
        box.GetRegion(&boxRgn);
        const CPoint c = box.m_pt1;
        CRgn zone;
        zone.CreateEllipticRgn(c.x - 12, c.y - 12, c.x + 12, c.y + 12);
        zone.CombineRgn(&zone, &boxRgn, RGN_DIFF);
        benchmark::DoNotOptimize(zone.PtInRegion(c.x - 5 + x % 10, c.y - 5));
        ++x;
    }
}
BENCHMARK(BM_HandleZones);
