// The main frame's version work at start (the automatic update check, the bookkeeping of a newly
// installed version, the gear that came with an update) and the offer of a downloaded setup
// program, which this program never runs itself.
#include "app/MainFrame.h"

#include "app/AboutBox.h"
#include "app/FrameDialogs.h"
#include "app/FrameTools.h"
#include "app/HelpAddress.h"
#include "app/ToskerApp.h"
#include "app/UpgradeDlg.h"
#include "foundation/AppServices.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/WebReader.h"
#include "foundation/WebRequests.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <wx/filename.h>

namespace {
const char* const kSettings = "Settings";
// Values of earlier versions that a new version drops.
const char* const kOldValues[] = {"LastGearUpdateDay", "LastUpdateDay",  "Display Force Labels", "GearVersionDate",
                                  "AskedAboutTheatrical", "SetFireUnused", "SetTheatricalUnused"};
}

// Path and checksum are kept as a pair: an empty path also clears the checksum, so an old one
// cannot be matched with a later file. CheckForAndRunSetupProgram uses this to forget both.
void CMainFrame::SetSetupProgramPath(const wxString& sPath, const wxString& sSHA256)
{
    if (!sPath.empty())
        SetStatusBarText("Preparing to install update...", true, false, wxString(), false);
    m_sSetupProgramPath = sPath;
    m_sSetupProgramSHA256 = sPath.empty() ? wxString() : sSHA256;
}

void CMainFrame::VersionConsiderations()
{
    // Asked once and used at both ends of the method: waiting gear puts off the automatic update
    // check at this start and is imported last, after the version bookkeeping.
    const bool bGearWaits = GetFrameTools().HasGearToImport();
    if (m_bAutoUpdate && !bGearWaits)
        GetFrameDialogs().RunUpdateDialog(true);

    CSettingsStore& s = GetSettings();
    // Has to be read before "Version" is written below, since afterwards a first installation
    // would look like an upgrade.
    const bool bHadVersion = !s.GetString(kSettings, "Version", "").empty();
    const bool bNewNumber = CToskerApp::IsNewVersion(true);
    if (bNewNumber || CToskerApp::IsNewVersion(false))
    {
        s.SetString(kSettings, "Version", CToskerApp::GetVersionString());
        for (const char* sName : kOldValues)
            s.DeleteValue(kSettings, sName);
        // AskNewVersionQuestions reads this later. It is 1 only where an earlier version had been
        // recorded, so a first installation is not asked.
        s.SetInt(kSettings, "Version Messages Pending", bHadVersion ? 1 : 0);
        if (bNewNumber && !m_bShowTipOfDay)
            m_bShowTipOfDay = 1;
        s.DeleteSection("Help URL Display Counts");
        // A stored 4 becomes 3. When the value is absent the default 2 is read, and nothing is
        // written.
        if (s.GetInt(kSettings, "Force Display Units", 2) == 4)
            s.SetInt(kSettings, "Force Display Units", 3);
        s.Flush();
        // With no service address nothing is sent.
        const wxString sReport = BuildWebServiceAddress(
            "/redirect?task=post_new_version_launched&Version=" + CZVInternet::EncodeQueryValue(PROGRAM_VERSION_TEXT));
        CWebReadLimits limits;
        limits.nMaxBytes = 64 * 1024;
        limits.lTotalTimeoutMs = 30000;
        // The notice goes off the window's thread; a failure is only recorded, when it ends.
        if (!sReport.empty())
            CWebRequests::Get().Start(sReport, limits, [](const CWebOutcome& outcome) {
                // The handler captures nothing, so it can run after this method has returned.
                if (!outcome.bOk)
                    PostMsg(false, "There was a problem posting the new version.", "", POSTMSG_RECORD_ONLY, "", false);
            });
    }

    // A setup program still to be offered holds the gear back, even if gear was waiting at the
    // start.
    if (m_sSetupProgramPath.empty() && bGearWaits)
    {
        HideSplashScreen();
        ClearStatusBarText(true);
        GetFrameTools().RunGearImporter();
    }
}

// Offers the downloaded file once: it must still exist and still match its checksum, and only then
// is the user told where it is. A file that fails the checksum is deleted instead of offered.
void CMainFrame::CheckForAndRunSetupProgram()
{
    if (m_sSetupProgramPath.empty())
        return;
    HideSplashScreen();
    // Copies are needed because SetSetupProgramPath below clears both members.
    const wxString sPath = m_sSetupProgramPath;
    const wxString sSHA256 = m_sSetupProgramSHA256;
    // The path is forgotten whatever follows: while it is held no gear loads.
    SetSetupProgramPath(wxString(), wxString());
    ClearStatusBarText(false);
    if (!CHelpers::FileExists(sPath))
    {
        PostMsg(false, "The setup file is missing.", "The setup file is missing.", POSTMSG_ERROR, "", true);
        return;
    }
    // GetFileSHA256 gives an empty string for a file it cannot read, so without the first test a
    // blank checksum would match an unreadable file. The comparison is exact and the computed
    // digits are lower-case, so the checksum held must be lower-case too.
    if (sSHA256.empty() || CUpgradeDlg::GetFileSHA256(sPath) != sSHA256)
    {
        // DeleteSetupFiles works from its own record, so this file is first removed by its path,
        // whether or not it is recorded.
        wxRemoveFile(sPath);
        CUpgradeDlg::DeleteSetupFiles();
        PostMsg(false, "The downloaded update changed after it was checked, so Kelvane deleted it.",
                "The downloaded update changed after it was checked, so Kelvane deleted it.", POSTMSG_ERROR, "", true);
        return;
    }
    // Set only after the checksum has matched. It is what makes the frame's close spare the file,
    // so that the user still finds it at the place named in the box.
    CUpgradeDlg::OfferedSetupFile() = sPath;
    const wxString sPage = GetDownloadPageAddress();
    // Lower-casing serves the test only; the address is opened as it was given. With a blank
    // address or another scheme no page is opened, and the box leaves out the sentence that
    // announces it.
    const bool bPage = sPage.Lower().StartsWith("https://");
    KvMessageBox(wxString::Format("The Kelvane update was downloaded and its checksum tested. It is here:\n\n%s\n\n"
                                  "Kelvane does not run setup programs itself.%s Copy it elsewhere to keep it: "
                                  "Kelvane deletes it at its next update check, or when it closes after its next start.",
                                  sPath,
                                  bPage ? " The download page opens next with how to install it." : ""),
                 MB_OK | MB_ICONINFORMATION, "Kelvane Update");
    if (bPage && !GetFrameDialogs().OpenBrowser(sPage))
        KvMessageBox(wxString::Format("Error %d opening \"%s\".", 0, sPage), MB_OK | MB_ICONERROR, "Kelvane Update");
}

void CMainFrame::AskNewVersionQuestions()
{
    CSettingsStore& s = GetSettings();
    if (s.GetInt("Settings", "Version Messages Pending", 0) == 0)
        return;
    // Cleared before the first box, so the questions are put once for a new version, whatever the
    // answers are.
    s.SetInt("Settings", "Version Messages Pending", 0);
    // This question and the next are put only while their setting is off; the one about the list
    // of changes is put regardless.
    if (!m_bAutoUpdate)
    {
        HideSplashScreen();
        if (KvMessageBox("Would you like Kelvane to automatically check for updates?", MB_YESNO | MB_ICONQUESTION) ==
            IDYES)
        {
            m_bAutoUpdate = 1;
            SaveSettings();
            KvMessageBox("Kelvane will check for updates the next time it is started.", MB_OK | MB_ICONINFORMATION);
        }
    }
    if (!m_bSendErrorUsageInfo)
    {
        HideSplashScreen();
        const wxString sPolicy = s.GetString("Settings", "Privacy Policy Address", "");
        const int iAnswer = KvMessageBox(
            "Will you allow Kelvane to send error and usage information?\n\nAnswering \"Yes\" helps us improve Kelvane "
            "and reduce bugs. (You can read our privacy policy at " + sPolicy + ".)",
            MB_YESNO | MB_ICONQUESTION);
        m_bSendErrorUsageInfo = iAnswer == IDYES ? 1 : 0;
        if (iAnswer == IDYES)
            KvMessageBox("Thank you!", MB_OK | MB_ICONINFORMATION);
    }
    HideSplashScreen();
    if (KvMessageBox("Would you like to view a list of changes made to this BETA version of Kelvane?",
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
        OnHelpViewProgramRevisionHistory();
}
