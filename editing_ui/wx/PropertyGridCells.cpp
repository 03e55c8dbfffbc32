#include "editing_ui/wx/PropertyGridCells.h"

#include "editing_ui/PropertiesView.h"
#include "editing_ui/PropertyCatalogue.h"
#include "item_kinds/Rope.h"
#include "platform/Resources.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <cmath>
#include <map>

namespace {

constexpr int kSwatchWidth = 16;
constexpr int kSwatchHeight = 14;
constexpr int kTiles = 4;

// A round rope is light along its middle and dark at its edges; webbing is a flat band with a
// darker hem.
wxImage DrawnSwatch(int iBitmapID, int eColor)
{
    wxImage image(kSwatchWidth, kSwatchHeight);
    image.InitAlpha();
    const bool bWebbing = iBitmapID == IDB_WEBBING_COLOR_STRIP;
    const int iTop = bWebbing ? 3 : 2;
    const int iBottom = kSwatchHeight - iTop;
    for (int y = 0; y < kSwatchHeight; ++y)
    {
        const double t = (y - iTop + 0.5) / (iBottom - iTop);   // 0..1 across the band
        const double dShade = bWebbing ? (y == iTop || y == iBottom - 1 ? 0.2 : 0.65) : 1.0 - std::fabs(2 * t - 1);
        const COLORREF cr = CRope::ExtractRopeColors(eColor, dShade, nullptr, nullptr, nullptr);
        for (int x = 0; x < kSwatchWidth; ++x)
        {
            // A lay of strands on rope: every fourth column a little darker along a slant.
            const bool bStrand = !bWebbing && (x + y) % 4 == 0;
            const double k = bStrand ? 0.8 : 1.0;
            image.SetRGB(x, y, static_cast<unsigned char>((cr & 0xFF) * k),
                         static_cast<unsigned char>(((cr >> 8) & 0xFF) * k),
                         static_cast<unsigned char>(((cr >> 16) & 0xFF) * k));
            image.SetAlpha(x, y, y >= iTop && y < iBottom ? 255 : 0);
        }
    }
    return image;
}

wxImage EmbeddedStrip(int iBitmapID)
{
    const auto bytes = GetResourceBytes(static_cast<unsigned>(iBitmapID));
    wxImage image;
    if (!bytes.empty())
    {
        wxMemoryInputStream in(bytes.data(), bytes.size());
        if (image.LoadFile(in) && image.GetHeight() >= kSwatchHeight &&
            image.GetWidth() >= kSwatchWidth * ROPE_COLOR_OPTION_COUNT)
        {
            // Magenta is the strip's transparent colour.
            image.SetMaskColour(255, 0, 255);
            return image;
        }
    }
    return wxImage();
}

}

wxBitmap GetRopeSwatch(int iBitmapID, int iPosition)
{
    static std::map<std::pair<int, int>, wxBitmap> cache;
    const auto key = std::make_pair(iBitmapID, iPosition);
    auto it = cache.find(key);
    if (it != cache.end())
        return it->second;
    const wxImage strip = EmbeddedStrip(iBitmapID);
    wxImage swatch = strip.IsOk() ? strip.GetSubImage(wxRect(iPosition * kSwatchWidth, 0, kSwatchWidth, kSwatchHeight))
                                  : DrawnSwatch(iBitmapID, GetRopeColorOfPosition(iPosition));
    return cache[key] = wxBitmap(swatch);
}

wxString CColourCell::ValueToString(wxVariant& value, int argFlags) const
{
    if (value.IsNull())
        return wxString();
    wxColour c;
    c << value;
    if (!c.IsOk())
        return wxColourProperty::ValueToString(value, argFlags);
    return FormatColourCell(static_cast<COLORREF>(c.Red() | (c.Green() << 8) | (c.Blue() << 16)));
}

CRopeColourCell::CRopeColourCell(const wxString& sLabel, const wxString& sName, const wxArrayString& options)
    : wxEnumProperty(sLabel, sName, options)
{
}

wxSize CRopeColourCell::OnMeasureImage(int) const
{
    return wxSize(kSwatchWidth * kTiles, kSwatchHeight);
}

void CRopeColourCell::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData)
{
    const int iPosition = paintData.m_choiceItem >= 0 ? paintData.m_choiceItem : GetChoiceSelection();
    // The last option stands for ropes that differ and has no swatch.
    if (iPosition < 0 || iPosition >= ROPE_COLOR_MIXED_POSITION || rect.x < 0)
        return;
    const wxBitmap swatch = GetRopeSwatch(m_iBitmapID, iPosition);
    const int y = std::max(rect.y, rect.y + rect.height / 2 - kSwatchHeight / 2);
    wxDCClipper clip(dc, rect);
    for (int x = rect.x; x < rect.GetRight(); x += kSwatchWidth)
        dc.DrawBitmap(swatch, x, y, true);
}

bool CTextButtonCell::OnEvent(wxPropertyGrid* pGrid, wxWindow* pPrimary, wxEvent& event)
{
    if (event.GetEventType() == wxEVT_BUTTON)
    {
        if (m_fnClick)
            m_fnClick();
        return false;
    }
    return wxStringProperty::OnEvent(pGrid, pPrimary, event);
}
