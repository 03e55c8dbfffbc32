/*
 * Runs a small HTTP server on the local machine for tests. The constructor opens the port and
 * starts one thread, which accepts connections in Run and answers them one at a time in Serve.
 * Serve notes the requested target, asks the handler for a Reply and sends its raw bytes, followed
 * by a generated stream if one is wanted. The target list is shared with the test's thread under a
 * mutex, and the waiting loops watch m_bStop so that the destructor can join soon.
 */
#include "LoopbackServer.h"

#include <glib.h>

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace kvtest {

namespace {
// After this time no further connections are accepted, even if the server is never destroyed.
const auto kLifetime = std::chrono::seconds(30);
const int kPollMs = 20;
const size_t kMaxRequestBytes = 64 * 1024;
}

CLoopbackServer::CLoopbackServer(Handler handler) : m_handler(std::move(handler))
{
    m_listenFd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one; getsockname reads back which it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (m_listenFd < 0 || ::bind(m_listenFd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(m_listenFd, 8) != 0 || ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
        throw std::runtime_error("cannot listen on 127.0.0.1");
    m_port = ntohs(addr.sin_port);
    // Started last, since Run needs the listening socket. Clients can connect as soon as the
    // constructor returns, because the socket is already listening.
    m_thread = std::thread([this] { Run(); });
}

CLoopbackServer::~CLoopbackServer()
{
    m_bStop = true;
    // The thread must have ended before the socket it polls is closed.
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
}

std::string CLoopbackServer::Base() const { return "http://127.0.0.1:" + std::to_string(m_port); }

std::vector<std::string> CLoopbackServer::Targets() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_targets;
}

std::string CLoopbackServer::Http(int status, const std::string& body, bool bWithLength)
{
    std::string s = "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") + "\r\n";
    s += "Content-Type: text/html\r\nConnection: close\r\n";
    // Without a length, the client can tell the end of the body only by the connection closing.
    if (bWithLength)
        s += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    return s + "\r\n" + body;
}

std::string CLoopbackServer::HttpHead(int status, long long length)
{
    std::string s = "HTTP/1.1 " + std::to_string(status) + (status < 400 ? " OK" : " Error") + "\r\n";
    s += "Content-Type: application/octet-stream\r\nConnection: close\r\n";
    // A negative length leaves the header out.
    if (length >= 0)
        s += "Content-Length: " + std::to_string(length) + "\r\n";
    return s + "\r\n";
}

CLoopbackServer::Reply CLoopbackServer::Streamed(std::uint64_t streamBytes, long long announcedLength,
                                                 int streamDelayMs, std::size_t streamBlock)
{
    Reply r;
    // The announced length is independent of streamBytes, so a test can promise more or less than
    // is sent.
    r.raw = HttpHead(200, announcedLength);
    r.streamBytes = streamBytes;
    r.streamDelayMs = streamDelayMs;
    r.streamBlock = streamBlock;
    return r;
}

void CLoopbackServer::Run()
{
    const auto deadline = std::chrono::steady_clock::now() + kLifetime;
    while (!m_bStop && std::chrono::steady_clock::now() < deadline)
    {
        pollfd p{m_listenFd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        Serve(fd);
        ::close(fd);
    }
}

void CLoopbackServer::Serve(int fd)
{
    std::string request;
    // A client that sends nothing would otherwise hold up the only serving thread.
    const auto readDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < kMaxRequestBytes && !m_bStop &&
           std::chrono::steady_clock::now() < readDeadline)
    {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, kPollMs) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        request.append(buf, static_cast<size_t>(n));
    }
    // "GET <target> HTTP/1.1"
    const size_t first = request.find(' ');
    // Without two spaces in the request the target is empty, and it is still recorded and passed
    // to the handler.
    const size_t second = first == std::string::npos ? first : request.find(' ', first + 1);
    const std::string target =
        second == std::string::npos ? std::string() : request.substr(first + 1, second - first - 1);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_targets.push_back(target);
    }
    // Called on the server's thread after the lock is released, so a handler may call Targets()
    // without a deadlock.
    const Reply reply = m_handler(target);
    const auto answerAt = std::chrono::steady_clock::now() + std::chrono::milliseconds(reply.delayMs);
    // Sleeps in short steps so that a long delay does not hold up the destructor.
    while (!m_bStop && std::chrono::steady_clock::now() < answerAt)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    size_t sent = 0;
    while (!m_bStop && sent < reply.raw.size())
    {
        // MSG_NOSIGNAL turns a client that has hung up into an error result instead of a SIGPIPE,
        // which would end the test program.
        const ssize_t n = ::send(fd, reply.raw.data() + sent, reply.raw.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += static_cast<size_t>(n);
    }
    if (reply.streamBytes > 0)
    {
        // At least one byte, because an empty block would never reduce what is left and the loop
        // would not end.
        const std::string block(std::max<size_t>(1, reply.streamBlock), reply.fill);
        std::uint64_t left = reply.streamBytes;
        while (!m_bStop && left > 0)
        {
            if (reply.streamDelayMs > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(reply.streamDelayMs));
            // The last block may be shorter: 10 bytes in blocks of 4 go out as 4, 4 and 2.
            const size_t n = static_cast<size_t>(std::min<std::uint64_t>(left, block.size()));
            size_t done = 0;
            while (done < n)
            {
                const ssize_t w = ::send(fd, block.data() + done, n - done, MSG_NOSIGNAL);
                if (w <= 0)
                    return;
                done += static_cast<size_t>(w);
            }
            left -= n;
        }
    }
    ::shutdown(fd, SHUT_WR);
}

std::string PercentDecode(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i)
    {
        // A '%' with fewer than two characters after it is copied as it is; "%41" becomes "A".
        if (s[i] == '%' && i + 2 < s.size())
        {
            out += static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16));
            i += 2;
        }
        else
            out += s[i];
    }
    return out;
}

std::string Span(const std::string& key, const std::string& value)
{
    return "<span id=\"" + key + "\">" + value + "</span>";
}

// Gives the SHA-256 of n copies of c, fed in blocks so that a large n needs little memory. It lets
// a streamed body be checked without being stored.
std::string ShaOfFill(std::uint64_t n, char c)
{
    GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
    const std::string block(65536, c);
    for (std::uint64_t left = n; left > 0;)
    {
        const std::size_t k = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
        g_checksum_update(sum, reinterpret_cast<const guchar*>(block.data()), static_cast<gssize>(k));
        left -= k;
    }
    // The checksum object owns the returned text, so it is copied before the object is freed.
    std::string s = g_checksum_get_string(sum);
    g_checksum_free(sum);
    return s;
}

}
