#pragma once
// The main frame window's look at every key (wxEVT_CHAR_HOOK) before its accelerators: the
// frame keys of app/FrameKeys.h, with the access-key tip shown as a small popup.
class CMainFrameWindow;

// Binds the hook to the window; it lives as long as the window.
void BindFrameKeyHook(CMainFrameWindow& window);
