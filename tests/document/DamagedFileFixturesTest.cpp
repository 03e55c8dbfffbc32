// Every damaged input the fuzz targets (fuzz/) found is kept in fixtures/damaged/<target>/ and read
// here through the program's own readers, as the target that found it read it: the read either
// succeeds, and the document is then drawn, measured and saved, or it is refused with a message.
// Sanitizer builds (make asan) stop on any fault the mends removed.
#include "items/ItemTestWorld.h"
#include "support/TestFolders.h"

#include "document/ToskerDoc.h"
#include "foundation/Prefs.h"
#include "item_kinds/Addin.h"
#include "item_kinds/RopeDrawingPaint.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/Paths.h"
#include "platform/Resources.h"
#include "rendering/Graphics.h"
#include "rendering/ImageFileCodec.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The folder is fixed at compile time by a macro the build has to define, so the tests can run
// from whatever working directory they are started in.
const fs::path kFixtures = KV_DAMAGED_FIXTURES_DIR;

// Lists the files one test goes through. A folder that is not there gives an empty list through
// the error code instead of an exception, so the test then loops over nothing and passes.
std::vector<fs::path> Fixtures(const char* pszReader)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // Names that start with a dot are left out, so hidden files in the folder are not read as
    // fixtures.
    for (const auto& e : fs::directory_iterator(kFixtures / pszReader, ec))
        if (e.is_regular_file() && e.path().filename().string()[0] != '.')
            files.push_back(e.path());
    // directory_iterator gives no particular order; sorting makes each run go through the fixtures
    // in the same one.
    std::sort(files.begin(), files.end());
    return files;
}

// Callers keep the result in a local declared before the memory file made on it, so the bytes
// outlive the file and archive reading them.
std::vector<unsigned char> Bytes(const fs::path& path)
{
    const std::string s = kvtest::ReadFileBytes(path);
    return std::vector<unsigned char>(s.begin(), s.end());
}

// The program's own pictures, as the fuzz targets read them; a missing one is a grey square.
bool ReadResource(unsigned nID, std::vector<unsigned char>* pBytes)
{
    // An empty span means the program has no picture under this number. The PNG made below takes
    // its place, so both paths return true and a missing picture does not end the read of an item.
    const std::span<const unsigned char> bytes = GetResourceBytes(nID);
    if (!bytes.empty())
    {
        pBytes->assign(bytes.begin(), bytes.end());
        return true;
    }
    *pBytes = kvtest::EncodeImage(kvtest::MakeImage(16, 16, 128, 128, 128), wxBITMAP_TYPE_PNG);
    return true;
}

// Sets the resource reader for as long as the world lives and clears it on the way out. The tests
// make one world per fixture inside the loop, so messages and items of one file cannot satisfy the
// checks on the next.
struct FixtureWorld : kvtest::ItemTestWorld
{
    FixtureWorld() { SetItemResourceReader(&ReadResource); }
    ~FixtureWorld() { SetItemResourceReader(nullptr); }

    // Used as an opened document is: geometry, extents, a paint, the sides of the midline the
    // force queries ask about, and a save.
    void UseDocument()
    {
        for (CTool* p : doc.GetTools())
        {
            // Geometry is refreshed before the linkspots are asked about, because the places read
            // from the file are what the midline question works on. Linkspots not marked as
            // defined are passed over.
            p->RefreshGeometry(true);
            for (int i = 0; i < MAX_LINKSPOTS_PER_TOOL; ++i)
                if (p->m_oLinkspots.m_aLinkspot[i].m_bDefined)
                    p->IsPointBelowMidline(p->GetLinkspotClientPoint(i));
        }
        // The rectangle is not compared with anything: the call is made so that a sanitizer build
        // can stop on arithmetic that damaged coordinates would upset.
        CRect r;
        doc.GetRectExtremes(
            &r, {.bWorkspaceUnits = true, .bIncludeRopeBenders = true, .bIncludeLinked = true, .bIncludeLocked = true},
            nullptr);
        GetDocumentItemsExtent(&doc);
        // Drawing goes to a small picture in memory, 160 by 160, so no window is needed.
        cairo_surface_t* pSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 160, 160);
        cairo_t* pContext = cairo_create(pSurface);
        CGraphics& g = view.m_oGraphics;
        g.Initialize(CRect(0, 0, 160, 160), false);
        // The context is lent to the view's graphics object, which lives on after this method. It
        // is taken back with a null before cairo_destroy, or the object would keep a pointer to a
        // destroyed context.
        g.SetWindowContext(pContext);
        g.BeginDrawing();
        g.Clear(RGB(255, 255, 255));
        PaintDocumentItems(&doc);
        g.EndDrawing();
        g.SetWindowContext(nullptr);
        cairo_destroy(pContext);
        cairo_surface_destroy(pSurface);
        CMemFile out;
        CArchive ar(&out, CArchive::store);
        doc.sSerializingDescription = "Saving";
        EXPECT_TRUE(doc.Serialize(ar));
        ar.Close();
    }

    // A refused read says so; a read that succeeded leaves a document the program can save and open.
    void ExpectSound(bool bRead)
    {
        // A refusal without a message would leave the user with no reason, so at least one must
        // have been shown.
        if (!bRead)
        {
            EXPECT_FALSE(messages.shown.empty());
        }
        // Asked after a refusal as well: whatever the read did before it stopped, the document
        // left behind must still have valid IDs.
        EXPECT_TRUE(doc.AreToolIDsValid(nullptr));
    }
};

TEST(DamagedFileFixtures, DocumentsAreReadOrRefused)
{
    for (const fs::path& path : Fixtures("document"))
    {
        SCOPED_TRACE(path.filename().string());
        FixtureWorld world;
        const std::vector<unsigned char> bytes = Bytes(path);
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        world.doc.sSerializingDescription = "Loading";
        const bool bRead = world.doc.ReadFromArchive(ar);
        // The document is used before it is checked, so ExpectSound judges the IDs as they stand
        // after drawing and saving.
        if (bRead)
            world.UseDocument();
        world.ExpectSound(bRead);
    }
}

// What the documents that once overflowed an int get now.
TEST(DamagedFileFixtures, DocumentsThatOnceOverflowedAreRefusedOrKeptWithinTheirLimits)
{
    struct Case
    {
        const char* file;
        const char* refusal;   // in the message shown, or null when the document is read
    };
    // The bound 2147483503 in the first text is 144 below 2147483647, the largest 32-bit int. An
    // ID at the very top is therefore refused, not accepted and then counted past the end.
    const Case cases[] = {
        {"item-id-largest-int.tqf", "m_lID is out of range (2147483647, expected 1 to 2147483503)."},
        {"item-id-next-overflow.tqf", "m_lID is out of range (2147483647"},
        {"rope-bender-beyond-view.tqf", "m_gsOut.m_gEnd is out of range (2147483647, 2147483647;"},
        {"png-sides-overflow.tqf", "Error parsing the file."},
        {"linkspot-far-outside-picture.tqf", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        FixtureWorld world;
        const std::vector<unsigned char> bytes = Bytes(kFixtures / "document" / c.file);
        // An empty fixture ends the whole test here, so the result below is about the damage in
        // the file and not about a read of no bytes.
        ASSERT_FALSE(bytes.empty());
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        world.doc.sSerializingDescription = "Loading";
        const bool bRead = world.doc.ReadFromArchive(ar);
        // The read has to succeed exactly when the case names no refusal.
        EXPECT_EQ(bRead, c.refusal == nullptr);
        if (c.refusal)
        {
            EXPECT_TRUE(world.Shown(c.refusal)) << world.messages.LastText();
            continue;
        }
        // Drawing and measuring come first, so the limits below are checked on the linkspots as
        // they are after their geometry was refreshed.
        world.UseDocument();
        for (const CTool* p : world.doc.GetTools())
            for (const CLinkspot& ls : p->m_oLinkspots.m_aLinkspot)
            {
                // Both coordinates are checked, for undefined linkspots too. A value equal to the
                // limit on either side passes.
                for (int v : {ls.m_ptLocation.x, ls.m_ptLocation.y})
                {
                    EXPECT_GE(v, -MAX_PIXEL_COORDINATE);
                    EXPECT_LE(v, MAX_PIXEL_COORDINATE);
                }
            }
    }
}

TEST(DamagedFileFixtures, GearFilesAreReadOrRefused)
{
    for (const fs::path& path : Fixtures("gearfile"))
    {
        SCOPED_TRACE(path.filename().string());
        FixtureWorld world;
        const std::vector<unsigned char> bytes = Bytes(path);
        CAddin gear;
        gear.m_sFileName = "Fuzz.kqd";
        CMemFile file(bytes.data(), bytes.size());
        CArchive ar(&file, CArchive::load);
        // A gear read can fail in two ways, by returning false or by setting its error flag.
        // Either counts as refused and must come with a message.
        const bool bRead = gear.Serialize(ar) && !gear.m_bSerializationError;
        if (bRead)
        {
            gear.RefreshGeometry(true);
            CMemFile out;
            CArchive arOut(&out, CArchive::store);
            gear.Serialize(arOut);
            arOut.Close();
        }
        else
        {
            EXPECT_FALSE(world.messages.shown.empty());
        }
    }
}

// LoadSnippetFile takes a path, so each fixture is copied to one name with the snippet extension.
// Its result is not looked at; inserted or refused, the document's IDs must be valid.
TEST(DamagedFileFixtures, SnippetsAreInsertedOrRefused)
{
    kvtest::TempDir dir;
    for (const fs::path& path : Fixtures("snippet"))
    {
        SCOPED_TRACE(path.filename().string());
        FixtureWorld world;
        const fs::path copy = dir.Path() / "Damaged.kqn";
        // Without overwrite_existing the second fixture would throw, as the copy of the first
        // still has this name.
        fs::copy_file(path, copy, fs::copy_options::overwrite_existing);
        world.doc.LoadSnippetFile(wxString::FromUTF8(copy.string()), CPoint(100, 100));
        EXPECT_TRUE(world.doc.AreToolIDsValid(nullptr));
    }
}

TEST(DamagedFileFixtures, ClipboardBlocksArePastedOrRefused)
{
    for (const fs::path& path : Fixtures("clipboard"))
    {
        SCOPED_TRACE(path.filename().string());
        FixtureWorld world;
        // A false result must come with a message, which ExpectSound checks along with the IDs.
        const bool bPasted = world.doc.PasteBlock(Bytes(path), CPoint(100, 100));
        world.ExpectSound(bPasted);
    }
}

TEST(DamagedFileFixtures, PicturesAreDecodedOrRefused)
{
    for (const fs::path& path : Fixtures("image"))
    {
        SCOPED_TRACE(path.filename().string());
        const std::vector<unsigned char> bytes = Bytes(path);
        wxImage image;
        wxString sWhy;
        // The decoder shows no box to check here; it gives its reason in sWhy, which must be
        // filled for a result other than Ok. A decoded picture must also survive being encoded as
        // PNG.
        if (DecodeImageBytes(bytes.data(), bytes.size(), &image, &sWhy) == ImageDecodeResult::Ok)
        {
            std::vector<unsigned char> png;
            EXPECT_TRUE(EncodeImage(image, IMAGE_TYPE_PNG, &png));
        }
        else
        {
            EXPECT_FALSE(sWhy.empty());
        }
    }
}

TEST(DamagedFileFixtures, PreferencesFilesAreLoadedOrKeptAside)
{
    for (const fs::path& path : Fixtures("prefs"))
    {
        SCOPED_TRACE(path.filename().string());
        FixtureWorld world;
        // The fixture is put in the gear folder under the preferences file's own name, where Init
        // looks for it.
        const fs::path prefsFile = fs::path(GetGearFolder().utf8_string()) / "Kelvane-Prefs.xml";
        fs::copy_file(path, prefsFile, fs::copy_options::overwrite_existing);
        {
            CPrefs prefs;
            // Loaded preferences are queried, changed and written back. If Init refuses the file,
            // no change is tried.
            if (prefs.Init())
            {
                prefs.IsGearUsed(335, "QPX-Pulley.kqd", true);
                prefs.SetGearLoading(335, "QPX-Anchor.kqd", GEAR_LOADING_UNUSED);
                prefs.RenameGear("QPX-Anchor.kqd", "QPX-Anchor-2.kqd");
                EXPECT_TRUE(prefs.Write());
            }
            // A file kept aside leaves a backup. It is removed, like the copied file below, so the
            // next fixture starts from an empty place.
            if (!prefs.GetBackupPath().empty())
                fs::remove(prefs.GetBackupPath().utf8_string());
        }
        fs::remove(prefsFile);
    }
}

}
