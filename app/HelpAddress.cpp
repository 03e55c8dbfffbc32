/*
 * Turns a page name or a whole address into something the browser may open, or into a refusal with
 * its reason. The site and the other service addresses come from the settings, trimmed and checked
 * at each call, so a changed setting counts at once. MakeHelpAddress splits off the anchor, then
 * passes a whole address through or checks the page name and joins it, percent-encoded, to the
 * site. Callers must look at sAddress first: it stays empty on every refusal.
 */
#include "app/HelpAddress.h"

#include "foundation/BuildDate.h"
#include "platform/Settings.h"

#include <string>

namespace {

bool IsControl(wxUniChar c) { return c.GetValue() < 0x20 || c.GetValue() == 0x7F; }

// Plain ASCII ranges, so an accented letter is not taken for a letter here and gets encoded.
bool IsUnreserved(wxUniChar c)
{
    const auto v = c.GetValue();
    return (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') || v == '-' || v == '.' ||
           v == '_' || v == '~';
}

// Every character outside the unreserved ones and sKeep becomes %XX of its UTF-8 bytes.
wxString PercentEncode(const wxString& s, const char* sKeep)
{
    wxString out;
    const wxString keep(sKeep);
    for (const wxUniChar c : s)
    {
        if (IsUnreserved(c) || keep.Find(c) != wxNOT_FOUND)
        {
            out += c;
            continue;
        }
        const std::string sUtf8 = wxString(c).ToStdString(wxConvUTF8);
        // Without the cast to unsigned char a byte above 0x7F could turn negative and print as
        // eight digits. An e with an acute accent gives %C3%A9. A percent sign is encoded too, so
        // pages must come in unencoded: "%20" would become "%2520".
        for (const char b : sUtf8)
            out += wxString::Format("%%%02X", static_cast<unsigned>(static_cast<unsigned char>(b)));
    }
    return out;
}

bool HasControl(const wxString& s)
{
    for (const wxUniChar c : s)
        if (IsControl(c))
            return true;
    return false;
}

wxString Setting(const char* sName)
{
    wxString s = GetSettings().GetString("Settings", sName, "");
    return s.Trim(true).Trim(false);
}

}

bool IsBrowserAddress(const wxString& sAddress)
{
    const wxString sLower = sAddress.Lower();
    size_t n = 0;
    if (sLower.StartsWith("https://"))
        n = 8;
    else if (sLower.StartsWith("http://"))
        n = 7;
    else
        return false;
    if (sAddress.length() <= n || sAddress[n] == '/' || HasControl(sAddress) || sAddress.Find(' ') != wxNOT_FOUND ||
        sAddress.Find('\\') != wxNOT_FOUND)
        return false;
    return true;
}

wxString GetHelpSiteAddress()
{
    wxString s = Setting("Help Site Address");
    // A page name is appended to this address, so a query or anchor already in it would swallow
    // the page.
    if (s.empty() || !s.Lower().StartsWith("https://") || !IsBrowserAddress(s) || s.Find('?') != wxNOT_FOUND ||
        s.Find('#') != wxNOT_FOUND)
        return wxString();
    // Without the slash, "help" and "index.htm" would join as "helpindex.htm".
    if (!s.EndsWith("/"))
        s += "/";
    return s;
}

wxString GetDownloadPageAddress()
{
    const wxString s = Setting("Download Page Address");
    return IsBrowserAddress(s) ? s : wxString();
}

wxString GetPrivacyPolicyAddress()
{
    const wxString s = Setting("Privacy Policy Address");
    return IsBrowserAddress(s) ? s : wxString();
}

wxString GetNoHelpSiteText()
{
    return "Help pages open from the help site, whose address is not set: enter it as \"Help Site Address\" in the "
           "\"Settings\" section of Kelvane's settings file.";
}

HelpAddress MakeHelpAddress(const wxString& sPage, const wxString& sHelpSite, const wxString& sBuildDate)
{
    HelpAddress r;
    wxString sBody = sPage;
    wxString sAnchor;
    const int iHash = sBody.Find('#');
    if (iHash != wxNOT_FOUND)
    {
        sAnchor = sBody.Mid(static_cast<size_t>(iHash));
        sBody = sBody.Left(static_cast<size_t>(iHash));
    }
    if (sBody.Find("http") != wxNOT_FOUND)
    {
        if (!IsBrowserAddress(sBody))
        {
            r.sRefusal = "Refused to open \"" + sBody + "\": only http and https addresses open in the browser.";
            return r;
        }
        r.sAddress = sBody;
        return r;
    }
    // The whole page is tested, anchor included, since here the anchor ends up in the address.
    if (HasControl(sPage) || sPage.Find("..") != wxNOT_FOUND || sPage.Find('\\') != wxNOT_FOUND)
    {
        r.sRefusal = "Refused the help page \"" + sPage + "\": it does not name a page of the help site.";
        return r;
    }
    // A scheme ("name:" before any path, query or anchor) would leave the help site.
    const int iColon = sBody.Find(':');
    if (iColon != wxNOT_FOUND)
    {
        const wxString sBefore = sBody.Left(static_cast<size_t>(iColon));
        // "mailto:x" has nothing but a name before its colon and is refused; in "a/b:c" the slash
        // comes first, so the colon is part of the path and is encoded as %3A.
        if (sBefore.find_first_of("/?") == wxString::npos)
        {
            r.sRefusal = "Refused the help page \"" + sPage + "\": it names another address.";
            return r;
        }
    }
    // Tested after the page itself, so bNoHelpSite is set only for a page that passed the checks
    // above.
    if (sHelpSite.empty())
    {
        r.sRefusal = GetNoHelpSiteText();
        r.bNoHelpSite = true;
        return r;
    }
    wxString sPath = sBody;
    wxString sQuery;
    const int iQuestion = sBody.Find('?');
    if (iQuestion != wxNOT_FOUND)
    {
        sPath = sBody.Left(static_cast<size_t>(iQuestion));
        sQuery = sBody.Mid(static_cast<size_t>(iQuestion));
    }
    const bool bHasQuery = iQuestion > 0;
    // "a b.htm?x=1#top" becomes the site, "a%20b.htm?x=1&bd=", the date and "#top". The anchor
    // must come last, or the date would belong to it; its own "#" is skipped by Mid(1) and put
    // back unencoded.
    r.sAddress = sHelpSite + PercentEncode(sPath, "/") + PercentEncode(sQuery, "?&=") + (bHasQuery ? "&" : "?") +
                 "bd=" + sBuildDate + (sAnchor.empty() ? wxString() : "#" + PercentEncode(sAnchor.Mid(1), ""));
    return r;
}

wxString GetHelpSitePageAddress(const wxString& sPage)
{
    const wxString sSite = GetHelpSiteAddress();
    // With a site set, the result holds "http" and takes the whole-address branch of
    // MakeHelpAddress: no encoding, no build date, and a space in sPage gets it refused.
    return sSite.empty() ? sPage : sSite + sPage;
}

HelpAddress MakeHelpAddress(const wxString& sPage)
{
    return MakeHelpAddress(sPage, GetHelpSiteAddress(), GetBuildDateYYYYMMDD(false));
}
