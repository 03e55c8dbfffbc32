#pragma once
// The Snippets pane's list without its window: the snippet files of the gear folder (at most
// 150 listed), the selected one, and the pane's commands: insert, delete, rename, duplicate,
// and the placeholder a drag onto the workspace carries.
#include <wx/string.h>

#include <functional>
#include <memory>
#include <vector>

class CSnippet;
class CToskerDoc;

constexpr int MAX_SNIPPETS = 150;

enum : int
{
    ID_SNIPPET_INSERT = 34196,
    ID_SNIPPET_DELETE = 34193,
    ID_SNIPPET_RENAME = 34200,
    ID_SNIPPET_DUPLICATE = 34194,
    ID_SNIPPET_SAVE = 34197,
    ID_SNIPPET_HELP = 34195,
    ID_SNIPPET_MENU_INSERT = 34190,
    ID_SNIPPET_MENU_DELETE = 34186,
    ID_SNIPPET_MENU_RENAME = 34192,
    ID_SNIPPET_MENU_DUPLICATE = 34187,
};

class CSnippetList
{
public:
    // The name dialog: title, prompt, whether an existing name is refused, and the name shown
    // first; the full path after OK, empty after Cancel.
    using AskName = std::function<wxString(const wxString& sTitle, const wxString& sPrompt, bool bMustBeNew,
                                           const wxString& sName)>;

    // The folder searched; the gear folder when empty.
    wxString m_sFolder;
    wxString GetFolder() const;
    wxString GetPath(const wxString& sName) const;

    // Refills the names and selects the one of sPathToSelect (may be empty).
    void Load(const wxString& sPathToSelect);
    const std::vector<wxString>& GetNames() const { return m_vNames; }
    int GetSelection() const { return m_iSelected; }
    void SetSelection(int iRow) { m_iSelected = iRow >= 0 && iRow < static_cast<int>(m_vNames.size()) ? iRow : -1; }
    wxString GetSelectedName() const { return m_iSelected >= 0 ? m_vNames[m_iSelected] : wxString(); }
    bool SelectSnippet(const wxString& sName);

    // The commands (message boxes through the facade); each refills the list when it changed.
    void Insert(CToskerDoc* pDoc);
    void Delete();
    void CopyOrRename(bool bRename, const AskName& fnAskName);
    // The placeholder for a drag of the selected snippet onto the workspace; null with none selected.
    std::unique_ptr<CSnippet> MakePlaceholder() const;

private:
    std::vector<wxString> m_vNames;
    int m_iSelected = -1;
};
