/*
 * Answers whether a command is built, enabled or checked, and runs it, through one lookup that
 * accepts only rows with a run handler. Run tests IsEnabled itself, so callers need not ask first,
 * and past that test the row is known to exist.
 */
#include "app/FrameCommands.h"

#include "app/CommandTable.h"
#include "document/GearClipboard.h"

namespace {

const CommandRow* BuiltRow(int iCommand)
{
    const CommandRow* pRow = FindCommandRow(iCommand);
    return pRow && pRow->fnRun ? pRow : nullptr;
}

}

bool CFrameCommands::IsBuilt(int iCommand) { return BuiltRow(iCommand) != nullptr; }

bool CFrameCommands::IsEnabled(int iCommand) const
{
    const CommandRow* pRow = BuiltRow(iCommand);
    // The rules only read; the context is the one Run hands on.
    return pRow && pRow->fnEnabled({m_frame, iCommand, const_cast<CFrameCommands*>(this)});
}

bool CFrameCommands::IsChecked(int iCommand) const
{
    const CommandRow* pRow = BuiltRow(iCommand);
    // A row without a check rule reads as unchecked.
    return pRow && pRow->fnChecked && pRow->fnChecked({m_frame, iCommand, const_cast<CFrameCommands*>(this)});
}

bool CFrameCommands::Run(int iCommand)
{
    if (!IsEnabled(iCommand))
        return false;
    CCommandContext context{m_frame, iCommand, this};
    return BuiltRow(iCommand)->fnRun(context);
}

void CFrameCommands::RefreshClipboardState() { m_bGearOnClipboard = GetGearClipboard().IsGearDataAvailable(); }
