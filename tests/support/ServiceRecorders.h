#pragma once
// Recorders of the requests the core makes of the windows: each implements every method of its
// interface, notes each call as a line ("InvalidateView", "ShowCountedTip 102 drawing_order.php")
// and answers from what the test set beforehand. A recorder installs itself for its life and
// puts back the services installed before it.
#include "document/DocOpsServices.h"
#include "gear_library/GearLibraryServices.h"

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

class CDocOpsRecorder final : public CDocOpsServices, public CCallLog
{
public:
    CDocOpsRecorder() : m_pPrevious(SetDocOpsServices(this)) {}
    ~CDocOpsRecorder() override { SetDocOpsServices(m_pPrevious); }
    CDocOpsRecorder(const CDocOpsRecorder&) = delete;
    CDocOpsRecorder& operator=(const CDocOpsRecorder&) = delete;

    void InvalidateView() override { Note("InvalidateView"); }
    void ShowCountedTip(int i, const wxString& sPage) override { Note(wxString::Format("ShowCountedTip %d %s", i, sPage)); }
    void SetStatusBarText(const wxString& sText) override
    {
        statusTexts.push_back(sText);
        Note("SetStatusBarText " + sText);
    }
    void UpdateMemoryStatus() override { Note("UpdateMemoryStatus"); }
    void ShowMaximumItemsHelp(const wxString& sText) override { Note("ShowMaximumItemsHelp " + sText); }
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

    std::vector<wxString> statusTexts;
    // The answer of the snippet-name dialog: the name, or Cancel.
    wxString sSnippetName;
    bool bNameGiven = false;

private:
    CDocOpsServices* m_pPrevious;
};

class CGearLibraryRecorder final : public CGearLibraryServices, public CCallLog
{
public:
    CGearLibraryRecorder() : m_pPrevious(SetGearLibraryServices(this)) {}
    ~CGearLibraryRecorder() override { SetGearLibraryServices(m_pPrevious); }
    CGearLibraryRecorder(const CGearLibraryRecorder&) = delete;
    CGearLibraryRecorder& operator=(const CGearLibraryRecorder&) = delete;

    void HideSplashScreen() override { Note("HideSplashScreen"); }
    void ShowHelpDialog(const wxString& sTitle, const wxString&, const wxString& sPage) override
    {
        Note("ShowHelpDialog " + sTitle + " " + sPage);
    }
    void ShowMaximumItemsHelp(const wxString& sText) override { Note("ShowMaximumItemsHelp " + sText); }
    void ShowHelpTipForTool(CTool*) override { Note("ShowHelpTipForTool"); }
    void ShowCountedTip(int i, const wxString& sPage) override { Note(wxString::Format("ShowCountedTip %d %s", i, sPage)); }
    void UpdateProgressWindow(const CGearProgress& p) override
    {
        progress.push_back(p);
        Note(p.m_bShown ? "UpdateProgressWindow " + p.m_sBaseText : wxString("UpdateProgressWindow hidden"));
    }
    void PumpMessages() override { Note("PumpMessages"); }
    void ShowMemoryUsage() override { Note("ShowMemoryUsage"); }
    bool IsSetupProgramWaiting() override { return bSetupProgramWaiting; }
    void ReloadGearPanesAndMenus() override { Note("ReloadGearPanesAndMenus"); }
    void ShowRevisionHistory() override { Note("ShowRevisionHistory"); }
    void FocusView(CToskerView*) override { Note("FocusView"); }
    void InvalidateView(CToskerView*, bool) override { Note("InvalidateView"); }
    bool StartDraggingNewTool(CToskerView* pView, CTool* pTool) override
    {
        Note("StartDraggingNewTool");
        return fnStartDragging && fnStartDragging(pView, pTool);
    }
    void EndDragging(CToskerView* pView, bool bCancel) override
    {
        Note(bCancel ? "EndDragging cancel" : "EndDragging drop");
        if (fnEndDragging)
            fnEndDragging(pView, bCancel);
    }
    wxString GetCurrentHelpPage() override { return sCurrentHelpPage; }
    void SetCurrentHelpPage(const wxString& sPage) override { sCurrentHelpPage = sPage; }
    void ShowHelp(const wxString& sPage) override { Note("ShowHelp " + sPage); }
    void SetGearManagerOpen(bool bOpen) override { Note(bOpen ? "SetGearManagerOpen 1" : "SetGearManagerOpen 0"); }
    void SetMessageBarLocked(bool bLocked) override { Note(bLocked ? "SetMessageBarLocked 1" : "SetMessageBarLocked 0"); }

    std::vector<CGearProgress> progress;
    // Answers: a setup program waiting, the view's road for a new item (unset: not taken).
    bool bSetupProgramWaiting = false;
    std::function<bool(CToskerView*, CTool*)> fnStartDragging;
    std::function<void(CToskerView*, bool)> fnEndDragging;
    wxString sCurrentHelpPage;

private:
    CGearLibraryServices* m_pPrevious;
};

}
