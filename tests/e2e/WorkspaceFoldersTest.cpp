// The workspace's file dialogs as a user meets them: Insert Picture and Insert open in the folder
// used last for their kind of file, and remember the folder chosen.
#include "e2e/ProgramUnderTest.h"

#include "app/CommandIds.h"
#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"
#include "items/Tool.h"

#include <gtest/gtest.h>
#include <wx/filename.h>
#include <wx/image.h>

#include <filesystem>

using kve2e::Program;

namespace {

// A small picture file in a folder of its own.
std::string MakePicture(const std::filesystem::path& folder, const std::string& sName)
{
    std::filesystem::create_directories(folder);
    wxImage image(40, 30);
    image.SetRGB(wxRect(0, 0, 40, 30), 200, 60, 40);
    const std::string sPath = (folder / sName).string();
    image.SaveFile(sPath, wxBITMAP_TYPE_PNG);
    return sPath;
}

} // namespace

TEST(WorkspaceFolders, InsertPictureAndInsertOpenWhereTheLastOnesWere)
{
    auto& p = Program();
    const std::filesystem::path pictures = p.WorkFolder() / "site photos";
    const std::string sFirst = MakePicture(pictures, "anchor.png");
    const std::string sSecond = MakePicture(pictures, "edge.png");

    // Gear > Insert Picture, twice: the second dialog opens where the first picture was.
    p.AnswerFileDialog(sFirst);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_INSERT_PICTURE));
    p.Settle();
    p.AnswerFileDialog(sSecond);
    ASSERT_TRUE(p.ClickRibbonCommand(ID_INSERT_PICTURE));
    p.Settle();
    ASSERT_EQ(p.FileDialogsAsked().size(), 2u);
    EXPECT_EQ(p.FileDialogsAsked()[1], "Insert Picture");
    EXPECT_NE(p.FileDialogFolders()[0], wxString(pictures.string()));
    EXPECT_EQ(p.FileDialogFolders()[1], wxString(pictures.string()));
    EXPECT_EQ(p.Doc().GetToolCount(), 2);
    EXPECT_EQ(p.Frame().GetLastFolder(CMainFrame::FOLDER_PICTURES), wxString(pictures.string()));

    // File > Insert opens in the documents' folder used last, and remembers the one chosen.
    const std::filesystem::path documents = p.WorkFolder() / "rigs";
    std::filesystem::create_directories(documents);
    const std::string sDocument = (documents / "haul.tqf").string();
    ASSERT_TRUE(p.BuildScene("haul-2to1.txt", sDocument));
    p.AnswerFileDialog(sDocument);
    p.Window().RunCommand(ID_FILE_INSERT);
    p.Settle();
    p.AnswerFileDialog(wxString());
    p.Window().RunCommand(ID_FILE_INSERT);
    p.Settle();
    ASSERT_EQ(p.FileDialogsAsked().size(), 4u);
    EXPECT_EQ(p.FileDialogsAsked()[2], "Insert");
    EXPECT_EQ(p.FileDialogFolders()[3], wxString(documents.string()));
    EXPECT_GT(p.Doc().GetToolCount(), 2);
    // The picture folder stays the pictures'.
    EXPECT_EQ(p.Frame().GetLastFolder(CMainFrame::FOLDER_PICTURES), wxString(pictures.string()));
    p.Screenshot("e2e-inserted-pictures");
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
}
