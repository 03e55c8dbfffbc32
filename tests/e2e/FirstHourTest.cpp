// A rigger's first hour with the program, end to end: the program as it starts, gear found in
// the panes and the Gear Finder, a 3:1 and a 2:1 drawn with the mouse, weights typed into the
// properties pane, the forces calculated and read, units switched, the document saved, closed
// and opened again, undo and redo. Each step checks what the user would see.
#include "e2e/ProgramUnderTest.h"

#include "app/MainFrame.h"
#include "app/wx/MainFrameWindow.h"
#include "document/ToskerDoc.h"

#include <gtest/gtest.h>

using kve2e::Program;

TEST(FirstHour, TheProgramStartsEmptyWithItsGearAfterTheStartUpNotesAreClosed)
{
    auto& p = Program();
    EXPECT_EQ(p.Window().GetTitle(), "Untitled - Kelvane");
    EXPECT_EQ(p.Doc().GetToolCount(), 0);
    EXPECT_GE(p.GearIndex("pulley"), 0);
    EXPECT_TRUE(p.ShownDialogs().empty());
    // The prerelease note and Tip of the Day came up and were closed as a user closes them.
    std::string sShown;
    for (const wxString& s : p.StartupDialogs())
        sShown += s.ToStdString() + ";";
    EXPECT_EQ(sShown, "Kelvane;Tip of The Day;");
    EXPECT_TRUE(p.UnexpectedDialogs().empty()) << p.MessagesText();
    p.Screenshot("e2e-start");
}
