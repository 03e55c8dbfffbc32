// The sample ropes, chain and webbing the preview draws through the gear, the wrapped rope, the
// extra rope segments, the ratchet arrows and the marks of the points that can be dragged.
#include "gear_builder/GearPreview.h"

#include "foundation/FailureReport.h"
#include "foundation/ToskerMath.h"
#include "gear_builder/GearBuilder.h"
#include "gear_builder/GearPreviewPainter.h"
#include "item_kinds/Addin.h"
#include "item_kinds/Rope.h"
#include "rendering/Geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
int RoundInt(double v) { return CToskerMath::RoundToInt(v); }
}

// Scales with the zoom but stops at 2 pixels so the marks stay visible: 6 at 200 %, 3 at 100 %,
// and 2 at 50 %, where the scaled value would be 1.5.
int CGearPreview::RopeMarkArm() const { return RoundInt(std::max(GetZoom() / 100.0 * 3.0, 2.0)); }

// Draws one piece from a to b in the kind ticked on the form. Rope is tested before chain and
// chain before webbing, so the first one ticked wins, and with none ticked nothing is drawn.
// bShaded matters only for round rope, and the colour is not used for chain.
void CGearPreview::DrawSamplePiece(CPreviewPainter& p, CPoint a, CPoint b, int enumRopeColor, bool bShaded)
{
    if (IsChecked(IDC_GB_TO_ROPE))
    {
        if (!bShaded)
        {
            p.DrawRopeSegment(a, b, enumRopeColor);
            return;
        }
        // The round-rope look: strokes from wide and dark to narrow and light.
        const CRope rope(nullptr);
        // At least one stroke is drawn, however far the preview is zoomed out.
        const int E = std::max(1, RoundInt(rope.GetUsersizedRopeWidth() * GetZoom() / 100.0));
        // Each narrower stroke covers the middle of the one before, leaving a darker rim. With E =
        // 4 the widths 4, 3, 2, 1 get the shades 0, 0.25, 0.5, 0.75; counting upwards would let
        // the widest stroke hide the rest.
        for (int i = E; i >= 1; --i)
            p.DrawStraightCurve(a, b, CRope::ExtractRopeColors(enumRopeColor, 1.0 - static_cast<double>(i) / E,
                                                                nullptr, nullptr, nullptr),
                                i);
    }
    else if (IsChecked(IDC_GB_TO_CHAIN))
        p.DrawChainLine(a, b);
    else if (IsChecked(IDC_GB_TO_WEBBING))
        p.DrawWebbingSegment(a, b, m_builder.GetForm().GetSelection(IDC_GB_WEBBING_ORIENTATION) == 1, enumRopeColor);
}

void CGearPreview::DrawRopes(CPreviewPainter& p, int iRope)
{
    if (!AnyRopeKind())
        return;
    if (iRope != 1 && iRope != 2)
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    const int t = Tab();
    // The forces tab shows the ropes only when neither the default midline nor the anchor option
    // is ticked.
    const bool bForcesLook = t == GBTAB_FORCES && !IsChecked(IDC_GB_DEFAULT_MIDLINE) && !IsChecked(IDC_GB_ANCHOR);
    if (t != GBTAB_ROPES && !bForcesLook)
        return;
    int iColour = ROPECOLOR_GREEN;
    if (IsChecked(IDC_GB_TO_WEBBING) && !IsChecked(IDC_GB_TO_CHAIN) && !IsChecked(IDC_GB_TO_ROPE))
        iColour = ROPECOLOR_DARK_BLUE;
    // Comes after the choice by rope kind because grey overrides it on the forces tab.
    if (t == GBTAB_FORCES)
        iColour = ROPECOLOR_LIGHT_GRAY;
    const CAddin* pTool = Tool();
    // F1 and F2 are the outer ends of the two sample ropes; C1 and C2 are the rope points where
    // they meet the gear.
    const CPoint F1 = ToPreview(pTool->m_ptPreviewRopeStart);
    const CPoint C1 = ToPreview(pTool->m_ptRopePoint1);
    const CPoint F2 = ToPreview(pTool->m_ptPreviewRopeEnd);
    const CPoint C2 = ToPreview(pTool->m_ptRopePoint2);
    if (iRope == 1)
        DrawSamplePiece(p, F1, C1, iColour, true);
    else
        DrawSamplePiece(p, F2, C2, iColour, true);
    // The arrows follow one path through the gear: in from F2 to C2, then out from C1 to F1. The
    // reverse option swaps the ends of both pairs, so the path runs from F1 to F2.
    if (IsChecked(IDC_GB_ROPES_RATCHET))
    {
        if (IsChecked(IDC_GB_REVERSE_RATCHET))
        {
            DrawRatchetArrows(p, F1, C1);
            DrawRatchetArrows(p, C2, F2);
        }
        else
        {
            DrawRatchetArrows(p, C1, F1);
            DrawRatchetArrows(p, F2, C2);
        }
    }
    if (t == GBTAB_ROPES)
        p.DrawCircle(iRope == 1 ? F1 : F2, 2 * RopeMarkArm(), 0, 0, RGB(255, 0, 0), 1.0);
}

// Spaces chevrons evenly from ptFrom to ptTo, about two and a half chevron widths apart. For a
// picture 100 pixels wide at 100 % zoom, k is 0.13 and the wanted gap 32.5; a length of 200 then
// gives n = 6 and a step of 33, so chevrons land at 0, 33 and so on up to 198, seven in all.
void CGearPreview::DrawRatchetArrows(CPreviewPainter& p, CPoint ptFrom, CPoint ptTo)
{
    if (Tab() != GBTAB_ROPES)
        return;
    const int w511 = p.GetPngResourceWidth(IDB_GB_RATCHET_CHEVRON);
    // A picture that failed to load reports width 0, which would otherwise become a divisor below.
    if (w511 <= 0)
        return;
    // The loop walks along the cosine and sine of this angle, so it has to point from ptFrom
    // towards ptTo; the same angle turns the chevrons.
    const double a = GetAngleBetweenPoints(ptTo, ptFrom) + 90.0;
    const double k = GetZoom() / 100.0 * 0.13;
    const double L = GetDistance(ptFrom, ptTo, true);
    const int n = std::max(static_cast<int>(std::trunc(L / (w511 * k * 2.5))), 1);
    const int step = RoundInt(std::trunc(L / n));
    // Points less than a pixel apart give a step of 0, and the loop below would never end.
    if (step < 1)
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    const double r = a * std::numbers::pi / 180.0;
    for (int d = 0; d <= L; d += step)
        p.DrawPngResource(IDB_GB_RATCHET_CHEVRON,
                          CPoint(ptFrom.x + RoundInt(std::cos(r) * d), ptFrom.y + RoundInt(std::sin(r) * d)), true, a,
                          k);
}

// Draws the stretch between the two rope points. The red auto-switch line comes after the wrapped
// piece so that it stays visible when both options are ticked.
void CGearPreview::DrawWrappedRope(CPreviewPainter& p)
{
    if (Tab() != GBTAB_ROPES || !AnyRopeKind() || IsChecked(IDC_GB_END_ONLY))
        return;
    const bool bWrap = IsChecked(IDC_GB_WRAP3_PULL2);
    const bool bSwitch = IsChecked(IDC_GB_AUTO_SWITCH);
    if (!bWrap && !bSwitch)
        return;
    const CPoint C1 = ToPreview(Tool()->m_ptRopePoint1);
    const CPoint C2 = ToPreview(Tool()->m_ptRopePoint2);
    if (bWrap)
        DrawSamplePiece(p, C1, C2, IsChecked(IDC_GB_TO_ROPE) ? ROPECOLOR_GREEN : ROPECOLOR_DARK_BLUE, false);
    if (bSwitch)
        p.DrawLine(C1, C2, RGB(255, 0, 0), std::max(RopeMarkArm() / 2, 2), 1.0, 1);
}

// Draws only the used segments whose front flag matches iInFront, so the caller can paint one
// group before the gear and the other after it. Comparing both sides with zero lets any nonzero
// value mean in front.
void CGearPreview::DrawExtraRopeSegments(CPreviewPainter& p, int iInFront)
{
    if (Tab() != GBTAB_ROPES)
        return;
    // Extra segments show in the colour the user's next rope will have.
    const int iRopeColour = IsChecked(IDC_GB_TO_ROPE) ? CRope(nullptr).m_enumRopeColor : ROPECOLOR_DARK_BLUE;
    for (const CRopeSeg& seg : Tool()->m_aRopeSegs)
        if (seg.m_bUsed && (seg.m_bInFront != 0) == (iInFront != 0))
            DrawSamplePiece(p, ToPreview(seg.m_ptStart), ToPreview(seg.m_ptEnd), iRopeColour, false);
}

void CGearPreview::DrawRopePointMarks(CPreviewPainter& p)
{
    if (Tab() != GBTAB_ROPES || !AnyRopeKind())
        return;
    const int d = RopeMarkArm();
    const COLORREF cr = RGB(64, 64, 64);
    const CAddin* pTool = Tool();
    p.DrawCross(ToPreview(pTool->m_ptRopePoint1), d, cr, 2);
    // An end-only tool gets no mark for its second rope point.
    if (!IsChecked(IDC_GB_END_ONLY))
        p.DrawCross(ToPreview(pTool->m_ptRopePoint2), d, cr, 2);
    for (const CRopeSeg& seg : pTool->m_aRopeSegs)
        if (seg.m_bUsed)
        {
            p.DrawCross(ToPreview(seg.m_ptStart), d, cr, 2);
            p.DrawCross(ToPreview(seg.m_ptEnd), d, cr, 2);
        }
}
