/*
 * Keeps the function through which callers reach the active view.
 */
#include "items/ItemView.h"

namespace {
ActiveItemViewFinder g_pfnFinder = nullptr;
}

CItemView* GetActiveItemView() { return g_pfnFinder ? g_pfnFinder() : nullptr; }

void SetActiveItemViewFinder(ActiveItemViewFinder pfnFinder) { g_pfnFinder = pfnFinder; }
