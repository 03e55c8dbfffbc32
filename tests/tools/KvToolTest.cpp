// kvtool run as a program, on documents and gear files made here.
#include "document/DocTestWorld.h"

#include "item_kinds/Addin.h"
#include "item_kinds/Rope.h"
#include "item_kinds/RopeDot.h"
#include "item_kinds/Text.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <string>

using namespace kvtest;

namespace {

// The outcome of one kvtool run. The tests hold the program to three statuses: 0 when the work was
// done, 1 when a file or its content was refused, 2 when the command line itself was wrong.
struct ToolRun
{
    // Stays outside the 0 to 255 an exit code can have, so a run that ended without an exit code
    // cannot match a status a test expects.
    int status = -1;
    std::string out;
    std::string err;
};

// Goes through the shell, which splits args into words, so the caller quotes each path with Q. The
// call waits for the program to end. Each run in the same folder reuses stdout.txt and stderr.txt,
// so both are copied into the result before the next run overwrites them.
ToolRun RunTool(const TempDir& dir, const std::string& args)
{
    const std::string out = dir.File("stdout.txt");
    const std::string err = dir.File("stderr.txt");
    // The single quotes keep spaces in the paths from splitting them; they hold as long as no path
    // contains a single quote itself.
    const std::string cmd = std::string("'") + KVTOOL_PATH + "' " + args + " > '" + out + "' 2> '" + err + "'";
    const int raw = std::system(cmd.c_str());
    ToolRun r;
    // std::system returns a wait status, not the exit code: on Linux an exit with 2 arrives as
    // 512, and WEXITSTATUS takes the 2 out again. That is defined only for a normal exit, so
    // WIFEXITED is asked first.
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    r.out = ReadFileBytes(out);
    r.err = ReadFileBytes(err);
    return r;
}

// Makes a path one shell word, with spaces, double quotes and backslashes taken literally. A
// single quote inside s would end the word early, so s must not hold one.
std::string Q(const std::string& s) { return "'" + s + "'"; }

// The encoded bytes serve two ways: set directly as image data on gear built in memory, or written
// to a file as the picture that makegear takes.
std::vector<unsigned char> Png(int w, int h)
{
    return EncodeImage(MakeImage(w, h, 30, 90, 200), wxBITMAP_TYPE_PNG);
}

// The base supplies the temporary folder and a document in this process. The tests use that
// document from both sides: to save files for kvtool to read, and to read back what kvtool wrote.
struct KvToolTest : ::testing::Test, DocTestWorld
{
    // A rope through a pulley between two tails, saved as a document.
    std::string SaveSystem()
    {
        // The order of the Add calls becomes the drawing order that the info test relies on: tail
        // 0, gear 1, tail 2, rope 3, text 4. Adding an item in between shifts the indexes there.
        auto* pT1 = Add<CRopeDot>();
        auto* pGear = Add<CAddin>();
        pGear->SetNameAndKeywords("Pulley", "");
        pGear->SetMainImageData(Png(20, 20), GEAR_IMAGE_PNG);
        pGear->SetIconData(Png(8, 8));
        pGear->m_iRopesTo = ROPESTYLE_ROUND;
        pGear->m_iMaxRopesAllowed = 2;
        auto* pT2 = Add<CRopeDot>();
        auto* pRope = Add<CRope>();
        // The list order is the order along the rope, and info must print the ids in it: first
        // tail, gear, second tail.
        Attach(pRope, {pT1, pGear, pT2});
        // Quotes, a backslash and a letter outside ASCII, so that the listing has to escape the
        // first two and pass the third through as UTF-8.
        Add<CText>()->SetText(wxString::FromUTF8("Zug \"hier\" \\ \u00fcber"));
        // A known place for the first item, which the info test looks for as fixed text.
        pT1->m_ptPosition.Set(100, 200);
        // The user's own drawing order, which a read keeps as stored.
        doc.m_bAutoArrange = false;
        const std::string sPath = dir.File("system.tqf");
        // EXPECT and not ASSERT, because the ASSERT macros return without a value and cannot stand
        // in a function that returns a string.
        EXPECT_TRUE(doc.OnSaveDocument(wxString::FromUTF8(sPath)));
        return sPath;
    }
};

// Compares the complete output, so an extra or missing field, line or line end fails the test.
TEST_F(KvToolTest, InfoListsTheItemsInDrawingOrder)
{
    const std::string sPath = SaveSystem();
    const ToolRun r = RunTool(dir, "info " + Q(sPath));
    ASSERT_EQ(r.status, 0) << r.err;
    // The same file read here gives the expected lines.
    ASSERT_TRUE(doc.OnOpenDocument(wxString::FromUTF8(sPath)));
    std::string expected = "version 12.13 items 5\n";
    // By drawing index, each entry completes the type field and adds the kind field after it,
    // which is why the format string below ends its type with %s directly followed by x.
    const char* kinds[] = {"151 kind=CRopeDot", "335 kind=CAddin", "151 kind=CRopeDot", "179 kind=CRope",
                           "277 kind=CText"};
    for (int i = 0; i < 5; ++i)
    {
        const CTool* p = doc.GetTool(i);
        expected += wxString::Format("item %d id=%d type=%s x=%.2f y=%.2f", i, p->m_lID, kinds[i],
                                     p->m_ptPosition.m_dX, p->m_ptPosition.m_dY).utf8_string();
        // Index 3 is the rope, the one item with a rope field. It names the items at indexes 0, 1
        // and 2, in the order they were attached.
        if (i == 3)
            expected += " rope=" + std::to_string(doc.GetTool(0)->m_lID) + "," + std::to_string(doc.GetTool(1)->m_lID) +
                        "," + std::to_string(doc.GetTool(2)->m_lID);
        if (i == 4)
            expected += " text=\"Zug \\\"hier\\\" \\\\ \u00fcber\"";
        expected += "\n";
    }
    // The expected lines come from the saved file, so a position lost in saving would be missing
    // on both sides and still compare equal. This checks the stored place against the numbers
    // SaveSystem set.
    EXPECT_NE(expected.find("x=100.00 y=200.00"), std::string::npos);
    EXPECT_EQ(r.out, expected);
}

TEST_F(KvToolTest, InfoNamesTheItemsLinkedToEachItem)
{
    // A chain of three: b is linked to a, and p to b. The fourth item is linked to nothing, to
    // show that its line carries no links field.
    WriteFileBytes(dir.File("linked.txt"), "gear a QPX-Anchor.kqd 300 60\ngear b QPX-Carabiner.kqd 300 140\n"
                                           "gear p QPX-Pulley.kqd 300 230\nlink b a\nlink p b\n"
                                           "gear loose QPX-Carabiner.kqd 600 400\n");
    const std::string sDoc = dir.File("linked.tqf");
    ASSERT_EQ(RunTool(dir, "build " + Q(dir.File("linked.txt")) + " " + Q(sDoc)).status, 0);
    const ToolRun r = RunTool(dir, "info " + Q(sDoc));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(doc.OnOpenDocument(wxString::FromUTF8(sDoc)));
    int iLinked = 0;
    for (const CTool* p : doc.GetTools())
    {
        // Ids are collected over all link spots of the item, in spot order and joined by commas,
        // as info prints them. The carabiner in the middle therefore gets two ids, an end of the
        // chain one.
        std::string sLinks;
        for (const CLinkspot& ls : p->m_oLinkspots.m_aLinkspot)
            for (int k = 0; k < ls.m_iLinkCount; ++k)
                sLinks += (sLinks.empty() ? "" : ",") + std::to_string(ls.m_aLink[k].m_iToolID);
        // The space after the number keeps id 1 from matching the line of id 12, and the one
        // before it keeps the search to a whole field name.
        const std::string sId = " id=" + std::to_string(p->m_lID) + " ";
        const std::size_t iLine = r.out.find(sId);
        ASSERT_NE(iLine, std::string::npos) << r.out;
        // Cuts from the id to the end of its line, so that a links field of a later item cannot
        // satisfy the checks below.
        const std::string sLine = r.out.substr(iLine, r.out.find('\n', iLine) - iLine);
        if (sLinks.empty())
            EXPECT_EQ(sLine.find("links="), std::string::npos) << sLine;
        else
        {
            ++iLinked;
            EXPECT_NE(sLine.find(" links=" + sLinks), std::string::npos) << sLine;
        }
    }
    // The anchor and the pulley hold one link each, the carabiner between them two.
    EXPECT_EQ(iLinked, 3) << r.out;
}

// A document read and written unchanged must keep each byte. A damaged one must be refused with a
// message and without partial output.
TEST_F(KvToolTest, ResaveWritesTheSameBytesAndRefusesDamage)
{
    const std::string sPath = SaveSystem();
    const std::string sOut = dir.File("again.tqf");
    ToolRun r = RunTool(dir, "resave " + Q(sPath) + " " + Q(sOut));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadFileBytes(sOut), ReadFileBytes(sPath));

    const std::string bytes = ReadFileBytes(sPath);
    // Cutting the last 10 bytes leaves the beginning of the file intact, so the damage shows only
    // towards the end of the read.
    WriteFileBytes(dir.File("cut.tqf"), bytes.substr(0, bytes.size() - 10));
    for (const char* cmd : {"info ", "resave "})
    {
        r = RunTool(dir, std::string(cmd) + Q(dir.File("cut.tqf")) + " " + Q(dir.File("x.tqf")));
        // Both commands get two paths here. info takes one, so the second is a command line error,
        // 2; resave takes two, gets as far as the damaged file and fails with 1.
        EXPECT_EQ(r.status, cmd[0] == 'i' ? 2 : 1) << cmd;
    }
    // With the single path it expects, info now reaches the file, so the status changes from 2 to
    // 1.
    r = RunTool(dir, "info " + Q(dir.File("cut.tqf")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("The file \"cut.tqf\" is damaged and could not be opened. The file was left unchanged."),
              std::string::npos)
        << r.err;
    // The items ahead of the cut must not be listed before the damage is noticed.
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(RunTool(dir, "nonsense").status, 2);
}

// Takes a description through makegear and checks the gear file twice: as the gear command prints
// it, and as CAddin reads it in this process, for values not checked in the printed text.
TEST_F(KvToolTest, MakeGearWritesAGearFileFromADescription)
{
    WriteFileBytes(dir.File("pulley.txt"), "# a test pulley\n"
                                           "name: Test \"Wheel\" Pulley\n"
                                           "categories: pulleys, connectors\n"
                                           "ropes: round\n"
                                           "attribs: from to vertical\n"
                                           "rope1: 10,2\nrope2: 10,38\nmax_ropes: 2\n"
                                           "friction: 0.1,0.05,0.3\nstrength_kn: 22\n"
                                           "linkspot: 10,0,0,3,0,2\n"
                                           "date: 20261219\n");
    const auto png = Png(20, 40);
    WriteFileBytes(dir.File("pulley.png"), std::string(png.begin(), png.end()));
    const std::string sGear = dir.File("Test.kqd");
    ToolRun r = RunTool(dir, "makegear " + Q(dir.File("pulley.txt")) + " " + Q(dir.File("pulley.png")) + " " + Q(sGear));
    ASSERT_EQ(r.status, 0) << r.err;

    r = RunTool(dir, "gear " + Q(sGear));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("name \"Test \\\"Wheel\\\" Pulley\"\n"), std::string::npos) << r.out;
    // The names print in a fixed order, not the order of the description, which puts pulleys
    // first.
    EXPECT_NE(r.out.find("categories 0x102 connectors,pulleys\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("ropes kinds=8 attribs=0x86 max=2 point1=10,2 point2=10,38\n"), std::string::npos) << r.out;
    // The description gives the strength in kN and the output shows it a thousand times larger, 22
    // as 22000. The weight was left out and reads 0.
    EXPECT_NE(r.out.find("forces friction=0.1,0.05,0.3 strength=22000 weight=0\n"), std::string::npos) << r.out << r.err;
    // The six numbers of the linkspot line, 10,0,0,3,0,2, come back in the same order under their
    // names.
    EXPECT_NE(r.out.find("linkspot 0 x=10 y=0 angle=0 connects=3 opens=0 maxlinks=2\n"), std::string::npos) << r.out;

    CAddin gear;
    ASSERT_TRUE(gear.ReadPath(wxString::FromUTF8(sGear)));
    // The description sets no midline. The end point found is the right edge at half height of the
    // picture, which is 20 wide and 40 high: (20, 20).
    EXPECT_EQ(gear.m_ptMidlineEnd, CPoint(20, 20));
    // No icon was given either, yet the file must carry one, 32 wide, although the picture is only
    // 20 wide.
    EXPECT_FALSE(gear.m_bmpIcon.IsEmpty());
    EXPECT_EQ(gear.m_bmpIcon.GetWidth(), 32);

    // The layering pair as the program reads it: (1,1) both ropes in front, (1,0) one in front.
    const struct
    {
        const char* value;
        bool first;
        bool second;
    } layerings[] = {{"both_in_front", true, true}, {"one_in_front", true, false}, {"both_behind", false, false}};
    for (const auto& c : layerings)
    {
        // Adds the layering value to any failure in this round, since the checks are the same
        // lines for all three.
        SCOPED_TRACE(c.value);
        WriteFileBytes(dir.File("layered.txt"), std::string("name: Layered\ncategories: pulleys\nropes: round\n"
                                                            "attribs: from to vertical\nlayering: ") +
                                                    c.value + "\n");
        r = RunTool(dir, "makegear " + Q(dir.File("layered.txt")) + " " + Q(dir.File("pulley.png")) + " " +
                             Q(dir.File("Layered.kqd")));
        ASSERT_EQ(r.status, 0) << r.err;
        // A new object for each round, so that flags read in the round before cannot pass for
        // those of this file.
        CAddin layered;
        ASSERT_TRUE(layered.ReadPath(wxString::FromUTF8(dir.File("Layered.kqd"))));
        EXPECT_EQ(layered.m_bFirstRopeInFront != 0, c.first);
        EXPECT_EQ(layered.m_bSecondRopeInFront != 0, c.second);
    }

    // The second line holds a key makegear does not know; the message must give that line, counted
    // from 1, and the key.
    WriteFileBytes(dir.File("bad.txt"), "name: x\ncolour: red\n");
    r = RunTool(dir, "makegear " + Q(dir.File("bad.txt")) + " " + Q(dir.File("pulley.png")) + " " + Q(sGear));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 2: unknown key \"colour\""), std::string::npos) << r.err;
    r = RunTool(dir, "gear " + Q(dir.File("pulley.png")));
    EXPECT_EQ(r.status, 1);
}

TEST_F(KvToolTest, BuildWritesTheSceneAsADocument)
{
    const std::string sScene = std::string(KELVANE_SOURCE_DIR) + "/tools/scenes/haul-2to1.txt";
    const std::string sOut = dir.File("haul.tqf");
    ToolRun r = RunTool(dir, "build " + Q(sScene) + " " + Q(sOut));
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(doc.OnOpenDocument(wxString::FromUTF8(sOut)));
    EXPECT_EQ(doc.GetToolCount(), 8);
    EXPECT_EQ(doc.GetPullerCount(), 1);

    // A puller's gear file marks it an anchor as well.
    WriteFileBytes(dir.File("winch.txt"), "name: Winch\ncategories: other\npuller: yes\nropes: round\n"
                                          "attribs: end_only single\nrope1: 10,10\nmax_ropes: 1\n");
    const auto png = Png(20, 20);
    WriteFileBytes(dir.File("winch.png"), std::string(png.begin(), png.end()));
    r = RunTool(dir, "makegear " + Q(dir.File("winch.txt")) + " " + Q(dir.File("winch.png")) + " " +
                         Q(dir.File("Winch.kqd")));
    ASSERT_EQ(r.status, 0) << r.err;
    r = RunTool(dir, "gear " + Q(dir.File("Winch.kqd")));
    EXPECT_NE(r.out.find("flags anchor=1 descending=0 puller=1"), std::string::npos) << r.out;

    // The link names an item that no gear line declared. The build must fail at that line and
    // leave no document behind.
    WriteFileBytes(dir.File("bad.txt"), "gear a QPX-Anchor.kqd 300 60\nlink a nowhere\n");
    r = RunTool(dir, "build " + Q(dir.File("bad.txt")) + " " + Q(dir.File("bad.tqf")));
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("line 2: no item named \"nowhere\""), std::string::npos) << r.err;
    EXPECT_FALSE(wxFileExists(wxString::FromUTF8(dir.File("bad.tqf"))));
}

TEST_F(KvToolTest, CalcOfADamagedDocumentRepairsItOnceAndSolvesIt)
{
    // The lowering system saved with two faults: the descender's rope slot names gear that is no
    // rope (the anchor or the load; the rope still lists the descender) and the rope's colour is one no table holds. kvtool shows
    // the repair and the colour's report once each, and the system solves as before.
    const std::string sScene = std::string(KELVANE_SOURCE_DIR) + "/tools/scenes/lower-1to1.txt";
    const std::string sDoc = dir.File("lower.tqf");
    ASSERT_EQ(RunTool(dir, "build " + Q(sScene) + " " + Q(sDoc)).status, 0);
    ASSERT_TRUE(doc.OnOpenDocument(wxString::FromUTF8(sDoc)));
    CRope* pRope = nullptr;
    CTool* pNoRope = nullptr;
    // Finds the two items to tamper with: the rope, and the first item with exactly one link and
    // no rope on it, whose id can stand wrongly in a rope slot.
    for (CTool* p : doc.GetTools())
    {
        if (auto* pR = dynamic_cast<CRope*>(p))
            pRope = pR;
        else if (p->m_oLinkspots.GetLinkCount() == 1 && p->GetRopeCount(false) == 0 && !pNoRope)
            pNoRope = p;
    }
    ASSERT_TRUE(pRope && pNoRope && pRope->m_iToolsOnRope == 3);
    // Of the three items on the rope, index 1 is the one between the ends, here the descender.
    CTool* pDescender = pRope->m_aRopeConnection[1].m_pTool;
    // Makes sure slot 0 really held the rope before it is overwritten; otherwise the saved file
    // would have a different fault from the one meant.
    ASSERT_EQ(pDescender->m_alRopedTo[0], pRope->m_lID);
    pDescender->m_alRopedTo[0] = pNoRope->m_lID;
    pRope->m_enumRopeColor = ROPECOLOR_COUNT;
    ASSERT_TRUE(doc.OnSaveDocument(wxString::FromUTF8(sDoc)));

    const ToolRun r = RunTool(dir, "calc " + Q(sDoc));
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind with position 0 can match only at the start, so this asks whether the output begins
    // with the text.
    EXPECT_EQ(r.out.rfind("solved yes\n", 0), 0u) << r.out << r.err;
    EXPECT_NE(r.out.find(" index=0 tension=980.999 "), std::string::npos) << r.out;
    EXPECT_EQ(r.err.find("iRopeNumber"), std::string::npos) << r.err;
    // A message is printed on one line, its own line breaks written as \n, so two line ends mean
    // two messages: one for the repair, one for the colour.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 2) << r.err;
    EXPECT_NE(r.err.find("An \"invalid case\" error occurred."), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("by deleting 1 rope connection."), std::string::npos) << r.err;
}

TEST_F(KvToolTest, CalcPrintsTheCalculatedSystem)
{
    const std::string sScene = std::string(KELVANE_SOURCE_DIR) + "/tools/scenes/haul-2to1.txt";
    const std::string sDoc = dir.File("haul.tqf");
    ASSERT_EQ(RunTool(dir, "build " + Q(sScene) + " " + Q(sDoc)).status, 0);
    const std::string sOut = dir.File("calculated.tqf");
    ToolRun r = RunTool(dir, "calc " + Q(sDoc) + " --friction --out " + Q(sOut));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The round with the hand at its maximum lifts the load and fails; the plain test solves, and
    // the hand's force comes back after the tweaks of both phases.
    EXPECT_EQ(r.out.rfind("solved yes\ntests 5 iterations ", 0), 0u) << r.out;
    // The status figures follow: the load over the hand's pull, the carabiners' 24 kN over the
    // load, the load itself.
    EXPECT_NE(r.out.find("\nfigures ma=2.0 safety=24.000 max=1000.000\nitem "), std::string::npos) << r.out;
    ASSERT_TRUE(doc.OnOpenDocument(wxString::FromUTF8(sOut)));
    // One line per item that is not a rope, then one per segment, in document order.
    std::string sItems;
    // A rope over n items has n - 1 segments, so three items give indexes 0 and 1. The load of
    // 1000 hangs on two strands, hence 500 in each, which is also the ma figure of 1000 / 500 =
    // 2.0.
    std::string sSegments;
    for (const CTool* p : doc.GetTools())
        if (const auto* pRope = dynamic_cast<const CRope*>(p))
            for (int i = 0; i + 1 < pRope->m_iToolsOnRope; ++i)
                sSegments += "segment rope=" + std::to_string(pRope->m_lID) + " index=" + std::to_string(i) +
                             " tension=500.000 angle=";
        else
            sItems += "item id=" + std::to_string(p->m_lID) + " kind=CAddin force=";
    std::string sGot;
    std::string sGotSegments;
    // k stands on the line end before a line and e on the one that closes it, so the line is the e
    // - k - 1 characters from k + 1. The loop ends when no further line end is found.
    std::size_t k = r.out.find("\nitem ");
    for (std::size_t e; k != std::string::npos && (e = r.out.find('\n', k + 1)) != std::string::npos; k = e)
    {
        const std::string sLine = r.out.substr(k + 1, e - k - 1);
        if (sLine.rfind("item", 0) == 0)
            sGot += sLine.substr(0, sLine.find("force=") + 6);
        else
            sGotSegments += sLine.substr(0, sLine.find("angle=") + 6);
    }
    // The lines were cut just after force= and angle=, so kinds, ids, order and tensions are
    // compared here, but not the forces and angles.
    EXPECT_EQ(sGot, sItems) << r.out;
    EXPECT_EQ(sGotSegments, sSegments) << r.out;
    EXPECT_NE(r.out.find(" force=1000.000 label=valid\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("label=none"), std::string::npos) << r.out;

    // With rope angles the pulley slides under the middle of its two strands and the system
    // solves without a question.
    r = RunTool(dir, "calc " + Q(sDoc) + " --horizontal");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The text stops before the number of iterations, which is left open; the number of tests is
    // fixed, 6 here against 5 in the run with friction.
    EXPECT_EQ(r.out.rfind("solved yes\ntests 6 iterations ", 0), 0u) << r.out;

    // A system that cannot balance: the report goes to stderr, one line.
    WriteFileBytes(dir.File("falls.txt"), "gear a QPX-Anchor.kqd 300 60\ngear b QPX-Carabiner.kqd 300 140\n"
                                          "gear p QPX-Pulley.kqd 300 230\nlink b a\nlink p b\n"
                                          "gear l QPX-Load.kqd 260 600\ngear c QPX-Carabiner.kqd 260 520\n"
                                          "gear k QPX-Figure-Eight-Loop.kqd 260 440\nlink c l\nlink k c\n"
                                          "gear loose QPX-Carabiner.kqd 340 400\nrope r k p loose\n");
    // The rope runs from the load over the pulley to a carabiner that is linked to nothing, so
    // nothing holds that end.
    ASSERT_EQ(RunTool(dir, "build " + Q(dir.File("falls.txt")) + " " + Q(sDoc)).status, 0);
    r = RunTool(dir, "calc " + Q(sDoc));
    // An unsolved system is still a successful run: the status stays 0, and the first line of the
    // output carries the answer.
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("solved no\n", 0), 0u) << r.out;
    EXPECT_NE(r.out.find("\nfigures ma=- safety=- max=-\n"), std::string::npos) << r.out;
    // Unsolved, no label shows: every force printed is the fallback.
    EXPECT_EQ(r.out.find("label=valid"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find(" label=none\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.err, "message: Unbalanced Forces: This system cannot be solved because it is not balanced. Click "
                     "the Help button for more information.\\n\\nIt appears that:\\nLoad weighing 221 lb will "
                     "move down.\n");
    EXPECT_EQ(RunTool(dir, "calc " + Q(sDoc) + " --sideways").status, 2);
}

}
