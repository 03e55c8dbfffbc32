/*
 * Takes the program from its first check to a working main window in a fixed order. Run returns
 * false when a step it cannot do without fails: the window services, the main frame or a writable
 * gear folder. Later steps are largely optional callbacks, some with a built-in replacement.
 * Loading gear is put off while a setup program is waiting, which is why LoadGearAndOpenFile is
 * called from two places in Run.
 */
#include "app/StartupSequence.h"

#include "app/GlobalAccessors.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "app/UpgradeDlg.h"
#include "foundation/AppServices.h"
#include "foundation/BuildDate.h"
#include "foundation/DebugLog.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <wx/ffile.h>
#include <wx/filename.h>

namespace {
const char* const kSettings = "Settings";

// The counted tips that a new build shows again.
void ResetCountedTips()
{
    const wxString sCount = "Status Message Count";
    // Sets "Status Message Count #102" and "Status Message Count #103" back to 0.
    for (int iTip : {102, 103})
        GetSettings().SetInt(kSettings, wxString::Format("%s #%d", sCount, iTip), 0);
}
}

wxString CStartupSequence::GetPrereleaseText(bool bParallels)
{
    return wxString::Format("This is a prerelease version of Kelvane.\n\nVersion %s. Built %s.%s\n\nPlease report any "
                            "problems to %s.",
                            GetAppVersionText(), GetProgramRevisionString(),
                            bParallels ? "\nWindows appears to be running in Parallels." : "", GetSupportContact());
}

bool CStartupSequence::MakeSureGearFolderExists()
{
    const wxString sFolder = GetGearFolder();
    if (sFolder.empty())
        return false;
    if (!wxFileName::DirExists(sFolder) && !wxFileName::Mkdir(sFolder, 0755, wxPATH_MKDIR_FULL))
        return false;
    // An existing folder does not prove that files can be made in it, so one is really written,
    // closed and removed, and a failure at any of these steps counts as no access. A file already
    // there under this name is overwritten and deleted.
    const wxString sTest = sFolder + "/TestFile.txt";
    wxFFile f;
    if (!f.Open(sTest, "w") || !f.Write("test") || !f.Close())
        return false;
    return wxRemoveFile(sTest);
}

void CStartupSequence::NoteRunningVersion()
{
    CSettingsStore& s = GetSettings();
    // Read before the new version is stored below; afterwards a first start would look like an
    // upgrade. With nothing stored the pending flag becomes 0. It becomes 1 only if a version was
    // stored and IsNewVersion(true) also holds.
    const bool bHadVersion = !s.GetString(kSettings, "Version", "").empty();
    if (!CToskerApp::IsNewVersion(false))
        return;
    const bool bNewNumber = CToskerApp::IsNewVersion(true);
    s.SetString(kSettings, "Version", CToskerApp::GetVersionString());
    s.SetInt(kSettings, "Version Messages Pending", bHadVersion && bNewNumber ? 1 : 0);
    s.Flush();
}

bool CStartupSequence::Run()
{
    // A wiring fault stops the first start, not a user's work minutes later.
    if (!m_windows.HasWindowServices())
    {
        KvMessageBox("Kelvane cannot start: a part of its windows is missing from this build.", MB_OK | MB_ICONERROR,
                     "Kelvane");
        return false;
    }
    CSettingsStore& s = GetSettings();
    const wxString sWorkspace = CToskerApp::GetWorkspaceRegistryBase();

    // A new build starts with a fresh window and pane layout and shows its counted tips again.
    if (CToskerApp::IsNewVersion(false))
    {
        // Done before CreateMainFrame, so that the old layout is gone by the time the new frame
        // exists.
        s.DeleteSection("BCGWorkspace");
        ResetCountedTips();
        s.Flush();
    }

    if (!m_windows.CreateMainFrame())
        return false;
    CMainFrame* pFrame = GetMainFrame(EIfMissing::FatalBox);
    if (PostMsg(pFrame != nullptr, "pFrame is null.", "pFrame is null.", 1, "", true))
    {
        PostAssertion("ASSERT() failed.");
        return false;
    }
    m_windows.AcceptDroppedFiles();
    // -123 stands for "nothing stored": GetInt returns it when ShowCmd is missing, and the
    // argument is then true. A stored value such as 3 gives false.
    m_windows.ShowMainFrame(s.GetInt(sWorkspace + "\\WindowPlacement", "ShowCmd", -123) == -123);

    // A callback that is set replaces the built-in folder test; the two are not combined.
    const bool bGearFolder = m_fnMakeSureGearFolderExists ? m_fnMakeSureGearFolderExists() : MakeSureGearFolderExists();
    if (!bGearFolder)
    {
        const wxString sText = "Kelvane is closing because it does not have sufficient permissions to the gear folder.";
        PostMsg(false, sText, "", 2, "", false);
        m_windows.ShowHelpDialog("Permissions Error", sText + "\n\nPlease click the Help button for assistance.",
                                 GetHelpSitePageAddress("permissions"));
        return false;
    }

    PostLaunchNotice();
    StartDebugLog();
    theApp.m_oPrefs.Init();

    const bool bParallels = theApp.IsRunningParallels();
    if ((bParallels || theApp.IsRunningWine()) && CToskerApp::ParallelsErrorFileExists())
    {
        PostMsg(false, "Parallels error file exists on startup.", "", 2, "", false);
        if (pFrame->m_bHardwareGraphics)
            theApp.OfferToDisableGraphicsHardware();
        else
            CToskerApp::DeleteParallelsErrorFile();
    }

    m_windows.DispatchOnePendingEvent();
    m_windows.InitializeGraphics();

    pFrame->HideSplashScreen();
    KvMessageBox(GetPrereleaseText(bParallels), MB_OK | MB_ICONINFORMATION);

    // Here too the callback takes the place of the built-in step, so when it is set
    // NoteRunningVersion does not run from here and storing the version is left to the callback.
    if (m_fnVersionConsiderations)
        m_fnVersionConsiderations();
    else
        NoteRunningVersion();
    // Remembered now because the path may be cleared by the time it is tested again below. With no
    // setup program waiting, gear loads here and the later test fails; with one waiting, gear
    // loads afterwards only if the path has become empty. Either way, Run loads it at most once.
    const bool bSetupWaited = !pFrame->m_sSetupProgramPath.empty();
    if (!bSetupWaited)
        LoadGearAndOpenFile(*pFrame);
    m_windows.FocusMainFrame();
    Call(m_fnCheckForAndRunSetupProgram);
    // A setup program that was offered and forgotten leaves the program running: it needs its gear.
    if (bSetupWaited && pFrame->m_sSetupProgramPath.empty())
        LoadGearAndOpenFile(*pFrame);
    return true;
}

void CStartupSequence::LoadGearAndOpenFile(CMainFrame& frame)
{
    CMainFrame* pFrame = &frame;
    m_windows.RestorePaneVisibility();
    Call(m_fnLoadGear);
    Call(m_fnReloadSnippets);
    pFrame->HideSplashScreen();
    Call(m_fnWarnIfNearMaxGearItems);
    if (pFrame->m_bShowTipOfDay && m_fnShowTipOfDay)
    {
        pFrame->HideSplashScreen();
        pFrame->ClearStatusBarText(true);
        m_fnShowTipOfDay();
    }
    // The held file is opened last, after the gear and snippet callbacks have run and any tip has
    // been shown. An empty name means that no file was held.
    if (!m_sHeldFileName.empty())
        theApp.OpenDocumentFile(m_sHeldFileName);
}
