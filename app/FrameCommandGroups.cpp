/*
 * Asks the four groups in a fixed order, so the first one that carries the command wins.
 */
#include "app/FrameCommandGroups.h"

const CFrameCommandGroup* FindFrameCommandGroup(int iCommand)
{
    for (const CFrameCommandGroup* g : {&GetForcesCommandGroup(), &GetViewCommandGroup(), &GetArrangeCommandGroup(),
                                        &GetToolCommandGroup()})
        if (g->fnCarries(iCommand))
            return g;
    return nullptr;
}
