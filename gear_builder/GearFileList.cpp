// The gear file list: the names, the word filter, the list's own sorted order and the limit.
#include "gear_builder/GearFileList.h"

#include "foundation/FailureReport.h"
#include "gear_builder/GearBuilderIds.h"
#include "item_kinds/GearFile.h"
#include "platform/MessageFacade.h"

#include <wx/dir.h>
#include <wx/filename.h>

#include <algorithm>

namespace {

// Runs of spaces give no empty words, so "  red  coat " yields "red" and "coat". Only the space
// character splits; a tab stays part of its word.
std::vector<wxString> SplitWords(const wxString& sFilter)
{
    std::vector<wxString> v;
    wxString word;
    for (const wxUniChar c : sFilter)
    {
        if (c == ' ')
        {
            if (!word.empty())
                v.push_back(word);
            word.clear();
        }
        else
            word += c;
    }
    if (!word.empty())
        v.push_back(word);
    return v;
}

// Sorting the folder and placing an entry both use this one order. InsertShown's binary search
// depends on the shown list staying sorted by it.
bool LessNoCase(const wxString& a, const wxString& b) { return a.CmpNoCase(b) < 0; }
}

bool CGearFileList::IsFilenameInList(const wxString& sName) const
{
    const wxString s = sName.Lower();
    return std::any_of(m_vAllFilenames.begin(), m_vAllFilenames.end(),
                       [&](const wxString& n) { return n.Lower() == s; });
}

// Keeps the selection on the same name, not the same index. With "a" and "c" shown and "c"
// selected at 1, inserting "b" at 1 moves the selection to 2. A selection of -1 is below any
// insert position and stays -1.
void CGearFileList::InsertShown(const wxString& sName)
{
    const auto it = std::upper_bound(m_vShown.begin(), m_vShown.end(), sName, LessNoCase);
    const int iAt = static_cast<int>(it - m_vShown.begin());
    m_vShown.insert(it, sName);
    if (m_iSelection >= iAt)
        ++m_iSelection;
}

bool CGearFileList::FilenameListAdd(const wxString& sName, bool bCheckDuplicate)
{
    if (bCheckDuplicate && IsFilenameInList(sName))
        return false;
    // PostMsg returns true when its condition is false, so a full list is reported and refused
    // here. The duplicate test comes first, so a name already held is refused without a report.
    if (PostMsg(static_cast<int>(m_vAllFilenames.size()) < MAX_GEAR_FILES, "Unhandled else", "Unhandled else",
                POSTMSG_BETA, "", false))
        return false;
    // This list keeps the order of adding; only the shown list is kept sorted.
    m_vAllFilenames.push_back(sName);
    InsertShown(sName);
    return true;
}

bool CGearFileList::FilenameListRemove(const wxString& sName)
{
    const wxString s = sName.Lower();
    const auto it = std::find_if(m_vAllFilenames.begin(), m_vAllFilenames.end(),
                                 [&](const wxString& n) { return n.Lower() == s; });
    if (it == m_vAllFilenames.end())
        return false;
    m_vAllFilenames.erase(it);
    // A name hidden by the filter has no shown entry, and a result of -1 then leaves the shown
    // list and the selection alone.
    const int i = FindPrefix(sName);
    if (i >= 0)
    {
        m_vShown.erase(m_vShown.begin() + i);
        // Entries behind the removed one move up by one. If index 1 goes while 3 is selected, the
        // selection becomes 2; if the selected entry itself goes, nothing is selected.
        if (m_iSelection == i)
            m_iSelection = -1;
        else if (m_iSelection > i)
            --m_iSelection;
    }
    return true;
}

void CGearFileList::FilterFilenameList(const wxString& sFilter)
{
    m_vShown.clear();
    m_iSelection = -1;
    // The filter and the names are both put in upper case, so "red coat" finds "Coat-Red.kqd".
    // With no words the test holds for every name and the whole list is shown.
    const std::vector<wxString> vWords = SplitWords(sFilter.Upper());
    for (const wxString& sName : m_vAllFilenames)
    {
        const wxString sUpper = sName.Upper();
        if (std::all_of(vWords.begin(), vWords.end(), [&](const wxString& w) { return sUpper.Contains(w); }))
            InsertShown(sName);
    }
}

int CGearFileList::FindPrefix(const wxString& sText) const
{
    if (sText.empty())
        return -1;
    const wxString s = sText.Lower();
    // In the sorted list a name stands ahead of longer names that begin with it, so when both are
    // shown a full name finds its own entry first.
    for (size_t i = 0; i < m_vShown.size(); ++i)
        if (m_vShown[i].Lower().StartsWith(s))
            return static_cast<int>(i);
    return -1;
}

wxString CGearFileList::GetFileCountText() const
{
    return wxString::Format("%d of %d", static_cast<int>(m_vShown.size()), static_cast<int>(m_vAllFilenames.size()));
}

bool CGearFileList::SetSelection(int iIndex)
{
    // A bad index also drops the selection held before, so after a false result no entry counts as
    // selected.
    if (iIndex < 0 || iIndex >= static_cast<int>(m_vShown.size()))
    {
        m_iSelection = -1;
        return false;
    }
    m_iSelection = iIndex;
    return true;
}

wxString CGearFileList::GetSelectedFilename() const
{
    return m_iSelection >= 0 && m_iSelection < static_cast<int>(m_vShown.size()) ? m_vShown[m_iSelection] : wxString();
}

bool CGearFileList::ReadFolder(const wxString& sFolder)
{
    // The old content goes first, so a folder that is missing or cannot be opened leaves an empty
    // list.
    m_vAllFilenames.clear();
    m_vShown.clear();
    m_iSelection = -1;
    std::vector<wxString> vFound;
    wxDir dir;
    if (!sFolder.empty() && wxDir::Exists(sFolder) && dir.Open(sFolder))
    {
        wxString sName;
        for (bool bMore = dir.GetFirst(&sName, wxString(), wxDIR_FILES); bMore; bMore = dir.GetNext(&sName))
            if (!sName.StartsWith(".") && sName.Lower().EndsWith(GEAR_FILE_EXTENSION))
                vFound.push_back(sName);
    }
    // Sorting comes before the limit is applied, so which names are kept depends on their order
    // and not on the order in which the system lists the folder.
    std::sort(vFound.begin(), vFound.end(), LessNoCase);
    for (const wxString& sName : vFound)
    {
        // Reached with a name still waiting, so true means at least one file was left out. A
        // folder holding exactly MAX_GEAR_FILES gives false.
        if (static_cast<int>(m_vAllFilenames.size()) >= MAX_GEAR_FILES)
            return true;
        // No duplicate check is made, so on a file system that tells case apart, two files whose
        // names differ only in case are both listed.
        FilenameListAdd(sName, false);
    }
    return false;
}

wxString BuildMaxFilesMessage(const wxString& sText)
{
    wxString s = wxString::Format("The maximum number of gear files (%d) has been reached.", MAX_GEAR_FILES);
    if (!sText.empty())
        s += " " + sText;
    s += "\n\nYou can use the \"Delete\" button to reduce the number of files or the \"Folder\" button to open the "
         "folder that contains the files.";
    return s;
}

void DisplayMaxFilesMessage(const wxString& sText)
{
    const wxString sRecord =
        wxString::Format("The maximum number of gear files (%d) has been reached.", MAX_GEAR_FILES);
    // The record holds only the plain sentence with the limit; the command's own text and the
    // advice go to the user alone.
    PostMsg(false, sRecord, "", POSTMSG_BETA, "", false);
    KvMessageBox(BuildMaxFilesMessage(sText), MB_OK | MB_ICONINFORMATION);
}
