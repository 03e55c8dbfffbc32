/*
 * Key messages wait in one process-wide queue, and typed characters among them decide whether a
 * running operation asks its cancel question. Draining the characters or counting the queue first
 * runs the installed pump, while taking the held messages empties the queue as it stands. Nothing
 * here locks, so the calls belong on one thread.
 */
#include "platform/KeyQueue.h"

#include "platform/MessageFacade.h"

#include <algorithm>
#include <chrono>
#include <deque>

namespace {

KvKeyPump g_pfnPump = nullptr;
KvCancelQuestion g_pfnAsk = nullptr;
constexpr auto kPumpInterval = std::chrono::milliseconds(30);

// Lets waiting keys in, not more often than kPumpInterval: the solver looks after every step.
void Pump()
{
    if (!g_pfnPump)
        return;
    // A default time_point stands for "not pumped yet", so the first call gets through whatever
    // the clock reads.
    static std::chrono::steady_clock::time_point last;
    const auto now = std::chrono::steady_clock::now();
    if (last != std::chrono::steady_clock::time_point() && now - last < kPumpInterval)
        return;
    // Stamped before the pump runs, so a pump that leads back here within the interval returns at
    // once.
    last = now;
    g_pfnPump();
}

std::deque<KvKeyMessage>& Queue()
{
    static std::deque<KvKeyMessage> queue;
    return queue;
}

}

void KvQueueKeyMessage(const KvKeyMessage& msg) { Queue().push_back(msg); }

bool KvTakeTypedCharacters()
{
    Pump();
    auto& q = Queue();
    // Must look before the erase below, which removes the spaces as well.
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

int KvCountQueuedKeyMessages()
{
    Pump();
    return static_cast<int>(Queue().size());
}

void KvSetKeyPump(KvKeyPump pfnPump) { g_pfnPump = pfnPump; }

void KvSetCancelQuestion(KvCancelQuestion pfnAsk) { g_pfnAsk = pfnAsk; }

bool KvGetCancelOnKeypress(const wxString& sQuestion)
{
    if (g_pfnAsk)
        return g_pfnAsk(sQuestion);
    if (!KvTakeTypedCharacters())
        return false;
    return KvMessageBox(sQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}
