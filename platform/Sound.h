#pragma once
// Sound playback: the program's WAVE resources played asynchronously, one sound at a time. The
// window side installs the player; with none installed (tools, tests, no display) nothing plays,
// and a machine without a sound server is never an error.

class CSoundPlayer
{
public:
    virtual ~CSoundPlayer() = default;
    // Plays the WAVE resource, cutting off a sound still playing; an id that names no WAVE
    // resource plays the default sound instead.
    virtual void PlayWaveResource(int iResourceID) = 0;
};

void SetSoundPlayer(CSoundPlayer* pPlayer);
CSoundPlayer* GetSoundPlayer();

// Hands the id to the installed player, when there is one.
void KvPlayWaveResource(int iResourceID);
