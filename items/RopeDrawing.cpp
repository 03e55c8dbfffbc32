/*
 * Keeps one unowned pointer, null until set, which a later call replaces.
 */
#include "items/RopeDrawing.h"

namespace {
CRopeDrawing* g_pRopeDrawing = nullptr;
}

void SetRopeDrawing(CRopeDrawing* pDrawing) { g_pRopeDrawing = pDrawing; }

CRopeDrawing* GetRopeDrawing() { return g_pRopeDrawing; }
