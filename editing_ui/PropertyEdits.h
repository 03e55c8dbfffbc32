#pragma once
// Reading a value committed in the properties pane and applying it to one selected item. The
// whole edit (every selected item, relink, recalculation, one undo snapshot) is run by
// CPropertiesPaneModel::OnPropertyChanged.
#include "editing_ui/PropertyCatalogue.h"
#include "items/ToolTypes.h"
#include "platform/Types.h"

#include <wx/string.h>

class CTool;

// The committed value of a cell.
struct CPropertyEdit
{
    PropId m_id = PROP_COUNT;
    wxString m_sText;          // text and list cells; the rope colour cell's option text
    COLORREF m_crColour = 0;   // colour cells
    bool m_bMixed = false;     // a colour cell still showing items that differ
};

// What applying the edit to one item asks of the whole operation.
struct CPropertyEditEffect
{
    bool m_bRelink = false;        // its shape changed: unlink and link again
    bool m_bRecalculate = false;   // a puller setting changed: recalculate shown forces
    bool m_bRefreshPane = false;
};

// Numbers read from a text cell are its leading integer, ParseLeadingInt of forces/CalcOptions.h
// ("150%" gives 150, "2 pixel" 2).
// Degrees from a typed rotation: a number between 0 and 1 is taken times 100, then brought
// into 0..359 and rounded to a whole degree.
int ParseRotationEdit(const wxString& sText);
// Newtons from a typed weight in iUnits unless the text names its unit; 0 stays 0, anything
// else is kept between 0.11 lbf and 100000 N.
double ParseWeightEdit(const wxString& sText, int iUnits);
// Newtons from a typed strength, kept between 10 lbf and 100000 N.
double ParseStrengthEdit(const wxString& sText, int iUnits);
// Newtons from a typed maximum pull, kept between 100 and 10000 lbf.
double ParsePullerForceEdit(const wxString& sText, int iUnits);
// A fraction from a typed friction: 1 or more is a percentage; kept between the limits.
double ParseFrictionEdit(const wxString& sText, double dMinimum, double dMaximum);
// A typed text with "\n" made line breaks, cut at MAX_TEXT_LENGTH characters.
wxString ParseTextEdit(const wxString& sText);
constexpr int MAX_TEXT_LENGTH = 1500;

constexpr double MIN_WEIGHT_NS = 0.489304377678655;

// Applies the edit to one item through its row of the catalogue, as far as the item's kind takes
// it; iUnits is the frame's force display unit.
CPropertyEditEffect ApplyPropertyEdit(CTool* pTool, const CPropertyEdit& edit, int iUnits);

// The operation text of the relink an edit of the cell asks for.
wxString GetRelinkOperationText(PropId id);
