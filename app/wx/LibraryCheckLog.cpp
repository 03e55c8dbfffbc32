/*
 * Turns a failed wxWidgets check into one line of text, written to standard error and, when
 * enabled, to the debug log.
 */
#include "app/wx/LibraryCheckLog.h"

#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"

#include <cstdio>

wxString DescribeFailedLibraryCheck(const wxString& sFile, int iLine, const wxString& sFunction,
                                    const wxString& sCondition, const wxString& sMessage)
{
    // For example: "wxWidgets check failed in Foo (a.cpp:12): n > 0 - bad n"; without a message
    // the line ends after the condition.
    wxString s = wxString::Format("wxWidgets check failed in %s (%s:%d): %s", sFunction, sFile, iLine, sCondition);
    if (!sMessage.empty())
        s += " - " + sMessage;
    return s;
}

void LogFailedLibraryCheck(const wxString& sFile, int iLine, const wxString& sFunction, const wxString& sCondition,
                           const wxString& sMessage)
{
    // Writing the log may run into a check of its own.
    static bool s_bWriting = false;
    if (s_bWriting)
        return;
    // Set until both writes are done, so a nested check returns above instead of recursing.
    s_bWriting = true;
    const wxString sLine = DescribeFailedLibraryCheck(sFile, iLine, sFunction, sCondition, sMessage);
    std::fprintf(stderr, "%s\n", static_cast<const char*>(sLine.utf8_str()));
    CDebugLog& log = GetDebugLog();
    if (log.IsEnabled())
        log.WriteLine(sFile, sFunction, iLine, sLine);
    s_bWriting = false;
}
