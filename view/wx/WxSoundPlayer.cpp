#include "view/wx/WxSoundPlayer.h"

#include "platform/Resources.h"

#include <wx/log.h>
#include <wx/sound.h>
#include <wx/utils.h>

CWxSoundPlayer::CWxSoundPlayer() = default;

CWxSoundPlayer::~CWxSoundPlayer()
{
    wxSound::Stop();
}

void CWxSoundPlayer::PlayWaveResource(int iResourceID)
{
    // A sound that cannot play (no device, no backend) is silence, never a box.
    wxLogNull noLog;
    auto it = m_sounds.find(iResourceID);
    if (it == m_sounds.end())
    {
        std::unique_ptr<wxSound> pSound;
        const auto bytes = iResourceID > 0 ? GetResourceBytes(static_cast<unsigned>(iResourceID))
                                           : std::span<const unsigned char>();
        if (!bytes.empty())
        {
            pSound = std::make_unique<wxSound>();
            // A resource that is no playable WAVE file counts as none.
            if (!pSound->Create(bytes.size(), bytes.data()) || !pSound->IsOk())
                pSound.reset();
        }
        it = m_sounds.emplace(iResourceID, std::move(pSound)).first;
    }
    if (!it->second)
    {
        // No such sound: the default one, as the system plays it.
        wxBell();
        return;
    }
    wxSound::Stop();
    it->second->Play(wxSOUND_ASYNC);
}

void InstallWxSoundPlayer()
{
    static CWxSoundPlayer* s_pPlayer = nullptr;
    if (GetSoundPlayer())
        return;
    if (!s_pPlayer)
        s_pPlayer = new CWxSoundPlayer();   // lives as long as the program
    SetSoundPlayer(s_pPlayer);
}
