/*
 * Joins the six groups' rows into one list on first use and looks commands up in it by id.
 */
#include "app/CommandTable.h"

#include <algorithm>

bool AlwaysEnabled(const CCommandContext&) { return true; }

std::span<const CommandRow> GetCommandRows()
{
    static const std::vector<CommandRow> v = [] {
        std::vector<CommandRow> all;
        for (auto group : {FileAndShellCommandRows(), EditCommandRows(), ForcesCommandRows(), ViewToggleCommandRows(),
                           ArrangeCommandRows(), ToolCommandRows()})
            all.insert(all.end(), group.begin(), group.end());
        return all;
    }();
    return v;
}

const CommandRow* FindCommandRow(int iCommand)
{
    const std::span<const CommandRow> rows = GetCommandRows();
    const auto it =
        std::find_if(rows.begin(), rows.end(), [iCommand](const CommandRow& r) { return r.iCommand == iCommand; });
    // The pointer leads into the static list, which is not changed once built, so callers may keep
    // it. Were an id listed twice, the first row would win.
    return it == rows.end() ? nullptr : &*it;
}
