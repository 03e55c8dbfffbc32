#pragma once
// The Gear Builder's list of gear files: every name found in the gear folder or added by the
// builder's own file commands, and the names a filter of words lets through, in the list's
// order (alphabetical, ignoring case), with the list's selection.
#include <wx/string.h>

#include <vector>

class CGearFileList
{
public:
    // Adds sName to all names and to the shown list whatever the filter; with bCheckDuplicate a
    // name already held (ignoring case) is refused. At MAX_GEAR_FILES names it refuses with a
    // report.
    bool FilenameListAdd(const wxString& sName, bool bCheckDuplicate);
    bool IsFilenameInList(const wxString& sName) const;
    // Removes the first name equal to sName ignoring case, and its entry in the shown list.
    bool FilenameListRemove(const wxString& sName);
    // Shows the names holding every word of sFilter (words split at spaces, any case, any order);
    // no words shows every name. The selection is cleared.
    void FilterFilenameList(const wxString& sFilter);

    // The first shown entry that begins with sText, ignoring case; -1 when none (or sText is
    // empty).
    int FindPrefix(const wxString& sText) const;

    const std::vector<wxString>& GetAllFilenames() const { return m_vAllFilenames; }
    const std::vector<wxString>& GetShownFilenames() const { return m_vShown; }
    // "%d of %d": shown names, all names.
    wxString GetFileCountText() const;

    int GetSelection() const { return m_iSelection; }
    // False (and no selection) for an index outside the shown list.
    bool SetSelection(int iIndex);
    wxString GetSelectedFilename() const;

    // Empties the list and adds the gear files (".kqd" in any case; no folders, no hidden files)
    // of sFolder in name order, at most MAX_GEAR_FILES. True when there were more.
    bool ReadFolder(const wxString& sFolder);

private:
    std::vector<wxString> m_vAllFilenames;
    std::vector<wxString> m_vShown;
    int m_iSelection = -1;

    void InsertShown(const wxString& sName);
};

// The message shown when the limit of gear files is reached, with sText (when not empty) after
// the first sentence; recorded, then shown in an information box.
wxString BuildMaxFilesMessage(const wxString& sText);
void DisplayMaxFilesMessage(const wxString& sText);
