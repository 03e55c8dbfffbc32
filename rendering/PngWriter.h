#pragma once
// A PNG writer for the pictures the workspace exports, which may be tens of millions of pixels:
// each row takes the filter (none, Sub or Up) that leaves it the smallest sum, and the rows are
// deflated in one call of libdeflate, several times as fast as libpng over zlib for a file no
// larger. It writes the chunks wxWidgets' PNG writer writes for such a picture (IHDR, sBIT, IDAT,
// IEND), so that a reader makes of the file exactly what it made of the file before.
#include <wx/image.h>

#include <vector>

// Whether the writer takes the picture: 8-bit RGB, with or without an alpha channel, and nothing
// the wxWidgets writer would write as well (a mask, a palette, a resolution, a PNG format).
bool CanWritePngQuickly(const wxImage& image);

// The whole file in *pOut; false (and *pOut empty) when the picture is not one the writer takes
// or memory runs out.
bool WritePngQuickly(const wxImage& image, std::vector<unsigned char>* pOut);
