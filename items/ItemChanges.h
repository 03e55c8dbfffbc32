#pragma once
// How an item tells of its own changes. What an item is drawn from changes through its setters
// or CTool::ChangeField, which give it a new change mark (CTool::GetChangeMark): the view's kept
// drawing of the workspace is made under the marks of the items it shows and is drawn again
// once any of them moved (view/ToskerViewPaintLayer.cpp).
//
// The panes an item's setter refreshes after a change are asked for through CItemChangeBatch:
// a batch of changes (a relink, a paste, an undo, one property edit over the whole selection)
// opens one, and the panes are refreshed once, when the outermost batch ends, instead of once for
// each item and setter. Changes that no pane is to hear of (an item being read or drawn into an
// image, a step of a drag) are made under a CQuietItemChanges instead.
#include <cstdint>
#include <utility>

namespace itemchanges {
// A change mark never handed out before.
std::uint64_t NextChangeMark();
}

class CItemChangeBatch
{
public:
    CItemChangeBatch();
    ~CItemChangeBatch();
    CItemChangeBatch(const CItemChangeBatch&) = delete;
    CItemChangeBatch& operator=(const CItemChangeBatch&) = delete;

    // What a setter asks for after its change: done at once outside a batch, held until the
    // outermost batch ends inside one.
    static void RefreshPropertiesPane();
    static void UpdateSelectionPane();
    static bool IsOpen();

    // The caller shows the properties pane afresh itself after the batch (the pane's own edit
    // does): a refresh the items asked for meanwhile is not asked again.
    void LeavePropertiesPaneToCaller();

private:
    bool m_bLeavesPropertiesPane = false;
};

// While one is open, what the items' setters ask of the panes is dropped, even inside a batch,
// and nothing is asked when it ends: for changes whose panes are shown afresh by whoever finishes
// the work (the open of a document, the drop at the end of a drag), or that no pane shows (a
// document being read, the Gear Builder's own item, an image being drawn).
class CQuietItemChanges
{
public:
    CQuietItemChanges();
    ~CQuietItemChanges();
    CQuietItemChanges(const CQuietItemChanges&) = delete;
    CQuietItemChanges& operator=(const CQuietItemChanges&) = delete;

    static bool IsOpen();
};

namespace itemchanges {
// Runs fn under its own CQuietItemChanges: one quiet call in one line.
template <class Fn>
decltype(auto) Quietly(Fn&& fn)
{
    const CQuietItemChanges quiet;
    return std::forward<Fn>(fn)();
}
}
