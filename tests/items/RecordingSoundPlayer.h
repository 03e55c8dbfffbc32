#pragma once
// A sound player that keeps the id of every sound asked for, installed while it lives.
#include "platform/Sound.h"

#include <vector>

namespace kvtest {

class RecordingSoundPlayer : public CSoundPlayer
{
public:
    RecordingSoundPlayer() : m_pPrevious(GetSoundPlayer()) { SetSoundPlayer(this); }
    ~RecordingSoundPlayer() override { SetSoundPlayer(m_pPrevious); }
    RecordingSoundPlayer(const RecordingSoundPlayer&) = delete;
    RecordingSoundPlayer& operator=(const RecordingSoundPlayer&) = delete;
    void PlayWaveResource(int iResourceID) override { played.push_back(iResourceID); }
    std::vector<int> played;

private:
    CSoundPlayer* m_pPrevious;
};

}
