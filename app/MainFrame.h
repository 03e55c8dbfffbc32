#pragma once
// The main frame's plain part: the options every subsystem reads, the active document and view,
// and the frame's operations. The window that shows it lives in app/wx and owns one of these;
// with no window, operations that need one do nothing.
#include "app/SplashScreen.h"

#include <wx/string.h>

#include <functional>

class CSelectionPane;
class CToskerDoc;
struct CRect;
class CToskerView;

class CMainFrame
{
public:
    CMainFrame() = default;
    virtual ~CMainFrame() = default;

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
    // keeps it on the message bar for a while. Nothing while there is no window.
    virtual void SetStatusBarText(const wxString& sText, bool bStatusOnly, bool bHold, const wxString& sHelpPage,
                                  bool bEndHold);
    // Empties the status text; bEndHold ends a hold first.
    virtual void ClearStatusBarText(bool bEndHold);
    // The status bar's progress bar while a long operation runs; a range of 0 moves on by itself
    // at every step. Nothing while there is no window.
    virtual void StartProgress(int /*iRange*/) {}
    virtual void StepProgress(int /*iPosition*/) {}
    virtual void EndProgress() {}

    // Null until the pane exists.
    CSelectionPane* m_pSelectionPane = nullptr;
    // Nonzero while the force calculation runs.
    int m_bCalculatingForces = 0;

    // Options, in the order they are read and written.
    int m_bAutoUpdate = 1;
    int m_bIgnoreGearOpening = 0;
    int m_bAlwaysDisplayStickRotator = 0;
    int m_bSendErrorUsageInfo = 1;
    int m_bEnableOpacityProperty = 0;
    int m_bEnableRopeArrangementCommands = 0;
    int m_bEnableSounds = 1;
    int m_iUndoOption = 1;
    int m_bShowCopyright = 1;
    int m_bReverseShiftKeyDuringRotation = 0;
    int m_bShowTipOfDay = 1;
    int m_iForceDisplayUnits = 2;
    int m_bEnableFriction = 0;
    int m_bShowScreenTips = 1;
    int m_bShowSafetyFactorInScreenTips = 1;
    int m_bForcesSafetyCheck = 1;
    double m_dForcesSafetyFactor = 5.0;
    int m_iForceLabelWhat = 1;
    int m_bCalcHorizontalForces = 0;
    int m_bShowDeprecatedGear = 0;
    int m_bHardwareGraphics = 1;
    int m_bShowDebugCalculations = 0;
    int m_bShowDebugStatusbar = 0;
    int m_bEnableIndustryAdmin = 0;
    int m_bShowRopeAngles = 0;
    int m_bShowRopeBenders = 0;
    int m_bShowGrid = 0;
    int m_bSnapToGrid = 0;
    int m_bShowRopeDimensions = 0;
    int m_bShowRopeLengths = 0;
    int m_iLengthUnits = 0;
    int m_iGridSpacing = 5;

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
    // The catalogue of the running program, owned by the frame: made by the first LoadGear and
    // filled by each (gear_library/FrameGear.cpp); null until then.
    struct CGearCatalogue
    {
        CGearCatalogue() = default;
        ~CGearCatalogue();
        CGearCatalogue(const CGearCatalogue&) = delete;
        CGearCatalogue& operator=(const CGearCatalogue&) = delete;
        class CGearArray* m_pGearArray = nullptr;
    };
    CGearCatalogue m_oGearCatalogue;
    CGearArray* GetGearArray() const { return m_oGearCatalogue.m_pGearArray; }
    // Fills the catalogue from the gear folder, then the gear panes and the Insert menus.
    void LoadGear();
    // Warns when the catalogue holds more than 530 and fewer than 550 items.
    void WarnIfNearMaxGearItems();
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

    // --- Zoom ---
public:
    // The next zoom step in or out from the document's zoom, not yet limited to 20..800.
    int GetNextZoomPercent(bool bZoomIn) const;
    // Sets the document's zoom (limited to 20..800), keeping the middle of the visible area
    // still; then centres the unlocked items (bCenterTools) or repaints, with an undo snapshot
    // (bSaveUndo) and a repaint at once (bRedrawNow).
    void SetZoomPercent(int iPercent, bool bCenterTools, bool bRedrawNow, bool bSaveUndo);
    // The zoom percent (even, 20..800) at which the rectangle in workspace units (null: every
    // item, locked ones too) fills the view less 5 pixels a side; -1 for an empty document or
    // rectangle. Unless bCalculateOnly the rectangle is also shown centred, at that zoom with
    // bSetZoom, else at the document's.
    int ZoomToFit(bool bRedraw, const CRect* pRect, bool bCalculateOnly, bool bSetZoom);
    // Scrolls so that the rectangle in workspace units (null: every unlocked item) is centred.
    void CenterTools(bool bRedraw, const CRect* pRect, bool bSaveUndo);
    // The status bar's zoom pane shows the text at once; the frame window shows it.
    virtual void SetStatusBarZoomText(const wxString& sText) { m_sStatusBarZoomText = sText; }
    wxString m_sStatusBarZoomText;

    // --- Options, About, Tip of the Day and the snippet and insert commands ---
public:
    // The window side runs these commands' dialogs; unset (no window) they do nothing.
    std::function<void(int iCommand)> m_fnRunDialogCommand;
    // The help page that Help opens while a dialog names one (a tip's topic, an options page).
    wxString m_sCurrentHelpPage;
};
