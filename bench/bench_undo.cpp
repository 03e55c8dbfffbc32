// Undo snapshots of a full document of gear items with pictures: the snapshot every editing
// command takes, the restore of Undo and Redo, and the memory the store holds after 100 edits.
#include "BenchGearFolder.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "tools/scene/HeadlessWorld.h"
#include "view/ToskerView.h"

#include <benchmark/benchmark.h>

#include <wx/image.h>


namespace {

using kvbench::NoisyPng;

// Builds its document in the constructor, so a benchmark that creates it before its loop times
// only the undo work.
struct FullDocument
{
    FullDocument()
    {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxInitAllImageHandlers();
        // Gear files come in a few dozen kinds; a full document repeats them.
        std::vector<std::vector<unsigned char>> pictures;
        // Item i takes name and picture i % 24, so items 0, 24 and 48 carry the same picture
        // bytes.
        for (unsigned k = 0; k < 24; ++k)
            pictures.push_back(NoisyPng(160, k));
        const std::vector<unsigned char> icon = NoisyPng(16, 99);
        for (int i = 0; i < MAX_TOOL; ++i)
        {
            auto* p = new CAddin();
            p->SetNameAndKeywords(wxString::Format("Gear %d", i % 24), "");
            p->SetMainImageData(pictures[i % 24], GEAR_IMAGE_PNG);
            p->SetIconData(icon);
            doc.AddTool(p, false);
            // Rows of twelve, 20 units apart: item 25 lands at (20, 40).
            p->m_ptPosition.Set(20 * (i % 12), 20 * (i / 12));
        }
        // The starting snapshot, taken before any edit, gives the first Edit a state to go back
        // to.
        doc.SaveUndoInfo(false, false);
    }
    // The modulo lets callers pass an ever-growing count; the one-unit shift makes the item differ
    // from its state in the snapshot before.
    void Edit(int i)
    {
        CTool* p = doc.GetTool(i % MAX_TOOL);
        p->m_ptPosition.Set(p->m_ptPosition.m_dX + 1, p->m_ptPosition.m_dY);
        doc.SaveUndoInfo(false, true);
    }
    CScopedMessageRecorder messages;
    // Declared ahead of the references below, which bind to its members during construction.
    CHeadlessWorld<> world;
    CMainFrame& frame = world.frame;
    CToskerView& view = world.view;
    CToskerDoc& doc = world.doc;
};

void BM_UndoSnapshotOfAFullDocument(benchmark::State& state)
{
    FullDocument d;
    int i = 0;
    for (auto _ : state)
        d.Edit(i++);
    state.counters["store_MB"] = d.doc.m_UndoStore.GetBytesHeld() / 1e6;
}
BENCHMARK(BM_UndoSnapshotOfAFullDocument)->Unit(benchmark::kMillisecond);

void BM_UndoAndRedoOfAFullDocument(benchmark::State& state)
{
    FullDocument d;
    // Without this edit the loop would have no step to undo.
    d.Edit(0);
    for (auto _ : state)
    {
        // Undo has to come first, as nothing is there to redo yet; the pair ends where it began,
        // so each pass starts from the same state.
        d.doc.m_UndoStore.Undo(&d.doc);
        d.doc.m_UndoStore.Redo(&d.doc);
    }
}
BENCHMARK(BM_UndoAndRedoOfAFullDocument)->Unit(benchmark::kMillisecond);

void BM_UndoStoreAfter100Edits(benchmark::State& state)
{
    for (auto _ : state)
    {
        FullDocument d;
        for (int i = 0; i < 100; ++i)
            d.Edit(i * 7);
        state.counters["store_MB"] = d.doc.m_UndoStore.GetBytesHeld() / 1e6;
        state.counters["snapshot_MB"] = d.doc.m_UndoStore.GetCurrentBytes().size() / 1e6;
        state.counters["snapshots"] = d.doc.m_UndoStore.GetUndoCount();
    }
}
BENCHMARK(BM_UndoStoreAfter100Edits)->Unit(benchmark::kMillisecond)->Iterations(1);

}
