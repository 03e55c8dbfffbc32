#pragma once
// Collects a text line by line and writes it to a file in one go (debug output, logs, exports).
#include <wx/string.h>

class CCalcDebugFile
{
public:
    // Appends the line and "\r\n".
    void AddLine(const wxString& sLine);
    // Writes the text as UTF-8 after a byte-order mark, replacing the file only once the whole
    // text is written; with bOpenAfterwards the file is
    // then opened in its default application. Nothing is written for an empty text. The text stays,
    // so it can be saved again. True when the file was written.
    bool Save(const wxString& sPath, bool bOpenAfterwards);

    const wxString& GetText() const { return m_sText; }

private:
    wxString m_sText;
};
