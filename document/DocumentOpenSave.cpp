// Opening, saving and closing documents. An open reads into a fresh document and takes it only
// when the whole file was read; a save writes a new file beside the target and moves it over
// the target only once it is whole.
#include "document/ToskerDoc.h"

#include "document/DocOpsServices.h"
#include "document/DocumentRead.h"

#include "app/AppServices.h"
#include "app/FrameRequests.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "platform/Archive.h"
#include "platform/ArchiveSave.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "platform/SupportContact.h"
#include "view/ItemView.h"

#include <utility>
#include <vector>

namespace {

// While a document is read, the reports its records raise wait: a damaged file is then told in
// one box of the user's words, and a whole one shows them as before. Questions go through.
class CReadReportHold : public CMessageSink
{
public:
    CReadReportHold() : m_pPrevious(GetMessageSink()) { SetMessageSink(this); }
    ~CReadReportHold() override { SetMessageSink(m_pPrevious); }
    CReadReportHold(const CReadReportHold&) = delete;
    CReadReportHold& operator=(const CReadReportHold&) = delete;

    int ShowMessage(const wxString& text, const wxString& caption, unsigned style) override
    {
        if ((style & MB_TYPEMASK) != MB_OK)
            return Pass(text, caption, style);
        m_vHeld.push_back({text, caption, style});
        return IDOK;
    }
    void Beep(int frequencyHz, int durationMs) override
    {
        if (m_pPrevious)
            m_pPrevious->Beep(frequencyHz, durationMs);
    }
    void ShowWaitCursor(bool show) override
    {
        if (m_pPrevious)
            m_pPrevious->ShowWaitCursor(show);
    }
    bool IsKeyDown(KvKey key) override { return m_pPrevious && m_pPrevious->IsKeyDown(key); }

    // Ends the hold: the reports held so far go on to the program's boxes, or are handed back.
    void Release()
    {
        SetMessageSink(m_pPrevious);
        for (const Held& h : std::exchange(m_vHeld, {}))
            Pass(h.sText, h.sCaption, h.uStyle);
    }
    wxString TakeTexts()
    {
        SetMessageSink(m_pPrevious);
        wxString s;
        for (const Held& h : std::exchange(m_vHeld, {}))
            s += (s.empty() ? "" : "\n") + h.sText;
        return s;
    }

private:
    struct Held
    {
        wxString sText;
        wxString sCaption;
        unsigned uStyle;
    };
    int Pass(const wxString& text, const wxString& caption, unsigned style)
    {
        CMessageSink* pThis = GetMessageSink();
        SetMessageSink(m_pPrevious);
        const int iAnswer = KvMessageBox(text, style, caption);
        SetMessageSink(pThis);
        return iAnswer;
    }
    CMessageSink* m_pPrevious;
    std::vector<Held> m_vHeld;
};

// One box for a document that could not be read: the file by name, in the user's words; what
// the reader met goes to the debug log and below the box's words.
void ShowDamagedDocument(const wxString& sPath, const CDocumentRead& read, const wxString& sHeld)
{
    wxString sDetails = sHeld;
    for (const wxString& s : {read.gearReason.sTechnicalText, read.reason.sText})
        if (!s.empty() && !sDetails.Contains(s))
            sDetails += (sDetails.empty() ? "" : "\n") + s;
    PostMsg(__FILE__, __LINE__, "CToskerDoc::OnOpenDocument", false,
            wxString::Format("Damaged document \"%s\": %s", sPath, sDetails), "", POSTMSG_RECORD_ONLY, "", false);
    wxString sText = wxString::Format("The file \"%s\" is damaged and could not be opened. The file was left "
                                      "unchanged.",
                                      CHelpers::GetFilenameFromPath(sPath, true));
    if (!sDetails.empty())
        sText += "\n\nDetails:\n" + sDetails;
    KvMessageBox(sText, MB_OK | MB_ICONERROR);
}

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
    GetSettings().SetString("Settings", "LastTqfFolder", CHelpers::GetFolderFromPath(sPath));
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
    CReadReportHold hold;
    {
        CArchive ar(&file, CArchive::load);
        read = ReadArchive(ar);
    }
    file.Close();
    if (read.reason.eStop == DocumentReadStop::Damaged)
        ShowDamagedDocument(sPath, read, hold.TakeTexts());
    else
    {
        hold.Release();
        ShowDocumentRead(read);
    }
    const bool bOk = read.IsWhole();

    if (m_bOldGearUnavailable)
    {
        KvMessageBox(wxString::Format("The file named \"%s\" contains old gear that is not available in version "
                                      "%s.\n\nIf you send this file to %s we will replace the old gear.\n\nOur "
                                      "apologies for the inconvenience.",
                                      CHelpers::GetFilenameFromPath(sPath, true), GetAppVersionText(),
                                      GetSupportContact()),
                     MB_OK);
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
    const double dVersionBefore = m_dFileVersion;
    m_dFileVersion = CURRENT_FILE_VERSION;
    sSerializingDescription = "Saving";

    CSafeSaveFile file;
    wxString sError;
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

bool CToskerDoc::OnFileSaveAs(const wxString& sChosenPath)
{
    const double dVersion = m_dFileVersion;
    const bool bModified = IsModified();
    SetModifiedFlag(true);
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
    if (GetPathName().empty())
        return OnFileSaveAs(m_fnChooseSavePath ? m_fnChooseSavePath() : wxString());
    return OnSaveDocument(GetPathName());
}

void CToskerDoc::OnCloseDocument()
{
    OnNewDocument();
}
