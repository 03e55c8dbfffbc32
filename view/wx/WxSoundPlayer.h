#pragma once
// The sound service on wxSound: the program's embedded WAVE resources, played asynchronously.
// A machine without a sound device plays nothing and reports nothing.
#include "platform/Sound.h"

#include <map>
#include <memory>

class wxSound;

class CWxSoundPlayer : public CSoundPlayer
{
public:
    CWxSoundPlayer();
    ~CWxSoundPlayer() override;

    void PlayWaveResource(int iResourceID) override;

private:
    // Each sound is made once and kept: asynchronous playback reads it after the call returns.
    std::map<int, std::unique_ptr<wxSound>> m_sounds;
};

// Installs one player for the program's life, unless a player is installed already.
void InstallWxSoundPlayer();
