#include "app/FrameCommands.h"

#include "app/AppLook.h"
#include "app/CommandIds.h"
#include "app/FileCommands.h"
#include "app/FrameCommandGroups.h"
#include "app/MainFrame.h"
#include "document/GearClipboard.h"
#include "document/ToskerDoc.h"
#include "view/ToskerView.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array kFileCommands = {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_CLOSE};

// Commands the window carries out: leaving, looks, the ribbon's size, panes and bars.
constexpr std::array kWindowCommands = {
    ID_APP_EXIT,      ID_MINIMIZE_RIBBON, ID_VIEW_STATUS_BAR, ID_VIEW_MESSAGE_BAR, ID_PANE_FOLDERS,   ID_PANE_ICONS,
    ID_PANE_PROPERTIES, ID_PANE_SELECTION, ID_PANE_SNIPPETS,  ID_LOOK_LIGHT_BLUE,  ID_LOOK_COLORFUL, ID_LOOK_WHITE,
    ID_LOOK_DARK_GRAY, ID_LOOK_BLACK,    ID_FILE_PRINT_SETUP,
};

// The Gear Report, and its save straight to a file.
constexpr std::array kGearReportCommands = {ID_GEAR_REPORT, ID_SAVE_GEAR_REPORT};

constexpr std::array kDocumentCommands = {
    ID_EDIT_UNDO,     ID_EDIT_REDO,      ID_EDIT_SELECT_ALL, ID_EDIT_DESELECT_ALL, ID_EDIT_COPY,     ID_EDIT_PASTE,
    ID_AUTO_ARRANGE,  ID_BRING_TO_FRONT, ID_BRING_FORWARD,   ID_SEND_TO_BACK,      ID_SEND_BACKWARD, ID_ALIGN_LEFT,
    ID_ALIGN_CENTER,  ID_ALIGN_RIGHT,    ID_ALIGN_TOP,       ID_ALIGN_MIDDLE,      ID_ALIGN_BOTTOM,  ID_DISTRIBUTE_H,
    ID_DISTRIBUTE_V,  ID_SELECT_MENU,    ID_ALIGN_MENU,     ID_COPY_IMAGE,
};

// Commands whose dialogs the window side runs (Options, About, Tip of the Day, snippets, inserts).
constexpr std::array kDialogCommands = {ID_OPTIONS,        ID_APP_ABOUT,    ID_TIP_OF_DAY,
                                        ID_SAVE_AS_SNIPPET, ID_FILE_INSERT, ID_INSERT_PICTURE,
                                        ID_CHECK_UPDATES};

// The frame's zoom operations.
constexpr std::array kZoomCommands = {ID_ZOOM_IN, ID_ZOOM_OUT, ID_ZOOM_TO_FIT};

// --- Insert galleries ---
// Each opens its palette of gear; a choice in it inserts through the frame.
constexpr std::array kInsertGalleryCommands = {ID_INSERT_ALL,   ID_INSERT_ANCHORS, ID_INSERT_CONNECTORS,
                                               ID_INSERT_DESCENDERS, ID_INSERT_FIRE, ID_INSERT_KNOTS,
                                               ID_INSERT_LOADS, ID_INSERT_OTHER,  ID_INSERT_PEOPLE,
                                               ID_INSERT_PULLEYS, ID_INSERT_RATCHETS};

bool RunInsertGalleryCommand(CMainFrame& frame, int iCommand)
{
    if (frame.m_fnShowInsertGallery)
        frame.m_fnShowInsertGallery(iCommand);
    return true;
}

template <class A>
bool Contains(const A& a, int iCommand)
{
    return std::find(a.begin(), a.end(), iCommand) != a.end();
}

// --- Help and pane layout ---
constexpr std::array kHelpCommands = {ID_HELP_TOPIC, ID_HELP_SELECTED, ID_MESSAGE_BAR_HELP, ID_REVISION_HISTORY};
constexpr std::array kPaneLayoutCommands = {ID_PANES_RIGHT, ID_PANES_SIDES};
// Shown and hidden only while no new item is dragged in and no gear is moved.
constexpr std::array kNotWhileDraggingCommands = {ID_VIEW_MESSAGE_BAR, ID_PANE_FOLDERS,   ID_PANE_ICONS,
                                                  ID_PANE_PROPERTIES,  ID_PANE_SELECTION, ID_PANE_SNIPPETS};

bool IsShellCommand(int iCommand) { return Contains(kHelpCommands, iCommand) || Contains(kPaneLayoutCommands, iCommand); }

bool IsDraggingNewToolOrGear(const CMainFrame& frame)
{
    const CToskerView* pView = frame.GetActiveView();
    return pView && pView->m_oMouseActivity.IsDraggingState(DRAGGING_NEW_TOOL, DRAGGING_GEAR);
}


// Commands the frame has no handler of its own for and the view handles (editing, ropes, float,
// image copies, printing): the ribbon, menus and keys reach them through the frame.
bool IsViewOnlyCommand(int iCommand)
{
    return !FindFrameCommandGroup(iCommand) && !Contains(kFileCommands, iCommand) &&
           !Contains(kWindowCommands, iCommand) && !Contains(kDocumentCommands, iCommand) &&
           !Contains(kZoomCommands, iCommand) && !Contains(kInsertGalleryCommands, iCommand) &&
           !IsShellCommand(iCommand) && !Contains(kDialogCommands, iCommand) &&
           !Contains(kGearReportCommands, iCommand) && CToskerView::IsViewCommand(iCommand);
}

}

bool CFrameCommands::RunShellCommand(int iCommand)
{
    switch (iCommand)
    {
    case ID_HELP_TOPIC:
    case ID_HELP_SELECTED: m_frame.ShowHelp(wxString()); return true;
    case ID_MESSAGE_BAR_HELP:
    {
        const wxString sPage = m_frame.m_oMessageBar.m_sHelpURL;
        m_frame.ShowHelp(sPage);
        return true;
    }
    case ID_REVISION_HISTORY: m_frame.OnHelpViewProgramRevisionHistory(); return true;
    default:
        if (m_fnWindowCommand)
            m_fnWindowCommand(iCommand);
        return true;
    }
}

bool CFrameCommands::IsBuilt(int iCommand)
{
    if (FindFrameCommandGroup(iCommand))
        return true;
    return Contains(kFileCommands, iCommand) || Contains(kWindowCommands, iCommand) ||
           Contains(kDocumentCommands, iCommand) || Contains(kZoomCommands, iCommand) || IsShellCommand(iCommand) ||
           CToskerView::IsViewCommand(iCommand) || Contains(kInsertGalleryCommands, iCommand) ||
           Contains(kDialogCommands, iCommand) || Contains(kGearReportCommands, iCommand);
}

CToskerDoc* CFrameCommands::Doc() const { return m_frame.GetActiveDocument(); }

bool CFrameCommands::IsEnabled(int iCommand) const
{
    if (!IsBuilt(iCommand))
        return false;
    if (const CFrameCommandGroup* pGroup = FindFrameCommandGroup(iCommand))
        return pGroup->fnEnabled(m_frame, iCommand);
    if (IsViewOnlyCommand(iCommand))
        return m_frame.GetActiveView() && m_frame.GetActiveView()->IsCommandEnabled(iCommand);
    CToskerDoc* pDoc = Doc();
    if (Contains(kNotWhileDraggingCommands, iCommand) && IsDraggingNewToolOrGear(m_frame))
        return false;
    if (Contains(kZoomCommands, iCommand))
        return pDoc && m_frame.GetActiveView() && (iCommand != ID_ZOOM_TO_FIT || !pDoc->IsEmpty());
    if (Contains(kDialogCommands, iCommand))
        return IsDialogCommandEnabled(iCommand);
    // As the workspace's images: something to list, and nothing being dragged in or moved.
    if (Contains(kGearReportCommands, iCommand))
        return pDoc && !pDoc->IsEmpty() && m_frame.IsNotDragging() && m_frame.m_fnRunGearReport;
    if (!Contains(kDocumentCommands, iCommand))
        return true;
    if (!pDoc)
        return false;
    const int nSelected = pDoc->GetSelectedCount(false, true);
    switch (iCommand)
    {
    case ID_EDIT_UNDO: return m_frame.m_iUndoOption == 1 && pDoc->m_UndoStore.GetUndoCount() > 1;
    case ID_EDIT_REDO: return m_frame.m_iUndoOption == 1 && pDoc->m_UndoStore.GetRedoCount() > 0;
    case ID_EDIT_SELECT_ALL:
    case ID_EDIT_DESELECT_ALL:
    case ID_SELECT_MENU: return !pDoc->IsEmpty();
    // Its menu's copies follow the images' rule; the button only opens the menu.
    case ID_COPY_IMAGE: return m_frame.GetActiveView() && m_frame.GetActiveView()->CanMakeWorkspaceImage();
    case ID_EDIT_COPY: return pDoc->GetSelectedCount(true, false) > 0;
    case ID_EDIT_PASTE: return m_bGearOnClipboard;
    case ID_AUTO_ARRANGE: return !pDoc->IsEmpty();
    case ID_BRING_TO_FRONT:
    case ID_BRING_FORWARD:
    case ID_SEND_TO_BACK:
    case ID_SEND_BACKWARD: return pDoc->GetSelectedCount(true, false) > 0;
    case ID_DISTRIBUTE_H:
    case ID_DISTRIBUTE_V: return nSelected >= 3;
    default: return nSelected >= 2;   // aligning
    }
}

void CFrameCommands::RefreshClipboardState() { m_bGearOnClipboard = GetGearClipboard().IsGearDataAvailable(); }

bool CFrameCommands::IsChecked(int iCommand) const
{
    if (const CFrameCommandGroup* pGroup = FindFrameCommandGroup(iCommand))
        return pGroup->fnChecked(m_frame, iCommand);
    if (IsViewOnlyCommand(iCommand))
    {
        bool bChecked = false;
        return m_frame.GetActiveView() && m_frame.GetActiveView()->IsCommandEnabled(iCommand, &bChecked) && bChecked;
    }
    switch (iCommand)
    {
    case ID_AUTO_ARRANGE: return Doc() && Doc()->m_bAutoArrange;
    default: return false;
    }
}

bool CFrameCommands::Run(int iCommand)
{
    if (!IsEnabled(iCommand))
        return false;
    if (const CFrameCommandGroup* pGroup = FindFrameCommandGroup(iCommand))
    {
        pGroup->fnRun(m_frame, iCommand);
        return true;
    }
    if (IsViewOnlyCommand(iCommand))
        return m_frame.GetActiveView()->OnCommand(iCommand);
    switch (iCommand)
    {
    case ID_FILE_NEW: m_fileCommands.OnFileNew(); return true;
    case ID_FILE_OPEN: m_fileCommands.OnFileOpen(); return true;
    case ID_FILE_SAVE: m_fileCommands.OnFileSave(); return true;
    case ID_FILE_SAVE_AS: m_fileCommands.OnFileSaveAs(); return true;
    case ID_FILE_CLOSE: m_fileCommands.OnFileClose(); return true;
    default: break;
    }
    switch (iCommand)
    {
    case ID_ZOOM_IN: m_frame.SetZoomPercent(m_frame.GetNextZoomPercent(true), false, true, true); return true;
    case ID_ZOOM_OUT: m_frame.SetZoomPercent(m_frame.GetNextZoomPercent(false), false, true, true); return true;
    case ID_ZOOM_TO_FIT: m_frame.ZoomToFit(true, nullptr, false, true); return true;
    default: break;
    }
    if (Contains(kInsertGalleryCommands, iCommand))
        return RunInsertGalleryCommand(m_frame, iCommand);
    if (IsShellCommand(iCommand))
        return RunShellCommand(iCommand);
    if (Contains(kDialogCommands, iCommand))
        return RunDialogCommand(iCommand);
    if (Contains(kGearReportCommands, iCommand))
    {
        m_frame.m_fnRunGearReport(iCommand == ID_SAVE_GEAR_REPORT);
        return true;
    }
    if (Contains(kWindowCommands, iCommand))
    {
        if (m_fnWindowCommand)
            m_fnWindowCommand(iCommand);
        return true;
    }
    CToskerDoc* pDoc = Doc();
    if (!pDoc || !RunDocumentCommand(*pDoc, iCommand))
        return false;
    m_frame.NotifyDocumentReplaced();
    return true;
}

bool CFrameCommands::RunDocumentCommand(CToskerDoc& doc, int iCommand)
{
    switch (iCommand)
    {
    case ID_EDIT_UNDO: doc.m_UndoStore.Undo(&doc); break;
    case ID_EDIT_REDO: doc.m_UndoStore.Redo(&doc); break;
    // A selection is no change of the document: it is kept with the current state.
    case ID_EDIT_SELECT_ALL:
        if (doc.SelectAllTools(true, true))
            doc.SaveSelectionInUndoInfo();
        break;
    case ID_EDIT_DESELECT_ALL:
        if (doc.SelectAllTools(false, true))
            doc.SaveSelectionInUndoInfo();
        break;
    case ID_EDIT_COPY:
        doc.CopySelectedGearToClipboard();
        RefreshClipboardState();
        break;
    case ID_EDIT_PASTE: doc.PasteFromClipboard(CPoint(-1, -1), "CToskerView::OnEditPaste"); break;
    case ID_AUTO_ARRANGE: doc.AutoSortTools(true, true, true); break;
    case ID_BRING_TO_FRONT: doc.BringToFront(); break;
    case ID_BRING_FORWARD: doc.BringForward(true); break;
    case ID_SEND_TO_BACK: doc.SendToBack(); break;
    case ID_SEND_BACKWARD: doc.SendBackward(true); break;
    case ID_ALIGN_LEFT: doc.AlignLeft(); break;
    case ID_ALIGN_CENTER: doc.AlignCenters(); break;
    case ID_ALIGN_RIGHT: doc.AlignRight(); break;
    case ID_ALIGN_TOP: doc.AlignTop(); break;
    case ID_ALIGN_MIDDLE: doc.AlignMiddle(); break;
    case ID_ALIGN_BOTTOM: doc.AlignBottom(); break;
    case ID_DISTRIBUTE_H: doc.DistributeHorizontally(); break;
    case ID_DISTRIBUTE_V: doc.DistributeVertically(); break;
    default: return false;   // the menu buttons only open their menus
    }
    return true;
}

// --- Options, About, Tip of the Day, snippets and inserts ---
bool CFrameCommands::IsDialogCommandEnabled(int iCommand) const
{
    const CToskerDoc* pDoc = Doc();
    switch (iCommand)
    {
    case ID_SAVE_AS_SNIPPET: return pDoc && m_frame.GetActiveView() && pDoc->GetSelectedCount(true, false) > 0;
    case ID_FILE_INSERT:
    case ID_INSERT_PICTURE: return pDoc && m_frame.GetActiveView();
    default: return true;
    }
}

bool CFrameCommands::RunDialogCommand(int iCommand)
{
    if (!m_frame.m_fnRunDialogCommand)
        return false;
    m_frame.m_fnRunDialogCommand(iCommand);
    return true;
}
