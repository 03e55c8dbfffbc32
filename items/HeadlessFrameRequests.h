#pragma once
// The frame requests answered while no main frame is registered (a tool or a test before it
// makes one): there is no document, no pane and no bar; messages come in a plain box.
#include "items/FrameRequests.h"

class CHeadlessFrameRequests final : public CFrameRequests
{
public:
    CToskerDoc* GetActiveDocument() const override { return nullptr; }           // no document
    void SetActiveDocument(CToskerDoc*) override {}                               // nothing to keep it in
    CToskerView* GetActiveView() const override { return nullptr; }              // no view
    bool IsCalculatingForces() const override { return false; }                  // nothing runs
    void SetCalculatingForces(bool) override {}                                   // nothing to keep it in
    void RefreshPropertiesPane() override {}                                      // no properties pane
    void UpdateSelectionPaneItems(int) override {}                                // no Selection pane
    void SetStatusBarText(const wxString&, bool, bool, const wxString&, bool) override {}   // no status bar
    void ClearStatusBarText(bool) override {}                                     // no status bar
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
    void NoteActiveTime() override {}                                             // no session to time
};
