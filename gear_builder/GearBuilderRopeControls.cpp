// The rope-layering list and the test of whether the forces controls apply at all.
#include "gear_builder/GearBuilder.h"

#include "foundation/FailureReport.h"
#include "item_kinds/Addin.h"

namespace {

// One row of the layering list: its text and the two in-front flags it stands for. The row's
// position in its table is its index in the list.
struct LayeringEntry
{
    const char* text;
    bool first;
    bool second;
};

// Gear that takes only rope ends, and gear that ropes run through.
constexpr LayeringEntry kEndOnlyLayering[] = {{"Rope in front", true, true}, {"Rope behind", false, false}};
// SetRopeFillLayerList picks rows by fixed numbers, so the order must stay: 0 both in front, 1
// both behind, 2 only the first in front. Rows 0 and 1 carry the same flags in the end-only table,
// so those numbers fit either list.
constexpr LayeringEntry kThroughLayering[] = {
    {"Both ropes in front", true, true}, {"Both ropes behind", false, false}, {"One rope in front", true, false}};
}

void CGearBuilder::FillRopeLayeringCombo(int iEndOnly)
{
    // Remembered so that OnRopeLayeringChange looks the selection up in the table the list was
    // filled from.
    m_bLayeringEndOnly = iEndOnly != 0;
    std::vector<wxString> v;
    if (m_bLayeringEndOnly)
        for (const LayeringEntry& e : kEndOnlyLayering)
            v.emplace_back(e.text);
    else
        for (const LayeringEntry& e : kThroughLayering)
            v.emplace_back(e.text);
    m_form.SetEntries(IDC_GB_LAYERING, std::move(v));
}

void CGearBuilder::SetRopeFillLayerList()
{
    if (!m_pTool)
        return;
    const bool b1 = m_pTool->m_bFirstRopeInFront;
    const bool b2 = m_pTool->m_bSecondRopeInFront;
    int iEntry = 0;
    if (b1 && b2)
        iEntry = 0;
    else if (b1 && !b2)
        iEntry = 2;
    else if (!b1 && !b2)
        iEntry = 1;
    else
        PostMsg(false, "Unhandled else (rope on top)", "Unhandled else (rope on top)", POSTMSG_BETA, "", false);
    // The end-only list has no entry 2. Flags of true and false therefore fail here and fall back
    // to entry 0, while the item keeps its flags until the user changes the list.
    if (!m_form.SetSelection(IDC_GB_LAYERING, iEntry))
        m_form.SetSelection(IDC_GB_LAYERING, 0);
}

void CGearBuilder::OnRopeLayeringChange()
{
    if (!m_pTool)
        return;
    const int i = m_form.GetSelection(IDC_GB_LAYERING);
    const LayeringEntry* pEntries = m_bLayeringEndOnly ? kEndOnlyLayering : kThroughLayering;
    const int n = m_bLayeringEndOnly ? static_cast<int>(std::size(kEndOnlyLayering))
                                     : static_cast<int>(std::size(kThroughLayering));
    // Without a selection the index is -1, which must not reach the table.
    if (i >= 0 && i < n)
    {
        m_pTool->m_bFirstRopeInFront = pEntries[i].first;
        m_pTool->m_bSecondRopeInFront = pEntries[i].second;
    }
    else
        PostMsg(false, "Unhandled case (GetCurSel())", "An \"invalid case\" error occurred (rope layering).",
                POSTMSG_ERROR, "", true);
    m_bModified = true;
    ShowHideControls(-1);
}

// Reads the ticks and the connection kind from the form, so a choice counts before it is stored in
// the item. One ticked rope kind is enough, even with no gear connection.
int CGearBuilder::CanHaveForces()
{
    if (m_form.IsChecked(IDC_GB_TO_CHAIN) || m_form.IsChecked(IDC_GB_TO_ROPE) || m_form.IsChecked(IDC_GB_TO_WEBBING))
        return 1;
    return m_pTool && m_pTool->m_oLinkspots.GetUsedCount() > 0 &&
                   m_form.GetSelection(IDC_GB_CONNECTS_TO) != LINKSPOT_CONNECTS_TO_FIRE_HOSE
               ? 1
               : 0;
}
