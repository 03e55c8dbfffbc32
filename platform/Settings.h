#pragma once
// The program's stored options: sections of named int, string and binary values. The real store
// is a file in the user's config folder; tests install an in-memory one.
// Section names are written as under the program's registry root "Software\Quoril\Kelvane":
// "Settings", "Help URL Display Counts", "BCGWorkspace\WindowPlacement", ... ('\' or '/'; the
// root itself may lead). As in the registry, section and value names ignore case.
#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <vector>

class CSettingsStore
{
public:
    virtual ~CSettingsStore() = default;

    virtual bool HasValue(const wxString& section, const wxString& name) const = 0;
    virtual int GetInt(const wxString& section, const wxString& name, int iDefault) const = 0;
    virtual wxString GetString(const wxString& section, const wxString& name, const wxString& sDefault) const = 0;
    // False (and out emptied) when the value is missing or not binary data.
    virtual bool GetBinary(const wxString& section, const wxString& name, std::vector<std::uint8_t>& out) const = 0;

    virtual bool SetInt(const wxString& section, const wxString& name, int iValue) = 0;
    virtual bool SetString(const wxString& section, const wxString& name, const wxString& sValue) = 0;
    virtual bool SetBinary(const wxString& section, const wxString& name, const std::vector<std::uint8_t>& data) = 0;

    virtual bool DeleteValue(const wxString& section, const wxString& name) = 0;
    virtual bool DeleteSection(const wxString& section) = 0;
    // Writes pending changes to permanent storage: the file store keeps its changes in memory
    // until then (a write that changes nothing is no change), so that a burst of them reaches
    // the disk once.
    virtual bool Flush() = 0;
};

// Told once per burst when a store's changes start waiting for Flush. The program flushes a
// moment later from its event loop; with nothing installed, changes reach the disk at Flush and
// when the store goes (a process without windows flushes as it exits). Null removes it.
void SetSettingsChangedHook(void (*fnChanged)());

// The store the program uses: the one installed, else the user's settings file (made on first use;
// a damaged file is reported once in a box).
CSettingsStore& GetSettings();
// Installs a store (not owned); null goes back to the user's settings file.
void SetSettingsStore(CSettingsStore* pStore);

// Values kept in memory only.
std::unique_ptr<CSettingsStore> MakeMemorySettings();
// Values kept in an ini-style file at the given absolute path (the real store uses the user's
// config folder). Changes are written at Flush, as a save is (a new file beside it, renamed over
// it; a link is followed and stays a link). A damaged file (bytes that are no UTF-8 text, a NUL
// byte, a line the library cannot read, a group or a name written twice) is first kept beside it
// byte for byte, as "settings-unreadable-<date>-<time>.ini"; the store starts from what could be
// read, with each group and each name once, and lines it cannot read stay in the file as they
// are, carriage returns included. *pProblem (when given) gets the first complaint and where the
// damaged file was kept, or stays empty, and no assertion of the library gets through. A file
// that cannot be read is left alone (the store then keeps its values in memory); a read-only one
// is read and never replaced (changes are kept in memory).
std::unique_ptr<CSettingsStore> MakeFileSettings(const wxString& path, wxString* pProblem = nullptr);

// Installs a fresh in-memory store for the lifetime of the object.
class CScopedMemorySettings
{
public:
    CScopedMemorySettings();
    ~CScopedMemorySettings();
    CScopedMemorySettings(const CScopedMemorySettings&) = delete;
    CScopedMemorySettings& operator=(const CScopedMemorySettings&) = delete;
    CSettingsStore& Store() { return *m_pStore; }

private:
    std::unique_ptr<CSettingsStore> m_pStore;
    CSettingsStore* m_pPrevious;
};
