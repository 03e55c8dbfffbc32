#pragma once
// The program's start-up, step by step: the wx application runs it once from OnInit over the
// real windows; tests run it over recorders. What needs a window is asked of the CStartupWindows
// interface, whose every method its implementation answers; the steps other parts of the program
// own (loading the gear, the update check, the snippets, Tip of the Day) are hooks that do nothing
// until they are set.
#include <wx/string.h>

#include <functional>

class CStartupWindows
{
public:
    virtual ~CStartupWindows() = default;
    // Every service the core asks of the windows is the program's: start-up over windows that
    // would meet a missing one refuses to go on.
    virtual bool HasWindowServices() = 0;
    // Creates the main frame window with its document and view, and registers the frame; false
    // when the frame could not be made.
    virtual bool CreateMainFrame() = 0;
    virtual void AcceptDroppedFiles() = 0;
    // Shows the frame, maximised on the first start of a build.
    virtual void ShowMainFrame(bool bMaximized) = 0;
    // The help dialog with a Help button bound to one page.
    virtual void ShowHelpDialog(const wxString& sTitle, const wxString& sText, const wxString& sHelpPage) = 0;
    // Lets one waiting window event through.
    virtual void DispatchOnePendingEvent() = 0;
    // Creates the view's drawing layer, shows the splash and redraws the frame at once.
    virtual void InitializeGraphics() = 0;
    virtual void RestorePaneVisibility() = 0;
    virtual void FocusMainFrame() = 0;
};

class CStartupSequence
{
public:
    explicit CStartupSequence(CStartupWindows& windows) : m_windows(windows) {}

    // The file named on the command line, opened at the very end.
    wxString m_sHeldFileName;

    // Steps of other parts of the program.
    std::function<void()> m_fnVersionConsiderations;
    std::function<bool()> m_fnMakeSureGearFolderExists;
    std::function<void()> m_fnLoadGear;
    std::function<void()> m_fnReloadSnippets;
    std::function<void()> m_fnWarnIfNearMaxGearItems;
    std::function<void()> m_fnShowTipOfDay;
    std::function<void()> m_fnCheckForAndRunSetupProgram;

    // The whole start-up; false ends the program.
    bool Run();

    // The prerelease box's text.
    static wxString GetPrereleaseText(bool bParallels);
    // The gear folder exists (made when missing) and a file can be written in it.
    static bool MakeSureGearFolderExists();
    // The bookkeeping of a newly installed build: the stored "Version" and whether the version
    // questions are due at the next gear loading.
    static void NoteRunningVersion();

private:
    // From restoring the panes to opening the file named on the command line.
    void LoadGearAndOpenFile(class CMainFrame& frame);

    template <class F>
    static void Call(const F& fn)
    {
        if (fn)
            fn();
    }

    CStartupWindows& m_windows;
};
