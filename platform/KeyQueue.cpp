#include "platform/KeyQueue.h"

#include "platform/MessageFacade.h"

#include <algorithm>
#include <deque>

namespace {

std::deque<KvKeyMessage>& Queue()
{
    static std::deque<KvKeyMessage> queue;
    return queue;
}

}

void KvQueueKeyMessage(const KvKeyMessage& msg) { Queue().push_back(msg); }

bool KvTakeTypedCharacters()
{
    auto& q = Queue();
    const bool bOther =
        std::any_of(q.begin(), q.end(), [](const KvKeyMessage& m) { return m.bCharacter && m.cChar != L' '; });
    q.erase(std::remove_if(q.begin(), q.end(), [](const KvKeyMessage& m) { return m.bCharacter; }), q.end());
    return bOther;
}

std::vector<KvKeyMessage> KvTakeHeldKeyMessages()
{
    std::vector<KvKeyMessage> v(Queue().begin(), Queue().end());
    Queue().clear();
    return v;
}

int KvCountQueuedKeyMessages() { return static_cast<int>(Queue().size()); }

bool KvGetCancelOnKeypress(const wxString& sQuestion)
{
    if (!KvTakeTypedCharacters())
        return false;
    return KvMessageBox(sQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
