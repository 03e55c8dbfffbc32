// The Admin tab's help-address buttons. An address from a gear file is outside input: only http
// and https addresses, and page names of the help site, are ever handed to the browser.
#include "gear_builder/GearBuilderShell.h"

#include "foundation/FailureReport.h"
#include "gear_builder/GearBuilderHelpTexts.h"
#include "platform/MessageFacade.h"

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
    wxString sSite = GetHelpSiteAddress();
    if (!sSite.EndsWith("/"))
        sSite += "/";
    return sSite + sEncoded;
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
