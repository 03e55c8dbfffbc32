#pragma once
// Recorders of what the workspace view asks of the frame and of its dialogs: each implements
// every method of its interface, notes each call as a line ("SetZoomPercent 200",
// "ChooseInsertFile /docs") and answers from what the test set beforehand. The frame recorder
// passes each call on to the requests of a plain frame when the test gives it them, as the program
// passes them to its frame, so that a test sees the zoom and the bars follow. A recorder installs itself for its
// life and puts back the ones installed before it.
#include "support/ServiceRecorders.h"
#include "view/ViewDialogs.h"
#include "view/ViewFrameRequests.h"

#include <functional>
#include <vector>

namespace kvtest {

class CViewFrameRecorder final : public CViewFrameRequests, public CCallLog
{
public:
    explicit CViewFrameRecorder(CViewFrameRequests* pPassOnTo = nullptr)
        : pFrame(pPassOnTo), m_pPrevious(SetViewFrameRequests(this))
    {
    }
    ~CViewFrameRecorder() override { SetViewFrameRequests(m_pPrevious); }
    CViewFrameRecorder(const CViewFrameRecorder&) = delete;
    CViewFrameRecorder& operator=(const CViewFrameRecorder&) = delete;

    int GetNextZoomPercent(bool bZoomIn) const override
    {
        return pFrame ? pFrame->GetNextZoomPercent(bZoomIn) : iNextZoomPercent;
    }
    void SetZoomPercent(int iPercent, ZoomOptions options) override
    {
        Note(wxString::Format("SetZoomPercent %d", iPercent));
        if (pFrame)
            pFrame->SetZoomPercent(iPercent, options);
    }
    int ZoomToFit(bool bRedraw, const CRect* pRect, bool bCalculateOnly, bool bSetZoom) override
    {
        Note("ZoomToFit");
        return pFrame ? pFrame->ZoomToFit(bRedraw, pRect, bCalculateOnly, bSetZoom) : -1;
    }
    void SetStatusBarZoomText(const wxString& sText) override
    {
        Note("SetStatusBarZoomText " + sText);
        if (pFrame)
            pFrame->SetStatusBarZoomText(sText);
    }
    void ShowPointerHint(const wxString& sText) override
    {
        Note("ShowPointerHint " + sText);
        if (pFrame)
            pFrame->ShowPointerHint(sText);
    }
    void ShowHelpTipForTool(const CTool* pTool) override
    {
        Note("ShowHelpTipForTool");
        if (pFrame)
            pFrame->ShowHelpTipForTool(pTool);
    }
    void ShowHelp(const wxString& sHelpURL) override
    {
        Note("ShowHelp " + sHelpURL);
        if (pFrame)
            pFrame->ShowHelp(sHelpURL);
    }
    wxString GetCurrentHelpPage() const override { return pFrame ? pFrame->GetCurrentHelpPage() : sCurrentHelpPage; }
    void SetCurrentHelpPage(const wxString& sHelpURL) override
    {
        Note("SetCurrentHelpPage " + sHelpURL);
        if (pFrame)
            pFrame->SetCurrentHelpPage(sHelpURL);
        else
            sCurrentHelpPage = sHelpURL;
    }
    bool IsStatusTextLocked() const override { return pFrame ? pFrame->IsStatusTextLocked() : bStatusTextLocked; }
    void SetStatusTextLocked(bool bLocked) override
    {
        Note(bLocked ? "SetStatusTextLocked 1" : "SetStatusTextLocked 0");
        if (pFrame)
            pFrame->SetStatusTextLocked(bLocked);
        bStatusTextLocked = bLocked;
    }
    void OpenGearFinder(wchar_t chFirst) override
    {
        gearSearches.push_back(static_cast<int>(chFirst));
        Note(wxString::Format("OpenGearFinder %d", static_cast<int>(chFirst)));
    }
    wxString GetLastFolder(ViewFolder folder) override
    {
        return folder == ViewFolder::Pictures ? sPicturesFolder : sDocumentsFolder;
    }
    void SaveLastFolder(ViewFolder folder, const wxString& sChosenPath) override
    {
        Note((folder == ViewFolder::Pictures ? "SaveLastFolder pictures " : "SaveLastFolder documents ") + sChosenPath);
    }
    void RunFrameCommand(int iCommand) override
    {
        frameCommands.push_back(iCommand);
        Note(wxString::Format("RunFrameCommand %d", iCommand));
    }

    // The plain frame's requests the calls go on to; null: only noted, answered from below.
    CViewFrameRequests* pFrame;
    int iNextZoomPercent = 100;
    wxString sCurrentHelpPage;
    bool bStatusTextLocked = false;
    wxString sDocumentsFolder;
    wxString sPicturesFolder;
    std::vector<int> gearSearches;
    std::vector<int> frameCommands;

private:
    CViewFrameRequests* m_pPrevious;
};

class CViewDialogsRecorder final : public CViewDialogs, public CCallLog
{
public:
    CViewDialogsRecorder() : m_pPrevious(SetViewDialogs(this)) {}
    ~CViewDialogsRecorder() override { SetViewDialogs(m_pPrevious); }
    CViewDialogsRecorder(const CViewDialogsRecorder&) = delete;
    CViewDialogsRecorder& operator=(const CViewDialogsRecorder&) = delete;

    void ShowProperties() override
    {
        Note("ShowProperties");
        if (fnProperties)
            fnProperties();
    }
    TextWordsAnswer AskTextWords(const CText& text, wxString* pWords) override
    {
        Note("AskTextWords");
        return fnTextWords ? fnTextWords(text, pWords) : TextWordsAnswer::NoBox;
    }
    bool AskPrintOptions() override
    {
        Note("AskPrintOptions");
        return bPrintOptionsOk;
    }
    wxString ChooseInsertFile(const wxString& sFolder) override
    {
        Note("ChooseInsertFile " + sFolder);
        return sInsertFile;
    }
    std::vector<wxString> ChoosePictureFiles(const wxString& sFolder) override
    {
        Note("ChoosePictureFiles " + sFolder);
        return vPictureFiles;
    }
    void ReloadSnippets(const wxString& sPath) override { Note("ReloadSnippets " + sPath); }

    // Answers: what the properties dialog and the text's box do while they are up (unset: the
    // box shows and closes; no box for the words), the print options' OK, the files chosen.
    std::function<void()> fnProperties;
    std::function<TextWordsAnswer(const CText& text, wxString* pWords)> fnTextWords;
    bool bPrintOptionsOk = true;
    wxString sInsertFile;
    std::vector<wxString> vPictureFiles;

private:
    CViewDialogs* m_pPrevious;
};

}
