// The gear panes' contents and rules, the Gear Finder's search and the Insert galleries, all from
// a catalogue of the built-in kinds and a few gear files, with no window.
#include "tests/gear_library/GearLibraryWorld.h"

#include "app/CommandIds.h"
#include "gear_library/FrameGear.h"
#include "gear_library/FrameInsertGalleries.h"
#include "gear_library/GearFinder.h"
#include "gear_library/GearPane.h"
#include "gear_library/InsertGalleries.h"
#include "items/Tool.h"
#include "platform/MessageFacade.h"
#include "platform/Settings.h"
#include "rendering/ImageFiles.h"

#include <gtest/gtest.h>

using namespace kvtest;

namespace {

// Checks the gear panes, the Gear Finder and the Insert galleries through the data they hold.
// SetUp writes four gear files and loads them beside the built-in kinds, so each test begins with
// the same catalogue in frame. Items are looked up by full name, because catalogue indexes move
// when gear is added, and a CGearChoice pairs such an index with the generation it was taken from.
// Inserted items are then read back from doc, prompts from messages and stored choices from the
// settings. Several tests reload the catalogue half way to show that older selections no longer
// act.
struct GearPaneTest : ::testing::Test, GearLibraryWorld
{
    void SetUp() override
    {
        WriteGear("Rescue Pulley.kqd", "Rescue Pulley", GEARCAT_PULLEYS);
        // Carries two category bits, so it serves as the item that belongs to two sections at
        // once.
        WriteGear("Prusik Minding Pulley.kqd", "Prusik Minding Pulley", GEARCAT_PULLEYS | GEARCAT_DESCENDING_DEVICES);
        WriteGear("Rack.kqd", "Rappel Rack (descending)", GEARCAT_DESCENDING_DEVICES);
        WriteGear("Loose.kqd", "Loose Thing", GEARCAT_OTHER);
        LoadGear(frame);
        // Drops whatever loading may have shown, so that tests counting messages count only their
        // own.
        messages.shown.clear();
    }
    CGearArray& Gear() { return *frame.GetGearArray(); }
    // Compares full names, bracketed part included. A missing name records a failure without
    // stopping the test and gives -1, so the name has to exist wherever the result is cast to
    // size_t and used as a subscript.
    int IndexOf(const wxString& sName)
    {
        for (size_t i = 0; i < Gear().m_vAllGear.size(); ++i)
            if (Gear().m_vAllGear[i]->GetName(true) == sName)
                return static_cast<int>(i);
        ADD_FAILURE() << "no " << sName;
        return -1;
    }
    // Stamps the index with the generation current at this call, so a choice has to be made after
    // the last load to be valid.
    CGearChoice Choice(const wxString& sName) { return {IndexOf(sName), Gear().m_uGeneration}; }
};

std::vector<wxString> Labels(const std::vector<CGearPaneRow>& rows)
{
    std::vector<wxString> v;
    for (const CGearPaneRow& r : rows)
        v.push_back(r.sLabel);
    return v;
}

// Adds up the comparisons as 0 or 1, so the result tells a missing item (0) from a single row (1)
// and a repeated one (2).
int CountIndex(const std::vector<CGearPaneRow>& rows, int iGearIndex)
{
    int n = 0;
    for (const CGearPaneRow& r : rows)
        n += r.iGearIndex == iGearIndex;
    return n;
}

TEST_F(GearPaneTest, TheTreeListsGearUnderEachOfItsSectionsWithOnePicturePerItem)
{
    // The file put this item in Other. Clearing the loaded item's mask, before the tree is filled,
    // is what makes it an item of no section.
    Gear().m_vAllGear[static_cast<size_t>(IndexOf("Loose Thing"))]->m_uiGearCategories = 0;
    CGearTreeContents tree;
    FillGearTree(Gear(), false, &tree);
    EXPECT_EQ(tree.root.sLabel, "All Items");
    EXPECT_EQ(tree.folders[2].sLabel, "Descending Devices");
    EXPECT_EQ(tree.folders[9].sLabel, "Other");
    const int iMinding = IndexOf("Prusik Minding Pulley");
    // Under both of its sections, with the one picture of its catalogue index.
    for (int k : {GEARPANE_PULLEYS, GEARPANE_DESCENDING_DEVICES})
    {
        // Section numbers start at 1 and the folder arrays at 0, hence k - 1 here and in the
        // lookups below.
        ASSERT_EQ(CountIndex(tree.gear[k - 1], iMinding), 1) << k;
        for (const CGearPaneRow& r : tree.gear[k - 1])
        {
            // Gear pictures follow the folder pictures in the tree's image list: catalogue index 5
            // has picture FOLDER_IMAGE_COUNT + 5, in whichever folder the row stands.
            if (r.iGearIndex == iMinding)
                EXPECT_EQ(r.iImage, iMinding + FOLDER_IMAGE_COUNT);
        }
    }
    // An item of no section is in no folder, but keeps its picture.
    const int iLoose = IndexOf("Loose Thing");
    for (const auto& rows : tree.gear)
        EXPECT_EQ(CountIndex(rows, iLoose), 0);
    // One picture for each catalogue item: the pulley of two sections adds no second one, and the
    // item of no section still has its own.
    EXPECT_EQ(tree.imagesSmall.GetImageCount(), FOLDER_IMAGE_COUNT + static_cast<int>(Gear().m_vAllGear.size()));
    EXPECT_EQ(tree.imagesLarge.GetWidth(), 32);
    EXPECT_EQ(tree.imagesSmall.GetWidth(), 22);
    // Ropes and webbing are shortened in the tree; hoses keep their full name there.
    const auto knots = Labels(tree.gear[GEARPANE_KNOTS_AND_ROPES - 1]);
    EXPECT_NE(std::find(knots.begin(), knots.end(), "Rope"), knots.end());
    EXPECT_NE(std::find(knots.begin(), knots.end(), "Webbing"), knots.end());
    // Not everything in this section is shortened: the chain keeps its bracketed part beside the
    // plain "Rope" and "Webbing".
    EXPECT_NE(std::find(knots.begin(), knots.end(), "Chain (flexible)"), knots.end());
    const auto fire = Labels(tree.gear[GEARPANE_FIREFIGHTING - 1]);
    EXPECT_NE(std::find(fire.begin(), fire.end(), "Hose (yellow)"), fire.end());

    // A waiting setup program leaves the folders empty.
    CGearTreeContents waiting;
    // The second argument says that setup is waiting. Only the gear rows are held back; the folder
    // labels are filled in as usual.
    FillGearTree(Gear(), true, &waiting);
    for (const auto& rows : waiting.gear)
        EXPECT_TRUE(rows.empty());
    EXPECT_EQ(waiting.folders[0].sLabel, "Anchors");
}

TEST_F(GearPaneTest, TheIconListHoldsOneSectionOrAllGearInCatalogueOrder)
{
    Gear().m_vAllGear[static_cast<size_t>(IndexOf("Loose Thing"))]->m_uiGearCategories = 0;
    CGearListContents all;
    // All Items does not filter by category, so the item whose mask was just cleared must appear
    // as well.
    FillGearList(Gear(), GEARPANE_ALL_ITEMS, false, &all);
    ASSERT_EQ(all.rows.size(), Gear().m_vAllGear.size());
    for (size_t n = 0; n < all.rows.size(); ++n)
    {
        EXPECT_EQ(all.rows[n].iGearIndex, static_cast<int>(n));
        // No folder pictures come first in this list, so the picture number is the plain catalogue
        // index, without the offset used in the tree.
        EXPECT_EQ(all.rows[n].iImage, static_cast<int>(n));
    }
    EXPECT_EQ(CountIndex(all.rows, IndexOf("Loose Thing")), 1);
    // The hose is short in the list.
    EXPECT_EQ(all.rows[static_cast<size_t>(IndexOf("Hose (yellow)"))].sLabel, "Hose");

    CGearListContents pulleys;
    FillGearList(Gear(), GEARPANE_PULLEYS, false, &pulleys);
    // "Rescue Pulley" was written first but comes second, as rows follow the catalogue's name
    // order and not the order of the files.
    EXPECT_EQ(Labels(pulleys.rows), (std::vector<wxString>{"Prusik Minding Pulley", "Rescue Pulley"}));
    // For a single section the image list holds that section's pictures alone, not those of the
    // whole catalogue.
    EXPECT_EQ(pulleys.imagesLarge.GetImageCount(), 2);

    CGearListContents waiting;
    FillGearList(Gear(), GEARPANE_ALL_ITEMS, true, &waiting);
    EXPECT_TRUE(waiting.rows.empty());
}

TEST_F(GearPaneTest, ToolbarAndMenuFollowTheSelectedGear)
{
    CGearPane icons(GEAR_PANE_ICONS, &frame);
    CGearPane folders(GEAR_PANE_FOLDERS, &frame);
    EXPECT_EQ(icons.GetToolbarCommands(),
              (std::vector<int>{ID_GP_INSERT, ID_GP_REMOVE, ID_GP_EDIT, 0, ID_GP_SMALL_ICONS, ID_GP_LARGE_ICONS, 0,
                                ID_GP_HELP}));
    // Position 4 is where the two panes differ: the icons pane has its small icons button there.
    EXPECT_EQ(folders.GetToolbarCommands()[4], ID_GP_COLLAPSE_ALL);
    EXPECT_EQ(CGearPane::GetCategoryComboEntries().front(), "All Gear");
    // "All Gear" and the ten sections.
    EXPECT_EQ(CGearPane::GetCategoryComboEntries().size(), 11u);

    // Nothing selected (a folder counts as nothing): no menu, no Edit.
    EXPECT_TRUE(folders.GetContextMenu().empty());
    EXPECT_FALSE(folders.IsCommandEnabled(ID_GP_EDIT));
    // Insert stays enabled without a selection; running it then shows a prompt, as the next test
    // checks.
    EXPECT_TRUE(folders.IsCommandEnabled(ID_GP_INSERT));

    // A built-in item can be inserted and removed but not edited, so the menu has two entries,
    // labelled with the short name.
    folders.SetSelection(Choice("Rope (green)"));
    EXPECT_FALSE(folders.IsCommandEnabled(ID_GP_EDIT));
    auto menu = folders.GetContextMenu();
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].sLabel, "&Insert Rope");
    EXPECT_EQ(menu[1].sLabel, "&Remove Rope");

    // This item comes from a gear file, which is what adds the Edit entry.
    folders.SetSelection(Choice("Rappel Rack (descending)"));
    EXPECT_TRUE(folders.IsCommandEnabled(ID_GP_EDIT));
    menu = folders.GetContextMenu();
    ASSERT_EQ(menu.size(), 3u);
    EXPECT_EQ(menu[2].sLabel, "&Edit Rappel Rack...");
    EXPECT_EQ(menu[2].iCommand, ID_GP_MENU_EDIT);

    // A selection listed before a reload names nothing.
    LoadGear(frame);
    EXPECT_EQ(folders.GetSelectedGearIndex(), -1);
    EXPECT_FALSE(folders.IsCommandEnabled(ID_GP_EDIT));
    EXPECT_TRUE(folders.GetContextMenu().empty());

    // The list style is checked on its button and stored.
    EXPECT_TRUE(icons.IsCommandChecked(ID_GP_SMALL_ICONS));
    icons.RunCommand(ID_GP_LARGE_ICONS);
    EXPECT_TRUE(icons.IsCommandChecked(ID_GP_LARGE_ICONS));
    // The default of -1 tells a setting that was never stored from the stored value 0.
    EXPECT_EQ(GetSettings().GetInt("Settings", "Gear Pane Style", -1), 0);
    // A refused style returns false, leaves the large icons in force and shows the one message
    // counted below.
    EXPECT_FALSE(icons.SetListStyle(1));
    EXPECT_TRUE(icons.IsCommandChecked(ID_GP_LARGE_ICONS));
    EXPECT_EQ(messages.shown.size(), 1u);
}

TEST_F(GearPaneTest, InsertRemoveAndEditOnTheSelection)
{
    CGearPane pane(GEAR_PANE_FOLDERS, &frame);
    ASSERT_TRUE(pane.SetViewPointer());
    std::vector<int> sent;
    // Records the commands the pane hands to the frame, so the test can tell whether the builder
    // would open without running it.
    pane.m_fnRunFrameCommand = [&](int i) { sent.push_back(i); };

    for (int iCommand : {ID_GP_INSERT, ID_GP_REMOVE, ID_GP_EDIT})
    {
        // Cleared on each round so that the count of 1 belongs to this command alone.
        messages.shown.clear();
        pane.RunCommand(iCommand);
        ASSERT_EQ(messages.shown.size(), 1u) << iCommand;
        EXPECT_TRUE(messages.LastText().StartsWith("First select an item in the list and then click this button"));
    }
    EXPECT_EQ(doc.GetToolCount(), 0);

    pane.SetSelection(Choice("Rescue Pulley"));
    pane.RunCommand(ID_GP_INSERT);
    ASSERT_EQ(doc.GetToolCount(), 1);
    EXPECT_EQ(doc.GetTool(0)->GetName(true), "Rescue Pulley");

    // Edit on a built-in item explains; on a gear file it names the file and opens the builder.
    messages.shown.clear();
    pane.SetSelection(Choice("Knot (water)"));
    pane.RunCommand(ID_GP_MENU_EDIT);
    // The message names the item by its short name, "Knot" for "Knot (water)".
    EXPECT_EQ(messages.LastText(), "The \"Knot\" is built-in gear that cannot be edited.");
    EXPECT_TRUE(sent.empty());
    pane.SetSelection(Choice("Rappel Rack (descending)"));
    pane.RunCommand(ID_GP_EDIT);
    EXPECT_EQ(sent, std::vector<int>{ID_GP_FRAME_GEAR_BUILDER});
    // The builder command carries no file, so the pane leaves the name in the settings: the gear
    // file's name, not the item's.
    EXPECT_EQ(GetSettings().GetString("Settings", "GearBuilderLastFilename", ""), "Rack.kqd");

    // Remove, Yes then No: unused from the next load on, no Gear Manager.
    sent.clear();
    // Answers are used in order: Yes to the first question and No to the second, so no command
    // reaches the frame.
    messages.answers = {IDYES, IDNO};
    pane.RunCommand(ID_GP_REMOVE);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(GetSettings().GetInt("Settings", "Gear Manager-Reload on Close", 0), 1);
    // Removal leaves the loaded catalogue alone; the item goes only when the gear is loaded again
    // below.
    EXPECT_GE(IndexOf("Rappel Rack (descending)"), 0);
    LoadGear(frame);
    // IndexOf would record a failure for a name that is rightly absent, so the names are compared
    // one by one.
    for (const CTool* p : Gear().m_vAllGear)
        EXPECT_NE(p->GetName(true), "Rappel Rack (descending)");
}

// One search with the row labels it should list, in order, and the row it should select, -1 for
// none.
struct FinderCase
{
    const char* sSearch;
    std::vector<wxString> labels;
    int iSelected;
};

TEST_F(GearPaneTest, TheFinderListsGearHoldingEveryWordAndSelectsOnlyASureRow)
{
    // A lone match is selected, so "scend" gives row 0. "pulley" matches two rows whose labels
    // both differ from it, so none is selected. A blank search lists nothing rather than
    // everything.
    const std::vector<FinderCase> cases = {
        {"", {}, -1},
        {"   ", {}, -1},
        {"scend", {"Rappel Rack (descending)"}, 0},
        // Words in any order, in the name or the keywords, inside words as well.
        {"block RESCUE", {"Rescue Pulley"}, 0},
        {"fire hose", {"Hose"}, 0},
        {"pulley", {"Prusik Minding Pulley", "Rescue Pulley"}, -1},
        {"rescue pulley", {"Rescue Pulley"}, 0},
        {"knot", {"Knot (F8 bend)", "Knot (Fisherman's bend)", "Knot (water)"}, -1},
        {"knot (water)", {"Knot (water)"}, 0},
        {"bend", {"Knot (F8 bend)", "Knot (Fisherman's bend)", "Knot (water)", "Rope Joiner"}, -1},
        // The label of a rope-like item is short, its full name still matches.
        {"green", {"Rope"}, 0},
        {"shape", {"Shape (box)", "Shape (ellipse)", "Shape (line)"}, -1},
        {"pulley\twheel", {}, -1},
    };
    CGearFinder finder(&frame);
    for (const FinderCase& c : cases)
    {
        // One finder runs all the cases, so each search also has to replace the rows, pictures and
        // selection left by the one before.
        finder.Search(c.sSearch);
        EXPECT_EQ(Labels(finder.GetRows()), c.labels) << c.sSearch;
        EXPECT_EQ(finder.GetSelectedRow(), c.iSelected) << c.sSearch;
        EXPECT_EQ(finder.GetImages().GetImageCount(), static_cast<int>(c.labels.size()));
    }
    // Several matches and one label equal to the whole text: that row alone.
    WriteGear("Pulley.kqd", "Pulley", GEARCAT_PULLEYS);
    LoadGear(frame);
    // Three rows match, but only row 1 has a label equal to the text when case is ignored, so it
    // is selected instead of -1.
    finder.Search("PULLEY");
    EXPECT_EQ(Labels(finder.GetRows()), (std::vector<wxString>{"Prusik Minding Pulley", "Pulley", "Rescue Pulley"}));
    EXPECT_EQ(finder.GetSelectedRow(), 1);
    // Words come back in upper case, and runs of spaces yield no empty words.
    EXPECT_EQ(SplitGearSearchWords("  a  bc "), (std::vector<wxString>{"A", "BC"}));
}

TEST_F(GearPaneTest, TheFinderInsertsItsSelectionAndRefusesARowListedBeforeAReload)
{
    CGearFinder finder(&frame);
    finder.Start(L'r');
    EXPECT_EQ(finder.GetSearch(), "r");
    finder.Search("rescue");
    // "rescue" has a single match, which the search has already selected, so nothing needs to be
    // picked first.
    ASSERT_TRUE(finder.InsertSelected());
    ASSERT_EQ(doc.GetToolCount(), 1);
    EXPECT_EQ(doc.GetTool(0)->GetName(true), "Rescue Pulley");

    finder.Search("rack");
    LoadGear(frame);
    // The row was selected before the reload, so the insert is refused and the count stays at 1.
    EXPECT_FALSE(finder.InsertSelected());
    EXPECT_EQ(doc.GetToolCount(), 1);
    finder.Start(0);
    EXPECT_TRUE(finder.GetRows().empty());
    EXPECT_FALSE(finder.InsertSelected());
}

TEST_F(GearPaneTest, GalleriesHoldTheirSectionsAndAllHoldsAGroupPerSection)
{
    FillRibbonInsertMenus(frame);
    CInsertGalleries* pGalleries = frame.GetInsertGalleries();
    ASSERT_NE(pGalleries, nullptr);
    const CZVRibbonGallery* pPulleys = pGalleries->Find(ID_INSERT_PULLEYS);
    ASSERT_EQ(pPulleys->GetGroups().size(), 1u);
    EXPECT_EQ(pPulleys->GetGroups()[0].sTitle, "Pulleys");
    EXPECT_EQ(pPulleys->GetTooltips(), (std::vector<wxString>{"Prusik Minding Pulley", "Rescue Pulley"}));
    EXPECT_EQ(pPulleys->GetImages().GetImageCount(), 2);
    EXPECT_EQ(pPulleys->GetImages().GetWidth(), 32);
    // A section without gear still has its titled group.
    const CZVRibbonGallery* pAnchors = pGalleries->Find(ID_INSERT_ANCHORS);
    ASSERT_EQ(pAnchors->GetGroups().size(), 1u);
    EXPECT_EQ(pAnchors->GetGroups()[0].nItems, 0);

    const CZVRibbonGallery* pAll = pGalleries->Find(ID_INSERT_ALL);
    // Empty sections count too: Anchors has no gear, yet Descending Devices still stands at index
    // 2.
    ASSERT_EQ(pAll->GetGroups().size(), 10u);
    EXPECT_EQ(pAll->GetGroups()[2].sTitle, "Descending Devices");
    EXPECT_EQ(pAll->GetGroups()[3].sTitle, "Firefighting");
    // The item of two sections is there once for each.
    const int iMinding = IndexOf("Prusik Minding Pulley");
    EXPECT_EQ(std::count(pAll->GetGearIndexes().begin(), pAll->GetGearIndexes().end(), iMinding), 2);
    // Pictures go by gallery item here, so the pulley of two sections has two, where the tree
    // shares one.
    EXPECT_EQ(pAll->GetItemCount(), pAll->GetImages().GetImageCount());

    // A choice is an item of the gallery, mapped to the catalogue.
    InsertFromGallery(frame, ID_INSERT_PULLEYS, 1);
    ASSERT_EQ(doc.GetToolCount(), 1);
    EXPECT_EQ(doc.GetTool(0)->GetName(true), "Rescue Pulley");
    // The gallery has items 0 and 1, so -1 and 2 lie just outside it on either side and insert
    // nothing.
    InsertFromGallery(frame, ID_INSERT_PULLEYS, -1);
    InsertFromGallery(frame, ID_INSERT_PULLEYS, 2);
    EXPECT_EQ(doc.GetToolCount(), 1);
}

TEST_F(GearPaneTest, AGalleryChoiceAfterAReloadFollowsTheNewCatalogue)
{
    FillRibbonInsertMenus(frame);
    // A new item sorts in before the others: every catalogue index after it moves.
    WriteGear("Aa.kqd", "Aardvark Pulley", GEARCAT_PULLEYS);
    // Refills the catalogue only; the galleries keep their old contents until they are filled
    // again below.
    Gear().FillArray(prefs, nullptr);
    // The galleries were filled before this fill: the choice is refused.
    InsertFromGallery(frame, ID_INSERT_PULLEYS, 0);
    EXPECT_EQ(doc.GetToolCount(), 0);

    FillRibbonInsertMenus(frame);
    // The pulleys are now Aardvark 0, Prusik Minding 1 and Rescue 2, so Rescue Pulley has moved up
    // from item 1.
    InsertFromGallery(frame, ID_INSERT_PULLEYS, 2);
    ASSERT_EQ(doc.GetToolCount(), 1);
    EXPECT_EQ(doc.GetTool(0)->GetName(true), "Rescue Pulley");
}

TEST_F(GearPaneTest, AFolderPictureAndAnImageListIconComeOutAsBitmaps)
{
    CImageList list;
    ASSERT_TRUE(list.Create(32, 32));
    const CBitmap folder = MakeFolderPicture(3, 32);
    CBitmap wide;
    // Only half as high as the list's pictures, to show below that an icon comes out at the list's
    // size, 32 by 32.
    ASSERT_TRUE(wide.Create(32, 16));
    EXPECT_EQ(list.Add(&folder), 0);
    EXPECT_EQ(list.Add(&wide), 1);
    EXPECT_EQ(list.Add(nullptr), -1);

    CBitmap out;
    CToskerGraphics::GetBitmapFromImageListIcon(&out, &list, 1);
    EXPECT_EQ(out.GetWidth(), 32);
    EXPECT_EQ(out.GetHeight(), 32);
    CToskerGraphics::GetBitmapFromImageListIcon(&out, &list, 0);
    // The shift leaves the alpha byte, which is 0 for a fully transparent pixel.
    EXPECT_NE(out.GetPixelARGB(16, 20) >> 24, 0u);   // the folder's body is opaque
    CToskerGraphics::GetBitmapFromImageListIcon(&out, &list, 5);
    EXPECT_EQ(out.GetWidth(), 32);   // no such picture: the bitmap stays
}

}
