#pragma once
// A sound server of the test's own: PulseAudio with one null sink in a private runtime folder,
// whose monitor a test records while the program plays, and the measures that tell one of the
// program's sounds from another (how long it is loud, and how loud).
#include <span>
#include <string>
#include <sys/types.h>
#include <vector>

namespace kvtest {

class PrivateSoundServer
{
public:
    // Starts the server and waits until it answers; Problem() says why when it did not.
    PrivateSoundServer();
    ~PrivateSoundServer();
    PrivateSoundServer(const PrivateSoundServer&) = delete;
    PrivateSoundServer& operator=(const PrivateSoundServer&) = delete;

    bool IsRunning() const { return m_problem.empty(); }
    const std::string& Problem() const { return m_problem; }
    // The address sound clients are given ("unix:<folder>/native").
    std::string Address() const;
    // Points this process's sound clients at the server.
    void UseFromThisProcess() const;

    // Records what the sink plays (mono, kRecordRate) from now until StopRecording.
    bool StartRecording();
    std::vector<short> StopRecording();
    static constexpr int kRecordRate = 44100;

private:
    std::string m_folder;
    std::string m_problem;
    pid_t m_server = -1;
    pid_t m_recorder = -1;
};

// Points this process's sound clients at an address where no server listens.
void UseNoSoundServer();

// How a sound sounds, measured in 10 ms windows: the time from the first to the last window
// louder than a quiet floor, and the loudest window's RMS (full scale 32768).
struct SoundShape
{
    double dLoudSeconds = 0;
    double dLoudestRms = 0;
};
SoundShape ShapeOfSamples(const std::vector<short>& mono, int iRate);
// The shape of a WAVE file's PCM samples (8 or 16 bits, mono or stereo); zero for no WAVE.
SoundShape ShapeOfWave(std::span<const unsigned char> bytes);
// Whether a recording sounds like the reference: as long and as loud, within what playing
// through the server (resampling, mixing to mono) changes.
bool SoundsLike(const SoundShape& recorded, const SoundShape& reference);
std::string Describe(const SoundShape& shape);

}
