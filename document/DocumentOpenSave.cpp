// Opening, saving and closing documents. An open reads into a fresh document and takes it only
// when the whole file was read; a save writes a new file beside the target and moves it over
// the target only once it is whole.
#include "document/ToskerDoc.h"

#include "document/DocOpsServices.h"
#include "document/DocumentRead.h"
#include "document/DocumentReadReports.h"

#include "foundation/AppServices.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "item_kinds/DamagedGearPictures.h"
#include "items/FrameRequests.h"
#include "items/ItemView.h"
#include "platform/Archive.h"
#include "platform/ArchiveSave.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "platform/SupportContact.h"

#include <utility>
#include <vector>

namespace {

// Does nothing when there is no active item view. Called before a document is read, so a drag
// begun in the old document does not carry over into the new one.
void ResetViewDrag()
{
    if (CItemView* pView = GetActiveItemView())
    {
        pView->m_oMouseActivity.Reset();
        pView->m_oMouseActivity.m_ptCopyOrigin = CPoint(-1, -1);
    }
}

}

bool CToskerDoc::OnOpenDocument(const wxString& sPath)
{
    ResetViewDrag();
    // Stored before the file is opened, so the folder is remembered even when the open fails.
    GetSettings().SetString("Settings", "LastTqfFolder", CHelpers::GetFolderFromPath(sPath));
    // Cleared before the read, so that when it is tested further down it can only speak of this
    // read, not of an earlier one.
    m_bOldGearUnavailable = false;

    CFile file;
    wxString sError;
    if (!file.Open(sPath, CFile::modeRead, &sError))
    {
        KvMessageBox(wxString::Format("Unable to open the file \"%s\".\n\n%s", sPath, sError), MB_OK | MB_ICONERROR);
        return false;
    }
    sSerializingDescription = "Loading";
    CDocumentRead read;
    CDamagedGearPictures damagedPictures;
    // Holds back the reports made during the read until its outcome is known: damage takes their
    // texts into one report, any other outcome releases them.
    CReadReportHold hold;
    {
        // The inner block ends the archive's life before the file is closed, because the archive
        // works through a pointer to that file.
        CArchive ar(&file, CArchive::load);
        read = ReadArchive(ar);
    }
    file.Close();
    if (read.reason.eStop == DocumentReadStop::Damaged)
        ShowDamagedDocument(sPath, read, hold.TakeTexts(), false);
    else
    {
        hold.Release();
        ShowDocumentRead(read);
    }
    const bool bOk = read.IsWhole();
    if (bOk)
        damagedPictures.TellFor(sPath);

    // Tested before the general failure return, because this stop also swaps in a new, empty
    // document. Other failed reads return without calling OnNewDocument, and leave the path and
    // modified flag unset here.
    if (m_bOldGearUnavailable)
    {
        ShowOldGearUnavailable(sPath);
        OnNewDocument();
        m_bForcesCalculated = false;
        GetFrameRequests().RefreshPropertiesPane();
        // The workspace shows the new, empty document, not what the failed read began.
        GetDocOpsServices().InvalidateView();
        return false;
    }
    if (!bOk)
        return false;

    SetPathName(sPath);
    // Not simply false: a document can count as modified straight after its load.
    SetModifiedFlag(m_bModifiedAfterLoad);
    m_bOfferToDisableUndo = true;
    ResetAssertionCount();
    StartUndoHistory();
    return true;
}

bool CToskerDoc::OnSaveDocument(const wxString& sPath)
{
    if (m_dFileVersion < CURRENT_FILE_VERSION &&
        KvMessageBox("This file was created with a previous version of Kelvane. If you\nsave the file it will no "
                     "longer be compatible with previous versions.\n\nDo you want to save this file?",
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return false;
    // Kept so that a failed save can put it back; otherwise the next save of an old file would
    // skip the question above.
    const double dVersionBefore = m_dFileVersion;
    m_dFileVersion = CURRENT_FILE_VERSION;
    sSerializingDescription = "Saving";

    CSafeSaveFile file;
    wxString sError;
    // StoreAndCommit runs only if Create succeeded, and both report through the same sError. A
    // failure that leaves sError empty returns false without a box.
    const bool bOk = file.Create(sPath, &sError) &&
                     StoreAndCommit(file, [this](CArchive& ar) { return Serialize(ar); }, &sError);
    sSerializingDescription.clear();
    if (!bOk)
    {
        m_dFileVersion = dVersionBefore;
        if (!sError.empty())
            KvMessageBox(wxString::Format("Unable to save the file \"%s\".\n\n%s", sPath, sError), MB_OK | MB_ICONERROR);
        return false;
    }
    SetPathName(sPath);
    SetModifiedFlag(false);
    return true;
}

// Uses the modified flag as the sign of success: it is set first, and OnSaveDocument clears it
// only after a whole save. With an empty path nothing is saved, so the flag stays set and the call
// returns false.
bool CToskerDoc::OnFileSaveAs(const wxString& sChosenPath)
{
    const double dVersion = m_dFileVersion;
    const bool bModified = IsModified();
    SetModifiedFlag(true);
    // Already current when OnSaveDocument compares it, so saving an old file under a chosen path
    // does not ask about compatibility. OnSaveDocument would then restore only this value on
    // failure, hence the older version is put back below.
    m_dFileVersion = CURRENT_FILE_VERSION;
    if (!sChosenPath.empty())
        OnSaveDocument(sChosenPath);
    if (IsModified())
    {
        SetModifiedFlag(bModified);
        m_dFileVersion = dVersion;
        return false;
    }
    return true;
}

// True means the caller may go on and drop the document: nothing to save, saved, or the user
// answered No. Cancel or a failed save gives false.
bool CToskerDoc::SaveModified()
{
    if (IsEmpty())
        SetModifiedFlag(false);
    if (!IsModified())
        return true;
    const wxString sTitle =
        GetPathName().empty() ? wxString("Untitled") : CHelpers::GetFilenameFromPath(GetPathName(), true);
    const int iAnswer = KvMessageBox(wxString::Format("Save changes to %s?", sTitle), MB_YESNOCANCEL | MB_ICONWARNING);
    if (iAnswer == IDNO)
        return true;
    if (iAnswer != IDYES)
        return false;
    // A document without a path needs one chosen. With no chooser set, the empty path makes
    // OnFileSaveAs return false, as if the user had cancelled.
    if (GetPathName().empty())
        return OnFileSaveAs(m_fnChooseSavePath ? m_fnChooseSavePath() : wxString());
    return OnSaveDocument(GetPathName());
}

void CToskerDoc::OnCloseDocument()
{
    OnNewDocument();
}
