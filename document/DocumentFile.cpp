// The document's file form: the version, the rights notice, the document settings and each item
// as its type id and its own record. Written at CURRENT_FILE_VERSION; read at every version from
// 1.11 on. Files, snippets, undo snapshots and the clipboard all use it.
#include "document/ToskerDoc.h"

#include "document/DocumentRead.h"
#include "document/ToolFactory.h"
#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"
#include "foundation/FailureReport.h"
#include "foundation/FrameOptions.h"
#include "foundation/Helpers.h"
#include "foundation/Stopwatch.h"
#include "item_kinds/Addin.h"
#include "item_kinds/GearFile.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Text.h"
#include "items/FrameRequests.h"
#include "items/ItemChanges.h"
#include "items/ItemView.h"
#include "items/RecordReading.h"
#include "items/Tool.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

namespace since {
// These versions are where the reader changes its treatment of a file; most are compared as "older
// than", so a file of exactly that version already gets the newer treatment.
constexpr double kOldest = 1.11;
constexpr double kBlockB = 3.0;
constexpr double kKnotColoursFromRopes = 4.01;
constexpr double kForcesFlag = 4.53;
constexpr double kRecentlySelected = 5.13;
constexpr double kRopeScaling = 8.02;
constexpr double kAutoArrangeStored = 9.11;
constexpr double kConvertsOldGear = 11.5;
constexpr double kNoRetiredFields = 12.07;
}

// Milliseconds that a whole read or write may be projected to take before it counts as slow.
constexpr int kSlowMs = 2000;
// A slow read or write names the item it is at no more often than this (and the last item
// always): each text repaints the bars at once, and doing so for every item made the work itself
// several times slower.
constexpr std::uint64_t kItemTextIntervalMs = 250;
// When the item text was last shown in this read or write, if it was.
std::optional<std::uint64_t> s_ItemTextShownAt;
// A stored zoom outside this range is moved to the nearer end: 5 becomes 20 and 1000 becomes 800.
constexpr int kMinZoomPercent = 20;
constexpr int kMaxZoomPercent = 800;

std::int32_t Flag(bool b) { return b ? 1 : 0; }

bool IsSlow(int iDone, int iTotal, int iElapsedMs)
{
    // Projects the total time from the share done: 10 of 100 items in 300 ms gives 3000 ms, which
    // is slow, while 50 of 100 in the same time gives 600 ms. With nothing done or nothing to do
    // the answer is false, which also avoids dividing by zero.
    return iDone != 0 && iTotal != 0 && iElapsedMs / (static_cast<double>(iDone) / iTotal) > kSlowMs;
}

// While a document is read, it is the active one, so that the items made for it are numbered and
// placed for it.
class CScopedActiveDocument
{
public:
    explicit CScopedActiveDocument(CToskerDoc* pDoc)
    {
        m_pPrevious = m_frame.GetActiveDocument();
        m_frame.SetActiveDocument(pDoc);
    }
    // Puts the previous document back on every way out of the scope, an exception included.
    ~CScopedActiveDocument() { m_frame.SetActiveDocument(m_pPrevious); }
    // A copy would put the previous document back a second time, so copying is ruled out.
    CScopedActiveDocument(const CScopedActiveDocument&) = delete;
    CScopedActiveDocument& operator=(const CScopedActiveDocument&) = delete;

private:
    CFrameRequests& m_frame = GetFrameRequests();
    CToskerDoc* m_pPrevious = nullptr;
};

}

// Gives other source files the test above, which is local to this one.
bool IsSlowProcess(int iDone, int iTotal, int iElapsedMs) { return IsSlow(iDone, iTotal, iElapsedMs); }

// Shows no message box, unlike DeleteInvalidConnectionsAndIDs: the counts go into a note that
// travels with the read to whoever shows it. TidyAfterRead calls this twice, so one read can carry
// two such notes.
int CToskerDoc::RepairConnectionsAfterRead(std::vector<CDocumentReadNote>& vNotes)
{
    int nGear = 0;
    int nRopes = 0;
    const int iFixed = RepairInvalidConnectionsAndIDs(&nGear, &nRopes);
    if (iFixed > 0)
    {
        CDocumentReadNote note;
        note.eKind = CDocumentReadNote::Kind::ConnectionsRepaired;
        note.nGearConnections = nGear;
        note.nRopeConnections = nRopes;
        vNotes.push_back(note);
        // A document read and saved again is written back as it was, unless this changed it: the
        // log says so whether or not reports are sent.
        GetDebugLog().WriteLine(wxString::Format("The repair after reading removed %d invalid reference%s or rope%s: "
                                                 "saved again, the document differs from what was read.",
                                                 iFixed, CHelpers::GetPluralS(iFixed), CHelpers::GetPluralS(iFixed)));
    }
    return iFixed;
}

// What a read carries from one step to the next.
struct CToskerDoc::ReadState
{
    CFrameRequests* pFrame = nullptr;
    CTimer timer;
    bool bSlow = false;
    // The version whose rules apply to the read, which ReadHeader may set lower than the number
    // stored in the file.
    double v = 0.0;
    // Kept as an ID until all items are read, as the item it names does not exist yet when the
    // header is read.
    int iRecentID = 0;
    wxString sFileName;
    // False when there is no file behind the archive or only a memory file; TidyAfterRead clears
    // the selection only when it is true.
    bool bRealFile = false;
    CGearReadReason gearReason;
};

// An empty description is reported and then filled in, because the progress texts are built from
// it.
void CToskerDoc::CheckSerializingDescription(bool bLoading)
{
    if (sSerializingDescription.empty())
    {
        PostMsg(false, "sSerializingDescription is invalid", "sSerializingDescription is invalid", POSTMSG_BETA, "",
                true);
        sSerializingDescription = bLoading ? "Loading" : "Saving";
    }
}

void CToskerDoc::StartFileProgress(CFrameRequests* pFrame)
{
    // Otherwise the first item text of this run could be held back by the time left from the run
    // before.
    s_ItemTextShownAt.reset();
    pFrame->StartProgress(10);
    pFrame->ClearStatusBarText(false);
    pFrame->SetStatusBarText(sSerializingDescription, false, false, wxString(), false);
}

// The status bar's bar moves in ten steps whatever the number of items.
void CToskerDoc::StepFileProgress(CFrameRequests* pFrame, int iDone, int iTotal)
{
    // Of 4 items, the first gives 2.5 steps, rounded to 3, and the others 5, 8 and 10. The test
    // keeps an empty document from dividing by zero.
    if (iTotal > 0)
        pFrame->StepProgress(static_cast<int>(std::lround(10.0 / iTotal * iDone)));
}

void CToskerDoc::ShowFileItemText(CFrameRequests* pFrame, int k, int n)
{
    const std::uint64_t ullNow = GetStopwatchTick();
    // With no time recorded yet nothing is held back, so the first text after StartFileProgress
    // appears at once.
    if (s_ItemTextShownAt && ullNow - *s_ItemTextShownAt < kItemTextIntervalMs && k + 1 < n)
        return;
    s_ItemTextShownAt = ullNow;
    pFrame->SetStatusBarText(wxString::Format("%s (%d of %d)", sSerializingDescription, k + 1, n), false, false,
                             wxString(), false);
}

// Ends what StartFileProgress and a slow run began. The wait cursor is ended only if bSlow says it
// was begun, and iWaitCount is the count from before the work, so a difference here means some
// step did not pair its begin and end.
void CToskerDoc::EndFileProgress(CFrameRequests* pFrame, bool bSlow, int iWaitCount, const CHere& here)
{
    pFrame->EndReadProgress();
    pFrame->ClearStatusBarText(false);
    pFrame->EndProgress();
    // -1 means that no file is being read.
    m_dFileVersionBeingRead = -1.0;
    if (bSlow)
        EndWaitCursor();
    if (GetWaitCursorCount() != iWaitCount)
        PostMsg(false,
                wxString::Format("Warning: Cursor count is %d rather than %d in %s.", GetWaitCursorCount(), iWaitCount,
                                 here.Function()),
                "", POSTMSG_RECORD_ONLY, "", false);
    // Each read or write has to name itself anew; CheckSerializingDescription reports one that
    // does not.
    sSerializingDescription.clear();
}

// A load reads straight into this document, whose items are deleted before the header is read, so
// a failure after that leaves it empty. ReadFromArchive goes through a second document instead and
// keeps the old contents.
bool CToskerDoc::Serialize(CArchive& ar)
{
    if (ar.IsLoading())
    {
        const CDocumentRead read = ReadDocument(ar);
        ShowDocumentRead(read);
        return read.IsWhole();
    }
    return WriteDocument(ar);
}

bool CToskerDoc::WriteDocument(CArchive& ar)
{
    m_dFileVersionBeingRead = -1.0;
    const int iWaitCount = GetWaitCursorCount();
    CheckSerializingDescription(false);
    CTimer timer;
    timer.Start();
    bool bSlow = false;

    CFile* pFile = ar.GetFile();
    // An archive without a file is checked with an empty path.
    const CDocumentReadReason type = CheckDocumentFileType(pFile ? pFile->GetFilePath() : wxString(), false);
    if (type.Stops())
    {
        ShowDocumentReadReason(type);
        // EndFileProgress is not reached from here, so the description is cleared by hand.
        sSerializingDescription.clear();
        return false;
    }
    if (PostMsg(GetFrameOptions() != nullptr, "pFrame is null", "An unknown error occurred.", POSTMSG_ERROR, "", true))
    {
        sSerializingDescription.clear();
        return false;
    }
    CFrameRequests* pFrame = &GetFrameRequests();
    StartFileProgress(pFrame);

    bool bOk = true;
    try
    {
        // ReadHeader takes these fields back in the same order and at the same widths, up to the
        // item count, which ReadRecords reads. A new field needs a new version and a matching test
        // in the reader.
        ar << m_dFileVersionToSave << wxString(RIGHTS_NOTICE) << Flag(m_bAutoArrange)
           << static_cast<std::int32_t>(m_iZoomPercent) << static_cast<std::int32_t>(m_iScrollPositionX)
           << static_cast<std::int32_t>(m_iScrollPositionY) << Flag(m_bForcesCalculated)
           << static_cast<std::int32_t>(RecentlySelectedIDToWrite())
           << static_cast<std::int32_t>(m_iRopeScaling) << static_cast<std::int32_t>(GetToolCount());
        const int n = GetToolCount();
        for (int k = 0; k < n && bOk; ++k)
        {
            // Once slow, the run stays slow, so the wait cursor is begun once and matched by the
            // single end in EndFileProgress.
            if (!bSlow && IsSlow(k, n, timer.GetElapsed()))
            {
                bSlow = true;
                BeginWaitCursor();
            }
            CTool* pTool = vTools[k];
            // The type id goes ahead of the record because the reader must create the item before
            // the item can read itself.
            ar << static_cast<std::int32_t>(pTool->m_iBuiltInIconImageResourceID);
            if (bSlow)
                ShowFileItemText(pFrame, k, n);
            StepFileProgress(pFrame, k + 1, n);
            bOk = pTool->Serialize(ar);
        }
    }
    catch (const CArchiveException& e)
    {
        PostMsg(false, e.GetErrorMessage(), e.GetErrorMessage(), POSTMSG_ERROR, "", true);
        bOk = false;
    }
    // Reached after a failed item and after an exception too, so the progress display never
    // outlives the write.
    EndFileProgress(pFrame, bSlow, iWaitCount);
    return bOk;
}

int CToskerDoc::RecentlySelectedIDToWrite() const
{
    if (m_pToolRecentlySelected)
        return m_pToolRecentlySelected->m_lID;
    // The ID kept from the file is written only while the document still holds that item;
    // otherwise 0 is written, for none.
    return GetIndexFromID(m_lRecentlySelectedIDAsRead, false, false) >= 0 ? m_lRecentlySelectedIDAsRead : 0;
}

// Runs the file type check, the header, the records and the tidying in that order. The first step
// that stops leaves its reason in the result, and later steps are skipped; showing it is left to
// the caller.
CDocumentRead CToskerDoc::ReadDocument(CArchive& ar)
{
    // The items read are no pane's yet: the panes are shown afresh once the document is read.
    const CQuietItemChanges quiet;
    CDocumentRead read;
    m_dFileVersionBeingRead = -1.0;
    const int iWaitCount = GetWaitCursorCount();
    CheckSerializingDescription(true);
    ReadState s;
    s.timer.Start();

    CFile* pFile = ar.GetFile();
    const wxString sPath = pFile ? pFile->GetFilePath() : wxString();
    s.sFileName = CHelpers::GetFilenameFromPath(sPath, true);
    s.bRealFile = pFile && dynamic_cast<CMemFile*>(pFile) == nullptr;
    read.reason = CheckDocumentFileType(sPath, true);
    if (read.reason.Stops())
    {
        sSerializingDescription.clear();
        return read;
    }
    if (PostMsg(GetFrameOptions() != nullptr, "pFrame is null", "An unknown error occurred.", POSTMSG_ERROR, "", true))
    {
        sSerializingDescription.clear();
        read.reason = {DocumentReadStop::Damaged, wxString()};
        return read;
    }
    s.pFrame = &GetFrameRequests();
    StartFileProgress(s.pFrame);

    try
    {
        // The items go before the header is read, so from here on a failure cannot bring them
        // back.
        DeleteAllTools();
        m_iOldGearCount = 0;
        m_lRecentlySelectedIDAsRead = 0;
        read.reason = ReadHeader(ar, s);
        if (!read.reason.Stops())
            read.reason = ReadRecords(ar, s);
    }
    catch (const CRecordValueException& e)
    {
        // A value no writer stores (a shape's or a text's, whose records end in the document's
        // hands): the field and its value reach the box.
        read.reason = {DocumentReadStop::Damaged, e.GetErrorMessage() + " " + e.m_sDetail};
    }
    catch (const CArchiveException& e)
    {
        read.reason = {DocumentReadStop::Damaged, e.GetErrorMessage()};
    }
    catch (const std::exception& e)
    {
        read.reason = {DocumentReadStop::Damaged, CHelpers::GetExceptionMessage(e)};
    }
    // Copied after the handlers, so a gear record's reason is kept however the read ended.
    read.gearReason = s.gearReason;

    // Old gear leaves by its own path: the items read so far are dropped, the progress display is
    // ended and nothing is tidied.
    if (read.reason.eStop == DocumentReadStop::OldGearUnavailable)
    {
        s.pFrame->EndReadProgress();
        s.pFrame->ClearStatusBarText(false);
        s.pFrame->EndProgress();
        if (s.bSlow)
            EndWaitCursor();
        DeleteAllTools();
        m_dFileVersionBeingRead = -1.0;
        sSerializingDescription.clear();
        return read;
    }
    if (read.reason.Stops())
    {
        // A failed read is thrown away whole: repairing it would apologise for a document that
        // was never loaded.
        DeleteAllTools();
        SetModifiedFlag(false);
    }
    else
        TidyAfterRead(s, read);
    // Shared by whole reads and by those that stopped for any reason other than old gear.
    EndFileProgress(s.pFrame, s.bSlow, iWaitCount);
    return read;
}

CDocumentReadReason CToskerDoc::ReadHeader(CArchive& ar, ReadState& s)
{
    const auto damaged = [](const wxString& sWhy) { return CDocumentReadReason{DocumentReadStop::Damaged, sWhy}; };
    double v = ar.ReadDouble();
    // NaN must be caught here: every comparison with it is false, so it would pass both version
    // limits further down.
    if (!std::isfinite(v))
        return damaged("Aborted because invalid version");
    m_dFileVersionBeingRead = v;
    // Keeps the number as stored, while m_dFileVersionBeingRead may be lowered below.
    m_dFileVersion = v;
    const wxString sHeader = ar.ReadString();
    const bool bNotice = sHeader.Contains(RIGHTS_NOTICE);
    // Both versions are read by the rules of 12.02. The item records see the lowered number
    // through the archive, and m_dFileVersion still holds the real one.
    if (v == 12.03 || v == 12.04)
        m_dFileVersionBeingRead = v = 12.02;
    // Tested before the version limit, so a foreign file whose first bytes happen to form a large
    // number is called damaged, not newer.
    if (!bNotice)
        return damaged("Aborted because missing copyright in header");
    if (v > CURRENT_FILE_VERSION)
    {
        wxString sText = wxString::Format("The file named \"%s\" was created with a newer version of Kelvane "
                                          "(file version %0.2f). ",
                                          s.sFileName, m_dFileVersion);
        const wxString sAddress = BuildWebServiceAddress("/redirect?task=upgrade");
        if (sAddress.empty())
            sText += "Please upgrade to the latest version. No download address is configured in this copy of "
                     "Kelvane.";
        else
            sText += "Please visit " + sAddress + " to upgrade to the latest version.";
        return {DocumentReadStop::NewerVersion, sText};
    }
    if (v < since::kOldest)
        return damaged("Aborted because invalid version");
    // Set before any item record is read, since the records depend on the version for their
    // layout.
    ar.SetVersionBeingRead(v);
    s.v = v;

    m_bAutoArrange = ar.ReadInt32() != 0;
    m_iZoomPercent = std::clamp<int>(ar.ReadInt32(), kMinZoomPercent, kMaxZoomPercent);
    m_iScrollPositionX = std::clamp<int>(ar.ReadInt32(), 0, WORKSPACE_SIZE);
    m_iScrollPositionY = std::clamp<int>(ar.ReadInt32(), 0, WORKSPACE_SIZE);
    // The stored value is read in any case, to keep the archive in step, and then replaced for
    // files older than 9.11.
    if (v < since::kAutoArrangeStored)
        m_bAutoArrange = true;
    // Reading a snippet leaves the view's zoom alone.
    if (m_iSnippetMode == 0)
        if (CItemView* pView = GetActiveItemView())
            pView->m_oScaling.SetZoomScaling(m_iZoomPercent);
    // Files before 3.0 lack this block. A 4.0 file has the three fields and they must be read to
    // reach what follows, but their values are replaced: forces not calculated, no item selected
    // last, and a scaling of 1.
    if (v >= since::kBlockB)
    {
        m_bForcesCalculated = ar.ReadInt32() != 0;
        if (v < since::kForcesFlag)
            m_bForcesCalculated = false;
        s.iRecentID = ar.ReadInt32();
        if (v < since::kRecentlySelected)
            s.iRecentID = 0;
        m_iRopeScaling = ar.ReadInt32();
        if (m_iRopeScaling < 1 || m_iRopeScaling > 100 || v < since::kRopeScaling)
            m_iRopeScaling = 1;
        if (v < since::kNoRetiredFields)
        {
            // Passes over fields that later versions do not have: 4 + 3 * 8 = 28 bytes, then three
            // strings, which are read because their length varies.
            ar.Skip(4 + 3 * 8);
            for (int i = 0; i < 3; ++i)
                ar.ReadString();
        }
    }
    return {};
}

CDocumentReadReason CToskerDoc::ReadRecords(CArchive& ar, ReadState& s)
{
    const auto damaged = [](const wxString& sWhy) { return CDocumentReadReason{DocumentReadStop::Damaged, sWhy}; };
    const double v = s.v;
    CFrameRequests* pFrame = s.pFrame;
    const std::int32_t iCount = ar.ReadInt32();
    // The count comes from the file, so it is bounded before the loop and before the divisions by
    // it.
    if (iCount < 0 || iCount > MAX_TOOL)
        return damaged(wxString::Format("Aborted because more than MAX_TOOL (%d)", iCount));
    pFrame->BeginReadProgress(v < since::kConvertsOldGear ? "Converting old gear" : "Reading File");

    // The memory figure follows the progress bar's steps: each update reads the process's status
    // and redraws the status bar, once per item the redraws alone made a large document slow.
    long iMemoryStep = -1;
    for (int k = 0; k < iCount; ++k)
    {
        StepFileProgress(pFrame, k, iCount);
        // With 100 items, items 0 to 4 give step 0 and item 5 gives step 1, so the figure is
        // updated eleven times in all. Starting from -1 makes the first item count as a change.
        if (const long iStep = std::lround(10.0 / iCount * k); iStep != iMemoryStep)
        {
            iMemoryStep = iStep;
            pFrame->UpdateMemoryStatus();
        }
        // A file of this version passes ReadHeader and is stopped here, at its first item, before
        // any record is read.
        if (v == since::kOldest)
            return {DocumentReadStop::NoLongerSupported, "Version 1.0a files are no longer supported."};
        int iType = ar.ReadInt32();
        // Texts under the old id are created as the present text item.
        if (iType == OLD_TEXT_TYPE_ID)
            iType = TEXT_TYPE_ID;
        bool bOldGear = false;
        std::unique_ptr<CTool> pTool = CreateToolFromBitmapID(iType, &bOldGear);
        if (bOldGear)
        {
            // ReadArchive copies this flag to the calling document, so it outlives the failed
            // read.
            m_bOldGearUnavailable = true;
            return {DocumentReadStop::OldGearUnavailable, wxString()};
        }
        if (!pTool)
            return damaged(wxString::Format("Aborted because unable to create item from bitmap ID (%d)", iType));
        // Taken before the handle is passed to AddTool, as the item is still needed below.
        CTool* p = pTool.get();
        // The item joins the document before its record is read. If the record then fails, the
        // document holds a half-read item, which is why ReadDocument deletes all items after a
        // stop.
        if (AddTool(pTool, false) < 0)
            return damaged("Aborted because the item could not be added");
        // A gear record says why it stopped to the read's caller, like the document itself.
        bool bItemOk = false;
        if (p->IsAddin())
        {
            s.gearReason = static_cast<CAddin*>(p)->ReadGearRecord(ar);
            bItemOk = !s.gearReason.Stops();
        }
        else
            bItemOk = p->Serialize(ar);
        // Tested after the item is read, so a single heavy record is noticed at the next item; at
        // item 0 the answer is always false.
        if (!s.bSlow && IsSlow(k, iCount, s.timer.GetElapsed()))
        {
            s.bSlow = true;
            BeginWaitCursor();
            if (v < since::kConvertsOldGear)
                pFrame->ShowReadProgressModal(iCount);
        }
        if (s.bSlow)
        {
            ShowFileItemText(pFrame, k, iCount);
            if (pFrame->IsReadProgressShown() && v < since::kConvertsOldGear)
                pFrame->SetReadProgress(k + 1, p->GetName(false));
        }
        // TidyAfterRead uses this total for its note about converted gear.
        if (p->IsAddin() && static_cast<CAddin*>(p)->m_bMainImageConvertedToPng)
            ++m_iOldGearCount;
        if (m_iSnippetMode != 0)
            p->SetSelected(true);
        // Both signs are checked, since an item can answer true and still have marked itself as
        // failed.
        if (!bItemOk || p->m_bSerializationError)
            return damaged("Aborted due to serialization error in tool's Serialize()");
    }
    wxString sIDProblem;
    // Checked once all records are in, and before TidyAfterRead starts to look items up by ID.
    if (!AreToolIDsValid(&sIDProblem))
        return damaged("Aborted because of invalid item IDs. " + sIDProblem);
    return {};
}

// The order of the steps matters. Rope places get their item pointers first, because the repair
// and the knot colours use them, and the item selected last is looked up after blank texts are
// deleted, so it cannot be one of those.
void CToskerDoc::TidyAfterRead(ReadState& s, CDocumentRead& read)
{
    for (CTool* pTool : vTools)
    {
        if (m_iSnippetMode != 0)
            pTool->DeleteInvalidToolIDs(this, true, false);
        if (CRope* pRope = dynamic_cast<CRope*>(pTool))
            for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
            {
                CRopeConnection& c = pRope->m_aRopeConnection[i];
                // A missing item leaves null, which the rope repair takes as a broken place.
                c.m_pTool = GetIndexFromID(c.m_lToolID, false, false) >= 0 ? GetToolFromID(c.m_lToolID) : nullptr;
                if (!c.m_pTool)
                    PostMsg(false, "GetToolFromID() failed. Will attempt to fix later.", "", POSTMSG_RECORD_ONLY, "",
                            false);
            }
    }
    int iFixed = RepairConnectionsAfterRead(read.vNotes);
    if (iFixed > 0)
        PostMsg(false,
                wxString::Format("Deleted %d invalid item%s while attempting to fix this document.", iFixed,
                                 CHelpers::GetPluralS(iFixed)),
                "", POSTMSG_RECORD_ONLY, "", false);
    // In these older files a knot takes the colour of the rope it is on. This follows the repair,
    // so the places looked at are those that remain.
    if (m_dFileVersion < since::kKnotColoursFromRopes)
        for (CTool* pTool : vTools)
            if (CRope* pRope = dynamic_cast<CRope*>(pTool))
                for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
                    if (CTool* pOn = pRope->m_aRopeConnection[i].m_pTool; pOn && pOn->m_bIsKnot)
                        pOn->SetKnotColor(pRope->m_enumRopeColor, false);
    // The index moves on only when nothing is deleted, as the next item then takes the place of
    // the deleted one.
    for (int i = 0; i < GetToolCount();)
    {
        const auto* pText = dynamic_cast<const CText*>(vTools[i]);
        // The "x" stands in for items that are no text, so they never count as blank; a text of
        // spaces alone does, and is deleted.
        wxString sText = pText ? pText->GetText() : wxString("x");
        if (sText.Trim(true).Trim(false).empty())
            DeleteTool(i, false);
        else
            ++i;
    }
    // An ID of 0 means none was selected. An ID whose item is gone, perhaps as a blank text just
    // deleted, leaves null and is reported.
    if (s.iRecentID > 0)
    {
        m_pToolRecentlySelected =
            GetIndexFromID(s.iRecentID, false, false) >= 0 ? GetToolFromID(s.iRecentID) : nullptr;
        if (!m_pToolRecentlySelected)
            PostMsg(false, "m_pToolRecentlySelected is null.", "m_pToolRecentlySelected is null.", POSTMSG_BETA, "",
                    true);
    }
    // The note appears only when the read was slow as well, since its advice is about loading
    // faster.
    if (s.bSlow && m_iOldGearCount > 0)
    {
        const wxString sKind = m_iSnippetMode == 1 ? "snippet" : "file";
        const wxString sVersion = GetAppVersionText();
        CDocumentReadNote note;
        note.eKind = CDocumentReadNote::Kind::OldGearConverted;
        note.sText = wxString::Format("The %s named \"%s\"contains %d old piece%s of gear. %s converted to version "
                                      "%s.\n\nIf you save %s %s (which will upgrade it to version %s), it will "
                                      "load faster the next time.",
                                      sKind, s.sFileName, m_iOldGearCount, CHelpers::GetPluralS(m_iOldGearCount),
                                      CHelpers::GetSingularOrPlural(m_iOldGearCount, "They were", "It was"), sVersion,
                                      m_iSnippetMode == 2 ? "that" : "this", sKind, sVersion);
        read.vNotes.push_back(note);
    }
    if (m_iSnippetMode == 0)
    {
        AutoSortTools({.bRefreshSelectionPane = true});
        GetFrameRequests().RefreshPropertiesPane();
    }
    // Repeated because items may have been deleted since the first repair, leaving others that
    // still name them.
    iFixed = RepairConnectionsAfterRead(read.vNotes);
    if (iFixed > 0)
        PostMsg(
            false,
            wxString::Format("Dang! At point 2 we deleted %d invalid item%s.", iFixed, CHelpers::GetPluralS(iFixed)),
            "", POSTMSG_RECORD_ONLY, "", false);
    if (s.bRealFile)
    {
        // A document or snippet file opens with nothing selected and no item as the one selected
        // last; the item it names is written back while the user chooses none.
        m_lRecentlySelectedIDAsRead = m_pToolRecentlySelected ? m_pToolRecentlySelected->m_lID : 0;
        for (CTool* pTool : vTools)
            pTool->SetSelected(false);
        // Cleared only after its ID was saved above: with a null pointer,
        // RecentlySelectedIDToWrite falls back on that ID.
        m_pToolRecentlySelected = nullptr;
    }
}

// Moves the items over by swapping the lists, so none is copied, and copies the settings. The
// other document is left without items and can be destroyed.
void CToskerDoc::TakeContentsOf(CToskerDoc& other)
{
    // Taking from itself would delete the very items it means to keep.
    if (&other == this)
        return;
    DeleteAllTools();
    vTools.swap(other.vTools);
    other.vTools.clear();
    ++m_uItemTurnover;
    // The items still point to the other document, which in ReadArchive goes away as soon as the
    // read returns.
    for (CTool* pTool : vTools)
        pTool->m_pDoc = this;
    m_bAutoArrange = other.m_bAutoArrange;
    m_iZoomPercent = other.m_iZoomPercent;
    m_iScrollPositionX = other.m_iScrollPositionX;
    m_iScrollPositionY = other.m_iScrollPositionY;
    m_bForcesCalculated = other.m_bForcesCalculated;
    // The pointer stays good, as the items themselves have not moved in memory, only changed
    // lists. The other document's copy is cleared so that it names nothing it no longer holds.
    m_pToolRecentlySelected = other.m_pToolRecentlySelected;
    other.m_pToolRecentlySelected = nullptr;
    m_lRecentlySelectedIDAsRead = other.m_lRecentlySelectedIDAsRead;
    m_iRopeScaling = other.m_iRopeScaling;
    m_dFileVersion = other.m_dFileVersion;
    m_iOldGearCount = other.m_iOldGearCount;
    m_bOldGearUnavailable = other.m_bOldGearUnavailable;
    m_bModifiedAfterLoad = other.m_bModifiedAfterLoad;
    // Both indexes referred to the list that was just replaced.
    m_iCurrentSelectedIndex = -1;
    m_iCurrentToolIndex = -1;
    if (m_iSnippetMode == 0)
        if (CItemView* pView = GetActiveItemView(); pView && pView->m_pDoc == this)
            pView->m_oScaling.SetZoomScaling(m_iZoomPercent);
}

bool CToskerDoc::ReadFromArchive(CArchive& ar)
{
    const CDocumentRead read = ReadArchive(ar);
    ShowDocumentRead(read);
    return read.IsWhole();
}

CDocumentRead CToskerDoc::ReadArchive(CArchive& ar)
{
    // All reading happens in this second document. When it fails, its items go with it and this
    // document's items and settings are as before.
    CToskerDoc staged;
    staged.m_iSnippetMode = m_iSnippetMode;
    // A default is given here so that CheckSerializingDescription does not report an empty
    // description.
    staged.sSerializingDescription = sSerializingDescription.empty() ? wxString("Loading") : sSerializingDescription;
    // Fields an older file lacks keep the values this document has.
    staged.m_bAutoArrange = m_bAutoArrange;
    staged.m_iZoomPercent = m_iZoomPercent;
    staged.m_iScrollPositionX = m_iScrollPositionX;
    staged.m_iScrollPositionY = m_iScrollPositionY;
    staged.m_bForcesCalculated = m_bForcesCalculated;
    staged.m_iRopeScaling = m_iRopeScaling;
    staged.m_bModifiedAfterLoad = false;

    CItemDocument* pPreviousArchiveDoc = ar.m_pDocument;
    ar.m_pDocument = &staged;
    CDocumentRead read;
    {
        // The inner block ends the active role of the staged document before its contents are
        // taken over.
        CScopedActiveDocument active(&staged);
        read = staged.ReadDocument(ar);
    }
    // Put back before staged is destroyed, so the archive does not keep a pointer to it.
    ar.m_pDocument = pPreviousArchiveDoc;
    sSerializingDescription.clear();
    // Copied whether or not the read was whole, since the flag is set precisely when old gear has
    // stopped it.
    m_bOldGearUnavailable = staged.m_bOldGearUnavailable;
    if (read.IsWhole())
        TakeContentsOf(staged);
    return read;
}
