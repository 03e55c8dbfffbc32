#pragma once
// The program's plain-text trace file. Every line names the function and source line that wrote
// it; the file is opened and closed for each line so that it is complete after every call, even
// when the program dies right after.
#include "foundation/Here.h"

#include <wx/string.h>

class CDebugLog
{
public:
    CDebugLog() = default;

    // Names the log file, turns logging on and empties the file.
    void SetFile(const wxString& sPath);
    // Empties the log file.
    void ResetFile();

    // Appends one line: line feeds become spaces; with the location shown the text is padded to
    // 60 characters and followed by " (In <function> at line #<line>.)", the function and line
    // of the call. The source file is not written.
    void WriteLine(const wxString& sText, const CHere& here = CHere());
    // The format holds one "%s" (or "%d") that takes the text (or the value).
    void WriteLineS(const wxString& sFormat, const wxString& sText, const CHere& here = CHere());
    void WriteLineD(const wxString& sFormat, int iValue, const CHere& here = CHere());

    // A line from a place given by hand: for lines that pass on another library's place.
    void WriteLine(const wxString& sSourceFile, const wxString& sFunction, int iLine, const wxString& sText);

    bool IsEnabled() const { return m_bEnabled; }
    const wxString& GetFile() const { return m_sFilePath; }
    bool GetShowLocation() const { return m_bShowLocation; }
    void SetShowLocation(bool bShow) { m_bShowLocation = bShow; }

    // The line WriteLine would write for a text, without its line end.
    wxString FormatLine(const wxString& sFunction, int iLine, const wxString& sText) const;

private:
    bool m_bEnabled = false;
    wxString m_sFilePath;
    bool m_bShowLocation = true;
};

// Fills the first "%s" or "%d" of a format with the argument; "%%" gives "%". Any other "%" is
// taken literally, so a format from anywhere can never read arguments that are not there.
wxString FillFormatS(const wxString& sFormat, const wxString& sText);
wxString FillFormatD(const wxString& sFormat, int iValue);
