#pragma once
// The update dialog's plain part: what it knows about the running build and the installed gear,
// the check against the web service and what its answer offers, the download of an offered setup
// program and the cleaning up of earlier downloads. The window (app/wx/UpgradeDialog) only shows
// this state and forwards its buttons here; tests drive it without a display.
#include "foundation/Here.h"
#include "foundation/WebReader.h"

#include <wx/string.h>

#include <cstdint>
#include <functional>

class CMainFrame;

// What one answer of the web service says, before the dialog decides what to show.
struct CUpdateAnswer
{
    bool m_bGotAnswer = false;   // the address was opened and read
    bool m_bUpgrade = false;     // sUpgrade was "True"
    bool m_bUpToDate = false;    // sUpgrade was "False"
    wxString m_sErrorTitle;
    wxString m_sTechnical;
    wxString m_sMessage;
    wxString m_sButtonText1, m_sButtonText2;
    wxString m_sURL1, m_sURL2;
    wxString m_sSHA256_1, m_sSHA256_2;   // the checksums the service gives for downloadable buttons
};

// Bounds of a setup download.
struct CSetupDownloadLimits
{
    std::uint64_t nMinBytesExclusive = 10000000;     // a setup program is larger than this
    std::uint64_t nMaxBytes = 512ull * 1024 * 1024;  // and no larger than this
    long lConnectTimeoutMs = 15000;
    long lTotalTimeoutMs = 30L * 60 * 1000;
    long lStallSeconds = 60;                        // no byte for this long fails the transfer
};

class CUpgradeDlg
{
public:
    // --- The build and the gear ---
    // The build's own date is foundation/BuildDate.h's.
    // The installed gear's date: the first line of "Version.txt" in the gear folder, trimmed, in
    // the form "Sep 30 2024" (or "Sep 30, 2024" with bDisplay); empty when there is none. A line of
    // another length is reported and counts as none.
    static wxString GetGearVersionDate(bool bDisplay);

    // --- The request and the answer ---
    // The version as the request carries it ("13.1"; ".0" appended when it holds no point).
    static wxString GetRequestVersion();
    // The check's address at the web service, or empty when no service address is set.
    static wxString GetRequestAddress();
    // The text between <span id="key"> and the next </span>, or empty.
    static wxString GetAnswerValue(const wxString& sPage, const wxString& sKey);
    // Reads an answer page (bRead false: the address could not be read).
    static CUpdateAnswer EvaluateAnswer(bool bRead, const wxString& sPage);

    // --- Setup downloads ---
    // The private folder downloads go into (made with mode 0700 when missing); empty on failure.
    static wxString GetDownloadFolder();
    // Deletes the setup programs this program downloaded, as recorded in "Setup Downloads"; the
    // file being offered is spared unless bIncludingOffered. The number deleted.
    static int DeleteSetupFiles(bool bIncludingOffered = true, const CHere& here = CHere());
    // Whether an address names a setup program to download: its first ".exe" ends it.
    static bool IsSetupProgramAddress(const wxString& sURL);
    // The SHA-256 of a file as 64 lower-case hex digits; empty when it cannot be read.
    static wxString GetFileSHA256(const wxString& sPath);
    // A checksum as the service gives it: 64 hex digits, either case.
    static bool IsSHA256Text(const wxString& s);
    // The downloaded file that was last offered to the user this run; spared by the frame's close.
    static wxString& OfferedSetupFile();

    // --- The dialog ---
    explicit CUpgradeDlg(CMainFrame* pFrame);
    ~CUpgradeDlg();
    CUpgradeDlg(const CUpgradeDlg&) = delete;
    CUpgradeDlg& operator=(const CUpgradeDlg&) = delete;

    // Starts the check. True when the dialog is to be shown now: a check the user asked for shows
    // at once and says it is checking. When the service answers (never before this returns),
    // fnAnswered is told whether the dialog is to be shown (or stay shown) with the answer; false:
    // it ends unseen, or after an error box. Without a service address nothing is started.
    bool StartCheck(std::function<void(bool bShow)> fnAnswered);
    bool IsChecking() const { return m_iCheckRequest != 0; }
    // The whole check, waiting for the answer on this thread; what the dialog shows afterwards.
    // For tools and tests: the window uses StartCheck.
    bool OnInitDialog();
    // Button 1 or 2: downloads or opens the address. True when the dialog is to end.
    bool OnButton(int iButton);
    bool OpenOrDownloadURL(const wxString& sURL, const wxString& sSHA256);
    // Downloads the setup program; true when it was saved, checked and handed to the frame.
    bool DownloadIt(const wxString& sURL, const wxString& sSHA256);
    // The cancel button, Escape and the close box: true when the dialog is to close.
    bool OnCancel();

    // What the window shows; after each change m_fnChanged is called.
    wxString m_sMessage;
    wxString m_sButtonText1, m_sButtonText2;   // empty: the button is hidden
    wxString m_sCancelText = "Postpone";
    bool m_bAutoUpdateBox = true;              // the check box
    bool m_bProgressShown = false;
    int m_iProgressRange = 0, m_iProgressPos = 0;   // thousands of bytes

    wxString m_sURL1, m_sURL2;
    wxString m_sSHA256_1, m_sSHA256_2;
    int m_bCancel = 0;
    int m_bDownloading = 0;
    bool m_bAutomatic = true;

    // The window side: show the state now, and let one waiting event through (during a download).
    std::function<void()> m_fnChanged;
    std::function<void()> m_fnPump;
    // Bounds of the check's read and of a download (tests shorten them).
    CWebReadLimits m_readLimits;
    CSetupDownloadLimits m_downloadLimits;

private:
    void Changed()
    {
        if (m_fnChanged)
            m_fnChanged();
    }
    void OpenInBrowser(const wxString& sURL);
    void OnCheckAnswered(bool bRead, const wxString& sPage);
    // The dialog's help page is the frame's current page while the dialog can be seen; it gives
    // the page back (the one current before it) only while the page is still its own, so that a
    // box shown since keeps its page when the check ends behind it.
    void MakeHelpPageCurrent();
    void ReleaseHelpPage();

    CMainFrame* m_pFrame;
    std::uint64_t m_iCheckRequest = 0;
    std::function<void(bool bShow)> m_fnAnswered;
    bool m_bAnswerShows = false;
    bool m_bOwnsHelpPage = false;
    wxString m_sPreviousHelpPage;
};
