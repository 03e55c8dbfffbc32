#pragma once
// The document's requests answered without windows (kvtool, the benchmarks, the fuzzers and the
// plain tests): nothing is painted, scrolled or focused; a snippet name is cancelled.
#include "document/DocOpsServices.h"

class CHeadlessDocOps final : public CDocOpsServices
{
public:
    void InvalidateView() override {}                                    // nothing to paint
    void CenterOnRect(const CRect&) override {}                          // no view to scroll
    bool AskSnippetName(const wxString&, const wxString&, wxString*) override { return false; }   // cancelled
    void FocusView() override {}                                         // no keyboard focus
};
