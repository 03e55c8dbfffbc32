/*
 * Turns typed text into a snippet path, or into the reason why it is refused. CheckSnippetName
 * looks only at the name and the resulting path; GetSnippetDialogStep builds on its result and
 * asks the disk whether the file exists. Neither changes a file, so the caller acts on the
 * returned step.
 */
#include "editing_ui/SnippetName.h"

#include <wx/filefn.h>
#include <wx/filename.h>

CSnippetNameCheck CheckSnippetName(const wxString& sTyped, const wxString& sFolder)
{
    CSnippetNameCheck check;
    wxString sName = sTyped;
    sName.Trim(true).Trim(false);
    if (sName.Lower().EndsWith(".kqn"))
    {
        sName.RemoveLast(4);
        // A second trim is needed for text such as "Knot .kqn", which would otherwise keep the
        // blank before the extension. A bare ".kqn" ends up empty and is refused below.
        sName.Trim(true);
    }
    if (sName.empty())
    {
        check.m_sMessage = "Please enter the name of the snippet.";
        return check;
    }
    for (size_t k = 0; k < sName.length(); ++k)
    {
        const wxUniChar c = sName[k];
        // Control characters are tested first, so the message further down never has to print one.
        // The position counts from the start of the trimmed name: "ab:c" reports 2.
        if (c < 32 || c == 127)
        {
            check.m_sMessage = "The snippet name may not contain control characters.";
            check.m_iBadCharAt = static_cast<int>(k);
            return check;
        }
        if (wxString("<>:\"/\\|?*").Find(c) != wxNOT_FOUND)
        {
            check.m_sMessage = wxString::Format("The snippet name may not contain the %c character.", c);
            check.m_iBadCharAt = static_cast<int>(k);
            return check;
        }
    }
    if (sName[0] == '.')
    {
        check.m_sMessage = "The snippet name may not begin with a dot.";
        check.m_iBadCharAt = 0;
        return check;
    }
    // The document drops every ".kqn" from a name it is given; one left inside would name
    // another file than the one checked here.
    if (sName.Lower().Find(".kqn") != wxNOT_FOUND)
    {
        check.m_sMessage = "The snippet name may not contain \".kqn\".";
        return check;
    }
    wxFileName folder = wxFileName::DirName(sFolder);
    folder.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    wxFileName file(folder.GetPath(), sName + ".kqn");
    file.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
    // Both paths are normalized the same way before they are compared, so a relative folder or one
    // containing ".." does not cause a false mismatch.
    if (file.GetPath() != folder.GetPath())
    {
        check.m_sMessage = "Please enter the name of the snippet.";
        return check;
    }
    check.m_bOk = true;
    check.m_sStem = sName;
    check.m_sPath = file.GetFullPath();
    return check;
}

CSnippetDialogStep GetSnippetDialogStep(const wxString& sTyped, const wxString& sFolder, bool bMustBeNew)
{
    CSnippetDialogStep step;
    const CSnippetNameCheck check = CheckSnippetName(sTyped, sFolder);
    if (!check.m_bOk)
    {
        step.m_sMessage = check.m_sMessage;
        step.m_iBadCharAt = check.m_iBadCharAt;
        return step;
    }
    step.m_sPath = check.m_sPath;
    if (wxFileName::Exists(check.m_sPath))
    {
        // When only a new name will do, an existing file is a refusal, shown as information;
        // otherwise the user may choose to replace it.
        if (bMustBeNew)
        {
            step.m_sMessage = "Please enter a new name for the snippet.";
            step.m_bInformation = true;
            return step;
        }
        wxString sAsTyped = sTyped;
        sAsTyped.Trim(true).Trim(false);
        step.m_kind = CSnippetDialogStep::AskReplace;
        step.m_sMessage =
            wxString::Format("A snippet named \"%s\" already exists.\n\nDo you want to replace it?", sAsTyped);
        return step;
    }
    step.m_kind = CSnippetDialogStep::Accept;
    return step;
}
