// The built-in kinds' insert commands against the ribbon: a kind is inserted by its own command,
// which no ribbon control carries, and is offered by an Insert gallery of the ribbon through its
// gear-pane sections.
#include "app/RibbonTable.h"
#include "gear_library/GearArray.h"
#include "gear_library/InsertGalleries.h"
#include "item_kinds/Addin.h"
#include "item_kinds/ItemKinds.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(InsertCommands, NoRibbonControlCarriesABuiltInKindsInsertCommand)
{
    const std::vector<int> ribbon = GetAllRibbonCommands();
    for (const CItemKind& kind : GetItemKinds())
    {
        if (kind.iInsertCommand < 0)
            continue;
        SCOPED_TRACE(kind.pszName);
        EXPECT_EQ(std::count(ribbon.begin(), ribbon.end(), kind.iInsertCommand), 0);
        EXPECT_EQ(FindRibbonElement(kind.iInsertCommand), nullptr);
        EXPECT_EQ(FindItemKindByInsertCommand(kind.iInsertCommand), &kind);
    }
    EXPECT_EQ(FindItemKindByInsertCommand(-1), nullptr);
    EXPECT_EQ(FindItemKindByInsertCommand(ADDIN_INSERT_COMMAND), nullptr);
}

TEST(InsertCommands, EveryInsertedKindIsOfferedByARibbonGallery)
{
    for (const CItemKind& kind : GetItemKinds())
    {
        if (kind.iInsertCommand < 0)
            continue;
        SCOPED_TRACE(kind.pszName);
        bool bOffered = false;
        for (const CInsertGalleryInfo& g : CInsertGalleries::GetGalleryTable())
        {
            const RibbonElement* pElement = FindRibbonElement(g.nID);
            ASSERT_NE(pElement, nullptr) << g.nID;
            EXPECT_EQ(pElement->eKind, RibbonKind::Gallery) << g.nID;
            if (g.iCategory > 0 && CGearArray::GetInGearCategory(kind.uGearCategories, g.iCategory))
                bOffered = true;
        }
        EXPECT_TRUE(bOffered);
    }
}

}
