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
    std::vector<unsigned char> bytes;
    CBitmap bitmap;
};

// Newest first.
std::list<Kept>& Pictures()
{
    static std::list<Kept> pictures;
    return pictures;
}

std::size_t HashOf(const void* pData, std::size_t nBytes)
{
    return std::hash<std::string_view>()(std::string_view(static_cast<const char*>(pData), nBytes));
}

} // namespace

bool FindDecodedPicture(const void* pData, std::size_t nBytes, CBitmap* pBitmap)
{
    if (!pData || nBytes == 0 || !pBitmap || !pBitmap->IsEmpty())
        return false;
    const std::size_t hash = HashOf(pData, nBytes);
    auto& pictures = Pictures();
    for (auto it = pictures.begin(); it != pictures.end(); ++it)
        if (it->hash == hash && it->bytes.size() == nBytes && std::memcmp(it->bytes.data(), pData, nBytes) == 0)
        {
            CBitmap copy = it->bitmap.Clone();
            if (copy.IsEmpty())
                return false;
            pictures.splice(pictures.begin(), pictures, it);
            *pBitmap = std::move(copy);
            return true;
        }
    return false;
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
    pictures.push_front({HashOf(pData, nBytes), std::vector<unsigned char>(p, p + nBytes), std::move(copy)});
    while (pictures.size() > MAX_PICTURES)
        pictures.pop_back();
}

void ForgetDecodedPictures() { Pictures().clear(); }

} // namespace kvdraw
