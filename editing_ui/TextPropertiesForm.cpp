// The Text Properties dialog's checks, placement and the writing of its text.
#include "editing_ui/TextPropertiesForm.h"

#include "app/MainFrame.h"
#include "document/DocOpsServices.h"
#include "document/ToskerDoc.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Text.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <algorithm>

namespace {
const wxString kSection = "Settings";
}

wxString CTextPropertiesForm::CheckText(const wxString& sText)
{
    // Exactly 1500 characters pass; 1520 give a message that says 20 too many.
    const int n = static_cast<int>(sText.length());
    if (n <= MAX_TEXT)
        return wxString();
    return wxString::Format("The text cannot exceed %d characters (it is %d characters too long).", MAX_TEXT,
                            n - MAX_TEXT);
}

CRect CTextPropertiesForm::PlaceWindow(const CRect& rectTemplate, int iScreenWidth, int iScreenHeight)
{
    const CSettingsStore& s = GetSettings();
    int x1 = s.GetInt(kSection, "Text Properties x1", -1);
    int x2 = s.GetInt(kSection, "Text Properties x2", -1);
    int y1 = s.GetInt(kSection, "Text Properties y1", -1);
    int y2 = s.GetInt(kSection, "Text Properties y2", -1);
    // Missing settings all read as -1, so the edges coincide and the template is used. A stored
    // rectangle without width or height is treated the same way.
    if (x1 == x2 || y1 == y2)
        return CRect(rectTemplate.left, rectTemplate.top, rectTemplate.right + 100, rectTemplate.bottom);
    // A rectangle stored inside out is taken the right way round.
    if (x2 < x1)
        std::swap(x1, x2);
    if (y2 < y1)
        std::swap(y1, y2);
    // The size is limited first, because the range left for the position depends on it. On a
    // screen 1000 wide, a window stored from 900 to 1300 keeps its width of 400 and moves to 600
    // to 1000; one stored 2000 wide shrinks to 900 and starts at 100 at most.
    const int iMaxWidth = static_cast<int>(iScreenWidth * 0.9);
    const int iMaxHeight = static_cast<int>(iScreenHeight * 0.9);
    const int w = std::min(x2 - x1, iMaxWidth);
    const int h = std::min(y2 - y1, iMaxHeight);
    const int left = static_cast<int>(CToskerMath::Clamp(x1, 0, std::max(0, iScreenWidth - w)));
    const int top = static_cast<int>(CToskerMath::Clamp(y1, 0, std::max(0, iScreenHeight - h)));
    return CRect(left, top, left + w, top + h);
}

void CTextPropertiesForm::StoreWindow(const CRect& r)
{
    // The edges are stored as they are, under the keys PlaceWindow reads; fitting to the screen
    // happens on reading, so a change of screen size in between is covered.
    CSettingsStore& s = GetSettings();
    s.SetInt(kSection, "Text Properties x1", r.left);
    s.SetInt(kSection, "Text Properties x2", r.right);
    s.SetInt(kSection, "Text Properties y1", r.top);
    s.SetInt(kSection, "Text Properties y2", r.bottom);
}

CTextPropertiesForm::CancelAction CTextPropertiesForm::OnCancel(bool bModified)
{
    if (!bModified)
        return CancelAction::Close;
    switch (KvMessageBox("Save changes to text?", MB_YESNOCANCEL | MB_ICONQUESTION))
    {
    case IDYES: return CancelAction::Accept;
    case IDCANCEL: return CancelAction::Stay;
    // No closes the dialog and drops the changes, as does any answer other than Yes or Cancel.
    default: return CancelAction::Close;
    }
}

bool ApplyTextProperties(CToskerDoc* pDoc, CMainFrame* pFrame, CText* pText, const wxString& sText)
{
    if (!pDoc || !pText)
        return false;
    // The text is cut to the limit here too, so the item never receives more than 1500 characters,
    // even from a caller that skipped CheckText.
    const wxString sNew = sText.Left(CTextPropertiesForm::MAX_TEXT);
    // An unchanged text returns without an undo snapshot. An empty one goes on even if the item's
    // text is already empty, because it stands for deletion.
    if (sNew == pText->GetText() && !sNew.empty())
        return false;
    if (sNew.empty())
    {
        for (int i = 0; i < pDoc->GetToolCount(); ++i)
            if (pDoc->GetTool(i) == pText)
            {
                // DeleteTool takes an index, hence the search by pointer. The loop ends at once
                // because the indexes may have shifted, and pText is not used again after this.
                pDoc->DeleteTool(i, true);
                break;
            }
    }
    else
    {
        // The pane is shown afresh below, once the undo point is made.
        CItemChangeBatch batch;
        // The batch ends with this block, before the view is invalidated and the snapshot taken.
        batch.LeavePropertiesPaneToCaller();
        pText->SetText(sNew);
    }
    GetDocOpsServices().InvalidateView();
    pDoc->SaveUndoInfo(false, true);
    if (pFrame)
        pFrame->RefreshPropertiesPane();
    return true;
}
