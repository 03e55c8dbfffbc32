#pragma once
// The sound service of the program's windows: the embedded WAVE resources played through the
// desktop's sound server (libcanberra on PulseAudio, which PipeWire serves too), without waiting
// for them to end. With no sound server the program stays silent and says nothing; the debug log
// gets one line per run.
#include "platform/Sound.h"

#include <wx/string.h>

#include <chrono>
#include <map>

struct ca_context;

class CWxSoundPlayer : public CSoundPlayer
{
public:
    CWxSoundPlayer();
    ~CWxSoundPlayer() override;
    CWxSoundPlayer(const CWxSoundPlayer&) = delete;
    CWxSoundPlayer& operator=(const CWxSoundPlayer&) = delete;

    void PlayWaveResource(int iResourceID) override;
    // How often a connection to the sound server was tried.
    int GetConnectAttempts() const { return m_nConnectAttempts; }

    // After a failed connection the next is tried no sooner than this.
    static constexpr std::chrono::seconds kReconnectAfter{10};

private:
    // The connection to the sound server, made when a sound first plays and made again after
    // the server went away (not sooner than kReconnectAfter after a failed try); null when there
    // is none.
    ca_context* Connect();
    void Disconnect();
    // The resource's WAVE file in the private temporary folder, written once (and again when a
    // cleaner removed it); empty when the program has no such sound or the file cannot be made.
    wxString WaveFile(int iResourceID);
    // Notes a failure to reach the sound server in the debug log, the first time only.
    void NoteFailure(int iError);

    ca_context* m_pContext = nullptr;
    std::map<int, wxString> m_files;
    bool m_bFailureNoted = false;
    bool m_bConnectFailed = false;
    std::chrono::steady_clock::time_point m_connectFailedAt;
    int m_nConnectAttempts = 0;
};

// Installs one player for the program's life, unless a player is installed already.
void InstallWxSoundPlayer();
