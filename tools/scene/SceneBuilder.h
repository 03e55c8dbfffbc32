#pragma once
// Builds a rigging system in a document from a short text, with the document's own operations in
// the order a user's drops run them: gear read from gear files and placed, gear dropped onto gear
// until their linkspots link, ropes laid through their items in order. The text's lines are
// described in tools/README.md. Tests, benchmarks and kvtool build their systems with it.
#include <wx/string.h>

#include <map>
#include <vector>

class CRope;
class CTool;
class CToskerDoc;

class CSceneBuilder
{
public:
    // Gear files named in a scene are looked for in these folders, in order.
    CSceneBuilder(CToskerDoc& doc, std::vector<wxString> gearFolders);

    // Adds the scene's system to the document; false at the first bad line, with the reason in
    // GetError. What the lines before it built stays in the document; the bad line adds nothing.
    bool BuildText(const wxString& sText);
    bool BuildFile(const wxString& sPath);
    // "line N: what is wrong", or a file that cannot be read.
    const wxString& GetError() const { return m_sError; }

    // The item or rope the scene named, or null.
    CTool* Find(const wxString& sName) const;
    CRope* FindRope(const wxString& sName) const;
    // Every name in the order the scene gave them.
    const std::vector<wxString>& GetNames() const { return m_names; }

private:
    bool Line(const std::vector<wxString>& words);
    bool Option(const std::vector<wxString>& words);
    bool Gear(const std::vector<wxString>& words);
    bool Link(const std::vector<wxString>& words);
    bool Rope(const std::vector<wxString>& words);
    bool Fail(const wxString& sText);
    bool NewName(const wxString& sName);
    CTool* Existing(const wxString& sName);
    wxString FindGearFile(const wxString& sFile) const;

    CToskerDoc& m_doc;
    std::vector<wxString> m_folders;
    std::map<wxString, CTool*> m_items;
    std::vector<wxString> m_names;
    wxString m_sError;
    int m_iLine = 0;
};

// Every rope's contact points as a paint leaves them, in four rounds: one rope's points may
// depend on another's.
void SettleRopeContacts(CToskerDoc& doc);

// The starter gear set that comes with the program's sources.
wxString GetStarterGearFolder();
