#include "document/SelectionLinks.h"

#include "app/FrameOptions.h"
#include "document/ToskerDoc.h"
#include "items/ScopedValue.h"
#include "items/Tool.h"

bool UnlinkSelectedTools(CToskerDoc& doc)
{
    bool bAny = false;
    for (CTool* pTool : std::vector<CTool*>(doc.GetTools()))
        if (pTool->m_bSelected && !pTool->IsRope())
        {
            CTool::ToolMarks marks(doc.GetTools().size(), 0);
            bAny |= pTool->Unlink(0, false, false, false, &marks);
        }
    return bAny;
}

bool RelinkSelectedTools(CToskerDoc& doc, const wxString& /*sOperation*/)
{
    CFrameOptions* pOptions = GetFrameOptions();
    const CScopedValue<int> soundsOff(pOptions ? &pOptions->m_bEnableSounds : nullptr, 0);
    const bool bAutoArrange = doc.m_bAutoArrange;
    doc.m_bAutoArrange = false;
    bool bAny = false;
    const std::vector<CTool*> items(doc.GetTools());
    for (CTool* pTool : items)
    {
        if (!pTool->m_bSelected || pTool->IsRope())
            continue;
        for (CTool* pOther : items)
        {
            if (pOther == pTool || pOther->IsRope())
                continue;
            int bCandidate = 0;
            CTool::ToolMarks marks(doc.GetTools().size(), 0);
            bAny |= pTool->LinkIfPossible(pOther, true, &bCandidate, &marks);
        }
    }
    doc.m_bAutoArrange = bAutoArrange;
    doc.AutoSortTools(false, true, false);
    return bAny;
}
