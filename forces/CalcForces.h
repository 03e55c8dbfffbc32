#pragma once
// The force solver: one object per calculation of a document. It balances rope segments, gear
// linked to gear and gear hanging in ropes, iteration after iteration, until every pass finds the
// system balanced, the convergence check gives up, or the user cancels. Nothing of it outlives the
// calculation except what it writes into the document, its items and the frame's options.
//
// Every force is in newtons. A vertical component is negative upward and positive downward, a
// horizontal one positive to the right; angles are degrees, 0 up and clockwise.
#include "forces/SolverSnapshot.h"
#include "foundation/Stopwatch.h"
#include "items/RopeSegGroupInfo.h"
#include "items/Tool.h"

#include <wx/string.h>

#include <algorithm>
#include <memory>
#include <vector>

class CCalcDebugFile;
class CFrameOptions;
class CRope;
class CTool;
class CToskerDoc;

class CCalcForces
{
public:
    CCalcForces(CToskerDoc* pDoc, bool bDebugRun);
    virtual ~CCalcForces();
    CCalcForces(const CCalcForces&) = delete;
    CCalcForces& operator=(const CCalcForces&) = delete;

    // --- The run ---------------------------------------------------------------------------

    // One whole calculation of the document; called once per object.
    void CalculateForces();
    // Its steps: the set-up before the first test (false: the run ends there), and the tests.
    bool PrepareCalculation();
    struct TestsOutcome
    {
        bool bSolved;
        bool bUnbalanced;   // a vertical test failed: the forces do not balance
    };
    TestsOutcome RunTests(bool bWantHorizontal);
    // After a failed horizontal test: asks whether to unlock locked gear or to recalculate without
    // rope angles; true when the calculation starts over. The answer may clear *pbWantHorizontal.
    bool UserWantsRetest(bool* pbWantHorizontal);

    // Clears the computed forces: before a calculation (bAll, the puller's findings too) or
    // before a pair of plain tests.
    void ClearAllForces(bool bAll);
    // One test: iterates until solved, given up or cancelled; true when solved.
    bool RunTest(const wxString& sTestName);
    // "Settings" / "Settings/Forces Debug ..." values into the solver.
    void LoadCalcSettings();

    // The interval of the time question, kept between 5 and 600 seconds when read and written
    // (a stored 0 would make every second a multiple of it, or divide by zero).
    static int ReadMaxSeconds();
    static void StoreMaxSeconds(int iSeconds);
    static constexpr int MIN_MAX_SECONDS = 5;
    static constexpr int MAX_MAX_SECONDS = 600;
    static constexpr int DEFAULT_MAX_SECONDS = 10;

    // The lines of the unbalanced-system report, one per weighted item that would move.
    wxString GetUnbalancedText();
    std::vector<wxString> GetUnbalancedLines();
    // Selects those items and shows the report.
    void ShowUnbalancedForces();

    // Repaints the workspace in the middle of a calculation without labels or safety badges; the
    // two options are back as they were afterwards.
    void RedrawDuringCalc();

    // --- Equality and net force ------------------------------------------------------------

    bool GetEqual(double a, double b);
    void InitPrecision();
    // The forces of the item's links summed by direction: up, down, left, right (the last two only
    // with horizontal forces). Only force-relevant items carry them; bNoteMissingPartners records
    // a link whose partner is gone, which still counts.
    void SumGearForces(const CTool* pTool, bool bNoteMissingPartners, double aGear[4]) const;
    // The magnitude of the item's net force; the totals and the rope's horizontal parts go to the
    // pointers that are given.
    double GetNetForce(CTool* pTool, double* pdUp = nullptr, double* pdDown = nullptr, double* pdLeft = nullptr,
                       double* pdRight = nullptr, double* pdRopeLeft = nullptr, double* pdRopeRight = nullptr);
    // The same summed over the item's linked group; the result adds the members' magnitudes.
    double GetLinkedNetForce(CTool* pTool, double* pdUp = nullptr, double* pdDown = nullptr, double* pdLeft = nullptr,
                             double* pdRight = nullptr, double* pdRopeLeft = nullptr, double* pdRopeRight = nullptr);
    // The same for a group already marked, in list order; pPlaces, when given, holds the marked
    // places in ascending order, so that the whole list need not be scanned for them.
    double GetGroupNetForce(const CTool::ToolMarks& members, double* pdUp, double* pdDown, double* pdLeft,
                            double* pdRight, double* pdRopeLeft, double* pdRopeRight,
                            const std::vector<int>* pPlaces = nullptr);

    // What the gear-to-rope pass knows of a linked group while it handles one member: the members
    // as FindLinkedTools(..., true) marks them from it, and whether an anchor holds the group.
    // Neither changes within the pass (no link is made or broken), so the member's steps take it
    // from the pass instead of walking the links again; without it they walk. MoveGear leaves the
    // group's summed forces (up, down, left, right) here when nothing it did afterwards can have
    // changed them: moving changes no force until the ropes take their new contact points at the
    // end of the pass, but unlocking gear does, and so would a second set of debug lines.
    struct GroupWalk
    {
        const CTool::ToolMarks* pMembers;
        bool bAnchored;
        const std::vector<int>* pPlaces = nullptr;   // the places pMembers marks, ascending
        bool bSumsKept = false;
        double aSums[4] = {};
    };

    // --- Balancing passes ------------------------------------------------------------------

    bool BalanceRopeSegmentsAll();
    bool BalanceSegPair(CRope* pRope, int iSegA, int iSegB, int* pbBalanceSegsAnyway);
    bool AreRopeSegsBalanced(CRope* pRope, double dFriction, int iSegA, int iSegB, int* pbBalanceSegsAnyway);
    // The friction the item in the middle of a rope holds between the two segments.
    double GetEffectiveFriction(CTool* pTool, CRope* pRope, int iSegA, int iSegB);

    bool BalanceGearToGearAll();
    bool DistributeGearToGear(CTool* pTool, double dUp, double dDown, double dLeft, double dRight);

    bool BalanceGearToRopesAll();
    bool DistributeGearToRopes(CTool* pTool, RopeSegGroupInfo* pSegs, int iSegCount, double dUp, double dDown,
                               double dLeft, double dRight, const GroupWalk* pGroup = nullptr);
    // The steps of the two above.
    bool SkipsGearToRopes(CTool* pTool, bool bPuller, bool bDistributed, int iCount, bool* pbAnchored);
    bool HoldPullerSegment(CTool* pTool, bool* pbResult);
    bool MarkGroupMoveDirection(CTool* pTool, double dUp, double dDown, const GroupWalk* pGroup);
    bool AddEqualShares(RopeSegGroupInfo* pSegs, int iSegCount, bool bSmartV, bool bSmartH, double v, double h);
    void AddSmartShares(RopeSegGroupInfo* pSegs, int iSegCount, bool bSmartV, bool bSmartHTakesTension, double v,
                        double h);
    static double GetVRopeSegStiffness(CRope* pRope, int iSegment, bool bFromStart);
    static double GetHRopeSegStiffness(CRope* pRope, int iSegment, bool bFromStart);

    // Gear movement while horizontal forces are considered: one step of the item's linked group,
    // true when the view needs redrawing; then every rope but hoses takes its new contact points.
    bool MoveGear(CTool* pTool, GroupWalk* pGroup = nullptr);
    void MoveRopes();

    // Every negative segment tension becomes 0.
    void ZeroCompressedConnections();
    // Link forces and tensions below 20 times the precision constant become 0.
    void SetNearZeroForcesToZero();
    // The display forces of a solved system: every force-relevant item and rope segment.
    void SetDisplayForces();
    // The force an item's label shows, with its link and rope sums; not for ropes.
    void SetToolDisplayForces(CTool* pTool);
    // The angle, components and tension of one segment; marks the rope's record valid.
    void SetRopeSegDisplayForces(CRope* pRope, int iSegment);

    // --- Debug lines of the passes (SolverPassDebug.cpp) -------------------------------------
    // Each writes nothing outside the debug window.

    // Rope segments: the pair's tensions and pulls, the friction's allowance, and the outcome.
    void WriteSegPairLines(CRope* pRope, int iSegA, int iSegB, double dA, double dB);
    void WriteFrictionDiffLines(double dAllowed, double dActual);
    void WriteComparedSegLines(CRope* pRope, int iSegA, int iSegB, double dA, double dB, double dNewA, double dNewB,
                               bool bBalanced);
    // Gear to gear: an item's link, rope and weight forces before it is balanced; the forces it
    // shares out; a link's and an internal segment's shares.
    void WriteToolForceLines(CTool* pTool, double dUp, double dDown);
    void WriteGearToGearStartLines(const CTool* pTool, double dV, double dH);
    void WriteLinkShareLines(const CTool* pTool, const CTool* pOther, double dShareV, double dShareH);
    void WriteInternalSegmentLines(int iSeg, double dOld, double dAddV, double dAddH, double dNew);
    // Whether the item was balanced before its forces were shared (both gear passes).
    void WriteAlreadyBalancedLines(const CTool* pTool, bool bBalancedV, bool bBalancedH);
    // Gear to ropes: the group's forces, the share put into its ropes, the ways it is shared, an
    // equal share, the stiffness of the segments and a share by stiffness.
    void WriteGroupForceLines(double dUp, double dDown, double dLeft, double dRight);
    void WriteGearToRopesStartLines(const CTool* pTool, double dV, double dH);
    void WriteDistributionModeLines(bool bSmartV, bool bSmartH, bool bSmartHTakesTension, int iSegCount);
    void WriteDumbShareLines(bool bSmartV, bool bSmartH, int iSeg, double dOld, double dAddV, double dAddH,
                             double dNew);
    void WriteStiffnessLines(const RopeSegGroupInfo* pSegs, int iSegCount, double dSumV, double dSumH,
                             double dForceV, double dForceH);
    // One segment's share by stiffness: its tension before, its part of the force, that part
    // signed, the cosine (vertical) or sine of its angle, the change and the tension after.
    struct SmartShare
    {
        double dBefore;
        double dShare;
        double dForce;
        double dPart;
        double dSigned;
        double dTrig;
        double dChange;
        double dAfter;
    };
    void WriteSmartShareLines(bool bVertical, int j, const RopeSegGroupInfo& seg, const SmartShare& share);
    // Gear movement: why an item might not move, and how far it moved with the closing rule.
    void WriteMoveGearEntryLines(const CTool* pTool);
    void WriteMovedGearLines(const CTool* pTool, double dMoved, bool bRedraw);

    // --- Convergence -----------------------------------------------------------------------

    // 1 while the system's net force keeps falling, -1 when it does not.
    int CheckForConvergence(int nItems);
    // Its debug lines: an item looked at, the figures a counted item adds, and the comparison.
    void WriteConvergenceItemLines(int iIndex, CTool* pTool);
    void WriteConvergenceFigures(CTool* pTool, double dNetForce);
    void WriteConvergenceSummary(int nItems, double dLastMA, int iStatus);

    // --- Stability with a puller -----------------------------------------------------------

    // Takes the one puller and decides whether the stability stages run; with bWarn several
    // pullers are selected and the user is told.
    void InitStabilityTesting(bool bWarn);
    // A test with the puller's segment held at the puller's maximum; true when it solved.
    bool CheckStabilityWithMinMax();
    // Shifts the puller's tension and solves again until its force comes back; false when a test
    // did not solve or the rounds ran out.
    bool CheckStabilityWithTweaks();
    // The "Calculation Error" box of a tweak test that failed.
    void ShowTweakTestFailed();
    bool CheckStability();
    // Whether the solved system needs more of the puller than its maximum; the force it needs goes
    // to m_dPullerNeededForce.
    bool PullerExceedsMaximum();
    // The puller-maximum message of a finished calculation.
    void ShowPullerMaximum(bool bSolved, bool bExceeded);

    // --- Helpers the passes share ----------------------------------------------------------

    bool IsHorizontal() const;
    // A puller set to pull or release, on something.
    static bool IsPullingOrReleasing(const CTool* pTool);
    // Whether a debug line would be written now.
    bool IsDebugLineWanted() const;
    // One plain line.
    void WriteDebugLine(const wxString& sLine);
    // A rule: the indent, then the text DEBUG_RULE_LENGTH times ("-" gives a separator).
    void WriteDebugLine(const wxString& sText, int iIndent);
    // The text between two rules of the frame character, all three lines indented.
    void WriteDebugHeading(const wxString& sText, int iIndent, wchar_t cFrame);
    static constexpr int DEBUG_RULE_LENGTH = 47;

    // --- Debug runs ------------------------------------------------------------------------

    // The Calculation Options before a debug run; false when they were dismissed, and the
    // calculation does not run.
    bool ShowCalcOptions();
    // Whether the total iteration lies in the debug window.
    bool IsInDebugIterationWindow() const;
    // The three header lines of the tabular output (bHeader), or one data row in the window.
    void WriteCsvRow(bool bHeader, const wxString& sComment);
    // The ropes and items of the system with their tensions, angles and links, in the window.
    void DumpSystem();
    // The summary of a debug run ("%sSOLVED ..."), as written into the debug text and shown.
    wxString GetDebugSummary(bool bSolved) const;
    // At the end of a debug run: the summary, and the debug text saved into the gear folder.
    void FinishDebugRun(bool bSolved);
    // Where the debug text is saved: "Forces-Debug.txt" with verbose output, else
    // "Forces-Debug.csv", in the gear folder; empty when nothing is to be saved.
    wxString GetDebugFilePath() const;
    // Saves the debug text, replacing the previous file only once the new one is whole, and opens
    // it; a failure is reported and changes nothing else. True when saved.
    bool SaveDebugFile();

    // --- Members, in their declared order --------------------------------------------------

    std::unique_ptr<CCalcDebugFile> m_pDebugFile;
    CTool* m_pPullingTool = nullptr;   // not owned
    bool m_bForcePullerSeg = false;
    double m_dForcedPullerSegForce = 0.0;
    double m_dLastPullerForce = NO_PULLER_FORCE;
    double m_dStabilityFriction = 0.0;
    int m_iConvergenceFailures = 0;
    double m_dMinConvergenceNF = LARGEST_FORCE;
    double m_dSystemNetForce = 0.0;
    double m_dNetForceMovingAverage = 0.0;
    int m_iTestCount = 0;
    int m_iIteration = 0;
    int m_iTotalIterations = 0;
    bool m_bPositionsChanged = false;
    CToskerDoc* m_pDoc = nullptr;     // not owned
    CFrameOptions* m_pOptions = nullptr;   // the frame's; not owned
    int m_iMaxSeconds = DEFAULT_MAX_SECONDS;
    CTimer m_Timer;
    bool m_bEnableFriction = false;
    bool m_bEnableGearMovement = true;
    bool m_bUnlockAllowed = false;
    bool m_bClearCompressiveEachIt = true;
    bool m_bStabilityTesting = true;
    double m_dStartingPixelMovement = 0.001;
    bool m_bTestingAborted = false;
    double m_dPrecisionPercent = -1.0;
    double m_dPrecisionConstant = -1.0;
    bool m_bDebugRun = false;
    bool m_bCheckConvergence = true;
    bool m_bCheckStability = true;
    bool m_bPerformStabilityMinMax = true;
    bool m_bSmartDistribution = true;
    int m_iDebugStartIteration = 4001;
    int m_iDebugStopIteration = 4000;
    bool m_bDebugText = false;
    bool m_bDebugCsv = false;

    // The second at which the time question was last asked, so that it is asked once per such
    // second.
    int m_iLastTimeQuestionSecond = -1;
    // The positions before the tests, restored when a retest is agreed.
    CSolverSnapshot m_oStartSnapshot;
    // Whether the last calculation solved.
    bool m_bSolved = false;
    // The force the puller would need, when a solved system needs more than its maximum; else -1.
    double m_dPullerNeededForce = -1.0;
    // The walks over linked gear in the passes mark the items they met in these lists, one per
    // place that walks, cleared for each walk instead of allocated afresh.
    enum MarkList
    {
        MARKS_GEAR_PASS_GROUP,
        MARKS_ROPES_PASS_ANCHORED,
        MARKS_ROPES_PASS_GROUP,
        MARKS_SHARE_ANCHORED,
        MARKS_SHARE_GROUP,
        MARKS_LINKED_NET,
        MARKS_MOVE_LOCKED,
        MARKS_MOVE_ANCHORED,
        MARKS_MOVE_GROUP,
        MARK_LIST_COUNT
    };
    CTool::ToolMarks& FreshMarks(MarkList eList, int iCount)
    {
        CTool::ToolMarks& marks = m_aMarkLists[eList];
        marks.assign(static_cast<std::size_t>(std::max(iCount, 0)), 0);
        return marks;
    }
    CTool::ToolMarks m_aMarkLists[MARK_LIST_COUNT];
    // The places of the group the gear-to-rope pass handles, and the segment records of each
    // pass: kept for the calculation rather than made for every group and item.
    std::vector<int> m_aGroupPlaces;
    std::vector<int> m_aMovedPlaces;   // the places of the group MoveGear moves
    RopeSegGroupInfo m_aRopesPassSegs[MAX_ROPE_SEG_GROUP_INFO];
    RopeSegGroupInfo m_aGearPassSegs[MAX_ROPE_SEG_GROUP_INFO];

    // Tweak rounds taken by the last stability stage, and how many it may take; whether it ended
    // because it took them all.
    int m_iTweakRounds = 0;
    int m_iMaxTweakRounds = MAX_TWEAK_ROUNDS;
    bool m_bTweakRoundsSpent = false;

    static constexpr double NO_PULLER_FORCE = -32767.67;
    static constexpr double LARGEST_FORCE = 1.7976931348623157e308;
    // Share of a group's net force put into its ropes per iteration.
    static constexpr double DISTRIBUTION_FACTOR = 0.9;
    // A group's step grows by this while its horizontal net force keeps its direction.
    static constexpr double GROWTH_FACTOR = 1.9;
    // A puller whose force never settles would shift and re-solve for ever.
    static constexpr int MAX_TWEAK_ROUNDS = 50;
};

// Debug lines are formatted only while one would be written: the passes run many times per
// iteration. Used inside members of CCalcForces.
#define SOLVER_DEBUG_LINE(text)                                                                                        \
    do                                                                                                                 \
    {                                                                                                                  \
        if (IsDebugLineWanted())                                                                                       \
            WriteDebugLine(text);                                                                                      \
    } while (0)
#define SOLVER_DEBUG_HEADING(text, indent, frame)                                                                      \
    do                                                                                                                 \
    {                                                                                                                  \
        if (IsDebugLineWanted())                                                                                       \
            WriteDebugHeading(text, indent, frame);                                                                    \
    } while (0)
