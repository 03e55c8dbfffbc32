/*
 * Holds the one installed rope services table, unowned and null at first.
 */
#include "items/RopeServices.h"

namespace {
CRopeServices* g_pRopeServices = nullptr;
}

void SetRopeServices(CRopeServices* pServices) { g_pRopeServices = pServices; }

CRopeServices* GetRopeServices() { return g_pRopeServices; }
