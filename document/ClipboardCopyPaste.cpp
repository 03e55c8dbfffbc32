// Copy and paste in the clipboard format: four header records, then per item a type-id record
// and the item's own record. Each record of text is 15 UTF-16LE units, padded with spaces.
//
// The block comes from outside (another process, a snippet file), so a paste reads and checks
// all of it into fresh items before the document is touched: a block that ends early or holds a
// bad record pastes nothing and leaves the document as it was.
#include "document/DocOpsServices.h"
#include "document/GearClipboard.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/Stopwatch.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/FrameRequests.h"
#include "items/ItemChanges.h"
#include "items/ItemView.h"
#include "items/Tool.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace {
constexpr int RECORD_UNITS = 15;
constexpr int RECORD_BYTES = RECORD_UNITS * 2;
// The zoom of the view a block was copied at lies within the view's own range, 20 % to 800 %.
constexpr double MIN_CLIPBOARD_ZOOM = 0.2;
constexpr double MAX_CLIPBOARD_ZOOM = 8.0;

void WriteRecord(CArchive& ar, const wxString& sText)
{
    std::u16string units = ToUtf16(sText.Left(RECORD_UNITS));
    units.resize(RECORD_UNITS, u' ');
    for (char16_t u : units)
        ar.WriteWord(static_cast<std::uint16_t>(u));
}

wxString ReadRecord(CArchive& ar)
{
    std::u16string units(RECORD_UNITS, u'\0');
    for (char16_t& u : units)
        u = static_cast<char16_t>(ar.ReadWord());
    const auto end = units.find(u'\0');
    if (end != std::u16string::npos)
        units.resize(end);
    return FromUtf16(units);
}

// The value of a "key=value" record, or false when the key or the sign is missing.
bool RecordValue(const wxString& sRecord, const wxString& sKey, wxString* pValue)
{
    if (!sRecord.StartsWith(sKey + "="))
        return false;
    *pValue = sRecord.Mid(sKey.length() + 1).Trim(true).Trim(false);
    return true;
}

bool ParseInt(const wxString& s, int* pValue)
{
    long n = 0;
    if (!s.ToLong(&n) || n < INT_MIN || n > INT_MAX)
        return false;
    *pValue = static_cast<int>(n);
    return true;
}

double ViewZoom()
{
    const CItemView* pView = GetActiveItemView();
    return pView && pView->m_oScaling.m_dZoomScaling > 0.0 ? pView->m_oScaling.m_dZoomScaling : 1.0;
}

// Every ID an item names: its rope slots, its links and, for a rope, its places.
template <class Visit>
void ForEachReference(CTool* pTool, Visit visit)
{
    for (int& id : pTool->m_alRopedTo)
        if (id != 0)
            visit(id);
    for (CLinkspot& ls : pTool->m_oLinkspots.m_aLinkspot)
        for (int k = 0; k < ls.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT; ++k)
            if (ls.m_aLink[k].m_iToolID != 0)
                visit(ls.m_aLink[k].m_iToolID);
    if (auto* pRope = dynamic_cast<CRope*>(pTool))
        for (int k = 0; k < pRope->m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
            if (pRope->m_aRopeConnection[k].m_lToolID != 0)
                visit(pRope->m_aRopeConnection[k].m_lToolID);
}

// Long loops show per-item progress only once the projected total passes two seconds.
bool IsSlowProcess(int k, int n, int iElapsedMs)
{
    return k != 0 && n != 0 && iElapsedMs / (static_cast<double>(k) / n) > 2000.0;
}

// Shows the wait cursor and "<what> (k of n)" once a loop over items is found slow.
class CSlowLoop
{
public:
    explicit CSlowLoop(const char* pszWhat) : m_pszWhat(pszWhat) { m_timer.Start(); }
    ~CSlowLoop()
    {
        if (m_bSlow)
            EndWaitCursor();
    }
    CSlowLoop(const CSlowLoop&) = delete;
    CSlowLoop& operator=(const CSlowLoop&) = delete;
    void Step(int k, int n)
    {
        if (!m_bSlow && IsSlowProcess(k, n, m_timer.GetElapsed()))
        {
            m_bSlow = true;
            BeginWaitCursor();
        }
        if (m_bSlow)
            GetFrameRequests().SetStatusBarText(wxString::Format("%s (%d of %d)", m_pszWhat, k, n), true, false,
                                                wxString(), false);
    }

private:
    const char* m_pszWhat;
    CTimer m_timer;
    bool m_bSlow = false;
};

struct ParsedBlock
{
    int iCount = 0;
    double dZoom = 1.0;
    bool bAuto = true;
    std::vector<std::unique_ptr<CTool>> items;
    wxString sError;
};

// The rope tails a paste adds besides the block's items: a rope whose end item is not in the
// block gets a new tail there.
int TailsThePasteAdds(const ParsedBlock& parsed)
{
    std::set<int> ids;
    for (const auto& pTool : parsed.items)
        ids.insert(pTool->m_lID);
    int n = 0;
    for (const auto& pTool : parsed.items)
        if (const auto* pRope = dynamic_cast<const CRope*>(pTool.get()))
        {
            const int iLast = std::min(pRope->m_iToolsOnRope, MAX_TOOLS_ON_ROPE) - 1;
            if (iLast < 0)
                continue;
            n += ids.count(pRope->m_aRopeConnection[0].m_lToolID) == 0;
            if (iLast > 0)
                n += ids.count(pRope->m_aRopeConnection[iLast].m_lToolID) == 0;
        }
    return n;
}

// Reads the whole block into fresh items made for pDoc; false with sError on the first fault.
bool ParseBlock(CToskerDoc& doc, const std::vector<unsigned char>& block, ParsedBlock* pOut)
{
    CMemFile file(block.data(), block.size());
    CArchive ar(&file, CArchive::load, 4096);
    ar.m_pDocument = &doc;
    wxString sValue;
    try
    {
        double dVersion = 0.0;
        if (!RecordValue(ReadRecord(ar), "Ve", &sValue) || !ParseDouble(sValue, dVersion))
        {
            pOut->sError = "Clipboard version or equals sign are missing";
            return false;
        }
        if (dVersion != CURRENT_FILE_VERSION)
        {
            pOut->sError = "The data on the clipboard is from a different version of Kelvane.";
            return false;
        }
        if (!RecordValue(ReadRecord(ar), "Nm", &sValue) || !ParseInt(sValue, &pOut->iCount))
        {
            pOut->sError = "Clipboard count or equals sign are missing";
            return false;
        }
        if (pOut->iCount < 1 || pOut->iCount > MAX_TOOL)
        {
            pOut->sError = "iPastingCount is out of range.";
            return false;
        }
        if (!RecordValue(ReadRecord(ar), "Zm", &sValue) || !ParseDouble(sValue, pOut->dZoom))
        {
            pOut->sError = "Clipboard zooming or equals sign are missing";
            return false;
        }
        if (!std::isfinite(pOut->dZoom) || pOut->dZoom < MIN_CLIPBOARD_ZOOM || pOut->dZoom > MAX_CLIPBOARD_ZOOM)
        {
            pOut->sError = "Clipboard zooming is invalid";
            return false;
        }
        if (!RecordValue(ReadRecord(ar), "Auto", &sValue) || (sValue != "Y" && sValue != "N"))
        {
            pOut->sError = "Clipboard auto-scaling value is invalid";
            return false;
        }
        pOut->bAuto = sValue == "Y";

        const double dHeld = doc.m_dFileVersionBeingRead;
        doc.m_dFileVersionBeingRead = dVersion;
        ar.SetVersionBeingRead(dVersion);
        std::vector<int> oldIDs;
        CSlowLoop progress("Pasting");
        for (int k = 0; k < pOut->iCount; ++k)
        {
            progress.Step(k, pOut->iCount);
            GetFrameRequests().UpdateMemoryStatus();
            int iType = 0;
            if (!RecordValue(ReadRecord(ar), "ID", &sValue) || !ParseInt(sValue, &iType))
            {
                pOut->sError = "Missing ID=";
                break;
            }
            bool bOld = false;
            std::unique_ptr<CTool> pTool = doc.CreateToolFromBitmapID(iType, &bOld);
            if (!pTool)
            {
                pOut->sError = "pTool is null.";
                break;
            }
            if (!pTool->Serialize(ar) || pTool->m_bSerializationError)
            {
                pOut->sError = "Serialization error";
                break;
            }
            // References could not tell two items of one ID apart.
            if (pTool->m_lID < 1 || pTool->m_lID > MAX_TOOL_ID ||
                std::find(oldIDs.begin(), oldIDs.end(), pTool->m_lID) != oldIDs.end())
            {
                pOut->sError = wxString::Format("Invalid item ID %d", pTool->m_lID);
                break;
            }
            oldIDs.push_back(pTool->m_lID);
            pOut->items.push_back(std::move(pTool));
        }
        doc.m_dFileVersionBeingRead = dHeld;
        return pOut->sError.empty();
    }
    catch (const CArchiveException&)
    {
        pOut->sError = "The data on the clipboard ends too early.";
        return false;
    }
}

void ReportPasteFailure(const wxString& sError, const CHere& here = CHere())
{
    wxString s = sError.empty() ? wxString("Unknown error pasting") : sError;
    s += wxString::Format(" (called by %s)", here.Function());
    PostMsg(false, s, "Error pasting from the clipboard.", POSTMSG_ERROR, "", true);
}

// New IDs above every ID in the document; the map is the one way references are rewritten.
std::map<int, int> NewIDsFor(const CToskerDoc& doc, const ParsedBlock& parsed, int* piNextID)
{
    int iNextID = LOWEST_TOOL_ID;
    for (const CTool* pTool : doc.GetTools())
        iNextID = std::max(iNextID, pTool->m_lID);
    std::map<int, int> newFromOld;
    for (const auto& pTool : parsed.items)
        newFromOld[pTool->m_lID] = ++iNextID;
    *piNextID = iNextID;
    return newFromOld;
}

// The parsed items join the document under their new IDs, selected in place of the selection.
std::vector<CTool*> AddPastedItems(CToskerDoc& doc, ParsedBlock& parsed, std::map<int, int>& newFromOld)
{
    doc.SelectAllTools(false, false);
    std::vector<CTool*> pasted;
    for (auto& pTool : parsed.items)
    {
        CTool* p = pTool.get();
        const int iOld = p->m_lID;
        p->m_lID = newFromOld[iOld];
        if (doc.AddTool(pTool, false) < 0)
            break;   // cannot happen: the count was checked against the room left
        p->RefreshGeometry(true);
        p->m_bSelected = false;
        p->SetSelected(true);
        pasted.push_back(p);
    }

    return pasted;
}

// References to items that were not copied go: while the pasted items hold their old IDs a
// reference is kept only when a selected (that is, pasted) item holds the ID it names.
void RewritePastedReferences(CToskerDoc& doc, std::vector<CTool*>& pasted, std::map<int, int>& newFromOld, int iNextID)
{
    for (CTool* p : pasted)
        for (const auto& [iOld, iNew] : newFromOld)
            if (p->m_lID == iNew)
            {
                p->m_lID = iOld;
                break;
            }
    const std::vector<CTool*> beforeRepair = doc.GetTools();
    for (CTool* p : pasted)
        p->DeleteInvalidToolIDs(&doc, true, false);
    // A rope whose end was not in the block leaves a new tail there. The tail was numbered while
    // the pasted items held their old IDs, so its ID may be one reserved for a pasted item; it
    // joins the pasted items with an ID above all of theirs.
    for (CTool* p : doc.GetTools())
        if (std::find(beforeRepair.begin(), beforeRepair.end(), p) == beforeRepair.end())
        {
            newFromOld[p->m_lID] = ++iNextID;
            pasted.push_back(p);
        }
    for (CTool* p : pasted)
        p->m_lID = newFromOld[p->m_lID];
    for (CTool* p : pasted)
        ForEachReference(p, [&](int& id) {
            const auto it = newFromOld.find(id);
            id = it != newFromOld.end() ? it->second : 0;
        });
    // Ropes find their items again from the rewritten IDs.
    for (CTool* p : pasted)
        if (p->IsRope())
            p->DeleteInvalidToolIDs(&doc, true, false);
}

// Placement: the block's top-left on pt, or its centre on the visible centre; then a cascade off
// identical items pasted before.
void PlacePastedItems(CToskerDoc& doc, CPoint pt, const std::vector<CTool*>& pasted)
{
    CRect r;
    if (!doc.GetRectExtremes(&r, {.bWorkspaceUnits = true, .bSelectedOnly = true}, nullptr))
    {
        const wxString s = wxString::Format("GetRectExtremes() failed when pasting. %d tools and %d selected.",
                                            doc.CountTools(false, false), doc.GetSelectedCount(false, false));
        PostMsg(false, s, "", POSTMSG_BETA, "", false);
        r.SetRectEmpty();
    }
    CPoint target = pt;
    CPoint ref(r.left, r.top);
    if (pt.x == -1 && pt.y == -1)
    {
        target = CPoint(WORKSPACE_SIZE / 2, WORKSPACE_SIZE / 2);
        if (const CItemView* pView = GetActiveItemView())
            pView->GetVisibleCenter(&target);
        ref = CPoint(r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2);
    }
    while (target.x > 5 && target.x + (r.right - ref.x) > WORKSPACE_SIZE - 5)
        --target.x;
    while (target.y > 5 && target.y + (r.bottom - ref.y) > WORKSPACE_SIZE - 5)
        --target.y;
    int dx = target.x - ref.x;
    int dy = target.y - ref.y;
    if (std::abs(dx) <= 3)
        dx = 0;
    if (std::abs(dy) <= 3)
        dy = 0;
    bool bInside = doc.MoveSelectedTools(dx, dy);

    // Cascade off identical items pasted before.
    const int iStep = r.bottom - ref.y < 20 ? CToskerMath::RoundToInt((r.bottom - ref.y) * 1.2) : 20;
    int iFailed = 0;
    while (iStep > 0 && doc.AllSelectedGearOverlaps() && iFailed < 10)
    {
        if (bInside)
        {
            bInside = doc.MoveSelectedTools(iStep, iStep);
            continue;
        }
        ++iFailed;
        const CTool* pRefTool = pasted.front();
        if (const auto* pRope = dynamic_cast<const CRope*>(pRefTool))
        {
            const int i =
                pRope->m_iToolsOnRope > 0 ? doc.GetIndexFromID(pRope->m_aRopeConnection[0].m_lToolID, false, true) : -1;
            if (i < 0)
                break;
            pRefTool = doc.GetTools()[i];
        }
        bInside = doc.MoveSelectedTools(static_cast<int>(target.x + 2 * iFailed * iStep - pRefTool->m_ptPosition.m_dX),
                                        static_cast<int>(target.y - pRefTool->m_ptPosition.m_dY));
    }
}

// Off the visible part: centre the view on the pasted items at the current zoom.
void CenterViewOnPastedItems(CToskerDoc& doc)
{
    if (const CItemView* pView = GetActiveItemView(); pView && pView->m_oScaling.m_dZoomScaling > 0.0)
    {
        CRect pastedRect;
        doc.GetRectExtremes(&pastedRect, {.bWorkspaceUnits = true, .bSelectedOnly = true}, nullptr);
        CRect client;
        pView->GetClientRect(&client);
        const CScaling& s = pView->m_oScaling;
        const CRect visible(CToskerMath::RoundToInt(s.GetVirtualDoubleFromClient_X(client.left)),
                            CToskerMath::RoundToInt(s.GetVirtualDoubleFromClient_Y(client.top)),
                            CToskerMath::RoundToInt(s.GetVirtualDoubleFromClient_X(client.right)),
                            CToskerMath::RoundToInt(s.GetVirtualDoubleFromClient_Y(client.bottom)));
        CRect meet;
        if (!meet.IntersectRect(pastedRect, visible))
            GetDocOpsServices().CenterOnRect(pastedRect);
    }
}
}

std::vector<unsigned char> CToskerDoc::BuildClipboardBlock(bool* pbFailed)
{
    if (pbFailed)
        *pbFailed = false;
    const int n = GetSelectedCount(false, false);
    if (n == 0)
        return {};
    CMemFile file(4096);
    CArchive ar(&file, CArchive::store, 4096);
    ar.m_pDocument = this;
    try
    {
        WriteRecord(ar, wxString::Format("Ve=%s", FormatDouble(CURRENT_FILE_VERSION, 3)));
        WriteRecord(ar, wxString::Format("Nm=%d", n));
        WriteRecord(ar, wxString::Format("Zm=%s", FormatDouble(m_dClipboardZoom > 0.0 ? m_dClipboardZoom : ViewZoom(), 2)));
        WriteRecord(ar, wxString::Format("Auto=%s", m_bAutoArrange || n < 2 ? "Y" : "N"));
        CSlowLoop progress("Copying");
        int k = 0;
        for (CTool* pTool = GetFirstSelectedTool(false, false); pTool; pTool = GetNextSelectedTool(false, false))
        {
            GetFrameRequests().UpdateMemoryStatus();
            progress.Step(k++, n);
            WriteRecord(ar, wxString::Format("ID=%d", pTool->m_iBuiltInIconImageResourceID));
            if (!pTool->Serialize(ar) && pbFailed)
                *pbFailed = true;
        }
        ar.Close();
    }
    catch (const CArchiveException&)
    {
        if (pbFailed)
            *pbFailed = true;
    }
    return file.Detach();
}

CPoint CToskerDoc::CopySelectedGearToClipboard()
{
    for (CTool* pTool : vTools)
        pTool->m_pDoc = this;
    const bool bCompleted = CompleteRopeSelection(true);
    CPoint pt(INT_MAX, INT_MAX);
    if (GetSelectedCount(true, false) > 0)
    {
        bool bFailed = false;
        const std::vector<unsigned char> block = BuildClipboardBlock(&bFailed);
        for (const CTool* pTool : vTools)
            if (pTool->m_bSelected && !pTool->IsRope())
            {
                const CPoint p = pTool->m_ptPosition.GetPoint();
                pt.x = std::min(pt.x, p.x);
                pt.y = std::min(pt.y, p.y);
            }
        if (bFailed || block.empty() || !GetGearClipboard().SetGearData(block))
        {
            const wxString s = bFailed ? wxString("Error copying to the clipboard (an item could not be written).")
                                       : wxString("Error copying to the clipboard.");
            PostMsg(false, s, s, POSTMSG_ERROR, "", true);
        }
    }
    if (bCompleted)
    {
        GetDocOpsServices().InvalidateView();
        SaveUndoInfo(false, true);
    }
    if (pt.x == INT_MAX || pt.y == INT_MAX)
        pt = CPoint(-1, -1);
    return pt;
}

void CToskerDoc::PasteFromClipboard(CPoint pt, const CHere& here)
{
    CGearClipboard& clipboard = GetGearClipboard();
    std::vector<unsigned char> block;
    if (!clipboard.IsGearDataAvailable())
    {
        ReportPasteFailure("IsDataAvailable() failed", here);
        return;
    }
    if (!clipboard.GetGearData(&block))
    {
        ReportPasteFailure("GetGearData() failed", here);
        return;
    }
    PasteBlock(block, pt, here);
}

bool CToskerDoc::PasteBlock(const std::vector<unsigned char>& block, CPoint pt, const CHere& here)
{
    const int iCursorCount = GetWaitCursorCount();
    ParsedBlock parsed;
    if (!ParseBlock(*this, block, &parsed))
    {
        ReportPasteFailure(parsed.sError, here);
        return false;
    }
    const int n = static_cast<int>(parsed.items.size());
    // A paste that cannot fit whole is refused before anything changes.
    if (CountTools(true, false) + n + TailsThePasteAdds(parsed) > MAX_TOOL)
    {
        GetFrameRequests().ShowMaximumItemsHelp(
            "The maximum number of items has been added to the workspace.\n\nAdditional items cannot be added.");
        return false;
    }
    if (m_bAutoArrange && !parsed.bAuto &&
        KvMessageBox("Do you want to retain the custom drawing order of the gear you are inserting?",
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
        SetAutoArrange(false);

    // The pasted items' panes are refreshed once, after the whole paste.
    CItemChangeBatch batch;
    int iNextID = 0;
    std::map<int, int> newFromOld = NewIDsFor(*this, parsed, &iNextID);
    std::vector<CTool*> pasted = AddPastedItems(*this, parsed, newFromOld);
    RewritePastedReferences(*this, pasted, newFromOld, iNextID);
    PlacePastedItems(*this, pt, pasted);
    CenterViewOnPastedItems(*this);

    const double dRatio = ViewZoom() / parsed.dZoom;
    for (CTool* p : pasted)
        if (auto* pRope = dynamic_cast<CRope*>(p))
            pRope->ScaleBenders(dRatio);

    SaveUndoInfo(false, true);
    AutoSortTools({.bRefreshSelectionPane = true});
    GetDocOpsServices().InvalidateView();
    SetModifiedFlag(true);
    CItemChangeBatch::RefreshPropertiesPane();
    if (GetWaitCursorCount() != iCursorCount)
        PostAssertion("ASSERT() failed.");
    return true;
}
