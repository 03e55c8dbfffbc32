// What the setters of an item's look tell: each marks the item changed and asks the panes that
// show it; a batch of changes asks each pane once, at its end, and quiet changes ask none.
#include "document/DocTestWorld.h"

#include "item_kinds/Knot.h"
#include "item_kinds/Text.h"
#include "items/ItemChanges.h"
#include "items/KnotColors.h"

#include <gtest/gtest.h>

#include <functional>

using kvtest::CountingSelectionPane;
using kvtest::DocTestWorld;

namespace {

struct SetterCase
{
    const char* sName;
    std::function<CTool*(DocTestWorld&)> fnMake;
    // The k-th change: a new value each time.
    std::function<bool(CTool*, int k)> fnChange;
    bool bAsksSelectionPane;   // else only the Properties pane
};

const SetterCase kSetters[] = {
    {"selected", [](DocTestWorld& w) { return w.Add(); }, [](CTool* p, int k) { return p->SetSelected(k % 2 == 0); },
     true},
    {"sizing", [](DocTestWorld& w) { return w.Add(); },
     [](CTool* p, int k) { return p->SetUserSizingPercentages(110 + 10 * k, 110 + 10 * k); }, false},
    {"rotation", [](DocTestWorld& w) { return w.Add(); }, [](CTool* p, int k) { return p->SetRotation(20 + 10 * k); },
     false},
    {"locked", [](DocTestWorld& w) { return w.Add(); }, [](CTool* p, int k) { return p->SetLocked(k % 2 == 0); }, true},
    {"opacity", [](DocTestWorld& w) { return w.Add(); }, [](CTool* p, int k) { return p->SetOpacity(0.8 - 0.1 * k); },
     false},
    {"knot colour", [](DocTestWorld& w) { return w.Add<CKnot8Bend>(); },
     [](CTool* p, int k) { return p->SetKnotColor(k % 2 == 0 ? ROPECOLOR_RED : ROPECOLOR_ORANGE, false); }, false},
    {"rope routing", [](DocTestWorld& w) { return w.Add(); },
     [](CTool* p, int k) { return p->SetReverseRopeRouting(k % 2 == 0); }, false},
    {"text", [](DocTestWorld& w) { return w.Add<CText>(); },
     [](CTool* p, int k) {
         static_cast<CText*>(p)->SetText(wxString::Format("Haul %d", k));
         return true;
     },
     true},
};

TEST(SetterRefreshes, EachSetterMarksTheItemAndABatchAsksOnceAtItsEnd)
{
    for (const SetterCase& c : kSetters)
    {
        SCOPED_TRACE(c.sName);
        DocTestWorld w;
        CountingSelectionPane pane;
        w.frame.m_pSelectionPane = &pane;
        CTool* p = c.fnMake(w);
        w.requests.calls.clear();
        const auto properties = [&] { return w.requests.Count("RefreshPropertiesPane"); };
        const int iSelection = c.bAsksSelectionPane ? 1 : 0;

        // Alone, a change asks at once.
        std::uint64_t uMark = p->GetChangeMark();
        ASSERT_TRUE(c.fnChange(p, 0));
        EXPECT_NE(p->GetChangeMark(), uMark);
        EXPECT_EQ(properties(), 1);
        EXPECT_EQ(pane.m_iUpdates, iSelection);

        // In a batch, three changes ask each pane once, when it ends.
        {
            CItemChangeBatch batch;
            for (int k = 1; k <= 3; ++k)
            {
                uMark = p->GetChangeMark();
                ASSERT_TRUE(c.fnChange(p, k));
                EXPECT_NE(p->GetChangeMark(), uMark);
            }
            EXPECT_EQ(properties(), 1);
            EXPECT_EQ(pane.m_iUpdates, iSelection);
        }
        EXPECT_EQ(properties(), 2);
        EXPECT_EQ(pane.m_iUpdates, 2 * iSelection);

        // Quiet changes mark the item and ask nothing, not even of a batch they are made in.
        {
            CItemChangeBatch batch;
            const CQuietItemChanges quiet;
            uMark = p->GetChangeMark();
            ASSERT_TRUE(c.fnChange(p, 4));
            EXPECT_NE(p->GetChangeMark(), uMark);
        }
        uMark = p->GetChangeMark();
        ASSERT_TRUE(itemchanges::Quietly([&] { return c.fnChange(p, 5); }));
        EXPECT_NE(p->GetChangeMark(), uMark);
        EXPECT_EQ(properties(), 2);
        EXPECT_EQ(pane.m_iUpdates, 2 * iSelection);
        EXPECT_FALSE(CQuietItemChanges::IsOpen());
        EXPECT_FALSE(CItemChangeBatch::IsOpen());
        w.frame.m_pSelectionPane = nullptr;
    }
}

}
