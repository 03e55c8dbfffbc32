/*
 * Keeps a list of snippet names read from a folder and runs the pane's commands on the selected
 * one. Names are held without folder and extension, and GetPath joins them again whenever a file
 * is needed. Delete and CopyOrRename work on the files and then call Load, which rebuilds the list
 * from the folder and selects by name, because row numbers do not survive a refill. The commands
 * ask for a selection with a message when there is none.
 */
#include "editing_ui/SnippetList.h"

#include "document/ToskerDoc.h"
#include "foundation/FailureReport.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"
#include "view/SnippetPlaceholder.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>

wxString CSnippetList::GetFolder() const { return m_sFolder.empty() ? GetGearFolder() : m_sFolder; }

wxString CSnippetList::GetPath(const wxString& sName) const
{
    return wxFileName(GetFolder(), sName + ".kqn").GetFullPath();
}

void CSnippetList::Load(const wxString& sPathToSelect)
{
    m_vNames.clear();
    m_iSelected = -1;
    wxDir dir(GetFolder());
    wxString sFile;
    // A folder that cannot be opened fails the first test, so GetFirst is not called and the list
    // stays empty.
    for (bool bMore = dir.IsOpened() && dir.GetFirst(&sFile, "*.kqn", wxDIR_FILES); bMore; bMore = dir.GetNext(&sFile))
    {
        // The limit is tested before a name is added, so exactly 150 files load without a message
        // and the box appears when a 151st is found.
        if (static_cast<int>(m_vNames.size()) >= MAX_SNIPPETS)
        {
            const wxString sText = wxString::Format("The maximum number of snippets (%d) has been reached.", MAX_SNIPPETS);
            PostMsg(false, sText, sText, POSTMSG_RECORD_ONLY, "", false);
            KvMessageBox(sText + "\n\nUse the \"Delete\" command in the snippet pane to reduce the number of snippets.",
                         MB_OK | MB_ICONINFORMATION);
            break;
        }
        // The four characters cut off are ".kqn"; a file called just that would be listed with an
        // empty name.
        m_vNames.push_back(sFile.length() > 4 ? sFile.Left(sFile.length() - 4) : wxString());
    }
    if (!sPathToSelect.empty())
        SelectSnippet(wxFileName(sPathToSelect).GetName());
}

bool CSnippetList::SelectSnippet(const wxString& sName)
{
    // The comparison is exact, including case, and a name that is not found leaves the current
    // selection untouched.
    for (size_t k = 0; k < m_vNames.size(); ++k)
        if (m_vNames[k] == sName)
        {
            m_iSelected = static_cast<int>(k);
            return true;
        }
    return false;
}

void CSnippetList::Insert(CToskerDoc* pDoc)
{
    if (m_iSelected < 0)
    {
        KvMessageBox("First select a snippet in the list and then choose Insert Snippet.\n\nYou can also double-click "
                     "on a snippet name, or drag a snippet, to add it to the workspace.",
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (pDoc)
        pDoc->LoadSnippetFile(GetPath(GetSelectedName()), CPoint(-1, -1));
}

void CSnippetList::Delete()
{
    if (m_iSelected < 0)
    {
        KvMessageBox("First select a snippet in the list and then click Delete Snippet.", MB_OK | MB_ICONINFORMATION);
        return;
    }
    const wxString sName = GetSelectedName();
    if (KvMessageBox(wxString::Format("Do you want to delete the snippet named \"%s\"?", sName),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The follower is noted as a path before the list is rebuilt. With a, b and c listed and b
    // selected, c is selected afterwards; after deleting c, the last row, nothing is.
    const wxString sNext =
        m_iSelected + 1 < static_cast<int>(m_vNames.size()) ? GetPath(m_vNames[m_iSelected + 1]) : wxString();
    const wxString sPath = GetPath(sName);
    if (!wxRemoveFile(sPath))
    {
        KvMessageBox(wxString::Format("The snippet file \"%s\" could not be deleted.", sPath), MB_OK | MB_ICONWARNING);
        const wxString s = wxString::Format("The snippet file \"%s\" %s exist after deletion failed.",
                                            sName + ".kqn", wxFileName::FileExists(sPath) ? "DOES" : "DOES NOT");
        PostMsg(false, s, s, POSTMSG_RECORD_ONLY, "", false);
    }
    // The folder is read again after a failed deletion as well, so the list shows what is really
    // there.
    Load(sNext);
}

void CSnippetList::CopyOrRename(bool bRename, const AskName& fnAskName)
{
    const wxString sVerb = bRename ? "Rename" : "Duplicate";
    if (m_iSelected < 0)
    {
        KvMessageBox(wxString::Format("First select a snippet in the list and then click %s Snippet.", sVerb),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    const wxString sSource = GetPath(GetSelectedName());
    wxString sName = GetSelectedName();
    wxString sTarget;
    // The question is repeated until a file operation succeeds or the dialog is cancelled. After a
    // failure the name typed last is offered again instead of the original one.
    for (;;)
    {
        sTarget = fnAskName(bRename ? "Rename Snippet" : "Duplicate Snippet",
                            bRename ? "Enter the new name of the snippet:" : "Enter the name of the duplicated snippet:",
                            true, sName);
        if (sTarget.empty())
            break;
        // The dialog is asked to refuse existing names, so getting the source's own path back is
        // unexpected; it is reported and the user is asked again.
        if (sTarget == sSource)
        {
            PostAssertion("ASSERT() failed.");
            continue;
        }
        // Neither a copy nor a rename ever replaces a file that appeared meanwhile.
        const bool bDone = !wxFileName::Exists(sTarget) &&
                           (bRename ? wxRenameFile(sSource, sTarget, false) : wxCopyFile(sSource, sTarget, false));
        if (bDone)
            break;
        KvMessageBox(wxString::Format("An error occurred %s \"%s\" to \"%s\".", bRename ? "renaming" : "copying",
                                      sSource, sTarget),
                     MB_OK | MB_ICONWARNING);
        sName = wxFileName(sTarget).GetName();
    }
    // After Cancel sTarget is empty, so the list is refilled with no row selected.
    Load(sTarget);
}

std::unique_ptr<CSnippet> CSnippetList::MakePlaceholder() const
{
    if (m_iSelected < 0)
        return nullptr;
    auto pSnippet = std::make_unique<CSnippet>();
    // The placeholder carries only the file's full path; the snippet is not read here, and the
    // caller owns the object.
    pSnippet->m_sFilename = GetPath(GetSelectedName());
    return pSnippet;
}
