#pragma once
// The main frame's options as a plain value: what the items, the document and the solver read of
// the frame (units, labels, sounds, undo, the safety check, what the workspace shows). The frame
// owns them and loads, saves and range-checks them (app/MainFrame.cpp); lower folders reach them
// through this header alone, so they need nothing else of the frame.
#include "foundation/IfMissing.h"

#include <wx/string.h>

class CFrameOptions
{
public:
    // In the order they are read and written.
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
};

// The options of the registered main frame; null while there is none, where each caller keeps its
// own answer. Asked with EIfMissing::FatalBox, the fatal box names the caller when there is no
// frame, as GetMainFrame gives it.
CFrameOptions* GetFrameOptions(EIfMissing eIfMissing = EIfMissing::Quiet, const CHere& here = CHere());
// Registers the main frame's options (null for none); the frame's registration does it.
void SetFrameOptions(CFrameOptions* pOptions);
