// The boxes and reports a gear-file read leads to, shown by the read's caller.
#include "item_kinds/GearRead.h"

#include "foundation/FailureReport.h"
#include "platform/MessageFacade.h"

namespace {
// Reports keep the source and function names the reader always gave them.
}

bool ShowGearRead(const CGearReadReason& reason)
{
    switch (reason.eStop)
    {
    case GearReadStop::None:
        return true;
    case GearReadStop::NotAFileName:
    case GearReadStop::CannotOpen:
        PostMsg(false, reason.sTechnicalText, reason.sUserText, POSTMSG_ERROR, "", true);
        break;
    case GearReadStop::NewerVersion:
        KvMessageBox(reason.sUserText, MB_OK | MB_ICONINFORMATION);
        break;
    case GearReadStop::Damaged: PostMsg(false, reason.sTechnicalText, reason.sUserText, POSTMSG_ERROR, "", true); break;
    case GearReadStop::Reported:
        break;
    }
    return false;
}
