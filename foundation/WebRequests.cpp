/*
 * Runs web reads on one worker thread and hands their outcomes to the callers' callbacks. Start
 * files the callback under a new id and queues the request; Run drives the requests together
 * through a libcurl multi handle and puts the ended ones into m_finished; Notify then has the
 * application's event loop call DeliverFinished, which runs the callback. The mutex guards the
 * lists, the stop flag and the handle pointer, while the running requests belong to the worker
 * alone.
 */
#include "foundation/WebRequests.h"

#include "foundation/CurlHandles.h"
#include "foundation/WebTransfer.h"

#include <wx/app.h>

#include <algorithm>
#include <chrono>
#include <memory>

// Must keep its address while it runs, as libcurl holds pointers to it and to its transfer; moving
// the unique_ptr in Run's list leaves it in place.
struct CWebRequests::Request
{
    std::uint64_t id = 0;
    wxString sURL;
    CWebReadLimits limits;
    CurlHandle curl;
    CWebTransfer transfer;
};

CWebRequests& CWebRequests::Get()
{
    static CWebRequests requests;
    return requests;
}

CWebRequests::~CWebRequests() { Shutdown(); }

std::uint64_t CWebRequests::Start(const wxString& sURL, const CWebReadLimits& limits, Done fnDone)
{
    InitCurlOnce();
    auto pRequest = std::make_unique<Request>();
    pRequest->sURL = sURL;
    pRequest->limits = limits;
    std::uint64_t id = 0;
    const bool bAllowed = CZVInternet::IsAllowedAddress(sURL);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        id = m_nextId++;
        pRequest->id = id;
        m_callers.emplace_back(id, std::move(fnDone));
        // The queue owns its raw pointers until Run takes them over or Shutdown deletes them. A
        // refused address is reported through m_finished too, so its callback does not run inside
        // Start.
        if (bAllowed)
            m_queued.push_back(pRequest.release());
        else
            m_finished.push_back({id, {false, wxString(), "The address is not one Kelvane may read."}});
    }
    if (bAllowed)
    {
        EnsureWorker();
        WakeWorker();
    }
    else
        Notify();
    return id;
}

void CWebRequests::Cancel(std::uint64_t id)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        std::erase_if(m_callers, [id](const auto& c) { return c.first == id; });
        std::erase_if(m_finished, [id](const Finished& f) { return f.id == id; });
        // A running request belongs to the worker, so it is only marked here. Should it finish
        // first, DeliverFinished finds no callback and drops the outcome.
        m_cancelled.push_back(id);
    }
    WakeWorker();
}

void CWebRequests::EnsureWorker()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_worker.joinable())
        return;
    // Cleared before the thread exists, as Run leaves at once when it sees the flag still set by
    // an earlier Shutdown.
    m_bStop = false;
    m_pMulti = curl_multi_init();
    m_worker = std::thread([this] { Run(); });
}

void CWebRequests::WakeWorker()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pMulti)
        curl_multi_wakeup(static_cast<CURLM*>(m_pMulti));
}

void CWebRequests::Shutdown()
{
    std::thread worker;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_bStop = true;
        if (m_pMulti)
            curl_multi_wakeup(static_cast<CURLM*>(m_pMulti));
        // Taken out under the lock but joined without it: Run needs the mutex to see the stop
        // flag, so joining while holding it would deadlock.
        worker.swap(m_worker);
    }
    if (worker.joinable())
        worker.join();
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_pMulti)
        curl_multi_cleanup(static_cast<CURLM*>(m_pMulti));
    m_pMulti = nullptr;
    for (Request* p : m_queued)
        delete p;
    m_queued.clear();
    m_cancelled.clear();
    m_finished.clear();
    m_callers.clear();
}

void CWebRequests::Run()
{
    CURLM* multi = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        multi = static_cast<CURLM*>(m_pMulti);
    }
    std::vector<std::unique_ptr<Request>> running;
    for (;;)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_bStop)
                break;
            while (!m_queued.empty())
            {
                std::unique_ptr<Request> p(m_queued.front());
                m_queued.pop_front();
                p->curl.reset(curl_easy_init());
                if (!p->curl)
                {
                    m_finished.push_back({p->id, {false, wxString(), "The transfer could not be set up."}});
                    continue;
                }
                PrepareWebTransfer(p->curl.get(), p->sURL, p->limits, p->transfer);
                curl_easy_setopt(p->curl.get(), CURLOPT_PRIVATE, p.get());
                curl_multi_add_handle(multi, p->curl.get());
                running.push_back(std::move(p));
            }
            // Comes after the queue is emptied, so a request cancelled before the worker picked it
            // up is already in running and is found.
            for (const std::uint64_t id : m_cancelled)
                std::erase_if(running, [&](const std::unique_ptr<Request>& p) {
                    if (p->id != id)
                        return false;
                    curl_multi_remove_handle(multi, p->curl.get());
                    return true;
                });
            m_cancelled.clear();
        }
        int nRunning = 0;
        curl_multi_perform(multi, &nRunning);
        bool bEnded = false;
        int nLeft = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &nLeft))
        {
            if (msg->msg != CURLMSG_DONE)
                continue;
            Request* pDone = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &pDone);
            // Read before the handle is removed, because removal makes msg invalid.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(multi, msg->easy_handle);
            const auto it = std::find_if(running.begin(), running.end(),
                                         [&](const std::unique_ptr<Request>& p) { return p.get() == pDone; });
            if (it == running.end())
                continue;
            CWebOutcome outcome;
            outcome.bOk = code == CURLE_OK;
            outcome.sAnswer = CZVInternet::DecodeAnswer((*it)->transfer.bytes);
            if (!outcome.bOk)
                outcome.sError = DescribeWebFailure(code, (*it)->transfer, (*it)->limits);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_finished.push_back({(*it)->id, std::move(outcome)});
            }
            running.erase(it);
            bEnded = true;
        }
        if (bEnded)
            Notify();
        // Waits for network activity, at most a second. A wakeup sent since the lists were read
        // ends the wait at once, so a new request is not held up.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Handles must leave the multi handle before running frees them and before Shutdown cleans it
    // up.
    for (const auto& p : running)
        curl_multi_remove_handle(multi, p->curl.get());
}

void CWebRequests::Notify()
{
    m_arrived.notify_all();
    // CallAfter queues an event, which is safe from any thread.
    if (wxAppConsole* pApp = wxAppConsole::GetInstance())
        pApp->CallAfter([] { CWebRequests::Get().DeliverFinished(); });
}

// Takes one outcome per round and locks anew, so a callback that cancels a later read still stops
// its delivery. The callback is removed before it runs, so it runs once at most.
void CWebRequests::DeliverFinished()
{
    for (;;)
    {
        Done fnDone;
        CWebOutcome outcome;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (m_finished.empty())
                return;
            Finished f = std::move(m_finished.front());
            m_finished.pop_front();
            const auto it = std::find_if(m_callers.begin(), m_callers.end(),
                                         [&](const auto& c) { return c.first == f.id; });
            if (it == m_callers.end())
                continue;
            fnDone = std::move(it->second);
            m_callers.erase(it);
            outcome = std::move(f.outcome);
        }
        // The caller may start or cancel reads from here: no lock is held.
        if (fnDone)
            fnDone(outcome);
    }
}

bool CWebRequests::WaitForAll(long iTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(iTimeoutMs);
    for (;;)
    {
        DeliverFinished();
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_callers.empty())
            return true;
        // Checked under the lock, so an outcome that arrived after DeliverFinished returned is not
        // slept through; one that comes as the time runs out still gets another round.
        if (m_finished.empty() && m_arrived.wait_until(lock, deadline) == std::cv_status::timeout &&
            m_finished.empty())
            return m_callers.empty();
    }
}

// Includes reads that have finished but are not delivered; a read stops counting just before its
// callback runs.
std::size_t CWebRequests::GetOutstandingCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_callers.size();
}
