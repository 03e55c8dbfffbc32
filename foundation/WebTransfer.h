#pragma once
// One web read as libcurl runs it, shared by the reader that waits for its answer and the one that
// runs in the background: the options, the bounded body and the text of a failure.
#include "foundation/CurlHandles.h"
#include "foundation/WebReader.h"

#include <wx/string.h>

#include <string>

struct CWebTransfer
{
    std::string bytes;
    std::size_t nMaxBytes = 0;
    bool bTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

// Sets every option of the read on c; the transfer must outlive the handle's use.
void PrepareWebTransfer(CURL* c, const wxString& sURL, const CWebReadLimits& limits, CWebTransfer& transfer);
// What went wrong, in the words users are shown.
wxString DescribeWebFailure(CURLcode code, const CWebTransfer& transfer, const CWebReadLimits& limits);
