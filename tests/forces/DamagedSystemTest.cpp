// Documents whose references were damaged before they were saved, opened as the user opens them
// and then calculated: the read leaves a document whose two sides of every connection agree, each
// repair is reported once, and no calculation calls a system solved over connections it could
// not follow.
#include "document/DocTestWorld.h"

#include "forces/CalcForces.h"
#include "item_kinds/Rope.h"
#include "scene/SceneBuilder.h"

#include <gtest/gtest.h>

#include <wx/ffile.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

using kvtest::DocTestWorld;

namespace {

wxString SceneFile(const char* sName)
{
    wxFFile file(wxString(KV_SCENES_DIR) + "/" + sName, "rb");
    wxString sText;
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&sText)) << sName;
    return sText;
}

struct DamagedWorld : DocTestWorld
{
    // Builds the scene, lets the damage change the items as a fault would, saves the document
    // and opens it again.
    bool BuildSaveAndOpen(const char* sScene, const std::function<void(CSceneBuilder&)>& damage)
    {
        CSceneBuilder builder(doc, {GetStarterGearFolder()});
        if (!builder.BuildText(SceneFile(sScene)))
        {
            ADD_FAILURE() << builder.GetError();
            return false;
        }
        for (const char* s : {"anchor", "descender", "hand", "tie-in", "biner-top"})
            if (const CTool* p = builder.Find(s))
                ids[s] = p->m_lID;
        lRopeID = builder.FindRope("main") ? builder.FindRope("main")->m_lID : 0;
        damage(builder);
        const wxString sPath = wxString::FromUTF8(dir.File("damaged.tqf"));
        if (!doc.OnSaveDocument(sPath))
        {
            ADD_FAILURE() << "the damaged document was not saved";
            return false;
        }
        messages.shown.clear();
        GetDebugLog().ResetFile();
        return doc.OnOpenDocument(sPath);
    }
    CTool* Item(const char* s) { return doc.GetToolFromID(ids[s]); }
    CRope* MainRope() { return dynamic_cast<CRope*>(doc.GetToolFromID(lRopeID)); }
    // One calculation after the ropes are laid as a paint lays them (bSettle), or at once.
    bool Calculate(bool bSettle = true)
    {
        if (bSettle)
            SettleRopeContacts(doc);
        calc = std::make_unique<CCalcForces>(&doc, false);
        calc->m_iMaxSeconds = 600;
        calc->CalculateForces();
        return calc->m_bSolved;
    }
    // Every rope lists each item as often as the item's slots name the rope, and every slot
    // names a rope.
    void ExpectBothSidesAgree()
    {
        for (CTool* p : doc.GetTools())
        {
            if (p->IsRope())
                continue;
            for (int lSlot : p->m_alRopedTo)
                if (lSlot != 0)
                {
                    const CTool* pRope = doc.GetToolFromID(lSlot);
                    EXPECT_TRUE(pRope && pRope->IsRope()) << p->GetName(true) << " names " << lSlot;
                }
        }
        for (CTool* t : doc.GetTools())
        {
            CRope* pRope = t->IsRope() ? dynamic_cast<CRope*>(t) : nullptr;
            if (!pRope)
                continue;
            for (int i = 0; i < pRope->m_iToolsOnRope; ++i)
            {
                const CTool* pItem = pRope->m_aRopeConnection[i].m_pTool;
                ASSERT_NE(pItem, nullptr);
                int nPlaces = 0;
                for (int k = 0; k < pRope->m_iToolsOnRope; ++k)
                    nPlaces += pRope->m_aRopeConnection[k].m_lToolID == pItem->m_lID;
                int nSlots = 0;
                for (int lSlot : pItem->m_alRopedTo)
                    nSlots += lSlot == pRope->m_lID;
                EXPECT_EQ(nSlots, nPlaces) << pItem->GetName(true) << " on rope " << pRope->m_lID;
            }
        }
    }
    std::map<std::string, int> ids;
    int lRopeID = 0;
    std::unique_ptr<CCalcForces> calc;
};

CLinkspot* LinkspotHolding(CTool* pItem, int lID)
{
    for (CLinkspot& ls : pItem->m_oLinkspots.m_aLinkspot)
        for (int k = 0; k < ls.m_iLinkCount; ++k)
            if (ls.m_aLink[k].m_iToolID == lID)
                return &ls;
    return nullptr;
}

TEST(DamagedSystem, OpensWithBothSidesAgreeingAndOneBox)
{
    // The descender lowering a load (tie-in, descender, hand on one rope; the descender hangs from
    // a carabiner on the anchor), damaged one way per row before it was saved.
    const struct
    {
        const char* sWhat;
        std::function<void(CSceneBuilder&)> damage;
        const char* sBox;       // the one box the read shows
        int iPlaces;            // places of the main rope after the read
        bool bSolved;           // what the calculation then says
    } cases[] = {
        {"the descender's slot names the anchor",
         [](CSceneBuilder& b) { b.Find("descender")->m_alRopedTo[0] = b.Find("anchor")->m_lID; },
         "deleting 1 rope connection.", 3, true},
        // As an earlier repair left it: the item's side cleared, the rope still listing it.
        {"the descender's slot is cleared",
         [](CSceneBuilder& b) { b.Find("descender")->m_alRopedTo[0] = 0; }, "deleting 1 rope connection.", 3, true},
        {"the hand's slots name the rope twice",
         [](CSceneBuilder& b) {
             CTool* p = b.Find("hand");
             p->m_alRopedTo[1] = p->m_alRopedTo[0];
         },
         "deleting 1 rope connection.", 3, true},
        // The carabiner holds its link to the anchor; the anchor's side of it is gone. The
        // carabiner's half goes, and the system hangs from nothing.
        {"the anchor lost its side of a link",
         [](CSceneBuilder& b) {
             CLinkspot* pSpot = LinkspotHolding(b.Find("anchor"), b.Find("biner-top")->m_lID);
             ASSERT_NE(pSpot, nullptr);
             pSpot->DeleteLink(b.Find("biner-top")->m_lID, false, false);
         },
         "deleting 1 gear connection.", 3, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sWhat);
        DamagedWorld w;
        ASSERT_TRUE(w.BuildSaveAndOpen("lower-1to1.txt", c.damage));
        w.ExpectBothSidesAgree();
        ASSERT_NE(w.MainRope(), nullptr);
        EXPECT_EQ(w.MainRope()->m_iToolsOnRope, c.iPlaces);
        ASSERT_EQ(w.messages.shown.size(), 1u);
        EXPECT_TRUE(w.messages.shown[0].text.Contains(c.sBox)) << w.messages.shown[0].text;
        // The document read is whole: a second repair finds nothing.
        w.messages.shown.clear();
        EXPECT_EQ(w.doc.DeleteInvalidConnectionsAndIDs(), 0);

        EXPECT_EQ(w.Calculate(), c.bSolved);
        if (c.bSolved)
        {
            EXPECT_TRUE(w.messages.shown.empty()) << w.messages.LastText();
            EXPECT_NEAR(w.MainRope()->m_aRopeConnection[0].m_dTension, 981, 1);
        }
        else
            EXPECT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
    }
}

TEST(DamagedSystem, ACalculationOverConnectionsItCannotFollowIsNotSolved)
{
    // Damage met before any repair ran (the calculation started right after it): one box, and
    // no figures.
    const struct
    {
        const char* sWhat;
        std::function<void(CSceneBuilder&)> damage;
    } cases[] = {
        {"a slot names an item that is no rope",
         [](CSceneBuilder& b) { b.Find("descender")->m_alRopedTo[0] = b.Find("anchor")->m_lID; }},
        {"a link held on one side",
         [](CSceneBuilder& b) {
             CLinkspot* pSpot = LinkspotHolding(b.Find("anchor"), b.Find("biner-top")->m_lID);
             ASSERT_NE(pSpot, nullptr);
             pSpot->DeleteLink(b.Find("biner-top")->m_lID, false, false);
         }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.sWhat);
        DamagedWorld w;
        CSceneBuilder builder(w.doc, {GetStarterGearFolder()});
        ASSERT_TRUE(builder.BuildText(SceneFile("lower-1to1.txt"))) << builder.GetError();
        c.damage(builder);
        w.messages.shown.clear();
        EXPECT_FALSE(w.Calculate(false));
        EXPECT_FALSE(w.doc.m_bForcesCalculated);
        ASSERT_EQ(w.messages.shown.size(), 1u) << w.messages.LastText();
        EXPECT_TRUE(w.Shown("Kelvane was unable to calculate the forces in this system.")) << w.messages.LastText();
    }
}

}
