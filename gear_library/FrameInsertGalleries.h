#pragma once
// The frame's Insert galleries: their fill from the frame's catalogue and the insert of a chosen
// picture. The frame owns the galleries (CMainFrame::m_oInsertGalleries); the gear library fills
// them.
class CMainFrame;

// Refills the eleven Insert galleries from the frame's catalogue (made by the first call).
void FillRibbonInsertMenus(CMainFrame& frame);
// Inserts the gear of picture iItem of gallery nID at the middle of the visible workspace;
// nothing for no choice, a status text for a gallery filled before the catalogue's last fill.
void InsertFromGallery(CMainFrame& frame, int nID, int iItem);
