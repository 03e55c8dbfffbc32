/*
 * Pins the ribbon's static tables to their expected content: categories, panels, elements, menus
 * and the quick access list. Elements are found by command id, and the expected values are written
 * out by hand, so a change to the ribbon needs the matching change here. Two tests check rules
 * instead of values: key tips may repeat within a panel only in listed places, and an accelerator
 * must lead to a known command without sharing its key combination.
 */
#include "app/RibbonTable.h"

#include "app/Accelerators.h"
#include "app/CommandIds.h"

#include <gtest/gtest.h>

#include <map>

namespace {

TEST(RibbonTable, CategoriesAndPanelsInOrder)
{
    const auto& c = GetRibbonCategories();
    // The loops below use one index for both the ribbon and the expected tables, so a different
    // count has to end the test before anything is indexed.
    ASSERT_EQ(c.size(), 4u);
    // One row for a category, holding the name and icon index of its panels from left to right.
    // Names and icons need not be unique: the second Gear panel has an empty name, and "Gear" and
    // "More Gear" share icon 26.
    const std::vector<std::vector<std::pair<wxString, int>>> panels = {
        {{"Clipboard", 1}, {"Editing", 5}, {"Disconnect", 13}, {"Attributes", 16}, {"Arrange", 58}, {"Align", 64}},
        {{"Gear", 26}, {"", 25}, {"More Gear", 26}},
        {{"Safety Factors", 27}, {"Labels", 28}, {"Calculations", 32}},
        {{"Panes", 33}, {"Show/Hide", 37}, {"Zoom", 39}},
    };
    const wxString names[] = {"&Home", "&Gear", "F&orces", "Vie&w"};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(c[i].sName, names[i]);
        ASSERT_EQ(c[i].vPanels.size(), panels[i].size()) << names[i];
        for (size_t j = 0; j < panels[i].size(); ++j)
        {
            EXPECT_EQ(c[i].vPanels[j].sName, panels[i][j].first);
            EXPECT_EQ(c[i].vPanels[j].iIcon, panels[i][j].second);
        }
    }
}

TEST(RibbonTable, ElementsCarryTheirIdsLabelsKeyTipsAndPictures)
{
    // The expected fields of one element. The label keeps its "&" marker as GetLabel returns it,
    // while the ScreenTip title is plain: "Bring Fo&rward" goes with "Bring Forward". Key tips are
    // compared with case, so "L" for Lock Item is not "l".
    struct Case { int id; const char* label; const char* key; int small; int large; RibbonKind kind; const char* title; };
    const Case cases[] = {
        // id                   label                  key   small large kind                     ScreenTip title
        {ID_EDIT_PASTE,         "Paste",               "v",   1,  0,  RibbonKind::Button,      "Paste"},
        {ID_COPY_IMAGE,         "Copy Image",          "w",   4, -1,  RibbonKind::MenuButton,  "Copy Image"},
        {ID_EDIT_UNDO,          "Undo",                "",   11, -1,  RibbonKind::Button,      "Undo"},
        {ID_SELECT_MENU,        "Select",              "e",   8, -1,  RibbonKind::MenuButton,  "Select All"},
        {ID_DISCONNECT_ALL,     "",                    "i",  15,  1,  RibbonKind::SplitButton, "Disconnect All"},
        {ID_LOCK,               "Lock Item",           "L",  21, -1,  RibbonKind::Button,      "Lock Item"},
        {ID_AUTO_ARRANGE,       "Auto Arrange",        "aa", 58, 22,  RibbonKind::LargeButton, "Auto Arrange Gear"},
        {ID_BRING_FORWARD,      "Bring Fo&rward",      "br", 59, -1,  RibbonKind::Button,      "Bring Forward"},
        {ID_PANE_SELECTION,     "Selection Pane",      "sp", 62, 23,  RibbonKind::Button,      "Selection Pane"},
        {ID_ALIGN_MENU,         "Align",               "y",  64, 25,  RibbonKind::MenuButton,  "Align"},
        {ID_INSERT_ANCHORS,     "Anchors",             "a",  44,  8,  RibbonKind::Gallery,     "Insert Anchors"},
        {ID_INSERT_ALL,         "All",                 "",   53, 18,  RibbonKind::Gallery,     "Insert All Gear"},
        {ID_GEAR_FINDER,        "Gear Finder",         "f",  25, 21,  RibbonKind::LargeButton, "Gear Finder"},
        {ID_SAFETY_FACTOR,      "Safety Factor:",      "s",  -1, -1,  RibbonKind::EditBox,     "Safety Factor"},
        {ID_FORCE_UNITS,        "Units:",              "u",  -1, -1,  RibbonKind::ComboBox,    "Force Calculation Units"},
        {ID_CALCULATE_FORCES,   "Calculate Forces",    "c",  32,  7,  RibbonKind::Button,      "Calculate Forces"},
        {ID_PANES_SIDES,        "Reset Panes",         "n",  33,  2,  RibbonKind::SplitButton, "Reset Panes"},
        {ID_VIEW_STATUS_BAR,    "Status Bar",          "s",  -1, -1,  RibbonKind::CheckBox,    "Show Status Bar"},
        {ID_ZOOM_TO_FIT,        "Zoom to Fit",         "f",  40,  5,  RibbonKind::LargeButton, "Zoom to Fit (Ctrl+0)"},
        {ID_ZOOM_IN,            "Zoom In",             "+",  41, -1,  RibbonKind::Button,      "Zoom In"},
        {ID_FILE_SAVE_AS,       "Save &As",            "",    5,  5,  RibbonKind::MenuButton,  "Save As"},
        {ID_FILE_PRINT,         "Print",               "p",   6,  6,  RibbonKind::MenuButton,  "Print"},
        {ID_APP_EXIT,           "E&xit",               "",   11, 11,  RibbonKind::Button,      "Exit"},
    };
    for (const Case& c : cases)
    {
        // The lookup gives a null pointer for an unknown id. The assertion stops the test there,
        // because the lines below dereference the element.
        const RibbonElement* e = FindRibbonElement(c.id);
        ASSERT_NE(e, nullptr) << c.id;
        EXPECT_EQ(e->GetLabel(), c.label) << c.id;
        EXPECT_EQ(e->GetKeyTip(), c.key) << c.id;
        EXPECT_EQ(e->iSmallImage, c.small) << c.id;
        EXPECT_EQ(e->iLargeImage, c.large) << c.id;
        EXPECT_EQ(e->eKind, c.kind) << c.id;
        EXPECT_EQ(e->sTipTitle, c.title) << c.id;
        // The wording of the description is left free; it just may not be empty.
        EXPECT_FALSE(e->sTipDescription.empty()) << c.id;
    }
    // These elements have a second key tip for their menu, apart from the one for the button
    // itself: Disconnect All answers to "i" and its menu to "n", Print to "p" and its menu to "w".
    EXPECT_EQ(FindRibbonElement(ID_DISCONNECT_ALL)->sMenuKeyTip, "n");
    EXPECT_EQ(FindRibbonElement(ID_PANES_SIDES)->sMenuKeyTip, "r");
    EXPECT_EQ(FindRibbonElement(ID_FILE_PRINT)->sMenuKeyTip, "w");
    // The vectors are compared whole, so the order of the choices counts as well as their text.
    EXPECT_EQ(FindRibbonElement(ID_FORCE_UNITS)->vChoices,
              (std::vector<wxString>{"Kilograms", "Kilonewtons", "Pounds"}));
    EXPECT_EQ(StripAccelerators("Send Back&ward"), "Send Backward");
}

TEST(RibbonTable, SharedKeyTipsStayWithinTheirPanel)
{
    // Key tips may repeat only where the table has them repeat: "e" in the Panes panel and "f"
    // for the two zoom buttons. Anywhere else a repeat within one panel would be unreachable.
    std::map<wxString, int> shared;
    for (const RibbonCategory& c : GetRibbonCategories())
        for (const RibbonPanel& p : c.vPanels)
        {
            // Counting starts afresh for each panel, so the same key tip in two panels is no
            // repeat: "s" serves both Safety Factor and Status Bar.
            std::map<wxString, int> seen;
            // Elements without a key tip are passed over, or two of them in one panel would count
            // as a repeat. The count reaches 2 just once, so a third use adds nothing new, and the
            // panel name and key tip together form an entry such as "Zoom:f".
            for (const RibbonElement& e : p.vElements)
                if (!e.GetKeyTip().empty() && ++seen[e.GetKeyTip()] == 2)
                    shared[p.sName + ":" + e.GetKeyTip()] = 1;
        }
    // The comparison is exact in both directions: a new repeat fails, and so does the loss of one
    // of the two expected ones.
    EXPECT_EQ(shared, (std::map<wxString, int>{{"Panes:e", 1}, {"Zoom:f", 1}}));
}

TEST(RibbonTable, MenusStyleHelpAndQuickAccess)
{
    const RibbonElement* align = FindRibbonElement(ID_ALIGN_MENU);
    // Separators count among the ten entries, so they shift the indexes of the commands after
    // them.
    ASSERT_EQ(align->vMenu.size(), 10u);
    EXPECT_EQ(align->vMenu[3].iCommand, 0);   // separators
    // A menu entry carries its text and a key letter in one string, parted by a line break.
    EXPECT_EQ(align->vMenu[9].sText, "Distribute Vertically\nv");
    EXPECT_EQ(align->vMenu[9].iImage, 71);

    const RibbonElement& style = GetRibbonStyleButton();
    EXPECT_EQ(style.GetLabel(), "Style");
    EXPECT_EQ(style.sTipTitle, "Modify Visual Style");
    // The looks in the order in which the Style menu must offer them.
    const int looks[] = {ID_LOOK_LIGHT_BLUE, ID_LOOK_COLORFUL, ID_LOOK_WHITE, ID_LOOK_DARK_GRAY, ID_LOOK_BLACK};
    ASSERT_EQ(style.vMenu.size(), 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(style.vMenu[i].iCommand, looks[i]);

    const RibbonElement& help = GetRibbonHelpButton();
    EXPECT_EQ(help.GetLabel(), "");
    EXPECT_EQ(help.GetKeyTip(), "a");
    EXPECT_EQ(help.vMenu.back().sText, "&About Kelvane");

    // The order of the quick access commands is part of the expectation.
    EXPECT_EQ(GetQuickAccessCommands(), (std::vector<int>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_EDIT_UNDO,
                                                          ID_EDIT_REDO, ID_FILE_PRINT}));
    const auto& file = GetRibbonFileMenu();
    ASSERT_EQ(file.size(), 13u);
    // The recent files list takes one entry of the file menu, the tenth of thirteen, and has a
    // width of its own.
    EXPECT_EQ(file[9].eKind, RibbonKind::RecentFiles);
    EXPECT_EQ(file[9].iWidth, 300);
}

TEST(Accelerators, EveryKeyedCommandIsOnTheRibbonOrAnEditingCommand)
{
    // Commands reached only by key: the view's properties, default size and pane cycling.
    const int kOffRibbon[] = {ID_EDIT_PROPERTIES, ID_NEXT_PANE, ID_PREV_PANE};
    // Fetched once before the loop, as the list is searched again for each accelerator.
    const std::vector<int> all = GetAllRibbonCommands();
    for (const AcceleratorEntry& a : GetAccelerators())
    {
        const bool bOnRibbon = std::find(all.begin(), all.end(), a.iCommand) != all.end();
        const bool bKeyOnly = std::find(std::begin(kOffRibbon), std::end(kOffRibbon), a.iCommand) != std::end(kOffRibbon);
        // A key bound to a command that is in neither list fails, which catches an accelerator
        // left behind when its command leaves the ribbon.
        EXPECT_TRUE(bOnRibbon || bKeyOnly) << a.iCommand;
    }
    // One key, one command.
    std::map<std::pair<int, int>, int> keys;
    // A map entry starts at 0, so the first use of a combination counts 1 and a second one gives 2
    // and fails. The modifiers are part of the key: one key with and without Ctrl makes two
    // separate entries.
    for (const AcceleratorEntry& a : GetAccelerators())
        EXPECT_EQ(++keys[std::make_pair(a.iModifiers, a.iKey)], 1) << a.iCommand;
}

}
