#include "view/ViewZoom.h"

#include "view/ActiveView.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "item_kinds/Rope.h"
#include "items/Scaling.h"
#include "items/Tool.h"
#include "view/ToskerView.h"
#include "view/ViewFrameRequests.h"

void SetViewZoom(CScaling& scaling, int iZoomPercent, bool bScaleRopes, bool bUpdateUI)
{
    CToskerView* pView = GetView();
    if (PostMsg(pView != nullptr, "pView is null.", "pView is null.", POSTMSG_BETA, "", true))
        return;
    if (PostMsg(GetFrameOptions() != nullptr, "pFrame is null.", "pFrame is null.", POSTMSG_BETA, "", true))
        return;

    CToskerDoc* pDoc = pView->m_pDoc;
    // The benders keep their place on the drawing: their distances from the contact points
    // (client pixels) follow the new factor over the old one. Before the first zoom there is no
    // old factor, and so nothing to follow.
    if (bScaleRopes && pDoc && scaling.m_dZoomScaling > 0.0)
    {
        const double dRatio = (iZoomPercent / 100.0) / scaling.m_dZoomScaling;
        for (CTool* p : pDoc->GetTools())
            if (p->IsRope())
                static_cast<CRope*>(p)->ScaleBenders(dRatio);
    }

    scaling.SetZoomScaling(iZoomPercent);

    if (!bUpdateUI)
        return;
    if (pDoc)
        for (CTool* p : pDoc->GetTools())
            p->UpdateMainImageBox();
    GetViewFrameRequests().SetStatusBarZoomText(wxString::Format("%d%%", iZoomPercent));
}
