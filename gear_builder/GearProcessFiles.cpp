// The administrator's batch over the shipped gear files: finding gear names used twice, renaming
// the files to their pending names, re-saving them with today's date, checking their connections
// and help addresses.
#include "gear_builder/GearBuilderShell.h"

#include "app/GlobalAccessors.h"
#include "app/HelpAddress.h"
#include "app/MainFrame.h"
#include "foundation/FailureReport.h"
#include "gear_library/GearArray.h"
#include "foundation/Helpers.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"

#include <wx/dir.h>

#include <algorithm>

// The cancel path returns before ProcessFiles runs, so backing out of the options box touches no
// file. The count is reported for each completed run, even when it is 0.
void CGearBuilderShell::OnAdminProcessFilesButton()
{
    CProcessFilesOptions options;
    if (!m_window.AskProcessFilesOptions(&options))
        return;
    const int n = ProcessFiles(options);
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->ClearStatusBarText(false);
    KvMessageBox(wxString::Format("Processed %d files.", n), MB_OK | MB_ICONINFORMATION);
    // A run that renamed files ends the builder: the dialog reads m_bEndRequested once this
    // handler returns and closes itself. A run without the rename option leaves the builder open.
    if (n > 0 && options.m_bRename)
    {
        m_bFileSaved = true;
        m_bEndRequested = true;
        NotifySaved();
    }
}

namespace {

void ShowStatus(const wxString& sText)
{
    // With no main frame the text is dropped and the batch goes on, so progress texts never decide
    // whether the work is done.
    if (CMainFrame* pFrame = GetMainFrame())
        pFrame->SetStatusBarText(sText, true, false, "", false);
}

// Where a catalogue entry comes from, for the duplicate message.
wxString GearSource(const CTool& tool)
{
    return tool.IsAddin() ? tool.GetGearFilename() : wxString("Built-in");
}

// Shows each pair of catalogue entries with one name, from both sides, then how many pairs;
// every entry counts as a processed file.
void ReportDuplicateNames(int* piCount)
{
    CGearArray gear;
    gear.FillAllGear(nullptr);
    ShowStatus("Searching for duplicates...");
    BeginWaitCursor();
    int iPairs = 0;
    // This is a reference into the local array, so names and sources have to be read before
    // DeleteAll at the end.
    const std::vector<CTool*>& all = gear.m_vAllGear;
    for (size_t i = 0; i < all.size(); ++i)
    {
        ++*piCount;
        // A true result has to mean that the entry is null, because the code after it dereferences
        // the pointer. The entry has been counted by then, so a null one still adds to the total.
        if (PostMsg(all[i] != nullptr, "pTool (outer) is null", "", POSTMSG_BETA, "", true))
            continue;
        // The inner loop starts at 0 rather than i + 1, so entries 2 and 5 with one name are met
        // as (2, 5) and again as (5, 2).
        for (size_t j = 0; j < all.size(); ++j)
        {
            if (j == i)
                continue;
            if (PostMsg(all[j] != nullptr, "pTool (inner) is null", "", POSTMSG_BETA, "", true))
                continue;
            if (all[i]->GetName(true) != all[j]->GetName(true))
                continue;
            ++iPairs;
            KvMessageBox(wxString::Format("Duplicate name \"%s\" (in %s and %s).", all[i]->GetName(true),
                                          GearSource(*all[i]), GearSource(*all[j])),
                         MB_OK | MB_ICONINFORMATION);
        }
    }
    EndWaitCursor();
    // Halving undoes the double visit. Three entries sharing a name raise iPairs to 6, show six
    // messages and are reported as 3.
    KvMessageBox(wxString::Format("%d duplicate(s) found.", iPairs / 2), MB_OK | MB_ICONINFORMATION);
    gear.DeleteAll();
}

}

int CGearBuilderShell::ProcessFiles(const CProcessFilesOptions& o)
{
    if (o.m_bValidate)
        KvMessageBox("File validation is only available in debug builds.", MB_OK);
    int iCount = 0;
    if (o.m_bCheckDuplicates)
        ReportDuplicateNames(&iCount);
    // With just the duplicate search ticked, the result is the number of catalogue entries.
    // Otherwise the files are counted on top of it: 300 entries and 40 files return 340.
    if (!(o.m_bRename || o.m_bResave || o.m_bValidate || o.m_bValidateHelpURLs || o.m_bOpenHelpURLs))
        return iCount;
    // The names are taken before the pass, which renames files as it goes.
    std::vector<wxString> vNames;
    wxDir dir(CAddin::GetAddinFolder());
    wxString sName;
    // IsOpened guards GetFirst, so a folder that can't be opened gives an empty list and a pass
    // over nothing. Renamed files start with an underscore and no longer match the pattern, so a
    // later run does not pick them up again.
    for (bool b = dir.IsOpened() && dir.GetFirst(&sName, "QPX-*.kqd", wxDIR_FILES); b; b = dir.GetNext(&sName))
        vNames.push_back(sName);
    // The directory promises no order, so sorting makes the pass and its messages come in the same
    // sequence each time.
    std::sort(vNames.begin(), vNames.end());
    // The button and the wait cursor are set back after the loop. Leave the loop with break or
    // continue; a return from inside it would keep both as they are here.
    GetForm().Enable(IDC_GB_PROCESS_FILES, false);
    BeginWaitCursor();
    // Without a help site Help says so once for the batch, not once for every file.
    bool bToldNoHelpSite = false;
    // sFile is a copy on purpose: a successful rename changes it, and the later steps then read
    // and write under the new name while vNames stays as it was.
    for (wxString sFile : vNames)
    {
        ++iCount;
        const wxString sBase = wxString::Format("Processing %s", sFile);
        ShowStatus(sBase);
        if (o.m_bRename)
        {
            ShowStatus(sBase + " (renaming)");
            // QPX-Ring.kqd becomes _QPX-Ring.kqd in the same folder.
            const wxString sNew = "_" + sFile;
            const wxString sNewPath = CAddin::GetAddinFilePath(sNew);
            bool bMove = true;
            // An existing target must be both given up by the user and deleted before the move. A
            // No or a failed delete leaves the file under its old name, and the other chosen steps
            // still run on it.
            if (CHelpers::FileExists(sNewPath))
                bMove = KvMessageBox(wxString::Format("A file named %s already exists?\n\nOverwrite?", sNewPath),
                                     MB_YESNO | MB_ICONQUESTION) == IDYES &&
                        CHelpers::DeleteFile(sNewPath, true);
            if (bMove)
            {
                wxString sError;
                if (CHelpers::MoveFile(CAddin::GetAddinFilePath(sFile), sNewPath, &sError))
                    sFile = sNew;
                else
                    KvMessageBox(sError, MB_OK | MB_ICONERROR);   // the pass goes on under the old name
            }
        }
        if (o.m_bResave || o.m_bValidate || o.m_bValidateHelpURLs || o.m_bOpenHelpURLs)
        {
            CAddin gear(nullptr, wxString(), true);
            // An unreadable file is passed over, though it is already part of the count.
            if (!gear.ReadFile(sFile))
                continue;
            gear.m_sFileName = sFile;
            GetForm().SetText(IDC_GB_FILE_DATE, "Previous: " + gear.GetFileDateString());
            GetForm().SetText(IDC_GB_FILE_VERSION, wxString::Format("Previous: %0.2f", gear.m_dGearFileVersion));
            // Saving starts from the re-save option, but a true result from ValidateHelpURL
            // switches it on too, so a file can be rewritten with today's date without that
            // option.
            bool bSave = o.m_bResave;
            if (o.m_bValidate)
            {
                ShowStatus(sBase + " (validating)");
                const int n = gear.m_oLinkspots.GetUsedCount();
                const int k = gear.m_oLinkspots.m_aLinkspot[0].m_enumConnectsTo;
                // The two settings should agree, and each mismatch has its own warning: 3
                // linkspots with "Anything", or 0 linkspots with something else. The gear itself
                // is not changed.
                if (n > 0 && k == LINKSPOT_CONNECTS_TO_ANYTHING)
                    KvMessageBox(wxString::Format("Administrator: %s has linkspots but the \"This gear connects to\" option "
                                                  "on the Connection page is set to \"Anything\". Consider changing this "
                                                  "on the Connections page.",
                                                  gear.m_sName),
                                 MB_OK | MB_ICONWARNING);
                else if (n == 0 && k != LINKSPOT_CONNECTS_TO_ANYTHING)
                    KvMessageBox(wxString::Format("Administrator: %s doesn't have any linkspots but the \"This gear "
                                                  "connects to\" on the Connection page is NOT set to \"Anything\" (the "
                                                  "default). Consider changing this to \"Anything\" on the Connections "
                                                  "page.",
                                                  gear.m_sName),
                                 MB_OK | MB_ICONWARNING);
            }
            if (!gear.m_sHelpURL.empty())
            {
                if (o.m_bValidateHelpURLs && ValidateHelpURL(&gear))
                    bSave = true;
                if (o.m_bOpenHelpURLs)
                {
                    const wxString sPage = gear.m_sHelpURL.Strip(wxString::both);
                    const HelpAddress a = MakeHelpAddress(sPage);
                    // Without a help site, the first file with a help page passes through the
                    // second condition and sets the flag; for the next ones the address is empty
                    // and the flag is true, so nothing opens.
                    if (!a.sAddress.empty() || (a.bNoHelpSite && !bToldNoHelpSite))
                        m_window.ShowHelp(sPage);
                    bToldNoHelpSite = bToldNoHelpSite || a.bNoHelpSite;
                }
            }
            if (bSave)
            {
                ShowStatus(sBase + " (saving)");
                gear.m_dFileDate = GetTodayDateNumber();
                gear.m_sFileName = sFile;
                gear.WriteFile(sFile);
            }
        }
        // The question comes after a file's steps are finished, so stopping does not cut one
        // short. Files handled earlier keep their changes.
        if (m_window.IsCancelRequested())
            break;
    }
    EndWaitCursor();
    GetForm().Enable(IDC_GB_PROCESS_FILES, true);
    return iCount;
}
