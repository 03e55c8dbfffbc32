// The layer check on small planted trees: each kind of include it must catch, and the ones it
// must let through.
#include "LayerCheck.h"
#include "support/TestFolders.h"

#include <gtest/gtest.h>

using namespace kvtest;
namespace fs = std::filesystem;

namespace {

layercheck::Rules SmallRules()
{
    layercheck::Rules r;
    r.folders = {"platform", "items", "document", "app"};
    r.serviceHeaders = {"app/MainFrame.h"};
    r.pending = {{"items", "document/Doc.h"}};
    r.otherCoreFolders = {"tools"};
    return r;
}

void Plant(const TempDir& dir, const std::string& file, const std::string& text)
{
    fs::create_directories((dir.Path() / file).parent_path());
    WriteFileBytes(dir.Path() / file, text);
}

} // namespace

TEST(LayerCheck, AcceptsOwnLowerServiceAndPendingIncludes)
{
    TempDir dir;
    Plant(dir, "document/Doc.cpp", "#include \"document/Doc.h\"\n#include \"items/Tool.h\"\n#include <wx/string.h>\n");
    Plant(dir, "items/Tool.cpp", "#include \"app/MainFrame.h\"\n#include \"document/Doc.h\"\n#include \"Local.h\"\n");
    Plant(dir, "app/wx/Frame.cpp", "#include <wx/frame.h>\n#include \"app/wx/Frame.h\"\n");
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

    const auto found = layercheck::CheckTree(dir.Path(), SmallRules());
    ASSERT_EQ(found.size(), 4u);
    EXPECT_EQ(found[0].file, "document/Doc.cpp");
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[0].include, "wx/dialog.h");
    EXPECT_EQ(found[1].file, "items/Tool.cpp");
    EXPECT_EQ(found[1].reason, "a window class included by core code");
    EXPECT_EQ(found[2].file, "platform/Types.h");
    EXPECT_EQ(found[2].line, 2);
    EXPECT_EQ(found[2].include, "items/Tool.h");
    EXPECT_EQ(found[3].file, "tools/kv/Main.cpp");
}

TEST(LayerCheck, PendingIncludesHoldOnlyForTheirFolder)
{
    TempDir dir;
    Plant(dir, "platform/Types.cpp", "#include \"document/Doc.h\"\n");
    const auto found = layercheck::CheckTree(dir.Path(), SmallRules());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].include, "document/Doc.h");
}

TEST(LayerCheck, RulesFileReadsEveryKindOfLineAndRefusesOthers)
{
    TempDir dir;
    Plant(dir, "good.txt", "# layers\nfolders a b\nfolders c\nservice c/S.h  # why\npending a c/T.h\ncore tools\n");
    layercheck::Rules r;
    std::string error;
    ASSERT_TRUE(layercheck::ReadRules(dir.Path() / "good.txt", &r, &error)) << error;
    EXPECT_EQ(r.folders, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(r.serviceHeaders, (std::vector<std::string>{"c/S.h"}));
    ASSERT_EQ(r.pending.size(), 1u);
    EXPECT_EQ(r.otherCoreFolders, (std::vector<std::string>{"tools"}));

    Plant(dir, "bad.txt", "folders a\npending a\n");
    layercheck::Rules bad;
    EXPECT_FALSE(layercheck::ReadRules(dir.Path() / "bad.txt", &bad, &error));
    EXPECT_NE(error.find(":2:"), std::string::npos);
}
