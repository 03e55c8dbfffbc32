// The layer check on small planted trees: each kind of include it must catch, and the ones it
// must let through.
#include "LayerCheck.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace kvtest;
namespace fs = std::filesystem;

namespace {

// A small set of rules with one entry of each kind, so that a test can plant a file for or against
// each of them.
layercheck::Rules SmallRules()
{
    layercheck::Rules r;
    // From the lowest to the highest: a file may include from its own folder and from those before
    // it, so document may use items, but platform may not.
    r.folders = {"platform", "items", "document", "app"};
    // Two exceptions for items alone, each for one named header of a higher folder: a service
    // header and a pending one.
    r.serviceHeaders = {{"items", {"app/FrameOptions.h"}}};
    r.pending = {{"items", "document/Doc.h"}};
    // Has no place in the order above, but its files still count as core code and may not include
    // window classes.
    r.otherCoreFolders = {"tools"};
    return r;
}

// The path is relative to the temporary tree, and its first folder decides which rules apply to
// the file.
void Plant(const TempDir& dir, const std::string& file, const std::string& text)
{
    // The folders must exist before the file can be written; existing ones are left as they are.
    fs::create_directories((dir.Path() / file).parent_path());
    WriteFileBytes(dir.Path() / file, text);
}

} // namespace

// Each planted file shows includes that must pass. Several included headers, items/Tool.h for one,
// are never planted: an include is judged by its path even when the header is not there to be
// followed.
TEST(LayerCheck, AcceptsOwnLowerServiceAndPendingIncludes)
{
    TempDir dir;
    Plant(dir, "document/Doc.cpp", "#include \"document/Doc.h\"\n#include \"items/Tool.h\"\n#include <wx/string.h>\n");
    // The service header, the pending header, and a name without a folder, which means the file
    // beside this one, items/Local.h.
    Plant(dir, "items/Tool.cpp", "#include \"app/FrameOptions.h\"\n#include \"document/Doc.h\"\n#include \"Local.h\"\n");
    Plant(dir, "items/Local.h", "#pragma once\n#include \"platform/Types.h\"\n");
    Plant(dir, "app/FrameOptions.h", "#pragma once\n#include <wx/string.h>\n");
    Plant(dir, "app/wx/Frame.cpp", "#include <wx/frame.h>\n#include \"app/wx/Frame.h\"\n");
    // A wx subfolder may use window classes and even reach up to app/wx, which items/Tool.cpp is
    // refused in the next test. tools/gui below has the same freedom.
    Plant(dir, "items/wx/Picture.cpp", "#include \"app/wx/Frame.h\"\n#include <wx/bitmap.h>\n");
    Plant(dir, "tools/gui/Shot.cpp", "#include <wx/frame.h>\n");
    EXPECT_TRUE(layercheck::CheckTree(dir.Path(), SmallRules()).empty());
}

TEST(LayerCheck, NamesTheFileLineAndIncludeOfEachViolation)
{
    TempDir dir;
    Plant(dir, "platform/Types.h", "#pragma once\n#include \"items/Tool.h\"\n");
    Plant(dir, "document/Doc.cpp", "// text\n\n#include <wx/dialog.h>\n");
    Plant(dir, "items/Tool.cpp", "#include \"app/wx/Frame.h\"\n");
    Plant(dir, "tools/kv/Main.cpp", "#include <wx/ribbon/bar.h>\n");

    // The results come sorted by file and not in planting order: platform was planted first and is
    // found third.
    const auto found = layercheck::CheckTree(dir.Path(), SmallRules());
    // ASSERT, because the lines below index the list and would read past its end if it were
    // shorter.
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].file, "document/Doc.cpp");
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].include, "wx/dialog.h");
    EXPECT_EQ(found[1].file, "items/Tool.cpp");
    // The include also goes from a lower folder to a higher one, but the window class is the
    // reason given.
    EXPECT_EQ(found[1].reason, "a window class included by core code");
    EXPECT_EQ(found[2].file, "platform/Types.h");
    EXPECT_EQ(found[2].line, 2);
    EXPECT_EQ(found[2].include, "items/Tool.h");
    EXPECT_EQ(found[3].file, "tools/kv/Main.cpp");
}

TEST(LayerCheck, PendingAndServiceIncludesHoldOnlyForTheirFolder)
{
    TempDir dir;
    // The same two headers that items/ may include, now asked for by platform/, where neither
    // allowance holds. Both are reported, in the order of their lines.
    Plant(dir, "platform/Types.cpp", "#include \"document/Doc.h\"\n#include \"app/FrameOptions.h\"\n");
    const auto found = layercheck::CheckTree(dir.Path(), SmallRules());
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].include, "document/Doc.h");
    EXPECT_EQ(found[1].include, "app/FrameOptions.h");
}

// The frame's whole header from items/: written there, or brought in by a header items/ may
// include (a service header of its own, a header of its own folder, one of a lower folder).
TEST(LayerCheck, RefusesTheFrameFromItemsDirectlyOrThroughAnotherHeader)
{
    struct Case
    {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> expected;   // "file:line include", in the check's order
    };
    // A violation through a header is reported at the line of the file's own include that leads
    // there. In the second case the service header is not reported itself, since it lies in app/
    // like the frame; in the fourth the platform header is, as it may not include app/ either.
    const Case cases[] = {
        {"written in items/", {{"items/Tool.cpp", "// text\n#include \"app/MainFrame.h\"\n"}},
         {"items/Tool.cpp:2 app/MainFrame.h"}},
        {"through a service header",
         {{"items/Tool.cpp", "#include \"app/FrameOptions.h\"\n"},
          {"app/FrameOptions.h", "#pragma once\n#include \"app/MainFrame.h\"\n"}},
         {"items/Tool.cpp:1 app/MainFrame.h"}},
        {"through a header of its own folder, two steps down",
         {{"items/Tool.cpp", "#include \"platform/Types.h\"\n#include \"Bridge.h\"\n"},
          {"items/Bridge.h", "#pragma once\n#include \"items/Deeper.h\"\n"},
          {"items/Deeper.h", "#pragma once\n#include \"app/FrameOptions.h\"\n#include \"app/MainFrame.h\"\n"}},
         {"items/Bridge.h:2 app/MainFrame.h", "items/Deeper.h:3 app/MainFrame.h", "items/Tool.cpp:2 app/MainFrame.h"}},
        {"through a lower folder's header, which is refused itself",
         {{"items/Tool.cpp", "#include \"platform/Types.h\"\n"},
          {"platform/Types.h", "#pragma once\n#include \"app/MainFrame.h\"\n"}},
         {"items/Tool.cpp:1 app/MainFrame.h", "platform/Types.h:2 app/MainFrame.h"}},
    };
    for (const Case& c : cases)
    {
        // A new tree for each case, so that files planted for one cannot add violations to the
        // next.
        TempDir dir;
        Plant(dir, "app/MainFrame.h", "#pragma once\n");
        for (const auto& [file, text] : c.files)
            Plant(dir, file, text);
        std::vector<std::string> found;
        // Flattened to text so that one comparison covers count, order, lines and includes, and a
        // failure prints both lists.
        for (const auto& v : layercheck::CheckTree(dir.Path(), SmallRules()))
            found.push_back(v.file + ":" + std::to_string(v.line) + " " + v.include);
        EXPECT_EQ(found, c.expected) << c.name;
    }
}

TEST(LayerCheck, NamesTheHeaderAnIncludeWasReachedThrough)
{
    TempDir dir;
    Plant(dir, "items/Tool.cpp", "#include \"app/FrameOptions.h\"\n");
    Plant(dir, "app/FrameOptions.h", "#pragma once\n#include \"app/MainFrame.h\"\n#include \"app/wx/Frame.h\"\n");
    // The two app headers include each other, so following them must stop at a header already
    // visited. The frame is still reported once.
    Plant(dir, "app/MainFrame.h", "#pragma once\n#include \"app/FrameOptions.h\"\n");
    const auto found = layercheck::CheckTree(dir.Path(), SmallRules());
    // One line of items/Tool.cpp gives two violations, one for each forbidden header behind it,
    // and both reasons name the header that was written there.
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].reason, "an include from a lower folder of a higher one, reached through app/FrameOptions.h");
    EXPECT_EQ(found[1].reason, "a window class included by core code, reached through app/FrameOptions.h");
}

// An allowance of the rules that no file of its folder uses is named, so that the allow-list
// keeps only what is used; one reached through another header of the folder counts as used.
TEST(LayerCheck, NamesAllowancesNoFileUses)
{
    TempDir dir;
    Plant(dir, "items/Tool.cpp", "#include \"platform/Types.h\"\n");
    Plant(dir, "platform/Types.h", "#pragma once\n");
    Plant(dir, "app/FrameOptions.h", "#pragma once\n");
    Plant(dir, "document/Doc.h", "#pragma once\n");
    Plant(dir, "document/Doc.cpp", "#include \"app/FrameOptions.h\"\n");   // another folder's use
    // document/ using the options header does not count for items/, so both allowances are still
    // unused. Service entries are listed before pending ones.
    EXPECT_EQ(layercheck::UnusedAllowances(dir.Path(), SmallRules()),
              (std::vector<std::string>{"service items app/FrameOptions.h", "pending items document/Doc.h"}));

    // Now both are used from within items/: the service header by a header of the folder, the
    // pending one by a source file.
    Plant(dir, "items/Local.h", "#pragma once\n#include \"app/FrameOptions.h\"\n");
    Plant(dir, "items/Other.cpp", "#include \"Local.h\"\n#include \"document/Doc.h\"\n");
    EXPECT_TRUE(layercheck::UnusedAllowances(dir.Path(), SmallRules()).empty());
}

// The project's own rules: items/ reads the frame through its two small headers, which live in
// foundation/ and items/ themselves, and may not reach the whole frame, written in a file or
// brought in by one of those headers.
TEST(LayerCheck, TheProjectsRulesKeepTheWholeFrameOutOfItems)
{
    layercheck::Rules rules;
    std::string error;
    // Reads the rules file the project itself uses, so a change there that lets the frame into
    // items/ fails this test.
    ASSERT_TRUE(layercheck::ReadRules(KV_LAYERS_FILE, &rules, &error)) << error;
    TempDir dir;
    // The frame may include both small headers, as app/ lies above their folders; only the
    // opposite direction is refused.
    Plant(dir, "app/MainFrame.h", "#pragma once\n#include \"foundation/FrameOptions.h\"\n#include \"items/FrameRequests.h\"\n");
    Plant(dir, "items/FrameRequests.h", "#pragma once\n#include <wx/string.h>\n");
    Plant(dir, "items/Tool.cpp", "#include \"foundation/FrameOptions.h\"\n#include \"items/FrameRequests.h\"\n");
    EXPECT_TRUE(layercheck::CheckTree(dir.Path(), rules).empty());

    Plant(dir, "items/Planted.cpp", "#include \"app/MainFrame.h\"\n");
    // items/Tool.cpp is not touched, yet it becomes a violation, because the options header it
    // includes now leads to the frame.
    Plant(dir, "foundation/FrameOptions.h", "#pragma once\n#include \"app/MainFrame.h\"\n");
    std::vector<std::string> found;
    for (const auto& v : layercheck::CheckTree(dir.Path(), rules))
        found.push_back(v.file + ":" + std::to_string(v.line) + " " + v.include);
    // The options header is foundation/'s own now, and refused there itself.
    EXPECT_EQ(found, (std::vector<std::string>{"foundation/FrameOptions.h:2 app/MainFrame.h",
                                               "items/Planted.cpp:1 app/MainFrame.h",
                                               "items/Tool.cpp:1 app/MainFrame.h"}));
}

TEST(LayerCheck, RulesFileReadsEveryKindOfLineAndRefusesOthers)
{
    TempDir dir;
    // Lines of the same kind add up: the folders lines give a, b, c, and the two service lines for
    // a give c/S.h and c/V.h. One line may name several headers, and a # starts a comment, also
    // after an entry.
    Plant(dir, "good.txt", "# layers\nfolders a b\nfolders c\nservice a c/S.h  # why\nservice b c/S.h c/U.h\nservice a c/V.h\npending a c/T.h\ncore tools\n");
    layercheck::Rules r;
    std::string error;
    ASSERT_TRUE(layercheck::ReadRules(dir.Path() / "good.txt", &r, &error)) << error;
    EXPECT_EQ(r.folders, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(r.serviceHeaders, (std::map<std::string, std::vector<std::string>>{{"a", {"c/S.h", "c/V.h"}},
                                                                                   {"b", {"c/S.h", "c/U.h"}}}));
    ASSERT_EQ(r.pending.size(), 1u);
    EXPECT_EQ(r.otherCoreFolders, (std::vector<std::string>{"tools"}));

    Plant(dir, "bad.txt", "folders a\nservice c/S.h\n");
    layercheck::Rules bad;
    EXPECT_FALSE(layercheck::ReadRules(dir.Path() / "bad.txt", &bad, &error));
    EXPECT_NE(error.find(":2:"), std::string::npos);
}
