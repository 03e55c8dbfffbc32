#pragma once
// The preferences file "Kelvane-Prefs.xml" in the gear folder: for each kind of gear, whether the
// user uses it (the Gear Manager's choice). One object, held by the application, loaded once at
// start-up and written back when it goes.
#include "foundation/Here.h"
#include "foundation/XmlDocument.h"

#include <wx/string.h>

#include <functional>
#include <utility>
#include <vector>

class CTool;

// The state of one kind of gear, as its entry's text gives it.
enum GearLoadingState
{
    GEAR_LOADING_INVALID = 0,   // any other text
    GEAR_LOADING_USED = 2,      // "Used": shown in the gear panes
    GEAR_LOADING_UNUSED = 3,    // "Unused": hidden
    GEAR_LOADING_EMPTY = 4,     // empty: no choice stored
};

class CPrefs
{
public:
    // Where CPrefs writes its debug-log lines; the application points it at its debug log.
    using DebugLineWriter =
        std::function<void(const wxString& sSourceFile, const wxString& sFunction, int iLine, const wxString& sText)>;

    CPrefs();
    virtual ~CPrefs();
    CPrefs(const CPrefs&) = delete;
    CPrefs& operator=(const CPrefs&) = delete;

    void SetDebugLineWriter(DebugLineWriter writer) { m_debugLine = std::move(writer); }

    // Loads the file (creating it, or replacing one that cannot be read); true when the document
    // in memory is well formed.
    bool Init();
    bool Write();
    bool CreateDefaultFile();
    void ResetGear();
    bool FindGear(const wxString& sTagName, bool bAdd);
    wxString GetGearTagName(int iBitmapIconID, const wxString& sFilename);
    static wxString MakeTagName(const wxString& sText);
    static GearLoadingState ParseGearLoading(const wxString& sText);
    void SetGearLoading(int iBitmapIconID, const wxString& sFilename, int iState);
    GearLoadingState GetGearLoadingEnum(int iBitmapIconID, const wxString& sFilename, bool bDefaultUsed);
    bool IsGearUsed(int iBitmapIconID, const wxString& sFilename, bool bDefaultUsed);
    // The same for an item: keyed on its type id and, for gear made from a gear file, that file.
    void SetToolLoading(CTool* pTool, GearLoadingState iState);
    GearLoadingState GetToolLoadingEnum(CTool* pTool);
    void RenameGear(const wxString& sOldFilename, const wxString& sNewFilename);

    // The preferences document; the Gear Builder removes an entry found by FindGear through it.
    CXmlDocument& GetMarkup() { return m_markup; }
    const wxString& GetPrefsPath() const { return m_sPrefsPath; }
    // The copy an unreadable file was kept as (empty when none was made).
    const wxString& GetBackupPath() const { return m_sBackupPath; }

private:
    void DebugLine(const wxString& sText, const CHere& here = CHere()) const;
    void AssertInitialized(const CHere& here = CHere()) const;
    bool KeepUnreadableFile();
    static std::vector<std::pair<wxString, wxString>> ReadableChoices(const wxString& sPath);
    bool HasUsableRoot();

    wxString m_sPrefsPath;
    CXmlDocument m_markup;
    bool m_bInitialized = false;
    // Set when an unreadable file could not be kept aside: it is then never written over.
    bool m_bWriteBlocked = false;
    wxString m_sBackupPath;
    DebugLineWriter m_debugLine;
};
