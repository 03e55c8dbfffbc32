// Item names, keywords, hints and the words naming the ropes attached to an item.
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "items/ItemDocument.h"
#include "items/RopeServices.h"
#include "items/Tool.h"

// Empty keywords leave the present ones in place, so an item can be renamed without losing them.
void CTool::SetNameAndKeywords(const wxString& sName, const wxString& sKeywords)
{
    m_sName = sName;
    if (!sKeywords.empty())
        SetKeywords(sKeywords);
}

// Longer text is cut to the limit without a report; keywords read from a record come through here
// as well.
void CTool::SetKeywords(const wxString& sKeywords) { m_sKeywords = sKeywords.Left(MAX_KEYWORDS_LENGTH); }

// Cuts from the first "(" to the last ")", so everything between two bracketed parts goes too.
// "Pulley (double) red" has its brackets at 7 and 14: eight characters go, and the two spaces left
// behind become one, giving "Pulley red". A name that starts with a bracket is kept whole, as the
// cut could leave nothing of it.
wxString CTool::GetShortName(bool bAsTyped) const
{
    wxString s = GetName(bAsTyped);
    if (!s.empty())
    {
        const int iOpen = s.Find('(');
        const int iClose = s.Find(')', true);
        if (iOpen > 0 && iOpen < iClose)
            s.Remove(iOpen, iClose - iOpen + 1);
    }
    s.Trim(true).Trim(false);
    s.Replace("  ", " ");
    return s;
}

wxString CTool::GetTypicalConnectors() const
{
    // Linkspot 0 alone decides the hint, whatever the item's other linkspots connect to.
    switch (m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo)
    {
    case LINKSPOT_CONNECTS_TO_ANYTHING: return wxString();
    case LINKSPOT_CONNECTS_TO_FIRE_HOSE: return " (e.g., a hose, nozzle, water spray, etc)";
    case LINKSPOT_CONNECTS_TO_INDUSTRIAL_GEAR: return " (i.e., other items, like pipe or walls)";
    case LINKSPOT_CONNECTS_TO_RIGGING_GEAR: return " (e.g., a knot or carabiner)";
    default:
        PostMsg(false, "Unhandled case (GetLinkspotLinksToEnum())", "An \"invalid case\" error occurred.",
                POSTMSG_ERROR, "", true);
        return wxString();
    }
}

wxString CTool::GetStatusBarTip() const
{
    wxString s;
    const wxString sName = GetShortName(true);
    if (m_bSelected && m_pDoc && m_pDoc->GetSelectedCount(true, false) > 1)
        s = "Click to drag the selected items. Right-click for menu.";
    else
    {
        // A locked item gets neither the select nor the drag sentence, only the one about the
        // menu.
        if (!m_bLocked)
        {
            if (m_bSelected)
            {
                s = wxString::Format("Click to drag the %s", sName);
                if (m_oLinkspots.GetLinkCount() > 0)
                    s += " (press Ctrl to drag the linked gear)";
                s += ".";
            }
            else
                s = wxString::Format("Click to select the %s.", sName);
        }
        s += wxString::Format(" Right-click for the %s menu.", sName);
    }
    const CFrameOptions* pOptions = GetFrameOptions();
    if (pOptions && pOptions->m_bShowDebugStatusbar)
        s += wxString::Format(" Tool #%d", m_pDoc ? m_pDoc->GetIndexFromID(m_lID, false, false) : -1);
    return s;
}

// Appends to sOut without clearing it and puts "/" before each word that follows other text, so
// what the caller passes in becomes part of the result. A chain and two round ropes added to an
// empty string give "Chain/Ropes".
wxString& CTool::GetRopeConnectionString(wxString& sOut)
{
    // Counted by kind, then named in this order.
    struct Kind
    {
        int iStyle;
        const char* pszWord;
        bool bPlural;
        int iCount;
    };
    Kind aKinds[] = {
        {ROPESTYLE_CHAIN, "Chain", true, 0},
        {ROPESTYLE_HOSE, "Hose", true, 0},
        {ROPESTYLE_ROUND, "Rope", true, 0},
        {ROPESTYLE_WEBBING, "Webbing", false, 0},
    };
    const CRopeServices* pRopes = GetRopeServices();
    const int iRopes = GetRopeCount(false);
    for (int i = 0; i < iRopes && i < MAX_ROPES_PER_TOOL; ++i)
    {
        CRope* pRope = GetRope(i);
        if (!pRope || !pRopes)
            continue;
        const int iStyle = pRopes->GetRopeStyle(pRope);
        bool bKnown = false;
        // A style missing from the table is reported and left out of the text; a new rope style
        // needs a row above.
        for (Kind& k : aKinds)
            if (k.iStyle == iStyle)
            {
                ++k.iCount;
                bKnown = true;
            }
        if (!bKnown)
            PostMsg(false, "Unhandled else", "Unhandled else", POSTMSG_BETA, "", false);
    }
    for (const Kind& k : aKinds)
    {
        if (k.iCount == 0)
            continue;
        if (!sOut.empty())
            sOut += "/";
        sOut += k.pszWord;
        if (k.bPlural && k.iCount > 1)
            sOut += "s";
    }
    return sOut;
}
