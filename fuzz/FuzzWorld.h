#pragma once
// The program's core as the fuzz targets drive it: wxWidgets' base services without a display, a
// frame, document and view with no window, settings kept in memory and a private gear folder, so
// that a run never reads or writes the user's files. Made once per process; each input starts
// from an empty document.
#include <wx/string.h>

#include <cstddef>
#include <cstdint>

class CToskerDoc;
class CToskerView;

namespace kvfuzz {

// Sets the world up on the first call.
void EnsureWorld();
// The document every target reads into, emptied, with the view at 100 % and no scroll.
CToskerDoc& FreshDocument();
CToskerView& View();
// The private gear folder (KELVANE_GEAR_DIR).
wxString GearFolder();
// Writes the bytes to a file of that name in a private scratch folder and answers its path.
wxString WriteScratchFile(const wxString& sName, const std::uint8_t* pData, std::size_t nSize);

}
