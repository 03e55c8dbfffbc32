#pragma once
// The progress tool window's real window: a caption, one line of text, a gauge and, when asked,
// a Cancel button. Installed as the progress window's maker at start-up.
#include "view/ProgressWnd.h"

void InstallProgressWindows();
