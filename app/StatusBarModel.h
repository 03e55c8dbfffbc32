#pragma once
// The status bar's panes as plain values: their texts, colours and visibility, the progress bar's
// mode and position, and the colour rules of the figures. The window only copies them onto its
// controls, so every rule here runs without a display.
#include "foundation/Stopwatch.h"
#include "platform/Types.h"

#include <wx/string.h>

// The panes in the order they stand, with their command ids.
enum StatusBarPane
{
    SBP_MESSAGES,
    SBP_PROGRESS,
    SBP_ZOOM,
    SBP_SEPARATOR,
    SBP_MECHANICAL_ADVANTAGE,
    SBP_SAFETY_FACTOR,
    SBP_MAXIMUM_FORCE,
    SBP_GEAR_COUNT,
    SBP_MEMORY,
    SBP_COUNT
};

struct StatusBarPaneInfo
{
    const char* sLabel;   // what the right-click menu lists
    int iCommand;         // 0 for the separator
};
const StatusBarPaneInfo& GetStatusBarPaneInfo(int iPane);

constexpr COLORREF SB_RED = RGB(255, 0, 0);
constexpr COLORREF SB_ORANGE = RGB(220, 140, 0);
constexpr COLORREF SB_GREEN = RGB(0, 170, 0);
constexpr COLORREF SB_GREY = RGB(128, 128, 128);
constexpr COLORREF SB_BLACK = RGB(0, 0, 0);

// The memory pane: grey while the Gear Manager is open, else red above 600 MB, orange above 300,
// green up to 300; " !" follows the figure above 800.
COLORREF GetMemoryPaneColour(double dMB, bool bGearManagerOpen);
wxString GetMemoryPaneText(double dMB);
// "%d Item%s" with " (%d selected)"; red above 100 items in all, orange above 75.
wxString GetItemCountText(int iItems, int iSelectedItems);
COLORREF GetItemCountColour(int iTotalItems);

class CStatusBarModel
{
public:
    CStatusBarModel();

    // The texts and colours; a hidden pane keeps its text.
    wxString m_asText[SBP_COUNT];
    COLORREF m_acrText[SBP_COUNT];
    // The user's choice from the right-click menu.
    bool m_abPaneShown[SBP_COUNT];

    // The progress bar stands in the zoom pane's place while it runs.
    bool m_bProgressShown = false;
    bool m_bIndeterminate = false;
    int m_iProgressMax = 100;
    int m_iProgressPos = 0;

    // A nonzero range gives a bar from 0 to iRange; 0 one that moves on by itself.
    void StartProgress(int iRange);
    // Moves a determinate bar to iPos; moves an indeterminate one a step, at most one a millisecond.
    void StepProgress(int iPos);
    void EndProgress();

    void ShowZoomPercent(int iPercent);
    void ShowMemoryUsage(double dMB, bool bGearManagerOpen);
    // The figure panes: a safety factor holding "!" turns red and shows without it.
    void ShowItemCount(const wxString& sMechanicalAdvantage, const wxString& sSafetyFactor,
                       const wxString& sMaximumForce, int iTotalItems, int iItems, int iSelectedItems);

private:
    CTimer m_oTimer;
};
