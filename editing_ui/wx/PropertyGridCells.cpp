#include "editing_ui/wx/PropertyGridCells.h"

#include "editing_ui/PropertiesView.h"
#include "editing_ui/PropertyCatalogue.h"
#include "platform/KindCast.h"
#include "platform/Resources.h"

#include <wx/dc.h>
#include <wx/image.h>
#include <wx/mstream.h>
#include <wx/vlbox.h>

#include <map>

namespace {

constexpr int kSwatchWidth = 16;
constexpr int kSwatchHeight = 14;
constexpr int kTiles = 4;
constexpr int kListMargin = 5;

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
    if (!strip.IsOk() || iPosition < 0 || iPosition >= ROPE_COLOR_OPTION_COUNT)
        return wxBitmap();
    return cache[key] = wxBitmap(strip.GetSubImage(wxRect(iPosition * kSwatchWidth, 0, kSwatchWidth, kSwatchHeight)));
}

CColourCell::CColourCell(const wxString& sLabel, const wxString& sName) : wxColourProperty(sLabel, sName, *wxBLACK)
{
    // The palette's own colour dialog entry, under the name the program's users know.
    const int iCustom = GetCustomColourIndex();
    if (iCustom >= 0 && iCustom < static_cast<int>(m_choices.GetCount()))
    {
        m_choices.AllocExclusive();
        m_choices.Item(static_cast<unsigned>(iCustom)).SetText("More Colors...");
    }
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

wxSize CRopeColourCell::OnMeasureImage(int iItem) const
{
    // The cell keeps one swatch so that the colour's name beside it stands whole in the value
    // column; an entry of the open list shows a strip of them.
    return wxSize(iItem < 0 ? kSwatchWidth : kSwatchWidth * kTiles, kSwatchHeight);
}

void CRopeColourCell::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData)
{
    const int iPosition = paintData.m_choiceItem >= 0 ? paintData.m_choiceItem : GetChoiceSelection();
    // The last option stands for ropes that differ and has no swatch.
    if (iPosition < 0 || iPosition >= ROPE_COLOR_MIXED_POSITION || rect.x < 0)
        return;
    const wxBitmap swatch = GetRopeSwatch(m_iBitmapID, iPosition);
    if (!swatch.IsOk())
        return;
    // An entry of the open list is all swatch, from its left margin to its right one; the cell
    // itself keeps its text beside a few of them.
    int iRight = rect.GetRight() + 1;
    const wxWindow* pWindow = dc.GetWindow();
    if (paintData.m_choiceItem >= 0 && KindCast<wxVListBox>(pWindow))
    {
        iRight = pWindow->GetClientSize().x - kListMargin;
        paintData.m_drawnWidth = std::max(iRight - rect.x, rect.width);
    }
    const int y = std::max(rect.y, rect.y + rect.height / 2 - kSwatchHeight / 2);
    wxDCClipper clip(dc, wxRect(rect.x, rect.y, std::max(iRight - 1 - rect.x, 0), rect.height));
    for (int x = rect.x; x < iRight; x += kSwatchWidth)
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
