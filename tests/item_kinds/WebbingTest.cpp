// Webbing: its defaults, the styles it remembers apart from round rope, its diameter texts, and
// its record.
#include "document/DocTestWorld.h"

#include "item_kinds/Webbing.h"
#include "platform/Archive.h"
#include "platform/File.h"

#include <gtest/gtest.h>

using kvtest::DocTestWorld;

namespace {

// Checks webbing as a rope kind that has its own nominal size, its own remembered style and its
// own values at the end of the rope record. Each world brings its own settings, so nothing saved
// in one test reaches the next. Within a world, setting an item's colour or size saves it, and the
// next item made there starts from what was saved, so the order of calls matters. The record test
// stores an item and loads it into a second one made by the document.
struct WebbingWorld : DocTestWorld
{
    // Gives -1 for a key that was never stored, so a setter that saves nothing cannot pass as a
    // stored style.
    int Setting(const char* psz) { return settings.Store().GetInt("Settings", psz, -1); }
};

}

TEST(Webbing, NewWebbingTakesItsDefaults)
{
    WebbingWorld w;
    CWebbing* p = w.Add<CWebbing>();
    EXPECT_EQ(p->GetName(true), "Webbing (dark blue)");
    EXPECT_EQ(p->GetNameWithArticle(), "webbing (dark blue)");
    EXPECT_EQ(p->m_iImageWidth, 195);
    EXPECT_EQ(p->m_iRopeStyle, ROPESTYLE_WEBBING);
    EXPECT_EQ(p->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(p->m_enumLastDiameterUnits, DIAMETER_UNITS_PERCENT);
    EXPECT_EQ(p->GetDiameterStringFromSizePercent(), "100%");
    EXPECT_DOUBLE_EQ(p->m_dStrength, 18682.5307840941);
    EXPECT_EQ(p->m_enumRopeColor, ROPECOLOR_DARK_BLUE);
    EXPECT_FALSE(p->m_bAllowRotation);
    EXPECT_TRUE(p->IsWebbing() && p->IsRope());
    EXPECT_FALSE(p->IsRoundRope());
    EXPECT_EQ(w.TakeAssertions(), 0);
}

TEST(Webbing, DiameterTextsUseItsOwnNominalSize)
{
    struct Case
    {
        int iSize;
        int eUnits;
        const char* psz;
    };
    for (const Case& c : {Case{100, DIAMETER_UNITS_MM, "26 mm"}, Case{100, DIAMETER_UNITS_CM, "2.6 cm"},
                          Case{100, DIAMETER_UNITS_INCH, "1.0\""}, Case{300, DIAMETER_UNITS_MM, "77 mm"},
                          Case{20, DIAMETER_UNITS_MM, "5 mm"}})
    {
        // A new world for each case, because SetUserSizingPercentages saves the size and the next
        // webbing would start from it.
        WebbingWorld w;
        CWebbing* p = w.Add<CWebbing>();
        p->SetUserSizingPercentages(c.iSize, c.iSize);
        p->m_enumLastDiameterUnits = c.eUnits;
        EXPECT_EQ(p->GetDiameterStringFromSizePercent(), c.psz) << c.iSize;
    }
    struct Typed
    {
        const char* psz;
        int iSize;
    };
    // 50 mm giving 196 % puts 100 % near 25.5 mm (50 / 1.96). That also fits the texts above: 76.5
    // shows as 77 mm and 5.1 as 5 mm.
    for (const Typed& t : {Typed{"50 mm", 196}, Typed{"1\"", 100}})
    {
        WebbingWorld w;
        CWebbing* p = w.Add<CWebbing>();
        // Starts away from 100 so that the 1" case shows a real change and not the default.
        p->SetUserSizingPercentages(150, 150);
        p->SetSizePercentFromDiameter(t.psz);
        EXPECT_EQ(p->m_iUserSizingPercentageWidth, t.iSize) << t.psz;
    }
}

TEST(Webbing, RemembersItsStylesApartFromRope)
{
    WebbingWorld w;
    // The round rope's saved style differs from webbing's defaults, so reading the wrong key would
    // show at once.
    w.settings.Store().SetInt("Settings", "Last Rope Color Enum", ROPECOLOR_RED);
    w.settings.Store().SetInt("Settings", "Rope Last Size Percent", 70);
    CWebbing* p = w.Add<CWebbing>();
    EXPECT_EQ(p->m_enumRopeColor, ROPECOLOR_DARK_BLUE);
    EXPECT_EQ(p->m_iUserSizingPercentageWidth, 100);

    p->SetRopeColor(ROPECOLOR_CYAN);
    p->SetUserSizingPercentages(150, 150);
    EXPECT_EQ(w.Setting("Last Webbing Color Enum"), ROPECOLOR_CYAN);
    EXPECT_EQ(w.Setting("Webbing Last Size Percent"), 150);
    EXPECT_EQ(w.Setting("Last Rope Color Enum"), ROPECOLOR_RED);
    EXPECT_EQ(w.Setting("Rope Last Size Percent"), 70);

    w.settings.Store().SetInt("Settings", "Webbing Last Diameter Units", DIAMETER_UNITS_INCH);
    CWebbing* q = w.Add<CWebbing>();
    EXPECT_EQ(q->m_enumRopeColor, ROPECOLOR_CYAN);
    EXPECT_EQ(q->m_iUserSizingPercentageWidth, 150);
    EXPECT_EQ(q->m_enumLastDiameterUnits, DIAMETER_UNITS_INCH);
    CRope* r = w.Add<CRope>();
    EXPECT_EQ(r->m_enumRopeColor, ROPECOLOR_RED);
    EXPECT_EQ(r->m_iUserSizingPercentageWidth, 70);
    EXPECT_EQ(r->m_enumLastDiameterUnits, DIAMETER_UNITS_PERCENT);

    // Stored values out of their ranges give the defaults.
    w.settings.Store().SetInt("Settings", "Last Webbing Color Enum", 99);
    w.settings.Store().SetInt("Settings", "Webbing Last Size Percent", 0);
    w.settings.Store().SetInt("Settings", "Webbing Last Diameter Units", 9);
    CWebbing* d = w.Add<CWebbing>();
    EXPECT_EQ(d->m_enumRopeColor, ROPECOLOR_DARK_BLUE);
    EXPECT_EQ(d->m_iUserSizingPercentageWidth, 100);
    EXPECT_EQ(d->m_enumLastDiameterUnits, DIAMETER_UNITS_PERCENT);
}

TEST(WebbingRecord, StoresTheRopesRecordWithTheWebbingStyle)
{
    WebbingWorld w;
    CWebbing* p = w.Add<CWebbing>();
    CTool* a = w.Add();
    CTool* b = w.Add();
    w.Attach(p, {a, b});
    p->m_aRopeConnection[0].m_gsOut.m_gEnd.Set(40, 50);
    // Set on the field and not through SetRopeColor, which would save it: the item made for
    // loading would then start out salmon even if the record were never read.
    p->m_enumRopeColor = ROPECOLOR_SALMON;
    p->m_enumLastDiameterUnits = DIAMETER_UNITS_MM;

    CMemFile tail;
    {
        // The block closes the archive before the bytes are taken, as an archive may still hold
        // buffered data until then.
        CArchive ar(&tail, CArchive::store);
        p->SerializeRopeTail(ar);
    }
    const std::vector<unsigned char> tailBytes = tail.GetBytes();
    // Guards the offsets below: with fewer than 12 bytes, n - 12 would wrap round.
    ASSERT_GE(tailBytes.size(), 12u);
    // The tail ends with the style, the colour and the diameter unit.
    const size_t n = tailBytes.size();
    // The three values take four bytes each, low byte first, so 12, 8 and 4 from the end are their
    // low bytes.
    EXPECT_EQ(tailBytes[n - 12], ROPESTYLE_WEBBING);
    EXPECT_EQ(tailBytes[n - 8], ROPECOLOR_SALMON);
    EXPECT_EQ(tailBytes[n - 4], DIAMETER_UNITS_MM);

    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ASSERT_TRUE(p->Serialize(ar));
    }
    bool bOld = false;
    std::unique_ptr<CTool> pRead = w.doc.CreateToolFromBitmapID(WEBBING_TYPE_ID, &bOld);
    ASSERT_TRUE(pRead);
    CMemFile in(file.GetBytes());
    CArchive ar(&in, CArchive::load);
    // The file holds the bare item record, so the version to read by must be set here before
    // Serialize.
    ar.SetVersionBeingRead(CURRENT_FILE_VERSION);
    ASSERT_TRUE(pRead->Serialize(ar));
    // Loading must use up exactly what storing wrote, or whatever follows in a document would be
    // read from the wrong place.
    EXPECT_EQ(ar.GetBytesLeft(), 0u);
    auto* q = dynamic_cast<CWebbing*>(pRead.get());
    ASSERT_TRUE(q);
    EXPECT_EQ(q->m_iRopeStyle, ROPESTYLE_WEBBING);
    EXPECT_EQ(q->m_iToolsOnRope, 2);
    EXPECT_EQ(q->m_aRopeConnection[1].m_lToolID, b->m_lID);
    EXPECT_EQ(q->m_aRopeConnection[0].m_gsOut.m_gEnd.GetPoint(), CPoint(40, 50));
    EXPECT_EQ(q->m_enumRopeColor, ROPECOLOR_SALMON);
    EXPECT_EQ(q->m_enumLastDiameterUnits, DIAMETER_UNITS_MM);
}
