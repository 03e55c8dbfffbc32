/*
 * Runs New, Open, Save, Save As and Close on the frame's active document, which is looked up
 * afresh for each command instead of being stored. New and Close first call the document's
 * SaveModified and stop when it answers false; Save turns into Save As while the document has no
 * path. All but Open then tell the frame that the document was replaced, whereas Open hands the
 * chosen path to the application object.
 */
#include "app/FileCommands.h"

#include "app/MainFrame.h"
#include "app/ToskerApp.h"
#include "document/ToskerDoc.h"
#include "foundation/Helpers.h"
#include "platform/Settings.h"

const char* const kDocumentFileFilter = "Kelvane Files (*.tqf)|*.tqf";

CToskerDoc* CFileCommands::Doc() const { return m_frame.GetActiveDocument(); }

wxString CFileCommands::ChooseSavePath()
{
    CToskerDoc* pDoc = Doc();
    const wxString sName = pDoc && !pDoc->GetPathName().empty()
                               ? CHelpers::GetFilenameFromPath(pDoc->GetPathName(), true)
                               : wxString("Workspace.tqf");
    wxString sPath = m_chooser.ChooseSavePath(m_frame.GetLastFolder(1), sName);
    // The ending is tested on a lower-case copy, so "Rig.TQF" stays as typed while "rig.txt"
    // becomes "rig.txt.tqf". An empty path gets no extension, because the caller could otherwise
    // not tell a cancelled dialog from a chosen file.
    if (!sPath.empty() && !sPath.Lower().EndsWith(".tqf"))
        sPath += ".tqf";
    m_frame.SaveLastFolder(1, sPath);
    return sPath;
}

void CFileCommands::OnFileNew()
{
    CToskerDoc* pDoc = Doc();
    if (!pDoc || !pDoc->SaveModified())
        return;
    pDoc->OnNewDocument();
    m_frame.NotifyDocumentReplaced();
}

void CFileCommands::OnFileOpen()
{
    m_frame.ClearStatusBarText(true);
    const wxString sPath = m_chooser.ChooseOpenPath(m_frame.GetLastFolder(1));
    m_frame.SaveLastFolder(1, sPath);
    if (!sPath.empty())
        theApp.OpenDocumentFile(sPath);
}

void CFileCommands::OnFileSave()
{
    CToskerDoc* pDoc = Doc();
    if (!pDoc)
        return;
    if (pDoc->GetPathName().empty())
    {
        OnFileSaveAs();
        return;
    }
    pDoc->OnSaveDocument(pDoc->GetPathName());
    m_frame.NotifyDocumentReplaced();
}

void CFileCommands::OnFileSaveAs()
{
    CToskerDoc* pDoc = Doc();
    if (!pDoc)
        return;
    pDoc->OnFileSaveAs(ChooseSavePath());
    m_frame.NotifyDocumentReplaced();
}

void CFileCommands::OnFileClose()
{
    CToskerDoc* pDoc = Doc();
    if (!pDoc || !pDoc->SaveModified())
        return;
    pDoc->OnCloseDocument();
    m_frame.NotifyDocumentReplaced();
}

wxString GetFrameTitle(const CToskerDoc* pDoc)
{
    const wxString sName = pDoc && !pDoc->GetPathName().empty()
                               ? CHelpers::GetFilenameFromPath(pDoc->GetPathName(), true)
                               : wxString("Untitled");
    return sName + " - Kelvane";
}
