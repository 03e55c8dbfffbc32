/*
 * Reads the tips file into lines and steps through them, one parsed tip at a time. Open loads and
 * checks the bytes, OpenBytes splits them and picks the stored tip, and ShowTip does every later
 * move. The help topic of the current tip is mirrored into the frame, when there is one. The
 * destructor stores the number to start from next time and clears the frame's topic, so the frame
 * must outlive this object.
 */
#include "app/TipOfTheDay.h"

#include "app/MainFrame.h"
#include "platform/Paths.h"
#include "platform/Settings.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

std::vector<wxString> SplitTipLines(const std::string& bytes)
{
    std::vector<wxString> lines;
    size_t iStart = 0;
    while (iStart < bytes.size())
    {
        size_t iEnd = bytes.find('\n', iStart);
        // The line end stays with its line; a last line without one runs to the end of the bytes.
        iEnd = iEnd == std::string::npos ? bytes.size() : iEnd + 1;
        std::string line = bytes.substr(iStart, iEnd - iStart);
        iStart = iEnd;
        // Text mode: "\r\n" reads as "\n".
        if (line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n')
            line.erase(line.size() - 2, 1);
        // A 400-byte line becomes 348 bytes plus "\n", 349 in all. The rest is dropped, since
        // iStart already points at the next line.
        if (line.size() > MAX_TIP_LINE)
            line = line.substr(0, MAX_TIP_LINE - 1) + "\n";
        wxString s = wxString::FromUTF8(line.data(), line.size());
        // FromUTF8 gives an empty string for invalid UTF-8, so such a line is read as Latin-1. The
        // choice is made line by line.
        if (s.empty() && !line.empty())
            s = wxString(line.data(), wxConvISO8859_1, line.size());
        lines.push_back(s);
    }
    return lines;
}

CTip ParseTipLine(const wxString& sLine)
{
    CTip tip;
    wxString sText = sLine;
    sText.Replace("\\n", "\n");
    const int iOpen = sText.Find('<');
    const int iClose = sText.Find('>');
    if (iOpen != wxNOT_FOUND && iClose != wxNOT_FOUND && iOpen < iClose)
    {
        tip.m_sTopic = sText.Mid(iOpen + 1, iClose - iOpen - 1);
        // The line still ends in "\n", so the added "\n" leaves a blank line before the note.
        tip.m_sText = sText.Mid(iClose + 1) + "\nClick the Help button for information on this tip.";
    }
    else
        tip.m_sText = sText;
    return tip;
}

wxString CTipOfTheDay::GetDefaultTipsPath() { return wxFileName(GetProgramFolder(), TIPS_FILE_NAME).GetFullPath(); }

wxString CTipOfTheDay::GetMissingFileText()
{
    return wxString::Format("The \"Tip of the day\" file is missing.\n\nPlease visit %s and reinstall Kelvane.",
                            "the Quoril download page");
}

bool CTipOfTheDay::Open(const wxString& sTipsFile)
{
    if (!wxFileName::FileExists(sTipsFile))
        return false;
    std::string bytes;
    wxLogNull noLog;
    wxFFile file(sTipsFile, "rb");
    const wxFileOffset iLength = file.IsOpened() ? file.Length() : -1;
    // A file that couldn't be opened arrives here as -1; the sign is tested before the cast, which
    // would turn it into a huge size.
    if (iLength < 0 || static_cast<size_t>(iLength) > MAX_TIPS_FILE_BYTES)
    {
        m_vLines.clear();
        // With -1 the Previous button is off and the destructor stores 0, so the next run begins
        // at the first tip. The result is still true because the error text is shown as the tip.
        m_iTip = -1;
        m_tip = CTip{wxString::Format("Error reading the tip file (\"%s\").", TIPS_FILE_NAME), wxString()};
        return true;
    }
    bytes.resize(static_cast<size_t>(iLength));
    if (file.Read(bytes.data(), bytes.size()) != bytes.size())
    {
        m_vLines.clear();
        m_iTip = -1;
        m_tip = CTip{wxString::Format("Error reading the tip file (\"%s\").", TIPS_FILE_NAME), wxString()};
        return true;
    }
    OpenBytes(bytes);
    return true;
}

void CTipOfTheDay::OpenBytes(const std::string& bytes)
{
    m_vLines = SplitTipLines(bytes);
    ShowTip(GetSettings().GetInt("Settings", "Next Tip Of Day", 0));
}

void CTipOfTheDay::ShowTip(int iTip)
{
    // A number outside the file wraps to the first tip; a file with no line shows none.
    m_iTip = iTip >= 0 && iTip < static_cast<int>(m_vLines.size()) ? iTip : 0;
    // For an empty file m_iTip is 0 yet indexes nothing, hence the test first.
    m_tip = m_vLines.empty() ? CTip() : ParseTipLine(m_vLines[m_iTip]);
    m_sCurrentHelpURL = m_tip.m_sTopic;
    if (m_pFrame)
        m_pFrame->m_sCurrentHelpURL = m_sCurrentHelpURL;
}

void CTipOfTheDay::Close(bool bShowTips)
{
    if (m_pFrame)
        m_pFrame->m_bShowTipOfDay = bShowTips ? 1 : 0;
    GetSettings().SetInt("Settings", "Show Tip Of Day", bShowTips ? 1 : 0);
}

CTipOfTheDay::~CTipOfTheDay()
{
    // After the last of 10 tips this stores 10, which ShowTip turns into 0 on the next run.
    GetSettings().SetInt("Settings", "Next Tip Of Day", m_iTip + 1);
    if (m_pFrame)
        m_pFrame->m_sCurrentHelpURL.clear();
}
