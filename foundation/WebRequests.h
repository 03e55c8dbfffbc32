#pragma once
// Web reads that never hold the window's thread: one worker thread runs every transfer through
// libcurl's multi interface, and each outcome is handed to its caller back on the window's thread
// (through the application's event queue) when the transfer ends. Ending the program ends every
// transfer at once. With no application object (tools, core tests) outcomes wait for
// DeliverFinished.
#include "foundation/WebReader.h"

#include <wx/string.h>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

struct CWebOutcome
{
    bool bOk = false;
    wxString sAnswer;   // decoded as CZVInternet::Open decodes it; what was read before a failure
    wxString sError;    // why the read failed, in the words users are shown
};

class CWebRequests
{
public:
    using Done = std::function<void(const CWebOutcome&)>;

    static CWebRequests& Get();
    ~CWebRequests();

    // Starts reading the address; fnDone gets the outcome on the delivering thread, unless the read
    // is cancelled first. An address CZVInternet refuses ends at once, as a failure delivered the
    // same way. The id of the read.
    std::uint64_t Start(const wxString& sURL, const CWebReadLimits& limits, Done fnDone);
    // The read ends now and its outcome is never delivered.
    void Cancel(std::uint64_t id);
    // Ends every transfer and the worker; nothing is delivered after it. Reads may start again.
    void Shutdown();

    // Hands every outcome that has arrived to its caller, on the calling thread.
    void DeliverFinished();
    // Delivers outcomes as they arrive until none is outstanding or iTimeoutMs has passed; true
    // when none is left. For tools and tests, which have no event queue.
    bool WaitForAll(long iTimeoutMs);
    // Reads started whose outcome has not been delivered or cancelled.
    std::size_t GetOutstandingCount() const;

private:
    CWebRequests() = default;
    struct Request;
    struct Finished
    {
        std::uint64_t id;
        CWebOutcome outcome;
    };
    void Run();
    void WakeWorker();
    void EnsureWorker();
    void Notify();

    mutable std::mutex m_mutex;
    std::condition_variable m_arrived;
    std::thread m_worker;
    void* m_pMulti = nullptr;   // CURLM*, owned by the worker while it runs
    bool m_bStop = false;
    std::uint64_t m_nextId = 1;
    std::deque<Request*> m_queued;   // waiting for the worker
    std::vector<std::uint64_t> m_cancelled;
    std::deque<Finished> m_finished;
    std::vector<std::pair<std::uint64_t, Done>> m_callers;
};
