// The debug lines of the three balancing passes and of gear movement, kept here so that each pass reads as its
// algorithm. Every writer returns at once outside the debug window, and takes the figures the pass
// has already worked out; what only the lines need is worked out here.
#include "forces/CalcForces.h"

#include "forces/SolverRopeAccess.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Rope.h"
#include "items/Tool.h"

#include <cmath>
#include <initializer_list>
#include <tuple>

namespace
{

// A tension's vertical and horizontal pull at the angle it leaves the item.
void Components(double dTension, double dAngle, bool bHorizontal, double* pdV, double* pdH)
{
    *pdV = *pdH = 0;
    // A negative tension counts as no pull: both results stay at the zero set above.
    if (dTension < 0)
        return;
    // fmod keeps the sign of its first argument, so one call would leave negative angles negative.
    // Adding 360 and taking the remainder again brings the angle into 0 up to but not including
    // 360: -30 becomes 330, and 390 becomes 30.
    double a = std::fmod(std::fmod(dAngle, 360.0) + 360.0, 360.0);
    // Without horizontal forces the segment is treated as hanging straight, so its whole tension
    // counts as vertical. An angle of 60 becomes 0 and 120 becomes 180. Exactly 90 counts as up
    // and exactly 270 as down.
    if (!bHorizontal)
        a = a <= 90 || a > 270 ? 0.0 : 180.0;
    // Angle 0 points up and an upward pull is negative. A tension of 100 at 60 degrees gives V =
    // -50 and H = about 86.6; at 120 degrees V is +50 with the same H.
    const double r = DegreesToRadians(a);
    *pdV = -dTension * std::cos(r);
    *pdH = bHorizontal ? dTension * std::sin(r) : 0.0;
}

} // namespace

// --- Rope segments ---------------------------------------------------------------------------

void CCalcForces::WriteSegPairLines(CRope* pRope, int iSegA, int iSegB, double dA, double dB)
{
    if (!IsDebugLineWanted())
        return;
    // Segment a is seen from the item back toward the previous one, b toward the next one.
    const bool bHorizontal = IsHorizontal();
    // dA and dB are tensions, not angles; each angle is looked up here. The last argument of
    // SegmentAngle picks the end from which the segment is seen, so swapping true and false would
    // report the angle at the wrong item.
    for (const auto& [iSeg, dT, dAngle] : {std::tuple{iSegA, dA, solver::SegmentAngle(pRope, iSegA, false)},
                                           std::tuple{iSegB, dB, solver::SegmentAngle(pRope, iSegB, true)}})
    {
        double dV = 0;
        double dH = 0;
        Components(dT, dAngle, bHorizontal, &dV, &dH);
        // The format is a wide literal because it holds the degree sign, which then does not
        // depend on the narrow character set.
        WriteDebugLine(wxString::Format(L"      %s Seg #%d (T=%0.8f V=%0.8f H=%0.8f, A=%0.8f\u00b0)",
                                        pRope->GetShortName(true), iSeg, dT, dV, dH, dAngle));
    }
}

// Both figures are printed as given. The pass decides whether the difference is within the
// allowance, and no verdict is written here.
void CCalcForces::WriteFrictionDiffLines(double dAllowed, double dActual)
{
    if (!IsDebugLineWanted())
        return;
    WriteDebugLine(wxString::Format("      Allowable abs friction diff: %0.8f", dAllowed));
    WriteDebugLine(wxString::Format("      Actual abs friction diff: %0.8f", dActual));
}

// The old tensions appear only in the "was" figures. The V and H forces are worked out from the
// new tensions, at the angles the segments have when this is called. bBalanced is the pass's own
// finding and is not checked against the numbers.
void CCalcForces::WriteComparedSegLines(CRope* pRope, int iSegA, int iSegB, double dA, double dB, double dNewA,
                                        double dNewB, bool bBalanced)
{
    if (!IsDebugLineWanted())
        return;
    const bool bHorizontal = IsHorizontal();
    WriteDebugLine("      Compared seg tensions:");
    for (const auto& [iSeg, dOld, dNew, dAngle] :
         {std::tuple{iSegA, dA, dNewA, solver::SegmentAngle(pRope, iSegA, false)},
          std::tuple{iSegB, dB, dNewB, solver::SegmentAngle(pRope, iSegB, true)}})
    {
        double dV = 0;
        double dH = 0;
        Components(dNew, dAngle, bHorizontal, &dV, &dH);
        WriteDebugLine(wxString::Format("        Seg #%d tension was %0.8f is %0.8f ", iSeg, dOld, dNew));
        WriteDebugLine(wxString::Format("          New (calc'd) V Force is %0.8f ", dV));
        WriteDebugLine(wxString::Format("          New (calc'd) H Force is %0.8f ", dH));
    }
    WriteDebugLine(wxString::Format("          Already Balanced = %s", bBalanced ? "True" : "False"));
}

// --- Gear to gear ----------------------------------------------------------------------------

void CCalcForces::WriteToolForceLines(CTool* pTool, double dUp, double dDown)
{
    // Null is accepted here, unlike in the other writers that take an item, which use it as soon
    // as the window test has passed.
    if (!pTool || !IsDebugLineWanted())
        return;
    double aGear[4];   // up, down, left, right
    // The array has no starting values, so SumGearForces has to fill all four before the lines
    // below read them.
    SumGearForces(pTool, false, aGear);
    WriteDebugLine(wxString::Format("  Up force gear = %0.8f", aGear[0]));
    WriteDebugLine(wxString::Format("  Dn force gear = %0.8f", aGear[1]));
    // The rope forces are asked of the item now, while the net force comes from the arguments. The
    // two describe the same state only if the item's tensions have not changed between the pass's
    // sums and this call.
    WriteDebugLine(wxString::Format("  Up force rope = %0.8f", pTool->GetRopeForce(FORCE_UP, nullptr, nullptr, nullptr)));
    WriteDebugLine(wxString::Format("  Dn force rope = %0.8f", pTool->GetRopeForce(FORCE_DOWN, nullptr, nullptr, nullptr)));
    WriteDebugLine(wxString::Format("  Mass          = %0.8f ", pTool->m_dWeight));
    // A plain sum, so the two forces must carry opposite signs to cancel: -120 and 100 give -20.
    WriteDebugLine(wxString::Format("  Net V force   = %0.8f", dUp + dDown));
    WriteDebugLine(wxString::Format("  Lf force gear = %0.8f", aGear[2]));
    WriteDebugLine(wxString::Format("  Rt force gear = %0.8f", aGear[3]));
    WriteDebugLine(wxString::Format("  Lf force rope = %0.8f", pTool->GetRopeForce(FORCE_LEFT, nullptr, nullptr, nullptr)));
    WriteDebugLine(wxString::Format("  Rt force rope = %0.8f", pTool->GetRopeForce(FORCE_RIGHT, nullptr, nullptr, nullptr)));
}

void CCalcForces::WriteGearToGearStartLines(const CTool* pTool, double dV, double dH)
{
    if (!IsDebugLineWanted())
        return;
    const wxString sName = pTool->GetName(true);
    WriteDebugHeading("Distribute Gear To Gear " + sName, 0, '=');
    WriteDebugLine(wxString::Format("    Distributing %s's V-force %0.8f:", sName, dV));
    WriteDebugLine(wxString::Format("    Distributing %s's H-force %0.8f:", sName, dH));
}

// The same share is shown as taken from one item and added to the other, so the lines describe a
// transfer that leaves the sum of both unchanged.
void CCalcForces::WriteLinkShareLines(const CTool* pTool, const CTool* pOther, double dShareV, double dShareH)
{
    if (!IsDebugLineWanted())
        return;
    const wxString sName = pTool->GetName(true);
    const wxString sOther = pOther->GetName(true);
    WriteDebugLine(wxString::Format("        Sub %0.8f V-force from %s", dShareV, sName));
    WriteDebugLine(wxString::Format("        Add %0.8f V-force to %s", dShareV, sOther));
    // The vertical lines are written in either mode, the horizontal ones only when horizontal
    // forces are on.
    if (IsHorizontal())
    {
        WriteDebugLine(wxString::Format("        Sub %0.8f H-force from %s", dShareH, sName));
        WriteDebugLine(wxString::Format("        Add %0.8f H-force to %s", dShareH, sOther));
    }
}

// dNew is printed as given and is not added up from the old tension and the two additions. If the
// figures do not add up in the output, look in the pass that worked them out.
void CCalcForces::WriteInternalSegmentLines(int iSeg, double dOld, double dAddV, double dAddH, double dNew)
{
    if (!IsDebugLineWanted())
        return;
    WriteDebugLine(wxString::Format("        Distributing to internal segment #%d", iSeg));
    WriteDebugLine(wxString::Format("          The old tension in Seg #%d was %0.8f", iSeg, dOld));
    WriteDebugLine(wxString::Format("            Add %0.8f V-Force to Seg #%d", dAddV, iSeg));
    WriteDebugLine(wxString::Format("            Add %0.8f H-Force to Seg #%d", dAddH, iSeg));
    WriteDebugLine(wxString::Format("        The new tension in Seg #%d is %0.8f", iSeg, dNew));
}

void CCalcForces::WriteAlreadyBalancedLines(const CTool* pTool, bool bBalancedV, bool bBalancedH)
{
    if (!IsDebugLineWanted())
        return;
    const wxString sName = pTool->GetName(true);
    WriteDebugLine(wxString::Format("  The %s was %salready balanced vertically.", sName, bBalancedV ? "" : "NOT "));
    WriteDebugLine(wxString::Format("  The %s was %salready balanced horizontally.", sName, bBalancedH ? "" : "NOT "));
}

// --- Gear to ropes ---------------------------------------------------------------------------

void CCalcForces::WriteGroupForceLines(double dUp, double dDown, double dLeft, double dRight)
{
    if (!IsDebugLineWanted())
        return;
    WriteDebugLine("    Group forces:");
    WriteDebugLine(wxString::Format("      Up force   = %0.8f", dUp));
    WriteDebugLine(wxString::Format("      Dn force   = %0.8f", dDown));
    WriteDebugLine(wxString::Format("      Left force = %0.8f", dLeft));
    WriteDebugLine(wxString::Format("      Right force= %0.8f", dRight));
}

void CCalcForces::WriteGearToRopesStartLines(const CTool* pTool, double dV, double dH)
{
    if (!IsDebugLineWanted())
        return;
    const wxString sName = pTool->GetName(true);
    WriteDebugLine(wxString::Format("    Going to distribute %s's group V-force of %0.8f and", sName, dV));
    WriteDebugLine(wxString::Format("    Going to distribute %s's group H-force %0.8f.", sName, dH));
    // The reduced forces are worked out here for the text alone. They agree with what is
    // distributed only as long as the pass applies the same DISTRIBUTION_FACTOR. With a factor of
    // 0.5, a force of 80 would print as 40.
    WriteDebugLine(
        wxString::Format("    Reduced distributed V-force by %f to %0.8f:", DISTRIBUTION_FACTOR, dV * DISTRIBUTION_FACTOR));
    WriteDebugLine(
        wxString::Format("    Reduced distributed H-force by %f to %0.8f:", DISTRIBUTION_FACTOR, dH * DISTRIBUTION_FACTOR));
}

// Explains the choice of mode first and then states the result. bSmartHTakesTension matters only
// when bSmartH is true: smart H with it unset means that no horizontal force goes into the
// segments.
void CCalcForces::WriteDistributionModeLines(bool bSmartV, bool bSmartH, bool bSmartHTakesTension, int iSegCount)
{
    if (!IsDebugLineWanted())
        return;
    WriteDebugLine("      Determining reasons to be dumb.");
    // The order of the tests ranks the reasons. Horizontal forces being off comes before the smart
    // setting, and only when both are on does bSmartH tell whether the item moved in this
    // iteration.
    if (!IsHorizontal())
        WriteDebugLine("        H forces are disabled. Using V and H dumb modes.");
    else if (m_bSmartDistribution)
        WriteDebugLine(bSmartH ? "        Didn't move this iteration. Using H smart mode."
                               : "        Moved this iteration. Using H dumb mode.");
    else
        WriteDebugLine("        Smart distribution is disabled.");
    if (bSmartH && !bSmartHTakesTension)
        WriteDebugLine("        All segments pull one way. H is left to gear movement.");
    WriteDebugLine(wxString::Format("        V will distribute %s", bSmartV ? "Smart" : "Dumb"));
    // Uses the same condition as the reason above, so that the result line cannot contradict it.
    // Change both together.
    if (bSmartH && !bSmartHTakesTension)
        WriteDebugLine("        H will not distribute");
    else
        WriteDebugLine(wxString::Format("        H will distribute %s", bSmartH ? "Smart" : "Dumb"));
    WriteDebugLine(wxString::Format("      There are %d total segs.", iSegCount));
}

void CCalcForces::WriteDumbShareLines(bool bSmartV, bool bSmartH, int iSeg, double dOld, double dAddV, double dAddH,
                                      double dNew)
{
    if (!IsDebugLineWanted())
        return;
    // Each direction is tested by itself, since one can be dumb while the other is smart. The two
    // additions are printed in either case.
    if (!bSmartV)
        WriteDebugLine("      About to distribute V forces dumbly");
    if (!bSmartH)
        WriteDebugLine("      About to distribute H forces dumbly");
    WriteDebugLine(wxString::Format("        The old tension in Seg #%d was %0.8f", iSeg, dOld));
    WriteDebugLine(wxString::Format("          Add %0.8f V-Force to Seg #%d", dAddV, iSeg));
    WriteDebugLine(wxString::Format("          Add %0.8f H-Force to Seg #%d", dAddH, iSeg));
    WriteDebugLine(wxString::Format("        The new tension in Seg #%d is %0.8f", iSeg, dNew));
}

void CCalcForces::WriteStiffnessLines(const RopeSegGroupInfo* pSegs, int iSegCount, double dSumV, double dSumH,
                                      double dForceV, double dForceH)
{
    if (!IsDebugLineWanted())
        return;
    WriteDebugLine("      Gathering stiffness data:");
    // pSegs must hold at least iSegCount entries. With a count of 0 only the headings and the
    // totals are written. The totals come from the caller and are not added up from the entries
    // here.
    for (int j = 0; j < iSegCount; ++j)
    {
        // The number shown is the segment's number on its rope, not its position j in the group,
        // so two ropes in one group can show the same number.
        WriteDebugLine(wxString::Format(L"        V-Stiffness of Seg %d of rope at angle %f\u00b0 = %f",
                                        pSegs[j].m_iSegment, pSegs[j].m_dSegmentAngle, pSegs[j].m_dVStiffness));
        WriteDebugLine(wxString::Format(L"        H-Stiffness of Seg %d of rope at angle %f\u00b0 = %f",
                                        pSegs[j].m_iSegment, pSegs[j].m_dSegmentAngle, pSegs[j].m_dHStiffness));
    }
    WriteDebugLine("        Summarizing stiffness:");
    WriteDebugLine(wxString::Format("          Total V-Stiffness %f, H-Stiffness %f", dSumV, dSumH));
    WriteDebugLine(wxString::Format("          Will Distribute V-Force %f and H-Force %f", dForceV, dForceH));
}

// Shows one segment's share step by step, from part of the force to signed part, change and new
// tension. All of these come ready in share; only the percentage is formed here, so a dShare of
// 0.25 prints as 25.000000%.
void CCalcForces::WriteSmartShareLines(bool bVertical, int j, const RopeSegGroupInfo& seg, const SmartShare& share)
{
    if (!IsDebugLineWanted())
        return;
    const double dStiffness = bVertical ? seg.m_dVStiffness : seg.m_dHStiffness;
    // The connection number, segment number and beginning tension are printed only for the
    // vertical share. A horizontal block identifies its segment by the angle alone, and j goes
    // unused there.
    if (bVertical)
    {
        WriteDebugLine("    Distributing V forces smartly");
        WriteDebugLine(wxString::Format("  RopeConn #%d is segment %d:", j, seg.m_iSegment));
        WriteDebugLine(wxString::Format("    Beginning tension was %f:", share.dBefore));
        WriteDebugLine(wxString::Format("    V-Stiffness is %f so gets %f%% of %f or %f", dStiffness,
                                        share.dShare * 100, share.dForce, share.dPart));
    }
    else
    {
        WriteDebugLine("    Distributing H forces smartly");
        WriteDebugLine(wxString::Format("    H-Stiffness is %f so gets %f%% of %f or %f", dStiffness,
                                        share.dShare * 100, share.dForce, share.dPart));
    }
    WriteDebugLine(wxString::Format(L"      Signed based on %f\u00b0 %f becomes %f", seg.m_dSegmentAngle, share.dPart,
                                    share.dSigned));
    // The vertical pull of a segment is its tension times the cosine of its angle and the
    // horizontal pull is the tension times the sine, as in Components, hence the two texts. At 60
    // degrees the cosine is 0.5 and 1/0.5 is 2: each unit of vertical force takes two units of
    // tension.
    WriteDebugLine(wxString::Format(bVertical ? L"      1/fabs(cos(%f\u00b0)) is 1/%f is %f"
                                              : L"      1/fabs(sin(%f\u00b0)) is 1/%f is %f",
                                    seg.m_dSegmentAngle, share.dTrig, share.dChange));
    WriteDebugLine(wxString::Format("      Adding %f results in a new tension of %f", share.dChange, share.dAfter));
}

// --- Gear movement ---------------------------------------------------------------------------

void CCalcForces::WriteMoveGearEntryLines(const CTool* pTool)
{
    if (!IsDebugLineWanted())
        return;
    WriteDebugHeading(wxString::Format("Entering MoveGear( %s )", pTool->GetName(true)), 2, '-');
    // The conditions are tested one by one, so several reasons can appear under one heading. They
    // are only reported here; this writer neither stops the move nor unlocks the item.
    if (!m_bEnableGearMovement)
        WriteDebugLine("    Gear moving is disabled in Calc Options dialog.");
    if (!IsHorizontal())
        WriteDebugLine("    Horizontal forces are disabled.");
    if (pTool->m_bLocked)
    {
        WriteDebugLine("    Gear is locked.");
        if (m_bUnlockAllowed)
            WriteDebugLine("      This gear will be unlocked.");
    }
}

void CCalcForces::WriteMovedGearLines(const CTool* pTool, double dMoved, bool bRedraw)
{
    if (!IsDebugLineWanted())
        return;
    // A negative distance is reported as well; only exactly 0 counts as not moved.
    if (dMoved != 0)
    {
        // Ten decimals keep very small moves visible: 0.000000004 would print as zero with the
        // eight used for forces.
        WriteDebugLine(wxString::Format("    Gear %s was moved %0.10f pixels", pTool->GetName(true), dMoved));
        WriteDebugLine(bRedraw ? "    Screen WILL be updated" : "    Screen will NOT be updated");
    }
    // Written even when the item stayed where it was, so that the block ends the same way in both
    // cases.
    WriteDebugLine("-", 2);
}
