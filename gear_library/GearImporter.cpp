// The gear importer: pending shipped gear brought in one file a step, with its log.
#include "gear_library/GearImporter.h"
#include "app/MainFrame.h"
#include "app/GlobalAccessors.h"
#include "items/FrameRequests.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/TextFile.h"
#include "gear_library/GearArray.h"
#include "gear_library/GearLibraryServices.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"

#include <wx/datetime.h>
#include <wx/dir.h>
#include <wx/log.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace {
const char* const kHyphens = "-------------------------------------------------------";
// Counts as 1 until an import finishes without a cancel, which sets it to 0; from then on undated
// old copies are no longer looked for.
const char* const kOldAddinsSetting = "UpdateOldAddins";
// A pending file dated at or below this is reported but still imported.
constexpr double kEarliestGearDate = 20060000.0;

// lstat does not follow links, so a symbolic link is not taken for a gear file even when it points
// to one.
bool IsRegularFile(const wxString& sName)
{
    struct stat st;
    return ::lstat(CAddin::GetAddinFilePath(sName).fn_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The regular files of the gear folder whose names pass the test, in name order.
template <typename Test>
std::vector<wxString> GearFolderFiles(Test test)
{
    std::vector<wxString> v;
    // Keeps wxWidgets from showing its own message when the folder cannot be opened; the caller
    // then gets an empty list.
    wxLogNull noLog;
    wxDir dir(CAddin::GetAddinFolder());
    if (!dir.IsOpened())
        return v;
    wxString sName;
    for (bool b = dir.GetFirst(&sName, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); b; b = dir.GetNext(&sName))
        if (test(sName) && IsRegularFile(sName))
            v.push_back(sName);
    // wxDir promises no order, so the sort is what makes the import order and the log repeatable.
    std::sort(v.begin(), v.end());
    return v;
}

bool IsGearFileName(const wxString& sName) { return sName.Lower().EndsWith(".kqd"); }

// A gear file read for its name, date and flags only; false when it does not read.
bool ReadWithoutImages(CAddin& gear, const wxString& sName)
{
    // Must be set before the read below, which is where it takes effect.
    gear.m_bLoadImages = false;
    gear.m_sFileName = sName;
    return ShowGearRead(gear.ReadGearPath(CAddin::GetAddinFilePath(sName))) && !gear.m_bSerializationError;
}
}

CGearImporter::CGearImporter()
{
    if (CMainFrame* pFrame = GetMainFrame())
    {
        m_sSavedHelpURL = pFrame->m_sCurrentHelpURL;
        pFrame->m_sCurrentHelpURL = "importing.php";
    }
    m_sResultText = "Import new rigging gear?";
}

CGearImporter::~CGearImporter()
{
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->m_sCurrentHelpURL.clear();
}

std::vector<wxString> CGearImporter::GetPendingFiles()
{
    return GearFolderFiles([](const wxString& s) { return IsShippedGearFileName(s, true) && IsGearFileName(s); });
}

// Reads the folder afresh on each call, so the answer changes as files are imported.
bool CGearImporter::HasGearToImport() { return !GetPendingFiles().empty(); }

wxString CGearImporter::GetLogHeadLine(bool bBegin)
{
    const wxDateTime now = wxDateTime::Now();
    // wxDateTime counts months from 0, hence the 1 added. Nothing is padded with zeros: five past
    // nine is written 9:5:0.
    return wxString::Format("%s Kelvane import log at %d:%d:%d on %d/%d/%d", bBegin ? "Begin" : "End", now.GetHour(),
                            now.GetMinute(), now.GetSecond(), static_cast<int>(now.GetMonth()) + 1, now.GetDay(),
                            now.GetYear());
}

void CGearImporter::AddLogLine(const wxString& s) { m_sLog += s + "\r\n"; }

void CGearImporter::BeginImport()
{
    if (m_bBegun)
        return;
    m_bBegun = true;
    m_bCanceled = false;
    // Taken before anything is renamed, because the import itself creates shipped files.
    // FinishImport uses it to tell a first delivery of gear from an update.
    m_bShippedBefore = !GearFolderFiles([](const wxString& s) {
                            return IsShippedGearFileName(s, false) && !IsShippedGearFileName(s, true) &&
                                   IsGearFileName(s);
                        }).empty();
    m_bUpdateOldAddins = GetSettings().GetInt("Settings", kOldAddinsSetting, 1) != 0;

    // The commands of an update run only once the user has chosen to import it.
    const CFileCommandsResult commands = ProcessFileCommands();
    m_sFileCommandsLog = commands.m_sLog;
    if (commands.m_nMoved > 0)
        m_bGearChanged = true;

    // Listed after the file commands, so that the list shows the folder as they left it.
    m_vPending = GetPendingFiles();
    m_iNext = 0;
    m_sLog.clear();
    AddLogLine(GetLogHeadLine(true));
    AddLogLine(kHyphens);
    if (!m_sFileCommandsLog.empty())
        m_sLog += m_sFileCommandsLog + "\r\n";
}

// Always returns false, so that a step can return its result directly. The cancel flag it sets
// stops further steps and makes FinishImport report a canceled import. The verb gives the title
// too: "deleting" becomes "Problem Deleting File".
bool CGearImporter::FileError(const wxString& sVerb, const wxString& sPath)
{
    m_sErrorTitle = wxString::Format("Problem %s%s File", sVerb.Left(1).Upper(), sVerb.Mid(1));
    m_sErrorText = wxString::Format("An error occurred %s the file named %s. This might be due to a problem with file "
                                    "permissions. Importing of gear has been canceled.\n\nPlease click the Help "
                                    "button for assistance.",
                                    sVerb, sPath.AfterLast('/'));
    GetFrameRequests().ShowHelpDialog(m_sErrorTitle, m_sErrorText, "permissions", MB_OK | MB_ICONINFORMATION);
    m_bCanceled = true;
    return false;
}

bool CGearImporter::ImportNext()
{
    if (!m_bBegun || m_bFinished || m_bCanceled || m_iNext >= m_vPending.size())
        return false;
    // The index moves on before any test, so a file that is skipped is not tried again in this
    // import.
    const wxString sPending = m_vPending[m_iNext++];
    m_sCurrentFile = sPending;
    m_sCurrentName.clear();
    m_vCurrentIcon.clear();
    // For "_QPX-Rope.kqd" the shipped name is "QPX-Rope.kqd" and the old name is "Rope.kqd".
    const wxString sShipped = sPending.Mid(1);   // "QPX-" R
    const wxString sOld = sPending.Mid(5);       // R
    // The file may have gone since the list was made; true lets the import go on with the next
    // one.
    if (!IsRegularFile(sPending))
        return true;

    CAddin pending;
    if (!ReadWithoutImages(pending, sPending))
        return true;   // it stays pending
    m_sCurrentName = pending.GetName(true);
    m_vCurrentIcon = pending.GetIconData();
    m_sResultText = m_sCurrentName;

    const wxString sBackup = CAddin::GetAddinFilePath(CGearArray::GetBackupFolderName());
    bool bUpdated = false;
    bool bSameDate = false;
    if (m_bUpdateOldAddins && IsGearFileName(sOld) && IsRegularFile(sOld))
    {
        CAddin old;
        ReadWithoutImages(old, sOld);
        // An old copy with a date is the user's own file and stays.
        if (!(old.m_dFileDate > 0))
        {
            // MoveFileToBackup reports only a failed copy, so the file's absence is checked as
            // well to be sure that the delete worked.
            if (!CGearArray::MoveFileToBackup(sBackup, sOld) || CHelpers::FileExists(CAddin::GetAddinFilePath(sOld)))
                return FileError("deleting", CAddin::GetAddinFilePath(sOld));
            AddLogLine(wxString::Format("DELETED: %s (%s).", old.GetName(true), sOld));
            // Gear that replaces an old copy counts as updated, even when no shipped file was
            // there.
            bUpdated = true;
        }
    }
    if (m_bCanceled)
        return false;

    if (IsRegularFile(sShipped))
    {
        CAddin shipped;
        ReadWithoutImages(shipped, sShipped);
        // Any difference in date, older or newer, makes an update. Equal dates still let the file
        // be replaced below, but it is neither counted nor logged unless an old copy was moved
        // away. With no shipped file and no old copy moved, the gear counts as added.
        if (shipped.m_dFileDate != pending.m_dFileDate)
            bUpdated = true;
        else
            bSameDate = true;
    }
    // A cancel seen here leaves the pending file in place for a later import.
    if (m_bCanceled)
        return false;

    if (!(pending.m_dFileDate > kEarliestGearDate))
        PostMsg(false,
                wxString::Format("The gear file named %s contains an invalid date (%f)", sPending, pending.m_dFileDate),
                "", POSTMSG_BETA, "", false);

    // One rename puts the new file in the shipped file's place: there is never a moment without it.
    const wxString sFrom = CAddin::GetAddinFilePath(sPending);
    const wxString sTo = CAddin::GetAddinFilePath(sShipped);
    if (std::rename(sFrom.fn_str(), sTo.fn_str()) != 0)
    {
        // errno is read before FileError, whose calls could change it.
        const wxString sReason = wxString::FromUTF8(std::strerror(errno));
        FileError("renaming", sFrom);
        PostMsg(false, wxString::Format("Error renaming %s to %s (\"%s\")", sFrom, sTo, sReason), "", POSTMSG_BETA, "",
                false);
        return false;
    }
    // Counting waits until the rename has succeeded, so the log and totals hold no gear that
    // failed to arrive.
    if (bUpdated)
    {
        ++m_nUpdated;
        AddLogLine(wxString::Format("UPDATED: %s (%s)", m_sCurrentName, sShipped));
        m_vDetails.push_back({m_sCurrentName, 1});
    }
    else if (!bSameDate)
    {
        ++m_nAdded;
        // Such gear stays out of the user's sight unless chosen, so this count decides whether
        // FinishImport asks for the Gear Manager.
        if (!pending.m_bMightUseByDefault)
            ++m_nAddedNotUsedByDefault;
        AddLogLine(wxString::Format("ADDED: %s (%s)", m_sCurrentName, sShipped));
        m_vDetails.push_back({m_sCurrentName, 0});
    }
    return true;
}

// Runs once, after a cancel or a file error too, so the log also covers the files handled before
// the stop.
void CGearImporter::FinishImport()
{
    if (!m_bBegun || m_bFinished)
        return;
    m_bFinished = true;
    m_vCurrentIcon.clear();
    AddLogLine(kHyphens);
    AddLogLine(GetLogHeadLine(false));
    CCalcDebugFile log;
    wxString sLog = m_sLog;
    sLog.RemoveLast(2);   // AddLine gives the last line its end again
    log.AddLine(sLog);
    log.Save(CAddin::GetAddinFilePath(GEAR_IMPORTER_LOG_NAME), false);

    m_sResultText = m_bCanceled ? "Gear importing canceled." : "Gear importing completed.";
    // A canceled import leaves the setting alone, so the next one still deals with the remaining
    // old copies.
    if (!m_bCanceled && m_bUpdateOldAddins)
        GetSettings().SetInt("Settings", kOldAddinsSetting, 0);
    // When no shipped gear was there before the import, the Gear Manager is not offered.
    if (m_bShippedBefore && m_nAddedNotUsedByDefault > 0)
    {
        m_sMessage = "The \"Gear Manager\" lets you specify the rigging gear you might use.\n\nWe'll open it now.";
        m_sMessageHelpURL = "gear_manager.php";
        m_bOpenGearManager = true;
    }
    m_bCompleted = !m_bCanceled;
    // The flag is only ever raised here, as the file commands may have set it already.
    if (m_nAdded > 0 || m_nUpdated > 0)
        m_bGearChanged = true;
    if (!m_bCanceled && m_nAdded == 0 && m_nUpdated == 0)
        KvMessageBox("There were not any changes to the gear in this update.", MB_OK | MB_ICONINFORMATION);
}

void CGearImporter::ImportAll()
{
    BeginImport();
    // The loop ends in the same way for no more files, a cancel and a file error; FinishImport
    // tells them apart by the cancel flag.
    while (ImportNext())
    {
    }
    FinishImport();
}

// A Yes only sets the flag and still returns false, so the dialog stays open until the import has
// stopped; a later call then returns true.
bool CGearImporter::OnCancel()
{
    if (m_bCompleted || m_bCanceled)
        return true;
    if (KvMessageBox("Do you want to cancel the importing of gear?\n\n(You will have the opportunity to continue "
                     "importing gear the next time you start Kelvane.)",
                     MB_YESNO | MB_ICONQUESTION) == IDYES)
        m_bCanceled = true;
    return false;
}

void CGearImporter::OnAskLater()
{
    // Only stored here; ShowResultAndAskForGearManager shows it once the dialog has closed.
    m_sMessage = "You will have the opportunity to import gear the next time you start Kelvane.";
}

bool CGearImporter::ShowResultAndAskForGearManager()
{
    // The "next time" message matters whenever gear is still waiting, not only after a change.
    if (!m_sMessage.empty() && (m_bGearChanged || HasGearToImport()))
    {
        // A message with a help page, such as the one about the Gear Manager, gets the dialog with
        // a Help button; the others get a plain box.
        if (!m_sMessageHelpURL.empty())
            GetFrameRequests().ShowHelpDialog("Gear Importer", m_sMessage, m_sMessageHelpURL, MB_OK | MB_ICONINFORMATION);
        else
            KvMessageBox(m_sMessage, MB_OK);
    }
    // Both flags are needed, so Ask Later, which sets neither, does not open the Gear Manager.
    if (!m_bGearChanged || !m_bOpenGearManager)
        return false;
    GetSettings().SetInt("Settings", "Gear Manager-Industry Combo", 0);
    return true;
}
