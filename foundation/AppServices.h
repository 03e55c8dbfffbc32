#pragma once
// What the application shell offers every subsystem: the error box, the debug log, the program's
// name, version and customer number, and the address of the maker's web service.
#include <wx/string.h>

class CDebugLog;

// Shows the text in a box with the error icon and an OK button.
int ShowErrorBox(const wxString& sText, const wxString& sTitle);

// The program's one debug log, for its whole life.
CDebugLog& GetDebugLog();
// Names the log "debug.log" in the gear folder (which empties it) and writes the launch line.
void StartDebugLog();

wxString GetAppName();
// The version as the About box and the update check show it, such as "13.1".
wxString GetAppVersionText();

// -1 until the program learns its customer number.
int GetCustomerNumber();
void SetCustomerNumber(int iCustomerNumber);

// The web service's host from the setting "Web Service Host" ("host", "host:port", or a base
// address "https://host[:port]"); empty by default, and with no host nothing is ever sent.
wxString GetWebServiceHost();
// The full address of a request ("/redirect?task=..."), or empty when no usable host is set.
wxString BuildWebServiceAddress(const wxString& sPathAndQuery);
