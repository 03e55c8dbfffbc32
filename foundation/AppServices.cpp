/*
 * Keeps the process-wide customer number and debug log, and turns the web service setting into
 * request addresses. The setting is read again for each address, so a change takes effect at the
 * next request. An empty address is the sign that nothing can be sent, and callers have to check
 * for it.
 */
#include "foundation/AppServices.h"

#include "foundation/BuildDate.h"
#include "foundation/DebugLog.h"
#include "foundation/Helpers.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

namespace {
int g_iCustomerNumber = -1;

// Allows what a host name, a port or a bracketed IPv6 address needs. Leaving out '/', '@', '?' and
// spaces is what rejects paths, credentials and queries.
bool IsHostCharacter(wxUniChar c)
{
    const auto v = c.GetValue();
    return (v >= 'a' && v <= 'z') || (v >= 'A' && v <= 'Z') || (v >= '0' && v <= '9') || v == '.' || v == '-' ||
           v == ':' || v == '[' || v == ']';
}
}

int ShowErrorBox(const wxString& sText, const wxString& sTitle)
{
    return KvMessageBox(sText, MB_OK | MB_ICONERROR, sTitle);
}

CDebugLog& GetDebugLog()
{
    // Built on the first call, so it can be used however early that comes.
    static CDebugLog log;
    return log;
}

void StartDebugLog()
{
    CDebugLog& log = GetDebugLog();
    // The file has to be named before the launch line is written, so that the line lands in it.
    log.SetFile(GetGearFolder() + "/debug.log");
    log.WriteLine(wxString::Format("Launched Kelvane version %s. Built %s @ %s.", GetAppVersionText(),
                                   GetProgramRevisionString(), GetBuildTimeText()));
}

wxString GetAppName() { return "Kelvane"; }

wxString GetAppVersionText() { return KELVANE_VERSION; }

int GetCustomerNumber() { return g_iCustomerNumber; }

void SetCustomerNumber(int iCustomerNumber) { g_iCustomerNumber = iCustomerNumber; }

wxString GetWebServiceHost()
{
    wxString sHost = GetSettings().GetString("Settings", "Web Service Host", "");
    return sHost.Trim(true).Trim(false);
}

wxString BuildWebServiceAddress(const wxString& sPathAndQuery)
{
    wxString sBase = GetWebServiceHost();
    if (sBase.empty())
        return wxString();
    size_t nSchemeEnd = 0;
    if (sBase.Lower().StartsWith("https://"))
        nSchemeEnd = 8;
    else if (sBase.Lower().StartsWith("http://"))
        nSchemeEnd = 7;   // the reader takes plain http only for the loopback address
    else
    {
        sBase = "https://" + sBase;
        nSchemeEnd = 8;
    }
    while (sBase.length() > nSchemeEnd && sBase.EndsWith("/"))
        sBase.RemoveLast();
    const wxString sAuthority = sBase.substr(nSchemeEnd);
    // The setting comes from outside: anything but a bare host and port (a path, user
    // credentials, spaces) makes it unusable rather than changing where reports go.
    if (sAuthority.empty())
        return wxString();
    for (const wxUniChar c : sAuthority)
        if (!IsHostCharacter(c))
            return wxString();
    return sBase + sPathAndQuery;
}
