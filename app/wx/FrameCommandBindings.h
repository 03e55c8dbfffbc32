#pragma once
// Ties the frame's commands to the window: the ribbon's safety-factor box and units choice, the
// Forces tab, and the Zoom dialog.
class CMainFrameWindow;

void BindFrameCommandControls(CMainFrameWindow& window);
