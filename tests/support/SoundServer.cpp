/*
 * Runs a PulseAudio daemon and a parec recorder as child processes, and boils sounds down to a
 * length and a loudness that can be compared. The constructor ends either with a server that
 * answers or with a text in m_problem, which is what IsRunning looks at. StartRecording lets parec
 * write raw samples into the private folder, and StopRecording ends parec before it reads them
 * back. A recording goes through ShapeOfSamples; ShapeOfWave decodes a WAVE file and hands it to
 * the same measure, so SoundsLike compares like with like.
 */
#include "support/SoundServer.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace kvtest {

namespace {

const char* const kSink = "kvtest_sink";
// A 10 ms window counts as loud above this RMS, about 1% of full scale (300 of 32768).
constexpr double kQuietRms = 300.0;

// Starts a program with its output in a file and extra environment; -1 when it cannot start.
pid_t Spawn(const std::vector<std::string>& args, const std::string& sOutput, const std::vector<std::string>& env,
            bool bErrorsToo)
{
    std::vector<std::string> envText(env);
    for (char** e = environ; *e; ++e)
    {
        const std::string s(*e);
        // The key keeps its '=', so an override of "HOME=" does not also drop "HOMEDIR=...".
        // Inherited variables that env overrides are left out, which keeps each overridden name
        // from appearing twice.
        const std::string key = s.substr(0, s.find('=') + 1);
        if (std::none_of(env.begin(), env.end(), [&](const std::string& o) { return o.rfind(key, 0) == 0; }))
            envText.push_back(s);
    }
    // These arrays only point into args and envText, so neither may change before the spawn call
    // returns.
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (const std::string& e : envText)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, sOutput.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Actions run in the order they were added: descriptor 1 must already be the file when 2 is
    // copied from it.
    if (bErrorsToo)
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = -1;
    // The error comes back as the return value, and pid means nothing after a failure, hence the
    // explicit -1.
    const int iError = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return iError == 0 ? pid : -1;
}

// Ends a child this object started, and waits for it.
void Stop(pid_t& pid, int iSignal)
{
    // kill() with 0 or -1 would signal the whole process group or every process it may reach, so
    // an unset pid must stop here.
    if (pid <= 0)
        return;
    kill(pid, iSignal);
    // The child gets about 3 s (300 x 10 ms) to leave by itself before SIGKILL. The pid is set to
    // -1 on each way out, so a second Stop does nothing.
    for (int i = 0; i < 300; ++i)
    {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
        {
            pid = -1;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    pid = -1;
}

// A true answer has also reaped the child, so the caller must set its pid to -1 at once; the
// number may then belong to another process.
bool HasExited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

std::string Tail(const std::string& sPath)
{
    std::ifstream in(sPath);
    std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return s.size() > 600 ? s.substr(s.size() - 600) : s;
}

bool OnPath(const char* sProgram)
{
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':'))
        if (!dir.empty() && access((dir + "/" + sProgram).c_str(), X_OK) == 0)
            return true;
    return false;
}

// Reads n bytes (at most 4) with the lowest first: 44 AC 00 00 gives 0xAC44 = 44100. The caller
// must have checked that at + n lies inside b.
unsigned Little(std::span<const unsigned char> b, size_t at, int n)
{
    unsigned v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | b[at + i];
    return v;
}

}

PrivateSoundServer::PrivateSoundServer()
{
    for (const char* sProgram : {"pulseaudio", "pactl", "parec"})
        if (!OnPath(sProgram))
        {
            m_problem = std::string(sProgram) + " is not installed (scripts/install-deps.sh installs it)";
            return;
        }
    // Short, under /tmp: the server's socket path must fit a socket address.
    char tmpl[] = "/tmp/kvsound-XXXXXX";
    // mkdtemp writes the chosen name over the X's, so the template is a writable array. m_folder
    // stays empty until this succeeds, which tells the destructor there is nothing to remove.
    if (!mkdtemp(tmpl))
    {
        m_problem = "no folder for the sound server";
        return;
    }
    m_folder = tmpl;
    // The server keeps all its files in the private folder, and runs as root too (it warns).
    const std::vector<std::string> env = {"XDG_RUNTIME_DIR=" + m_folder, "PULSE_RUNTIME_PATH=" + m_folder + "/run",
                                          "PULSE_STATE_PATH=" + m_folder + "/state", "HOME=" + m_folder,
                                          "XDG_CONFIG_HOME=" + m_folder + "/config"};
    const std::string sLog = m_folder + "/server.log";
    // Without daemonizing, the spawned pid is the server itself, which HasExited and Stop rely on.
    // -n skips the default startup script, leaving just the two modules given here, and the idle
    // time of -1 keeps the server up while no client is connected.
    m_server = Spawn({"pulseaudio", "--daemonize=no", "-n", "--exit-idle-time=-1", "--use-pid-file=no",
                      "--realtime=no", "--high-priority=no", "--log-target=stderr", "-L",
                      std::string("module-null-sink sink_name=") + kSink + " rate=44100 channels=2", "-L",
                      "module-native-protocol-unix auth-anonymous=1 socket=" + m_folder + "/native"},
                     sLog, env, true);
    if (m_server <= 0)
    {
        m_problem = "pulseaudio could not be started";
        return;
    }
    const std::string sAsk = "pactl -s " + Address() + " info >/dev/null 2>&1";
    for (int i = 0; i < 100; ++i)
    {
        if (HasExited(m_server))
        {
            m_server = -1;
            m_problem = "pulseaudio stopped at once: " + Tail(sLog);
            return;
        }
        if (std::system(sAsk.c_str()) == 0)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    m_problem = "pulseaudio did not answer within 10 s: " + Tail(sLog);
}

PrivateSoundServer::~PrivateSoundServer()
{
    // The recorder goes before the server it reads from, and the folder last, as both children
    // write into it.
    Stop(m_recorder, SIGINT);
    Stop(m_server, SIGTERM);
    if (!m_folder.empty())
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
}

std::string PrivateSoundServer::Address() const { return "unix:" + m_folder + "/native"; }

void PrivateSoundServer::UseFromThisProcess() const { setenv("PULSE_SERVER", Address().c_str(), 1); }

void UseNoSoundServer()
{
    // An address nobody listens at; a given address also keeps the client from starting a server.
    setenv("PULSE_SERVER", "unix:/nonexistent/kelvane-test/native", 1);
}

bool PrivateSoundServer::StartRecording()
{
    // A recorder that sent nothing within the 5 s wait below is still held, so StopRecording has
    // to come before another start.
    if (!IsRunning() || m_recorder > 0)
        return false;
    const std::string sFile = m_folder + "/recording.raw";
    // Spawn truncates the file, so samples of an earlier recording cannot pass the size check
    // below.
    m_recorder = Spawn({"parec", "-s", Address(), "-d", std::string(kSink) + ".monitor", "--raw", "--format=s16le",
                        "--rate=" + std::to_string(kRecordRate), "--channels=1", "--latency-msec=20"},
                       sFile, {}, false);
    if (m_recorder <= 0)
        return false;
    // Recording has begun once the first samples arrive.
    for (int i = 0; i < 500; ++i)
    {
        struct stat st {};
        if (stat(sFile.c_str(), &st) == 0 && st.st_size > 0)
            return true;
        if (HasExited(m_recorder))
        {
            m_recorder = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<short> PrivateSoundServer::StopRecording()
{
    // Stop returns once the recorder has gone, so the file no longer grows while it is read.
    Stop(m_recorder, SIGINT);
    std::ifstream in(m_folder + "/recording.raw", std::ios::binary);
    const std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An odd last byte is dropped: 5 bytes give 2 samples. The plain copy fits s16le on a
    // little-endian machine.
    std::vector<short> samples(s.size() / 2);
    std::memcpy(samples.data(), s.data(), samples.size() * 2);
    return samples;
}

SoundShape ShapeOfSamples(const std::vector<short>& mono, int iRate)
{
    SoundShape shape;
    // 44100 Hz gives 441 samples a window. The minimum of 1 matters below 100 Hz, where a window
    // of 0 would keep the loop from ending.
    const size_t nWindow = static_cast<size_t>(std::max(1, iRate / 100));
    long first = -1;
    long last = -1;
    for (size_t w = 0; w * nWindow < mono.size(); ++w)
    {
        double sum = 0;
        const size_t end = std::min(mono.size(), (w + 1) * nWindow);
        for (size_t i = w * nWindow; i < end; ++i)
            sum += double(mono[i]) * mono[i];
        // The last window may be short, so the sum is divided by its real length, which the loop
        // condition keeps above zero.
        const double rms = std::sqrt(sum / double(end - w * nWindow));
        shape.dLoudestRms = std::max(shape.dLoudestRms, rms);
        if (rms > kQuietRms)
        {
            if (first < 0)
                first = static_cast<long>(w);
            last = static_cast<long>(w);
        }
    }
    // Quiet gaps between the first and last loud windows count too: windows 12 to 36 are 25
    // windows, 0.25 s.
    if (first >= 0)
        shape.dLoudSeconds = double(last - first + 1) / 100.0;
    return shape;
}

SoundShape ShapeOfWave(std::span<const unsigned char> b)
{
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return {};
    unsigned nChannels = 0;
    unsigned iRate = 0;
    unsigned nBits = 0;
    for (size_t at = 12; at + 8 <= b.size();)
    {
        const unsigned n = Little(b, at + 4, 4);
        const size_t body = at + 8;
        // Compared by subtraction, so a huge chunk size cannot wrap round; the loop condition
        // guarantees body <= b.size().
        if (n > b.size() - body)
            break;
        // Only format 1 (PCM) is taken. A data chunk met before an accepted fmt chunk is skipped,
        // as nChannels is still 0.
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && n >= 16 && Little(b, body, 2) == 1)
        {
            nChannels = Little(b, body + 2, 2);
            iRate = Little(b, body + 4, 4);
            nBits = Little(b, body + 14, 2);
        }
        else if (std::memcmp(b.data() + at, "data", 4) == 0 && nChannels > 0 && (nBits == 8 || nBits == 16))
        {
            const size_t nFrame = nChannels * nBits / 8;
            std::vector<short> mono;
            for (size_t f = body; f + nFrame <= body + n; f += nFrame)
            {
                int sum = 0;
                // 8-bit samples are unsigned around 128 and are scaled to 16 bits: 0 becomes
                // -32768, 255 becomes 32512. For 16 bits the cast to short restores the sign.
                for (unsigned c = 0; c < nChannels; ++c)
                    sum += nBits == 8 ? (int(b[f + c]) - 128) * 256
                                      : static_cast<short>(Little(b, f + 2 * c, 2));
                mono.push_back(static_cast<short>(sum / int(nChannels)));
            }
            return ShapeOfSamples(mono, static_cast<int>(iRate));
        }
        // Chunks are padded to an even length: a body of 5 bytes is followed by one pad byte.
        at = body + n + (n & 1);
    }
    return {};
}

bool SoundsLike(const SoundShape& recorded, const SoundShape& reference)
{
    const double dLength = std::abs(recorded.dLoudSeconds - reference.dLoudSeconds);
    const double dLoudness = recorded.dLoudestRms / std::max(1.0, reference.dLoudestRms);
    // A reference loud for 1 s allows 0.18 s of difference, one of 0.2 s allows 0.06 s. A
    // reference that is never loud matches nothing.
    return reference.dLoudSeconds > 0 && dLength <= 0.03 + 0.15 * reference.dLoudSeconds && dLoudness > 0.7 &&
           dLoudness < 1.4;
}

std::string Describe(const SoundShape& shape)
{
    char s[80];
    std::snprintf(s, sizeof s, "loud for %.2f s, loudest RMS %.0f", shape.dLoudSeconds, shape.dLoudestRms);
    return s;
}

}
