#pragma once
// The file commands an update leaves in "K-FileCommands.txt" in the gear folder: one command a
// line, the word "delete" (any case), blanks, and a file pattern. The file comes from outside, so
// a pattern is a bare name ("*" and "?" allowed, no folder part, no ".."), it matches only regular
// files among the shipped gear names ("QPX-*.kqd", "_QPX-*.kqd"), and a matched file is moved to
// the day's backup folder rather than deleted: a user's own gear, snippets and preferences are
// never touched. Nothing named in the file is ever run. The file is consumed once read.
#include <wx/string.h>

constexpr const char* FILE_COMMANDS_NAME = "K-FileCommands.txt";

struct CFileCommandsResult
{
    int m_nMoved = 0;      // files moved to the backup folder
    wxString m_sLog;       // "DELETED per ...", "REFUSED per ..." lines, each ending in CR LF
    bool m_bFound = false; // there was a command file
};

// Whether a delete pattern may be used: a bare file pattern inside the gear folder.
bool IsSafeFileCommandPattern(const wxString& sPattern);
// Whether a file of the gear folder may be removed by a command: a shipped gear name.
bool IsFileCommandTarget(const wxString& sName);

// Runs the command file of the gear folder when there is one, then deletes it (a failure to
// delete it is reported, and the file is read again next time).
CFileCommandsResult ProcessFileCommands();
