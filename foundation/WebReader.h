#pragma once
// Reads everything a web address answers into a text, synchronously on the calling thread (the
// program's own requests go through foundation/WebRequests.h, off the window's thread).
// Addresses are https (certificate and host checked); plain http is taken only for this machine's
// loopback address. A read is bounded in time and size, and an HTTP error status is a failure.
#include <wx/string.h>

#include <cstddef>

struct CWebReadLimits
{
    long lConnectTimeoutMs = 15000;
    long lTotalTimeoutMs = 60000;
    std::size_t nMaxBytes = 4 * 1024 * 1024;
};

class CZVInternet
{
public:
    // sResult receives the answer, taken as 8-bit Windows-1252 text in blocks of 2048 bytes, each
    // ending at its first zero byte. sWhile names what the caller is doing, for the messages.
    // True when the address was opened and read to its end; after a failure sResult holds what
    // was read before it.
    static bool Open(wxString& sResult, const wxString& sURL, const wxString& sWhile);
    static bool Open(wxString& sResult, const wxString& sURL, const wxString& sWhile, const CWebReadLimits& limits);

    // Whether an address may be read at all: https anywhere, http only to the loopback address.
    static bool IsAllowedAddress(const wxString& sURL);
    // A value for a query string: its UTF-8 bytes with everything but letters, digits and "-._~"
    // written as %XX.
    static wxString EncodeQueryValue(const wxString& sValue);
    // Turns answer bytes into text as Open does.
    static wxString DecodeAnswer(const std::string& bytes);
};
