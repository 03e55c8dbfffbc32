// A Save as Image of a rig at the large size, in the program as a user starts it: the progress
// window comes up with its steps while the picture is drawn, encoded and written, and goes once
// the file is whole.
#include "e2e/OutputsSteps.h"
#include "e2e/TopWindowEventWatch.h"

#include "view/gui/WorkspaceTestWindow.h"

#include <gtest/gtest.h>
#include <wx/evtloop.h>

#include <algorithm>
#include <filesystem>
#include <vector>

using kve2e::Program;
using kve2e::ProgramUnderTest;

namespace {

wxWindow* ShownProgressWindow()
{
    for (wxWindow* pTop : wxTopLevelWindows)
        if (pTop->GetName() == "ProgressWnd" && pTop->IsShown())
            return pTop;
    return nullptr;
}

// Every caption the progress window showed while events reached it (its paints among them), and
// a picture of it on the screen as it said the image was being written.
class CProgressWatch : public kve2e::CTopWindowEventWatch
{
public:
    void OnTopWindowEvent(wxWindow* pTop) override
    {
        if (pTop != ShownProgressWindow())
            return;
        const wxString sCaption = pTop->GetLabel();
        if (m_vCaptions.empty() || m_vCaptions.back() != sCaption)
        {
            m_vCaptions.push_back(sCaption);
            if (sCaption.EndsWith("(2 of 3)") && !m_shot.IsOk())
            {
                const wxRect rc = pTop->GetScreenRect();
                m_shot = kvtest::ScreenImage(rc.GetTopLeft(), rc.GetSize());
            }
        }
    }
    bool Saw(const wxString& s) const
    {
        return std::find(m_vCaptions.begin(), m_vCaptions.end(), s) != m_vCaptions.end();
    }
    std::string Captions() const
    {
        std::string s;
        for (const wxString& c : m_vCaptions)
            s += c.utf8_string() + "; ";
        return s;
    }
    wxImage m_shot;

private:
    std::vector<wxString> m_vCaptions;
};

} // namespace

TEST(ImageExport, ALargePictureShowsItsProgressUntilTheFileIsWritten)
{
    ProgramUnderTest& p = Program();
    ASSERT_TRUE(kve2e::OpenScene("haul-3to1-z.txt", "haul.tqf")) << p.MessagesText();

    kve2e::CAnsweredImageChooser chooser;
    const std::string sPng = p.WorkFile("haul.png");
    p.AnswerFileDialog(wxString::FromUTF8(sPng));
    p.AnswerDialog("Kelvane", WXK_ESCAPE);
    CProgressWatch watch;
    // The program runs inside its main loop, which the progress window yields to; the fixture
    // drives events without one, so one is made active for the command as the program's is.
    wxGUIEventLoop loop;
    wxEventLoopActivator active(&loop);
    ASSERT_TRUE(kve2e::PickFromRibbonMenu(ID_FILE_SAVE_AS, 1));
    ASSERT_TRUE(p.WaitForAnswers()) << p.MessagesText();
    ASSERT_TRUE(p.SettleUntil([] { return kve2e::MessageBarText() == "Done saving workspace to png file"; }))
        << kve2e::MessageBarText();

    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(wxString::FromUTF8(sPng), wxBITMAP_TYPE_PNG));
    EXPECT_GT(static_cast<long long>(picture.GetWidth()) * picture.GetHeight(), 4'000'000LL);
    // The window came up as the drawing began and painted each later step as it ran: the
    // encoding (while the window waited on the encoder's thread) and the writing. Whether its
    // first paint comes before the drawing is up to the window system's pace.
    EXPECT_TRUE(watch.Saw("Saving Image")) << watch.Captions();
    EXPECT_TRUE(watch.Saw("Saving Image (1 of 3)")) << watch.Captions();
    EXPECT_TRUE(watch.Saw("Saving Image (2 of 3)")) << watch.Captions();
    // On the screen as the writing began, it showed the step before it.
    ASSERT_TRUE(watch.m_shot.IsOk());
    if (const char* sFolder = std::getenv("KELVANE_SCREENSHOTS"); sFolder && *sFolder)
        watch.m_shot.SaveFile(wxString(sFolder) + "/image-export-progress.png", wxBITMAP_TYPE_PNG);
    EXPECT_GT(kve2e::InkShare(watch.m_shot, wxRect(wxPoint(0, 0), watch.m_shot.GetSize())), 0.01);
    // The window went with the work, and the frame takes clicks again.
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_TRUE(p.Window().IsEnabled());
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
