#pragma once
// The window side of the frame's Options, About, Tip of the Day, snippet, insert and print commands,
// and the start-up's Tip of the Day and snippet reload.
class CMainFrame;
class wxWindow;

// Points the frame's dialog commands at the dialogs, parented on the frame's window.
void InstallDialogCommands(CMainFrame* pFrame, wxWindow* pWindow);
void RunDialogCommand(CMainFrame* pFrame, wxWindow* pWindow, int iCommand);
// Start-up steps.
void ReloadSnippetPane();
void ShowStartupTipOfTheDay();
