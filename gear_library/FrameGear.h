#pragma once
// The frame's gear catalogue: loading it and the warning when it nears its limit. The frame owns
// the catalogue (CMainFrame::m_oGearCatalogue); the gear library fills it.
class CMainFrame;

// Fills the frame's catalogue from the gear folder (made by the first call), then the gear panes
// and the Insert menus; the first loading after an upgrade asks about updates, reports and the
// changes (CMainFrame::AskNewVersionQuestions).
void LoadGear(CMainFrame& frame);
// Warns when the frame's catalogue holds more than 530 and fewer than 550 items.
void WarnIfNearMaxGearItems(CMainFrame& frame);
