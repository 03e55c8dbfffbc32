// kvtool calc: one force calculation of a document as the Calculate Forces command runs it, every
// question answered with its default button.
#include "KvTool.h"

#include "items/FrameRequests.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToolFactory.h"
#include "document/ToskerDoc.h"
#include "forces/CalcForces.h"
#include "forces/DocumentFigures.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "scene/SceneBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kvtool {

namespace {

void Print(const wxString& s) { std::fputs((s + "\n").utf8_str().data(), stdout); }

wxString Newtons(double d) { return FormatDouble(std::fabs(d) < 0.0005 ? 0.0 : d, 3); }

// Every message goes to stderr on one line; a question takes the button it offers by default.
class CDefaultButtonSink : public CMessageSink
{
public:
    CDefaultButtonSink() : m_pPrevious(GetMessageSink()) { SetMessageSink(this); }
    ~CDefaultButtonSink() override { SetMessageSink(m_pPrevious); }
    CDefaultButtonSink(const CDefaultButtonSink&) = delete;
    CDefaultButtonSink& operator=(const CDefaultButtonSink&) = delete;

    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override
    {
        wxString sLine = caption.empty() ? text : caption + ": " + text;
        sLine.Replace("\r", "");
        sLine.Replace("\n", "\\n");
        std::fputs(("message: " + sLine + "\n").utf8_str().data(), stderr);
        return DefaultButton(style);
    }
    void Beep(int, int) override {}
    void ShowWaitCursor(bool) override {}
    bool IsKeyDown(KvKey) override { return false; }

    static int DefaultButton(unsigned style)
    {
        static const std::vector<int> kButtons[] = {
            {IDOK}, {IDOK, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE}, {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO},
            {IDRETRY, IDCANCEL},
        };
        const unsigned uType = style & MB_TYPEMASK;
        const std::vector<int>& buttons = uType < std::size(kButtons) ? kButtons[uType] : kButtons[0];
        const std::size_t k = (style >> 8) & 0x3;
        return buttons[std::min(k, buttons.size() - 1)];
    }

private:
    CMessageSink* m_pPrevious;
};

// The force an item carries: its label's force once the calculation gave it one, else the
// larger pull on it in each direction.
double ItemForce(CCalcForces& calc, CTool* pTool)
{
    if (pTool->m_oDisplayForces.m_bValid)
        return pTool->m_oDisplayForces.m_dMidlineForce;
    double dUp = 0;
    double dDown = 0;
    double dLeft = 0;
    double dRight = 0;
    calc.GetNetForce(pTool, &dUp, &dDown, &dLeft, &dRight);
    const double dV = std::max(std::fabs(dUp), std::fabs(dDown));
    const double dH = std::max(std::fabs(dLeft), std::fabs(dRight));
    return std::sqrt(dV * dV + dH * dH);
}

// The status figures of the calculated system: the mechanical advantage as the status bar rounds
// it, the lowest safety factor and the largest force; "-" for a figure the system does not have.
void PrintFigures(CToskerDoc& doc, const CMainFrame& frame)
{
    const CDocumentFigures f = GetDocumentFigures(&doc, &frame);
    const bool bShown = doc.m_bForcesCalculated && f.m_bUpdate;
    const wxString sMa = bShown && f.m_bHasMechanicalAdvantage ? FormatDouble(f.m_dMechanicalAdvantage, 1) : "-";
    const wxString sSafety = bShown && f.m_bHasSafetyFactor ? FormatDouble(f.m_dSafetyFactor, 3) : "-";
    const wxString sMax = bShown ? Newtons(f.m_dMaximumForce) : "-";
    Print("figures ma=" + sMa + " safety=" + sSafety + " max=" + sMax);
}

}

int RunCalc(const Args& args)
{
    if (args.empty())
        return 2;
    bool bHorizontal = false;
    bool bFriction = false;
    wxString sOut;
    for (std::size_t k = 1; k < args.size(); ++k)
    {
        if (args[k] == "--horizontal")
            bHorizontal = true;
        else if (args[k] == "--friction")
            bFriction = true;
        else if (args[k] == "--out" && k + 1 < args.size())
            sOut = args[++k];
        else
            return 2;
    }
    CToskerDoc* pDoc = GetDoc();
    CMainFrame* pFrame = GetMainFrame();
    if (!pDoc || !pFrame)
        return 1;
    CDefaultButtonSink sink;
    if (!pDoc->OnOpenDocument(args[0]))
        return 1;
    SettleRopeContacts(*pDoc);
    pFrame->m_bCalcHorizontalForces = bHorizontal ? 1 : 0;
    pFrame->m_bEnableFriction = bFriction ? 1 : 0;

    // As the frame's command runs it: flagged while it runs, labels shown once forces are.
    CCalcForces calc(pDoc, false);
    pFrame->m_bCalculatingForces = 1;
    calc.CalculateForces();
    pFrame->m_bCalculatingForces = 0;
    if (pDoc->m_bForcesCalculated && pFrame->m_iForceLabelWhat == 2)
        pFrame->m_iForceLabelWhat = 1;
    pFrame->ClearStatusBarText(false);
    pFrame->RefreshPropertiesPane();
    GetFrameRequests().EndProgress();

    Print(wxString::Format("solved %s", calc.m_bSolved ? "yes" : "no"));
    Print(wxString::Format("tests %d iterations %d", calc.m_iTestCount, calc.m_iTotalIterations));
    PrintFigures(*pDoc, *pFrame);
    for (CTool* p : pDoc->GetTools())
    {
        if (p->IsRope())
            continue;
        const ToolKind* pKind = FindToolKind(p->m_iBuiltInIconImageResourceID);
        // "valid" when the program shows the item's label force, "none" when the force printed is
        // the fallback.
        const bool bLabel = pDoc->m_bForcesCalculated && p->m_oDisplayForces.m_bValid;
        Print(wxString::Format("item id=%d kind=%s force=%s label=%s", p->m_lID, pKind ? pKind->sClassName : "?",
                               Newtons(ItemForce(calc, p)), bLabel ? "valid" : "none"));
    }
    for (CTool* p : pDoc->GetTools())
    {
        CRope* pRope = dynamic_cast<CRope*>(p);
        if (!pRope)
            continue;
        for (int i = 0; i + 1 < pRope->m_iToolsOnRope && i + 1 < MAX_TOOLS_ON_ROPE; ++i)
            Print(wxString::Format("segment rope=%d index=%d tension=%s angle=%s", pRope->m_lID, i,
                                   Newtons(pRope->GetSegmentTension(i)),
                                   FormatDouble(pRope->GetSegmentAngle(i, true), 3)));
    }
    if (!sOut.empty() && !pDoc->OnSaveDocument(sOut))
        return 1;
    return 0;
}

}
