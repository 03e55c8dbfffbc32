#include "view/ActiveView.h"

#include "platform/SupportContact.h"

namespace {
const CActiveViewSource* g_pSource = nullptr;
}

void SetActiveViewSource(const CActiveViewSource* pSource) { g_pSource = pSource; }

CToskerDoc* GetDoc(const wxString& sCaller)
{
    if (!g_pSource)
    {
        if (!sCaller.empty())
            ShowNullObjectFatalBox("pFrame", sCaller);
        return nullptr;
    }
    CToskerDoc* pDoc = g_pSource->GetActiveDocument();
    if (!pDoc && !sCaller.empty())
        ShowNullObjectFatalBox("pDoc", sCaller);
    return pDoc;
}

CToskerView* GetView(const wxString& sCaller)
{
    if (!g_pSource)
    {
        if (!sCaller.empty())
            ShowNullObjectFatalBox("pFrame", sCaller);
        return nullptr;
    }
    CToskerView* pView = g_pSource->GetActiveView();
    if (!pView && !sCaller.empty())
        ShowNullObjectFatalBox("pView", sCaller);
    return pView;
}
