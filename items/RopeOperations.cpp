/*
 * Holds the one installed rope operations table, unowned and null at first.
 */
#include "items/RopeOperations.h"

namespace {
CRopeOperations* g_pRopeOperations = nullptr;
}

void SetRopeOperations(CRopeOperations* pOperations) { g_pRopeOperations = pOperations; }

CRopeOperations* GetRopeOperations() { return g_pRopeOperations; }
