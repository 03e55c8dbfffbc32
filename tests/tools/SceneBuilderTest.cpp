// Systems built from scene texts with the starter gear: what a scene's lines leave in the
// document, and the line a bad scene is refused at.
#include "document/DocTestWorld.h"

#include "item_kinds/Addin.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Webbing.h"
#include "scene/SceneBuilder.h"
#include "tools/scene/HeadlessWorld.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kvtest;

namespace {

// Turns scene texts and shipped scene files into items of a test document and compares the result
// with what the scene asked for. A test builds first and then inspects: the lookups go through the
// latest builder, while counts, settings and shown messages come from the world it shares with the
// document. Because a new builder works on the same document, tests that build more than once
// empty that document between builds. Scenes that must fail are checked twice, for the start of
// the error text and for what the document still holds afterwards.
struct SceneWorld : ::testing::Test, DocTestWorld
{
    // Replaces the builder but leaves the document as it is. After a failure the builder stays in
    // place, so GetError and the items from the lines before the bad one can still be looked up.
    bool Build(const wxString& sText)
    {
        builder = std::make_unique<CSceneBuilder>(doc, std::vector<wxString>{GetStarterGearFolder()});
        return builder->BuildText(sText);
    }
    CTool* T(const char* sName) { return builder->Find(sName); }
    // The scene names of the rope's items in order; "tail" for its own rope tails.
    std::string Chain(const char* sRope)
    {
        std::string s;
        // A name that finds no rope gives an empty string, so a missing rope shows up as a
        // mismatch in the comparison and not as a crash.
        const CRope* pRope = builder->FindRope(sRope);
        for (int i = 0; pRope && i < pRope->m_iToolsOnRope; ++i)
        {
            const CTool* p = pRope->m_aRopeConnection[i].m_pTool;
            // This is only the fallback: a scene name found in the loop below replaces it. What
            // remains as "?" is an item that is neither a rope tail nor known to the builder.
            std::string sName = p && p->IsRopeDot() ? "tail" : "?";
            for (const wxString& n : builder->GetNames())
                if (builder->Find(n) == p)
                    sName = n.ToStdString();
            s += (s.empty() ? "" : " ") + sName;
        }
        return s;
    }
    // Looks in one direction only, for b's ID among a's links. A link is recorded on both items,
    // so a test that wants the whole link has to ask again with the two swapped.
    static bool Linked(const CTool* a, const CTool* b)
    {
        for (const CLinkspot& ls : a->m_oLinkspots.m_aLinkspot)
            for (int k = 0; k < ls.m_iLinkCount && k < MAX_LINKS_PER_LINKSPOT; ++k)
                if (ls.m_aLink[k].m_iToolID == b->m_lID)
                    return true;
        return false;
    }
    std::unique_ptr<CSceneBuilder> builder;
    // A scene's option lines go to the world's frame.
    CMainFrameSceneOptions options{frame};
    // Declared after options so that it is destroyed first and never points at an object already
    // gone.
    CScopedSceneOptions optionsScope{&options};
};

TEST_F(SceneWorld, TheShippedScenesBuildTheirSystems)
{
    struct
    {
        const char* file;
        const char* chain;
        // The document's whole tool count, not the length of the chain: the lowering scene has
        // three items on its rope but 8 in the document.
        int items;
        const char* puller;
        int movement;
        const char* tiedTo;
    } cases[] = {
        {"lower-1to1.txt", "tie-in descender hand", 8, "hand", PULLER_RELEASING, "biner-load"},
        {"haul-2to1.txt", "tie-in pulley hand", 8, "hand", PULLER_PULLING, "biner-top"},
        {"haul-3to1-z.txt", "tie-in grab pulley-top pulley-run hand", 11, "hand", PULLER_PULLING, "biner-load"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        // The cases share one document, so without this the second scene's count would include the
        // first scene's 8 items.
        doc.DeleteAllTools();
        builder = std::make_unique<CSceneBuilder>(doc, std::vector<wxString>{GetStarterGearFolder()});
        // The checks below use the looked-up items without testing for null, so a failed build has
        // to end the test here, together with the cases still to come.
        ASSERT_TRUE(builder->BuildFile(wxString(KV_SCENES_DIR) + "/" + c.file)) << builder->GetError();
        EXPECT_EQ(doc.GetToolCount(), c.items);
        EXPECT_EQ(Chain("main"), c.chain);
        EXPECT_EQ(T(c.puller)->m_iPullerMovement, c.movement);
        EXPECT_TRUE(T(c.puller)->m_bIsAnchor);
        EXPECT_EQ(doc.GetPullerCount(), 1);
        // The load hangs on its carabiner; the rope is tied in with the knot.
        EXPECT_TRUE(Linked(T("biner-load"), T("load")) && Linked(T("load"), T("biner-load")));
        // What the knot is tied to differs by system: the load's carabiner when lowering and in
        // the 3:1, the top carabiner in the 2:1, where the pulley travels with the load.
        EXPECT_TRUE(Linked(T("tie-in"), T(c.tiedTo)));
        EXPECT_TRUE(Linked(T("biner-top"), T("anchor")));
        // A shipped scene must build without any message. Adding a failure for each one puts its
        // text in the test output.
        for (const auto& m : messages.shown)
            ADD_FAILURE() << m.text;
        EXPECT_EQ(TakeAssertions(), 0);
    }
}

TEST_F(SceneWorld, ADroppedItemMovesOntoItsTarget)
{
    // The first name in a link line is the item that moves and the second is its target: b starts
    // at 700 700 and has to end up on a.
    ASSERT_TRUE(Build("gear a QPX-Anchor.kqd 300 60\n"
                      "gear b QPX-Carabiner.kqd 700 700   # far away: the drop brings it\n"
                      "link b a\n"))
        << builder->GetError();
    const CPoint pa = T("a")->GetLinkspotClientPoint(0);
    const CPoint pb = T("b")->GetLinkspotClientPoint(0);
    EXPECT_EQ(pa, pb);
    EXPECT_TRUE(Linked(T("a"), T("b")));
    // The target stays where the scene put it.
    CBox box;
    T("a")->GetRotatedBox(&box, {.bBoundingRect = true});
    // The X and Y of a gear line are the centre of the item's bounding box, so the unmoved anchor
    // is still centred on 300 60.
    EXPECT_EQ(box.GetBoundingRect().CenterPoint(), CPoint(300, 60));
}

TEST_F(SceneWorld, GearSettingsTakeEffect)
{
    ASSERT_TRUE(Build("gear p QPX-Pulley.kqd 300 300 rotation=180 friction=0.1 strength=20kN\n"
                      "gear l QPX-Load.kqd 300 500 weight=50kg\n"
                      "gear h QPX-Hand-Winch.kqd 500 100 puller=holding maxforce=2kN\n"))
        << builder->GetError();
    EXPECT_EQ(T("p")->m_iRotation, 180);
    EXPECT_DOUBLE_EQ(T("p")->m_dFriction, 0.1);
    // Forces are kept in newtons whatever unit the scene uses: 20kN becomes 20000, and a weight of
    // 50kg becomes 50 * 9.81 = 490.5.
    EXPECT_DOUBLE_EQ(T("p")->m_dStrength, 20000);
    EXPECT_DOUBLE_EQ(T("l")->m_dWeight, 490.5);
    EXPECT_EQ(T("h")->m_iPullerMovement, PULLER_HOLDING);
    EXPECT_DOUBLE_EQ(T("h")->m_dPullersMaxForce, 2000);
}

TEST_F(SceneWorld, RopeEndsOnOtherGearKeepTheirTails)
{
    ASSERT_TRUE(Build("gear a QPX-Pulley.kqd 300 100\n"
                      "gear b QPX-Pulley.kqd 300 400\n"
                      "gear k QPX-Figure-Eight-Loop.kqd 500 100\n"
                      "gear c QPX-Carabiner.kqd 600 100\n"
                      "gear d QPX-Carabiner.kqd 600 400\n"
                      "rope r1 a b\n"
                      "rope r2 k a\n"
                      "webbing w1 c d\n"))
        << builder->GetError();
    // A rope that ends on a pulley or carabiner gets a tail of its own beyond it. The knot in r2
    // is itself a rope end, so only the pulley's side gets one.
    EXPECT_EQ(Chain("r1"), "tail a b tail");
    EXPECT_EQ(Chain("r2"), "k a tail");
    EXPECT_EQ(Chain("w1"), "tail c d tail");
    // FindRope returns webbing too, so the cast is what tells it from a plain rope. It also gives
    // null, and fails here, if w1 was not found.
    EXPECT_NE(dynamic_cast<CWebbing*>(builder->FindRope("w1")), nullptr);
    // The pulley is on both ropes.
    EXPECT_EQ(T("a")->GetRopeCount(false), 2);
}

TEST_F(SceneWorld, OptionsAreStoredByTheirSettingNames)
{
    ASSERT_TRUE(Build("option \"Enable Friction\" 1\noption \"Forces Max Seconds\" 30\n")) << builder->GetError();
    EXPECT_EQ(frame.m_bEnableFriction, 1);
    EXPECT_EQ(GetSettings().GetInt("Settings", "Forces Max Seconds", 0), 30);
}

TEST_F(SceneWorld, ABadLineIsNamedWithItsNumber)
{
    const wxString sGear = "gear a QPX-Anchor.kqd 300 60\ngear c QPX-Carabiner.kqd 300 140\n";
    const struct
    {
        wxString text;
        const char* error;
    } cases[] = {
        {"jump a", "line 1: unknown command \"jump\""},
        {"# comment\n\ngear a QPX-Anchor.kqd 300", "line 3: gear NAME FILE X Y"},
        {"gear a QPX-Nothing.kqd 300 60", "line 1: no gear file \"QPX-Nothing.kqd\""},
        {"gear a QPX-Anchor.kqd 300 -5", "line 1: the position \"300 -5\" is not on the workspace"},
        {"gear a QPX-Anchor.kqd 300 60\ngear a QPX-Anchor.kqd 300 60", "line 2: the name \"a\" is taken already"},
        {"gear a+b QPX-Anchor.kqd 300 60", "line 1: \"a+b\" is no name"},
        {"gear a QPX-Anchor.kqd 300 60 weight=10", "line 1: the Anchor Bolt Hanger can have no weight"},
        {"gear a QPX-Carabiner.kqd 300 60 friction=0.1", "line 1: the friction of the Steel Carabiner lies from 0.3 to 0.7"},
        {"gear a QPX-Pulley.kqd 300 60 friction=2", "line 1: friction takes a fraction from 0 to 1"},
        {"gear a QPX-Pulley.kqd 300 60 puller=pulling", "line 1: the Single Pulley is no puller"},
        {"gear a QPX-Hand-Winch.kqd 300 60 puller=sideways", "line 1: puller takes automatic"},
        {"gear a QPX-Load.kqd 300 60 weight=heavy", "line 1: weight takes a force"},
        {"gear a QPX-Load.kqd 300 60 colour=red", "line 1: unknown setting \"colour\""},
        {"gear a QPX-Load.kqd 300 60 rotation=12.5", "line 1: rotation takes whole degrees"},
        {sGear + "link c b", "line 3: no item named \"b\" before this line"},
        {sGear + "link c c", "line 3: a link joins two different gear items"},
        // Two items whose linkspots never meet: the anchor's eye does not open and neither does
        // the load's ring.
        {sGear + "gear l QPX-Load.kqd 300 400\nlink l a", "line 4: the Load \"l\" cannot link to the Anchor"},
        {sGear + "rope r c", "line 3: rope NAME ITEM ITEM ... expected"},
        {sGear + "rope r c a", "line 3: the Anchor Bolt Hanger cannot be put on rope \"r\""},
        {"option \"No Such Setting\" 1", "line 1: \"No Such Setting\" is no setting of the program"},
        {"option \"Enable Friction", "line 1: a quoted text is not closed"},
    };
    for (const auto& c : cases)
    {
        // Every case starts from an empty document, so nothing an earlier case built before its
        // bad line is carried over.
        doc.DeleteAllTools();
        messages.shown.clear();
        EXPECT_FALSE(Build(c.text)) << c.text;
        EXPECT_TRUE(builder->GetError().StartsWith(c.error)) << builder->GetError() << "\n  for " << c.text;
    }
    // A bad line adds nothing: neither the refused gear nor a rope half laid.
    doc.DeleteAllTools();
    // The bad setting stands last, after a usable file and position. The count of 2 is the anchor
    // and carabiner of sGear, so the load was not left behind.
    EXPECT_FALSE(Build(sGear + "gear l QPX-Load.kqd 300 400 weight=10 colour=red"));
    EXPECT_EQ(doc.GetToolCount(), 2);
    doc.DeleteAllTools();
    // The carabiner takes a rope and the anchor does not, so the refusal comes at the second item.
    // Neither a rope nor tails may remain, and the carabiner must not still count itself as being
    // on one.
    EXPECT_FALSE(Build("gear c QPX-Carabiner.kqd 300 140\ngear a QPX-Anchor.kqd 300 60\nrope r c a"));
    EXPECT_EQ(doc.GetToolCount(), 2);
    EXPECT_EQ(T("c")->GetRopeCount(false), 0);
    EXPECT_EQ(doc.DeleteInvalidConnectionsAndIDs(), 0);

    // With no file there is no line to name, so this message starts without a line number.
    CSceneBuilder missing(doc, {GetStarterGearFolder()});
    EXPECT_FALSE(missing.BuildFile(wxString::FromUTF8(dir.File("none.txt"))));
    EXPECT_TRUE(missing.GetError().StartsWith("cannot read the scene"));
}

}
