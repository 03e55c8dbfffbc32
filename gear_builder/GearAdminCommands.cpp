// The Admin tab's help-address buttons. An address from a gear file is outside input: it goes
// through the program's Help, whose one address builder hands only http and https addresses and
// page names of the help site to the browser.
#include "gear_builder/GearBuilderShell.h"

#include "app/HelpAddress.h"
#include "foundation/FailureReport.h"
#include "gear_builder/GearBuilderHelpTexts.h"
#include "foundation/Helpers.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "rendering/ImageFiles.h"

// Button handlers for the gear chosen in the file list: one fills the help address box with the
// default for the file name, one opens what the box holds, and one writes the gear's stored
// pictures out as files. Filling the box counts as an edit, so it sets m_bModified and refreshes
// the controls; the other two leave that flag alone. Each handler returns early when what it needs
// is absent.
void CGearBuilderShell::OnDefaultHelpURLButton()
{
    const wxString sName = GetFileList().GetSelectedFilename();
    if (sName.empty())
    {
        PostAssertion("ASSERT() failed.");
        return;
    }
    SetEditText(IDC_GB_HELP_URL, GetDefaultHelpURL(sName));
    m_bModified = true;
    ShowHideControls(-1);
}

void CGearBuilderShell::OnOpenHelpURLButton()
{
    // Trimming first makes a box of blanks count as empty, and the checks and ShowHelp below all
    // get the same trimmed text.
    const wxString sText = GetForm().GetText(IDC_GB_HELP_URL).Strip(wxString::both);
    if (sText.empty())
    {
        KvMessageBox("The help URL is empty.", MB_OK);
        return;
    }
    // The built address serves only as a check here; ShowHelp is given the text. An empty address
    // alone is no refusal: with bNoHelpSite set, the text still goes on to ShowHelp.
    const HelpAddress a = MakeHelpAddress(sText);
    if (a.sAddress.empty() && !a.bNoHelpSite)
    {
        KvMessageBox(wxString::Format("The help URL \"%s\" cannot be opened. Use an http or https address, or the name "
                                      "of a page of the help site.",
                                      sText),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    m_window.ShowHelp(sText);
}

void CGearBuilderShell::OnExportImageFilesButton()
{
    CAddin* p = GetTool();
    if (!p)
        return;
    if (KvMessageBox("Do you want to export the image files from \"" + p->m_sName + "\"?", MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    const wxString sFolder = CAddin::GetAddinFolder();
    if (p->m_enumMainImageFileFormat != GEAR_IMAGE_PNG)
        PostAssertion("ASSERT() failed.");
    const wxString sName = CHelpers::GetFilenameFromPath(m_sFilename, false);
    // With sName "QPX-Pulley" the two names are "QPX-Pulley-Main.png" and "QPX-Pulley-Icon.bmp".
    const wxString sMain = CAddin::GetAddinFilePath(sName + "-Main.png");
    const wxString sIcon = CAddin::GetAddinFilePath(sName + "-Icon.bmp");
    // One question covers both files: either one existing is enough to ask, and any answer but Yes
    // leaves both as they are.
    if ((CHelpers::FileExists(sMain) || CHelpers::FileExists(sIcon)) &&
        KvMessageBox(wxString::Format("Files named %s or %s already exist?\n\nOverwrite?", sMain, sIcon),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const auto& main = p->GetMainImageData();
    const auto& icon = p->GetIconData();
    // The chain stops at the first false term, so a gear without a file name or without either
    // picture writes nothing, and the icon is tried only once the main picture is written.
    const bool bWritten =
        !m_sFilename.empty() && !main.empty() && !icon.empty() &&
        CToskerGraphics::WritePointerToFile(sMain, main.data(), static_cast<int>(main.size())) &&
        CToskerGraphics::WritePointerToFile(sIcon, icon.data(), static_cast<int>(icon.size()));
    if (bWritten)
    {
        KvMessageBox(wxString::Format("Image files exported to %s. That folder will be opened when you click OK.", sFolder),
                     MB_OK | MB_ICONINFORMATION);
        OnFolderButton();
    }
    else
        KvMessageBox(wxString::Format("Unable to export image files to %s.", sFolder), MB_OK | MB_ICONINFORMATION);
}
