#pragma once
// Tip of the Day without its window: the tips file "KelvaneTips.dat" beside the program (one tip a
// line, an optional help topic in angle brackets, "\n" for a line break), the tip shown, and the
// numbers kept in "Settings".
#include <wx/string.h>

#include <string>
#include <vector>

class CMainFrame;

constexpr const char* TIPS_FILE_NAME = "KelvaneTips.dat";
// Longest part of a line read, its line end included.
constexpr size_t MAX_TIP_LINE = 349;
// A tips file larger than this is not read.
constexpr size_t MAX_TIPS_FILE_BYTES = 1024 * 1024;

struct CTip
{
    wxString m_sText;    // as shown, the help note appended when there is a topic
    wxString m_sTopic;   // the help page, empty for none
};

// The lines of the file's bytes, each with its line end; 8-bit text (UTF-8 when it is valid).
std::vector<wxString> SplitTipLines(const std::string& bytes);
// One line as a tip.
CTip ParseTipLine(const wxString& sLine);

class CTipOfTheDay
{
public:
    explicit CTipOfTheDay(CMainFrame* pFrame) : m_pFrame(pFrame) {}
    ~CTipOfTheDay();
    CTipOfTheDay(const CTipOfTheDay&) = delete;
    CTipOfTheDay& operator=(const CTipOfTheDay&) = delete;

    // The file read: "Next Tip Of Day" chooses the first tip. False when the file is missing
    // (the caller shows the missing-file message and closes).
    bool Open(const wxString& sTipsFile);
    // Reads the tips from bytes in hand.
    void OpenBytes(const std::string& bytes);
    void Next() { ShowTip(m_iTip + 1); }
    void Previous() { ShowTip(m_iTip - 1); }
    // Close: the check box becomes the start-up option.
    void Close(bool bShowTips);

    int GetTipNumber() const { return m_iTip; }
    const CTip& GetTip() const { return m_tip; }
    bool IsPreviousEnabled() const { return m_iTip > 0; }
    bool IsHelpEnabled() const { return !m_tip.m_sTopic.empty(); }
    bool IsEmpty() const { return m_vLines.empty(); }
    // The help page the frame's Help opens while the dialog is up.
    wxString m_sCurrentHelpURL;

    static wxString GetMissingFileText();
    static wxString GetDefaultTipsPath();

private:
    void ShowTip(int iTip);

    CMainFrame* m_pFrame;
    std::vector<wxString> m_vLines;
    int m_iTip = 0;
    CTip m_tip;
};
