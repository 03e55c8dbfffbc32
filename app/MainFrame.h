#pragma once
// The main frame's plain part: its options (CFrameOptions), the active document and view, and the
// frame's operations. The window that shows it lives in app/wx and owns one of these; what the
// core asks of the frame (CFrameRequests) the program answers over the window and this frame
// (app/main/ProgramFrameRequests.h).
#include "foundation/FrameOptions.h"
#include "view/ProgressWnd.h"
#include "view/ViewFrameRequests.h"
#include "app/ShownSelection.h"
#include "app/SplashScreen.h"
#include "app/StatusBarModel.h"
#include "items/FrameRequests.h"

#include <wx/string.h>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>

class CSelectionPane;
class CToskerDoc;
struct CRect;
class CToskerView;

// The options are a value of their own, so that lower folders read them through that small header
// and need nothing else of the frame.
class CMainFrame : public CFrameOptions
{
public:
    CMainFrame() = default;
    virtual ~CMainFrame() = default;
    // Names every std::function hook of the class, whether it is set, and whether it is a
    // stand-in for tests (unset, the real thing runs): a check of the program's wiring reads the
    // hooks from here, so it cannot drift from the declarations.
    void ForEachHook(const std::function<void(const char* sName, bool bSet, bool bStandIn)>& fn) const;

    // Reads every option from the "Settings" section with its default; saves them all.
    void LoadSettings();
    void SaveSettings();

    CToskerDoc* GetActiveDocument() const { return m_pActiveDocument; }
    CToskerView* GetActiveView() const { return m_pActiveView; }
    void SetActiveDocument(CToskerDoc* pDoc) { m_pActiveDocument = pDoc; }
    void SetActiveView(CToskerView* pView) { m_pActiveView = pView; }

    // Reloads the properties pane for the active document; nothing while there is no pane.
    void RefreshPropertiesPane();
    // Has the Selection pane, when there is one, reload its list.
    void UpdateSelectionPaneItems(int iItemToShow);
    // Shows the text on the status bar and, while the message bar is visible, there too; bHold
    // keeps it on the message bar for a while.
    void SetStatusBarText(const wxString& sText, bool bStatusOnly, bool bHold, const wxString& sHelpPage,
                          bool bEndHold);
    // Empties the status text; bEndHold ends a hold first.
    void ClearStatusBarText(bool bEndHold);

    // Null until the pane exists.
    CSelectionPane* m_pSelectionPane = nullptr;
    // Nonzero while the force calculation runs.
    int m_bCalculatingForces = 0;
    bool IsCalculatingForces() const { return m_bCalculatingForces != 0; }
    void SetCalculatingForces(bool bCalculating) { m_bCalculatingForces = bCalculating ? 1 : 0; }

    // The options (CFrameOptions) are loaded and saved here, with their ranges.

    // --- Start-up, splash, look and closing (app/MainFrameShell.cpp) ---
    // The path of a downloaded setup program waiting to be run; empty when none.
    wxString m_sSetupProgramPath;
    // The splash shown over the workspace while the program starts.
    CSplashScreen m_oSplashScreen;
    // Turns the splash off (every box shown during start-up hides it first).
    void HideSplashScreen();
    // The close question: saves the options and the look, asks the document whether it may
    // close; false (the user cancelled) keeps the program running. The window keeps its pane
    // layout and goes only when this answers true.
    bool CanCloseFrame();
    // The window side learns that the document was replaced (new, opened, reverted), so that
    // the title and the workspace follow; unset without a window.
    std::function<void()> m_fnDocumentReplaced;
    void NotifyDocumentReplaced()
    {
        if (m_fnDocumentReplaced)
            m_fnDocumentReplaced();
    }

private:
    CToskerDoc* m_pActiveDocument = nullptr;
    CToskerView* m_pActiveView = nullptr;

    // --- Gear catalogue ---
public:
    // The catalogue of the running program, owned by the frame, made by the first gear load and
    // filled by each (LoadGear, gear_library/FrameGear.h); null until then. The gear library makes
    // it, so the frame holds it through a pointer that brings its maker's deleter along: the frame
    // knows nothing of the catalogue but its name.
    struct CGearCatalogue
    {
        CGearCatalogue();
        CGearCatalogue(const CGearCatalogue&) = delete;
        CGearCatalogue& operator=(const CGearCatalogue&) = delete;
        std::shared_ptr<class CGearArray> m_pGearArray;
        // The gear choices the fills read and the gear windows change: the program's one
        // preferences object (theApp's), never a copy, so that no writer overwrites another's
        // choices. Tests point it at their own.
        class CPrefs* m_pPrefs;
    };
    CGearCatalogue m_oGearCatalogue;
    CGearArray* GetGearArray() const { return m_oGearCatalogue.m_pGearArray.get(); }
    CPrefs& GetGearPrefs() const { return *m_oGearCatalogue.m_pPrefs; }
    // The first gear loading after an upgrade asks about updates, reports and the changes.
    void AskNewVersionQuestions();

    // --- Properties pane ---
public:
    // What the frame asks of its properties pane; the pane implements it, so the frame needs
    // nothing of the pane's own headers.
    class CPropertiesPaneLink
    {
    public:
        virtual ~CPropertiesPaneLink() = default;
        // Shows the selection of pDoc.
        virtual void UpdateProperties(CToskerDoc* pDoc) = 0;
    };
    // Null until the pane exists; RefreshPropertiesPane reaches it here.
    CPropertiesPaneLink* m_pPropertiesPane = nullptr;
    // Run after every batch of events: reloads each pane whose items, selection or locks are no
    // longer the document's. Commands change the selection in many ways and not all of them
    // refresh both panes, nor after the document is whole again (Undo empties it first).
    void FollowSelectionInPanes();

private:
    CShownSelection m_oShownInProperties;
    CShownSelection m_oShownInSelectionPane;

    // --- Zoom ---
public:
    // The next zoom step in or out from the document's zoom, not yet limited to 20..800.
    int GetNextZoomPercent(bool bZoomIn) const;
    // Sets the document's zoom (limited to 20..800), keeping the middle of the visible area
    // still; then centres the unlocked items (bCenterTools) or repaints, with an undo snapshot
    // (bSaveUndo) and a repaint at once (bRedrawNow).
    void SetZoomPercent(int iPercent, ZoomOptions options);
    // The zoom percent (even, 20..800) at which the rectangle in workspace units (null: every
    // item, locked ones too) fills the view less 5 pixels a side; -1 for an empty document or
    // rectangle. Unless bCalculateOnly the rectangle is also shown centred, at that zoom with
    // bSetZoom, else at the document's.
    int ZoomToFit(bool bRedraw, const CRect* pRect, bool bCalculateOnly, bool bSetZoom);
    // Scrolls so that the rectangle in workspace units (null: every unlocked item) is centred.
    void CenterTools(bool bRedraw, const CRect* pRect, bool bSaveUndo);
    // The status bar's zoom pane shows the text at once (m_fnStatusTextsChanged).
    void SetStatusBarZoomText(const wxString& sText);

    // --- Frame commands: forces, view toggles, arrange, tools (app/ForcesCommands.cpp,
    // app/ViewToggles.cpp, app/ArrangeCommands.cpp, app/ToolCommands.cpp) ---
public:
    // What the frame asks of its ribbon's own controls; the window implements it. Without one
    // (a tool, a test) the boxes are missing and the category cannot change.
    class CRibbonLink
    {
    public:
        virtual ~CRibbonLink() = default;
        virtual bool IsForcesCategoryActive() const = 0;
        virtual void ActivateForcesCategory() = 0;
        // The safety-factor box's text; false when there is no box.
        virtual bool GetSafetyFactorText(wxString* pText) const = 0;
        virtual void SetSafetyFactorText(const wxString& sText) = 0;
        // The units choice's selection; false when there is no choice.
        virtual bool GetForceUnitsSelection(int* piIndex) const = 0;
        virtual void SetForceUnitsSelection(int iIndex) = 0;
    };
    std::unique_ptr<CRibbonLink> m_pRibbonLink;

    // One force calculation of the active document, then the labels, the status text, the
    // properties pane and the workspace follow it.
    void CalculateForces(bool bDebugRun);
    // 0 labels on all gear, 1 on the main gear, 2 none; anything else is refused.
    void SetForcesLabelWhat(unsigned uiWhat);
    // The safety-factor box was confirmed: its text is read, limited to 1.0..100.0 and shown
    // again; a changed value recalculates.
    void OnForcesUserChangedSafetyFactor();
    // The units choice changed.
    void OnForceUnitsChanged();
    // The rule most commands share: no new item is being dragged in and no gear is moved.
    bool IsNotDragging() const;
    // A command's calculation is a debug run when the option is on and Ctrl is down.
    bool IsDebugRunWanted() const;
    // Whether the document holds an item the solver could work on.
    bool CanCalculateForces() const;

    // The rope segment drawing layers of the rope of the recently selected item.
    void SetRopeSegmentDrawingLayer(int iLayer);
    void OnRopeDrawingLayerReset();
    bool CanResetRopeDrawingLayers() const;

    // The zoom box and the selection's zoom.
    void OnViewZoombox();
    void OnViewZoomSelection();
    // The zoom and rope lengths dialogs (CFrameDialogs); Cancel puts back what they previewed.
    void OnViewZoomdialog();
    void OnViewRopeLengths();

    // The last folders of file dialogs: 1 documents, 2 pictures.
    enum : int
    {
        FOLDER_DOCUMENTS = 1,
        FOLDER_PICTURES = 2,
    };
    wxString GetLastFolder(int iKind);
    void SaveLastFolder(int iKind, const wxString& sChosenPath);
    // Counts active time between undo snapshots: gaps up to 300 s count, an hour or more
    // starts again.
    void NoteActiveTime();
    long long m_iActiveSeconds = 0;
    long long m_tLastActive = static_cast<long long>(std::time(nullptr));   // seconds since 1970
    // The clock NoteActiveTime reads; tests set it.
    std::function<long long()> m_fnNow;
    void ShowMaximumItemsHelp(const wxString& sMessage);

    // --- Gear panes, Gear Finder and Insert galleries ---
public:
    // The Insert galleries' contents, owned by the frame and made by their first fill
    // (FillRibbonInsertMenus, gear_library/FrameInsertGalleries.h), held like the catalogue; null
    // until then.
    struct CInsertGalleriesHolder
    {
        CInsertGalleriesHolder() = default;
        CInsertGalleriesHolder(const CInsertGalleriesHolder&) = delete;
        CInsertGalleriesHolder& operator=(const CInsertGalleriesHolder&) = delete;
        std::shared_ptr<class CInsertGalleries> m_pGalleries;
    };
    CInsertGalleriesHolder m_oInsertGalleries;
    CInsertGalleries* GetInsertGalleries() const { return m_oInsertGalleries.m_pGalleries.get(); }
    // A letter typed in the workspace or a gear pane (0: the Gear Finder command): the Gear Finder
    // (CFrameTools::ShowGearFinder, which ends any drag as a drop) comes up with that letter as its
    // whole search.
    void OpenGearFinder(wchar_t chFirst);

    // --- Status texts, message bar, status bar, progress, help and panes (app/MainFrameStatusText.cpp,
    //     app/MainFrameHelp.cpp, app/MainFrameProgress.cpp) ---
public:
    // What the bars show; the window mirrors it after every change (m_fnStatusTextsChanged).
    struct CMessageBarState
    {
        bool m_bShown = false;       // the user's choice; the window sets it
        wxString m_sText;            // " " when emptied
        wxString m_sHelpURL;         // the page of the "Help..." button; empty: no button
        bool m_bHoldColours = false; // black on yellow while a text is held
    };
    CMessageBarState m_oMessageBar;
    wxString m_sStatusPaneText;      // the status bar's "Messages" pane
    // Nonzero while a long operation keeps its own text on the message bar.
    int m_bMessageBarLocked = 0;
    // Nonzero while relinking or floating keeps its progress text: texts raised meanwhile (a
    // link's refusal among them) change neither bar and show no box.
    int m_bStatusTextLocked = 0;
    // False while a held text stands on the message bar.
    bool m_bMessageHoldOver = true;
    // Milliseconds of the stopwatch clock at which the running hold ends; 0 when none runs.
    std::uint64_t m_ullMessageHoldEnd = 0;

    // The hint of what lies under the pointer: shown with the bars' next paint, never forcing one,
    // and nothing at all when the bars show it already (it is asked for at every mouse move).
    void ShowPointerHint(const wxString& sText);
    // The counted tip iStatusMessage (101, 102 or 103), at most five times a user.
    void SetStatusBarText(int iStatusMessage, const wxString& sHelpURL);
    // On the message bar when it is shown (held, with its help page), otherwise in a box.
    void ShowMessage(const wxString& sText, unsigned nType, const wxString& sHelpURL);
    // Offers the help page of an item kind while it is dragged in, at most seven times a page.
    void ShowHelpTipForTool(const class CTool* pTool);
    // The hold timer fired (the window's one-shot timer).
    void OnMessageHoldTimer();
    // Whether a held text still stands; a hold whose time is up by the clock is over.
    bool IsMessageHeld();

    // The window side: show the bars' state, start or stop the hold timer (milliseconds), and
    // repaint the frame now. All unset without a window. They stay hooks: the first tells of a
    // change, and the timer is a clock's service, not a question; a hold ends by the stopwatch
    // clock (IsMessageHeld) whether or not a timer fires.
    std::function<void()> m_fnStatusTextsChanged;
    std::function<void(int)> m_fnStartHoldTimer;
    std::function<void()> m_fnStopHoldTimer;

    // The help page of the dialog or task in front; empty when none.
    wxString m_sCurrentHelpURL;
    // Opens the page (empty: the current context's) in the browser.
    void ShowHelp(const wxString& sHelpURL);
    // Opens the program's revision history from the web service.
    void OnHelpViewProgramRevisionHistory();

    // Asks sQuestion when a character other than a space was typed since the last call; true
    // when answered Yes. The workspace is repainted and the document marked modified after an
    // answer.
    static bool GetCancelOnKeypress(const wxString& sQuestion);

    // The figures of the status bar for the active document (called at every paint).
    void UpdateStatusBarStats();
    void UpdateMemoryStatus();
    // Megabytes of private memory of the process; -1 when it cannot be read.
    static double GetMemoryUsed();
    // Set while the Gear Manager is open: the memory pane turns grey.
    int m_bGearManagerOpen = 0;
    // The status bar's panes; the window shows them after every change (m_fnStatusBarChanged).
    CStatusBarModel& GetStatusBarModel() { return m_oStatusBarModel; }
    std::function<void()> m_fnStatusBarChanged;

    // 180 pixels at 96 dots per inch, scaled by the screen's; the window sets the dots per inch.
    int GetStandardPaneWidth() const;
    int m_iScreenDpiX = 96;

    // The progress of reading a document: a hidden window made at the start of the read, made
    // modal with a range when the read turns out slow, stepped per item, gone at the end.
    void BeginReadProgress(const wxString& sTitle);
    void ShowReadProgressModal(int iCount);
    void SetReadProgress(int iPos, const wxString& sText);
    void EndReadProgress();
    CProgressWnd* GetReadProgress() const { return m_pReadProgress.get(); }
    bool IsReadProgressShown() const { return m_pReadProgress && m_pReadProgress->HasWindow(); }

private:
    void ShowStatusTexts();
    // Whether setting this ordinary text would leave both bars as they are.
    bool ShowsStatusText(const wxString& sText, bool bStatusOnly);
    bool m_bQuietStatusText = false;
    std::unique_ptr<CProgressWnd> m_pReadProgress;
    wxString m_sReadProgressTitle;
    CStatusBarModel m_oStatusBarModel;

    // --- Updates: the version work at start and the downloaded setup program (app/VersionWork.cpp) ---
public:
    // The checksum the downloaded setup program was accepted with; tested again before it is offered.
    wxString m_sSetupProgramSHA256;
    // Holds (or, with an empty path, forgets) the downloaded setup program.
    void SetSetupProgramPath(const wxString& sPath, const wxString& sSHA256);
    // At start: the automatic update check, the bookkeeping of a new version and the gear import.
    void VersionConsiderations();
    // Offers a downloaded setup program: tests it again, shows where it is and opens the download
    // page. The program never runs it, and forgets the path once it is offered.
    void CheckForAndRunSetupProgram();
};
