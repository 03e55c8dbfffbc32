/*
 * Holds the application object's services: version texts, opening a document, and the handling of
 * a graphics error under Parallels. The constructor hands the drawing layer callbacks into this
 * object, through which a drawing failure ends up in a marker file in the gear folder.
 * OfferToDisableGraphicsHardware later finds that file, asks the user and removes it. Version
 * checks compare the running build with the text stored in the settings, and opening a file works
 * on the single document and then tells the frame.
 */
#include "app/ToskerApp.h"

#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToskerDoc.h"
#include "foundation/AppServices.h"
#include "foundation/BuildDate.h"
#include "foundation/DebugLog.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <wx/ffile.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

// Constructed during static initialisation, before main, so whatever its constructor calls must
// already work at that point.
CToskerApp theApp;

namespace {
// Titles longer than this are shortened in the revert question.
constexpr int kRevertTitleMax = 54;

// The first line of a small system file; empty when it is missing or cannot be read (the
// firmware's files may be closed to the user), with nothing logged or shown.
wxString ReadFirstLine(const wxString& sPath)
{
    std::ifstream in(sPath.fn_str());
    std::string sLine;
    // An empty file fails getline too, so it gives the same empty result as a missing one.
    if (!in || !std::getline(in, sLine))
        return wxString();
    return wxString::FromUTF8(sLine).Trim();
}
}

// The callbacks capture this, so the object must stay where it is; copying is deleted in the
// class. The environment is registered last, once its callbacks are filled in.
CToskerApp::CToskerApp() : m_oDebugLog(GetDebugLog()), m_nAppLook(34234)
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    m_oPrefs.SetDebugLineWriter([this](const wxString& sFile, const wxString& sFunction, int iLine,
                                       const wxString& sText) { m_oDebugLog.WriteLine(sFile, sFunction, iLine, sText); });
    m_oGraphicsEnvironment.fnIsRunningParallels = [this] { return IsRunningParallels(); };
    m_oGraphicsEnvironment.fnIsRunningWine = [this] { return IsRunningWine(); };
    m_oGraphicsEnvironment.fnKeepFailureText = [this](const wxString& s) { CreateParallelsErrorFile(s); };
    SetGraphicsEnvironment(&m_oGraphicsEnvironment);
}

// The body runs before the members are destroyed, so the drawing layer loses its pointer while
// m_oGraphicsEnvironment still exists.
CToskerApp::~CToskerApp() { SetGraphicsEnvironment(nullptr); }

wxString CToskerApp::GetVersionString()
{
    return wxString::Format("%s (%s)", GetAppVersionText(), GetBuildDateText());
}

wxString CToskerApp::GetWorkspaceRegistryBase()
{
    // The build date is part of the section name, so a build with another date starts with a
    // layout section of its own.
    return wxString::Format("%s\\BCG-%s", "BCGWorkspace", GetBuildDateYYYYMMDD(false));
}

// With nothing stored yet the texts differ, so a first run counts as new. The full comparison
// includes the build date: the same number built on another day is new, unless bNumberOnly is set.
bool CToskerApp::IsNewVersion(bool bNumberOnly)
{
    wxString sRunning = GetVersionString();
    wxString sStored = GetSettings().GetString("Settings", "Version", "");
    if (bNumberOnly)
    {
        // "13.1 (Sep 30 2024)" is cut to "13.1". A text with no blank is cut to nothing, so a
        // stored value in that form never matches the running number.
        auto cut = [](const wxString& s) { return s.Find(' ') == wxNOT_FOUND ? wxString() : s.BeforeFirst(' '); };
        sRunning = cut(sRunning);
        sStored = cut(sStored);
    }
    return sRunning != sStored;
}

wxString CToskerApp::GetRevertQuestion(const wxString& sTitle)
{
    wxString sShown = sTitle;
    // A title of 54 characters is shown whole, one of 55 is shortened. Name and extension are
    // taken separately so that the cut falls on the name and the extension is added after it.
    if (static_cast<int>(sTitle.length()) > kRevertTitleMax)
        sShown = CHelpers::GetTruncatedString(CHelpers::GetFilenameFromPath(sTitle, false), 50) +
                 CHelpers::GetFileExtension(sTitle, false);
    return wxString::Format("Do you want to revert to the saved version of \"%s\"?", sShown);
}

// There are three outcomes: the file is already open and stays as it is, the user's unsaved work
// stops the opening, or the document is loaded from disk.
bool CToskerApp::OpenDocumentFile(const wxString& sPath)
{
    CToskerDoc* pDoc = GetDoc();
    CMainFrame* pFrame = GetMainFrame();
    if (!pDoc)
        return false;
    if (!pDoc->GetPathName().empty() && pDoc->GetPathName() == sPath && pDoc->IsModified())
    {
        const wxString sTitle = CHelpers::GetFilenameFromPath(sPath, true);
        if (KvMessageBox(GetRevertQuestion(sTitle), MB_OKCANCEL | MB_ICONQUESTION, "Revert to Saved File") == IDOK)
        {
            // Agreeing drops the edits. The emptied path makes the "already open" test below fail,
            // so the file is read again from disk. On Cancel the path still matches, and the
            // edited document stays with a result of true.
            pDoc->SetModifiedFlag(false);
            pDoc->OnNewDocument();
            pDoc->SetPathName(wxString());
        }
    }
    // The open, unchanged document is only shown again.
    if (!pDoc->GetPathName().empty() && pDoc->GetPathName() == sPath)
        return true;
    // Protects unsaved changes of the document about to be replaced; a false result leaves it in
    // place.
    if (!pDoc->SaveModified())
        return false;
    const bool bOpened = pDoc->OnOpenDocument(sPath);
    // The frame is told even when opening failed, and the result is returned only afterwards.
    if (pFrame)
        pFrame->NotifyDocumentReplaced();
    return bOpened;
}

// The leading :: selects the free function; without it the method would call itself endlessly.
void CToskerApp::ConfirmWaitCursorCount(int iExpected, const CHere& here) { ::ConfirmWaitCursorCount(iExpected, here); }

bool CToskerApp::IsRunningWine() const { return false; }

bool CToskerApp::IsRunningParallels() const
{
    // A machine without these files (a container, a board without DMI) or that keeps them from
    // the user is simply not that virtual machine: there is nothing to report at every start.
    static const char* const kFiles[] = {"sys_vendor", "bios_vendor", "board_vendor", "product_name"};
    // One matching file is enough. The text is lowercased first, so the maker's spelling doesn't
    // matter, and an unreadable file gives an empty line that can't match.
    for (const char* sName : kFiles)
        if (ReadFirstLine(m_sDmiFolder + "/" + sName).Lower().Contains("parallels"))
            return true;
    return false;
}

wxString CToskerApp::GetParallelsErrorFilePath() { return GetGearFolder() + "/ParallelsError.txt"; }

bool CToskerApp::ParallelsErrorFileExists() { return CHelpers::FileExists(GetParallelsErrorFilePath()); }

void CToskerApp::DeleteParallelsErrorFile()
{
    if (ParallelsErrorFileExists())
        wxRemoveFile(GetParallelsErrorFilePath());
}

void CToskerApp::CreateParallelsErrorFile(const wxString& sText) const
{
    if (!IsRunningParallels())
    {
        PostMsg(false, "Function called when not running Parallels.", "", 2, "", false);
        return;
    }
    const wxString sPath = GetParallelsErrorFilePath();
    wxFFile f;
    // Mode "w" replaces any earlier text, so only the latest failure is kept. Close is tested as
    // well because buffered data may fail to reach the disk only then.
    if (!f.Open(sPath, "w") || !f.Write(sText, wxConvUTF8) || !f.Close())
    {
        PostMsg(false, "Error creating " + CHelpers::GetFilenameFromPath(sPath, true) + " file", "", 2, "", false);
        return;
    }
    PostMsg(false, "Created " + CHelpers::GetFilenameFromPath(sPath, true) + " file", "", 2, "", false);
}

void CToskerApp::OfferToDisableGraphicsHardware()
{
    CMainFrame* pFrame = GetMainFrame(EIfMissing::FatalBox);
    // The code below uses pFrame without further tests, so a null frame has to leave here.
    if (PostMsg(pFrame != nullptr, "pFrame is null.", "pFrame is null.", 1, "", true))
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    if (!ParallelsErrorFileExists())
    {
        PostMsg(false, "Parallels file doesn't exist", "", 2, "", false);
        return;
    }
    // This return leaves the marker file in place, so the question can still come up once hardware
    // drawing is on again.
    if (!pFrame->m_bHardwareGraphics)
    {
        PostMsg(false, "Hardware-accelerated graphics aren't being used", "", 2, "", false);
        return;
    }
    // Hidden first so that the splash doesn't cover the question.
    pFrame->HideSplashScreen();
    const bool bYes =
        KvMessageBox("It looks like you are running Parallels on a Mac and that a graphics error occurred the last "
                     "time you ran Kelvane. Disabling hardware-accelerated graphics may prevent this error from "
                     "occurring.\n\nWould you like to disable hardware-accelerated graphics when running Kelvane to "
                     "prevent this error?",
                     MB_YESNO | MB_ICONQUESTION) == IDYES;
    PostMsg(false, wxString::Format("User %s offer to disable hardware graphics.", bYes ? "accepted" : "declined"), "",
            2, "", false);
    if (bYes)
    {
        pFrame->m_bHardwareGraphics = 0;
        pFrame->SaveSettings();
    }
    // Removed whichever answer was given, so one error leads to one question; a new failure writes
    // the file again.
    DeleteParallelsErrorFile();
}
