// Reports around the workspace's paint, in the real frame: a document whose gear picture is
// damaged, opened while each box's own loop paints again.
#include "app/main/ProgramFrameRequests.h"
#include "app/wx/MainFrameWindow.h"

#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "document/ToskerDoc.h"
#include "app/wx/ToskerWxApp.h"
#include "app/wx/WorkspaceHost.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "support/TestFolders.h"
#include "app/gui/FrameTestSupport.h"
#include "support/TestFrameRect.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {

using kvtest::SettleFrame;

// A message box as the user meets it: while it is up its own loop runs (paints, idle, calls
// queued for later) until it is closed a moment later. Boxes opened inside it are counted; the
// nesting is cut short at a depth that shows the fault without overflowing the stack.
class ModalBoxes : public CMessageRecorder
{
public:
    explicit ModalBoxes(wxWindow* pWorkspace) : m_pWorkspace(pWorkspace), m_pPrevious(GetMessageSink())
    {
        SetMessageSink(this);
    }
    ~ModalBoxes() override { SetMessageSink(m_pPrevious); }

    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override
    {
        const int iAnswer = CMessageRecorder::ShowMessage(text, caption, style);
        ++m_iDepth;
        m_iDeepest = std::max(m_iDeepest, m_iDepth);
        if (m_iDepth < 4)
        {
            wxGUIEventLoop loop;
            wxTimer timer;
            timer.Bind(wxEVT_TIMER, [&loop](wxTimerEvent&) { loop.ScheduleExit(); });
            timer.StartOnce(150);
            m_pWorkspace->Refresh();
            loop.Run();
        }
        --m_iDepth;
        return iAnswer;
    }
    int Count(const char* pszPart) const
    {
        return static_cast<int>(std::count_if(shown.begin(), shown.end(),
                                              [&](const Shown& s) { return s.text.Contains(pszPart); }));
    }
    int m_iDeepest = 0;

private:
    wxWindow* m_pWorkspace;
    CMessageSink* m_pPrevious;
    int m_iDepth = 0;
};

struct PaintReportsTest : ::testing::Test
{
    PaintReportsTest()
    {
        pWindow = CreateMainFrameWindow();
        if (pWindow)
        {
            pWindow->SetSize(kvtest::TestFrameRect());
            pWindow->Show();
            SettleFrame();
        }
    }
    ~PaintReportsTest() override
    {
        if (pWindow)
            pWindow->Destroy();
        SettleFrame();
    }

    // The 1:1 lower, built by kvtool, with the picture of its first gear item damaged inside
    // its image data: the document reads, the picture does not.
    wxString DamagedPictureDocument()
    {
        const std::string sPath = dir.File("damaged picture.tqf");
        const std::string sBuild = std::string(KVTOOL_PATH) + " build '" + KV_SCENES_DIR + "/lower-1to1.txt' '" +
                                   sPath + "' > /dev/null";
        EXPECT_EQ(std::system(sBuild.c_str()), 0);
        std::string bytes = kvtest::ReadFileBytes(sPath);
        const size_t iPng = bytes.find("\x89PNG\r\n\x1a\n");
        const size_t iData = iPng == std::string::npos ? iPng : bytes.find("IDAT", iPng);
        EXPECT_NE(iData, std::string::npos);
        if (iData != std::string::npos)
            for (size_t i = iData + 8; i < iData + 48 && i < bytes.size(); ++i)
                bytes[i] = static_cast<char>(bytes[i] ^ 0x5a);
        kvtest::WriteFileBytes(sPath, bytes);
        return wxString::FromUTF8(sPath);
    }

    CScopedMemorySettings settings;
    kvtest::TempDir dir;
    CMainFrameWindow* pWindow = nullptr;
    // The program's answers to what the core asks of the frame, over this window.
    CProgramFrameRequests frameRequests{[this] { return pWindow; }};
    CScopedFrameRequests frameRequestsScope{&frameRequests};
};

// The damaged picture used to fail at every paint, and each box's loop painted again until the
// stack gave out. The reader now shows a placeholder in its place and the open says so once,
// naming the document; the paints that follow, also from inside that box's own loop, raise
// nothing.
TEST_F(PaintReportsTest, ADamagedPictureIsReportedOnceAndPaintsRaiseNoFurtherBoxes)
{
    ASSERT_NE(pWindow, nullptr);
    wxWindow* pWorkspace = pWindow->GetWorkspaceHost()->GetWorkspaceWindow();
    ModalBoxes boxes(pWorkspace);
    const wxString sPath = DamagedPictureDocument();
    ASSERT_TRUE(theApp.OpenDocumentFile(sPath)) << boxes.LastText();
    pWorkspace->Refresh();
    SettleFrame(10);
    EXPECT_EQ(boxes.Count("damaged and cannot be shown"), 1) << boxes.LastText();
    EXPECT_EQ(boxes.Count(sPath.utf8_str()), 1) << boxes.LastText();
    EXPECT_EQ(boxes.Count("Unable to create image."), 0) << boxes.LastText();
    const size_t nShown = boxes.shown.size();
    for (int i = 0; i < 5; ++i)
    {
        pWorkspace->Refresh();
        SettleFrame(10);
    }
    EXPECT_EQ(boxes.shown.size(), nShown) << boxes.LastText();
    EXPECT_EQ(boxes.m_iDeepest, 1);
    EXPECT_GT(pWindow->GetMainFrame().GetActiveDocument()->GetToolCount(), 0);
}

}
