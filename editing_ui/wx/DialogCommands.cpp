/*
 * Turns a command id into a modal dialog or a call on the active view. The options, about, tip and
 * update commands open dialogs, with the application's top window as parent when the caller gives
 * none. The snippet and insert commands go to the frame's active view and do nothing without one.
 */
#include "editing_ui/wx/DialogCommands.h"

#include "app/CommandIds.h"
#include "app/GlobalAccessors.h"
#include "app/MainFrame.h"
#include "app/wx/AboutDialog.h"
#include "app/wx/TipOfTheDayDialog.h"
#include "editing_ui/wx/AdvancedOptionsDialog.h"
#include "editing_ui/wx/OptionsSheetDialog.h"
#include "editing_ui/wx/PrintCustomDlg.h"
#include "editing_ui/wx/SnippetPaneWindow.h"
#include "view/ToskerView.h"

#include <wx/app.h>
#include <wx/utils.h>

namespace {
wxWindow* TopWindow() { return wxTheApp ? wxTheApp->GetTopWindow() : nullptr; }

}

void RunDialogCommand(CMainFrame* pFrame, wxWindow* pWindow, int iCommand)
{
    if (!pWindow)
        pWindow = TopWindow();
    CToskerView* pView = pFrame ? pFrame->GetActiveView() : nullptr;
    switch (iCommand)
    {
    case ID_OPTIONS: RunOptionsSheet(pWindow, pFrame, 0); break;
    case ID_APP_ABOUT:
    {
        // Ctrl held while choosing About skips the About box and opens the advanced options in
        // their short form.
        if (IsCtrlKeyDown())
        {
            RunAdvancedOptions(pWindow, pFrame, false);
            break;
        }
        pFrame->ClearStatusBarText(true);
        CAboutDialog dlg(pWindow, pFrame);
        // The hook is stored in dlg itself, so its reference to dlg cannot outlive the dialog.
        dlg.m_fnAdvancedOptions = [&dlg, pFrame](bool bAll) { return RunAdvancedOptions(&dlg, pFrame, bAll); };
        dlg.ShowModal();
        // The wish is read after the modal loop has ended, then handled as if the update command
        // had been chosen.
        if (dlg.WantsUpdateCheck())
            RunDialogCommand(pFrame, pWindow, ID_CHECK_UPDATES);
        break;
    }
    case ID_TIP_OF_DAY: RunTipOfTheDay(pWindow, pFrame); break;
    case ID_CHECK_UPDATES:
        if (pFrame)
            pFrame->ClearStatusBarText(true);
        // Page 100 opens the Updates page and starts a check at once.
        RunOptionsSheet(pWindow, pFrame, 100);
        break;
    case ID_SAVE_AS_SNIPPET:
        if (pView)
            pView->SaveSelectionAsSnippet();
        break;
    case ID_FILE_INSERT:
        if (pView)
            pView->OnFileInsert();
        break;
    case ID_INSERT_PICTURE:
        if (pView)
            pView->InsertPicture();
        break;
    default: break;
    }
}

void ReloadSnippetPane()
{
    if (CSnippetPaneWindow* pPane = CSnippetPaneWindow::Get())
        pPane->ReloadSnippets("");
}

void ShowStartupTipOfTheDay() { RunTipOfTheDay(TopWindow(), GetMainFrame()); }
