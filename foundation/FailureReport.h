#pragma once
// Every check in the program reports through these two functions.
#include "foundation/Here.h"

#include <wx/string.h>

#include <cstddef>
#include <type_traits>

// A text handed to a check: a literal, a wxString, or a function that builds it. Checks pass far
// more often than they fail, so a text is only made into a wxString when a report is raised; a
// caller whose text needs formatting passes the formatting as a lambda:
//   PostMsg(i >= 0, [&] { return wxString::Format("Bad index (%d)", i); }, ...)
// It only points at what it was made from, so it lives as a parameter, never stored.
class CReportText
{
public:
    CReportText(const char* pszText) : m_pSource(pszText), m_pfnMake(&FromChars) {}
    CReportText(const wxString& sText) : m_pSource(&sText), m_pfnMake(&FromString) {}
    template <typename F>
        requires(std::is_invocable_r_v<wxString, const F&> && !std::is_convertible_v<const F&, wxString> &&
                 !std::is_convertible_v<const F&, const char*>)
    CReportText(const F& build) : m_pSource(&build), m_pfnMake(&FromBuilder<F>)
    {
    }
    CReportText(const CReportText&) = delete;
    CReportText& operator=(const CReportText&) = delete;

    wxString Get() const { return m_pfnMake(m_pSource); }

private:
    static wxString FromChars(const void* p) { return p ? wxString(static_cast<const char*>(p)) : wxString(); }
    static wxString FromString(const void* p) { return *static_cast<const wxString*>(p); }
    template <typename F>
    static wxString FromBuilder(const void* p)
    {
        return (*static_cast<const F*>(p))();
    }

    const void* m_pSource;
    wxString (*m_pfnMake)(const void*);
};

// How PostMsg shows a failed check.
enum PostMsgMode
{
    POSTMSG_ERROR = 0,          // a box is always shown
    POSTMSG_BETA = 1,           // a box prefixed "BETA NOTIFICATION: ", unless the report is informational
    POSTMSG_RECORD_ONLY = 2,    // no box (so is every other value)
};

// Returns true when the check failed (bCondition false), so callers write
//   if (PostMsg(p != nullptr, "p is null.", "p is null.", 1, "", true))
//       return;
// The report names the file, line and function of the call (see Here.h); a helper that checks
// for its caller passes the caller's CHere on. The texts are read only when the check fails; a
// passing check costs a test and nothing more.
bool PostFailedCheck(const CReportText& sSourceFile, int iLine, const CReportText& sFunction,
                     const CReportText& sPostMsg, const CReportText& sUserMsg, int iMode, const CReportText& sErrorNum,
                     bool bSupportNote);
bool PostFailedCheck(const CHere& here, const CReportText& sPostMsg, const CReportText& sUserMsg, int iMode,
                     const CReportText& sErrorNum, bool bSupportNote);

inline bool PostMsg(bool bCondition, const CReportText& sPostMsg, const CReportText& sUserMsg, int iMode,
                    const CReportText& sErrorNum, bool bSupportNote, const CHere& here = CHere())
{
    return !bCondition && PostFailedCheck(here, sPostMsg, sUserMsg, iMode, sErrorNum, bSupportNote);
}

// The launch notice: a record-only report that the web service counts as an informational
// "Launched" one. The function it names is part of that record, not the place it is sent from.
void PostLaunchNotice(const CHere& here = CHere());

// Reports "Warning: Cursor count is ..." when the wait-cursor count differs from iNoted, the
// count a long operation noted before it showed the wait cursor; the report names the operation
// that calls it.
void ConfirmWaitCursorCount(int iNoted, const CHere& here = CHere());

// Records and posts one report from the place of the call; a lighter check than PostMsg:
//   PostAssertion("ASSERT() failed.");
// Past the limit of reports (below) a report changes nothing, so no text is built for it then.
void PostAssertion(const CReportText& sText, const CHere& here = CHere());
// The recording half with its place given: *pbInformational (when given) tells whether the
// report was informational.
void PostAssertion(const wxString& sSourceFile, int iLine, const wxString& sText, bool* pbInformational = nullptr);

// Rewrites the launch notice to its posted form; true when the text was one.
bool StripInformationalPrefix(wxString& sText);

// Whether a post of a report failed in this run: for a minute after a failure no report is sent.
// Tests reset it.
bool HasReportPostFailed();
void ResetReportPostFailure();

// The document sets the report counter back to 0 whenever it is created or opened.
void ResetAssertionCount();
int GetAssertionCount();

// At most this many reports are posted between two resets; the last one says so.
constexpr int MAX_POSTED_ASSERTIONS = 15;

// The 15-field CSV record posted for a report:
//   customer,v<version>,Release,Beta,<YYYY-MM-DD>,<source file>,<line>,"<text>",,,,,,,
// with the text's double quotes doubled and its "#" removed.
wxString BuildAssertionRecord(const wxString& sSourceFile, int iLine, const wxString& sText);
