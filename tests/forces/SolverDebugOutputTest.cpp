// The debug output of the solver: the line writers and their iteration window, the tabular
// columns, the system dump, and the file a debug run leaves in the gear folder.
#include "forces/SolverTestWorld.h"

#include "support/ServiceRecorders.h"
#include "forces/CalcOptions.h"
#include "support/SolverWindowsRecorder.h"
#include "foundation/Helpers.h"
#include "foundation/TextFile.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/Hose.h"
#include "platform/Numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <optional>

using kvtest::SolverTestWorld;

namespace
{

// Builds the 47-character line the debug writers draw around headings, after iIndent spaces, so
// Rule('-', 2) is 49 characters long.
wxString Rule(char c, int iIndent = 0) { return wxString(' ', iIndent) + wxString(c, 47); }

// Splits at CR LF and drops the separators. A final CR LF adds no empty element, so
// "a\r\n\r\nb\r\n" gives "a", "" and "b"; the line counts checked below rely on this.
std::vector<wxString> Lines(const wxString& sText)
{
    std::vector<wxString> a;
    wxString s = sText;
    while (!s.empty())
    {
        const int i = s.Find("\r\n");
        if (i == wxNOT_FOUND)
        {
            // Text after the last separator still counts as a line, so an unterminated ending
            // shows up in the comparisons instead of vanishing.
            a.push_back(s);
            break;
        }
        a.push_back(s.Left(i));
        s = s.Mid(i + 2);
    }
    return a;
}

// The cells of a tabular line, trimmed.
std::vector<wxString> Cells(const wxString& sLine)
{
    // The escape character is '\0' so that a backslash in a cell stays ordinary text. The loop
    // takes its strings by value because Trim changes them in place, first at the right end and
    // then at the left.
    std::vector<wxString> a;
    for (wxString s : wxSplit(sLine, ',', '\0'))
        a.push_back(s.Trim().Trim(false));
    // A row ends with a comma, which leaves one empty cell after the split. Just that one is
    // removed; blank cells further in stay, so column indexes still hold.
    if (!a.empty() && a.back().empty())
        a.pop_back();
    return a;
}

// Whether the expected lines all appear in the text, in this order.
::testing::AssertionResult HasLinesInOrder(const wxString& sText, const std::vector<wxString>& expected)
{
    // Whole lines are compared, and other lines may stand between the expected ones. The search
    // resumes where the last match ended, so a list can name selected lines of a long dump.
    const std::vector<wxString> lines = Lines(sText);
    auto it = lines.begin();
    for (const wxString& e : expected)
    {
        it = std::find(it, lines.end(), e);
        if (it == lines.end())
            return ::testing::AssertionFailure() << "missing, or out of order: \"" << e << "\"";
        // Stepping past the match makes a repeated expectation need a line of its own: a rule, a
        // title and the same rule again match only if a second rule follows the title.
        ++it;
    }
    return ::testing::AssertionSuccess();
}

// A solver writing into a fresh debug text, with every iteration from 0 to 100 in the window.
void StartDebugText(CCalcForces& calc, bool bText, bool bCsv)
{
    // These tests call the writers directly instead of running a whole calculation, so the text
    // buffer has to be created here before anything is written to it.
    calc.m_pDebugFile = std::make_unique<CCalcDebugFile>();
    calc.m_bDebugText = bText;
    calc.m_bDebugCsv = bCsv;
    calc.m_iDebugStartIteration = 0;
    calc.m_iDebugStopIteration = 100;
}

TEST(SolverDebugLines, HeadingsRulesAndTheIterationWindow)
{
    SolverTestWorld w;
    CCalcForces calc(&w.doc, true);
    StartDebugText(calc, true, false);
    // Both ends of the window are included: of the totals 1 to 4 used below, 2 and 3 leave text
    // and the other two leave none.
    calc.m_iDebugStartIteration = 2;
    calc.m_iDebugStopIteration = 3;
    for (int iTotal : {1, 2, 3, 4})
    {
        calc.m_iTotalIterations = iTotal;
        calc.WriteDebugHeading(wxString::Format("In MoveRopes() %d", iTotal), 2, '-');
        // Giving an indent makes the writer repeat the text 47 times after that many spaces. The
        // next call gives no indent, and its text is written once as it stands.
        calc.WriteDebugLine("-", 2);
        calc.WriteDebugLine(wxString::Format("plain %d", iTotal));
    }
    // Iteration 2 lies inside the window, so the switched-off text flag is what keeps this line
    // out.
    calc.m_bDebugText = false;
    calc.m_iTotalIterations = 2;
    calc.WriteDebugLine("text output is off");
    calc.m_bDebugText = true;
    calc.m_iTotalIterations = 3;
    calc.WriteDebugHeading("BEGIN ITERATION", 0, '*');
    // An explicit indent of 0 still asks for repetition, so "ab" comes out 47 times, as 94
    // characters without leading spaces.
    calc.WriteDebugLine("ab", 0);

    // The whole text is compared, so an extra line from iteration 1 or 4, or from the switched-off
    // call, would fail the test. Iterations 2 and 3 give five lines apiece: three for the heading,
    // one rule and one plain line.
    wxString sExpected;
    for (int iTotal : {2, 3})
        for (const wxString& s : {Rule('-', 2), wxString::Format("  In MoveRopes() %d", iTotal), Rule('-', 2),
                                  Rule('-', 2), wxString::Format("plain %d", iTotal)})
            sExpected += s + "\r\n";
    sExpected += Rule('*') + "\r\nBEGIN ITERATION\r\n" + Rule('*') + "\r\n";
    wxString sAb;
    for (int i = 0; i < 47; ++i)
        sAb += "ab";
    sExpected += sAb + "\r\n";
    EXPECT_EQ(calc.m_pDebugFile->GetText(), sExpected);
}

// An anchor and a load on one rope, in this order in the document.
struct SpanWorld : SolverTestWorld
{
    // Places the load 200 units from the anchor at an angle counted clockwise from straight up,
    // with y growing downwards. 180 degrees gives (300, 300), and 90 would give (500, 100). The
    // comma in the default anchor name is there for the tabular header, which has to leave it out
    // to keep its columns aligned.
    explicit SpanWorld(double dAngle = 180, const wxString& sAnchorName = "an,chor")
    {
        pA = Gear(sAnchorName, 300, 100, 0, true);
        const double r = DegreesToRadians(dAngle);
        pL = Gear("load", 300 + 200 * std::sin(r), 100 - 200 * std::cos(r), 1000);
        pRope = Rope({pA, pL});
        // Connection 0 describes the segment from the anchor to the load. Its tension is preset so
        // that rows can be checked without solving; at 180 degrees it equals the load's weight.
        pRope->m_aRopeConnection[0].m_dTension = 1000;
    }
    CTool* pA;
    CTool* pL;
    CRope* pRope;
};

TEST(SolverDebugLines, ANewMinimumIsRecordedOnce)
{
    SpanWorld w;
    CCalcForces calc(&w.doc, true);
    StartDebugText(calc, true, false);
    // CheckForConvergence is called on its own here, so the test clears the forces and sets up the
    // precision itself first.
    calc.ClearAllForces(true);
    calc.InitPrecision();
    // The rope counts as a tool too, so n is 3 and the iteration set below is 21.
    const int n = w.doc.GetToolCount();
    calc.m_iIteration = 7 * n;
    calc.CheckForConvergence(n);
    const wxString sText = calc.m_pDebugFile->GetText();
    const std::vector<wxString> lines = Lines(sText);
    // The count is needed besides the order check, because HasLinesInOrder would also accept a
    // text that repeats the line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), wxString("  Recording new minimum")), 1) << sText;
    EXPECT_TRUE(HasLinesInOrder(sText, {"  Recording new minimum", "System is not converging"})) << sText;
}

// When every segment pulls the group one way, its sideways share is left to gear movement: the
// line says so rather than promising a smart share that is never made.
TEST(SolverDebugLines, TheHorizontalShareSaysWhetherItIsDistributed)
{
    struct Case
    {
        std::vector<double> angles;
        const char* sLine;
    };
    // The sine of the angle decides the side: 150 degrees gives 0.5 and 210 gives -0.5. The first
    // case therefore pulls one way, while the second has a segment on either side to share the
    // horizontal force between.
    const Case cases[] = {
        {{150}, "        H will not distribute"},
        {{150, 210}, "        H will distribute Smart"},
    };
    for (const Case& c : cases)
    {
        SpanWorld w(150);
        w.frame.m_bCalcHorizontalForces = 1;
        CCalcForces calc(&w.doc, true);
        StartDebugText(calc, true, false);
        calc.ClearAllForces(true);
        calc.InitPrecision();
        calc.m_bSmartDistribution = true;
        w.pL->m_dMoveMark = -1;   // it did not move this iteration
        std::vector<RopeSegGroupInfo> segs;
        for (double a : c.angles)
        {
            const double r = DegreesToRadians(a);
            // Every entry refers to segment 0 of the same rope and differs just in its angle and
            // the squares derived from it. At 150 degrees the squared cosine is 0.75 and the
            // squared sine 0.25, which add up to 1.
            segs.push_back({w.pRope, 0, a, std::cos(r) * std::cos(r), std::sin(r) * std::sin(r)});
        }
        calc.DistributeGearToRopes(w.pL, segs.data(), static_cast<int>(segs.size()), -200, 1000, -300, 0);
        const wxString sText = calc.m_pDebugFile->GetText();
        const std::vector<wxString> lines = Lines(sText);
        EXPECT_TRUE(HasLinesInOrder(sText, {"        V will distribute Smart", c.sLine})) << sText;
        // The prefix fits both wordings, so a count of one also rules out a text that first
        // promises a smart share and then denies it.
        const auto isHLine = [](const wxString& l) { return l.StartsWith("        H will"); };
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(), isHLine), 1) << sText;
    }
}

TEST(SolverDebugCsv, HeaderLinesNameEveryColumn)
{
    SpanWorld w;
    CCalcForces calc(&w.doc, true);
    StartDebugText(calc, false, true);
    calc.m_iDebugStartIteration = 4001; // the header ignores the window
    calc.WriteCsvRow(true, wxString());
    calc.WriteCsvRow(false, "outside the window");
    const wxString sRope = w.pRope->GetName(true);
    const std::vector<wxString> lines = Lines(calc.m_pDebugFile->GetText());
    // Three header lines and nothing more: the data row at total iteration 0 falls before the
    // window's start at 4001 and is dropped.
    ASSERT_EQ(lines.size(), 3u);
    // Both strings hold 11 commas, one for each column of a gear item, so the group titles stay
    // above the column names they belong to.
    const wxString sGear2 = "Coords,,Forces,Rope Forces,,,, Gear Forces,,,, ";
    const wxString sGear3 = "X,Y,NF,Up, Down, Left, Right, Up, Down, Left, Right, ";
    // The anchor is named "an,chor" in the document but appears here as "anchor"; a comma kept in
    // the name would shift the cells after it. The gear names are followed by 11 commas and the
    // rope's by 8, matching the widths of the lines below.
    EXPECT_EQ(lines[0].utf8_string(), wxString(" , , , System,,anchor--Tool #0,,,,,,,,,,, load--Tool #1,,,,,,,,,,, " +
                                               sRope + "--Tool #2,,,,,,,,")
                                          .utf8_string());
    EXPECT_EQ(lines[1].utf8_string(),
              wxString(" , , , ,," + sGear2 + sGear2 + "Seg #0 Coordinates,,,,,Seg #0 Forces,, , ").utf8_string());
    EXPECT_EQ(lines[2].utf8_string(), wxString("Count, Iteration, Comment, SNF,MA," + sGear3 + sGear3 +
                                               "X1,Y1,X2,Y2,Angle,T,V (calc'd),H (calc'd),")
                                          .utf8_string());
}

TEST(SolverDebugCsv, ColumnsPerRopeSegmentAndPerLink)
{
    SolverTestWorld w;
    CTool* pA = w.Gear("anchor", 300, 100, 0, true);
    CTool* pK = w.Gear("carabiner", 300, 150);
    // A join gives both items a link to the other, so the anchor and the carabiner each gain two
    // columns.
    SolverTestWorld::Join(pA, pK);
    CTool* pP = w.Gear("pulley", 400, 400, 100);
    CTool* pH = w.Gear("haul", 500, 100, 0, true);
    CRope* pRope = w.Rope({pK, pP, pH});
    // Neither a locked item nor one that takes no ropes and has no linkspots shows columns.
    w.Gear("locked", 600, 100)->m_bLocked = true;
    w.Add()->m_sName = "picture";
    CCalcForces calc(&w.doc, true);
    StartDebugText(calc, false, true);
    calc.WriteCsvRow(true, wxString());
    calc.WriteCsvRow(false, "Plain V");
    const std::vector<wxString> lines = Lines(calc.m_pDebugFile->GetText());
    ASSERT_EQ(lines.size(), 4u);
    // 5 leading cells; 11 per gear item plus 2 per link (anchor and carabiner have one each);
    // 8 per segment of the rope with 3 items.
    const std::size_t nCells = 5 + 4 * 11 + 2 * 2 + 8 * 2;
    // Cells are closed by a comma, so counting commas counts columns. The data row is checked
    // along with the three header lines, which shows that values and titles line up.
    for (const wxString& sLine : lines)
        EXPECT_EQ(static_cast<std::size_t>(sLine.Freq(',')), nCells) << sLine;
    // Link columns are titled with the item at the other end and come right after the item's own
    // 11 columns, before the next item's X.
    EXPECT_TRUE(lines[2].Contains("Right, to carabiner (NVF), to carabiner (NHF), X,Y,NF,") &&
                lines[2].Contains("Right, to anchor (NVF), to anchor (NHF), X,Y,NF,"))
        << lines[2];
    EXPECT_TRUE(lines[1].Contains("Links,,")) << lines[1];
    EXPECT_TRUE(lines[1].Contains("Seg #1 Coordinates,")) << lines[1];
    // The first two cells are the total and the current iteration, both still 0 in a solver that
    // has not run. Total 0 lies inside the window of 0 to 100, so the row is written.
    EXPECT_TRUE(lines[3].StartsWith("0, 0, Plain V, ")) << lines[3];
    EXPECT_FALSE(lines[0].Contains("locked") || lines[0].Contains("picture"));
    EXPECT_EQ(pRope->m_iToolsOnRope, 3);
}

TEST(SolverDebugCsv, DataRowsGiveSegmentComponents)
{
    const double t = 1000;
    // The expected components are V = -T cos(angle), positive for a downward segment, and H = T
    // sin(angle). At 100 degrees with horizontal forces, 1000 gives about 173.65 and 984.81.
    // Without them the segment is taken as vertical, so 60 degrees counts as straight up and V is
    // -1000.
    struct
    {
        double dAngle;
        int bHorizontal;
        double dTension;
        double v;
        double h;
    } cases[] = {
        {180, 0, t, t, 0},
        // Without horizontal forces a segment at 100 degrees counts as pointing straight down.
        {100, 0, t, t, 0},
        {100, 1, t, -t * std::cos(DegreesToRadians(100)), t * std::sin(DegreesToRadians(100))},
        {60, 0, t, -t, 0},
        // A rope pushed together pulls with nothing.
        {180, 1, -5, 0, 0},
    };
    for (const auto& c : cases)
    {
        SpanWorld w(c.dAngle);
        w.frame.m_bCalcHorizontalForces = c.bHorizontal;
        w.pRope->m_aRopeConnection[0].m_dTension = c.dTension;
        CCalcForces calc(&w.doc, true);
        StartDebugText(calc, false, true);
        // Distinct values in the solver's counters and sums make a swapped pair of leading cells
        // visible.
        calc.m_iTotalIterations = 7;
        calc.m_iIteration = 3;
        calc.m_dSystemNetForce = 12.5;
        calc.m_dNetForceMovingAverage = 6.25;
        calc.WriteCsvRow(false, "After last iteration");
        const std::vector<wxString> lines = Lines(calc.m_pDebugFile->GetText());
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_TRUE(lines[0].StartsWith("7, 3, After last iteration, 12.50000000, 6.25000000, ")) << lines[0];
        const std::vector<wxString> cells = Cells(lines[0]);
        // 35 cells: 5 leading ones, 11 for the anchor, 11 for the load and 8 for the one rope
        // segment. The fixed indexes below depend on this layout, so a wrong count stops the test
        // here.
        ASSERT_EQ(cells.size(), 5u + 11 + 11 + 8);
        // The load's place and its net force (the load hangs at its weight's end of the rope).
        EXPECT_NEAR(ParseLeadingDouble(cells[16]), w.pL->m_ptPosition.m_dX, 1e-6);
        std::vector<double> rope;
        // Index 27 is the first rope cell, after 5 + 11 + 11 others. From there the order is X1,
        // Y1, X2, Y2, angle, tension, V and H.
        for (std::size_t i = 27; i < cells.size(); ++i)
            rope.push_back(ParseLeadingDouble(cells[i]));
        EXPECT_NEAR(rope[0], 300, 1e-6);
        EXPECT_NEAR(rope[1], 100, 1e-6);
        EXPECT_NEAR(rope[4], c.dAngle, 1e-6);
        // The tension column shows the stored value even when it is negative: -5 stays -5 here,
        // while the two components derived from it are 0.
        EXPECT_EQ(rope[5], c.dTension);
        EXPECT_NEAR(rope[6], c.v, 1e-6) << c.dAngle << " " << c.bHorizontal;
        EXPECT_NEAR(rope[7], c.h, 1e-6) << c.dAngle << " " << c.bHorizontal;
    }
}

TEST(SolverDebugDump, RopesThenItemsWithAnglesAndLinks)
{
    SolverTestWorld w;
    CTool* pA = w.Gear("anchor", 300, 100, 0, true);
    CTool* pK = w.Gear("carabiner", 300, 150);
    SolverTestWorld::Join(pA, pK);
    // Set by hand, since nothing is solved in this test; the dump has to print this very value for
    // the link.
    pA->m_oLinkspots.m_aLinkspot[0].m_aLink[0].m_dForceV = -1000;
    CTool* pL = w.Gear("load", 300, 400, 1000);
    CRope* pRope = w.Rope({pK, pL});
    pRope->m_aRopeConnection[0].m_dTension = 1000;
    // Being neither rope nor gear, this item is still numbered and counted, which makes five
    // tools; its entry in the dump ends with a line saying that forces are not supported.
    w.Add()->m_sName = "picture";
    CCalcForces calc(&w.doc, true);
    StartDebugText(calc, true, false);
    calc.DumpSystem();
    const wxString sRope = pRope->GetName(true);
    // The two bytes are the UTF-8 form of the degree sign, so the literal does not depend on the
    // encoding of the source.
    const wxString deg = wxString::FromUTF8("\xC2\xB0");
    // A selection of the dump's lines rather than the full text. Directions are printed with the
    // opposite angle in brackets: the load is below the carabiner, so the carabiner's segment
    // reads 180 (0) and Down, and the load's end of the same segment reads 0 (180) and Up.
    std::vector<wxString> expected = {
        Rule('*'),
        "SYSTEM DUMP",
        Rule('*'),
        "There are 5 pieces of gear (i.e. \"tools\").",
        "There is 1 rope.",
        Rule('=', 2),
        "  ROPE DUMP",
        Rule('=', 2),
        "  Rope #0 (which is tool #3):",
        "    The rope type is \"" + sRope + "\"",
        "    There are 2 tools (1 segments) on this rope",
        "    Segment #0:",
        "      Starts with a carabiner (tool #1)",
        "        Net tension of seg 0 is 1000.00000000",
        "      Ends with a load (tool #2)",
        "  TOOL DUMP",
        "  Tool #0:",
        "    The tool type is \"anchor\"",
        "    The anchor is an anchor",
        "      It weighs 0.00000000",
        "        Rope Connections:",
        "          Connected to 0 ropes",
        "          0 segments above, 0 below",
        "          Total rope tension above is 0.00000000",
        "            Total rope tension below is 0.00000000",
        "        Tool Connections:",
        "          Connected to 1 tool(s)",
        "          Linkspot #0 is linked to 1 tool(s)",
        "            Single-Link #0 is a \"carabiner\"",
        "              Located at 180.00000" + deg + " (0.00000" + deg + ") (Down)",
        "              Link V force is -1000.00000000",
        "          Linkspot #1 is not used by this tool",
        "          Linkspot #11 is not used by this tool",
        "  " + Rule('-'),
        "  Tool #1:",
        "    The carabiner is not an anchor",
        "          Connected to 1 rope",
        "            Rope #0 (which is tool #3):",
        "              To seg 0 at 180.00000" + deg + " (0.00000" + deg + ") (Down)",
        "          0 segments above, 1 below",
        "            Total rope tension below is 1000.00000000",
        "  Tool #2:",
        "      It weighs 1000.00000000",
        "            Rope #0 (which is tool #3):",
        "              From seg 0 at 0.00000" + deg + " (180.00000" + deg + ") (Up)",
        "          1 segments above, 0 below",
        "          Connected to 0 tool(s)",
        "  " + Rule('-'),
        "  Tool #3:",
        "      Skipping " + sRope + " (already displayed above)",
        Rule('-'),
        "  Tool #4:",
        "    The tool type is \"picture\"",
        "      This tool does not support forces.",
    };
    EXPECT_TRUE(HasLinesInOrder(calc.m_pDebugFile->GetText(), expected)) << calc.m_pDebugFile->GetText();
    EXPECT_EQ(w.TakeAssertions(), 0);

    // Outside the window, or without text output, nothing is dumped.
    for (bool bText : {true, false})
    {
        CCalcForces quiet(&w.doc, true);
        StartDebugText(quiet, bText, !bText);
        // One condition is broken at a time: with text on, total 101 is one past the window's end;
        // with text off, total 0 is inside it.
        quiet.m_iTotalIterations = bText ? 101 : 0;
        quiet.DumpSystem();
        EXPECT_EQ(quiet.m_pDebugFile->GetText(), "");
    }
}

// A hose counts as a piece of gear but not as a rope, so the rope section reports none. In the
// tool section it is nevertheless skipped with the same line as a rope.
TEST(SolverDebugDump, HosesAreNotRopesHere)
{
    SolverTestWorld w;
    CHose* pHose = w.Add<CHose>();
    CCalcForces calc(&w.doc, true);
    StartDebugText(calc, true, false);
    calc.DumpSystem();
    EXPECT_TRUE(HasLinesInOrder(
        calc.m_pDebugFile->GetText(),
        {"There are 1 pieces of gear (i.e. \"tools\").", "There are 0 ropes.", "  There are not any ropes",
         "  TOOL DUMP", "  Tool #0:", "      Skipping " + pHose->GetName(true) + " (already displayed above)"}))
        << calc.m_pDebugFile->GetText();
}

// A debug run's files go into a gear folder of the test's own, and nothing is opened.
struct DebugRunWorld : SpanWorld
{
    DebugRunWorld() : SpanWorld(180, "anchor")
    {
        // The value is copied into a string before the variable is changed, because the pointer
        // from getenv may no longer be valid after setenv.
        if (const char* p = std::getenv("KELVANE_GEAR_DIR"))
            savedGearDir = p;
        UseGearFolder(dir.File("gear"));
        CHelpers::SetLauncher(&RecordOpen);
        // The list is static and outlives a test, so targets recorded by an earlier one have to be
        // removed.
        Opened().clear();
    }
    ~DebugRunWorld()
    {
        // An unset variable is restored by unsetting it. Writing back an empty string instead
        // would leave it defined for the tests that follow.
        if (savedGearDir)
            setenv("KELVANE_GEAR_DIR", savedGearDir->c_str(), 1);
        else
            unsetenv("KELVANE_GEAR_DIR");
        CHelpers::SetLauncher(nullptr);
    }
    static void UseGearFolder(const std::string& sPath) { setenv("KELVANE_GEAR_DIR", sPath.c_str(), 1); }
    // The launcher is a plain function pointer and cannot carry an object, so its record lives in
    // a function-local static.
    static std::vector<wxString>& Opened()
    {
        static std::vector<wxString> opened;
        return opened;
    }
    static bool RecordOpen(const wxString& sTarget, CHelpers::EOpenTarget)
    {
        Opened().push_back(sTarget);
        return true;
    }
    // Runs a debug calculation whose options choose the outputs and the window.
    std::unique_ptr<CCalcForces> Run(bool bText, bool bCsv, const char* sStart = "", const char* sStop = "4000")
    {
        // The options callback runs inside CalculateForces, so it must be installed before the
        // call. It stands in for the user filling in the window, and OnClose decides whether the
        // choices are accepted.
        windows.fnOptions = [=](CCalcOptions& o) {
            o.m_bDebugText = bText;
            o.m_bDebugCsv = bCsv;
            o.m_sDebugStartIteration = sStart;
            o.m_sDebugStopIteration = sStop;
            return o.OnClose();
        };
        // The solver is handed back after its run so that tests can compare its counters with what
        // the file says.
        auto pCalc = std::make_unique<CCalcForces>(&doc, true);
        pCalc->CalculateForces();
        return pCalc;
    }
    std::string Txt() const { return dir.File("gear") + "/Forces-Debug.txt"; }
    std::string Csv() const { return dir.File("gear") + "/Forces-Debug.csv"; }
    // A debug file's text after its byte-order mark, which a spreadsheet reads the file by.
    static std::string Read(const std::string& sPath)
    {
        const std::string bytes = kvtest::ReadFileBytes(sPath);
        // rfind with position 0 tests the beginning alone, so a mark found later in the file does
        // not count.
        EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << sPath;
        // A failed EXPECT does not stop the function, and substr(3) throws on fewer than 3 bytes,
        // hence the length check.
        return bytes.size() >= 3 ? bytes.substr(3) : bytes;
    }

    // Empty when the variable was not set at all, which the destructor keeps apart from a variable
    // set to an empty string.
    std::optional<std::string> savedGearDir;
    kvtest::SolverWindowsRecorder windows;
};

TEST(SolverDebugFile, VerboseTextGoesToTheTextFileAndIsOpened)
{
    DebugRunWorld w;
    auto pCalc = w.Run(true, false);
    EXPECT_TRUE(pCalc->m_bSolved);
    EXPECT_FALSE(std::filesystem::exists(w.Csv()));
    const std::string text = w.Read(w.Txt());
    const wxString sText = wxString::FromUTF8(text);
    EXPECT_TRUE(HasLinesInOrder(
        sText, {"BEGIN ITERATION (Test #1, It #0, Total Its 1)", "SYSTEM DUMP", "  ROPE DUMP", "  TOOL DUMP"}))
        << sText;
    EXPECT_TRUE(sText.Contains(wxString::Format("SOLVED %d total iterations (1 tests) in ", pCalc->m_iTotalIterations)))
        << sText;
    // Tabular output was not chosen, so its header must not turn up in the text file.
    EXPECT_EQ(text.find(" , , , System,,"), std::string::npos);
    EXPECT_TRUE(HasLinesInOrder(sText, {Rule('*'), "  Enable friction: false", "  Smart force distribution: true",
                                        Rule('*')}))
        << sText;
    // Every line ends in CR LF.
    for (std::size_t i = text.find('\n'); i != std::string::npos; i = text.find('\n', i + 1))
        ASSERT_EQ(text[i - 1], '\r') << i;
    ASSERT_EQ(DebugRunWorld::Opened().size(), 1u);
    EXPECT_EQ(DebugRunWorld::Opened()[0], wxString::FromUTF8(w.Txt()));
    // The summary is shown as well.
    ASSERT_FALSE(w.messages.shown.empty());
    EXPECT_TRUE(w.messages.shown.back().text.StartsWith(
        wxString::Format("SOLVED %d total iterations (1 tests)", pCalc->m_iTotalIterations)));
    // In the message box the lines are separated by a bare LF, unlike in the file, where they end
    // in CR LF.
    EXPECT_TRUE(w.messages.shown.back().text.Contains("\n\n  Enable friction: false\n  Check for convergence: true"));
}

TEST(SolverDebugFile, TabularOutsideTheWindowIsTheHeaderAlone)
{
    DebugRunWorld w;
    auto pCalc = w.Run(false, true, "5000", "6000");
    EXPECT_TRUE(pCalc->m_bSolved);
    EXPECT_FALSE(std::filesystem::exists(w.Txt()));
    const std::vector<wxString> lines = Lines(wxString::FromUTF8(w.Read(w.Csv())));
    // The system is solved long before iteration 5000, so no data row falls into the window and
    // just the three header lines remain.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].StartsWith(" , , , System,,anchor--Tool #0,"));
    EXPECT_TRUE(lines[2].StartsWith("Count, Iteration, Comment, SNF,MA,"));
}

TEST(SolverDebugFile, BothOutputsShareTheTextFile)
{
    DebugRunWorld w;
    auto pCalc = w.Run(true, true);
    EXPECT_FALSE(std::filesystem::exists(w.Csv()));
    const wxString sText = wxString::FromUTF8(w.Read(w.Txt()));
    const std::vector<wxString> lines = Lines(sText);
    // Gives the index of the first line with this beginning, or the number of lines when there is
    // none. A missing text on the left of a comparison below therefore fails it.
    auto starts = [&](const wxString& s) {
        return std::find_if(lines.begin(), lines.end(), [&](const wxString& l) { return l.StartsWith(s); }) -
               lines.begin();
    };
    // The header first, the test's row, then each iteration's row before its heading.
    EXPECT_LT(starts(" , , , System,,"), starts("0, 0, Plain V, "));
    EXPECT_LT(starts("0, 0, Plain V, "), starts("1, 0, , "));
    EXPECT_LT(starts("1, 0, , "), starts("BEGIN ITERATION (Test #1, It #0, Total Its 1)"));
    const wxString sLast =
        wxString::Format("%d, %d, After last iteration, ", pCalc->m_iTotalIterations, pCalc->m_iIteration);
    EXPECT_LT(starts(sLast), starts("SYSTEM DUMP"));
    // Without this check a missing dump would get the line count as its index and satisfy the
    // comparison above. The cast keeps both sides signed.
    EXPECT_LT(starts("SYSTEM DUMP"), static_cast<long>(lines.size()));
}

TEST(SolverDebugFile, OnlyTheChosenIterationsAreRecorded)
{
    DebugRunWorld w;
    auto pCalc = w.Run(true, true, "2", "2");
    // With a window from 2 to 2, a system solved in one iteration would leave nothing to look for.
    ASSERT_GE(pCalc->m_iTotalIterations, 2);
    const wxString sText = wxString::FromUTF8(w.Read(w.Txt()));
    // The two counters differ by one in the first test: "It" starts at 0 and the total at 1, so
    // total 2 is iteration 1.
    EXPECT_TRUE(sText.Contains("BEGIN ITERATION (Test #1, It #1, Total Its 2)")) << sText;
    // The leading CR LF ties the match to the start of a row; otherwise "12, 1, , " would fit as
    // well.
    EXPECT_TRUE(sText.Contains("\r\n2, 1, , ")) << sText;
    EXPECT_FALSE(sText.Contains("Total Its 1)")) << sText;
    EXPECT_FALSE(sText.Contains("Total Its 3)")) << sText;
    EXPECT_FALSE(sText.Contains("\r\n1, 0, , ")) << sText;
    // The precision notes and the header are written whatever the window.
    EXPECT_TRUE(sText.StartsWith(" , , , System,,") || sText.StartsWith("Precision Information:")) << sText;
    EXPECT_TRUE(sText.Contains("Precision Information:") && sText.Contains("Count, Iteration, Comment, SNF,MA,"));
}

TEST(SolverDebugFile, OrdinaryAndUnchosenRunsWriteNoFile)
{
    DebugRunWorld w;
    CCalcForces plain(&w.doc, false);
    plain.CalculateForces();
    // No buffer is created when the solver is built without the debug flag. A debug run with both
    // outputs turned off ends the same way.
    EXPECT_EQ(plain.m_pDebugFile, nullptr);
    auto pCalc = w.Run(false, false);
    EXPECT_EQ(pCalc->m_pDebugFile, nullptr);
    EXPECT_FALSE(std::filesystem::exists(w.Txt()));
    EXPECT_FALSE(std::filesystem::exists(w.Csv()));
    EXPECT_TRUE(DebugRunWorld::Opened().empty());
}

// Counts the calls so that a start without its matching end can be noticed.
struct ProgressCountingRequests : kvtest::CFrameRequestsRecorder
{
    void StartProgress(int) override { ++iStarts; }
    void EndProgress() override { ++iEnds; }
    int iStarts = 0;
    int iEnds = 0;
};

TEST(SolverDebugFile, DismissedOptionsEndTheProgressTheyStarted)
{
    DebugRunWorld w;
    kvtest::CWorldFrame frame;
    frame.SetActiveDocument(&w.doc);
    frame.SetActiveView(&w.view);
    kvtest::CWorldFrameScope scope(&frame);
    // Declared after the frame and its scope, and before the object that installs it. Locals are
    // destroyed in reverse order, so the recorder outlives its installation and the frame outlives
    // both.
    ProgressCountingRequests requests;
    requests.pDoc = &w.doc;
    requests.pView = &w.view;
    CScopedFrameRequests installed(&requests);
    // Returning false stands for a dismissed options window. The progress has already begun by
    // then, and the calculation must end it although it performs no iteration.
    w.windows.fnOptions = [](CCalcOptions&) { return false; };
    CCalcForces calc(&w.doc, true);
    calc.CalculateForces();
    EXPECT_EQ(requests.iStarts, 1);
    EXPECT_EQ(requests.iEnds, 1);
    EXPECT_EQ(calc.m_iTotalIterations, 0);
    EXPECT_FALSE(std::filesystem::exists(w.Txt()));
}

TEST(SolverDebugFile, AFailedSaveLeavesTheResults)
{
    DebugRunWorld w;
    kvtest::WriteFileBytes(w.dir.File("blocked"), "a file, not a folder");
    // An ordinary file stands where the path needs a folder, so saving below it has to fail. The
    // original setting was stored when the world was built, and the destructor still restores it.
    DebugRunWorld::UseGearFolder(w.dir.File("blocked") + "/gear");
    auto pCalc = w.Run(true, false);
    EXPECT_TRUE(pCalc->m_bSolved);
    EXPECT_TRUE(w.doc.m_bForcesCalculated);
    // The solved tension carries the load's full weight, so the failed save has not cost the user
    // the calculation itself.
    EXPECT_NEAR(SolverTestWorld::T(w.pRope, 0), 1000, 0.5);
    EXPECT_TRUE(w.Shown("Error saving the file named \"" + wxString::FromUTF8(w.dir.File("blocked")) +
                        "/gear/Forces-Debug.txt\". Already open?"));
    EXPECT_TRUE(DebugRunWorld::Opened().empty());
    // The wait cursor must be released on the failure path too.
    EXPECT_EQ(GetWaitCursorCount(), 0);
}

} // namespace
