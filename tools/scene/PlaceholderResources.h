#pragma once
// The built-in pictures for a program that shows none of them: the program's embedded resource
// where there is one, else a small grey square, so that reading a document never depends on a
// picture that is not shown. kvtool and the fuzz targets install it as the item resource reader.
#include "platform/Resources.h"

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <span>
#include <vector>

namespace kvscene {

inline bool ReadResourceOrPlaceholder(unsigned nID, std::vector<unsigned char>* pBytes)
{
    const std::span<const unsigned char> bytes = GetResourceBytes(nID);
    if (!bytes.empty())
    {
        pBytes->assign(bytes.begin(), bytes.end());
        return true;
    }
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 128, 128, 128);
    wxMemoryOutputStream out;
    image.SaveFile(out, wxBITMAP_TYPE_PNG);
    pBytes->resize(out.GetSize());
    out.CopyTo(pBytes->data(), pBytes->size());
    return true;
}

} // namespace kvscene
