// The document's file form: the version, the rights notice, the document settings and each item
// as its type id and its own record. Written at CURRENT_FILE_VERSION; read at every version from
// 1.11 on. Files, snippets, undo snapshots and the clipboard all use it.
#include "document/ToskerDoc.h"

#include "app/AppServices.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "document/ToolFactory.h"
#include "foundation/DebugLog.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/Stopwatch.h"
#include "item_kinds/Addin.h"
#include "item_kinds/GearFile.h"
#include "item_kinds/Rope.h"
#include "item_kinds/Text.h"
#include "items/Tool.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "view/ToskerView.h"

#include <algorithm>
#include <cmath>

namespace {

const char* const kFn = "CToskerDoc::Serialize";

namespace since {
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

constexpr int kSlowMs = 2000;
constexpr int kMinZoomPercent = 20;
constexpr int kMaxZoomPercent = 800;

std::int32_t Flag(bool b) { return b ? 1 : 0; }

bool IsSlow(int iDone, int iTotal, int iElapsedMs)
{
    return iDone != 0 && iTotal != 0 && iElapsedMs / (static_cast<double>(iDone) / iTotal) > kSlowMs;
}

// A read that cannot go on; the reason (empty when a box has already said why).
struct ReadFailure
{
    wxString sReason;
};

// While a document is read, it is the active one, so that the items made for it are numbered and
// placed for it.
class CScopedActiveDocument
{
public:
    explicit CScopedActiveDocument(CToskerDoc* pDoc)
    {
        m_pFrame = GetMainFrame();
        if (m_pFrame)
        {
            m_pPrevious = m_pFrame->GetActiveDocument();
            m_pFrame->SetActiveDocument(pDoc);
        }
    }
    ~CScopedActiveDocument()
    {
        if (m_pFrame)
            m_pFrame->SetActiveDocument(m_pPrevious);
    }
    CScopedActiveDocument(const CScopedActiveDocument&) = delete;
    CScopedActiveDocument& operator=(const CScopedActiveDocument&) = delete;

private:
    CMainFrame* m_pFrame = nullptr;
    CToskerDoc* m_pPrevious = nullptr;
};

}

bool IsSlowProcess(int iDone, int iTotal, int iElapsedMs) { return IsSlow(iDone, iTotal, iElapsedMs); }

int CToskerDoc::RepairConnectionsAfterRead()
{
    const int iFixed = DeleteInvalidConnectionsAndIDs();
    // A document read and saved again is written back as it was, unless this changed it: the
    // log says so whether or not reports are sent.
    if (iFixed > 0)
        GetDebugLog().WriteLine(__FILE__, "CToskerDoc::RepairConnectionsAfterRead", __LINE__,
                                wxString::Format("The repair after reading removed %d invalid reference%s or rope%s: "
                                                 "saved again, the document differs from what was read.",
                                                 iFixed, CHelpers::GetPluralS(iFixed), CHelpers::GetPluralS(iFixed)));
    return iFixed;
}

bool CToskerDoc::Serialize(CArchive& ar)
{
    const bool bLoading = ar.IsLoading();
    m_dFileVersionBeingRead = -1.0;
    const int iWaitCount = GetWaitCursorCount();
    if (sSerializingDescription.empty())
    {
        PostMsg(__FILE__, __LINE__, kFn, false, "sSerializingDescription is invalid", "sSerializingDescription is invalid",
                POSTMSG_BETA, "", true);
        sSerializingDescription = bLoading ? "Loading" : "Saving";
    }
    CTimer timer;
    timer.Start();
    bool bSlow = false;

    CFile* pFile = ar.GetFile();
    const wxString sPath = pFile ? pFile->GetFilePath() : wxString();
    const wxString sFileName = CHelpers::GetFilenameFromPath(sPath, true);
    const wxString sExt = CHelpers::GetFileExtension(sPath, true).Lower();
    const bool bRealFile = pFile && dynamic_cast<CMemFile*>(pFile) == nullptr;
    if (!sExt.empty() && sExt != ".tqf" && sExt != ".kqn")
    {
        wxString s = "Kelvane files must have the *.tqf file extension.";
        if (bLoading && sPath.Right(4).Lower() == GEAR_FILE_EXTENSION)
            s += " You are attempting to open a gear file (*.kqd).";
        s += "\n\nClick the Help button to learn about Kelvane files.";
        if (CMainFrame* pHelpFrame = GetMainFrame())
            pHelpFrame->ShowHelpDialog("Invalid File Type", s, "files_kelvane.php", MB_OK | MB_ICONERROR);
        else
            KvMessageBox(s, MB_OK | MB_ICONERROR, "Invalid File Type");
        sSerializingDescription.clear();
        return false;
    }
    if (PostMsg(__FILE__, __LINE__, kFn, GetMainFrame() != nullptr, "pFrame is null", "An unknown error occurred.",
                POSTMSG_ERROR, "", true))
    {
        sSerializingDescription.clear();
        return false;
    }

    CMainFrame* pFrame = GetMainFrame();
    pFrame->StartProgress(10);
    pFrame->ClearStatusBarText(false);
    pFrame->SetStatusBarText(sSerializingDescription, false, false, wxString(), false);
    // The status bar's bar moves in ten steps whatever the number of items.
    const auto stepTo = [pFrame](int iDone, int iTotal) {
        if (iTotal > 0)
            pFrame->StepProgress(static_cast<int>(std::lround(10.0 / iTotal * iDone)));
    };
    const auto showItemText = [&](int k, int n) {
        pFrame->SetStatusBarText(wxString::Format("%s (%d of %d)", sSerializingDescription, k + 1, n), false, false,
                                 wxString(), false);
    };

    bool bOk = true;
    const auto beginSlow = [&]() {
        if (!bSlow)
        {
            bSlow = true;
            BeginWaitCursor();
        }
    };

    if (!bLoading)
    {
        try
        {
            ar << m_dFileVersionToSave << wxString(RIGHTS_NOTICE) << Flag(m_bAutoArrange)
               << static_cast<std::int32_t>(m_iZoomPercent) << static_cast<std::int32_t>(m_iScrollPositionX)
               << static_cast<std::int32_t>(m_iScrollPositionY) << Flag(m_bForcesCalculated)
               << static_cast<std::int32_t>(m_pToolRecentlySelected ? m_pToolRecentlySelected->m_lID : 0)
               << static_cast<std::int32_t>(m_iRopeScaling) << static_cast<std::int32_t>(GetToolCount());
            const int n = GetToolCount();
            for (int k = 0; k < n && bOk; ++k)
            {
                if (!bSlow && IsSlow(k, n, timer.GetElapsed()))
                    beginSlow();
                CTool* pTool = vTools[k];
                ar << static_cast<std::int32_t>(pTool->m_iBuiltInIconImageResourceID);
                if (bSlow)
                    showItemText(k, n);
                stepTo(k + 1, n);
                bOk = pTool->Serialize(ar);
            }
        }
        catch (const CArchiveException& e)
        {
            PostMsg(__FILE__, __LINE__, kFn, false, e.GetErrorMessage(), e.GetErrorMessage(), POSTMSG_ERROR, "", true);
            bOk = false;
        }
    }
    else
    {
        wxString sReason;
        bool bFailed = false;
        bool bReturnedEarly = false;
        int iRecentID = 0;
        try
        {
            DeleteAllTools();
            m_iOldGearCount = 0;
            double v = ar.ReadDouble();
            if (!std::isfinite(v))
                throw ReadFailure{"Aborted because invalid version"};
            m_dFileVersionBeingRead = v;
            m_dFileVersion = v;
            const wxString sHeader = ar.ReadString();
            const bool bNotice = sHeader.Contains(RIGHTS_NOTICE);
            if (v == 12.03 || v == 12.04)
                m_dFileVersionBeingRead = v = 12.02;
            if (!bNotice)
                throw ReadFailure{"Aborted because missing copyright in header"};
            if (v > CURRENT_FILE_VERSION)
            {
                wxString sText = wxString::Format("The file named \"%s\" was created with a newer version of Kelvane "
                                                  "(file version %0.2f). ",
                                                  sFileName, m_dFileVersion);
                const wxString sAddress = BuildWebServiceAddress("/redirect?task=upgrade");
                if (sAddress.empty())
                    sText += "Please upgrade to the latest version. No download address is configured in this copy of "
                             "Kelvane.";
                else
                    sText += "Please visit " + sAddress + " to upgrade to the latest version.";
                KvMessageBox(sText, MB_OK | MB_ICONINFORMATION);
                throw ReadFailure{wxString()};
            }
            if (v < since::kOldest)
                throw ReadFailure{"Aborted because invalid version"};
            ar.SetVersionBeingRead(v);

            m_bAutoArrange = ar.ReadInt32() != 0;
            m_iZoomPercent = std::clamp<int>(ar.ReadInt32(), kMinZoomPercent, kMaxZoomPercent);
            m_iScrollPositionX = std::clamp<int>(ar.ReadInt32(), 0, WORKSPACE_SIZE);
            m_iScrollPositionY = std::clamp<int>(ar.ReadInt32(), 0, WORKSPACE_SIZE);
            if (v < since::kAutoArrangeStored)
                m_bAutoArrange = true;
            if (m_iSnippetMode == 0)
                if (CToskerView* pView = GetView())
                    pView->m_oScaling.SetZoomScaling(m_iZoomPercent, false, false);
            if (v >= since::kBlockB)
            {
                m_bForcesCalculated = ar.ReadInt32() != 0;
                if (v < since::kForcesFlag)
                    m_bForcesCalculated = false;
                iRecentID = ar.ReadInt32();
                if (v < since::kRecentlySelected)
                    iRecentID = 0;
                m_iRopeScaling = ar.ReadInt32();
                if (m_iRopeScaling < 1 || m_iRopeScaling > 100 || v < since::kRopeScaling)
                    m_iRopeScaling = 1;
                if (v < since::kNoRetiredFields)
                {
                    ar.Skip(4 + 3 * 8);
                    for (int i = 0; i < 3; ++i)
                        ar.ReadString();
                }
            }
            const std::int32_t iCount = ar.ReadInt32();
            if (iCount < 0 || iCount > MAX_TOOL)
                throw ReadFailure{wxString::Format("Aborted because more than MAX_TOOL (%d)", iCount)};
            pFrame->BeginReadProgress(v < since::kConvertsOldGear ? "Converting old gear" : "Reading File");

            for (int k = 0; k < iCount; ++k)
            {
                stepTo(k, iCount);
                pFrame->UpdateMemoryStatus();
                if (v == since::kOldest)
                {
                    KvMessageBox("Version 1.0a files are no longer supported.", MB_OK);
                    throw ReadFailure{wxString()};
                }
                int iType = ar.ReadInt32();
                if (iType == OLD_TEXT_TYPE_ID)
                    iType = TEXT_TYPE_ID;
                bool bOldGear = false;
                std::unique_ptr<CTool> pTool = CreateToolFromBitmapID(iType, &bOldGear);
                if (bOldGear)
                {
                    m_bOldGearUnavailable = true;
                    bReturnedEarly = true;
                    break;
                }
                if (!pTool)
                    throw ReadFailure{
                        wxString::Format("Aborted because unable to create item from bitmap ID (%d)", iType)};
                CTool* p = pTool.get();
                if (AddTool(pTool, false, kFn) < 0)
                    throw ReadFailure{"Aborted because the item could not be added"};
                const bool bItemOk = p->Serialize(ar);
                if (!bSlow && IsSlow(k, iCount, timer.GetElapsed()))
                {
                    beginSlow();
                    if (v < since::kConvertsOldGear)
                        pFrame->ShowReadProgressModal(iCount);
                }
                if (bSlow)
                {
                    showItemText(k, iCount);
                    if (pFrame->GetReadProgress() && pFrame->GetReadProgress()->HasWindow() &&
                        v < since::kConvertsOldGear)
                        pFrame->SetReadProgress(k + 1, p->GetName(false));
                }
                if (p->IsAddin() && static_cast<CAddin*>(p)->m_bMainImageConvertedToPng)
                    ++m_iOldGearCount;
                if (m_iSnippetMode != 0)
                    p->SetSelected(true, true);
                if (!bItemOk || p->m_bSerializationError)
                    throw ReadFailure{"Aborted due to serialization error in tool's Serialize()"};
            }
            wxString sIDProblem;
            if (!bReturnedEarly && !AreToolIDsValid(&sIDProblem))
                throw ReadFailure{"Aborted because of invalid item IDs. " + sIDProblem};
        }
        catch (const ReadFailure& f)
        {
            bFailed = true;
            sReason = f.sReason;
        }
        catch (const CArchiveException& e)
        {
            bFailed = true;
            sReason = e.GetErrorMessage();
        }
        catch (const std::exception& e)
        {
            bFailed = true;
            sReason = CHelpers::GetExceptionMessage(e);
        }

        if (bReturnedEarly)
        {
            pFrame->EndReadProgress();
            pFrame->ClearStatusBarText(false);
            pFrame->EndProgress();
            if (bSlow)
                EndWaitCursor();
            DeleteAllTools();
            m_dFileVersionBeingRead = -1.0;
            sSerializingDescription.clear();
            return false;
        }

        // The clean-up.
        if (!bFailed)
            for (CTool* pTool : vTools)
            {
                if (m_iSnippetMode != 0)
                    pTool->DeleteInvalidToolIDs(this, true, false);
                if (CRope* pRope = dynamic_cast<CRope*>(pTool))
                    for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
                    {
                        CRopeConnection& c = pRope->m_aRopeConnection[i];
                        c.m_pTool = GetIndexFromID(c.m_lToolID, false, false) >= 0 ? GetToolFromID(c.m_lToolID) : nullptr;
                        if (!c.m_pTool)
                            PostMsg(__FILE__, __LINE__, kFn, false, "GetToolFromID() failed. Will attempt to fix later.",
                                    "", POSTMSG_RECORD_ONLY, "", false);
                    }
            }
        // A failed read is thrown away whole: repairing it would apologise for a document that was
        // never loaded.
        int iFixed = bFailed ? 0 : RepairConnectionsAfterRead();
        if (iFixed > 0)
        {
            PostMsg(__FILE__, __LINE__, kFn, false,
                    wxString::Format("Deleted %d invalid item%s while attempting to fix this document.", iFixed,
                                     CHelpers::GetPluralS(iFixed)),
                    "", POSTMSG_RECORD_ONLY, "", false);
        }
        if (!bFailed && m_dFileVersion < since::kKnotColoursFromRopes)
            for (CTool* pTool : vTools)
                if (CRope* pRope = dynamic_cast<CRope*>(pTool))
                    for (int i = 0; i < pRope->m_iToolsOnRope && i < MAX_TOOLS_ON_ROPE; ++i)
                        if (CTool* pOn = pRope->m_aRopeConnection[i].m_pTool; pOn && pOn->m_bIsKnot)
                            pOn->SetKnotColor(pRope->m_enumRopeColor, false, false);
        if (!bFailed)
            for (int i = 0; i < GetToolCount();)
            {
                const auto* pText = dynamic_cast<const CText*>(vTools[i]);
                wxString sText = pText ? pText->GetText() : wxString("x");
                if (sText.Trim(true).Trim(false).empty())
                    DeleteTool(i, false);
                else
                    ++i;
            }
        if (!bFailed && iRecentID > 0)
        {
            m_pToolRecentlySelected = GetIndexFromID(iRecentID, false, false) >= 0 ? GetToolFromID(iRecentID) : nullptr;
            if (!m_pToolRecentlySelected)
                PostMsg(__FILE__, __LINE__, kFn, false, "m_pToolRecentlySelected is null.",
                        "m_pToolRecentlySelected is null.", POSTMSG_BETA, "", true);
        }
        if (!bFailed && bSlow && m_iOldGearCount > 0)
        {
            const wxString sKind = m_iSnippetMode == 1 ? "snippet" : "file";
            const wxString sVersion = GetAppVersionText();
            KvMessageBox(wxString::Format("The %s named \"%s\"contains %d old piece%s of gear. %s converted to version "
                                          "%s.\n\nIf you save %s %s (which will upgrade it to version %s), it will "
                                          "load faster the next time.",
                                          sKind, sFileName, m_iOldGearCount, CHelpers::GetPluralS(m_iOldGearCount),
                                          CHelpers::GetSingularOrPlural(m_iOldGearCount, "They were", "It was"),
                                          sVersion, m_iSnippetMode == 2 ? "that" : "this", sKind, sVersion),
                         MB_OK | MB_ICONINFORMATION);
        }
        if (!bFailed && m_iSnippetMode == 0)
        {
            AutoSortTools(false, true, false);
            if (CMainFrame* pFrame = GetMainFrame())
                pFrame->RefreshPropertiesPane();
        }
        if (bFailed)
        {
            DeleteAllTools();
            if (!sReason.empty())
                PostMsg(__FILE__, __LINE__, kFn, false, sReason, "Error parsing the file.\n\n" + sReason, POSTMSG_ERROR, "",
                        true);
            SetModifiedFlag(false);
            bOk = false;
        }
        else
        {
            iFixed = RepairConnectionsAfterRead();
            if (iFixed > 0)
            {
                PostMsg(__FILE__, __LINE__, kFn, false,
                        wxString::Format("Dang! At point 2 we deleted %d invalid item%s.", iFixed,
                                         CHelpers::GetPluralS(iFixed)),
                        "", POSTMSG_RECORD_ONLY, "", false);
            }
            if (bRealFile)
            {
                // A document or snippet file opens with nothing selected, but keeps the item it
                // names as selected last: saved again unchanged, it is written back as it was.
                CTool* pRecent = m_pToolRecentlySelected;
                for (CTool* pTool : vTools)
                    pTool->SetSelected(false, true);
                m_pToolRecentlySelected = pRecent;
            }
        }
    }

    // The closing steps.
    pFrame->EndReadProgress();
    pFrame->ClearStatusBarText(false);
    pFrame->EndProgress();
    m_dFileVersionBeingRead = -1.0;
    if (bSlow)
        EndWaitCursor();
    if (GetWaitCursorCount() != iWaitCount)
        PostMsg(__FILE__, __LINE__, kFn, false,
                wxString::Format("Warning: Cursor count is %d rather than %d in %s.", GetWaitCursorCount(), iWaitCount,
                                 kFn),
                "", POSTMSG_RECORD_ONLY, "", false);
    sSerializingDescription.clear();
    return bOk;
}

void CToskerDoc::TakeContentsOf(CToskerDoc& other)
{
    if (&other == this)
        return;
    DeleteAllTools();
    vTools.swap(other.vTools);
    other.vTools.clear();
    for (CTool* pTool : vTools)
        pTool->m_pDoc = this;
    m_bAutoArrange = other.m_bAutoArrange;
    m_iZoomPercent = other.m_iZoomPercent;
    m_iScrollPositionX = other.m_iScrollPositionX;
    m_iScrollPositionY = other.m_iScrollPositionY;
    m_bForcesCalculated = other.m_bForcesCalculated;
    m_pToolRecentlySelected = other.m_pToolRecentlySelected;
    other.m_pToolRecentlySelected = nullptr;
    m_iRopeScaling = other.m_iRopeScaling;
    m_dFileVersion = other.m_dFileVersion;
    m_iOldGearCount = other.m_iOldGearCount;
    m_bOldGearUnavailable = other.m_bOldGearUnavailable;
    m_bModifiedAfterLoad = other.m_bModifiedAfterLoad;
    m_iCurrentSelectedIndex = -1;
    m_iCurrentToolIndex = -1;
    if (m_iSnippetMode == 0)
        if (CToskerView* pView = GetView(); pView && pView->m_pDoc == this)
            pView->m_oScaling.SetZoomScaling(m_iZoomPercent, false, false);
}

bool CToskerDoc::ReadFromArchive(CArchive& ar)
{
    CToskerDoc staged;
    staged.m_iSnippetMode = m_iSnippetMode;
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
    bool bOk = false;
    {
        CScopedActiveDocument active(&staged);
        bOk = staged.Serialize(ar);
    }
    ar.m_pDocument = pPreviousArchiveDoc;
    sSerializingDescription.clear();
    m_bOldGearUnavailable = staged.m_bOldGearUnavailable;
    if (!bOk)
        return false;
    TakeContentsOf(staged);
    return true;
}
