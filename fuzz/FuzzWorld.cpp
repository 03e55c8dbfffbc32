#include "FuzzWorld.h"

#include "app/GlobalAccessors.h"
#include "items/HeadlessFrameRequests.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "gear_library/HeadlessGearLibrary.h"
#include "items/ItemResources.h"
#include "platform/MessageFacade.h"
#include "platform/Numbers.h"
#include "platform/Resources.h"
#include "platform/Settings.h"
#include "scene/PlaceholderResources.h"
#include "scene/HeadlessWorld.h"
#include "view/ToskerView.h"

#include <wx/app.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/mstream.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <unistd.h>

namespace kvfuzz {

namespace {

// Every box takes its safest answer and shows nothing: damaged inputs raise many, and the run
// must stay quiet and fast. KELVANE_FUZZ_SHOW=1 prints them, to see what an input says.
class CQuietSink : public CMessageSink
{
public:
    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override
    {
        if (m_bShow)
            std::fprintf(stderr, "message: %s: %s\n", caption.utf8_str().data(), text.utf8_str().data());
        return SafestAnswer(style);
    }
    void Beep(int, int) override {}
    void ShowWaitCursor(bool) override {}
    bool IsKeyDown(KvKey) override { return false; }

    bool m_bShow = false;
};

std::string MakeTempFolder()
{
    std::string tmpl = (std::filesystem::temp_directory_path() / "kelvane-fuzz-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
    {
        std::perror("kelvane fuzz: cannot make a temporary folder");
        std::abort();
    }
    return tmpl;
}

struct World
{
    World()
    {
        root = MakeTempFolder();
        std::filesystem::create_directories(root + "/gear");
        std::filesystem::create_directories(root + "/config");
        std::filesystem::create_directories(root + "/data");
        std::filesystem::create_directories(root + "/scratch");
        setenv("KELVANE_GEAR_DIR", (root + "/gear").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (root + "/config").c_str(), 1);
        setenv("XDG_DATA_HOME", (root + "/data").c_str(), 1);

        wxApp::SetInstance(new wxAppConsole());
        static int argc = 1;
        static char name[] = "kelvane-fuzz";
        static char* argv[] = {name, nullptr};
        init = new wxInitializer(argc, argv);
        UseClassicNumericLocale();
        wxInitAllImageHandlers();

        sink = new CQuietSink();
        const char* pszShow = std::getenv("KELVANE_FUZZ_SHOW");
        sink->m_bShow = pszShow && *pszShow == '1';
        SetMessageSink(sink);
        InstallHeadlessServices();
        settings = new CScopedMemorySettings();
        SetItemResourceReader(&kvscene::ReadResourceOrPlaceholder);
        frame = new CMainFrame();
        frame->m_bSendErrorUsageInfo = 0;
        frame->m_bEnableSounds = 0;
        scope = new CScopedMainFrame(frame);
        // A scene's option lines (the seeds' scenes) go to the world's frame.
        SetSceneOptions(new CMainFrameSceneOptions(*frame));
        view = new CToskerView();
        doc = new CToskerDoc();
        frame->SetActiveDocument(doc);
        frame->SetActiveView(view);
        // The headless requests answer with the world's document and view.
        requests = new CHeadlessFrameRequests(doc, view);
        SetFrameRequests(requests);
        view->m_pDoc = doc;
    }
    ~World()
    {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }

    std::string root;
    wxInitializer* init = nullptr;
    CQuietSink* sink = nullptr;
    CScopedMemorySettings* settings = nullptr;
    CMainFrame* frame = nullptr;
    CScopedMainFrame* scope = nullptr;
    CHeadlessFrameRequests* requests = nullptr;
    CToskerView* view = nullptr;
    CToskerDoc* doc = nullptr;
};

// Lives for the process: libFuzzer ends it with exit, and the objects must outlast every input.
World& TheWorld()
{
    static World* pWorld = new World();
    return *pWorld;
}

}

void EnsureWorld() { TheWorld(); }

CToskerDoc& FreshDocument()
{
    World& w = TheWorld();
    w.frame->SetActiveDocument(w.doc);
    w.frame->SetActiveView(w.view);
    w.doc->OnNewDocument();
    w.doc->m_iSnippetMode = 0;
    w.view->m_pDoc = w.doc;
    w.view->m_oScaling.m_dZoomScaling = 1.0;
    w.view->m_oScaling.m_iScrolledOffset_X = 0;
    w.view->m_oScaling.m_iScrolledOffset_Y = 0;
    return *w.doc;
}

CToskerView& View() { return *TheWorld().view; }

wxString GearFolder() { return wxString::FromUTF8(TheWorld().root + "/gear"); }

wxString WriteScratchFile(const wxString& sName, const std::uint8_t* pData, std::size_t nSize)
{
    const std::string path = TheWorld().root + "/scratch/" + sName.utf8_string();
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
    {
        std::perror("kelvane fuzz: cannot write a scratch file");
        std::abort();
    }
    if (nSize)
        std::fwrite(pData, 1, nSize, f);
    std::fclose(f);
    return wxString::FromUTF8(path);
}

}

// Fontconfig keeps its font patterns for the life of the process behind offsets rather than
// pointers, which the leak checker cannot follow; they are not leaks.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
