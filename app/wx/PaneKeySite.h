#pragma once
// What a docking pane asks of the frame window for the keys that are not its own: Escape gives
// the workspace the keyboard, a character typed in a list belongs to the workspace (a digit
// zooms, a letter opens the Gear Finder), and the frame's keys (F2..F12, Alt combinations) work
// wherever the focus is. The frame window answers; a pane outside one finds no site and keeps
// its keys.
class wxKeyEvent;
class wxWindow;

class CPaneKeySite
{
public:
    virtual ~CPaneKeySite() = default;
    virtual void FocusWorkspace() = 0;
    // The workspace takes the focus and the character; whether it handled it.
    virtual bool PassCharToWorkspace(int iChar) = 0;
    // The frame's own handling of a key: its accelerators, then its key hook.
    virtual void PassKeyToFrame(wxKeyEvent& event) = 0;
};

// The site of the frame window around pWindow, docked or floated out of it; null outside one.
CPaneKeySite* FindPaneKeySite(wxWindow* pWindow);
// A pane list's character event: a printable character (not Space, which the list uses), Tab and
// Enter go to the workspace; any other is skipped on to the list.
void PassListCharToWorkspace(wxWindow* pList, wxKeyEvent& event);
// Escape in a pane: the workspace takes the keyboard.
void FocusWorkspaceFrom(wxWindow* pPane);
