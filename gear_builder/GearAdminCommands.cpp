// The Admin tab's help-address buttons. An address from a gear file is outside input: only http
// and https addresses, and page names of the help site, are ever handed to the browser.
#include "gear_builder/GearBuilderShell.h"

#include "app/HelpAddress.h"
#include "foundation/FailureReport.h"
#include "gear_builder/GearBuilderHelpTexts.h"
#include "foundation/Helpers.h"
#include "item_kinds/Addin.h"
#include "platform/MessageFacade.h"
#include "rendering/ImageFiles.h"

#include <wx/uri.h>

wxString ResolveHelpAddress(const wxString& sText)
{
    const wxString s = sText.Strip(wxString::both);
    const wxString sLower = s.Lower();
    if (sLower.StartsWith("http://") || sLower.StartsWith("https://"))
    {
        for (const wxUniChar c : s)
            if (c <= ' ' || c == '"' || c == '<' || c == '>')
                return wxString();
        return s;
    }
    // A page of the help site: a relative name without a scheme, a parent step or a backslash.
    if (s.empty() || s.Contains(":") || s.Contains("\\") || s.StartsWith("/") || s.Contains(".."))
        return wxString();
    wxString sEncoded;
    const wxScopedCharBuffer utf8 = s.utf8_str();
    for (size_t i = 0; i < utf8.length(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
            c == '.' || c == '~' || c == '/')
            sEncoded += static_cast<char>(c);
        else
            sEncoded += wxString::Format("%%%02X", c);
    }
    // With no help site set there is nowhere to open the page.
    const wxString sSite = GetHelpSiteAddress();
    return sSite.empty() ? wxString() : sSite + sEncoded;
}

void CGearBuilderShell::OnDefaultHelpURLButton()
{
    const wxString sName = GetFileList().GetSelectedFilename();
    if (sName.empty())
    {
        PostAssertion("GearAdminCommands", __LINE__, "ASSERT() failed.");
        return;
    }
    SetEditText(IDC_GB_HELP_URL, GetDefaultHelpURL(sName));
    m_bModified = true;
    ShowHideControls(-1);
}

void CGearBuilderShell::OnOpenHelpURLButton()
{
    const wxString sText = GetForm().GetText(IDC_GB_HELP_URL).Strip(wxString::both);
    if (sText.empty())
    {
        KvMessageBox("The help URL is empty.", MB_OK);
        return;
    }
    const wxString sAddress = ResolveHelpAddress(sText);
    if (sAddress.empty())
    {
        KvMessageBox(wxString::Format("The help URL \"%s\" cannot be opened. Use an http or https address, or the name "
                                      "of a page of the help site.",
                                      sText),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    if (m_openAddress)
        m_openAddress(sAddress);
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
        PostAssertion("GearAdminCommands", __LINE__, "ASSERT() failed.");
    const wxString sName = CHelpers::GetFilenameFromPath(m_sFilename, false);
    const wxString sMain = CAddin::GetAddinFilePath(sName + "-Main.png");
    const wxString sIcon = CAddin::GetAddinFilePath(sName + "-Icon.bmp");
    if ((CHelpers::FileExists(sMain) || CHelpers::FileExists(sIcon)) &&
        KvMessageBox(wxString::Format("Files named %s or %s already exist?\n\nOverwrite?", sMain, sIcon),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    const auto& main = p->GetMainImageData();
    const auto& icon = p->GetIconData();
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
