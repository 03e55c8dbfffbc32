#pragma once
// Whether a modifier key (or the space bar) is held down now, as the workspace's mouse and key
// handling and the frame's commands read it.
bool IsAltKeyDown();
bool IsCtrlKeyDown();
bool IsShiftKeyDown();
bool IsSpaceKeyDown();
