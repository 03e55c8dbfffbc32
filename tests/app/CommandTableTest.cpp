// The command rows walked as a table: each command one row, each key one command, and every
// row filled as far as the places that show it need.
#include "app/CommandTable.h"

#include "app/Accelerators.h"
#include "app/CommandIds.h"
#include "app/RibbonTable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

namespace {

// The commands that stand on the ribbon as elements of their own (buttons, check and edit
// boxes, the File menu's entries): these show a ScreenTip. Menu items show their label only.
std::set<int> ElementCommands()
{
    std::set<int> s;
    for (const RibbonCategory& c : GetRibbonCategories())
        for (const RibbonPanel& p : c.vPanels)
            for (const RibbonElement& e : p.vElements)
                if (e.iCommand > 0)
                    s.insert(e.iCommand);
    for (const RibbonElement& e : GetRibbonFileMenu())
        if (e.iCommand > 0)
            s.insert(e.iCommand);
    return s;
}

// What a row lacks for where it is shown; empty when it is whole.
std::vector<std::string> RowFaults(const CommandRow& r, bool bOnRibbon, bool bElement)
{
    std::vector<std::string> v;
    if (r.iCommand <= 0)
        v.push_back("no id");
    if (r.fnRun && !r.fnEnabled)
        v.push_back("a run without an enable rule");
    if (!r.fnRun && (r.fnEnabled || r.fnChecked || bOnRibbon))
        v.push_back("rules or a ribbon place without a run");
    if (bOnRibbon && r.sLabel.empty())
        v.push_back("on the ribbon without a label");
    if (bElement && (r.sTipTitle.empty() || r.sTip.empty()))
        v.push_back("a ribbon element without its ScreenTip");
    for (const CommandKey& k : r.vKeys)
        if (k.iKey == 0)
            v.push_back("a key without its key");
    return v;
}

TEST(CommandTable, EveryCommandOnTheRibbonHasExactlyOneWholeRow)
{
    std::map<int, int> rows;
    for (const CommandRow& r : GetCommandRows())
        ++rows[r.iCommand];
    for (const auto& [iCommand, n] : rows)
        EXPECT_EQ(n, 1) << iCommand << " has " << n << " rows";

    const std::vector<int> ribbon = GetAllRibbonCommands();
    for (int iCommand : ribbon)
        EXPECT_TRUE(rows.count(iCommand)) << iCommand << " is on the ribbon without a row";

    const std::set<int> elements = ElementCommands();
    for (const CommandRow& r : GetCommandRows())
    {
        const bool bOnRibbon = std::find(ribbon.begin(), ribbon.end(), r.iCommand) != ribbon.end();
        for (const std::string& sFault : RowFaults(r, bOnRibbon, elements.count(r.iCommand) > 0))
            ADD_FAILURE() << r.iCommand << " (" << r.sLabel << "): " << sFault;
    }
}

TEST(CommandTable, EveryKeyBelongsToOneCommand)
{
    std::map<std::pair<int, int>, std::vector<int>> keys;
    for (const CommandRow& r : GetCommandRows())
        for (const CommandKey& k : r.vKeys)
            keys[{k.iModifiers, k.iKey}].push_back(r.iCommand);
    for (const auto& [key, commands] : keys)
        EXPECT_EQ(commands.size(), 1u) << "modifiers " << key.first << " key " << key.second << " runs "
                                       << commands.size() << " commands, the first " << commands.front();
    // Keys reach the commands they always did.
    EXPECT_EQ(keys[std::make_pair(int(ACCEL_MOD_CTRL), int('Z'))], (std::vector<int>{ID_EDIT_UNDO}));
    EXPECT_EQ(keys[std::make_pair(int(ACCEL_MOD_NONE), int(ACCEL_KEY_F8))], (std::vector<int>{ID_CALCULATE_FORCES}));
}

TEST(CommandTable, ARowLeftHalfFilledIsFound)
{
    const CommandRow& whole = *FindCommandRow(ID_CALCULATE_FORCES);
    EXPECT_TRUE(RowFaults(whole, true, true).empty());
    struct Case
    {
        const char* sWhat;
        void (*fnBreak)(CommandRow&);
        bool bElement;
    };
    const Case cases[] = {
        {"no label", [](CommandRow& r) { r.sLabel.clear(); }, false},
        {"no ScreenTip title", [](CommandRow& r) { r.sTipTitle.clear(); }, true},
        {"no ScreenTip text", [](CommandRow& r) { r.sTip.clear(); }, true},
        {"no run", [](CommandRow& r) { r.fnRun = nullptr; }, false},
        {"no enable rule", [](CommandRow& r) { r.fnEnabled = nullptr; }, false},
        {"a key left blank",
         [](CommandRow& r) {
             r.vKeys.push_back({ACCEL_MOD_CTRL, 0});
         },
         false},
    };
    for (const Case& c : cases)
    {
        CommandRow half = whole;
        c.fnBreak(half);
        EXPECT_FALSE(RowFaults(half, true, c.bElement).empty()) << c.sWhat;
    }
    // Off the ribbon a command needs no texts: the view's nudges are keys and menu items elsewhere.
    CommandRow keyOnly = whole;
    keyOnly.sLabel.clear();
    keyOnly.sTipTitle.clear();
    keyOnly.sTip.clear();
    EXPECT_TRUE(RowFaults(keyOnly, false, false).empty());
}

TEST(CommandTable, AnIdWithoutARowIsNotBuilt)
{
    EXPECT_EQ(FindCommandRow(1), nullptr);
    ASSERT_NE(FindCommandRow(ID_NEXT_PANE), nullptr);
    EXPECT_EQ(FindCommandRow(ID_NEXT_PANE)->fnRun, nullptr);   // a key only, without a handler yet
}

}
