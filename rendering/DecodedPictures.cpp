#include "rendering/DecodedPictures.h"

#include <cstring>
#include <functional>
#include <list>
#include <string_view>
#include <vector>

namespace kvdraw {
namespace {

// Enough for the distinct pictures of a full document with room over; a large photograph
// inserted into the workspace is not kept at all.
constexpr std::size_t MAX_PICTURES = 96;
constexpr std::size_t MAX_PICTURE_BYTES = 4 * 1024 * 1024;

struct Kept
{
    std::size_t hash;
    CSharedBytes bytes;
    CBitmap bitmap;
};

// Newest first.
std::list<Kept>& Pictures()
{
    static std::list<Kept> pictures;
    return pictures;
}

// Each read of a document looks every picture up once or twice: the key is taken from the size
// and about 2 KB spread over the bytes, and the bytes themselves decide a match.
std::size_t HashOf(const void* pData, std::size_t nBytes)
{
    constexpr std::size_t SAMPLES = 32;
    constexpr std::size_t SAMPLE_BYTES = 64;
    const auto* p = static_cast<const char*>(pData);
    if (nBytes <= SAMPLES * SAMPLE_BYTES)
        return std::hash<std::string_view>()(std::string_view(p, nBytes));
    char aSample[SAMPLES * SAMPLE_BYTES];
    const std::size_t nStep = (nBytes - SAMPLE_BYTES) / (SAMPLES - 1);
    for (std::size_t i = 0; i < SAMPLES; ++i)
        std::memcpy(aSample + i * SAMPLE_BYTES, p + i * nStep, SAMPLE_BYTES);
    return std::hash<std::string_view>()(std::string_view(aSample, sizeof aSample)) ^ nBytes;
}

// The kept picture of these bytes, moved to the front; null when there is none. A kept buffer
// never changes and stays where it is while kept, so bytes at its own address are its bytes.
const Kept* FindKept(const void* pData, std::size_t nBytes)
{
    auto& pictures = Pictures();
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (it->bytes.data() == pData && it->bytes.size() == nBytes)
        {
            pictures.splice(pictures.begin(), pictures, it);
            return &pictures.front();
        }
    const std::size_t hash = HashOf(pData, nBytes);
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (it->hash == hash && it->bytes.size() == nBytes && std::memcmp(it->bytes.data(), pData, nBytes) == 0)
        {
            pictures.splice(pictures.begin(), pictures, it);
            return &pictures.front();
        }
    return nullptr;
}

} // namespace

bool FindDecodedPicture(const void* pData, std::size_t nBytes, CBitmap* pBitmap)
{
    if (!pData || nBytes == 0 || !pBitmap || !pBitmap->IsEmpty())
        return false;
    const Kept* pKept = FindKept(pData, nBytes);
    if (!pKept)
        return false;
    CBitmap copy = pKept->bitmap.Clone();
    if (copy.IsEmpty())
        return false;
    *pBitmap = std::move(copy);
    return true;
}

bool ShareDecodedPicture(const void* pData, std::size_t nBytes, CBitmap* pBitmap)
{
    if (!pData || nBytes == 0 || !pBitmap || !pBitmap->IsEmpty())
        return false;
    const Kept* pKept = FindKept(pData, nBytes);
    if (!pKept)
        return false;
    *pBitmap = pKept->bitmap.Share();
    return !pBitmap->IsEmpty();
}

bool HasDecodedPicture(const void* pData, std::size_t nBytes)
{
    return pData && nBytes > 0 && FindKept(pData, nBytes);
}

bool HasDecodedPicture(const CSharedBytes& bytes)
{
    if (bytes.empty() || !FindKept(bytes.data(), bytes.size()))
        return false;
    // Found at the front; the bytes are equal, so the kept ones may as well be these.
    Pictures().front().bytes = bytes;
    return true;
}

void KeepDecodedPicture(const void* pData, std::size_t nBytes, const CBitmap& bitmap)
{
    if (!pData || nBytes == 0 || nBytes > MAX_PICTURE_BYTES || bitmap.IsEmpty() ||
        static_cast<std::size_t>(bitmap.GetWidth()) * bitmap.GetHeight() * 4 > MAX_PICTURE_BYTES)
        return;
    CBitmap copy = bitmap.Clone();
    if (copy.IsEmpty())
        return;
    const auto* p = static_cast<const unsigned char*>(pData);
    auto& pictures = Pictures();
    pictures.push_front({HashOf(pData, nBytes), CSharedBytes(p, nBytes), std::move(copy)});
    while (pictures.size() > MAX_PICTURES)
        pictures.pop_back();
}

void ForgetDecodedPictures() { Pictures().clear(); }

} // namespace kvdraw
