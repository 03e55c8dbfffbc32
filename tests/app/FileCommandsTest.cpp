#include "app/FileCommands.h"

#include "app/CommandIds.h"
#include "app/FrameCommands.h"
#include "app/MainFrame.h"
#include "app/RibbonTable.h"
#include "view/ToskerView.h"
#include "item_kinds/GearFileTestWorld.h"
#include "support/FrameWindowRecorders.h"

#include <gtest/gtest.h>

#include <deque>

using namespace kvtest;

namespace {

// The file dialogs answer from a script; an empty answer is a cancelled dialog.
struct ScriptedChooser : CFileChooser
{
    wxString ChooseOpenPath(const wxString& sFolder) override
    {
        offeredFolders.push_back(sFolder);
        return Next();
    }
    wxString ChooseSavePath(const wxString& sFolder, const wxString& sName) override
    {
        offeredFolders.push_back(sFolder);
        offeredNames.push_back(sName);
        return Next();
    }
    wxString Next()
    {
        ++nAsked;
        if (paths.empty())
            return wxString();
        wxString s = paths.front();
        paths.pop_front();
        return s;
    }
    std::deque<wxString> paths;
    std::vector<wxString> offeredNames;
    std::vector<wxString> offeredFolders;
    int nAsked = 0;
};

struct FileCommandsTest : ::testing::Test, DocTestWorld
{
    FileCommandsTest() : commands(frame, chooser)
    {
        auto gear = MakeGear();
        doc.AddTool(gear, false);
        doc.SetModifiedFlag(true);
        doc.m_fnChooseSavePath = [this] { return commands.ChooseSavePath(); };
        frame.m_fnDocumentReplaced = [this] { ++nReplaced; };
    }
    wxString PathOf(const char* name) { return wxString::FromUTF8(dir.File(name)); }

    ScriptedChooser chooser;
    CFileCommands commands;
    int nReplaced = 0;
};

TEST_F(FileCommandsTest, SaveOfAnUntitledDocumentAsksForANameAndAddsTheExtension)
{
    chooser.paths = {PathOf("haul")};
    commands.OnFileSave();
    EXPECT_EQ(doc.GetPathName(), PathOf("haul.tqf"));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(chooser.offeredNames, std::vector<wxString>{"Workspace.tqf"});
    EXPECT_EQ(GetFrameTitle(&doc), "haul.tqf - Kelvane");

    // A titled document saves in place without a dialog.
    doc.SetModifiedFlag(true);
    commands.OnFileSave();
    EXPECT_EQ(chooser.nAsked, 1);
    EXPECT_FALSE(doc.IsModified());
}

TEST_F(FileCommandsTest, DialogsStartInTheLastFolderAndLeaveTheCurrentFolder)
{
    const wxString sCurrent = wxGetCwd();
    settings.Store().SetString("Settings", "LastTqfFolder", "/nowhere/old");
    chooser.paths = {PathOf("haul")};
    commands.OnFileSaveAs();
    ASSERT_EQ(chooser.offeredFolders.size(), 1u);
    EXPECT_EQ(chooser.offeredFolders[0], "/nowhere/old");
    chooser.paths = {wxString()};
    commands.OnFileOpen();
    ASSERT_EQ(chooser.offeredFolders.size(), 2u);
    EXPECT_EQ(chooser.offeredFolders[1], wxString::FromUTF8(dir.Path().string()));
    // A cancelled dialog keeps the folder.
    EXPECT_EQ(settings.Store().GetString("Settings", "LastTqfFolder", ""), wxString::FromUTF8(dir.Path().string()));
    EXPECT_EQ(wxGetCwd(), sCurrent);
}

TEST_F(FileCommandsTest, CancelledDialogsChangeNothing)
{
    commands.OnFileSaveAs();
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(doc.GetPathName().empty());
    EXPECT_EQ(GetFrameTitle(&doc), "Untitled - Kelvane");

    commands.OnFileOpen();
    EXPECT_EQ(doc.GetToolCount(), 1);
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(FileCommandsTest, NewOpenAndCloseAskToSaveFirst)
{
    // Cancel at the save question keeps the document.
    messages.answers = {IDCANCEL};
    commands.OnFileNew();
    EXPECT_EQ(doc.GetToolCount(), 1);
    EXPECT_EQ(nReplaced, 0);

    // Yes saves through the dialog, then the new document comes.
    messages.answers = {IDYES};
    chooser.paths = {PathOf("first.tqf")};
    commands.OnFileNew();
    EXPECT_TRUE(wxFileExists(PathOf("first.tqf")));
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_TRUE(doc.GetPathName().empty());

    // Open reads the saved file; Close leaves an empty untitled document.
    chooser.paths = {PathOf("first.tqf")};
    commands.OnFileOpen();
    EXPECT_EQ(doc.GetToolCount(), 1);
    EXPECT_EQ(doc.GetPathName(), PathOf("first.tqf"));
    commands.OnFileClose();
    EXPECT_TRUE(doc.IsEmpty());
    EXPECT_TRUE(doc.GetPathName().empty());
}

TEST_F(FileCommandsTest, CommandsRouteToTheDocumentWhenTheyMayRun)
{
    CFrameCommands router(frame, commands);
    int iWindowCommand = 0;
    router.m_fnWindowCommand = [&](int id) { iWindowCommand = id; };
    doc.StartUndoHistory();

    // Built but nothing selected: aligning is disabled; the view's own commands (printing) are
    // reached through the frame; an id nothing handles stays disabled.
    EXPECT_TRUE(CFrameCommands::IsBuilt(ID_ALIGN_LEFT));
    EXPECT_FALSE(router.IsEnabled(ID_ALIGN_LEFT));
    EXPECT_TRUE(CFrameCommands::IsBuilt(ID_FILE_PRINT));
    EXPECT_FALSE(CFrameCommands::IsBuilt(1));
    EXPECT_FALSE(router.IsEnabled(1));
    EXPECT_FALSE(router.IsEnabled(ID_CALCULATE_FORCES));   // nothing to calculate
    EXPECT_FALSE(router.Run(ID_CALCULATE_FORCES));
    EXPECT_FALSE(router.IsEnabled(ID_EDIT_UNDO));

    EXPECT_TRUE(router.Run(ID_EDIT_SELECT_ALL));
    EXPECT_EQ(doc.GetSelectedCount(false, false), 1);
    EXPECT_TRUE(router.Run(ID_EDIT_DESELECT_ALL));
    EXPECT_EQ(doc.GetSelectedCount(false, false), 0);

    EXPECT_TRUE(router.Run(ID_LOOK_BLACK));
    EXPECT_EQ(iWindowCommand, ID_LOOK_BLACK);
}

}

namespace {

TEST_F(FileCommandsTest, EveryRibbonCommandIsBuiltAndTheReportImageAndPageSetupFollowTheDocument)
{
    for (int iCommand : GetAllRibbonCommands())
        EXPECT_TRUE(CFrameCommands::IsBuilt(iCommand)) << iCommand;
    CFrameCommands router(frame, commands);
    int iWindowCommand = 0;
    router.m_fnWindowCommand = [&](int id) { iWindowCommand = id; };

    // The Gear Report runs over a document with gear, and Save as Gear Report asks for the
    // save-and-close mode.
    kvtest::CFrameDialogsRecorder dialogs;
    std::vector<bool> vRuns;
    dialogs.fnGearReport = [&](bool bSaveAndClose) { vRuns.push_back(bSaveAndClose); };
    EXPECT_TRUE(router.Run(ID_GEAR_REPORT));
    EXPECT_TRUE(router.Run(ID_SAVE_GEAR_REPORT));
    EXPECT_EQ(vRuns, (std::vector<bool>{false, true}));
    // Copy Image only opens its menu; it and its copies need something to picture.
    EXPECT_TRUE(router.IsEnabled(ID_COPY_IMAGE));
    EXPECT_FALSE(router.Run(ID_COPY_IMAGE));
    // Nothing is reported or pictured while a new item is dragged in.
    view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NEW_TOOL;
    EXPECT_FALSE(router.IsEnabled(ID_GEAR_REPORT));
    EXPECT_FALSE(router.IsEnabled(ID_COPY_IMAGE));
    view.m_oMouseActivity.m_enumDraggingState = DRAGGING_NONE;

    // Page setup is the window's, and there is always a page to set up.
    doc.SetModifiedFlag(false);
    commands.OnFileClose();
    ASSERT_TRUE(doc.IsEmpty());
    EXPECT_FALSE(router.IsEnabled(ID_GEAR_REPORT));
    EXPECT_FALSE(router.IsEnabled(ID_SAVE_GEAR_REPORT));
    EXPECT_FALSE(router.IsEnabled(ID_COPY_IMAGE));
    EXPECT_TRUE(router.Run(ID_FILE_PRINT_SETUP));
    EXPECT_EQ(iWindowCommand, ID_FILE_PRINT_SETUP);
}

}
