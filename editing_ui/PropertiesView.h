#pragma once
// What the properties pane shows: for every cell of the catalogue whether it is listed, enabled,
// its label, description and value, and for the pane its caption. UpdatePropertiesView computes
// it afresh from the document's selection; the pane's window only copies it into its grid. A
// cell keeps its value while an update leaves it alone (hidden cells, an Information sub-group
// that is not shown), as the grid does.
#include "editing_ui/PropertyCatalogue.h"
#include "platform/Types.h"

#include <wx/string.h>

#include <array>

class CMainFrame;
class CToskerDoc;

struct CPropertyCell
{
    bool m_bShown = false;
    bool m_bEnabled = true;
    wxString m_sLabel;
    wxString m_sDescription;
    // Text, list, rope colour and information cells. An empty text is the mixed value of text
    // and list cells; the rope colour cell's mixed value is ROPE_COLOR_MIXED_TEXT.
    wxString m_sValue;
    // Colour cells: the colour, and whether the items differ (the colour then means nothing).
    COLORREF m_crValue = 0;
    bool m_bMixed = false;
    // The rope colour cell's swatch strip.
    int m_iBitmapID = 0;
};

struct CPropertiesView
{
    CPropertiesView();   // the catalogue as it is built: every group hidden, initial values

    CPropertyCell& operator[](PropId id) { return m_cells[id]; }
    const CPropertyCell& operator[](PropId id) const { return m_cells[id]; }

    std::array<CPropertyCell, PROP_COUNT> m_cells;
    wxString m_sCaption;
    bool m_bDescriptionArea = false;
    // Some item has its selected flag set: a current row that is now hidden is to be cleared.
    bool m_bAnySelected = false;
    // The selection counts as one item (a rope with its selected rope tails is one).
    bool m_bSingleItem = false;
};

// Brings the view up to date with pDoc's selection; pFrame gives the options (their defaults
// without one). The document's selection cursor is put back as it was. A rope whose selected
// segment is out of range gets segment 0 selected when it is shown alone.
void UpdatePropertiesView(CPropertiesView& view, CToskerDoc& doc, const CMainFrame* pFrame);

// The Information group's cells for the selection's one item (Information.cpp); bForceRelevant,
// bHasConnections and bChainRopeOrWebbing are the walk's answers for it.
void UpdateInformationGroup(CPropertiesView& view, CToskerDoc& doc, const CMainFrame* pFrame, bool bForceRelevant,
                            bool bHasConnections, bool bChainRopeOrWebbing);

// The colour cell's text: red, green and blue as six lower-case hex digits.
wxString FormatColourCell(COLORREF cr);
