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
