#pragma once
// The mouse world as a user leaves it before a drop, with the document's bytes before it: where
// drops, drags in and their undo steps are tested.
#include "MouseTestWorld.h"
#include "document/SavedBytes.h"

#include "document/DocumentArchive.h"
#include "item_kinds/Addin.h"
#include "platform/Archive.h"

#include <memory>
#include <vector>

namespace kvtest {

// The world as a user leaves it before a drop: an undo step for what is there.
struct DropWorld : MouseWorld
{
    // The order and the rope contact points are put as a paint leaves them, since a document
    // read back from an undo step has them so.
    void Before()
    {
        doc.AutoSortTools(SortOptions{});
        Settle();
        doc.SaveUndoInfo(false, false);
        before = Saved(doc);
        iUndoSteps = doc.m_UndoStore.GetUndoCount();
        doc.SetModifiedFlag(false);
    }
    // One undo step was taken and undoing it gives the document before the drop.
    void ExpectOneUndoStep(const char* sCase)
    {
        EXPECT_EQ(doc.m_UndoStore.GetUndoCount(), iUndoSteps + 1) << sCase;
        doc.m_UndoStore.Undo(&doc);
        Settle();
        EXPECT_EQ(Saved(doc), before) << sCase;
    }
    // A new gear item dragged in and let go with its centre at the client point.
    CAddin* DragInGear(const char* sFile, CPoint ptCentre)
    {
        auto p = std::make_unique<CAddin>();
        EXPECT_TRUE(p->ReadPath(kvtest::StarterGearPath(sFile)));
        p->RefreshGeometry(true);
        CAddin* pGear = p.get();
        EXPECT_TRUE(view.StartDraggingNewTool(p.release()));
        Move(ptCentre + CSize(-20, -20));
        Move(ptCentre);
        Release(ptCentre);
        return pGear;
    }
    std::vector<unsigned char> before;
    int iUndoSteps = 0;
};

}
