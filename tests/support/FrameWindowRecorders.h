#pragma once
// Recorders of what the frame asks of its dialogs and gear tools. Each notes every call; a dialog
// or tool answers with the test's answer when one is set, else with the answers installed before
// it (the program's over the real windows, the headless ones in plain tests). The browser is never
// opened: fnOpenBrowser answers, or nothing opens. A recorder installs itself for its life
// and puts back the answers installed before it.
#include "app/FrameDialogs.h"
#include "app/FrameTools.h"
#include "support/ServiceRecorders.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace kvtest {

// Guards the step to the earlier answers: with none installed the test process ends with a message
// rather than calling through a null pointer.
template <class Interface>
Interface& AnswersBefore(Interface* pPrevious)
{
    if (!pPrevious)
    {
        std::fputs("A recorder was asked to pass a request on, with nothing installed before it.\n", stderr);
        std::abort();
    }
    return *pPrevious;
}

class CFrameDialogsRecorder final : public CFrameDialogs, public CCallLog
{
public:
    // The setter returns what it replaces. m_pPrevious is declared last, so the std::function
    // members are already built, and empty, when the recorder becomes reachable.
    CFrameDialogsRecorder() : m_pPrevious(SetFrameDialogs(this)) {}
    // If an outer recorder went before an inner one, the inner one's destructor would install a
    // pointer to the dead outer one again.
    ~CFrameDialogsRecorder() override { SetFrameDialogs(m_pPrevious); }
    // A copy would restore the earlier answers a second time, when it is destroyed itself.
    CFrameDialogsRecorder(const CFrameDialogsRecorder&) = delete;
    CFrameDialogsRecorder& operator=(const CFrameDialogsRecorder&) = delete;

    bool RunZoomDialog(CZoomDlgForm& form) override
    {
        Note("RunZoomDialog");
        return fnZoomDialog ? fnZoomDialog(form) : AnswersBefore(m_pPrevious).RunZoomDialog(form);
    }
    bool RunRopeLengthDialog() override
    {
        Note("RunRopeLengthDialog");
        return fnRopeLengthDialog ? fnRopeLengthDialog() : AnswersBefore(m_pPrevious).RunRopeLengthDialog();
    }
    void RunUpdateDialog(bool bAutomatic) override
    {
        // Both texts share their beginning, so Count("RunUpdateDialog") takes in automatic and
        // asked-for runs together, while the longer text counts the automatic ones. RunGearReport
        // is noted in the same way.
        Note(bAutomatic ? "RunUpdateDialog automatic" : "RunUpdateDialog");
        if (fnUpdateDialog)
            fnUpdateDialog(bAutomatic);
        else
            AnswersBefore(m_pPrevious).RunUpdateDialog(bAutomatic);
    }
    void RunGearReport(bool bSaveAndClose) override
    {
        Note(bSaveAndClose ? "RunGearReport save" : "RunGearReport");
        if (fnGearReport)
            fnGearReport(bSaveAndClose);
        else
            AnswersBefore(m_pPrevious).RunGearReport(bSaveAndClose);
    }
    void RunDialogCommand(int iCommand) override
    {
        // Count compares beginnings: "RunDialogCommand 12" also matches a call with 120, so
        // compare whole entries of calls where ids can overlap.
        Note(wxString::Format("RunDialogCommand %d", iCommand));
        if (fnDialogCommand)
            fnDialogCommand(iCommand);
        else
            AnswersBefore(m_pPrevious).RunDialogCommand(iCommand);
    }
    bool OpenBrowser(const wxString& sAddress) override
    {
        Note("OpenBrowser " + sAddress);
        // With no answer set this returns false, and the request still stands in the log.
        return fnOpenBrowser && fnOpenBrowser(sAddress);
    }

    std::function<bool(CZoomDlgForm&)> fnZoomDialog;
    std::function<bool()> fnRopeLengthDialog;
    std::function<void(bool bAutomatic)> fnUpdateDialog;
    std::function<void(bool bSaveAndClose)> fnGearReport;
    std::function<void(int iCommand)> fnDialogCommand;
    std::function<bool(const wxString& sAddress)> fnOpenBrowser;

private:
    CFrameDialogs* m_pPrevious;
};

class CFrameToolsRecorder final : public CFrameTools, public CCallLog
{
public:
    CFrameToolsRecorder() : m_pPrevious(SetFrameTools(this)) {}
    ~CFrameToolsRecorder() override { SetFrameTools(m_pPrevious); }
    CFrameToolsRecorder(const CFrameToolsRecorder&) = delete;
    CFrameToolsRecorder& operator=(const CFrameToolsRecorder&) = delete;

    void RunGearManager() override { Run("RunGearManager", fnGearManager, &CFrameTools::RunGearManager); }
    void RunGearBuilder() override { Run("RunGearBuilder", fnGearBuilder, &CFrameTools::RunGearBuilder); }
    void ShowGearFinder(wchar_t chFirst) override
    {
        // The character is logged as its number, so 'a' gives "ShowGearFinder 97".
        Note(wxString::Format("ShowGearFinder %d", static_cast<int>(chFirst)));
        if (fnGearFinder)
            fnGearFinder(chFirst);
        else
            AnswersBefore(m_pPrevious).ShowGearFinder(chFirst);
    }
    void ShowInsertGallery(int nID) override
    {
        Note(wxString::Format("ShowInsertGallery %d", nID));
        if (fnInsertGallery)
            fnInsertGallery(nID);
        else
            AnswersBefore(m_pPrevious).ShowInsertGallery(nID);
    }
    bool HasGearToImport() override
    {
        Note("HasGearToImport");
        return fnHasGearToImport ? fnHasGearToImport() : AnswersBefore(m_pPrevious).HasGearToImport();
    }
    void RunGearImporter() override { Run("RunGearImporter", fnGearImporter, &CFrameTools::RunGearImporter); }

    std::function<void()> fnGearManager;
    std::function<void()> fnGearBuilder;
    std::function<void(wchar_t chFirst)> fnGearFinder;
    std::function<void(int nID)> fnInsertGallery;
    std::function<bool()> fnHasGearToImport;
    std::function<void()> fnGearImporter;

private:
    // Shared by the tools that take and return nothing. The member pointer names the base method,
    // but the call through it is virtual and so reaches the override of the earlier object.
    void Run(const char* sName, const std::function<void()>& fnAnswer, void (CFrameTools::*pfnBefore)())
    {
        Note(sName);
        if (fnAnswer)
            fnAnswer();
        else
            (AnswersBefore(m_pPrevious).*pfnBefore)();
    }

    CFrameTools* m_pPrevious;
};

}
