/*
 * Works out what the properties pane shows for the current selection. UpdatePropertiesView runs a
 * CWalk once: Run steps through the selected items with the document's own cursor, Visit folds
 * each item into one Accumulated per row, and Write turns these into cells, with the groups after
 * their rows. Run also settles the caption and hands the Information cells to
 * UpdateInformationGroup. The document's cursor is moved during all this and restored at the end.
 */
#include "editing_ui/PropertiesView.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "editing_ui/PropertyRow.h"
#include "foundation/FailureReport.h"
#include "items/Tool.h"

CPropertiesView::CPropertiesView()
{
    for (const CPropertyDef& def : GetPropertyCatalogue())
    {
        CPropertyCell& cell = m_cells[def.m_id];
        cell.m_sLabel = def.m_sLabel;
        cell.m_sDescription = def.m_sDescription;
        cell.m_sValue = def.m_sInitial;
        // Write changes this flag just for rows with an m_fnEnabled rule, so other cells keep what
        // is set here.
        cell.m_bEnabled = def.m_kind != PropKind::Info;
    }
    m_sCaption = "Properties";
}

wxString FormatColourCell(COLORREF cr)
{
    // A COLORREF keeps red in its lowest byte, so 0x000000FF gives "ff0000".
    return wxString::Format("%02x%02x%02x", static_cast<unsigned>(cr & 0xFF), static_cast<unsigned>((cr >> 8) & 0xFF),
                            static_cast<unsigned>((cr >> 16) & 0xFF));
}

namespace {

// One row over the walk: whether every item so far shows it, and the value they share.
struct Accumulated
{
    bool m_bApplies = false;
    bool m_bEnabled = true;
    bool m_bHasValue = false;
    bool m_bMixed = false;
    wxString m_sValue;
    COLORREF m_crValue = 0;

    // The first value is kept and later ones are compared with it: "Solid" then "Dotted" leaves
    // "Solid" stored and the row mixed.
    void Take(const wxString& s)
    {
        if (!m_bHasValue)
        {
            m_sValue = s;
            m_bHasValue = true;
        }
        else if (s != m_sValue)
            m_bMixed = true;
    }
    void Take(COLORREF cr)
    {
        if (!m_bHasValue)
        {
            m_crValue = cr;
            m_bHasValue = true;
        }
        else if (cr != m_crValue)
            m_bMixed = true;
    }
};

// The shown text of items that differ: the empty text, or the rope colour cell's own marker.
wxString MixedText(PropKind kind)
{
    return kind == PropKind::RopeColour ? wxString(ROPE_COLOR_MIXED_TEXT) : wxString();
}

// A broken rule of the walk itself, recorded only.
void CheckConsistent(bool bHolds, const CHere& here = CHere())
{
    if (!bHolds)
        PostAssertion("ASSERT() failed.", here);
}

// Good for one Run: the stored values, mixed flags and selection facts are not reset between runs.
class CWalk
{
public:
    CWalk(CToskerDoc& doc, const CMainFrame* pFrame) : m_doc(doc), m_pFrame(pFrame), m_options(pFrame) {}

    void Run(CPropertiesView& view);

private:
    void Visit(CTool* p);
    void Write(CPropertiesView& view);

    CToskerDoc& m_doc;
    const CMainFrame* m_pFrame;
    const CPropertyOptions m_options;
    Accumulated m_acc[PROP_COUNT];
    CSelectionFacts m_selection;
};

// Each row's rule for the item, in the rows' order; a row out for one item is out for good.
void CWalk::Visit(CTool* p)
{
    const CPropertyItem item(p, m_options);
    m_selection.Take(item);
    if (p->m_bKeepAspectRatio && p->m_bAllowSizing && !p->m_bLocked)
        CheckConsistent(p->m_iUserSizingPercentageWidth == p->m_iUserSizingPercentageHeight);
    for (const CPropertyDef& def : GetPropertyCatalogue())
    {
        const CPropertyRow& row = *def.m_pRow;
        Accumulated& a = m_acc[def.m_id];
        // A row already ruled out is not asked again, and a row without m_fnShows is not walked at
        // all.
        if (!row.m_fnShows || !a.m_bApplies)
            continue;
        const bool bShows = row.m_fnShows(item);
        // An item that doesn't show the row also disables it, which spares m_fnEnabled from items
        // outside its rule.
        if (row.m_fnEnabled && !(bShows && row.m_fnEnabled(item)))
            a.m_bEnabled = false;
        if (!bShows)
            a.m_bApplies = false;
        else if (row.m_fnRead)
            a.Take(row.m_fnRead(item));
        else if (row.m_fnReadColour)
            a.Take(row.m_fnReadColour(item));
    }
}

void CWalk::Run(CPropertiesView& view)
{
    int nSelectedFlags = 0;
    for (const CTool* p : m_doc.GetTools())
        nSelectedFlags += p->m_bSelected ? 1 : 0;
    view.m_bDescriptionArea = nSelectedFlags > 0;
    view.m_bAnySelected = nSelectedFlags > 0;

    const int iSavedCursor = m_doc.m_iCurrentSelectedIndex;
    m_doc.m_iCurrentSelectedIndex = -1;
    int iIndex = m_doc.GetNextSelectedIndex(true, false);
    // Visit can only clear this flag, so it starts true when something is selected and false
    // otherwise, which hides the rows.
    for (Accumulated& a : m_acc)
        a.m_bApplies = iIndex >= 0;
    for (; iIndex >= 0; iIndex = m_doc.GetNextSelectedIndex(true, false))
        if (CTool* p = m_doc.GetTool(iIndex))
            Visit(p);
    // Must be complete before Write, because the rules there ask about other rows through
    // m_selection.
    for (const CPropertyDef& def : GetPropertyCatalogue())
        m_selection.m_held[def.m_id] = m_acc[def.m_id].m_bApplies;

    // The selection is one item when every item the walk gives is the same.
    m_doc.m_iCurrentSelectedIndex = -1;
    CTool* pSingle = nullptr;
    bool bSingle = false;
    for (int k = m_doc.GetNextSelectedIndex(true, false); k >= 0; k = m_doc.GetNextSelectedIndex(true, false))
    {
        CTool* p = m_doc.GetTool(k);
        // Once false it stays false: items A, A, B, A give true, true, false, false.
        bSingle = pSingle == nullptr || (bSingle && p == pSingle);
        if (!pSingle)
            pSingle = p;
    }
    view.m_bSingleItem = bSingle && pSingle;
    const wxString sProperties = GetResourceString(IDS_PROPERTIES);
    if (view.m_bSingleItem)
        view.m_sCaption = wxString::Format("%s %s", pSingle->GetShortName(true), sProperties);
    else if (nSelectedFlags > 1)
        view.m_sCaption = wxString::Format("Shared %s", sProperties);
    else
        view.m_sCaption = sProperties;

    Write(view);
    // Needed beside the held flags, which start true as soon as an index is found, even if GetTool
    // then gives no item to visit.
    const bool bAny = m_selection.m_nItems > 0;
    const auto& held = m_selection.m_held;
    UpdateInformationGroup(view, m_doc, m_pFrame, bAny && held[GROUP_FORCE_INFO], bAny && held[GROUP_CONNECTION_INFO],
                           bAny && held[GROUP_ROPE_INFO]);
    // An early return added above this line would leave the document's cursor moved.
    m_doc.m_iCurrentSelectedIndex = iSavedCursor;
}

void CWalk::Write(CPropertiesView& view)
{
    const std::vector<CPropertyDef>& catalogue = GetPropertyCatalogue();
    for (const CPropertyDef& def : catalogue)
    {
        if (def.m_kind == PropKind::Group || IsInInformationGroup(def.m_id))
            continue;
        const CPropertyRow& row = *def.m_pRow;
        const Accumulated& a = m_acc[def.m_id];
        CPropertyCell& cell = view[def.m_id];
        cell.m_bShown = m_selection.Lists(def.m_id);
        if (cell.m_bShown)
        {
            cell.m_sValue = a.m_bMixed ? MixedText(def.m_kind) : a.m_sValue;
            cell.m_crValue = a.m_crValue;
            cell.m_bMixed = a.m_bMixed;
        }
        if (row.m_fnEnabled)
            cell.m_bEnabled = a.m_bEnabled;
        // Runs last and for hidden cells too, so a dress rule sees the final value and tests
        // m_bShown itself where it matters.
        if (row.m_fnDress)
            row.m_fnDress(cell, m_selection);
    }

    // A group is listed when its own rule holds, and also whenever one of its rows is: the grid
    // would hide a row together with its group.
    for (const CPropertyDef& group : catalogue)
    {
        if (group.m_kind != PropKind::Group || IsInInformationGroup(group.m_id))
            continue;
        // Reads the rows' m_bShown, so this loop has to follow the one above.
        bool bShown = m_acc[group.m_id].m_bApplies;
        for (const CPropertyDef& def : catalogue)
            bShown |= def.m_parent == group.m_id && view[def.m_id].m_bShown;
        view[group.m_id].m_bShown = bShown;
    }
}

}

void UpdatePropertiesView(CPropertiesView& view, CToskerDoc& doc, const CMainFrame* pFrame)
{
    CWalk(doc, pFrame).Run(view);
}
