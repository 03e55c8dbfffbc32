/*
 * Keeps one unowned pointer to the current player; play requests go to it, or are dropped while it
 * is null.
 */
#include "platform/Sound.h"

namespace {
CSoundPlayer* g_pSoundPlayer = nullptr;
}

void SetSoundPlayer(CSoundPlayer* pPlayer) { g_pSoundPlayer = pPlayer; }

CSoundPlayer* GetSoundPlayer() { return g_pSoundPlayer; }

void KvPlayWaveResource(int iResourceID)
{
    if (g_pSoundPlayer)
        g_pSoundPlayer->PlayWaveResource(iResourceID);
}
