#pragma once
// What a release build of the program does with a failed check of wxWidgets: wx would show its
// own box, which asks the user about the library's internals and offers to stop the program.
// The program writes the check to the debug log and to standard error instead and goes on, as
// wx itself does once the box is closed. Debug builds keep wx's box, and the tests install
// handlers of their own that fail the test.
#include <wx/string.h>

// A wx assert handler (wxSetAssertHandler): the check as one line on standard error and in the
// debug log when it is on. A check that fails while one is being written is dropped.
void LogFailedLibraryCheck(const wxString& sFile, int iLine, const wxString& sFunction, const wxString& sCondition,
                           const wxString& sMessage);

// The line written for a failed check.
wxString DescribeFailedLibraryCheck(const wxString& sFile, int iLine, const wxString& sFunction,
                                    const wxString& sCondition, const wxString& sMessage);
