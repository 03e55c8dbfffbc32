#pragma once
// The program's stored options: sections of named int, string and binary values. The real store
// is a file in the user's config folder; tests install an in-memory one.
// Section names are written as under the program's registry root "Software\Quoril\Kelvane":
// "Settings", "Help URL Display Counts", "BCGWorkspace\WindowPlacement", ... ('\' or '/').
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
    // Writes pending changes to permanent storage.
    virtual bool Flush() = 0;
};

// The store the program uses: the one installed, else the user's settings file (made on first use).
CSettingsStore& GetSettings();
// Installs a store (not owned); null goes back to the user's settings file.
void SetSettingsStore(CSettingsStore* pStore);

// Values kept in memory only.
std::unique_ptr<CSettingsStore> MakeMemorySettings();
// Values kept in an ini-style file at the given path (the real store uses the user's config folder).
std::unique_ptr<CSettingsStore> MakeFileSettings(const wxString& path);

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
