#pragma once
// The document's requests answered without windows (kvtool, the benchmarks, the fuzzers and the
// plain tests): nothing is painted, focused or shown on a bar; a snippet name is cancelled; only
// the maximum-items help still reaches the user, as a message box.
#include "document/DocOpsServices.h"

class CHeadlessDocOps final : public CDocOpsServices
{
public:
    void InvalidateView() override {}                                    // nothing to paint
    void ShowCountedTip(int, const wxString&) override {}                // no message bar
    void SetStatusBarText(const wxString&) override {}                   // no status bar
    void UpdateMemoryStatus() override {}                                // no memory pane
    void ShowMaximumItemsHelp(const wxString& sText) override;          // a message box
    void CenterOnRect(const CRect&) override {}                          // no view to scroll
    bool AskSnippetName(const wxString&, const wxString&, wxString*) override { return false; }   // cancelled
    void FocusView() override {}                                         // no keyboard focus
};
