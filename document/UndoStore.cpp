#include "document/UndoStore.h"

#include "document/DocumentArchive.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/Stopwatch.h"
#include "items/FrameRequests.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <string_view>

namespace {
// Chunk cuts: a boundary where the rolling hash's low bits are all zero, about every 4 KB, never
// closer than 1 KB nor further than 16 KB apart. Cutting by content keeps the chunks of an
// unchanged picture the same wherever earlier bytes grew or shrank.
constexpr std::size_t MIN_CHUNK = 1024;
constexpr std::size_t MAX_CHUNK = 16 * 1024;
constexpr std::uint64_t CUT_MASK = (1u << 12) - 1;

const std::array<std::uint64_t, 256>& GearTable()
{
    static const std::array<std::uint64_t, 256> table = [] {
        std::array<std::uint64_t, 256> t{};
        std::uint64_t x = 0x9E3779B97F4A7C15ull;
        for (auto& v : t)
        {
            // splitmix64: fixed, well-spread values, the same in every run.
            x += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            v = z ^ (z >> 31);
        }
        return t;
    }();
    return table;
}

// The key a new chunk is filed under; chunks with one key are told apart by their bytes.
std::uint64_t HashBytes(const unsigned char* p, std::size_t n)
{
    return std::hash<std::string_view>()(std::string_view(reinterpret_cast<const char*>(p), n));
}

// Without a main frame there is no Undo command to use the snapshots, and the document file
// code writes nothing without one.
bool IsUndoEnabled()
{
    const CFrameOptions* pOptions = GetFrameOptions();
    return pOptions && pOptions->m_iUndoOption == 1;
}

constexpr double SLOW_SNAPSHOT_SECONDS = 1.2;

// A snapshot read in place: a memory file over its chunks, so that Undo and Redo read the
// document without first joining megabytes of them into one buffer. Read only.
class CSnapshotFile : public CMemFile
{
public:
    using Chunks = std::vector<std::shared_ptr<const std::vector<unsigned char>>>;
    explicit CSnapshotFile(const Chunks& chunks) : m_chunks(chunks)
    {
        m_starts.reserve(chunks.size());
        for (const auto& p : chunks)
        {
            m_starts.push_back(m_nLength);
            m_nLength += p->size();
        }
    }
    std::size_t Read(void* pBuf, std::size_t nCount) override
    {
        auto* pOut = static_cast<unsigned char*>(pBuf);
        // Most reads are a value inside the chunk read last.
        if (nCount && m_nPosition >= m_nChunkStart && m_nPosition <= m_nChunkEnd &&
            nCount <= m_nChunkEnd - m_nPosition)
        {
            std::memcpy(pOut, m_pChunk + (m_nPosition - m_nChunkStart), nCount);
            m_nPosition += nCount;
            return nCount;
        }
        std::size_t nDone = 0;
        while (nDone < nCount && m_nPosition < m_nLength)
        {
            // The chunk holding the position: usually the one read last, or the next.
            if (m_iChunk >= m_starts.size() || m_nPosition < m_starts[m_iChunk] ||
                m_nPosition >= m_starts[m_iChunk] + m_chunks[m_iChunk]->size())
                m_iChunk = static_cast<std::size_t>(std::upper_bound(m_starts.begin(), m_starts.end(), m_nPosition) -
                                                    m_starts.begin()) - 1;
            const std::vector<unsigned char>& chunk = *m_chunks[m_iChunk];
            m_pChunk = chunk.data();
            m_nChunkStart = m_starts[m_iChunk];
            m_nChunkEnd = m_nChunkStart + chunk.size();
            const std::size_t nAt = m_nPosition - m_starts[m_iChunk];
            const std::size_t n = std::min(nCount - nDone, chunk.size() - nAt);
            std::memcpy(pOut + nDone, chunk.data() + nAt, n);
            nDone += n;
            m_nPosition += n;
        }
        return nDone;
    }
    bool Write(const void*, std::size_t nCount) override { return nCount == 0; }
    // A picture stands in a chunk of its own (see CSnapshotWriter): the reader takes the chunk.
    CSharedBytes::Buffer ReadShared(std::size_t nCount) override
    {
        const auto it = std::lower_bound(m_starts.begin(), m_starts.end(), m_nPosition);
        if (it == m_starts.end() || *it != m_nPosition)
            return nullptr;
        const auto& pChunk = m_chunks[static_cast<std::size_t>(it - m_starts.begin())];
        if (pChunk->size() != nCount)
            return nullptr;
        m_nPosition += nCount;
        return pChunk;
    }
    bool Seek(std::int64_t lOffset, SeekPosition from) override
    {
        const std::int64_t base = from == begin     ? 0
                                  : from == current ? static_cast<std::int64_t>(m_nPosition)
                                                    : static_cast<std::int64_t>(m_nLength);
        if (base + lOffset < 0)
            return false;
        m_nPosition = static_cast<std::size_t>(base + lOffset);
        return true;
    }
    std::uint64_t GetPosition() const override { return m_nPosition; }
    std::uint64_t GetLength() const override { return m_nLength; }

private:
    const Chunks& m_chunks;
    std::vector<std::size_t> m_starts;
    std::size_t m_nLength = 0;
    std::size_t m_nPosition = 0;
    std::size_t m_iChunk = 0;
    // The chunk read last: its bytes and where it starts and ends.
    const unsigned char* m_pChunk = nullptr;
    std::size_t m_nChunkStart = 0;
    std::size_t m_nChunkEnd = 0;
};
}

// What a snapshot is written into: the bytes as they come, except the shared buffers (pictures),
// which are kept as they are, each with the place in the bytes before which it stands.
class CSnapshotWriter : public CFile
{
public:
    // The values are written one by one: each is copied into room made beforehand, which is
    // not cleared first.
    explicit CSnapshotWriter(std::size_t nReserve) { Grow(nReserve); }
    bool IsOpen() const override { return true; }
    std::size_t Read(void*, std::size_t) override { return 0; }
    bool Write(const void* pBuf, std::size_t nCount) override
    {
        if (nCount > m_nRoom - m_nUsed)
            Grow(std::max(2 * m_nRoom, m_nUsed + nCount));
        if (nCount)
            std::memcpy(m_pBytes.get() + m_nUsed, pBuf, nCount);
        m_nUsed += nCount;
        return true;
    }
    bool WriteShared(const CSharedBytes::Buffer& pBytes) override
    {
        if (pBytes && !pBytes->empty())
        {
            m_shared.push_back({m_nUsed, pBytes});
            m_nSharedBytes += pBytes->size();
        }
        return true;
    }
    bool Seek(std::int64_t, SeekPosition) override { return false; }
    std::uint64_t GetPosition() const override { return m_nUsed + m_nSharedBytes; }
    std::uint64_t GetLength() const override { return GetPosition(); }
    bool Flush() override { return true; }

    struct Shared
    {
        std::size_t nAt;   // in the written bytes
        CSharedBytes::Buffer pBytes;
    };
    const unsigned char* GetBytes() const { return m_pBytes.get(); }
    std::size_t m_nUsed = 0;   // the bytes written
    std::vector<Shared> m_shared;
    std::size_t m_nSharedBytes = 0;

private:
    void Grow(std::size_t nRoom)
    {
        nRoom = std::max<std::size_t>(nRoom, 1);
        std::unique_ptr<unsigned char[]> p(new unsigned char[nRoom]);
        if (m_nUsed)
            std::memcpy(p.get(), m_pBytes.get(), m_nUsed);
        m_pBytes = std::move(p);
        m_nRoom = nRoom;
    }
    std::unique_ptr<unsigned char[]> m_pBytes;
    std::size_t m_nRoom = 0;
};

std::shared_ptr<const CUndoStore::Chunk> CUndoStore::FindOrKeep(std::shared_ptr<const Chunk> pNew)
{
    const std::uint64_t key = HashBytes(pNew->data(), pNew->size());
    for (auto [it, last] = m_Chunks.equal_range(key); it != last; ++it)
        if (auto pLive = it->second.lock(); pLive && *pLive == *pNew)
            return pLive;
    m_Chunks.emplace(key, pNew);
    return pNew;
}

std::shared_ptr<const CUndoStore::Chunk> CUndoStore::KeepShared(const std::shared_ptr<const Chunk>& pBytes)
{
    // A buffer met before is the chunk it was matched to then, without hashing its bytes again;
    // only while that buffer lives, for a new one may come to stand at its address.
    const auto it = m_SharedSeen.find(pBytes.get());
    if (it != m_SharedSeen.end() && it->second.from.lock() == pBytes)
        if (auto pChunk = it->second.to.lock())
            return pChunk;
    auto pChunk = FindOrKeep(pBytes);
    m_SharedSeen[pBytes.get()] = {pBytes, pChunk};
    return pChunk;
}

CUndoStore::Snapshot CUndoStore::MakeSnapshot(const CSnapshotWriter& written, const Snapshot* pPrevious)
{
    const auto& gear = GearTable();
    const unsigned char* const bytes = written.GetBytes();
    Snapshot snapshot;
    std::size_t at = 0;   // where the next chunk starts in the whole snapshot
    // The previous snapshot's chunks, walked alongside by where they start.
    std::size_t iPrevious = 0;
    std::size_t previousStart = 0;
    // The written bytes from start to end, which hold no shared buffer, cut into chunks.
    auto cut = [&](std::size_t start, const std::size_t end) {
        while (start < end)
        {
            // A cut depends only on the bytes from the chunk's start to the cut: the previous
            // snapshot's chunk that starts here with the same bytes will do. Edits leave most of
            // a document where it was, so most chunks are compared, not hashed.
            if (pPrevious)
            {
                while (iPrevious < pPrevious->size() && previousStart < at)
                    previousStart += (*pPrevious)[iPrevious++]->size();
                if (iPrevious < pPrevious->size() && previousStart == at)
                {
                    const Chunk& old = *(*pPrevious)[iPrevious];
                    const std::size_t n = old.size();
                    if (n <= end - start && std::memcmp(bytes + start, old.data(), n) == 0)
                    {
                        snapshot.push_back((*pPrevious)[iPrevious]);
                        start += n;
                        at += n;
                        continue;
                    }
                }
            }
            std::size_t cutAt = std::min(end, start + MAX_CHUNK);
            std::uint64_t h = 0;
            for (std::size_t i = start; i < cutAt; ++i)
            {
                h = (h << 1) + gear[bytes[i]];
                if (i + 1 - start >= MIN_CHUNK && (h & CUT_MASK) == 0)
                {
                    cutAt = i + 1;
                    break;
                }
            }
            const unsigned char* p = bytes + start;
            snapshot.push_back(FindOrKeep(std::make_shared<const Chunk>(p, p + (cutAt - start))));
            at += cutAt - start;
            start = cutAt;
        }
    };
    std::size_t start = 0;
    for (const CSnapshotWriter::Shared& shared : written.m_shared)
    {
        cut(start, shared.nAt);
        start = shared.nAt;
        snapshot.push_back(KeepShared(shared.pBytes));
        at += shared.pBytes->size();
    }
    cut(start, written.m_nUsed);
    return snapshot;
}

std::vector<unsigned char> CUndoStore::Join(const Snapshot& snapshot)
{
    std::size_t n = 0;
    for (const auto& p : snapshot)
        n += p->size();
    std::vector<unsigned char> bytes;
    bytes.reserve(n);
    for (const auto& p : snapshot)
        bytes.insert(bytes.end(), p->begin(), p->end());
    return bytes;
}

void CUndoStore::DropUnusedChunks()
{
    for (auto it = m_Chunks.begin(); it != m_Chunks.end();)
        it = it->second.expired() ? m_Chunks.erase(it) : std::next(it);
    for (auto it = m_SharedSeen.begin(); it != m_SharedSeen.end();)
        it = it->second.from.expired() || it->second.to.expired() ? m_SharedSeen.erase(it) : std::next(it);
}

std::size_t CUndoStore::GetBytesHeld() const
{
    std::size_t n = 0;
    for (const auto& [key, weak] : m_Chunks)
        if (auto p = weak.lock())
            n += p->size();
    return n;
}

std::vector<unsigned char> CUndoStore::GetCurrentBytes() const
{
    return m_UndoStack.empty() ? std::vector<unsigned char>() : Join(m_UndoStack.front());
}

bool CUndoStore::Restore(CToskerDoc* pDoc, const Snapshot& snapshot)
{
    CSnapshotFile file(snapshot);
    CArchive ar(&file, CArchive::load, 4096);
    const bool bOK = LoadDocument(*pDoc, ar);
    ar.Close();
    PostMsg(bOK, "The undo state could not be read.", "The undo state could not be read.", POSTMSG_BETA, "", true);
    return bOK;
}

bool CUndoStore::WriteSnapshot(CToskerDoc* pDoc, Snapshot* pSnapshot)
{
    if (PostMsg(pDoc != nullptr, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return false;
    pDoc->sSerializingDescription = "Saving undo state";
    // Room for the bytes of the last snapshot, so that they are not moved as they grow: its cut
    // chunks, leaving out the pictures larger than any of them, which are not copied.
    std::size_t nLast = 0;
    if (!m_UndoStack.empty())
        for (const auto& pChunk : m_UndoStack.front())
            nLast += pChunk->size() <= MAX_CHUNK ? pChunk->size() : 0;
    CSnapshotWriter file(std::max(nLast + nLast / 8, static_cast<std::size_t>(std::max(m_nGrowBytes, 0))));
    CArchive ar(&file, CArchive::store, 4096);
    const bool bOK = StoreDocument(*pDoc, ar);
    ar.Close();
    // A snapshot cut short would take the document apart on Undo; the stacks stay as they were.
    if (!bOK)
        return false;
    *pSnapshot = MakeSnapshot(file, m_UndoStack.empty() ? nullptr : &m_UndoStack.front());
    return true;
}

void CUndoStore::SaveState(CToskerDoc* pDoc)
{
    Snapshot snapshot;
    if (!WriteSnapshot(pDoc, &snapshot))
        return;
    // Equal bytes are one chunk in the store, so equal snapshots hold the same chunks.
    if (!m_UndoStack.empty() && snapshot == m_UndoStack.front())
        return;
    if (GetUndoCount() > m_iMaxLevels)
        m_UndoStack.pop_back();
    m_UndoStack.push_front(std::move(snapshot));
    m_RedoStack.clear();
    ++m_nStepsSaved;
    DropUnusedChunks();
}

void CUndoStore::RewriteCurrentState(CToskerDoc* pDoc)
{
    Snapshot snapshot;
    if (!WriteSnapshot(pDoc, &snapshot))
        return;
    if (m_UndoStack.empty())
        m_UndoStack.push_front(std::move(snapshot));
    else
        m_UndoStack.front() = std::move(snapshot);
    DropUnusedChunks();
}

void CUndoStore::Undo(CToskerDoc* pDoc)
{
    if (!pDoc || GetUndoCount() < 2)
        return;
    pDoc->sSerializingDescription = "Undoing";
    m_RedoStack.push_front(std::move(m_UndoStack.front()));
    m_UndoStack.pop_front();
    if (!Restore(pDoc, m_UndoStack.front()))
    {
        // The document did not change, so its snapshot is still the current state.
        m_UndoStack.push_front(std::move(m_RedoStack.front()));
        m_RedoStack.pop_front();
    }
}

void CUndoStore::Redo(CToskerDoc* pDoc)
{
    if (!pDoc || m_RedoStack.empty())
        return;
    pDoc->sSerializingDescription = "Redoing";
    if (!Restore(pDoc, m_RedoStack.front()))
        return;
    if (GetUndoCount() > m_iMaxLevels)
        m_UndoStack.pop_back();
    m_UndoStack.push_front(std::move(m_RedoStack.front()));
    m_RedoStack.pop_front();
    DropUnusedChunks();
}

void CUndoStore::Clear()
{
    m_UndoStack.clear();
    m_RedoStack.clear();
    m_Chunks.clear();
    m_SharedSeen.clear();
}

void CToskerDoc::SaveUndoInfo(bool bClearForces, bool bSetModified)
{
    if (bClearForces)
        m_bForcesCalculated = false;
    if (bSetModified)
        SetModifiedFlag(true);
    if (!IsUndoEnabled())
        return;
    GetFrameRequests().NoteActiveTime();
    const std::uint64_t ullStart = GetStopwatchTick();
    m_UndoStore.SaveState(this);
    const double dSeconds = (GetStopwatchTick() - ullStart) / 1000.0;
    if (!m_bOfferToDisableUndo || dSeconds < SLOW_SNAPSHOT_SECONDS)
        return;
    m_bOfferToDisableUndo = false;
    const wxString s = wxString::Format("It is taking a long time (%0.1f seconds) to save the Undo information. "
                                        "Would you like to temporarily disable the Undo command?",
                                        dSeconds);
    if (KvMessageBox(s, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CFrameOptions* pOptions = GetFrameOptions())
        pOptions->m_iUndoOption = 2;
    m_UndoStore.Clear();
}

void CToskerDoc::SaveSelectionInUndoInfo()
{
    if (IsUndoEnabled())
        m_UndoStore.RewriteCurrentState(this);
}

void CToskerDoc::StartUndoHistory()
{
    m_UndoStore.Clear();
    m_bOfferToDisableUndo = true;
    // Undo turned off for a slow document stays off only until the next one, new or opened.
    CFrameOptions* pOptions = GetFrameOptions();
    if (pOptions && pOptions->m_iUndoOption == 2)
    {
        pOptions->m_iUndoOption = 1;
        GetFrameRequests().SetStatusBarText("The Undo command has been re-enabled.", false, true,
                                            "options_general.php#undo_options", false);
    }
    if (IsUndoEnabled())
        SaveUndoInfo(false, false);
}
