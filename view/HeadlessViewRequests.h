#pragma once
// The view's requests answered without windows (kvtool, the benchmarks, the fuzzers and the
// plain tests): nothing zooms, shows on a bar, opens or asks; a new text keeps the words it was
// made with, a print takes the stored choice, every chooser is cancelled. The help page and the
// status-text lock are kept, so that what sets them finds them again.
#include "view/ViewDialogs.h"
#include "view/ViewFrameRequests.h"

class CHeadlessViewFrame final : public CViewFrameRequests
{
public:
    int GetNextZoomPercent(bool) const override { return 100; }                // no frame to zoom
    void SetZoomPercent(int, ZoomOptions) override {}
    int ZoomToFit(bool, const CRect*, bool, bool) override { return -1; }
    void SetStatusBarZoomText(const wxString&) override {}                      // no status bar
    void ShowPointerHint(const wxString&) override {}                           // no message bar
    void ShowHelpTipForTool(const CTool*) override {}
    void ShowHelp(const wxString&) override {}                                  // no browser
    wxString GetCurrentHelpPage() const override { return m_sHelpPage; }
    void SetCurrentHelpPage(const wxString& sHelpURL) override { m_sHelpPage = sHelpURL; }
    bool IsStatusTextLocked() const override { return m_bStatusTextLocked; }
    void SetStatusTextLocked(bool bLocked) override { m_bStatusTextLocked = bLocked; }
    void OpenGearFinder(wchar_t) override {}                                    // no finder
    wxString GetLastFolder(ViewFolder) override { return wxString(); }          // the chooser's own
    void SaveLastFolder(ViewFolder, const wxString&) override {}                // nothing remembered
    void RunFrameCommand(int) override {}                                       // no frame window

private:
    wxString m_sHelpPage;
    bool m_bStatusTextLocked = false;
};

class CHeadlessViewDialogs final : public CViewDialogs
{
public:
    void ShowProperties() override {}                                           // no dialog
    TextWordsAnswer AskTextWords(const CText&, wxString*) override { return TextWordsAnswer::NoBox; }
    bool AskPrintOptions() override { return true; }                            // the stored choice
    wxString ChooseInsertFile(const wxString&) override { return wxString(); }  // cancelled
    std::vector<wxString> ChoosePictureFiles(const wxString&) override { return {}; }
    void ReloadSnippets(const wxString&) override {}                            // no pane
};

// Installs one of each for the life of the process.
void InstallHeadlessViewRequests();
