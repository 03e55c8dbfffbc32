// An item's change mark and the batch of changes that refreshes the panes once.
#include "items/ItemTestWorld.h"

#include "items/ItemChanges.h"
#include "items/Tool.h"

#include <gtest/gtest.h>

#include <set>

using kvtest::CountingSelectionPane;
using kvtest::ItemTestWorld;

namespace {

TEST(ItemChanges, EveryChangeGivesTheItemAMarkNeverSeenBefore)
{
    ItemTestWorld w;
    CTool* a = w.Add();
    CTool* b = w.Add();
    std::set<std::uint64_t> seen = {a->GetChangeMark(), b->GetChangeMark()};
    EXPECT_EQ(seen.size(), 2u);

    struct Step
    {
        const char* sName;
        bool (*fn)(CTool*);
        bool bChanges;
    };
    const Step steps[] = {
        {"select", [](CTool* p) { return p->SetSelected(true); }, true},
        {"select again", [](CTool* p) { return p->SetSelected(true); }, false},
        {"turn", [](CTool* p) { return p->SetRotation(40); }, true},
        {"opacity", [](CTool* p) { return p->SetOpacity(0.5); }, true},
        {"same opacity", [](CTool* p) { return p->SetOpacity(0.5); }, false},
        {"a field", [](CTool* p) { return p->ChangeField(p->m_dWeight, 100.0); }, true},
        {"the same field", [](CTool* p) { return p->ChangeField(p->m_dWeight, 100.0); }, false},
        {"lock", [](CTool* p) { return p->SetLocked(true); }, true},
    };
    for (const Step& s : steps)
    {
        const std::uint64_t uBefore = a->GetChangeMark();
        EXPECT_EQ(s.fn(a), s.bChanges) << s.sName;
        if (s.bChanges)
            EXPECT_TRUE(seen.insert(a->GetChangeMark()).second) << s.sName;
        else
            EXPECT_EQ(a->GetChangeMark(), uBefore) << s.sName;
    }
    // An item made afterwards takes none of the marks handed out.
    EXPECT_TRUE(seen.insert(w.Add()->GetChangeMark()).second);
}

TEST(ItemChanges, ABatchRefreshesEachPaneOnceAtItsOutermostEnd)
{
    ItemTestWorld w;
    CountingSelectionPane pane;
    w.frame.m_pSelectionPane = &pane;
    CTool* a = w.Add();
    CTool* b = w.Add();
    w.requests.calls.clear();

    // Outside a batch a setter refreshes at once.
    a->SetLocked(true);
    EXPECT_EQ(w.requests.Count("RefreshPropertiesPane"), 1);
    EXPECT_EQ(pane.m_iUpdates, 1);

    {
        CItemChangeBatch outer;
        {
            CItemChangeBatch inner;
            a->SetLocked(false);
            b->SetLocked(true);
            b->SetOpacity(0.4);
        }
        b->SetLocked(false);
        EXPECT_EQ(w.requests.Count("RefreshPropertiesPane"), 1);
        EXPECT_EQ(pane.m_iUpdates, 1);
    }
    EXPECT_EQ(w.requests.Count("RefreshPropertiesPane"), 2);
    EXPECT_EQ(pane.m_iUpdates, 2);

    // A batch with nothing asked of it refreshes nothing.
    {
        CItemChangeBatch batch;
        b->SetOpacity(0.4);
    }
    EXPECT_EQ(w.requests.Count("RefreshPropertiesPane"), 2);

    // The caller that shows the properties pane itself leaves the selection pane to the batch.
    {
        CItemChangeBatch batch;
        batch.LeavePropertiesPaneToCaller();
        a->SetLocked(true);
    }
    EXPECT_EQ(w.requests.Count("RefreshPropertiesPane"), 2);
    EXPECT_EQ(pane.m_iUpdates, 3);
    EXPECT_FALSE(CItemChangeBatch::IsOpen());
    w.frame.m_pSelectionPane = nullptr;
}

}
