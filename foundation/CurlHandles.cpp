/*
 * Prepares libcurl for the whole process and gives a transfer handle its common options.
 * InitCurlOnce may be called from several threads: the later ones wait until the first has
 * finished.
 */
#include "foundation/CurlHandles.h"

#include <mutex>

void InitCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void SetSafeTransferOptions(CURL* c, const std::string& sUrl, const std::string& sUserAgent,
                            const CurlTransferBounds& bounds)
{
    curl_easy_setopt(c, CURLOPT_URL, sUrl.c_str());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    // A redirect may lead to https alone, even when the first address was plain http.
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, bounds.lConnectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, bounds.lTotalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(bounds.nMaxBytes));
    curl_easy_setopt(c, CURLOPT_FAILONERROR, 1L);
    // Keeps libcurl from using signals for its timeouts, which would disturb a program with
    // several threads.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_NOPROXY, "127.0.0.1,localhost,::1");
    curl_easy_setopt(c, CURLOPT_USERAGENT, sUserAgent.c_str());
}
