#pragma once
// The frame of a test world below the program's frame: the headless frame (its options, the
// active document and view, the calculating flag) with what the core asks of a frame done as a
// plain frame does it: the Selection pane and the properties pane the test gives it are told to
// reload; the status texts, bars and progress windows are the window's, so nothing shows them;
// messages come in a box, as from a frame whose message bar is hidden.
#include "items/FrameRequests.h"
#include "platform/MessageFacade.h"
#include "tools/scene/HeadlessViewWorld.h"
#include "view/SelectionPane.h"

namespace kvtest {

class CTestFrame : public CHeadlessFrame, public CFrameRequests
{
public:
    // What the frame asks of its properties pane, as the program's frame asks it.
    class CPropertiesPaneLink
    {
    public:
        virtual ~CPropertiesPaneLink() = default;
        virtual void UpdateProperties(CToskerDoc* pDoc) = 0;
    };
    // The panes a test gives the frame; null: none.
    CSelectionPane* m_pSelectionPane = nullptr;
    CPropertiesPaneLink* m_pPropertiesPane = nullptr;

    CToskerDoc* GetActiveDocument() const override { return CHeadlessFrame::GetActiveDocument(); }
    void SetActiveDocument(CToskerDoc* pDoc) override { CHeadlessFrame::SetActiveDocument(pDoc); }
    CToskerView* GetActiveView() const override { return CHeadlessFrame::GetActiveView(); }
    bool IsCalculatingForces() const override { return CHeadlessFrame::IsCalculatingForces(); }
    void SetCalculatingForces(bool b) override { CHeadlessFrame::SetCalculatingForces(b); }
    void RefreshPropertiesPane() override
    {
        if (m_pPropertiesPane && GetActiveDocument())
            m_pPropertiesPane->UpdateProperties(GetActiveDocument());
    }
    void UpdateSelectionPaneItems(int i) override
    {
        if (m_pSelectionPane)
            m_pSelectionPane->UpdateItems(i);
    }
    void SetStatusBarText(const wxString&, bool, bool, const wxString&, bool) override {}   // no status bar
    void ClearStatusBarText(bool) override {}                                               // no status bar
    void ShowCountedTip(int, const wxString&) override {}                                   // no message bar
    void StartProgress(int) override {}                                                     // no progress bar
    void StepProgress(int) override {}                                                      // no progress bar
    void EndProgress() override {}                                                          // no progress bar
    void UpdateMemoryStatus() override {}                                                   // no memory pane
    void BeginReadProgress(const wxString&) override {}                                     // no progress window
    void ShowReadProgressModal(int) override {}                                             // no progress window
    void SetReadProgress(int, const wxString&) override {}                                  // no progress window
    void EndReadProgress() override {}                                                      // no progress window
    bool IsReadProgressShown() const override { return false; }                            // no progress window
    void ShowMessage(const wxString& sText, unsigned nType, const wxString&) override { KvMessageBox(sText, nType); }
    void ShowHelpDialog(const wxString& sTitle, const wxString& sMessage, const wxString&, unsigned nType) override
    {
        KvMessageBox(sMessage, nType, sTitle);
    }
    void ShowMaximumItemsHelp(const wxString& sText) override
    {
        KvMessageBox(sText, MB_OK | MB_ICONINFORMATION, "Maximum Items");
    }
    void NoteActiveTime() override {}   // no session to time
};

}
