/*
 * Finds the active document and view by asking one registered source afresh on each call. The
 * source is held as a plain pointer, so it must be replaced or set to null before it dies. The
 * fatal box names pFrame without a source, otherwise the missing pDoc or pView.
 */
#include "view/ActiveView.h"

#include "platform/SupportContact.h"

namespace {
const CActiveViewSource* g_pSource = nullptr;
}

void SetActiveViewSource(const CActiveViewSource* pSource) { g_pSource = pSource; }

CToskerDoc* GetDoc(EIfMissing eIfMissing, const CHere& here)
{
    const bool bBox = eIfMissing == EIfMissing::FatalBox;
    if (!g_pSource)
    {
        if (bBox)
            ShowNullObjectFatalBox("pFrame", here.Function());
        return nullptr;
    }
    CToskerDoc* pDoc = g_pSource->GetActiveDocument();
    if (!pDoc && bBox)
        ShowNullObjectFatalBox("pDoc", here.Function());
    return pDoc;
}

CToskerView* GetView(EIfMissing eIfMissing, const CHere& here)
{
    const bool bBox = eIfMissing == EIfMissing::FatalBox;
    if (!g_pSource)
    {
        if (bBox)
            ShowNullObjectFatalBox("pFrame", here.Function());
        return nullptr;
    }
    CToskerView* pView = g_pSource->GetActiveView();
    if (!pView && bBox)
        ShowNullObjectFatalBox("pView", here.Function());
    return pView;
}
