/*
 * Connects the properties pane to the selected items of the current document. An edit walks the
 * selection, changes the items, recalculates and relinks where needed, redraws the view and takes
 * one undo snapshot, and the pane is then filled again from the document. The walks use the
 * document's own selection cursor, so they save it and put it back. The frame's
 * m_bCalculatingForces holds off refreshes while forces are worked out, and the frame reaches its
 * pane through m_pPropertiesPane.
 */
#include "editing_ui/PropertiesPaneModel.h"

#include "app/GlobalAccessors.h"
#include "document/DocOpsServices.h"
#include "document/SelectionLinks.h"
#include "document/ToskerDoc.h"
#include "forces/CalcForces.h"
#include "foundation/FailureReport.h"
#include "items/ItemChanges.h"
#include "items/Tool.h"

#include <algorithm>
#include <iterator>
#include <map>

// Escape is tested first and so wins over Alt. F5 goes to the view, while F1 stays with the pane
// unless Alt is down.
PaneKeyAction ClassifyPaneKey(bool bEscape, int iFunctionKey, bool bAlt)
{
    if (bEscape)
        return PaneKeyAction::FocusView;
    if (iFunctionKey >= 2 && iFunctionKey <= 12)
        return PaneKeyAction::PassToView;
    return bAlt ? PaneKeyAction::PassToView : PaneKeyAction::Keep;
}

void RunPaneForceCalculation(CToskerDoc& doc, CMainFrame* pFrame)
{
    CCalcForces calc(&doc, false);
    if (pFrame)
        pFrame->m_bCalculatingForces = 1;
    calc.CalculateForces();
    if (pFrame)
    {
        // Cleared before the refresh, because UpdateProperties leaves the pane as it is while the
        // flag is set.
        pFrame->m_bCalculatingForces = 0;
        pFrame->RefreshPropertiesPane();
    }
}

CPropertiesPaneModel::CPropertiesPaneModel(CMainFrame* pFrame) : m_pFrame(pFrame)
{
    if (m_pFrame)
        m_pFrame->m_pPropertiesPane = this;
}

CPropertiesPaneModel::~CPropertiesPaneModel()
{
    // A frame already gone (the program's frame is unregistered before it is destroyed) is left
    // alone.
    if (m_pFrame && GetMainFrame() == m_pFrame && m_pFrame->m_pPropertiesPane == this)
        m_pFrame->m_pPropertiesPane = nullptr;
}

// The frame's active document wins; the last one shown serves when there is no frame or it has no
// document.
CToskerDoc* CPropertiesPaneModel::CurrentDoc() const
{
    if (m_pFrame && m_pFrame->GetActiveDocument())
        return m_pFrame->GetActiveDocument();
    return m_pDoc;
}

// Reads the flags directly, so unlike the edit walks it leaves the selection cursor alone.
int CPropertiesPaneModel::CountSelectedFlags() const
{
    const CToskerDoc* pDoc = CurrentDoc();
    int n = 0;
    if (pDoc)
        for (const CTool* p : pDoc->GetTools())
            n += p->m_bSelected ? 1 : 0;
    return n;
}

void CPropertiesPaneModel::UpdateProperties(CToskerDoc* pDoc)
{
    if (PostMsg(pDoc != nullptr, "pDoc is null.", "pDoc is null.", POSTMSG_BETA, "", true))
        return;
    // Remembered even when the return below skips the refresh, so CurrentDoc can fall back on it.
    m_pDoc = pDoc;
    // While the solver runs the pane keeps what it shows; the frame refreshes it afterwards.
    if (!m_pFrame || !m_pFrame->GetActiveView() || m_pFrame->m_bCalculatingForces)
        return;
    UpdatePropertiesView(m_view, *pDoc, m_pFrame);
    ShowView(m_view);
}

void CPropertiesPaneModel::Relink(const wxString& sOperation, bool* pbForceLinkChanged)
{
    CToskerDoc* pDoc = CurrentDoc();
    if (!pDoc)
        return;
    struct Links
    {
        int a[CTool::LINKSPOT_CHECKSUM_SIZE] = {};
        bool operator==(const Links& o) const { return std::equal(std::begin(a), std::end(a), std::begin(o.a)); }
    };
    // The links are noted before relinking and compared item by item afterwards, so the items used
    // as keys must outlive RelinkSelectedTools. A caller that passes null gets the relinking
    // without the comparison.
    std::map<const CTool*, Links> before;
    for (const CTool* p : pDoc->GetTools())
        if (p->m_bSelected && CToskerDoc::IsForceRelevantTool(p))
            p->GetLinkspotChecksumArray(before[p].a);
    RelinkSelectedTools(*pDoc, sOperation, nullptr);
    if (!pbForceLinkChanged)
        return;
    *pbForceLinkChanged = false;
    for (const auto& [p, links] : before)
    {
        Links now;
        p->GetLinkspotChecksumArray(now.a);
        *pbForceLinkChanged |= !(now == links);
    }
}

void CPropertiesPaneModel::OnPropertyChanged(const CPropertyEdit& edit)
{
    CToskerDoc* pDoc = CurrentDoc();
    // The id is checked here, before GetPropertyDef uses it.
    if (edit.m_id < 0 || edit.m_id >= PROP_COUNT || !pDoc)
        return;
    if (PostMsg(m_pFrame != nullptr, "pFrame is null.", "pFrame is null.", POSTMSG_BETA, "", true) ||
        PostMsg(m_pFrame->GetActiveView() != nullptr, "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return;
    m_pDoc = pDoc;
    // Read before the items change: it decides later whether there were results to recalculate.
    const bool bForcesWereCalculated = pDoc->m_bForcesCalculated;
    bool bRelink = false;
    bool bRecalculate = false;
    bool bForcesAffected = false;

    const PropKind kind = GetPropertyDef(edit.m_id).m_kind;
    if (kind == PropKind::Group || kind == PropKind::Info)
        return;
    // The empty text stands for items that differ: nothing was chosen.
    if (kind != PropKind::Colour && edit.m_sText.empty())
    {
        UpdateProperties(pDoc);
        return;
    }

    // The items' setters ask for their panes once, at the end; the pane is shown afresh below.
    CItemChangeBatch batch;
    batch.LeavePropertiesPaneToCaller();
    const int iUnits = m_pFrame->m_iForceDisplayUnits;
    const int iSavedCursor = pDoc->m_iCurrentSelectedIndex;
    pDoc->m_iCurrentSelectedIndex = -1;
    for (int k = pDoc->GetNextSelectedIndex(true, false); k >= 0; k = pDoc->GetNextSelectedIndex(true, false))
    {
        CTool* p = pDoc->GetTool(k);
        if (!p)
            continue;
        const CPropertyEditEffect effect = ApplyPropertyEdit(p, edit, iUnits);
        // Effects are collected over the selection, so if one of three items needs relinking,
        // Relink still runs once, after the loop.
        bRelink |= effect.m_bRelink;
        bRecalculate |= effect.m_bRecalculate;
        // A connected item that can have strength makes the edit count for the forces, whichever
        // property was changed.
        if (!p->IsUnconnected() && p->CanHaveStrength())
            bForcesAffected = true;
    }
    pDoc->m_iCurrentSelectedIndex = iSavedCursor;

    if (bForcesWereCalculated && bRecalculate)
    {
        // The one snapshot below covers the edit and the new forces.
        const int iUndo = m_pFrame->m_iUndoOption;
        // The option serves as a switch: 0 during the calculation, then the user's own value
        // again.
        m_pFrame->m_iUndoOption = 0;
        if (m_fnCalculateForces)
            m_fnCalculateForces(*pDoc);
        else
            RunPaneForceCalculation(*pDoc, m_pFrame);
        m_pFrame->m_iUndoOption = iUndo;
        // Fresh results already include the edit, so it no longer counts as affecting them.
        if (pDoc->m_bForcesCalculated)
            bForcesAffected = false;
    }
    if (bRelink)
        Relink(GetRelinkOperationText(edit.m_id), nullptr);
    GetDocOpsServices().InvalidateView();
    // Comes after the recalculation and relinking so that the snapshot covers both.
    pDoc->SaveUndoInfo(bForcesAffected, true);
    if (bForcesAffected)
        m_pFrame->RefreshPropertiesPane();
    UpdateProperties(pDoc);
}

// The two order commands exclude each other: with items selected, only the order not in use is
// enabled. The dialog needs exactly one item, the lock at least one.
bool CPropertiesPaneModel::IsCommandEnabled(int iCommand) const
{
    const int n = CountSelectedFlags();
    switch (iCommand)
    {
    case ID_PROPS_CATEGORIZED: return n > 0 && m_bAlphabetical;
    case ID_PROPS_ALPHABETICAL: return n > 0 && !m_bAlphabetical;
    case ID_PROPS_DIALOG: return n == 1;
    case ID_PROPS_LOCK: return n > 0;
    case ID_PROPS_DEFAULT_SIZE:
    case ID_PROPS_HELP: return true;
    default: return false;
    }
}

void CPropertiesPaneModel::OnCommand(int iCommand)
{
    switch (iCommand)
    {
    case ID_PROPS_CATEGORIZED:
    case ID_PROPS_ALPHABETICAL:
        m_bAlphabetical = iCommand == ID_PROPS_ALPHABETICAL;
        if (m_fnSetOrder)
            m_fnSetOrder(m_bAlphabetical);
        break;
    case ID_PROPS_DEFAULT_SIZE: OnToolbarDefault(); break;
    case ID_PROPS_DIALOG:
        // Repeats the rule of IsCommandEnabled, which OnCommand does not consult.
        if (CountSelectedFlags() != 1)
            PostAssertion("ASSERT() failed.");
        ShowPropertiesDialog();
        break;
    case ID_PROPS_LOCK: OnToolbarLock(); break;
    case ID_PROPS_HELP: OnToolbarHelp(); break;
    default: break;
    }
}

void CPropertiesPaneModel::OnToolbarDefault()
{
    CToskerDoc* pDoc = CurrentDoc();
    if (!pDoc)
        return;
    const int iSavedCursor = pDoc->m_iCurrentSelectedIndex;
    pDoc->m_iCurrentSelectedIndex = -1;
    for (int k = pDoc->GetNextSelectedIndex(true, false); k >= 0; k = pDoc->GetNextSelectedIndex(true, false))
        if (CTool* p = pDoc->GetTool(k))
            p->SetDefaultSizeAndRotation();
    // Put back before the view check, whose early return would otherwise leave the cursor moved.
    pDoc->m_iCurrentSelectedIndex = iSavedCursor;
    if (PostMsg(m_pFrame && m_pFrame->GetActiveView(), "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return;
    bool bForceLinkChanged = false;
    // New sizes and rotations can change what the items link to, and only a real change in the
    // links marks the forces as affected.
    Relink("Restoring defaults", &bForceLinkChanged);
    GetDocOpsServices().InvalidateView();
    pDoc->SaveUndoInfo(bForceLinkChanged, true);
    if (bForceLinkChanged)
        m_pFrame->RefreshPropertiesPane();
}

void CPropertiesPaneModel::OnToolbarLock()
{
    CToskerDoc* pDoc = CurrentDoc();
    if (PostMsg(pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true) ||
        PostMsg(m_pFrame && m_pFrame->GetActiveView(), "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return;
    pDoc->LockSelectedTools();
    GetDocOpsServices().InvalidateView();
    // A lock moves nothing and relinks nothing, so the forces are passed as unaffected.
    pDoc->SaveUndoInfo(false, true);
    UpdateProperties(pDoc);
}

// Opens the item's own help page when exactly one item is selected and it names one, otherwise the
// pane's page. Both ways out restore the cursor.
void CPropertiesPaneModel::OnToolbarHelp()
{
    CToskerDoc* pDoc = CurrentDoc();
    if (PostMsg(pDoc != nullptr, "m_pDoc is null.", "m_pDoc is null.", POSTMSG_BETA, "", true) ||
        PostMsg(m_pFrame && m_pFrame->GetActiveView(), "m_pView is null.", "m_pView is null.", POSTMSG_BETA, "", true))
        return;
    const int iSavedCursor = pDoc->m_iCurrentSelectedIndex;
    if (CountSelectedFlags() == 1)
    {
        pDoc->m_iCurrentSelectedIndex = -1;
        const int k = pDoc->GetNextSelectedIndex(true, false);
        const CTool* p = k >= 0 ? pDoc->GetTool(k) : nullptr;
        if (p && !p->m_sHelpURL.empty())
        {
            ShowHelpPage(p->m_sHelpURL);
            pDoc->m_iCurrentSelectedIndex = iSavedCursor;
            return;
        }
    }
    ShowHelpPage("properties_pane.php");
    pDoc->m_iCurrentSelectedIndex = iSavedCursor;
}

// Reports the optional hooks by name and whether they are set; a new hook has to be added here by
// hand to be seen.
void CPropertiesPaneModel::ForEachHook(
    const std::function<void(const char* sName, bool bSet, bool bStandIn)>& fn) const
{
    fn("m_fnSetOrder", static_cast<bool>(m_fnSetOrder), false);
    fn("m_fnCalculateForces", static_cast<bool>(m_fnCalculateForces), false);
}
