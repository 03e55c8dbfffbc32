/*
 * Reads a web address into a text in one blocking call, and supplies the pieces that queued
 * transfers share. Open refuses what IsAllowedAddress turns down, has PrepareWebTransfer tie a
 * curl handle to a CWebTransfer, and lets libcurl pass the body piece by piece to WriteBody, which
 * gathers raw bytes up to the limit. The bytes are decoded only after the transfer has ended, and
 * a failure is put into words from the flag and error text left in the same CWebTransfer.
 */
#include "foundation/WebReader.h"

#include "foundation/AppServices.h"
#include "foundation/CurlHandles.h"
#include "foundation/FailureReport.h"
#include "foundation/WebTransfer.h"
#include "platform/MessageFacade.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

namespace {

const std::size_t kBlockBytes = 2048;

// Windows-1252 at 0x80 to 0x9F; the five bytes it leaves undefined keep their own code point, as
// the system's conversion does. Every other byte is the Latin-1 character of the same value.
const wchar_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

size_t WriteBody(char* data, size_t size, size_t count, void* user)
{
    CWebTransfer& t = *static_cast<CWebTransfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the pieces stored earlier stay within the limit and can still
    // be used. Returning less than the piece's size makes libcurl end with a general write error,
    // which the flag tells apart.
    if (t.bytes.size() + n > t.nMaxBytes)
    {
        t.bTooLarge = true;
        return 0;   // stops the transfer
    }
    t.bytes.append(data, n);
    return n;
}

bool IsLoopbackHost(const std::string& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]" || host == "::1";
}

void ShowUnableToOpen(const wxString& sWhile)
{
    KvMessageBox(wxString::Format("Unable to open the URL while \"%s\".", sWhile), MB_OK);
}

void ReportFailure(const wxString& sWhat, const wxString& sWhile)
{
    const wxString sText = sWhat.empty() ? wxString("Unknown error") : sWhat.Left(255);
    PostMsg(false, wxString::Format("CException \"%s\" while \"%s\".", sText, sWhile), "", POSTMSG_BETA, "", false);
}

}

// The handle keeps pointers into transfer, so transfer must stay alive at the same address while
// the handle transfers.
void PrepareWebTransfer(CURL* c, const wxString& sURL, const CWebReadLimits& limits, CWebTransfer& transfer)
{
    transfer.nMaxBytes = limits.nMaxBytes;
    SetSafeTransferOptions(c, sURL.utf8_string(), GetAppName().utf8_string(),
                           {limits.lConnectTimeoutMs, limits.lTotalTimeoutMs, limits.nMaxBytes});
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, transfer.errorBuffer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, WriteBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
}

wxString DescribeWebFailure(CURLcode code, const CWebTransfer& transfer, const CWebReadLimits& limits)
{
    // The limit can show in two ways, as WriteBody's flag or as libcurl's own size error, and both
    // give the same text.
    if (transfer.bTooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return wxString::Format("The answer is larger than %zu bytes", limits.nMaxBytes);
    return wxString::FromUTF8(*transfer.errorBuffer ? transfer.errorBuffer : curl_easy_strerror(code));
}

bool CZVInternet::IsAllowedAddress(const wxString& sURL)
{
    InitCurlOnce();
    CurlUrlHandle url(curl_url());
    // No default scheme is asked for, so an address without one fails to parse and is refused.
    if (!url || curl_url_set(url.get(), CURLUPART_URL, sURL.utf8_string().c_str(), 0) != CURLUE_OK)
        return false;
    char* scheme = nullptr;
    char* host = nullptr;
    bool bAllowed = false;
    if (curl_url_get(url.get(), CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
        curl_url_get(url.get(), CURLUPART_HOST, &host, 0) == CURLUE_OK)
    {
        const std::string s = scheme;
        bAllowed = s == "https" || (s == "http" && IsLoopbackHost(host));
    }
    // The strings are the caller's to free; one that was not obtained is still null, which
    // curl_free accepts.
    curl_free(scheme);
    curl_free(host);
    return bAllowed;
}

wxString CZVInternet::EncodeQueryValue(const wxString& sValue)
{
    static const char kHex[] = "0123456789ABCDEF";
    wxString sOut;
    // The unsigned type keeps the index into kHex within 0 to 15: byte 0xC3 gives 12 and 3,
    // written "%C3".
    for (const unsigned char c : sValue.utf8_string())
    {
        const bool bPlain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
        if (bPlain)
            sOut += static_cast<char>(c);
        else
        {
            sOut += '%';
            sOut += kHex[c >> 4];
            sOut += kHex[c & 0xF];
        }
    }
    return sOut;
}

wxString CZVInternet::DecodeAnswer(const std::string& bytes)
{
    std::wstring text;
    text.reserve(bytes.size());
    for (std::size_t block = 0; block < bytes.size(); block += kBlockBytes)
    {
        const std::size_t end = std::min(bytes.size(), block + kBlockBytes);
        for (std::size_t i = block; i < end; ++i)
        {
            const unsigned char c = static_cast<unsigned char>(bytes[i]);
            // Leaves only the inner loop: with a zero at byte 100, bytes 101 to 2047 are dropped
            // and the text goes on from byte 2048.
            if (c == 0)
                break;
            text += c >= 0x80 && c <= 0x9F ? kCp1252High[c - 0x80] : static_cast<wchar_t>(c);
        }
    }
    return wxString(text);
}

bool CZVInternet::Open(wxString& sResult, const wxString& sURL, const wxString& sWhile)
{
    return Open(sResult, sURL, sWhile, CWebReadLimits());
}

bool CZVInternet::Open(wxString& sResult, const wxString& sURL, const wxString& sWhile, const CWebReadLimits& limits)
{
    sResult.clear();
    try
    {
        InitCurlOnce();
        CurlHandle curl(curl_easy_init());
        if (!curl || !IsAllowedAddress(sURL))
        {
            ShowUnableToOpen(sWhile);
            return false;
        }
        CWebTransfer transfer;
        PrepareWebTransfer(curl.get(), sURL, limits, transfer);
        const CURLcode code = curl_easy_perform(curl.get());
        // Decoded before the code is looked at, so a failed read still hands over the part that
        // arrived.
        sResult = DecodeAnswer(transfer.bytes);
        if (code == CURLE_OK)
            return true;
        ReportFailure(DescribeWebFailure(code, transfer, limits), sWhile);
    }
    catch (const std::exception&)
    {
        PostMsg(false, "An \"uncaught exception error\" occurred.", "An \"uncaught exception error\" occurred.",
                POSTMSG_ERROR, "", true);
    }
    return false;
}
