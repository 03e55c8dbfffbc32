#pragma once
// The property grid's own cells: colours shown as six hex digits, the rope colour list drawn as
// swatches, and the text cell whose button opens the text dialog.
#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

#include <functional>

// A colour with the grid's palette, whose last entry "More Colors..." opens the colour dialog;
// shown "ff0000" for red. Items that differ leave the value unspecified, shown empty.
class CColourCell : public wxColourProperty
{
public:
    CColourCell(const wxString& sLabel, const wxString& sName);
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override;
};

// The rope colour list: the value is the position of the option; every option but the last
// (items that differ) shows its colour as swatches, repeated across the open list's width.
class CRopeColourCell : public wxEnumProperty
{
public:
    CRopeColourCell(const wxString& sLabel, const wxString& sName, const wxArrayString& options);
    wxSize OnMeasureImage(int iItem) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;
    // The strip the swatches come from: 525 ropes, 526 webbing.
    int m_iBitmapID = 525;
};

// A text with a button at its right end; the button runs m_fnClick.
class CTextButtonCell : public wxStringProperty
{
public:
    CTextButtonCell(const wxString& sLabel, const wxString& sName) : wxStringProperty(sLabel, sName) {}
    const wxPGEditor* DoGetEditorClass() const override { return wxPGEditor_TextCtrlAndButton; }
    bool OnEvent(wxPropertyGrid* pGrid, wxWindow* pPrimary, wxEvent& event) override;
    std::function<void()> m_fnClick;
};

// One swatch of a strip (16 x 14 pixels, magenta transparent); empty when the strip is missing.
wxBitmap GetRopeSwatch(int iBitmapID, int iPosition);
