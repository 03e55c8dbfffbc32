#include "platform/Settings.h"

#include "platform/Paths.h"

#include <wx/base64.h>
#include <wx/fileconf.h>
#include <wx/filename.h>

#include <map>

namespace {

// "Software\Quoril\Kelvane\BCGWorkspace" and "BCGWorkspace" name the same group.
wxString GroupPath(const wxString& section)
{
    wxString s = section;
    s.Replace("\\", "/");
    const wxString root = "Software/Quoril/Kelvane";
    if (s.StartsWith(root))
        s = s.Mid(root.length());
    while (s.StartsWith("/"))
        s = s.Mid(1);
    while (s.EndsWith("/"))
        s.RemoveLast();
    return "/" + s;
}

class CMemorySettings : public CSettingsStore
{
public:
    bool HasValue(const wxString& section, const wxString& name) const override
    {
        return m_values.count(Key(section, name)) != 0;
    }
    int GetInt(const wxString& section, const wxString& name, int iDefault) const override
    {
        auto it = m_values.find(Key(section, name));
        long v = 0;
        if (it == m_values.end() || it->second.binary || !it->second.text.ToLong(&v) || v < INT32_MIN || v > INT32_MAX)
            return iDefault;
        return static_cast<int>(v);
    }
    wxString GetString(const wxString& section, const wxString& name, const wxString& sDefault) const override
    {
        auto it = m_values.find(Key(section, name));
        return it == m_values.end() || it->second.binary ? sDefault : it->second.text;
    }
    bool GetBinary(const wxString& section, const wxString& name, std::vector<std::uint8_t>& out) const override
    {
        out.clear();
        auto it = m_values.find(Key(section, name));
        if (it == m_values.end() || !it->second.binary)
            return false;
        out = it->second.bytes;
        return true;
    }
    bool SetInt(const wxString& section, const wxString& name, int iValue) override
    {
        m_values[Key(section, name)] = Value{wxString::Format("%d", iValue), {}, false};
        return true;
    }
    bool SetString(const wxString& section, const wxString& name, const wxString& sValue) override
    {
        m_values[Key(section, name)] = Value{sValue, {}, false};
        return true;
    }
    bool SetBinary(const wxString& section, const wxString& name, const std::vector<std::uint8_t>& data) override
    {
        m_values[Key(section, name)] = Value{{}, data, true};
        return true;
    }
    bool DeleteValue(const wxString& section, const wxString& name) override
    {
        return m_values.erase(Key(section, name)) != 0;
    }
    bool DeleteSection(const wxString& section) override
    {
        const wxString prefix = GroupPath(section);
        bool any = false;
        for (auto it = m_values.begin(); it != m_values.end();)
        {
            const wxString& group = it->first.first;
            if (group == prefix || group.StartsWith(prefix + "/"))
            {
                it = m_values.erase(it);
                any = true;
            }
            else
                ++it;
        }
        return any;
    }
    bool Flush() override { return true; }

private:
    struct Value
    {
        wxString text;
        std::vector<std::uint8_t> bytes;
        bool binary = false;
    };
    using KeyType = std::pair<wxString, wxString>;
    static KeyType Key(const wxString& section, const wxString& name) { return {GroupPath(section), name}; }
    std::map<KeyType, Value> m_values;
};

// Binary values are stored as "bin:" followed by base64, so they survive an ini file.
const wxString kBinaryPrefix = "bin:";

class CFileSettings : public CSettingsStore
{
public:
    explicit CFileSettings(const wxString& path)
        : m_config(wxEmptyString, wxEmptyString, path, wxEmptyString, wxCONFIG_USE_LOCAL_FILE)
    {
        m_config.SetExpandEnvVars(false);
    }
    ~CFileSettings() override { m_config.Flush(); }

    bool HasValue(const wxString& section, const wxString& name) const override
    {
        return m_config.HasEntry(GroupPath(section) + "/" + name);
    }
    int GetInt(const wxString& section, const wxString& name, int iDefault) const override
    {
        wxString text;
        long v = 0;
        if (!m_config.Read(GroupPath(section) + "/" + name, &text) || text.StartsWith(kBinaryPrefix) ||
            !text.ToLong(&v) || v < INT32_MIN || v > INT32_MAX)
            return iDefault;
        return static_cast<int>(v);
    }
    wxString GetString(const wxString& section, const wxString& name, const wxString& sDefault) const override
    {
        wxString text;
        if (!m_config.Read(GroupPath(section) + "/" + name, &text) || text.StartsWith(kBinaryPrefix))
            return sDefault;
        return text;
    }
    bool GetBinary(const wxString& section, const wxString& name, std::vector<std::uint8_t>& out) const override
    {
        out.clear();
        wxString text;
        if (!m_config.Read(GroupPath(section) + "/" + name, &text) || !text.StartsWith(kBinaryPrefix))
            return false;
        size_t posErr = 0;
        wxMemoryBuffer buf = wxBase64Decode(text.Mid(kBinaryPrefix.length()), wxBase64DecodeMode_Strict, &posErr);
        if (posErr != 0 && buf.GetDataLen() == 0 && text.length() > kBinaryPrefix.length())
            return false;
        const auto* p = static_cast<const std::uint8_t*>(buf.GetData());
        out.assign(p, p + buf.GetDataLen());
        return true;
    }
    bool SetInt(const wxString& section, const wxString& name, int iValue) override
    {
        return m_config.Write(GroupPath(section) + "/" + name, wxString::Format("%d", iValue));
    }
    bool SetString(const wxString& section, const wxString& name, const wxString& sValue) override
    {
        return m_config.Write(GroupPath(section) + "/" + name, sValue);
    }
    bool SetBinary(const wxString& section, const wxString& name, const std::vector<std::uint8_t>& data) override
    {
        return m_config.Write(GroupPath(section) + "/" + name,
                              kBinaryPrefix + wxBase64Encode(data.data(), data.size()));
    }
    bool DeleteValue(const wxString& section, const wxString& name) override
    {
        return m_config.DeleteEntry(GroupPath(section) + "/" + name, false);
    }
    bool DeleteSection(const wxString& section) override { return m_config.DeleteGroup(GroupPath(section)); }
    bool Flush() override { return m_config.Flush(); }

private:
    mutable wxFileConfig m_config;
};

CSettingsStore* g_pInstalled = nullptr;
std::unique_ptr<CSettingsStore> g_pUserStore;

}

std::unique_ptr<CSettingsStore> MakeMemorySettings() { return std::make_unique<CMemorySettings>(); }

std::unique_ptr<CSettingsStore> MakeFileSettings(const wxString& path) { return std::make_unique<CFileSettings>(path); }

CSettingsStore& GetSettings()
{
    if (g_pInstalled)
        return *g_pInstalled;
    if (!g_pUserStore)
    {
        const wxString folder = GetUserConfigFolder();
        if (!folder.empty() && wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
            g_pUserStore = MakeFileSettings(wxFileName(folder, "settings.ini").GetFullPath());
        else
            g_pUserStore = MakeMemorySettings();
    }
    return *g_pUserStore;
}

void SetSettingsStore(CSettingsStore* pStore) { g_pInstalled = pStore; }

CScopedMemorySettings::CScopedMemorySettings() : m_pStore(MakeMemorySettings()), m_pPrevious(g_pInstalled)
{
    g_pInstalled = m_pStore.get();
}

CScopedMemorySettings::~CScopedMemorySettings() { g_pInstalled = m_pPrevious; }
