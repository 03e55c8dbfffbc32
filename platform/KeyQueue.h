#pragma once
// Keys typed while a long operation keeps the user-interface thread busy. The window layer puts
// every key message it receives meanwhile here; the operation looks only at typed characters to
// decide whether to ask its cancel question and holds every other key back, so that no command
// bound to a key edits the document while the operation runs. The window layer replays what is
// held once the operation is over.
#include <wx/string.h>

#include <vector>

struct KvKeyMessage
{
    bool bCharacter = false;   // a typed character (as opposed to a key going down or up)
    wchar_t cChar = 0;         // the character, for typed characters
    int iKeyCode = 0;          // the key, for other key messages
};

// Adds a key message to the end of the queue.
void KvQueueKeyMessage(const KvKeyMessage& msg);
// Takes every typed character out of the queue, leaving the other messages in their order; true
// when one of them was not a space.
bool KvTakeTypedCharacters();
// Takes out and returns everything still queued, in order.
std::vector<KvKeyMessage> KvTakeHeldKeyMessages();
int KvCountQueuedKeyMessages();

// Drains the typed characters; when one of them was not a space, asks the question (Yes, No)
// through the message facade. True when the question was asked and answered Yes.
bool KvGetCancelOnKeypress(const wxString& sQuestion);

// --- The window layer's hooks ---
// Lets key messages waiting in the window system reach the queue (the window layer's event
// filter puts them there); called before the queue is looked at, at most every few milliseconds.
// Unset (tools, tests) the queue holds only what was put in it.
using KvKeyPump = void (*)();
void KvSetKeyPump(KvKeyPump pfnPump);
// Asks the cancel question in place of the plain one, so that the program can repaint and mark
// the document after the answer; null restores the plain question.
using KvCancelQuestion = bool (*)(const wxString& sQuestion);
void KvSetCancelQuestion(KvCancelQuestion pfnAsk);
