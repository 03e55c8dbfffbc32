// Gear file names typed by users: trimmed, kept inside the gear folder, given their extension.
#include "GearBuilderTestWorld.h"

#include "gear_builder/GearFileNameDlg.h"

using namespace kvtest;

namespace {

// Drives the file name dialog without a window: typed text goes straight to OnOK, and the tests
// check its answer, the name it stores and the message box it would show. A second test follows
// the caller's help page through the dialog's lifetime. The last asks whether a name is already
// taken, either in the list or in the gear folder on disk.
TEST(GearFileNameTest, TypedNamesAndWhatBecomesOfThem)
{
    // An ending such as ".bmp" is replaced with a notice, but the ".5 long" in "Rope grab v2.5
    // long" does not count as one, so ".kqd" is appended silently.
    const struct
    {
        const char* typed;
        const char* accepted;   // null: refused
        const char* message;    // the box shown, or empty
    } cases[] = {
        {"Pulley", "Pulley.kqd", ""},
        {"  Pulley  ", "Pulley.kqd", ""},
        {"Pulley.kqd", "Pulley.kqd", ""},
        {"Pulley.KQD", "Pulley.KQD", ""},
        {"Pulley.bmp", "Pulley.kqd",
         "Gear files must have the \".kqd\" extension. The file named \"Pulley.bmp\" has been changed to "
         "\"Pulley.kqd\"."},
        {"Pulley.", "Pulley.kqd",
         "Gear files must have the \".kqd\" extension. The file named \"Pulley.\" has been changed to \"Pulley.kqd\"."},
        {"Rope grab v2.5 long", "Rope grab v2.5 long.kqd", ""},
        {"   ", nullptr, "Please enter a filename or press Cancel."},
        {"", nullptr, "Please enter a filename or press Cancel."},
        {"What?", nullptr, "\"What?\" is not a valid filename."},
        {"a/b", nullptr, "\"a/b\" is not a valid filename."},
        {"..", nullptr, "\"..\" is not a valid filename."},
        {".", nullptr, "\".\" is not a valid filename."},
        {".kqd", nullptr, "\".kqd\" is not a valid filename."},
        {"../up", nullptr, "\"../up\" is not a valid filename."},
        {"back\\slash", nullptr, "\"back\\slash\" is not a valid filename."},
        {"tab\there", nullptr, "\"tab\there\" is not a valid filename."},
        {"C:gear", nullptr, "\"C:gear\" is not a valid filename."},
        {"a|b<c>\"", nullptr, "\"a|b<c>\"\" is not a valid filename."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.typed);
        // Recorder and dialog are new for each row, so LastText cannot return a message left by
        // the row before.
        CScopedMessageRecorder messages;
        CGBuilderFilenameDlg dlg;
        dlg.m_sExtension = ".kqd";
        // A name set beforehand shows that a refusal leaves m_sFilename as it was.
        dlg.m_sFilename = "Before.kqd";
        EXPECT_EQ(dlg.OnOK(c.typed), c.accepted != nullptr);
        EXPECT_EQ(dlg.m_sFilename, c.accepted ? c.accepted : "Before.kqd");
        EXPECT_EQ(messages.LastText(), c.message);
    }
}

TEST(GearFileNameTest, TheHelpPageBeforeTheDialogComesBack)
{
    CScopedMessageRecorder messages;
    wxString sHelp = "gb_general.php";
    {
        CGBuilderFilenameDlg dlg(&sHelp);
        dlg.m_sTitle = "Save As";
        dlg.m_sPrompt = "Enter the filename for the gear:";
        dlg.m_sExtension = ".kqd";
        dlg.m_sHelpPage = "gb_filename.php";
        dlg.OnInitDialog();
        EXPECT_EQ(sHelp, "gb_filename.php");
        EXPECT_FALSE(dlg.OnOK("bad?"));
        // Shown again after a refused name.
        dlg.OnInitDialog();
        // Had the second OnInitDialog saved the current page as the one to return to, the check
        // after the block would find "gb_filename.php".
        EXPECT_EQ(sHelp, "gb_filename.php");
    }
    // The inner block has ended the dialog's life, which is what puts the caller's page back.
    EXPECT_EQ(sHelp, "gb_general.php");
}

TEST(GearFileNameTest, ATakenNameIsFoundOnTheDiskAsWellAsInTheList)
{
    TempDir dir;
    ScopedGearFolder folder(dir.Path());
    WriteFileBytes(dir.Path() / "Made Elsewhere.kqd", "x");
    CGearFileList list;
    // This name is only in the list and "Made Elsewhere.kqd" only on disk, so each lookup below
    // can succeed through one source alone.
    list.FilenameListAdd("Listed.kqd", false);
    EXPECT_TRUE(IsGearFileNameTaken(list, "LISTED.kqd"));
    EXPECT_TRUE(IsGearFileNameTaken(list, "Made Elsewhere.kqd"));
    EXPECT_TRUE(IsGearFileNameTaken(list, "made elsewhere.KQD"));
    EXPECT_FALSE(IsGearFileNameTaken(list, "Free.kqd"));
}

}
