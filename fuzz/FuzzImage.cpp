// Image bytes of any of the five kinds, as gear files, documents and inserted pictures hand them
// to the decoder: the header checks, then the decoder. The gear-file target reaches the same code
// only through a whole gear record; this one spends its time on the pictures.
#include "FuzzWorld.h"

#include "rendering/ImageFileCodec.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    kvfuzz::EnsureWorld();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize)
{
    wxImage image;
    if (DecodeImageBytes(pData, nSize, &image) == ImageDecodeResult::Ok)
    {
        std::vector<unsigned char> png;
        EncodeImage(image, IMAGE_TYPE_PNG, &png);
    }
    return 0;
}
