#pragma once
// The frame's options registered for one test, as a registered main frame gives them to the
// folders below it, with no frame; the options registered before come back after.
#include "foundation/FrameOptions.h"

namespace kvtest {

class ScopedFrameOptions
{
public:
    explicit ScopedFrameOptions(CFrameOptions* pOptions) : m_pPrevious(GetFrameOptions()) { SetFrameOptions(pOptions); }
    ~ScopedFrameOptions() { SetFrameOptions(m_pPrevious); }
    ScopedFrameOptions(const ScopedFrameOptions&) = delete;
    ScopedFrameOptions& operator=(const ScopedFrameOptions&) = delete;

private:
    CFrameOptions* m_pPrevious;
};

}
