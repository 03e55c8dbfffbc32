// Gear file names typed by users: trimmed, refused when they could leave the gear folder or hold
// what a file name cannot, and given the gear extension.
#include "gear_builder/GearFileNameDlg.h"

#include "foundation/FailureReport.h"
#include "gear_builder/GearFileList.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"

#include <wx/dir.h>
#include <wx/filename.h>

namespace {
// The slash and backslash could lead out of the gear folder. Windows allows none of these
// characters in a file name, and they are refused on other platforms too.
const wxString kReserved = "\\/:*?\"<>|";
}

wxString GetGearFileNameFault(const wxString& sName)
{
    if (sName.empty())
        return "empty";
    // Tested before the leading dot, so that these two names get a reason of their own.
    if (sName == "." || sName == "..")
        return "a folder";
    if (sName.StartsWith("."))
        return "a leading dot";
    for (const wxUniChar c : sName)
    {
        const auto u = c.GetValue();
        if (u < 0x20 || u == 0x7F)
            return "a control character";
        if (kReserved.Find(c) != wxNOT_FOUND)
            return "a reserved character";
    }
    return wxString();
}

// A listed name counts as taken even when it has not been saved yet, so two new gears cannot claim
// one name.
bool IsGearFileNameTaken(const CGearFileList& list, const wxString& sName)
{
    if (list.IsFilenameInList(sName))
        return true;
    const wxString sFolder = CAddin::GetAddinFolder();
    if (sFolder.empty() || !wxDir::Exists(sFolder))
        return false;
    if (wxFileName::Exists(CAddin::GetAddinFilePath(sName)))
        return true;
    // The test above may miss a name in other case where the file system tells case apart. The
    // scan compares without case, and includes folders and hidden entries, which ReadFolder does
    // not list.
    wxDir dir(sFolder);
    if (!dir.IsOpened())
        return false;
    wxString sFound;
    for (bool bMore = dir.GetFirst(&sFound, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); bMore;
         bMore = dir.GetNext(&sFound))
        if (sFound.CmpNoCase(sName) == 0)
            return true;
    return false;
}

CGBuilderFilenameDlg::CGBuilderFilenameDlg(wxString* pCurrentHelpPage) : m_pCurrentHelpPage(pCurrentHelpPage) {}

CGBuilderFilenameDlg::~CGBuilderFilenameDlg()
{
    // A dialog that was never shown has not changed the help page, so there is nothing to put
    // back.
    if (m_pCurrentHelpPage && m_bShown)
        *m_pCurrentHelpPage = m_sPreviousHelpPage;
}

void CGBuilderFilenameDlg::OnInitDialog()
{
    if (m_sTitle.empty())
        PostAssertion("ASSERT() failed.");
    if (m_sExtension.empty())
        PostAssertion("ASSERT() failed.");
    if (!m_sExtension.StartsWith("."))
        PostAssertion("ASSERT() failed.");
    if (m_sPrompt.empty())
        PostAssertion("ASSERT() failed.");
    if (m_pCurrentHelpPage)
    {
        // The page is remembered only on the first showing. AskGearFileName shows the same object
        // again after a refusal, and a second copy would record the dialog's own page as the
        // previous one.
        if (!m_bShown)
            m_sPreviousHelpPage = *m_pCurrentHelpPage;
        *m_pCurrentHelpPage = m_sHelpPage;
    }
    m_bShown = true;
}

bool CGBuilderFilenameDlg::OnOK(const wxString& sTyped)
{
    wxString sName = sTyped;
    sName.Trim(true).Trim(false);
    if (sName.empty())
    {
        KvMessageBox("Please enter a filename or press Cancel.", MB_OK | MB_ICONWARNING);
        return false;
    }
    if (!GetGearFileNameFault(sName).empty())
    {
        KvMessageBox(wxString::Format("\"%s\" is not a valid filename.", sName), MB_OK | MB_ICONWARNING);
        return false;
    }

    // The first dot decides. "hat" has none and becomes "hat.kqd".
    const int d = sName.Find('.');
    const int n = static_cast<int>(sName.length());
    if (d == wxNOT_FOUND)
        sName += m_sExtension;
    else
    {
        // Lower-case copies are compared, so "HAT.KQD" is accepted and keeps its spelling.
        const wxString sLower = sName.Lower();
        const wxString sExt = m_sExtension.Lower();
        const size_t at = sExt.empty() ? wxString::npos : sLower.find(sExt, d);
        const bool bEndsWithExtension = at != wxString::npos && at + sExt.length() == sLower.length();
        if (!bEndsWithExtension)
        {
            // A dot more than four characters from the end is taken as part of the name: "v1.2
            // hat" has d = 2 and n = 8, and 2 < 4, so it becomes "v1.2 hat.kqd". In "hat.txt" d is
            // 3 and n - 4 is 3, so the ending is replaced, giving "hat.kqd", and the user is told.
            if (d < n - 4)
                sName += m_sExtension;
            else
            {
                const wxString sNew = sName.Left(d) + m_sExtension;
                KvMessageBox(wxString::Format("Gear files must have the \"%s\" extension. The file named \"%s\" has "
                                              "been changed to \"%s\".",
                                              m_sExtension, sName, sNew),
                             MB_OK);
                sName = sNew;
            }
        }
    }
    m_sFilename = sName;
    return true;
}
