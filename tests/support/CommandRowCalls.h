#pragma once
// A command asked through its row, as the ribbon and the keys ask it: whether it is enabled and
// checked, and running it.
#include "app/CommandTable.h"
#include "app/MainFrame.h"

namespace kvtest {

// Worlds that hold a plain frame mix this in for Enabled / Checked / Run by command id.
template <class World>
struct CommandRowCalls : World
{
    bool Enabled(int iCommand) { return FindCommandRow(iCommand)->fnEnabled({this->frame, iCommand}); }
    bool Checked(int iCommand)
    {
        const CommandRow* pRow = FindCommandRow(iCommand);
        return pRow->fnChecked && pRow->fnChecked({this->frame, iCommand});
    }
    void Run(int iCommand)
    {
        CCommandContext context{this->frame, iCommand};
        FindCommandRow(iCommand)->fnRun(context);
    }
};

}   // namespace kvtest
