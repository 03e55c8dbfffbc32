#pragma once
// The frame requests of a process without windows (kvtool, the benchmarks, the fuzzers, the plain
// tests): there is no pane, no bar and no progress window; messages come in a plain box. The
// active document and view are the ones the process works in (a read makes its staged document
// the active one for a while), and the calculating flag is kept, as the frame keeps them.
#include "items/FrameRequests.h"

class CHeadlessFrameRequests final : public CFrameRequests
{
public:
    CHeadlessFrameRequests() = default;
    CHeadlessFrameRequests(CToskerDoc* pDoc, CToskerView* pView) : m_pDoc(pDoc), m_pView(pView) {}

    CToskerDoc* GetActiveDocument() const override { return m_pDoc; }
    void SetActiveDocument(CToskerDoc* pDoc) override { m_pDoc = pDoc; }
    CToskerView* GetActiveView() const override { return m_pView; }
    bool IsCalculatingForces() const override { return m_bCalculating; }
    void SetCalculatingForces(bool bCalculating) override { m_bCalculating = bCalculating; }
    void RefreshPropertiesPane() override {}                                      // no properties pane
    void UpdateSelectionPaneItems(int) override {}                                // no Selection pane
    void SetStatusBarText(const wxString&, bool, bool, const wxString&, bool) override {}   // no status bar
    void ClearStatusBarText(bool) override {}                                     // no status bar
    void ShowCountedTip(int, const wxString&) override {}                         // no message bar
    void StartProgress(int) override {}                                           // no progress bar
    void StepProgress(int) override {}                                            // no progress bar
    void EndProgress() override {}                                                // no progress bar
    void UpdateMemoryStatus() override {}                                         // no memory pane
    void BeginReadProgress(const wxString&) override {}                           // no progress window
    void ShowReadProgressModal(int) override {}                                   // no progress window
    void SetReadProgress(int, const wxString&) override {}                        // no progress window
    void EndReadProgress() override {}                                            // no progress window
    bool IsReadProgressShown() const override { return false; }                  // no progress window
    void ShowMessage(const wxString& sText, unsigned nType, const wxString& sHelpURL) override;   // a box
    void ShowHelpDialog(const wxString& sTitle, const wxString& sMessage, const wxString& sHelpURL,
                        unsigned nType) override;                                  // a box, without Help
    void ShowMaximumItemsHelp(const wxString& sText) override;                    // a box
    void NoteActiveTime() override {}                                             // no session to time

    // The view the process works in.
    void SetActiveView(CToskerView* pView) { m_pView = pView; }

private:
    CToskerDoc* m_pDoc = nullptr;
    CToskerView* m_pView = nullptr;
    bool m_bCalculating = false;
};
