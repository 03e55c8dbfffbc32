#pragma once
// Recorders of the requests the core makes of the windows: each implements every method of its
// interface, notes each call as a line ("InvalidateView", "ShowCountedTip 102 drawing_order.php")
// and answers from what the test set beforehand. A recorder installs itself for its life and
// puts back the services installed before it.
#include "items/FrameRequests.h"
#include "document/DocOpsServices.h"
#include "platform/MessageFacade.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace kvtest {

// The calls a recorder noted.
struct CCallLog
{
    std::vector<wxString> calls;
    void Note(const wxString& s) { calls.push_back(s); }
    // How many calls begin with sPrefix.
    int Count(const wxString& sPrefix) const
    {
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const wxString& s) { return s.StartsWith(sPrefix); }));
    }
};

// Notes each frame request. With pFrame set (a test world sets the requests of its own frame), the
// frame's own part of each is done there, as the program's requests do it over the window: its
// active document and view, its panes, its texts and its read progress (the status bar's progress
// bar is the window's alone); so a test sees what the frame makes of what the core asked. Without
// one it keeps the active document, view and calculating flag itself. Tests that react to a call
// (a key typed at a progress step) derive from it.
class CFrameRequestsRecorder : public CFrameRequests, public CCallLog
{
public:
    CToskerDoc* GetActiveDocument() const override { return pFrame ? pFrame->GetActiveDocument() : pDoc; }
    void SetActiveDocument(CToskerDoc* p) override
    {
        if (pFrame)
            pFrame->SetActiveDocument(p);
        else
            pDoc = p;
    }
    CToskerView* GetActiveView() const override { return pFrame ? pFrame->GetActiveView() : pView; }
    void SetActiveView(CToskerView* p) { pView = p; }
    bool IsCalculatingForces() const override { return pFrame ? pFrame->IsCalculatingForces() : bCalculating; }
    void SetCalculatingForces(bool b) override
    {
        if (pFrame)
            pFrame->SetCalculatingForces(b);
        else
            bCalculating = b;
    }
    void RefreshPropertiesPane() override
    {
        Note("RefreshPropertiesPane");
        if (pFrame)
            pFrame->RefreshPropertiesPane();
    }
    void UpdateSelectionPaneItems(int i) override
    {
        Note(wxString::Format("UpdateSelectionPaneItems %d", i));
        if (pFrame)
            pFrame->UpdateSelectionPaneItems(i);
    }
    void SetStatusBarText(const wxString& sText, bool bStatusOnly, bool bHold, const wxString& sHelpPage,
                          bool bEndHold) override
    {
        statusTexts.push_back({sText, bHold, sHelpPage});
        Note("SetStatusBarText " + sText);
        if (pFrame)
            pFrame->SetStatusBarText(sText, bStatusOnly, bHold, sHelpPage, bEndHold);
    }
    void ClearStatusBarText(bool bEndHold) override
    {
        Note(bEndHold ? "ClearStatusBarText hold" : "ClearStatusBarText");
        if (pFrame)
            pFrame->ClearStatusBarText(bEndHold);
    }
    void ShowCountedTip(int i, const wxString& sPage) override
    {
        Note(wxString::Format("ShowCountedTip %d %s", i, sPage));
        if (pFrame)
            pFrame->ShowCountedTip(i, sPage);
    }
    void StartProgress(int i) override { Note(wxString::Format("StartProgress %d", i)); }
    void StepProgress(int i) override { Note(wxString::Format("StepProgress %d", i)); }
    void EndProgress() override { Note("EndProgress"); }
    void UpdateMemoryStatus() override
    {
        Note("UpdateMemoryStatus");
        if (pFrame)
            pFrame->UpdateMemoryStatus();
    }
    void BeginReadProgress(const wxString& sTitle) override
    {
        Note("BeginReadProgress " + sTitle);
        if (pFrame)
            pFrame->BeginReadProgress(sTitle);
    }
    void ShowReadProgressModal(int i) override
    {
        Note(wxString::Format("ShowReadProgressModal %d", i));
        if (pFrame)
            pFrame->ShowReadProgressModal(i);
    }
    void SetReadProgress(int i, const wxString& sText) override
    {
        Note(wxString::Format("SetReadProgress %d ", i) + sText);
        if (pFrame)
            pFrame->SetReadProgress(i, sText);
    }
    void EndReadProgress() override
    {
        Note("EndReadProgress");
        if (pFrame)
            pFrame->EndReadProgress();
    }
    bool IsReadProgressShown() const override { return pFrame && pFrame->IsReadProgressShown(); }
    // Without a frame, a box as a frame without a message bar shows it, so that the message
    // recorder sees it.
    void ShowMessage(const wxString& sText, unsigned nType, const wxString& sHelpURL) override
    {
        Note("ShowMessage " + sText + " " + sHelpURL);
        if (pFrame)
            pFrame->ShowMessage(sText, nType, sHelpURL);
        else
            KvMessageBox(sText, nType);
    }
    // Kept; with a frame also the box a window-less process shows, so that the message recorder
    // sees it.
    void ShowHelpDialog(const wxString& sTitle, const wxString& sMessage, const wxString& sHelpURL,
                        unsigned nType) override
    {
        helpBoxes.push_back({sTitle, sMessage, sHelpURL});
        Note("ShowHelpDialog " + sTitle + " " + sHelpURL);
        if (pFrame)
            KvMessageBox(sMessage, nType, sTitle);
    }
    // Kept, and the box a window-less process shows, so that the message recorder sees it.
    void ShowMaximumItemsHelp(const wxString& sText) override
    {
        Note("ShowMaximumItemsHelp " + sText);
        KvMessageBox(sText, MB_OK | MB_ICONINFORMATION, "Maximum Items");
    }
    void NoteActiveTime() override
    {
        Note("NoteActiveTime");
        if (pFrame)
            pFrame->NoteActiveTime();
    }

    // Whether a status text that contains s was set.
    bool Said(const wxString& s) const
    {
        return std::any_of(statusTexts.begin(), statusTexts.end(), [&](const CStatusText& t) { return t.sText.Contains(s); });
    }

    struct CStatusText
    {
        wxString sText;
        bool bHold;
        wxString sHelpPage;
    };
    std::vector<CStatusText> statusTexts;
    struct CHelpBox
    {
        wxString sTitle, sText, sPage;
    };
    std::vector<CHelpBox> helpBoxes;
    // What the frame itself does with each request; null: only noted, answered from below.
    CFrameRequests* pFrame = nullptr;
    CToskerDoc* pDoc = nullptr;
    CToskerView* pView = nullptr;
    bool bCalculating = false;
};

class CDocOpsRecorder final : public CDocOpsServices, public CCallLog
{
public:
    CDocOpsRecorder() : m_pPrevious(SetDocOpsServices(this)) {}
    ~CDocOpsRecorder() override { SetDocOpsServices(m_pPrevious); }
    CDocOpsRecorder(const CDocOpsRecorder&) = delete;
    CDocOpsRecorder& operator=(const CDocOpsRecorder&) = delete;

    void InvalidateView() override { Note("InvalidateView"); }
    void CenterOnRect(const CRect& r) override
    {
        Note(wxString::Format("CenterOnRect %d %d %d %d", r.left, r.top, r.right, r.bottom));
    }
    bool AskSnippetName(const wxString& sTitle, const wxString&, wxString* pName) override
    {
        Note("AskSnippetName " + sTitle);
        if (bNameGiven)
            *pName = sSnippetName;
        return bNameGiven;
    }
    void FocusView() override { Note("FocusView"); }

    // The answer of the snippet-name dialog: the name, or Cancel.
    wxString sSnippetName;
    bool bNameGiven = false;

private:
    CDocOpsServices* m_pPrevious;
};

}
