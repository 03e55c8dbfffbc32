#pragma once
// The ids a pop-up menu's items carry and the commands they stand for. GTK menus take item ids up
// to SHRT_MAX only and the program's commands lie above it, so each item gets a small id of its
// own, and the picked id is turned back into its command before the command runs.
#include <wx/defs.h>

#include <map>

class CMenuIds
{
public:
    // The menu id for the command, made on first use.
    int Add(int iCommand)
    {
        const int iExisting = MenuIdOf(iCommand);
        if (iExisting != wxID_NONE)
            return iExisting;
        const int iId = kFirstMenuId + static_cast<int>(m_mCommands.size());
        m_mCommands[iId] = iCommand;
        return iId;
    }
    // The command of a menu id, or 0 when the id is none of these (wxID_NONE included).
    int CommandOf(int iMenuId) const
    {
        const auto it = m_mCommands.find(iMenuId);
        return it == m_mCommands.end() ? 0 : it->second;
    }
    // The menu id the command was given, or wxID_NONE.
    int MenuIdOf(int iCommand) const
    {
        for (const auto& [iId, iItemCommand] : m_mCommands)
            if (iItemCommand == iCommand)
                return iId;
        return wxID_NONE;
    }
    const std::map<int, int>& GetCommands() const { return m_mCommands; }

private:
    // Below the recent files' ids (wxID_FILE1 on), which the File page's menu carries as they are.
    static constexpr int kFirstMenuId = 1000;
    std::map<int, int> m_mCommands;   // menu id -> command
};
