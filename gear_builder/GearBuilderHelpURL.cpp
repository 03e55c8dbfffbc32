// Shipped gear files and their help pages: "QPX-Name.kqd" belongs with "links/Name.php".
#include "gear_builder/GearBuilder.h"

#include "foundation/FailureReport.h"
#include "foundation/Helpers.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"

// Keeps only the part of the name after the prefix, so QPX-Pulley.kqd and _QPX-Pulley.kqd both
// give links/Pulley.php. A name that is not a shipped one brings up an error box and gives an
// empty string, which is why ValidateHelpURL tests the name before it calls this.
wxString CGearBuilder::GetDefaultHelpURL(const wxString& sFileName)
{
    if (!IsShippedGearFileName(sFileName, false))
    {
        KvMessageBox("The help URL can only be created for QPX files.", MB_OK | MB_ICONERROR);
        return wxString();
    }
    wxString sName = CHelpers::GetFilenameFromPath(sFileName, false);
    // The prefix is taken off in any case, as the shipped-name test reads it.
    if (sName.Upper().StartsWith("QPX-"))
        sName = sName.Mid(4);
    else if (sName.Upper().StartsWith("_QPX-"))
        sName = sName.Mid(5);
    else
        PostMsg(false, "Missing QPX prefix.", "Missing QPX prefix.", POSTMSG_BETA, "", false);
    return wxString::Format("links/%s.php", sName);
}

// Answers 1 only when the item's URL was replaced; a declined question, a matching URL and a mere
// warning all give 0 and leave the item as it was.
int CGearBuilder::ValidateHelpURL(CAddin* pTool)
{
    if (!pTool)
    {
        PostAssertion("ASSERT() failed.");
        return 0;
    }
    if (pTool->m_sHelpURL.empty())
        return 0;
    const wxString sFile = pTool->m_sFileName;
    if (IsShippedGearFileName(sFile, false))
    {
        const wxString sDefault = GetDefaultHelpURL(sFile);
        // The comparison is exact, so a URL that differs only in upper and lower case still leads
        // to the question.
        if (pTool->m_sHelpURL == sDefault)
            return 0;
        const wxString sQuestion =
            wxString::Format("The file named \"%s\" has a help URL of \"%s\".\n\nWould you like to change it to \"%s\"?",
                             sFile, pTool->m_sHelpURL, sDefault);
        if (KvMessageBox(sQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 0;
        pTool->m_sHelpURL = sDefault;
        return 1;
    }
    KvMessageBox(wxString::Format("The file named \"%s\" specifies a help URL, but it doesn't start with QPX or _QPX.",
                                  sFile),
                 MB_OK | MB_ICONWARNING);
    return 0;
}
