#pragma once
// Every check in the program reports through these two functions.
#include <wx/string.h>

// How PostMsg shows a failed check.
enum PostMsgMode
{
    POSTMSG_ERROR = 0,          // a box is always shown
    POSTMSG_BETA = 1,           // a box prefixed "BETA NOTIFICATION: ", unless the report is informational
    POSTMSG_RECORD_ONLY = 2,    // no box (so is every other value)
};

// Returns true when the check failed (bCondition false), so callers write
//   if (PostMsg(__FILE__, __LINE__, "CClass::Method", p != nullptr, "p is null.", "p is null.", 1, "", true))
//       return;
bool PostMsg(const wxString& sSourceFile, int iLine, const wxString& sFunction, bool bCondition,
             const wxString& sPostMsg, const wxString& sUserMsg, int iMode, const wxString& sErrorNum,
             bool bSupportNote);

// Records and posts one report; *pbInformational (when given) tells whether it was informational.
void PostAssertion(const wxString& sSourceFile, int iLine, const wxString& sText, bool* pbInformational = nullptr);

// Rewrites the launch notice to its posted form; true when the text was one.
bool StripInformationalPrefix(wxString& sText);

// The document sets the report counter back to 0 whenever it is created or opened.
void ResetAssertionCount();
int GetAssertionCount();

// At most this many reports are posted between two resets; the last one says so.
constexpr int MAX_POSTED_ASSERTIONS = 15;

// The 15-field CSV record posted for a report:
//   customer,v<version>,Release,Beta,<YYYY-MM-DD>,<source file>,<line>,"<text>",,,,,,,
// with the text's double quotes doubled and its "#" removed.
wxString BuildAssertionRecord(const wxString& sSourceFile, int iLine, const wxString& sText);
