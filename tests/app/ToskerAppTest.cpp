/*
 * Checks the application object: reopening the open document, version comparison, recognising a
 * Parallels virtual machine, and what follows a drawing failure. The fixture holds a document with
 * one item in a temporary folder, and recorded message boxes give prepared answers. For the
 * machine tests theApp.m_sDmiFolder points to a folder the test fills, so the real computer has no
 * say. A drawing failure on such a machine leaves a marker file, which
 * OfferToDisableGraphicsHardware later turns into a question and deletes.
 */
#include "app/ToskerApp.h"

#include "app/MainFrame.h"
#include "item_kinds/GearFileTestWorld.h"
#include "platform/Paths.h"
#include "rendering/Graphics.h"
#include "rendering/GraphicsTestCanvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <utility>
#include <vector>

using namespace kvtest;

namespace {

struct ToskerAppTest : ::testing::Test, DocTestWorld
{
    ToskerAppTest()
    {
        auto gear = MakeGear();
        // This single item is what the revert test counts after reading the file again.
        doc.AddTool(gear, false);
        sPath = wxString::FromUTF8(dir.File("system.tqf"));
        frame.m_fnDocumentReplaced = [this] { ++nReplaced; };
    }
    // theApp outlives the test, so the folder a test has put in must be taken out again or later
    // tests would read it.
    ~ToskerAppTest() override { theApp.m_sDmiFolder = "/sys/class/dmi/id"; }
    wxString sPath;
    int nReplaced = 0;
};

TEST_F(ToskerAppTest, OpeningTheModifiedOpenFileAsksToRevert)
{
    // The file must exist and be the document's own path, or opening it would not count as a
    // revert.
    ASSERT_TRUE(doc.OnSaveDocument(sPath));
    doc.SetModifiedFlag(true);
    // Cancel keeps the changes; the open document is only shown again.
    messages.answers = {IDCANCEL};
    // The result is true even after Cancel, because the wanted document is the open one.
    EXPECT_TRUE(theApp.OpenDocumentFile(sPath));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Do you want to revert to the saved version of \"system.tqf\"?");
    EXPECT_EQ(messages.shown[0].caption, "Revert to Saved File");
    EXPECT_TRUE(doc.IsModified());

    // Revert reads the file again.
    doc.DeleteAllTools();
    doc.SetModifiedFlag(true);
    messages.answers = {IDOK};
    EXPECT_TRUE(theApp.OpenDocumentFile(sPath));
    // The items were deleted before the call, so this one can only come from the file. The
    // cancelled attempt before it did not count as a replacement.
    EXPECT_EQ(doc.GetToolCount(), 1);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(nReplaced, 1);

    // A path that differs in case is another file: the save question comes instead.
    messages.shown.clear();
    doc.SetModifiedFlag(true);
    messages.answers = {IDCANCEL};
    // No such file was written: the question about the unsaved changes comes before any reading,
    // and Cancel there makes the call fail.
    EXPECT_FALSE(theApp.OpenDocumentFile(wxString::FromUTF8(dir.File("SYSTEM.tqf"))));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.StartsWith("Save changes to"));
}

TEST_F(ToskerAppTest, LongTitlesAreShortenedInTheRevertQuestion)
{
    // 50 letters and ".tqf" make 54 characters, the longest title shown whole. With 55 the first
    // 47 are kept and "...tqf" is added, giving 53, with the extension in small letters.
    const wxString s54 = wxString('a', 50) + ".tqf";
    EXPECT_EQ(CToskerApp::GetRevertQuestion(s54), "Do you want to revert to the saved version of \"" + s54 + "\"?");
    const wxString s55 = wxString('b', 51) + ".TQF";
    EXPECT_EQ(CToskerApp::GetRevertQuestion(s55),
              "Do you want to revert to the saved version of \"" + wxString('b', 47) + "...tqf\"?");
}

TEST_F(ToskerAppTest, VersionTexts)
{
    EXPECT_TRUE(CToskerApp::GetVersionString().StartsWith("13.1 ("));
    EXPECT_TRUE(CToskerApp::GetWorkspaceRegistryBase().StartsWith("BCGWorkspace\\BCG-20"));
    // Without a stored version the running one counts as new.
    EXPECT_TRUE(CToskerApp::IsNewVersion(false));
    settings.Store().SetString("Settings", "Version", "13.1 (Jan  1 2020)");
    // The stored text has the same number and another build date. With false the whole text is
    // compared, so it is new; with true only the number counts, so it is not.
    EXPECT_TRUE(CToskerApp::IsNewVersion(false));
    EXPECT_FALSE(CToskerApp::IsNewVersion(true));
    settings.Store().SetString("Settings", "Version", CToskerApp::GetVersionString());
    EXPECT_FALSE(CToskerApp::IsNewVersion(false));
}

TEST_F(ToskerAppTest, TheVirtualMachineIsKnownByItsFirmwareVendor)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<const char*, const char*>> files;   // name, first line; nullptr: a folder
        bool parallels;
    };
    // In the second case sys_vendor names another maker and the machine is still recognised, so
    // product_name is looked at too. Missing, empty or unreadable entries simply mean no.
    const Case cases[] = {
        {"firmware of the virtual machine", {{"bios_vendor", "Parallels Software International Inc."}}, true},
        {"its maker as the system vendor", {{"sys_vendor", "Dell Inc."}, {"product_name", "Parallels Virtual Platform"}},
         true},
        {"another vendor", {{"bios_vendor", "American Megatrends Inc."}, {"sys_vendor", "Dell Inc."}}, false},
        {"no vendor files", {}, false},
        {"entries that cannot be read as files", {{"bios_vendor", nullptr}, {"sys_vendor", nullptr}}, false},
        {"an empty file", {{"bios_vendor", ""}}, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = dir.Path() / c.name;
        std::filesystem::create_directories(folder);
        for (const auto& [sName, sLine] : c.files)
        {
            if (sLine)
                WriteFileBytes((folder / sName).string(), std::string(sLine) + "\n");
            else
                std::filesystem::create_directories(folder / sName);
        }
        theApp.m_sDmiFolder = wxString::FromUTF8(folder.string());
        // The same theApp is asked for every folder, so the answer must be worked out anew and not
        // kept from the first call.
        EXPECT_EQ(theApp.IsRunningParallels(), c.parallels);
        EXPECT_FALSE(Logged("IsRunningParallels"));
        EXPECT_TRUE(messages.shown.empty());
    }
    // A machine without the DMI folder at all.
    theApp.m_sDmiFolder = wxString::FromUTF8((dir.Path() / "no such folder").string());
    EXPECT_FALSE(theApp.IsRunningParallels());
    EXPECT_FALSE(Logged("IsRunningParallels"));
    EXPECT_FALSE(theApp.IsRunningWine());
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ToskerAppTest, DrawingFailuresNameTheVirtualMachineAndLeaveTheMarker)
{
    theApp.m_sDmiFolder = wxString::FromUTF8(dir.Path().string());
    // A marker left from before would make the check for its absence fail.
    CToskerApp::DeleteParallelsErrorFile();
    {
        CGraphics g;
        g.PostHresultError(CAIRO_STATUS_NO_MEMORY);
    }
    EXPECT_FALSE(Logged("Parallels detected."));
    EXPECT_FALSE(CToskerApp::ParallelsErrorFileExists());

    // From here the folder describes the virtual machine, and the same failure now adds its name
    // to the log and writes the marker. The marker holds just the error's text.
    WriteFileBytes(dir.File("sys_vendor"), "Parallels International GmbH.\n");
    {
        CGraphics g;
        g.PostHresultError(CAIRO_STATUS_NO_MEMORY);
    }
    EXPECT_TRUE(Logged("While rendering to the screen using hardware graphics. Parallels detected."));
    EXPECT_EQ(ReadFileBytes(CToskerApp::GetParallelsErrorFilePath().ToStdString()), "Out of memory");
    CToskerApp::DeleteParallelsErrorFile();
}

// A drawing's failure names the function whose cairo call failed and the one that began the
// drawing, as the compiler names them; a costly text of the beginning is made from that name.
struct CPainterStandIn
{
    static void Begin(CGraphics& g) { g.BeginDrawing(); }
    static void BeginCounting(CGraphics& g)
    {
        // The callback gets the function's name without brackets, and the log adds "()." after
        // whatever it returns. That is why the expected text reads "BeginCounting (3 items)().".
        g.BeginDrawing([](const wxString& sFunction) { return sFunction + " (3 items)"; });
    }
    static void Fail(CGraphics& g) { g.PostHresultError(CAIRO_STATUS_NO_MEMORY); }
    static bool Flush(CGraphics& g) { return g.Flush("FillGeometry()"); }
};

TEST_F(ToskerAppTest, DrawingFailuresNameTheFunctionsThatFailedAndBegan)
{
    struct Case
    {
        void (*begin)(CGraphics&);
        const char* sBegan;
    };
    const Case cases[] = {
        {&CPainterStandIn::Begin, "Drawing initiated by CPainterStandIn::Begin()."},
        {&CPainterStandIn::BeginCounting, "Drawing initiated by CPainterStandIn::BeginCounting (3 items)()."},
    };
    for (const Case& c : cases)
    {
        CGraphics g;
        c.begin(g);
        CPainterStandIn::Fail(g);
        g.EndDrawing();
        const std::string sLog = ReadFileBytes(dir.File("debug.log"));
        EXPECT_NE(sLog.find("Out of memory in CPainterStandIn::Fail()."), std::string::npos) << sLog;
        EXPECT_NE(sLog.find(c.sBegan), std::string::npos) << sLog;
        // Empties the log, so that the next case cannot find its texts in lines left by this one.
        GetDebugLog().ResetFile();
    }
}

// A failed cairo call that a flush finds is told with the name of the function that flushed and
// its step.
TEST_F(ToskerAppTest, AFailureFoundAtAFlushNamesTheFunctionThatFlushed)
{
    kvtest::CTestCanvas canvas(4, 4);
    CGraphics& g = canvas.G();
    g.BeginDrawing();
    cairo_matrix_t singular;
    // A matrix of zeros cannot be inverted, so cairo refuses it. The error then stays in the
    // context, where the later flush finds it.
    cairo_matrix_init(&singular, 0, 0, 0, 0, 0, 0);
    cairo_transform(canvas.Context(), &singular);   // puts the context in error, as a failed call would
    EXPECT_FALSE(CPainterStandIn::Flush(g));
    g.EndDrawing();
    const std::string sLog = ReadFileBytes(dir.File("debug.log"));
    EXPECT_NE(sLog.find("Invalid argument in CPainterStandIn::Flush: FillGeometry()"), std::string::npos) << sLog;
}

TEST_F(ToskerAppTest, AGraphicsErrorOffersSoftwareDrawingOnce)
{
    theApp.m_sDmiFolder = wxString::FromUTF8(dir.Path().string());
    CToskerApp::DeleteParallelsErrorFile();
    theApp.CreateParallelsErrorFile("Out of memory");   // not in the machine: no file
    EXPECT_FALSE(CToskerApp::ParallelsErrorFileExists());

    WriteFileBytes(dir.File("sys_vendor"), "Parallels International GmbH.\n");
    theApp.CreateParallelsErrorFile("Out of memory");
    ASSERT_TRUE(CToskerApp::ParallelsErrorFileExists());
    // Starts from hardware drawing switched on, so that the 0 expected below shows the effect of
    // the answer Yes. The -1 default of the settings check would reveal a value that was never
    // written.
    frame.m_bHardwareGraphics = 1;
    messages.answers = {IDYES};
    theApp.OfferToDisableGraphicsHardware();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.StartsWith("It looks like you are running Parallels on a Mac"));
    EXPECT_EQ(frame.m_bHardwareGraphics, 0);
    EXPECT_EQ(settings.Store().GetInt("Settings", "Hardware Graphics", -1), 0);
    EXPECT_FALSE(CToskerApp::ParallelsErrorFileExists());

    // Without the marker nothing is asked.
    theApp.OfferToDisableGraphicsHardware();
    // The count is still the one from the first call: answering removed the marker, and with it
    // the reason to ask.
    EXPECT_EQ(messages.shown.size(), 1u);
}

}
