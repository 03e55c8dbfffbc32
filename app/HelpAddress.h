#pragma once
// Help addresses: a page name joined to the help site's address with the build date, or a whole
// address, each checked before anything is handed to the browser. And the web service's other
// addresses, which are settings that are empty until the user sets them.
#include <wx/string.h>

// The settings, in the "Settings" section; empty by default.
wxString GetHelpSiteAddress();        // "Help Site Address": https, ending in "/"; empty when unset or unusable
wxString GetDownloadPageAddress();    // "Download Page Address"
wxString GetPrivacyPolicyAddress();   // "Privacy Policy Address"

struct HelpAddress
{
    wxString sAddress;   // what to open; empty when refused
    wxString sRefusal;   // why not, for the report
    bool bNoHelpSite = false;   // refused only because no help site is set: the user's to mend
};

// The address of a help page: a whole http or https address (recognised by "http" in it) without
// its anchor; otherwise sHelpSite, the page percent-encoded, "?" (or "&" when the page holds a
// query), "bd=" and the eight-digit build date, then the anchor. A page holding a scheme, "..", a
// backslash or a control character is refused, and so is any whole address that is not http or
// https; an empty sHelpSite refuses every page name.
HelpAddress MakeHelpAddress(const wxString& sPage, const wxString& sHelpSite, const wxString& sBuildDate);
// The same on the help site the settings name, with this build's date: the one address builder
// of every help page the program opens.
HelpAddress MakeHelpAddress(const wxString& sPage);

// A page of the help site as a whole address, which Help opens as it stands (the help site's
// address followed by the page); the page name alone while no help site is set, so that Help
// says what is missing.
wxString GetHelpSitePageAddress(const wxString& sPage);

// Whether an address may go to the browser: http or https with a host and nothing unprintable.
bool IsBrowserAddress(const wxString& sAddress);

// The sentence Help shows when no help site is set.
wxString GetNoHelpSiteText();
