// The connection controls the data transfer and the visibility rules fill: the connects-to list
// and the controls of the selected gear connection.
#include "gear_builder/GearBuilder.h"

#include "foundation/FailureReport.h"
#include "item_kinds/Addin.h"
#include "platform/Numbers.h"

namespace {

// Turns a stored maximum angle into its place in the list that UpdateGearConnectionControls fills,
// so the two must change together: 45 gives 3, "45 degrees", and 0 and 1 both give 0. An angle
// without an entry gives -1, which the caller reports.
int AlignmentEntryOfMaximum(int iMax)
{
    switch (iMax)
    {
    case 0:
    case 1: return 0;
    case 15: return 1;
    case 30: return 2;
    case 45: return 3;
    case 60: return 4;
    case 179: return 5;
    default: return -1;
    }
}
}

int CGearBuilder::GetGearConnectionCount() const
{
    // Counts the defined slots of the whole array, wherever they stand. The item is not tested for
    // null here; UpdateGearConnectionControls does that before it calls.
    int n = 0;
    for (const CLinkspot& ls : m_pTool->m_oLinkspots.m_aLinkspot)
        if (ls.m_bDefined)
            ++n;
    return n;
}

void CGearBuilder::FillConnectsToCombo()
{
    if (!m_pTool)
        return;
    bool bSelected = false;
    if (m_pTool->m_oLinkspots.GetUsedCount() > 0)
    {
        m_form.SetEntries(IDC_GB_CONNECTS_TO, {"Anything", "Fire hose", "Industrial gear", "Rigging gear"});
        // The first slot's enum value serves directly as the list index, so the order of the
        // entries must follow the enum's numbering.
        bSelected = m_form.SetSelection(IDC_GB_CONNECTS_TO, m_pTool->m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo);
    }
    else
    {
        m_form.SetEntries(IDC_GB_CONNECTS_TO, {"Nothing"});
        bSelected = m_form.SetSelection(IDC_GB_CONNECTS_TO, 0);
    }
    if (!bSelected)
        PostAssertion("ASSERT() failed.");
}

void CGearBuilder::UpdateGearConnectionControls()
{
    if (!m_pTool)
        return;
    const int n = GetGearConnectionCount();
    m_form.SetText(IDC_GB_CONNECTION_COUNT, n == 1 ? wxString("There is 1 gear connection.")
                                                   : wxString::Format("There are %d gear connections.", n));
    // The count above is already set, so it is current even with no connection selected; an index
    // outside the array then only resets the group title.
    const int iSel = m_iGearLinkspotSelected;
    if (iSel < 0 || iSel >= MAX_LINKSPOTS_PER_TOOL)
    {
        m_form.SetText(IDC_GB_CONNECTION_GROUP, "Gear connection options");
        return;
    }
    m_form.SetText(IDC_GB_CONNECTION_GROUP, wxString::Format("Connection options (connection #%d)", iSel + 1));
    const CLinkspot& ls = m_pTool->m_oLinkspots.m_aLinkspot[iSel];
    if (!ls.m_bDefined)
        PostAssertion("ASSERT() failed.");
    m_form.SetCheck(IDC_GB_CONNECTION_OPENS, ls.m_bOpens);
    m_form.SetEntries(IDC_GB_ALIGNMENT,
                      {"0 degrees", "15 degrees", "30 degrees", "45 degrees", "60 degrees", "Any Angle"});
    int iEntry = AlignmentEntryOfMaximum(ls.m_iAlignmentMax);
    if (iEntry < 0)
    {
        PostMsg(
            false,
            [&] {
                return "Unhandled gear angle else (" + FormatDouble(ls.m_iAlignmentMax, 1) +
                       wxString::FromUTF8("\xC2\xB0)");
            },
            "", POSTMSG_BETA, "", false);
        // Shows "30 degrees" in the list; the item's own angle is not changed here.
        iEntry = 2;
    }
    m_form.SetSelection(IDC_GB_ALIGNMENT, iEntry);
    m_form.SetEntries(IDC_GB_MAX_LINKS, {"1", "2", "3", "4"});
    // The entries start at 1 link, so a maximum of 3 selects index 2; a value outside 1 to 4
    // clears the selection.
    if (!m_form.SetSelection(IDC_GB_MAX_LINKS, ls.m_iMaxLinks - 1))
        PostAssertion("ASSERT() failed.");
}
