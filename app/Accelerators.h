#pragma once
// The program's keyboard shortcuts: key, modifiers and command, gathered from the command rows'
// keys. The frame window turns them into its accelerator table.
#include <vector>

enum AccelModifier : int
{
    ACCEL_MOD_NONE = 0,
    ACCEL_MOD_CTRL = 1,
    ACCEL_MOD_SHIFT = 2,
    ACCEL_MOD_ALT = 4,
};

// Named keys besides printable characters (which are their upper-case character code).
enum AccelKey : int
{
    ACCEL_KEY_DELETE = 0x10000,
    ACCEL_KEY_INSERT,
    ACCEL_KEY_BACK,
    ACCEL_KEY_F6,
    ACCEL_KEY_F8,
    ACCEL_KEY_F9,
};

struct AcceleratorEntry
{
    int iModifiers = ACCEL_MOD_NONE;
    int iKey = 0;
    int iCommand = 0;
};

// Every row's keys, row by row.
const std::vector<AcceleratorEntry>& GetAccelerators();
