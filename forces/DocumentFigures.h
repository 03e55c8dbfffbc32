#pragma once
// The figures of a calculated rigging system that the status bar shows: the mechanical advantage
// (the load's label force over the puller's), the lowest safety factor of any item or rope
// segment, and the largest label force. They are worked out afresh from the items' display forces
// each time they are asked for and are not stored.
#include <wx/string.h>

class CFrameOptions;
class CToskerDoc;

struct CDocumentFigures
{
    // False when the figures could not be worked out and whatever is shown should stay.
    bool m_bUpdate = true;

    bool m_bHasMechanicalAdvantage = false;
    double m_dMechanicalAdvantage = 0.0;   // rounded to the nearest 0.1
    bool m_bHasSafetyFactor = false;
    double m_dSafetyFactor = 0.0;   // the lowest strength over label force, unrounded
    bool m_bBelowWantedSafetyFactor = false;   // below the option "Forces Safety Factor"
    double m_dMaximumForce = 0.0;   // newtons, never negative

    // The texts of the three panes; all empty while the document's forces are not calculated.
    // The safety factor text ends in "!" when it is below the wanted one, which turns the pane red.
    wxString m_sMechanicalAdvantage;   // "3:1 Ratio"
    wxString m_sSafetyFactor;          // "4.9 SF!", "12 SF", "100+ SF"
    wxString m_sMaximumForce;          // in "Force Display Units", with the unit text
};

// The figures of the document; pOptions gives the wanted safety factor and the display units (the
// defaults without one).
CDocumentFigures GetDocumentFigures(CToskerDoc* pDoc, const CFrameOptions* pOptions);

// One figure at a time, for callers that need only one.
// The load's label force over the puller's, when the document has exactly one puller, a
// weighted connected item and both label forces are not 0; *pbFailed is set when the single
// puller cannot be found (reported).
bool GetMechanicalAdvantage(CToskerDoc* pDoc, double* pdRatio, bool* pbFailed = nullptr);
// The lowest strength over label force among connected items that can have a strength, each rope
// segment taken on its own; false when no item gives one.
bool GetLowestSafetyFactor(CToskerDoc* pDoc, double* pdSafetyFactor);
// The largest label force of any item, at least 0.
double GetMaximumForce(const CToskerDoc* pDoc);

// "2:1 Ratio", "2.5:1 Ratio" from a ratio rounded to 0.1.
wxString FormatMechanicalAdvantage(double dRatio);
// "100+ SF" above 100, whole numbers from 10 up, one decimal below, always rounded down; "!" is
// appended when the value is below dWanted.
wxString FormatSafetyFactor(double dSafetyFactor, double dWanted);
