#pragma once
// The Options sheet without its window: the General page's values copied from the main frame,
// Defaults, and what OK applies (with its questions and messages through the message facade);
// the Updates page's texts. Cancel applies nothing.
#include <wx/string.h>

class CMainFrame;

struct COptionsGeneral
{
    int m_bIgnoreGearOpening = 0;
    int m_bAlwaysDisplayStickRotator = 0;
    int m_bSendErrorUsageInfo = 1;
    int m_bEnableOpacityProperty = 0;
    int m_bEnableRopeArrangementCommands = 0;
    int m_bEnableSounds = 1;
    int m_bReverseShiftKeyDuringRotation = 0;
    int m_bHardwareGraphics = 1;
    int m_bShowCopyright = 1;
    int m_iUndoState = 1;   // 0 off, 1 on, 2 temporarily off
    int m_iForceDisplayUnits = 2;
};

class COptionsSheetModel
{
public:
    enum
    {
        PAGE_GENERAL = 0,
        PAGE_UPDATES = 1,
    };
    explicit COptionsSheetModel(CMainFrame* pFrame);

    // The page the sheet opens on, and whether the Updates page checks at once.
    int GetStartPage() const { return m_iStartPage; }
    bool m_bCheckOnOpen = false;

    COptionsGeneral m_general;
    void Defaults() { m_general = COptionsGeneral(); }

    // OK: stores the page, applies the values and saves every option.
    void Apply(int iActivePage);

    // The Updates page's texts.
    wxString GetVersionText() const;
    wxString GetProgramRevisionText() const;
    wxString GetGearRevisionText() const;

private:
    CMainFrame* m_pFrame;
    int m_iUndoStateAtStart = 1;
    int m_bStickRotatorAtStart = 0;
    int m_iStartPage = PAGE_GENERAL;
};
