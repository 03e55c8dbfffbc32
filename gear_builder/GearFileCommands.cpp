// The builder's commands on gear files: open the selected file, the save question, save, Save As,
// New, Delete and Rename, keeping the file list and the preferences file in step with the folder.
// An existing gear file is only ever replaced by the complete write of a save that passed its
// checks, or by one rename onto it that the user confirmed.
#include "gear_builder/GearBuilderShell.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/Prefs.h"
#include "gear_builder/GearFileNameDlg.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"

#include <wx/filefn.h>

namespace {

// The two texts differ because the advice differs. With bCreating false the user is saving under a
// name already in use, so the text points to "Save As" as the way out. With bCreating true a name
// has just been typed in the dialog, and answering No leads back to that dialog.
wxString ShippedNameQuestion(const wxString& sName, bool bCreating)
{
    if (bCreating)
        return wxString::Format(
            "Files that begin with the letters \"QPX\" refer to gear that comes with Kelvane. If you create a file "
            "named \"%s\" it may be overwritten the next time you download new gear.\n\nAre you sure you want to "
            "use this filename?",
            sName);
    return wxString::Format(
        "Files that begin with the letters \"QPX\" refer to gear that comes with Kelvane. If you save changes to "
        "\"%s\" it may be overwritten the next time you download new gear.\n\nTo save this with a different name, "
        "choose No and then click the \"Save As\" button.\n\nAre you sure you want to use this filename?",
        sName);
}
}

void CGearBuilderShell::SelectListEntry(const wxString& sName)
{
    // A name the filter hides is not found; FindPrefix then gives -1, and SetSelection(-1) clears
    // the selection instead of leaving it on another file.
    GetFileList().SetSelection(GetFileList().FindPrefix(sName));
}

// Control passes from the save question to a blank gear, then to the read, then to the controls.
// The steps before the save question leave the file under edit in place, so a refused or failed
// save keeps the user where they were.
void CGearBuilderShell::OnFileOpen(const wxString& sName)
{
    if (sName.empty())
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    // Picking the file already under edit does nothing, so its unsaved edits are not read over. A
    // caller that wants a reload must clear m_sFilename first, as OnRenameButton does.
    if (sName == m_sFilename)
        return;
    m_iGearLinkspotSelected = -1;
    if (!SaveChangesPromptResult())
        return;
    SelectListEntry(sName);
    m_sFilename = sName;
    m_iGearLinkspotSelected = -1;
    m_preview.ResetEditState();
    // The read goes into a fresh gear, so nothing of the previous gear can remain in fields that
    // the new file does not set.
    SetTool(std::make_unique<CAddin>(nullptr, wxString(), true));
    m_bLoading = true;
    if (ShowGearRead(GetTool()->ReadGearFile(m_sFilename)))
    {
        // This runs before the controls are filled, so that they show the gear as it stands after
        // this step.
        FixGearConnections();
        MoveDataToControls();
        m_bLoading = false;
        SetDocZooming(m_iZoomMenuValue);
        UpdateGearHeightText();
    }
    else
        FilenameListRemove(m_sFilename);
    // The successful path has already cleared the flag before zooming. This second clear serves
    // the failed read, which would otherwise leave the builder marked as loading.
    m_bLoading = false;
    m_preview.UpdateScrollBars();
}

// Returns true when the caller may go on and replace the gear under edit. Commands that would lose
// edits call this first and stop on false.
bool CGearBuilderShell::SaveChangesPromptResult()
{
    if (!m_bModified)
        return true;
    // Yes hands back the result of the save itself, so a save that fails or is declined at the
    // shipped-name question also stops the command that asked.
    if (KvMessageBox(wxString::Format("Save changes to \"%s\"?", m_sFilename), MB_YESNO | MB_ICONQUESTION) == IDYES)
        return OnFileSaveOK(true);
    // A name made by New is listed before any file is written. When its changes are declined there
    // is nothing on disk behind the name, so the list entry goes too.
    if (!CHelpers::FileExists(CAddin::GetAddinFilePath(m_sFilename)))
        FilenameListRemove(m_sFilename);
    m_bModified = false;
    return true;
}

// The checks run in a chain through bProblem: controls, then name, then the shipped-name question,
// then the write. The first failure skips the rest, so WriteFile is reached only when the earlier
// checks have passed.
bool CGearBuilderShell::OnFileSaveOK(bool bWarnShipped)
{
    // The result is true when there is a problem, not when the move succeeded. This is the
    // opposite sense of this method's own result.
    bool bProblem = MoveDataFromControls(true);
    if (!bProblem && m_sFilename.empty())
        bProblem = true;
    if (!bProblem && bWarnShipped && IsShippedGearFileName(m_sFilename, false) && !IsAdmin())
        bProblem = KvMessageBox(ShippedNameQuestion(m_sFilename, false), MB_YESNO | MB_ICONQUESTION) != IDYES;
    CAddin* pTool = GetTool();
    if (!bProblem)
    {
        // The date and the name are set only after the checks, so a save refused by them leaves
        // both as they were.
        pTool->m_dFileDate = GetTodayDateNumber();
        pTool->m_sFileName = m_sFilename;
        bProblem = !pTool->WriteFile(m_sFilename);
    }
    if (bProblem)
    {
        // After a failure the list goes back to the file under edit, and the gear counts as
        // modified even if it did not before, so that the next command asks about it again.
        SelectListEntry(m_sFilename);
        DrawWindow();
        m_bModified = true;
        return false;
    }
    m_bModified = false;
    m_bFileSaved = true;
    // The preferences are optional, and the gear is marked as used only once its file has been
    // written.
    if (m_pPrefs)
        m_pPrefs->SetToolLoading(pTool, GEAR_LOADING_USED);
    const int iEntry = GetFileList().FindPrefix(m_sFilename);
    // An empty shown list makes SetSelection fail without anything being wrong. The condition
    // passed to PostMsg is true in that case, so only a failure with entries present counts as an
    // error.
    if (!GetFileList().SetSelection(iEntry < 0 ? 0 : iEntry))
        PostMsg(GetFileList().GetShownFilenames().empty(),
                wxString::Format("Error selecting file %d in gear list. (Point A. The list has %d items.)",
                                 iEntry < 0 ? 0 : iEntry, static_cast<int>(GetFileList().GetShownFilenames().size())),
                "", POSTMSG_BETA, "", false);
    MoveDataToControls();
    DrawWindow();
    NotifySaved();
    return true;
}

void CGearBuilderShell::OnSaveButton()
{
    // Gear without a name cannot pass the checks of OnFileSaveOK, so Save turns into Save As to
    // get one.
    if (m_sFilename.empty())
        OnSaveAsButton();
    else
        OnFileSaveOK(true);
}

bool CGearBuilderShell::ConfirmReplaceFile(const wxString& sName)
{
    // MB_DEFBUTTON2 makes No the default, so pressing Enter by habit does not agree to the
    // replacement.
    return KvMessageBox(wxString::Format("A file named \"%s\" already exists.\n\nDo you want to replace the existing file?",
                                         sName),
                        MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
}

// Shared by New, Save As and Rename. It returns true with the name in psName, and pbReplacing
// tells whether the user agreed to replace an existing file. On Cancel it returns false and leaves
// psName untouched.
bool CGearBuilderShell::AskGearFileName(NameCommand eCommand, const wxString& sStart, const wxString& sOld,
                                        wxString* psName, bool* pbReplacing)
{
    CGBuilderFilenameDlg dlg(CurrentHelpPage());
    dlg.m_sTitle = "Gear File Name";
    dlg.m_sPrompt = "Enter the new filename:";
    dlg.m_sExtension = ".kqd";
    dlg.m_sHelpPage = "gb_files.php";
    dlg.m_sFilename = sStart;
    *pbReplacing = false;
    // The dialog object lives outside the loop, so after a refusal it is shown again with the name
    // last accepted by its OK. Leaving the loop takes either Cancel or a name that passes every
    // question below.
    for (;;)
    {
        if (!m_window.AskFileName(dlg))
            return false;
        wxString sName = dlg.m_sFilename;
        // Save As asks about the old file here, after a name has been entered. Answering No only
        // clears the modified mark: the edits stay in the controls and the gear, and the save that
        // follows writes them to the new file.
        if (eCommand == NameCommand::SaveAs && !SaveChangesPromptResult())
            continue;
        // The comparison ignores case, so renaming "Hat.kqd" to "hat.kqd" is refused as no change.
        // New has no old name and skips the test.
        if (eCommand != NameCommand::New && sName.Lower() == sOld.Lower())
        {
            KvMessageBox("Please enter a new filename.", MB_OK);
            continue;
        }
        if (IsShippedGearFileName(sName, false) && !IsAdmin() &&
            KvMessageBox(ShippedNameQuestion(sName, true), MB_YESNO | MB_ICONQUESTION) != IDYES)
            continue;
        if (IsGearFileNameTaken(GetFileList(), sName))
        {
            if (!ConfirmReplaceFile(sName))
                continue;
            *pbReplacing = true;
            // The file replaced keeps the spelling it is listed under.
            for (const wxString& s : GetFileList().GetAllFilenames())
                if (s.Lower() == sName.Lower())
                    sName = s;
        }
        *psName = sName;
        return true;
    }
}

bool CGearBuilderShell::OnSaveAsButton()
{
    // The limit is checked before a name is asked for, so at the limit the command is refused even
    // if the user meant to replace a listed file.
    if (static_cast<int>(GetFileList().GetAllFilenames().size()) >= MAX_GEAR_FILES)
    {
        DisplayMaxFilesMessage("The \"Save As\" command is not available.");
        return false;
    }
    wxString sName;
    bool bReplacing = false;
    if (!AskGearFileName(NameCommand::SaveAs, m_sFilename, m_sFilename, &sName, &bReplacing))
        return false;
    // FilenameListAdd refuses a name already held. That is expected when a listed file is being
    // replaced, and an error otherwise.
    if (!FilenameListAdd(sName, true) && !bReplacing)
        PostAssertion("ASSERT() failed.");
    m_sFilename = sName;
    // The shipped-name question was already put by AskGearFileName, so false keeps it from being
    // asked a second time.
    OnFileSaveOK(false);
    return true;
}

void CGearBuilderShell::OnNewButton()
{
    // This comes before the count because answering No can drop a never-saved name from the list,
    // which may free the place that the new file needs.
    if (!SaveChangesPromptResult())
        return;
    if (static_cast<int>(GetFileList().GetAllFilenames().size()) >= MAX_GEAR_FILES)
    {
        DisplayMaxFilesMessage("The \"New\" command is not available.");
        return;
    }
    wxString sName;
    bool bReplacing = false;
    if (!AskGearFileName(NameCommand::New, "MyGear.kqd", wxString(), &sName, &bReplacing))
        return;
    if (!FilenameListAdd(sName, true) && !bReplacing)
        PostAssertion("ASSERT() failed.");
    // Only now, with a name agreed, is the old gear given up. Cancelling the name dialog leaves it
    // under edit.
    SetTool(std::make_unique<CAddin>(nullptr, wxString(), true));
    ResetAllEditState();
    const int iEntry = GetFileList().FindPrefix(sName);
    if (!GetFileList().SetSelection(iEntry))
        PostAssertion("ASSERT() failed.");
    m_sFilename = sName;
    MoveDataToControls();
    // New gear has no picture yet, so no height: the last gear's figure goes.
    UpdateGearHeightText();
    SelectTab(GBTAB_GENERAL);
    GetForm().Focus(IDC_GB_NAME, false);
    m_preview.UpdateScrollBars();
    // Nothing has been written yet. The mark makes the next command ask about saving, and a file
    // the user agreed to replace keeps its content on disk until that save.
    m_bModified = true;
}

void CGearBuilderShell::DeleteGearFile(const wxString& sName)
{
    const wxString sPath = CAddin::GetAddinFilePath(sName);
    wxString sError;
    // A name that was never saved has no file, which is no error: only its list entry has to go.
    if (CHelpers::FileExists(sPath) && !CHelpers::DeleteFile(sPath, false, &sError))
        KvMessageBox(wxString::Format("An error occurred deleting the file named \"%s\".", sPath),
                     MB_OK | MB_ICONWARNING);
    FilenameListRemove(sName);
}

void CGearBuilderShell::OnDeleteButton()
{
    const wxString sName = GetFileList().GetSelectedFilename();
    if (sName.empty())
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    if (KvMessageBox(wxString::Format("Are you sure you want to delete the file named \"%s\"?", sName),
                     MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES)
        return;
    // The index is taken before the removal, because removing the selected name clears the
    // selection.
    int iEntry = GetFileList().GetSelection();
    DeleteGearFile(sName);
    // Only the deleted file's changes are dropped; another file's stay to be asked about.
    if (sName.Lower() == m_sFilename.Lower())
        m_bModified = false;
    if (GetFileList().GetShownFilenames().empty())
    {
        SetEditText(IDC_GB_FILTER, wxString());
        GetForm().Focus(IDC_GB_FILTER, false);
        iEntry = 0;
    }
    m_bFileSaved = true;
    if (m_pPrefs && m_pPrefs->FindGear(m_pPrefs->GetGearTagName(ADDIN_TYPE_ID, sName), false))
    {
        m_pPrefs->GetMarkup().RemoveCurrentElement();
        m_pPrefs->Write();
    }
    // The index now points at the entry that followed the deleted one. If the last was deleted it
    // is pulled back: with five entries and index 4 deleted, n is 4 and the index becomes 3.
    const int n = static_cast<int>(GetFileList().GetShownFilenames().size());
    if (iEntry >= n)
        iEntry = n - 1;
    if (n > 0 && !GetFileList().SetSelection(iEntry))
        PostMsg(false,
                wxString::Format("Error selecting file %d in gear list. (Point B. The list has %d items.)", iEntry, n),
                "", POSTMSG_BETA, "", false);
    // With no entry left to open, the builder falls back to a blank, unmodified gear. Otherwise
    // the neighbouring file is opened through OnFileOpen, which asks about unsaved changes to a
    // different file.
    if (n == 0)
    {
        SetTool(std::make_unique<CAddin>(nullptr, wxString(), true));
        ResetAllEditState();
        MoveDataToControls();
        ShowHideControls(-1);
        m_bModified = false;
        m_preview.UpdateScrollBars();
    }
    else
        OnFileOpen(GetFileList().GetSelectedFilename());
    NotifySaved();
}

void CGearBuilderShell::OnRenameButton()
{
    wxString sOld = GetFileList().GetSelectedFilename();
    if (sOld.empty())
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    // Rename works on the file on disk, so a name that New has listed but no save has written is
    // turned away here.
    if (!CHelpers::FileExists(CAddin::GetAddinFilePath(sOld)))
    {
        KvMessageBox(wxString::Format("The file named \"%s\" cannot be renamed until it has been saved at least once.",
                                      sOld),
                     MB_OK);
        return;
    }
    if (!SaveChangesPromptResult())
        return;
    // The name is read again because the save question can move the selection. A save selects the
    // file under edit, and declining can remove a never-saved entry.
    sOld = GetFileList().GetSelectedFilename();
    if (sOld.empty())
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    wxString sNew;
    bool bReplacing = false;
    if (!AskGearFileName(NameCommand::Rename, sOld, sOld, &sNew, &bReplacing))
        return;
    const wxString sFrom = CAddin::GetAddinFilePath(sOld);
    const wxString sTo = CAddin::GetAddinFilePath(sNew);
    // A confirmed replacement renames onto the old file in one step, so one of the two always exists.
    const bool bMoved = bReplacing ? wxRenameFile(sFrom, sTo, true) : CHelpers::MoveFile(sFrom, sTo);
    if (!bMoved)
    {
        KvMessageBox("Unable to rename the file.", MB_OK | MB_ICONERROR);
        return;
    }
    // Nothing in the list changes until the move on disk has succeeded. The old name, and a
    // replaced one, leave before the new name is added: the duplicate check would refuse a name
    // still listed, and the removal also makes room in a full list.
    FilenameListRemove(sOld);
    if (bReplacing)
        FilenameListRemove(sNew);
    FilenameListAdd(sNew, true);
    const int iEntry = GetFileList().FindPrefix(sNew);
    if (!GetFileList().SetSelection(iEntry))
        PostAssertion("ASSERT() failed.");
    if (m_pPrefs)
        m_pPrefs->RenameGear(sOld, sNew);
    // The item under edit follows only when it is the file renamed, so that no later save writes
    // it over another file. Another file renamed onto the name under edit has replaced that file
    // (the user confirmed it, and the save question came first): the builder then shows what the
    // file now holds, so that a save writes the renamed gear back and never the replaced one.
    if (sOld.Lower() == m_sFilename.Lower())
    {
        m_sFilename = sNew;
        GetTool()->m_sFileName = sNew;
    }
    else if (sNew.Lower() == m_sFilename.Lower())
    {
        m_bModified = false;
        // OnFileOpen returns at once for the name already under edit, so the name is cleared to
        // force a real read of the replaced file.
        m_sFilename.clear();
        OnFileOpen(sNew);
    }
    m_bFileSaved = true;
    NotifySaved();
}
