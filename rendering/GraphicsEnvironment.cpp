/*
 * Holds one process-wide pointer, null until set; an installed environment must outlive its use.
 */
#include "rendering/GraphicsEnvironment.h"

namespace {
const CGraphicsEnvironment* g_pEnvironment = nullptr;
}

void SetGraphicsEnvironment(const CGraphicsEnvironment* pEnvironment) { g_pEnvironment = pEnvironment; }

const CGraphicsEnvironment* GetGraphicsEnvironment() { return g_pEnvironment; }
