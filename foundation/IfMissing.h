#pragma once
// What a getter of one of the program's shared objects (the main frame, its options, the active
// document and view) does when there is none: answer null quietly, or show the fatal box too,
// which names the function that asked (the compiler's name of it, see foundation/Here.h).
#include "foundation/Here.h"

enum class EIfMissing
{
    Quiet,
    FatalBox,
};
