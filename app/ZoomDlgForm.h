#pragma once
// The Zoom dialog's values and rules: the percent shown in the Other Percent box, the checked
// choice (To Fit, To Selection or one of the fixed percents) and the immediate preview. The
// percent and the choice are kept apart, so that a typed 1 is one percent, never the selection.
#include <wx/string.h>

class CMainFrame;

class CZoomDlgForm
{
public:
    enum : int
    {
        CHOICE_NONE = -1,
        CHOICE_FIT = 0,
        CHOICE_SELECTION = 1,
        CHOICE_COUNT = 13,   // To Fit, To Selection and the fixed percents
    };
    // The percent of a fixed choice 2..12.
    static int GetChoicePercent(int iChoice);
    // The fixed choice showing a percent, CHOICE_NONE when none does.
    static int GetChoiceOfPercent(int iPercent);
    // The radio labels in choice order.
    static wxString GetChoiceLabel(int iChoice);

    // The end of the dialog's start: the choice follows the percent; "Zoom Dlg Redraw
    // Immediately" is read.
    void Initialize();
    bool IsChoiceEnabled(int iChoice) const;
    // A radio button was clicked.
    void Choose(int iChoice);
    // The Other Percent box changed; text that is not a whole number leaves the percent.
    void OnPercentTyped(const wxString& sText);
    void SetRedrawImmediately(bool bRedraw);
    // What OK applies: the selection's zoom, or the percent centred on the unlocked items.
    void ApplyOnOk();

    int m_iPercent = -1;
    int m_iFitPercent = -1;          // -1: the document holds no item
    int m_iSelectionPercent = -1;    // -1: nothing is selected
    bool m_bZoomToSelection = false;
    int m_iZoomChoice = CHOICE_NONE;
    bool m_bInitialized = false;
    bool m_bRedrawImmediately = false;
    CMainFrame* m_pFrame = nullptr;

private:
    void Preview();
};
