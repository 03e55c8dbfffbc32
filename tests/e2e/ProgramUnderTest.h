#pragma once
// The whole program, started by the end-to-end test main as a user starts it (fresh gear,
// settings and data folders, the real start-up with its splash, message boxes and Tip of the
// Day), and what a test needs to use it as a user does: the mouse and keys through
// wxUIActionSimulator at window coordinates, answers to the dialogs that come up, a stand-in for
// the file dialogs, kvtool on the saved files, the status bar's texts and screenshots.
//
// Each test runs in a process of its own, on an X server of its own, so each meets a program
// that has just started. Dialogs are modal: while one is up the test's own code waits inside
// the call that opened it, so answers are given beforehand (AnswerDialog...) and a timer gives
// them when the dialog shows. A modal dialog nobody expected is answered with Escape after a few
// seconds and listed in UnexpectedDialogs(), so a test never hangs on one; a modeless window (the
// Gear Finder) is left to the test.
#include "editing_ui/PropertyCatalogue.h"
#include "platform/Types.h"

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMainFrame;
class CMainFrameWindow;
class CToskerDoc;
class CToskerView;
class CToskerWxApp;
class CTool;
class CGearPaneWindow;
class CGearFinderDlg;
class CPropertiesPaneWindow;
class wxDialog;
class wxWindow;

namespace kve2e {

// A top-level window of a dialog on the screen: a wx dialog (pDialog set) or a native one (GTK's
// message boxes and file and print dialogs), seen through the X server.
struct ShownDialog
{
    wxString sTitle;
    wxRect rcScreen;
    unsigned long ulXWindow = 0;
    wxDialog* pDialog = nullptr;
    // A progress window: it closes itself when its work is done and waits for nobody.
    bool bProgress = false;
    // A docking pane floated in a frame of its own: the user works beside it.
    bool bFloatingPane = false;
};

// What was asked of the message facade since start-up (each box the program showed).
struct AskedMessage
{
    wxString sCaption;
    wxString sText;
    unsigned uStyle = 0;
    int iAnswer = 0;
    // What the status bar's message pane showed as the box came up.
    wxString sStatusBarText;
};

// The output and exit code of a kvtool run.
struct ToolRun
{
    int iExit = -1;
    std::string sOutput;
};

class ProgramUnderTest
{
public:
    // The program the test main started; it lives until the test main ends.
    static ProgramUnderTest& Get();

    // --- The program ---
    CToskerWxApp& App();
    CMainFrameWindow& Window();
    CMainFrame& Frame();
    CToskerDoc& Doc();
    CToskerView& View();
    // The workspace window (the view's client area on the screen).
    wxWindow* Workspace();

    // --- Folders: fresh for this process, removed at its end (or those KELVANE_E2E_ROOT names,
    // kept: a test that starts the program again passes its own) ---
    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path GearFolder() const { return m_root / "gear"; }
    std::filesystem::path ConfigFolder() const { return m_root / "config"; }
    // Where a test keeps its documents and pictures.
    std::filesystem::path WorkFolder() const { return m_root / "work"; }
    std::string WorkFile(const std::string& sName) const { return (WorkFolder() / sName).string(); }
    // The document the test main passed on the command line (empty for none).
    const wxString& CommandLineDocument() const { return m_sCommandLineDocument; }

    // --- Events ---
    // Lets the window system and every pending event run their course (nRounds times 10 ms).
    void Settle(int nRounds = 20);
    // Lets events run until fn answers yes or iMilliseconds have passed; returns fn's last answer.
    // A busy machine delays what a test waits for, never what it expects.
    bool SettleUntil(const std::function<bool()>& fn, int iMilliseconds = 5000);
    // Where the topmost popup menu (a context menu, a choice box's open list) stands on the
    // screen; empty when none is shown.
    static wxRect ShownPopupRect();

    // --- Mouse and keys, at screen points ---
    void MoveTo(wxPoint ptScreen);
    void Click(wxPoint ptScreen);
    void DoubleClick(wxPoint ptScreen);
    void RightClick(wxPoint ptScreen);
    // Presses at one point, moves there in nSteps steps and lets go.
    void Drag(wxPoint ptFrom, wxPoint ptTo, int nSteps = 12);
    // One key (a WXK_ code or a character) with modifiers (wxMOD_CONTROL, wxMOD_SHIFT, ...), to
    // the window that has the keyboard.
    void Key(int iKey, int iModifiers = 0);
    void Type(const wxString& sText);
    // The centre of a window or of a screen rectangle, and a window's client point on the screen.
    static wxPoint CentreOf(const wxRect& rc);
    static wxPoint CentreOf(wxWindow* pWindow);
    static wxPoint ScreenPoint(wxWindow* pWindow, wxPoint ptClient);
    // Clicks a window in its middle (a button, a box) and lets the events run.
    void ClickWindow(wxWindow* pWindow);
    // A click where the pointer is, and a key (an X key symbol: a Latin-1 character is its own),
    // made on the X server and left there: the program handles them in whichever event loop runs
    // next, as it handles a user's. An answer to a dialog that starts work in the dialog (a
    // batch that opens dialogs of its own, pumps events and looks for keys) clicks this way and
    // returns, so that the work runs in the dialog's own loop and the fixture answers what it
    // opens. The key goes to the window ulXWindow (an X window, 0 for the one under the pointer).
    void ClickOnTheServer();
    void KeyOnTheServer(unsigned long ulKeySym, unsigned long ulXWindow = 0);

    // --- The workspace: workspace units (0 to 3000) and the screen ---
    wxPoint WorkspaceToScreen(CPoint ptWorkspace);
    CPoint ScreenToWorkspace(wxPoint ptScreen);
    // The middle of an item's picture, in workspace units and on the screen.
    static CPoint ItemCentre(const CTool* pTool);
    wxPoint ItemOnScreen(const CTool* pTool);
    // A linkspot of an item on the screen.
    wxPoint LinkspotOnScreen(const CTool* pTool, int iLinkspot);
    // Whether the workspace window shows every gear item of the document whole.
    bool DocumentShowsWhole();
    // On a screen too small for the document, zooms to fit it (the ribbon's Zoom to Fit), as a user
    // does who cannot see the gear to click; where it shows whole, nothing changes.
    void FitDocumentOnScreen();
    // Before drawing on a screen too small for a drawing of szDrawing pixels at 100%, zooms out
    // (the ribbon's Zoom Out) until it fits the workspace window; where it fits, nothing changes.
    void ZoomOutToFit(wxSize szDrawing);
    // A point of a drawing made at 100% from the workspace window's top-left corner, on the
    // screen at the zoom shown (the point itself at 100%).
    wxPoint DrawingPoint(int x, int y);

    // --- The ribbon and the status bar ---
    // Clicks the ribbon's page tab (0 File ... 4 View), then a button of a command on it.
    void ClickRibbonPage(int iPage);
    // Shows the page that holds the command and clicks its button; false when no button has it.
    bool ClickRibbonCommand(int iCommand);
    // The screen rectangle of a command's ribbon button (its page shown first), empty for none.
    wxRect RibbonButtonRect(int iCommand);
    // The text a status-bar pane shows (SBP_... of app/StatusBarModel.h).
    wxString StatusText(int iPane);
    // Every text the status bar's message pane and the message bar showed since start-up ended,
    // in order, each once as it came up (a bar that goes blank shows as "").
    const std::vector<wxString>& StatusBarTexts() const { return m_vStatusBarTexts; }
    const std::vector<wxString>& MessageBarTexts() const { return m_vMessageBarTexts; }
    void ForgetBarTexts();

    // --- The properties pane ---
    // Types a value into a row of the properties pane as a user does: a click on its value, the
    // old text selected, the new one typed, Enter. False when the pane does not show the row.
    bool TypeIntoProperty(PropId id, const wxString& sText);
    // The text a row shows, empty when the pane does not show it.
    wxString PropertyText(PropId id);
    CPropertiesPaneWindow* PropertiesPane();

    // --- Gear panes and the Gear Finder ---
    // The catalogue index of the first gear whose name holds the text (any case), -1 for none.
    int GearIndex(const wxString& sNamePart);
    // The catalogue index of the first gear that answers yes, -1 for none.
    int GearIndexWhere(const std::function<bool(const CTool*)>& fnTest);
    // The catalogue's prototype of an index.
    const CTool* GearPrototype(int iGearIndex);
    CGearPaneWindow* GearPane(int iPaneType);
    CGearFinderDlg* GearFinder();
    // The items added to the document between two calls (call once to start).
    std::vector<CTool*> NewItems();
    // Presses on a gear row at ptRow (a gear pane's or the Gear Finder's) and drags the new item
    // into the workspace as a user does who watches it: it is let go where its linkspot
    // iOwnLinkspot lies on ptTarget (screen), or its middle for -1. Returns the new item, null
    // when the drag made none or the drop took it back (a failure of the test).
    CTool* DragGearIn(wxPoint ptRow, wxPoint ptTarget, int iOwnLinkspot = -1);
    // Presses on an item of the workspace at ptGrip and drags it so that the point grabbed lands
    // on ptTarget. Given the item, the drag waits before letting go until the item has caught up
    // with the pointer, as a user's eye does.
    void DragInWorkspace(wxPoint ptGrip, wxPoint ptTarget, const CTool* pItem = nullptr);
    // Lets events run until the item stands still (it follows the pointer a moment behind).
    void SettleItem(const CTool* pItem);

    // --- Dialogs ---
    // The dialogs on the screen now, the topmost last.
    std::vector<ShownDialog> ShownDialogs();
    // The next dialog whose title holds sTitlePart gets the key (WXK_ESCAPE, WXK_RETURN) once it
    // shows, or a click on its button of that label (wx dialogs; the label without '&'), or fn.
    // fn runs inside the dialog's own modal loop: it may drive the dialog and Settle(), and
    // must close it (or leave a key to close it).
    void AnswerDialog(const wxString& sTitlePart, int iKey);
    void AnswerDialogWithButton(const wxString& sTitlePart, const wxString& sButtonLabel);
    void AnswerDialogWith(const wxString& sTitlePart, std::function<void(const ShownDialog&)> fn);
    // The next popup menu that opens (a ribbon button's, a context menu) gets these keys, as a
    // user picks an entry by its underlined letter or with the arrow keys and Enter. A menu
    // nobody expected is closed with Escape after a few seconds and listed with the dialogs.
    void AnswerMenu(const std::vector<int>& vKeys);
    // Menu answers given beforehand that no menu has taken yet.
    size_t PendingMenuAnswers() const { return m_qMenuAnswers.size(); }
    // Waits (with events running) until every answer given beforehand was used; false on timeout.
    bool WaitForAnswers(int iMilliseconds = 10000);
    // Answers not yet used, and dialogs nobody expected (each was closed with Escape).
    size_t PendingAnswers() const;
    const std::vector<wxString>& UnexpectedDialogs() const { return m_vUnexpected; }
    // The title of every dialog answered so far, in order.
    const std::vector<wxString>& AnsweredDialogs() const { return m_vAnswered; }
    // The dialogs start-up showed and the fixture answered (the prerelease note, Tip of the Day).
    const std::vector<wxString>& StartupDialogs() const { return m_vStartupDialogs; }
    // Every box shown through the message facade since start-up ended, and those start-up showed.
    const std::vector<AskedMessage>& Messages() const { return m_vMessages; }
    const std::vector<AskedMessage>& StartupMessages() const { return m_vStartupMessages; }
    // The texts of the message boxes as one string, for failure output.
    std::string MessagesText() const;

    // --- The file dialogs' stand-in ---
    // The next file dialog (Open, Save As, and any other a test joins to TakeFileAnswer) answers
    // with this path; an empty path is Cancel.
    void AnswerFileDialog(const wxString& sPath);
    // What the stand-in was asked ("Save As", "Open"), in order, and the folder each opened in.
    const std::vector<wxString>& FileDialogsAsked() const { return m_vFileDialogs; }
    const std::vector<wxString>& FileDialogFolders() const { return m_vFileDialogFolders; }
    // The stand-in's answer to a dialog of that title; Cancel (empty) when none was given, with
    // the dialog listed among the unexpected ones.
    wxString TakeFileAnswer(const wxString& sTitle);

    // --- kvtool ---
    ToolRun KvTool(const std::string& sArguments);
    ToolRun KvToolInfo(const std::string& sDocument);
    ToolRun KvToolCalc(const std::string& sDocument);
    // Builds a scene of tools/scenes (a file name there, or a path) into a document.
    bool BuildScene(const std::string& sScene, const std::string& sDocument);

    // --- Pictures ---
    // The screen's pixels of a window (the frame when null), also saved as NAME.png in
    // KELVANE_SCREENSHOTS when that is set.
    wxImage Screenshot(const char* sName, wxWindow* pWindow = nullptr);

    // --- Used by the test main ---
    // Makes the fresh folders, starts the program through its wiring with argv as its command
    // line (argv[1], when given, is the document to open) and answers start-up's dialogs.
    void Start(int argc, char** argv);
    // Closes the program without its save question and removes the folders (kept when
    // KELVANE_E2E_KEEP is set).
    void Finish();

private:
    ProgramUnderTest() = default;
    struct Answer
    {
        wxString sTitlePart;
        std::function<void(const ShownDialog&)> fn;
    };
    void OnTimer();
    void RecordBarTexts();
    wxString StatusBarTextNow();
    bool AnswerShownMenu();
    void DoAnswer(Answer answer, const ShownDialog& dialog);
    friend class DialogTimer;
    friend class RecordingSink;

    std::filesystem::path m_root;
    bool m_bOwnRoot = true;   // made for this process, and removed at its end
    wxString m_sCommandLineDocument;
    CToskerWxApp* m_pApp = nullptr;
    std::unique_ptr<class DialogTimer> m_pTimer;
    std::unique_ptr<class RecordingSink> m_pSink;
    std::deque<Answer> m_qAnswers;
    std::deque<std::vector<int>> m_qMenuAnswers;
    std::vector<wxString> m_vUnexpected;
    std::vector<wxString> m_vAnswered;
    std::vector<wxString> m_vStartupDialogs;
    std::vector<AskedMessage> m_vMessages;
    std::vector<AskedMessage> m_vStartupMessages;
    std::vector<wxString> m_vStatusBarTexts;
    std::vector<wxString> m_vMessageBarTexts;
    std::deque<wxString> m_qFileAnswers;
    std::vector<wxString> m_vFileDialogs;
    std::vector<wxString> m_vFileDialogFolders;
    // A dialog not expected, the time it was first seen (ms), so it gets its Escape once.
    unsigned long m_ulStrayWindow = 0;
    long long m_llStraySince = 0;
    unsigned long m_ulLastAnswered = 0;
    long long m_llLastAnsweredAt = 0;
    int m_nAnswering = 0;
    std::vector<const CTool*> m_vKnownItems;
};

// Shorthand for the tests.
inline ProgramUnderTest& Program() { return ProgramUnderTest::Get(); }

} // namespace kve2e
