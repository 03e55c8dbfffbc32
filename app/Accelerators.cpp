/*
 * Flattens the command rows' keys into one list on first use; a row with two keys yields two
 * entries.
 */
#include "app/Accelerators.h"

#include "app/CommandTable.h"

const std::vector<AcceleratorEntry>& GetAccelerators()
{
    static const std::vector<AcceleratorEntry> v = [] {
        std::vector<AcceleratorEntry> keys;
        for (const CommandRow& row : GetCommandRows())
            for (const CommandKey& k : row.vKeys)
                keys.push_back({k.iModifiers, k.iKey, row.iCommand});
        return keys;
    }();
    return v;
}
