// Item IDs: the lowest free ID, renumbering and the check of stored IDs.
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "items/Tool.h"

#include <algorithm>
#include <climits>
#include <set>

int CToskerDoc::GetLowestUnusedToolID() const
{
    // The list never holds more than MAX_TOOL items, so the answer is found long before the end
    // of the int range; the report guards the loop all the same.
    for (int iCandidate = LOWEST_TOOL_ID; iCandidate < INT_MAX; ++iCandidate)
        if (std::none_of(vTools.begin(), vTools.end(), [iCandidate](const CTool* p) { return p->m_lID == iCandidate; }))
            return iCandidate;
    PostMsg(false, "Did not find the lowest tool ID", "Did not find the lowest tool ID", POSTMSG_BETA, "", false);
    return LOWEST_TOOL_ID;
}

void CToskerDoc::RenumberToolIDs()
{
    if (!m_bAutoArrange || vTools.empty())
        return;
    // Shared IDs make every reference ambiguous: renumbering one of the pair would move the
    // other's references with it.
    wxString sProblem;
    if (!AreToolIDsValid(&sProblem))
    {
        PostMsg(false, sProblem, sProblem, POSTMSG_RECORD_ONLY, "", false);
        return;
    }

    // The next ID visited is the smallest one above the ID just visited (its old value).
    const auto NextIDAbove = [this](int iBelow) {
        int iNext = INT_MAX;
        bool bFound = false;
        for (const CTool* p : vTools)
            if (p->m_lID > iBelow && p->m_lID <= iNext)
            {
                iNext = p->m_lID;
                bFound = true;
            }
        return bFound ? iNext : 0;
    };

    for (int iID = NextIDAbove(0); iID != 0; iID = NextIDAbove(iID))
    {
        CTool* pTool = GetToolFromID(iID);
        if (PostMsg(pTool != nullptr, "pTool is null", "pTool is null", POSTMSG_BETA, "", false))
            continue;
        const int iLowest = GetLowestUnusedToolID();
        if (iLowest >= iID)
            continue;
        pTool->m_lID = iLowest;
        for (CTool* p : vTools)
            p->ReplaceToolID(iID, iLowest);
    }
}

bool CToskerDoc::AreToolIDsValid(wxString* pProblem) const
{
    std::set<int> seen;
    for (const CTool* p : vTools)
    {
        wxString s;
        if (p->m_lID < 1 || p->m_lID > MAX_TOOL_ID)
            s = wxString::Format("Item ID %d is out of range.", p->m_lID);
        else if (!seen.insert(p->m_lID).second)
            s = wxString::Format("Item ID %d is used by more than one item.", p->m_lID);
        if (!s.empty())
        {
            if (pProblem)
                *pProblem = s;
            return false;
        }
    }
    return true;
}
