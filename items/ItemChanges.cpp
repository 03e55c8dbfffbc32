/*
 * Gathers the pane refreshes that item setters ask for and passes them to the frame once, when the
 * last open batch ends. Batches and quiet scopes work on one shared set of counters and flags: a
 * request is dropped while the quiet count is above zero, held while a batch is open, and
 * otherwise goes straight to the frame. Change marks come from a separate atomic counter.
 */
#include "items/ItemChanges.h"

#include "items/FrameRequests.h"

#include <atomic>

namespace {

// Never handed out twice, whichever thread makes the item.
std::atomic<std::uint64_t> s_uLastChangeMark{0};

// The batches open now and what the items asked of the panes meanwhile; batches and panes
// belong to the window's thread.
struct CHeld
{
    int iOpen = 0;
    int iQuiet = 0;
    bool bPropertiesPane = false;
    bool bSelectionPane = false;
};
CHeld s_held;

}

std::uint64_t itemchanges::NextChangeMark() { return ++s_uLastChangeMark; }

CItemChangeBatch::CItemChangeBatch() { ++s_held.iOpen; }

CItemChangeBatch::~CItemChangeBatch()
{
    if (--s_held.iOpen > 0)
        return;
    // Copied and cleared before the frame is called: a batch opened and ended during a refresh
    // would otherwise find the old flags still set and refresh again.
    const CHeld held = s_held;
    s_held.bPropertiesPane = s_held.bSelectionPane = false;
    if (held.bPropertiesPane && !m_bLeavesPropertiesPane)
        GetFrameRequests().RefreshPropertiesPane();
    if (held.bSelectionPane)
        GetFrameRequests().UpdateSelectionPaneItems(0);
}

void CItemChangeBatch::RefreshPropertiesPane()
{
    if (s_held.iQuiet > 0)
        return;
    if (s_held.iOpen > 0)
        s_held.bPropertiesPane = true;
    else
        GetFrameRequests().RefreshPropertiesPane();
}

void CItemChangeBatch::UpdateSelectionPane()
{
    if (s_held.iQuiet > 0)
        return;
    if (s_held.iOpen > 0)
        s_held.bSelectionPane = true;
    else
        GetFrameRequests().UpdateSelectionPaneItems(0);
}

bool CItemChangeBatch::IsOpen() { return s_held.iOpen > 0; }

// Counts only on the batch that ends last, since the destructor of an inner one returns before it
// reads this flag.
void CItemChangeBatch::LeavePropertiesPaneToCaller() { m_bLeavesPropertiesPane = true; }

CQuietItemChanges::CQuietItemChanges() { ++s_held.iQuiet; }

CQuietItemChanges::~CQuietItemChanges() { --s_held.iQuiet; }

bool CQuietItemChanges::IsOpen() { return s_held.iQuiet > 0; }
