#pragma once
// What every web transfer of the program sets up the same way on libcurl: handles that clean up
// after themselves, and the options that keep a transfer on https (plain http only to this
// machine), bounded in time and size, failing on an HTTP error status and passing no proxy for
// the loopback address.
#include <curl/curl.h>

#include <cstdint>
#include <memory>
#include <string>

struct CurlDeleter
{
    void operator()(CURL* p) const { curl_easy_cleanup(p); }
};
struct CurlUrlDeleter
{
    void operator()(CURLU* p) const { curl_url_cleanup(p); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using CurlUrlHandle = std::unique_ptr<CURLU, CurlUrlDeleter>;

// curl_global_init, once per process.
void InitCurlOnce();

struct CurlTransferBounds
{
    long lConnectTimeoutMs = 0;
    long lTotalTimeoutMs = 0;
    std::uint64_t nMaxBytes = 0;
};

// libcurl copies the strings, so temporaries may be passed.
void SetSafeTransferOptions(CURL* c, const std::string& sUrl, const std::string& sUserAgent,
                            const CurlTransferBounds& bounds);
