#pragma once
// The real main frame as the program makes it: its panes, tool windows and dialog commands
// through the program's own pane maker, the shipped gear loaded into the panes and galleries.
// Every modal dialog is answered in the user's place without being shown, and every failed
// debugging check is kept for the test to see instead of stopping the run with its box.
#include "foundation/Prefs.h"
#include "app/MainFrame.h"
#include "app/main/ProgramServices.h"
#include "app/main/ProgramWiring.h"
#include "app/wx/MainFrameWindow.h"
#include "app/ToskerApp.h"
#include "app/wx/ToskerWxApp.h"
#include "gear_library/FrameGear.h"
#include "gear_library/GearFolder.h"
#include "gear_library/wx/GearWindows.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "view/ImageServices.h"
#include "support/TestFolders.h"
#include "app/gui/FrameTestSupport.h"
#include "app/gui/PopupMenuOnScreen.h"
#include "platform/KindCast.h"
#include "support/TestFrameRect.h"

#include <wx/debug.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/uiaction.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/time.h>
#include <wx/timer.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace kvtest {

// Answers each modal dialog (file dialogs too) as it is about to show: its title is kept and the answer returned
// from ShowModal (wxID_CANCEL unless fnAnswer says otherwise), so nothing waits on a user.
class CModalAnswers : public wxModalDialogHook
{
public:
    CModalAnswers() { Register(); }
    ~CModalAnswers() override { Unregister(); }
    CModalAnswers(const CModalAnswers&) = delete;
    CModalAnswers& operator=(const CModalAnswers&) = delete;

    std::vector<wxString> vTitles;
    std::function<int(wxDialog* pDialog)> fnAnswer;

    wxString LastTitle() const { return vTitles.empty() ? wxString() : vTitles.back(); }

protected:
    int Enter(wxDialog* pDialog) override
    {
        // A file dialog keeps its title as its message.
        const auto* pFile = KindCast<wxFileDialog>(pDialog);
        vTitles.push_back(pFile ? pFile->GetMessage() : pDialog->GetTitle());
        const int iAnswer = fnAnswer ? fnAnswer(pDialog) : wxID_CANCEL;
        return iAnswer == wxID_NONE ? wxID_CANCEL : iAnswer;
    }
    void Exit(wxDialog*) override {}
};

// Keeps the failed debugging checks while it lives.
// The image clipboard's stand-in: keeps the last image copied.
class CRecordingImageClipboard : public CImageClipboard
{
public:
    bool SetImage(const wxImage& image) override
    {
        m_image = image;
        return true;
    }
    wxImage m_image;
};

// Runs fnOpen, which opens a real pop-up menu; while the menu runs its own loop a timer picks
// the menu's first item from the keyboard, once the menu is on the screen (a busy machine may
// take its time to show it). False when no menu came, as when the click opened none.
inline bool PickFirstItemOfMenuOpenedBy(const std::function<void()>& fnOpen)
{
    bool bPicked = false;
    int nRoundsShown = 0;
    wxTimer timer;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (bPicked)
            return;
        // The menu takes the keyboard as it shows: the keys go a round after it is seen.
        nRoundsShown = PopupMenuIsShown() ? nRoundsShown + 1 : 0;
        if (nRoundsShown < 2)
            return;
        bPicked = true;
        wxUIActionSimulator sim;
        sim.Char(WXK_DOWN);
        sim.Char(WXK_RETURN);
    });
    timer.Start(100);
    fnOpen();
    const wxLongLong llEnd = wxGetLocalTimeMillis() + 20000;
    while (!bPicked && wxGetLocalTimeMillis() < llEnd)
        SettleFrame(1);
    SettleFrame();
    timer.Stop();
    return bPicked;
}

class CAssertRecorder
{
public:
    CAssertRecorder() : m_fnPrevious(wxSetAssertHandler(&CAssertRecorder::OnAssert)) { Failures().clear(); }
    ~CAssertRecorder() { wxSetAssertHandler(m_fnPrevious); }
    CAssertRecorder(const CAssertRecorder&) = delete;
    CAssertRecorder& operator=(const CAssertRecorder&) = delete;

    static std::vector<wxString>& Failures()
    {
        static std::vector<wxString> v;
        return v;
    }
    static wxString Text()
    {
        wxString s;
        for (const wxString& f : Failures())
            s += f + "\n";
        return s;
    }

private:
    static void OnAssert(const wxString& sFile, int iLine, const wxString& sFunction, const wxString& sCondition,
                         const wxString& sMessage)
    {
        Failures().push_back(wxString::Format("%s:%d %s: %s %s", sFile, iLine, sFunction, sCondition, sMessage));
    }
    wxAssertHandler_t m_fnPrevious;
};

// The program's frame, shown at 1400 x 900 with the shipped gear loaded.
struct ProgramFrame
{
    ProgramFrame()
    {
        PlaceShippedGear();
        // The gear choices of the test's gear folder, read as start-up reads the program's.
        prefs.Init();
        pWindow = CreateMainFrameWindow(&MakeProgramPane);
        if (!pWindow)
            return;
        pWindow->GetMainFrame().m_oGearCatalogue.m_pPrefs = &prefs;
        pWindow->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& e) {
            if (e.GetEventObject() == pWindow)
                pWindow = nullptr;
            e.Skip();
        });
        pWindow->SetSize(kvtest::TestFrameRect());
        pWindow->Show();
        pWindow->Raise();
        SettleFrame();
        AttachGearWindows(pWindow);
        pWindow->GetView().InitializeGraphics();
        LoadGear(pWindow->GetMainFrame());
        SettleFrame();
    }
    ~ProgramFrame()
    {
        if (pWindow)
        {
            pWindow->GetDocument().SetModifiedFlag(false);
            pWindow->Destroy();
        }
        SettleFrame();
    }
    // The 3:1 haul, built by kvtool into the test's folder and opened as the command line opens
    // a file.
    bool OpenHaul()
    {
        const std::string sPath = dir.File("haul.tqf");
        const std::string sBuild = std::string(KVTOOL_PATH) + " build '" + KV_SCENES_DIR + "/haul-3to1-z.txt' '" +
                                   sPath + "' > /dev/null";
        return std::system(sBuild.c_str()) == 0 && theApp.OpenDocumentFile(wxString::FromUTF8(sPath));
    }
    // Brings the page that holds the command's button to the front.
    void ShowPageOf(int iCommand)
    {
        wxWindow* p = pWindow->GetRibbonControls().mButtons.at(iCommand);
        while (p && !KindCast<wxRibbonPage>(p))
            p = p->GetParent();
        if (auto* pPage = KindCast<wxRibbonPage>(p))
            pWindow->GetRibbonBar()->SetActivePage(pPage);
        SettleFrame();
    }
    // Clicks the command's ribbon button where it is drawn: its upper part, or with bArrow the
    // lower part where a split button's arrow opens its menu.
    void ClickRibbonButton(int iCommand, bool bArrow = false)
    {
        ShowPageOf(iCommand);
        wxRibbonButtonBar* pBar = pWindow->GetRibbonControls().mButtons.at(iCommand);
        const wxRect rc = pBar->GetItemRect(iCommand);
        if (rc.IsEmpty())
            return;
        const wxPoint pt(rc.width / 2, bArrow ? rc.height - 6 : rc.height / 3);
        wxUIActionSimulator sim;
        sim.MouseMove(pBar->ClientToScreen(rc.GetPosition() + pt));
        SettleFrame(5);
        sim.MouseClick();
        SettleFrame();
    }

    ProgramFrame(const ProgramFrame&) = delete;
    ProgramFrame& operator=(const ProgramFrame&) = delete;

    CScopedMemorySettings settings;
    CScopedMessageRecorder messages;
    CAssertRecorder asserts;
    CModalAnswers modals;
    TempDir dir;
    CPrefs prefs;
    CMainFrameWindow* pWindow = nullptr;
    // The program's answers to the core's requests, over this frame window.
    CProgramServices services{[this] { return pWindow; }};
};

} // namespace kvtest
