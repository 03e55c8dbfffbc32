// Saving the selection as a snippet file and inserting snippet or document files. A snippet is
// a document file holding only the saved items; inserting reads it into a document of its own
// and hands its items to the paste code as a block, so the open document changes only when the
// whole file read and the whole paste is accepted.
#include "document/Snippets.h"

#include "document/DocOpsServices.h"
#include "document/DocumentReadReports.h"
#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "foundation/ToskerMath.h"
#include "item_kinds/DamagedGearPictures.h"
#include "item_kinds/Rope.h"
#include "items/FrameRequests.h"
#include "items/ItemView.h"
#include "items/Tool.h"
#include "platform/Archive.h"
#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"

#include <wx/filename.h>

namespace {
const char* const kSnippetExtension = ".kqn";

// The active view's zoom factor, or 1.0 when there is no view or its factor is not positive, so
// that a snippet saved without a usable view records 100 percent.
double ViewZoom()
{
    const CItemView* pView = GetActiveItemView();
    return pView && pView->m_oScaling.m_dZoomScaling > 0.0 ? pView->m_oScaling.m_dZoomScaling : 1.0;
}

// Compared in lower case, so that "KQN" counts as well. LoadSnippetFile takes its snippet mode
// from the answer.
bool IsSnippetPath(const wxString& sPath) { return CHelpers::GetFileExtension(sPath, false).Lower() == "kqn"; }
}

bool BuildSnippetPath(const wxString& sName, wxString* pPath, wxString* pError)
{
    wxString sBare = sName;
    sBare.Trim(true).Trim(false);
    // Replace drops each occurrence, not just one at the end: "a.kqn.kqn" becomes "a", and the
    // path built below then carries the extension once.
    sBare.Replace(kSnippetExtension, "");
    sBare.Replace(".KQN", "");
    // Dropping the extension can expose a blank: "anchor .kqn" is "anchor " until this second
    // trim. The test for an empty name has to come after it, since ".kqn" alone leaves nothing.
    sBare.Trim(true).Trim(false);
    if (sBare.empty())
    {
        *pError = "Please enter the name of the snippet.";
        return false;
    }
    // A control character gets a message of its own, because putting it into the text would show
    // the user nothing readable.
    for (wxUniChar c : sBare)
        if (c < 32 || wxString("<>:\"/\\|?*").Find(c) != wxNOT_FOUND)
        {
            *pError = c < 32 ? wxString("The snippet name may not contain control characters.")
                             : wxString::Format("The snippet name may not contain the %c character.", c);
            return false;
        }
    if (sBare.find_first_not_of('.') == wxString::npos)
    {
        *pError = "Please enter the name of the snippet.";
        return false;
    }
    *pPath = GetGearFolder() + wxFileName::GetPathSeparator() + sBare + kSnippetExtension;
    return true;
}

// An empty sPathIn asks the user for a name; a given path is written over, as LoadSnippetFile does
// to bring a snippet to the current format. The items added to complete the ropes stay selected in
// this document afterwards.
wxString CToskerDoc::SaveSnippetFile(const wxString& sPathIn)
{
    if (GetSelectedCount(true, false) == 0)
        PostAssertion("ASSERT() failed.");

    // A snippet never holds a rope without the items it runs through.
    CompleteRopeSelection(true);
    // CompleteRopeSelection deals with ropes and their ends; this loop adds the items in between.
    // The second bound keeps k inside the connection array whatever the stored count says, and an
    // ID that no item carries gives a negative index and is passed over.
    for (CTool* pTool : vTools)
        if (auto* pRope = dynamic_cast<CRope*>(pTool); pRope && pRope->m_bSelected)
            for (int k = 0; k < pRope->m_iToolsOnRope && k < MAX_TOOLS_ON_ROPE; ++k)
            {
                const int i = GetIndexFromID(pRope->m_aRopeConnection[k].m_lToolID, false, false);
                if (i >= 0 && !vTools[i]->m_bSelected)
                    vTools[i]->SetSelected(true);
            }

    wxString sPath = sPathIn;
    if (!sPath.empty())
    {
        if (!CHelpers::FileExists(sPath))
            PostMsg(false, "Snippet file does not exist.", "Snippet file does not exist.", POSTMSG_BETA, "", false);
    }
    else
    {
        wxString sName;
        if (!GetDocOpsServices().AskSnippetName("Save Snippet", "Enter the name of this snippet:", &sName))
            return wxString();
        wxString sError;
        if (!BuildSnippetPath(sName, &sPath, &sError))
        {
            KvMessageBox(sError, MB_OK | MB_ICONERROR);
            return wxString();
        }
    }

    // Its destructor deletes whatever its list holds, so it has to outlive the loan below, which
    // ends with the inner block. Were the items still in its list by then, this document's own
    // gear would be deleted.
    CToskerDoc temp;
    temp.m_iSnippetMode = 1;
    std::vector<CTool*> vSelected;
    // Collected in list order, which is the drawing order, so the snippet draws its items in the
    // same sequence.
    for (CTool* pTool : vTools)
        if (pTool->m_bSelected)
            vSelected.push_back(pTool);
    temp.m_bAutoArrange = m_bAutoArrange;
    // Stored as a whole percentage: a factor of 1.25 is written as 125, and LoadSnippetFile
    // divides by 100 to get the factor back.
    temp.m_iZoomPercent = CToskerMath::RoundToInt(ViewZoom() * 100.0);
    bool bSaved = false;
    {
        // The same items, not copies: this document keeps owning them, whatever the save throws.
        const CLentTools lent(temp, vSelected);
        bSaved = temp.OnSaveDocument(sPath);
        // Cleared so that temp keeps no pointer to an item that belongs to this document.
        temp.m_pToolRecentlySelected = nullptr;
    }
    if (!bSaved)
    {
        PostMsg(false, "", "error saving snippet", POSTMSG_ERROR, "1201", true);
        return wxString();
    }
    return sPath;
}

// The file goes through four steps: read into temp, select everything there, build a clipboard
// block from that selection, and paste the block here. A failure in one step skips the later ones
// but still reaches the shared ending.
void CToskerDoc::LoadSnippetFile(const wxString& sPath, CPoint pt)
{
    // Compared again at the end. No branch returns early, so BeginWaitCursor is matched by
    // EndWaitCursor on every path; a new early return would break that.
    const int iCursorCount = GetWaitCursorCount();
    if (sPath.empty())
        PostAssertion("ASSERT() failed.");

    auto pTemp = std::make_unique<CToskerDoc>();
    CToskerDoc& temp = *pTemp;
    temp.m_iSnippetMode = IsSnippetPath(sPath) ? 1 : 2;
    CDamagedGearPictures damagedPictures;
    BeginWaitCursor();
    bool bRead = false;
    {
        CFile file;
        wxString sError;
        if (!file.Open(sPath, CFile::modeRead, &sError))
            KvMessageBox(wxString::Format("Unable to open the file \"%s\".\n\n%s", sPath, sError), MB_OK | MB_ICONERROR);
        else
        {
            // Read as an open reads: a damaged file is told in one box that names it, gear this
            // version no longer has in the open's words, damaged pictures in one list.
            const double dHeld = m_dFileVersionBeingRead;
            temp.sSerializingDescription = "Loading";
            CDocumentRead read;
            // Keeps back reports made during the read until the outcome is known: for a damaged
            // file their texts go into its one box, otherwise Release lets them go before the
            // read's own notes are shown.
            CReadReportHold hold;
            {
                CArchive ar(&file, CArchive::load);
                read = temp.ReadArchive(ar);
            }
            // Put back so that the version of the inserted file does not stay behind in the
            // document that is open.
            m_dFileVersionBeingRead = dHeld;
            if (read.reason.eStop == DocumentReadStop::Damaged)
                ShowDamagedDocument(sPath, read, hold.TakeTexts(), true);
            else
            {
                hold.Release();
                ShowDocumentRead(read);
            }
            bRead = read.IsWhole();
            // At most one of these branches speaks. A damaged file has already had its box above,
            // so the plain "could not be inserted" is left for the other reasons a read stops.
            if (temp.m_bOldGearUnavailable)
                ShowOldGearUnavailable(sPath);
            else if (bRead)
                damagedPictures.TellFor(sPath);
            else if (read.reason.eStop != DocumentReadStop::Damaged)
                KvMessageBox(wxString::Format("The file \"%s\" could not be inserted.", sPath), MB_OK | MB_ICONERROR);
        }
    }

    if (bRead && !temp.IsEmpty())
    {
        // BuildClipboardBlock takes only selected items, so all of temp has to be selected first.
        temp.SelectAllTools(true, false);
        // Set explicitly because 0 would make the block record the view's zoom instead of the one
        // the file was saved at.
        temp.m_dClipboardZoom = temp.m_iZoomPercent / 100.0;
        bool bFailed = false;
        const std::vector<unsigned char> block = temp.BuildClipboardBlock(&bFailed);
        if (bFailed)
            PostMsg(false, "An item of the file could not be written for pasting.", "The file could not be inserted.",
                    POSTMSG_ERROR, "", true);
        else if (PasteBlock(block, pt))
        {
            AutoSortTools({.bRefreshSelectionPane = true});
            GetFrameRequests().RefreshPropertiesPane();
            // Rope dots are left out, so a lone rope with its two tails counts as 1 and brings no
            // warning about the drawing order.
            int iNonDots = 0;
            for (const CTool* pTool : temp.vTools)
                iNonDots += pTool->IsRopeDot() ? 0 : 1;
            if (temp.m_bAutoArrange && !m_bAutoArrange && iNonDots > 1)
                KvMessageBox("Auto arranging of gear is currently turned off, but the items being inserted were saved "
                             "when \"Auto Arrange\" was selected on the Home toolbar. This may cause the inserted "
                             "items to be drawn incorrectly.\n\nYou can re-enable the automatic drawing order by "
                             "choosing \"Auto Arrange\" on the Home toolbar.",
                             MB_OK | MB_ICONINFORMATION);
            // Offered only for real snippets (mode 1) that held old gear. SaveSnippetFile writes
            // this document's selection, so the step depends on the inserted items being the
            // selected ones at this point.
            if (temp.m_iOldGearCount > 0 && temp.m_iSnippetMode == 1 &&
                KvMessageBox(wxString::Format("Would you like to save the snippet named \"%s\" using the latest file "
                                              "format?",
                                              CHelpers::GetFilenameFromPath(sPath, false)),
                             MB_YESNO | MB_ICONQUESTION) == IDYES)
                SaveSnippetFile(sPath);
        }
    }
    GetDocOpsServices().FocusView();
    EndWaitCursor();
    if (GetWaitCursorCount() != iCursorCount)
        PostAssertion("ASSERT() failed.");
}
