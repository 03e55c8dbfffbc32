#pragma once
// The rope notices live with the item model, which raises them too.
#include "items/RopeNotices.h"
