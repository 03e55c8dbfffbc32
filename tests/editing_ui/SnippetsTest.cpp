// Snippet names as bare file names in the gear folder, and the Snippets pane's list and commands.
#include "items/ItemTestWorld.h"
#include "support/TestFolders.h"

#include "editing_ui/SnippetList.h"
#include "editing_ui/SnippetName.h"
#include "view/SnippetPlaceholder.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <fstream>

namespace {

// One table drives CheckSnippetName through accepted and refused names; a null sStem marks a
// refusal, and sMessage is then the text expected. The check trims blanks, takes off one ".kqn"
// whatever its case, and joins the stem to the folder.
TEST(SnippetName, IsABareNameInTheGearFolder)
{
    kvtest::TempDir dir;
    const wxString sFolder = wxString::FromUTF8(dir.File(""));
    struct Case
    {
        const char* sTyped;
        const char* sStem;   // null: refused
        const char* sMessage;
    };
    // "a.kqn.kqn" loses one extension and is refused for the ".kqn" left in its stem. "   .kqn"
    // has nothing left after trimming and stripping, so it gets the same message as an empty name.
    // "What?*" has two bad characters and the message names the first.
    const Case cases[] = {
        {"  Haul 3 to 1.kqn ", "Haul 3 to 1", nullptr},
        {"Haul.KQN", "Haul", nullptr},
        {"a.kqn.kqn", nullptr, "The snippet name may not contain \".kqn\"."},
        {"", nullptr, "Please enter the name of the snippet."},
        {"   .kqn", nullptr, "Please enter the name of the snippet."},
        {"What?*", nullptr, "The snippet name may not contain the ? character."},
        {"a/b", nullptr, "The snippet name may not contain the / character."},
        {"a\\b", nullptr, "The snippet name may not contain the \\ character."},
        {".", nullptr, "The snippet name may not begin with a dot."},
        {"..", nullptr, "The snippet name may not begin with a dot."},
        {".hidden", nullptr, "The snippet name may not begin with a dot."},
        {"tab\there", nullptr, "The snippet name may not contain control characters."},
    };
    for (const Case& c : cases)
    {
        const CSnippetNameCheck check = CheckSnippetName(wxString::FromUTF8(c.sTyped), sFolder);
        EXPECT_EQ(check.m_bOk, c.sStem != nullptr) << c.sTyped;
        if (c.sStem)
        {
            EXPECT_EQ(check.m_sStem, c.sStem);
            EXPECT_EQ(wxFileName(check.m_sPath).GetFullName(), wxString(c.sStem) + ".kqn");
            // DirName reads the whole string as a folder, so the comparison holds with or without
            // a separator at the end of sFolder.
            EXPECT_EQ(wxFileName(check.m_sPath).GetPath(), wxFileName::DirName(sFolder).GetPath());
        }
        else
            EXPECT_EQ(check.m_sMessage, c.sMessage) << c.sTyped;
    }
    // The position is counted from zero in the typed text: W is 0, h 1, a 2, t 3 and the question
    // mark 4.
    EXPECT_EQ(CheckSnippetName("What?*", sFolder).m_iBadCharAt, 4);
}

// The last argument of GetSnippetDialogStep says whether the name must be new. An existing file
// leads to a question when it is false and to a refusal when it is true; a free name is accepted.
TEST(SnippetName, AnExistingFileIsOfferedForReplacingOrRefused)
{
    kvtest::TempDir dir;
    const wxString sFolder = wxString::FromUTF8(dir.File(""));
    // The unnamed stream closes at the end of the statement, so the file is on disk before the
    // first check looks for it.
    std::ofstream(dir.File("Haul.kqn")) << "x";
    const CSnippetDialogStep ask = GetSnippetDialogStep(" Haul ", sFolder, false);
    EXPECT_EQ(ask.m_kind, CSnippetDialogStep::AskReplace);
    EXPECT_EQ(ask.m_sMessage, "A snippet named \"Haul\" already exists.\n\nDo you want to replace it?");
    const CSnippetDialogStep refuse = GetSnippetDialogStep("Haul.kqn", sFolder, true);
    EXPECT_EQ(refuse.m_kind, CSnippetDialogStep::Refuse);
    EXPECT_EQ(refuse.m_sMessage, "Please enter a new name for the snippet.");
    EXPECT_EQ(GetSnippetDialogStep("Other", sFolder, true).m_kind, CSnippetDialogStep::Accept);
}

// A snippet list over its own temporary folder. The members are constructed before the
// constructor's body runs, so dir and list both exist when the folder is set; list is destroyed
// before dir.
struct SnippetWorld : kvtest::ItemTestWorld
{
    SnippetWorld() { list.m_sFolder = wxString::FromUTF8(dir.File("")); }
    void Make(const std::string& sName) { std::ofstream(dir.File(sName + ".kqn")) << "snippet"; }
    bool Exists(const std::string& sName) { return wxFileName::FileExists(wxString::FromUTF8(dir.File(sName + ".kqn"))); }
    // Sorts a copy of the names, so that a test can compare the list's content without relying on
    // its row order.
    std::vector<wxString> Sorted()
    {
        auto v = list.GetNames();
        std::sort(v.begin(), v.end());
        return v;
    }
    kvtest::TempDir dir;
    CSnippetList list;
};

TEST(SnippetList, ListsAtMostOneHundredFiftyFilesAndSaysSoOnce)
{
    SnippetWorld w;
    // k runs from 0 to 150, which makes one file more than the limit of 150.
    for (int k = 0; k < 151; ++k)
        w.Make("s" + std::to_string(k));
    std::ofstream(w.dir.File("notes.txt")) << "x";
    w.list.Load("");
    EXPECT_EQ(w.list.GetNames().size(), 150u);
    // An ASSERT, because the next line reads element 0. The size of exactly one also shows that
    // the message isn't repeated.
    ASSERT_EQ(w.messages.shown.size(), 1u);
    EXPECT_TRUE(w.messages.shown[0].text.StartsWith("The maximum number of snippets (150) has been reached."));
}

TEST(SnippetList, DeleteSelectsTheFollowingSnippet)
{
    SnippetWorld w;
    for (const char* s : {"a", "b", "c"})
        w.Make(s);
    w.list.Load("");
    w.list.Delete();   // nothing selected
    EXPECT_EQ(w.messages.LastText(), "First select a snippet in the list and then click Delete Snippet.");
    // The rows are taken as the list gives them, so the checks below speak of row 0 and row 1 and
    // don't assume that these are "a" and "b".
    const auto names = w.list.GetNames();
    w.list.SetSelection(0);
    // The recorder answers the confirmation with No, and all three rows must stay.
    w.messages.answers = {IDNO};
    w.list.Delete();
    EXPECT_EQ(w.list.GetNames().size(), 3u);
    w.messages.answers = {IDYES};
    w.list.Delete();
    EXPECT_FALSE(w.Exists(std::string(names[0].utf8_str())));
    ASSERT_EQ(w.list.GetNames().size(), 2u);
    // With row 0 gone, the snippet that was in row 1 has moved up and must be the selected one.
    EXPECT_EQ(w.list.GetSelectedName(), names[1]);
    // The last row deleted leaves nothing selected.
    w.list.SetSelection(1);
    w.messages.answers = {IDYES};
    w.list.Delete();
    EXPECT_EQ(w.list.GetSelection(), -1);
}

TEST(SnippetList, RenameAndDuplicateNeverReplaceAFile)
{
    SnippetWorld w;
    w.Make("a");
    w.Make("b");
    w.list.Load("");
    w.list.SelectSnippet("a");
    // The dialog's own check refuses "b"; a target that appears before the move is refused too.
    std::vector<wxString> asked;
    auto answer = [&](const std::vector<wxString>& replies) {
        auto it = std::make_shared<size_t>(0);
        return [&, replies, it](const wxString& sTitle, const wxString&, bool bMustBeNew, const wxString& sName) {
            asked.push_back(sTitle + ":" + sName + (bMustBeNew ? "!" : ""));
            return *it < replies.size() ? replies[(*it)++] : wxString();
        };
    };
    // The first reply is the path of "b", which exists, so the move fails with a message and the
    // name is asked for again. The second reply, "c", succeeds.
    w.list.CopyOrRename(true, answer({w.list.GetPath("b"), w.list.GetPath("c")}));
    EXPECT_EQ(asked.front(), "Rename Snippet:a!");
    EXPECT_TRUE(w.messages.LastText().StartsWith("An error occurred renaming"));
    // "b" must still be there after the refused move, while "a" has become "c".
    EXPECT_TRUE(w.Exists("a") == false && w.Exists("b") && w.Exists("c"));
    EXPECT_EQ(w.list.GetSelectedName(), "c");

    w.list.CopyOrRename(false, answer({w.list.GetPath("d")}));
    EXPECT_TRUE(w.Exists("c") && w.Exists("d"));
    EXPECT_EQ(w.Sorted(), (std::vector<wxString>{"b", "c", "d"}));
    EXPECT_EQ(w.list.GetSelectedName(), "d");

    // Cancel changes nothing.
    w.list.CopyOrRename(false, answer({}));
    EXPECT_EQ(w.Sorted(), (std::vector<wxString>{"b", "c", "d"}));
}

TEST(SnippetList, TheDragPlaceholderNamesTheSelectedFile)
{
    SnippetWorld w;
    w.Make("haul");
    // Load with a path also selects that file; MakePlaceholder below works on the selection.
    w.list.Load(w.list.GetPath("haul"));
    auto pSnippet = w.list.MakePlaceholder();
    ASSERT_TRUE(pSnippet);
    EXPECT_EQ(pSnippet->m_sFilename, w.list.GetPath("haul"));
    EXPECT_TRUE(IsSnippetPlaceholder(pSnippet.get()));
    // An index of -1 clears the selection, and MakePlaceholder then returns null.
    w.list.SetSelection(-1);
    EXPECT_FALSE(w.list.MakePlaceholder());
}

}
