#include "view/KeyStates.h"

#include "platform/MessageFacade.h"

bool IsAltKeyDown() { return KvIsKeyDown(KvKey::Alt); }
bool IsCtrlKeyDown() { return KvIsKeyDown(KvKey::Control); }
bool IsShiftKeyDown() { return KvIsKeyDown(KvKey::Shift); }
bool IsSpaceKeyDown() { return KvIsKeyDown(KvKey::Space); }
