#pragma once
// The sound service of the program's windows: the embedded WAVE resources played through the
// desktop's sound server (libcanberra on PulseAudio, which PipeWire serves too), without waiting
// for them to end. With no sound server the program stays silent and says nothing; the debug log
// gets one line per run.
#include "platform/Sound.h"

#include <wx/string.h>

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

private:
    // The connection to the sound server, made when a sound first plays and made again after
    // the server went away; null when there is none.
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
};

// Installs one player for the program's life, unless a player is installed already.
void InstallWxSoundPlayer();
