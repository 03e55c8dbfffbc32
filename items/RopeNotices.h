#pragma once
// Notices for the user that arise while ropes are looked up or recomputed, which happens inside
// painting, drag steps and the force calculation's loops, where no box may be raised. They are
// noted here and shown once each, afterwards, by the code that ends the paint or the edit.
#include <wx/string.h>

// Notes a notice with its message-box style; the same text is kept only once until shown.
void NoteRopeNotice(const wxString& sText, unsigned uStyle);
// Notes a notice that is shown at most once while the program runs, however often it arises.
void NoteRopeNoticeOnce(const wxString& sText, unsigned uStyle);
// Shows every noted notice once in a message box and forgets them; the number shown.
int ShowPendingRopeNotices();
// The number of notices waiting.
int CountPendingRopeNotices();
// Forgets the notices waiting and those already noted once, as at the program's start (tests).
void ResetRopeNotices();
