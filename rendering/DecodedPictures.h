#pragma once
// Pictures decoded lately, found again by their file bytes. A document's gear repeats a few
// dozen pictures, and every undo, redo and open reads each item's picture again: a picture met
// before is copied from here instead of being decoded. Decoding is the same every time, so a
// copy is the picture decoding would give.
#include "platform/SharedBytes.h"
#include "rendering/Bitmap.h"

#include <cstddef>

namespace kvdraw {

// A copy of the picture of these bytes into the empty *pBitmap; false when it is not kept. Bytes
// in a kept buffer itself are known without being compared.
bool FindDecodedPicture(const void* pData, std::size_t nBytes, CBitmap* pBitmap);
// The same without the copy: *pBitmap shows the kept picture's own pixels, for pictures nobody
// draws into (an item's picture is replaced, never painted over).
bool ShareDecodedPicture(const void* pData, std::size_t nBytes, CBitmap* pBitmap);
// Whether the picture of these bytes is kept, which means they decode.
bool HasDecodedPicture(const void* pData, std::size_t nBytes);
// The same; when it is kept, it is kept in this buffer from then on, so that the next look-up
// of these very bytes (an undo snapshot's, read again and again) compares none of them.
bool HasDecodedPicture(const CSharedBytes& bytes);
// Keeps a copy of the picture of these bytes; the oldest pictures go when too many are kept.
void KeepDecodedPicture(const void* pData, std::size_t nBytes, const CBitmap& bitmap);
// Drops every kept picture.
void ForgetDecodedPictures();

} // namespace kvdraw
