#pragma once
// The window side of the frame's Options, About, Tip of the Day, snippet, insert and print commands,
// and the start-up's Tip of the Day and snippet reload.
class CMainFrame;
class wxWindow;

// The dialog of one of those commands, parented on pWindow (null: the top window).
void RunDialogCommand(CMainFrame* pFrame, wxWindow* pWindow, int iCommand);
// Start-up steps.
void ReloadSnippetPane();
void ShowStartupTipOfTheDay();
