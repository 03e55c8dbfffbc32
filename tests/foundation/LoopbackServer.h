#pragma once
// A tiny HTTP server on 127.0.0.1 for tests of web reads: one thread, one request per
// connection, answers from a handler. It stops when destroyed, and by itself after a while.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvtest {

class CLoopbackServer
{
public:
    struct Reply
    {
        std::string raw;    // the whole answer, status line and headers included
        int delayMs = 0;    // waited before answering (cut short when the server stops)
        // A body made while it is sent, after raw: this many bytes of fill in blocks of
        // streamBlock, with streamDelayMs before each block (so large or slow bodies cost no memory).
        std::uint64_t streamBytes = 0;
        char fill = 'k';
        std::size_t streamBlock = 65536;
        int streamDelayMs = 0;
    };
    using Handler = std::function<Reply(const std::string& target)>;

    explicit CLoopbackServer(Handler handler);
    ~CLoopbackServer();
    CLoopbackServer(const CLoopbackServer&) = delete;
    CLoopbackServer& operator=(const CLoopbackServer&) = delete;

    // "http://127.0.0.1:<port>"
    std::string Base() const;
    // The request targets received so far ("/path?query").
    std::vector<std::string> Targets() const;

    static std::string Http(int status, const std::string& body, bool bWithLength = true);
    // The status line and headers of an answer announcing the length (none when negative).
    static std::string HttpHead(int status, long long length);
    // An answer whose body of streamBytes is made while it is sent; announced as announcedLength.
    static Reply Streamed(std::uint64_t streamBytes, long long announcedLength, int streamDelayMs = 0,
                          std::size_t streamBlock = 65536);

private:
    void Run();
    void Serve(int fd);

    Handler m_handler;
    int m_listenFd = -1;
    int m_port = 0;
    std::atomic<bool> m_bStop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_targets;
    std::thread m_thread;
};

// Decodes %XX escapes (and nothing else).
std::string PercentDecode(const std::string& s);

// An answer value of the web service: <span id="key">value</span>.
std::string Span(const std::string& key, const std::string& value);
// The SHA-256 (lower-case hex) of n bytes of c, as the server streams a fill body.
std::string ShaOfFill(std::uint64_t n, char c);

}
