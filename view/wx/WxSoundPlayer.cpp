#include "view/wx/WxSoundPlayer.h"

#include "foundation/AppServices.h"
#include "foundation/DebugLog.h"
#include "platform/Paths.h"
#include "platform/Resources.h"

#include <canberra.h>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>

namespace {

// Every sound plays under this id, so that cancelling it cuts off whatever still plays.
constexpr uint32_t kPlayingId = 1;

}

CWxSoundPlayer::CWxSoundPlayer() = default;

CWxSoundPlayer::~CWxSoundPlayer() { Disconnect(); }

ca_context* CWxSoundPlayer::Connect()
{
    if (m_pContext)
        return m_pContext;
    // A server that could not be reached is not asked again at every sound: opening a
    // connection that fails takes milliseconds, and sounds come in the middle of a drag.
    const auto now = std::chrono::steady_clock::now();
    if (m_bConnectFailed && now - m_connectFailedAt < kReconnectAfter)
        return nullptr;
    ++m_nConnectAttempts;
    ca_context* pContext = nullptr;
    int iError = ca_context_create(&pContext);
    // Only the sound server: the desktop mixes, follows the user's output device and volume for
    // event sounds, and a machine without one stays silent rather than grabbing a device.
    if (iError == CA_SUCCESS)
        iError = ca_context_set_driver(pContext, "pulse");
    if (iError == CA_SUCCESS)
        iError = ca_context_change_props(pContext, CA_PROP_APPLICATION_NAME, "Kelvane", CA_PROP_APPLICATION_ID,
                                         "com.quoril.Kelvane", CA_PROP_APPLICATION_ICON_NAME, "kelvane", nullptr);
    if (iError == CA_SUCCESS)
        iError = ca_context_open(pContext);
    if (iError != CA_SUCCESS)
    {
        if (pContext)
            ca_context_destroy(pContext);
        NoteFailure(iError);
        m_bConnectFailed = true;
        m_connectFailedAt = now;
        return nullptr;
    }
    m_bConnectFailed = false;
    m_pContext = pContext;
    return m_pContext;
}

void CWxSoundPlayer::Disconnect()
{
    if (m_pContext)
        ca_context_destroy(m_pContext);
    m_pContext = nullptr;
}

wxString CWxSoundPlayer::WaveFile(int iResourceID)
{
    auto it = m_files.find(iResourceID);
    if (it != m_files.end() && wxFileName::FileExists(it->second))
        return it->second;
    const auto bytes = iResourceID > 0 ? GetResourceBytes(static_cast<unsigned>(iResourceID))
                                       : std::span<const unsigned char>();
    if (bytes.empty())
        return wxString();
    // The sound server reads sounds from files; the embedded bytes are written out once.
    const wxString sPath = CreatePrivateTempFile(wxString::Format("sound-%d-", iResourceID), ".wav");
    if (sPath.empty())
        return wxString();
    wxLogNull noLog;
    wxFile file(sPath, wxFile::write);
    if (!file.IsOpened() || file.Write(bytes.data(), bytes.size()) != bytes.size() || !file.Close())
    {
        wxRemoveFile(sPath);
        return wxString();
    }
    m_files[iResourceID] = sPath;
    return sPath;
}

void CWxSoundPlayer::NoteFailure(int iError)
{
    if (m_bFailureNoted)
        return;
    m_bFailureNoted = true;
    GetDebugLog().WriteLine(wxString("No sound plays: the sound server could not be reached (") +
                            wxString::FromUTF8(ca_strerror(iError)) + ").");
}

void CWxSoundPlayer::PlayWaveResource(int iResourceID)
{
    const bool bKnown = iResourceID > 0 && HasResource(static_cast<unsigned>(iResourceID));
    const wxString sFile = bKnown ? WaveFile(iResourceID) : wxString();
    if (bKnown && sFile.empty())
        return;   // no file to play from: silence
    ca_context* pContext = Connect();
    if (!pContext)
        return;
    ca_context_cancel(pContext, kPlayingId);
    const wxScopedCharBuffer sUtf8 = sFile.utf8_str();
    // An id that names no sound of the program plays the desktop's own default sound.
    const int iError = bKnown ? ca_context_play(pContext, kPlayingId, CA_PROP_MEDIA_FILENAME, sUtf8.data(),
                                                CA_PROP_MEDIA_ROLE, "event", nullptr)
                              : ca_context_play(pContext, kPlayingId, CA_PROP_EVENT_ID, "bell-window-system",
                                                CA_PROP_MEDIA_ROLE, "event", nullptr);
    if (iError == CA_SUCCESS || iError == CA_ERROR_CANCELED || iError == CA_ERROR_DISABLED ||
        (!bKnown && iError == CA_ERROR_NOTFOUND))
        return;
    NoteFailure(iError);
    // The server may have gone away: the next sound connects anew.
    Disconnect();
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
