#pragma once
// Undo and redo by whole-document snapshots in the document file layout. The head of the undo
// stack is always the current state. Snapshots are kept as runs of shared byte chunks cut where
// the content says (not at fixed offsets), so the bytes that stay the same from one snapshot to
// the next, gear pictures above all, are held once however many snapshots contain them.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>
#include <vector>

class CSnapshotWriter;
class CToskerDoc;

class CUndoStore
{
public:
    CUndoStore() = default;
    ~CUndoStore() = default;
    CUndoStore(const CUndoStore&) = delete;
    CUndoStore& operator=(const CUndoStore&) = delete;

    // Pushes a snapshot of the document; a new change ends every redo. A document that reads as
    // the current state changed nothing: it takes no step, and what there is to redo stays.
    void SaveState(CToskerDoc* pDoc);
    // Writes the document over the current state (pushes it when there is none): what changed
    // belongs to the state it was made in and is no step of its own. What there is to redo stays.
    void RewriteCurrentState(CToskerDoc* pDoc);
    // Steps back one snapshot; nothing with fewer than two.
    void Undo(CToskerDoc* pDoc);
    // Steps forward one snapshot; nothing with an empty redo stack.
    void Redo(CToskerDoc* pDoc);
    void Clear();

    int GetUndoCount() const { return static_cast<int>(m_UndoStack.size()); }
    int GetRedoCount() const { return static_cast<int>(m_RedoStack.size()); }
    // How many steps were pushed since the store was made: a caller that means to take back
    // the step it just saved sees whether there was one.
    int GetStepsSaved() const { return m_nStepsSaved; }
    // The bytes the store holds: every distinct chunk once.
    std::size_t GetBytesHeld() const;
    // The bytes of the newest snapshot, as the document wrote them (empty when there is none).
    std::vector<unsigned char> GetCurrentBytes() const;

    int m_nGrowBytes = 102500;
    int m_iMaxLevels = 30;

private:
    using Chunk = std::vector<unsigned char>;
    using Snapshot = std::vector<std::shared_ptr<const Chunk>>;

    // Cuts the written bytes into chunks between the shared buffers, which are chunks as they
    // stand; pPrevious (may be null) is the snapshot before, whose chunks are taken again where
    // its bytes stand unchanged at the same place.
    Snapshot MakeSnapshot(const CSnapshotWriter& written, const Snapshot* pPrevious);
    // The chunk the store holds of these bytes, else pNew, which it then holds.
    std::shared_ptr<const Chunk> FindOrKeep(std::shared_ptr<const Chunk> pNew);
    // The chunk for a shared buffer (a picture): the store's chunk of the same bytes, so that
    // snapshots hold one buffer of each picture and items read back share it.
    std::shared_ptr<const Chunk> KeepShared(const std::shared_ptr<const Chunk>& pBytes);
    static std::vector<unsigned char> Join(const Snapshot& snapshot);
    // The document written as a snapshot; false when it could not be written whole.
    bool WriteSnapshot(CToskerDoc* pDoc, Snapshot* pSnapshot);
    // Reads the document back from a snapshot; false when the document refused it.
    static bool Restore(CToskerDoc* pDoc, const Snapshot& snapshot);
    void DropUnusedChunks();

    std::deque<Snapshot> m_UndoStack;   // newest at the front
    std::deque<Snapshot> m_RedoStack;   // newest at the front
    int m_nStepsSaved = 0;
    // Chunks by content hash; an entry whose chunk no snapshot holds any more is dropped.
    std::unordered_multimap<std::uint64_t, std::weak_ptr<const Chunk>> m_Chunks;
    // Shared buffers met before, by address, and the chunk each was matched to.
    struct SharedSeen
    {
        std::weak_ptr<const Chunk> from;
        std::weak_ptr<const Chunk> to;
    };
    std::unordered_map<const Chunk*, SharedSeen> m_SharedSeen;
};
