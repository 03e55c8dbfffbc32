// The dump of a system at the end of a debug run: every rope with its places and tensions, then
// every item with its ropes, segment angles and links.
#include "forces/CalcForces.h"

#include "document/ToskerDoc.h"
#include "forces/SolverDebugWriter.h"
#include "forces/SolverRopeAccess.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/TextFile.h"
#include "items/Tool.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Writes one debug report of the system in two parts that share the same output file. DumpSystem
// first gathers the document indices of the ropes that are not hoses and hands them to DumpRopes.
// It then walks the items in document order and passes those that show forces to DumpItemRopes and
// DumpItemLinks. Ropes and items refer to each other by ID, and the document turns an ID into the
// index printed as "tool #". That number is what matches an entry of one part with an entry of the
// other.
const wxString kDegree = wxString::FromUTF8("\xC2\xB0");

// Null gives false, so the result of GetTool can be passed in untested, and DumpRopes can rely on
// its list holding no null items.
bool IsDumpedRope(const CTool* pTool) { return pTool && pTool->IsRope() && !pTool->IsHose(); }

// The item at a place of the rope and its index in the document, or null and -1.
CTool* PlaceTool(const CToskerDoc& doc, const CRope* pRope, int iPlace, int* piIndex)
{
    *piIndex = doc.GetIndexFromID(pRope->m_aRopeConnection[iPlace].m_lToolID, false, false);
    // The index is set before the lookup, so a caller can still print it beside an empty name when
    // the ID is not found. iPlace must be a valid place; the caller limits it.
    return *piIndex >= 0 ? doc.GetTool(*piIndex) : nullptr;
}

wxString NameOf(const CTool* pTool) { return pTool ? pTool->GetName(true) : wxString(); }

// The second figure is the distance from straight down (180). For example, 150 gives "150.00000°
// (30.00000°) (Down)" and 300 gives "300.00000° (120.00000°) (Up)".
wxString AngleText(double a)
{
    return wxString::Format("%0.5f", a) + kDegree + " (" + wxString::Format("%0.5f", std::fabs(180 - a)) + kDegree +
           ") (" + solverdebug::UpOrDown(a) + ")";
}

// Each rope with the items at its places and the tension of each segment.
void DumpRopes(CCalcDebugFile& out, const CToskerDoc& doc, const std::vector<int>& aiRopes, const wxString& sSeparator)
{
    const int nRopes = static_cast<int>(aiRopes.size());
    if (nRopes == 0)
        out.AddLine("  There are not any ropes");
    // j numbers the ropes within this list, while aiRopes[j] is the document index. With the list
    // {4, 9} the second entry reads "Rope #1 (which is tool #9)".
    for (int j = 0; j < nRopes; ++j)
    {
        const CTool* pItem = doc.GetTool(aiRopes[j]);
        out.AddLine(wxString::Format("  Rope #%d (which is tool #%d):", j, aiRopes[j]));
        out.AddLine(wxString::Format("    The rope type is \"%s\"", pItem->GetName(true)));
        if (const CRope* pRope = dynamic_cast<const CRope*>(pItem))
        {
            // The loop stops at MAX_TOOLS_ON_ROPE even when the rope's own count is larger; the
            // line below prints the count as stored.
            const int nPlaces = std::min(pRope->m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
            out.AddLine(wxString::Format("    There are %d tools (%d segments) on this rope", pRope->m_iToolsOnRope,
                                         pRope->m_iToolsOnRope - 1));
            for (int m = 0; m < nPlaces; ++m)
            {
                int iIndex = -1;
                const CTool* pAt = PlaceTool(doc, pRope, m, &iIndex);
                // Segment m runs from place m to place m + 1, and its tension is kept at place m.
                // Three places therefore give segments 0 and 1, and place 2 only ends the rope.
                if (m + 1 < nPlaces)
                {
                    out.AddLine(wxString::Format("    Segment #%d:", m));
                    out.AddLine(wxString::Format("      Starts with a %s (tool #%d)", NameOf(pAt), iIndex));
                    out.AddLine(wxString::Format("        Net tension of seg %d is %0.8f", m,
                                                 pRope->m_aRopeConnection[m].m_dTension));
                }
                else
                    out.AddLine(wxString::Format("      Ends with a %s (tool #%d)", NameOf(pAt), iIndex));
            }
        }
        if (j + 1 < nRopes)
            out.AddLine(sSeparator);
    }
}

// The ropes of one item: the angles of the segments at each of its places, and the tensions
// above and below it.
void DumpItemRopes(CCalcDebugFile& out, const CToskerDoc& doc, CTool* pTool)
{
    const int nOwnRopes = pTool->GetRopeCount(true);
    out.AddLine("        Rope Connections:");
    out.AddLine(wxString::Format("          Connected to %d rope%s", nOwnRopes, CHelpers::GetPluralS(nOwnRopes)));
    int r = 0;
    for (int iSlot = 0; iSlot < MAX_ROPES_PER_TOOL; ++iSlot)
    {
        // An ID of 0 marks an empty slot. The loop goes on past it, so used slots need not be next
        // to each other.
        if (pTool->m_alRopedTo[iSlot] == 0)
            continue;
        const int iRopeIndex = doc.GetIndexFromID(pTool->m_alRopedTo[iSlot], false, false);
        CRope* pRope = iRopeIndex >= 0 ? dynamic_cast<CRope*>(doc.GetTool(iRopeIndex)) : nullptr;
        // Hoses, items that are not ropes and IDs that lead nowhere are passed over before r is
        // raised.
        if (!pRope || pRope->IsHose())
            continue;
        // r starts again at 0 for each item, so this "Rope #" is not the number used in the rope
        // dump. Match the two by the tool number.
        out.AddLine(wxString::Format("            Rope #%d (which is tool #%d):", r++, iRopeIndex));
        const int nPlaces = std::min(pRope->m_iToolsOnRope, MAX_TOOLS_ON_ROPE);
        // One item can sit at several places of the same rope, so each round looks for one more of
        // them.
        for (int k = 0; k < nOwnRopes; ++k)
        {
            // The k-th place of this item on the rope.
            int e = -1;
            // seen rises only at places that hold this item, because && stops at the ID test
            // elsewhere. With the item at places 1 and 3, k = 0 finds 1, k = 1 finds 3 and k = 2
            // finds none, which leaves e at -1.
            for (int m = 0, seen = 0; m < nPlaces; ++m)
                if (pRope->m_aRopeConnection[m].m_lToolID == pTool->m_lID && seen++ == k)
                {
                    e = m;
                    break;
                }
            if (e < 0)
                continue;
            // The first place has no segment before it and the last has none after it, so an end
            // of the rope gets one line and a place between gets two.
            if (e >= 1)
                out.AddLine(wxString::Format("              From seg %d at ", e - 1) +
                            AngleText(solver::SegmentAngle(pRope, e - 1, false)));
            if (e + 1 < nPlaces)
                out.AddLine(wxString::Format("              To seg %d at ", e) +
                            AngleText(solver::SegmentAngle(pRope, e, true)));
        }
    }
    int iUp = 0;
    int iDown = 0;
    pTool->GetRopeSegmentCount(&iUp, &iDown);
    out.AddLine(wxString::Format("          %d segments above, %d below", iUp, iDown));
    out.AddLine(wxString::Format("          Total rope tension above is %0.8f",
                                 pTool->GetRopeForce(FORCE_UP, nullptr, nullptr, nullptr)));
    out.AddLine(wxString::Format("            Total rope tension below is %0.8f",
                                 pTool->GetRopeForce(FORCE_DOWN, nullptr, nullptr, nullptr)));
}

// The links of one item, each linkspot with the items linked there.
void DumpItemLinks(CCalcDebugFile& out, CTool* pTool)
{
    int nLinks = 0;
    for (const CLinkspot& ls : pTool->m_oLinkspots.m_aLinkspot)
        nLinks += ls.m_iLinkCount;
    out.AddLine("        Tool Connections:");
    out.AddLine(wxString::Format("          Connected to %d tool(s)", nLinks));
    // An item without links gets no linkspot lines at all, not even those for unused spots.
    for (int l = 0; nLinks > 0 && l < MAX_LINKSPOTS_PER_TOOL; ++l)
    {
        const CLinkspot& ls = pTool->m_oLinkspots.m_aLinkspot[l];
        if (!ls.m_bDefined)
        {
            out.AddLine(wxString::Format("          Linkspot #%d is not used by this tool", l));
            continue;
        }
        out.AddLine(wxString::Format("          Linkspot #%d is linked to %d tool(s)", l, ls.m_iLinkCount));
        for (int j = 0; j < ls.m_iLinkCount && j < MAX_LINKS_PER_LINKSPOT; ++j)
        {
            const CTool* pLinked = pTool->GetLinkedTool(l, j);
            if (!pLinked)
                continue;
            out.AddLine(wxString::Format("            Single-Link #%d is a \"%s\"", j, pLinked->GetName(true)));
            out.AddLine("              Located at " + AngleText(pTool->GetAngleToLinkedTool(l, j, nullptr, nullptr)));
            out.AddLine(wxString::Format("              Link V force is %0.8f", ls.m_aLink[j].m_dForceV));
        }
    }
}

}   // namespace

void CCalcForces::DumpSystem()
{
    // The debug file is used below without a test of its own, so IsDebugLineWanted must not answer
    // true when there is none.
    if (!IsDebugLineWanted() || !m_pDoc)
        return;
    CCalcDebugFile& out = *m_pDebugFile;
    const CToskerDoc& doc = *m_pDoc;
    const wxString sSeparator('-', DEBUG_RULE_LENGTH);

    std::vector<int> aiRopes;
    for (int i = 0; i < doc.GetToolCount(); ++i)
        if (IsDumpedRope(doc.GetTool(i)))
            aiRopes.push_back(i);
    const int nRopes = static_cast<int>(aiRopes.size());

    WriteDebugHeading("SYSTEM DUMP", 0, '*');
    out.AddLine(wxString::Format("There are %d pieces of gear (i.e. \"tools\").", doc.GetToolCount()));
    out.AddLine(
        wxString::Format("There %s %d rope%s.", CHelpers::GetIsOrAre(nRopes), nRopes, CHelpers::GetPluralS(nRopes)));

    WriteDebugHeading("ROPE DUMP", 2, '=');
    DumpRopes(out, doc, aiRopes, sSeparator);

    WriteDebugHeading("TOOL DUMP", 2, '=');
    for (int i = 0; i < doc.GetToolCount(); ++i)
    {
        CTool* pTool = doc.GetTool(i);
        if (!pTool)
            continue;
        // Ropes and links are followed by ID, so an ID that leads to another index would put wrong
        // tool numbers in the dump.
        if (doc.GetIndexFromID(pTool->m_lID, false, false) != i)
            PostAssertion("ASSERT() failed.");
        out.AddLine(wxString::Format("  Tool #%d:", i));
        out.AddLine(wxString::Format("    The tool type is \"%s\"", pTool->GetName(true)));
        if (pTool->IsRopeFamily())
        {
            out.AddLine(wxString::Format("      Skipping %s (already displayed above)", pTool->GetName(true)));
            out.AddLine(sSeparator);
            continue;
        }
        // Locked items and those without ropes or suitable linkspots stop here, before any weight,
        // tension or link is printed.
        if (!solverdebug::ShowsForces(pTool))
        {
            out.AddLine("      This tool does not support forces.");
            continue;
        }
        out.AddLine(
            wxString::Format("    The %s is %san anchor", pTool->GetShortName(true), pTool->m_bIsAnchor ? "" : "not "));
        out.AddLine(wxString::Format("      It weighs %0.8f", pTool->m_dWeight));

        DumpItemRopes(out, doc, pTool);
        DumpItemLinks(out, pTool);
        out.AddLine("  " + sSeparator);
    }
}
