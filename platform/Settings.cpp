#include "platform/Settings.h"

#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"

#include <wx/base64.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <climits>
#include <map>
#include <unistd.h>

namespace {

// "Software\Quoril\Kelvane\BCGWorkspace", "BCGWorkspace" and "BCGWorkspace/" name the same group.
wxString GroupPath(const wxString& section)
{
    wxString s = section;
    s.Replace("\\", "/");
    const wxString root = "software/quoril/kelvane";
    if (s.Lower().StartsWith(root) && (s.length() == root.length() || s[root.length()] == '/'))
        s = s.Mid(root.length());
    while (s.StartsWith("/"))
        s = s.Mid(1);
    while (s.EndsWith("/"))
        s.RemoveLast();
    return "/" + s;
}

bool ParseInt(const wxString& text, int& value)
{
    long v = 0;
    if (!text.ToLong(&v) || v < INT_MIN || v > INT_MAX)
        return false;
    value = static_cast<int>(v);
    return true;
}

// Like the registry, names ignore case: keys are kept in lower case, values keep their spelling.
class CMemorySettings : public CSettingsStore
{
public:
    bool HasValue(const wxString& section, const wxString& name) const override
    {
        return m_values.count(Key(section, name)) != 0;
    }
    int GetInt(const wxString& section, const wxString& name, int iDefault) const override
    {
        const auto it = m_values.find(Key(section, name));
        int v = 0;
        return it != m_values.end() && !it->second.binary && ParseInt(it->second.text, v) ? v : iDefault;
    }
    wxString GetString(const wxString& section, const wxString& name, const wxString& sDefault) const override
    {
        const auto it = m_values.find(Key(section, name));
        return it == m_values.end() || it->second.binary ? sDefault : it->second.text;
    }
    bool GetBinary(const wxString& section, const wxString& name, std::vector<std::uint8_t>& out) const override
    {
        out.clear();
        const auto it = m_values.find(Key(section, name));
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
        const wxString prefix = GroupPath(section).Lower();
        bool any = false;
        for (auto it = m_values.begin(); it != m_values.end();)
        {
            const wxString& group = it->first.first;
            if (group == prefix || group.StartsWith(prefix == "/" ? prefix : prefix + "/"))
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
    static KeyType Key(const wxString& section, const wxString& name)
    {
        return {GroupPath(section).Lower(), name.Lower()};
    }
    std::map<KeyType, Value> m_values;
};

// Binary values are stored as "bin:" and base64 so that they survive a text file; a text that
// itself begins with either prefix is stored behind "txt:".
const wxString kBinaryPrefix = "bin:";
const wxString kTextPrefix = "txt:";

// Value names such as "Send error/usage info" must not turn into groups in the file.
wxString EntryName(const wxString& name)
{
    wxString s = name;
    s.Replace("%", "%25");
    s.Replace("/", "%2F");
    return s;
}

// Collects what the file reader complains about instead of letting wx show it.
class CLogCollector : public wxLog
{
public:
    wxString m_sFirstError;

protected:
    void DoLogRecord(wxLogLevel level, const wxString& msg, const wxLogRecordInfo&) override
    {
        if (level <= wxLOG_Warning && m_sFirstError.empty())
            m_sFirstError = msg;
    }
};

// The library's assertions while it reads a damaged file (a line such as "=value") are complaints
// about the file: they are collected as its log messages are, never shown in the library's box.
class CAssertionCollector
{
public:
    CAssertionCollector() : m_previous(wxSetAssertHandler(&Collect)) { s_pActive = this; }
    ~CAssertionCollector()
    {
        wxSetAssertHandler(m_previous);
        s_pActive = nullptr;
    }
    CAssertionCollector(const CAssertionCollector&) = delete;
    CAssertionCollector& operator=(const CAssertionCollector&) = delete;
    bool m_bRaised = false;

private:
    static void Collect(const wxString&, int, const wxString&, const wxString&, const wxString&)
    {
        if (s_pActive)
            s_pActive->m_bRaised = true;
    }
    static inline CAssertionCollector* s_pActive = nullptr;
    wxAssertHandler_t m_previous;
};

// A carriage return that ends no line is no line break to this store: the reader sees it as this
// private character, so that a damaged line keeps its carriage returns when the file is written again.
const wxUniChar kLoneCarriageReturn = 0xE00D;

wxString DecodeLoneCarriageReturns(wxString s)
{
    s.Replace(wxString(kLoneCarriageReturn), "\r");
    return s;
}

std::string ReadWholeFile(const wxString& path)
{
    CFile file;
    if (!file.Open(path, CFile::modeRead))
        return {};
    std::string bytes(static_cast<std::size_t>(file.GetLength()), '\0');
    bytes.resize(file.Read(bytes.data(), bytes.size()));
    return bytes;
}

class CFileSettings : public CSettingsStore
{
public:
    CFileSettings(const wxString& path, bool bReadOnly, wxString& sProblem) : m_bReadOnly(bReadOnly)
    {
        // The path is made absolute here: left to wxFileConfig, it asks the application object for
        // the user's folder, and tools and benchmarks run without one.
        wxFileName absolute(path);
        absolute.MakeAbsolute();
        m_sPath = absolute.GetFullPath();

        const std::string bytes = ReadWholeFile(m_sPath);
        std::size_t nLineFeeds = 0, nCrLf = 0, nCr = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
        {
            if (bytes[i] == '\n')
                ++nLineFeeds;
            else if (bytes[i] == '\r')
                (i + 1 < bytes.size() && bytes[i + 1] == '\n' ? nCrLf : nCr)++;
        }
        m_bCrLf = nCrLf > 0 && nCrLf == nLineFeeds;
        // Only a file with carriage returns outside line ends is read through a private copy.
        wxString sReadFrom = m_sPath;
        wxString sCopy;
        if (nCr > 0 || (nCrLf > 0 && !m_bCrLf))
        {
            wxString text(bytes.data(), wxConvAuto(), bytes.size());
            if (m_bCrLf)
                text.Replace("\r\n", "\n");
            text.Replace("\r", wxString(kLoneCarriageReturn));
            sCopy = GetPrivateTempFolder() + "/settings-read.ini";
            CSafeSaveFile copy;
            const wxScopedCharBuffer utf8 = text.utf8_str();
            if (copy.Create(sCopy) && copy.Write(utf8.data(), utf8.length()) && copy.Commit())
                sReadFrom = sCopy;
            else
                sCopy.clear();
        }

        CLogCollector collector;
        wxLog* previous = wxLog::SetActiveTarget(&collector);
        {
            CAssertionCollector assertions;
            m_pConfig = std::make_unique<wxFileConfig>(wxEmptyString, wxEmptyString, sReadFrom, wxEmptyString,
                                                       wxCONFIG_USE_LOCAL_FILE | wxCONFIG_USE_RELATIVE_PATH);
            if (assertions.m_bRaised && collector.m_sFirstError.empty())
                collector.m_sFirstError = "A line of the file could not be read.";
        }
        // Every change is written through at once by this store; the library never writes the file.
        m_pConfig->DisableAutoSave();
        m_pConfig->SetExpandEnvVars(false);
        wxLog::SetActiveTarget(previous);
        sProblem = collector.m_sFirstError;
        if (!sCopy.empty())
        {
            sProblem.Replace(sCopy, m_sPath);
            wxRemoveFile(sCopy);
        }
        if (m_bReadOnly && sProblem.empty())
            sProblem = "The file is read-only: changed settings are not kept in it.";
    }
    ~CFileSettings() override { Flush(); }

    bool HasValue(const wxString& section, const wxString& name) const override
    {
        return m_pConfig->HasEntry(Resolve(section, name));
    }
    int GetInt(const wxString& section, const wxString& name, int iDefault) const override
    {
        wxString text;
        int v = 0;
        if (!m_pConfig->Read(Resolve(section, name), &text) || !ParseInt(text, v))
            return iDefault;
        return v;
    }
    wxString GetString(const wxString& section, const wxString& name, const wxString& sDefault) const override
    {
        wxString text;
        if (!m_pConfig->Read(Resolve(section, name), &text) || text.StartsWith(kBinaryPrefix))
            return sDefault;
        text = DecodeLoneCarriageReturns(text);
        return text.StartsWith(kTextPrefix) ? text.Mid(kTextPrefix.length()) : text;
    }
    bool GetBinary(const wxString& section, const wxString& name, std::vector<std::uint8_t>& out) const override
    {
        out.clear();
        wxString text;
        if (!m_pConfig->Read(Resolve(section, name), &text) || !text.StartsWith(kBinaryPrefix))
            return false;
        const wxString payload = text.Mid(kBinaryPrefix.length());
        size_t posErr = 0;
        const wxMemoryBuffer buf = wxBase64Decode(payload, wxBase64DecodeMode_Strict, &posErr);
        if (buf.GetDataLen() == 0 && !payload.empty())
            return false;   // damaged by hand: not binary data
        const auto* p = static_cast<const std::uint8_t*>(buf.GetData());
        out.assign(p, p + buf.GetDataLen());
        return true;
    }
    bool SetInt(const wxString& section, const wxString& name, int iValue) override
    {
        return m_pConfig->Write(Resolve(section, name), wxString::Format("%d", iValue)) && Save();
    }
    bool SetString(const wxString& section, const wxString& name, const wxString& sValue) override
    {
        const bool tagged = sValue.StartsWith(kBinaryPrefix) || sValue.StartsWith(kTextPrefix);
        return m_pConfig->Write(Resolve(section, name), tagged ? kTextPrefix + sValue : sValue) && Save();
    }
    bool SetBinary(const wxString& section, const wxString& name, const std::vector<std::uint8_t>& data) override
    {
        // wxBase64Encode refuses the null buffer of an empty vector; empty data is an empty text.
        const wxString sEncoded = data.empty() ? wxString() : wxBase64Encode(data.data(), data.size());
        return m_pConfig->Write(Resolve(section, name), kBinaryPrefix + sEncoded) && Save();
    }
    bool DeleteValue(const wxString& section, const wxString& name) override
    {
        return m_pConfig->DeleteEntry(Resolve(section, name), false) && Save();
    }
    bool DeleteSection(const wxString& section) override
    {
        const wxString group = ResolveGroup(section);
        if (group == "/")
        {
            const bool any = m_pConfig->GetNumberOfEntries() + m_pConfig->GetNumberOfGroups() > 0;
            m_pConfig->DeleteAll();
            Save();
            return any;
        }
        return m_pConfig->DeleteGroup(group) && Save();
    }
    bool Flush() override { return !m_bDirty || Save(); }

private:
    // The spelling already in the file of a group path, matched without regard to case; the parts
    // that do not exist yet keep the caller's spelling.
    wxString ResolveGroup(const wxString& section) const
    {
        const wxArrayString parts = wxSplit(GroupPath(section).Mid(1), '/', '\0');
        wxString path = "/";
        bool exists = true;
        for (const wxString& part : parts)
        {
            if (part.empty())
                continue;
            wxString found = part;
            if (exists)
            {
                m_pConfig->SetPath(path);
                if (!m_pConfig->HasGroup(part))
                {
                    exists = false;
                    wxString g;
                    long cookie = 0;
                    for (bool more = m_pConfig->GetFirstGroup(g, cookie); more; more = m_pConfig->GetNextGroup(g, cookie))
                        if (g.IsSameAs(part, false))
                        {
                            found = g;
                            exists = true;
                            break;
                        }
                }
                m_pConfig->SetPath("/");
            }
            path += (path == "/" ? "" : "/") + found;
        }
        return path;
    }
    wxString Resolve(const wxString& section, const wxString& name) const
    {
        const wxString group = ResolveGroup(section);
        const wxString entry = EntryName(name);
        wxString found = entry;
        m_pConfig->SetPath(group);
        if (!m_pConfig->HasEntry(entry))
        {
            wxString e;
            long cookie = 0;
            for (bool more = m_pConfig->GetFirstEntry(e, cookie); more; more = m_pConfig->GetNextEntry(e, cookie))
                if (e.IsSameAs(entry, false))
                {
                    found = e;
                    break;
                }
        }
        m_pConfig->SetPath("/");
        return (group == "/" ? group : group + "/") + found;
    }

    // Writes the whole file as a save does: beside it first, then over it, so that a kill at any
    // moment leaves either the previous file or the new one. A read-only file is never replaced.
    bool Save()
    {
        m_bDirty = true;
        if (m_bReadOnly || m_bRefused)
            return false;
        wxMemoryOutputStream out;
        {
            CAssertionCollector assertions;
            if (!m_pConfig->Save(out, wxConvUTF8))
                return false;
        }
        const std::size_t n = out.GetOutputStreamBuffer()->GetBufferSize();
        std::string bytes(static_cast<const char*>(out.GetOutputStreamBuffer()->GetBufferStart()), n);
        std::string restored;
        restored.reserve(bytes.size());
        const std::string loneCr = wxString(kLoneCarriageReturn).utf8_string();
        for (std::size_t i = 0; i < bytes.size(); ++i)
        {
            if (bytes.compare(i, loneCr.size(), loneCr) == 0)
            {
                restored += '\r';
                i += loneCr.size() - 1;
                continue;
            }
            if (bytes[i] == '\n' && m_bCrLf)
                restored += '\r';
            restored += bytes[i];
        }
        CSafeSaveFile file;
        wxString sError;
        if (!file.Create(m_sPath, &sError, 0600) || !file.Write(restored.data(), restored.size()) ||
            !file.Commit(&sError))
        {
            if (!ResolveSaveTarget(m_sPath, nullptr))
            {
                // Told once; the values stay in memory for this run.
                m_bRefused = true;
                KvMessageBox(wxString::Format("Kelvane's settings cannot be saved in \"%s\":\n%s\n\nChanged "
                                              "settings are kept until Kelvane closes.",
                                              m_sPath, sError),
                             MB_OK | MB_ICONWARNING);
            }
            return false;
        }
        m_bDirty = false;
        return true;
    }

    std::unique_ptr<wxFileConfig> m_pConfig;
    wxString m_sPath;
    bool m_bReadOnly = false;
    bool m_bRefused = false;
    bool m_bCrLf = false;
    bool m_bDirty = false;
};

CSettingsStore* g_pInstalled = nullptr;
std::unique_ptr<CSettingsStore> g_pUserStore;

}

std::unique_ptr<CSettingsStore> MakeMemorySettings() { return std::make_unique<CMemorySettings>(); }

std::unique_ptr<CSettingsStore> MakeFileSettings(const wxString& path, wxString* pProblem)
{
    wxString problem;
    if (wxFileName::FileExists(path) && access(path.utf8_str(), R_OK) != 0)
        problem = "The file cannot be read or written.";
    if (!problem.empty())
    {
        // Rewriting a file we cannot read would lose what is in it.
        if (pProblem)
            *pProblem = problem;
        return MakeMemorySettings();
    }
    const bool bReadOnly = wxFileName::FileExists(path) && !ResolveSaveTarget(path, nullptr);
    auto store = std::make_unique<CFileSettings>(path, bReadOnly, problem);
    if (pProblem)
        *pProblem = problem;
    return store;
}

CSettingsStore& GetSettings()
{
    if (g_pInstalled)
        return *g_pInstalled;
    if (!g_pUserStore)
    {
        const wxString folder = GetUserConfigFolder();
        const wxString path = wxFileName(folder, "settings.ini").GetFullPath();
        wxString problem;
        if (!folder.empty() && wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL))
            g_pUserStore = MakeFileSettings(path, &problem);
        else
        {
            problem = "Its folder cannot be made.";
            g_pUserStore = MakeMemorySettings();
        }
        if (!problem.empty())
            KvMessageBox(wxString::Format("Some of Kelvane's settings in \"%s\" could not be read:\n%s\n\nKelvane leaves "
                                          "what it could not read in the file and uses default values in its place.",
                                          path, problem),
                         MB_OK | MB_ICONWARNING);
    }
    return *g_pUserStore;
}

void SetSettingsStore(CSettingsStore* pStore) { g_pInstalled = pStore; }

CScopedMemorySettings::CScopedMemorySettings() : m_pStore(MakeMemorySettings()), m_pPrevious(g_pInstalled)
{
    g_pInstalled = m_pStore.get();
}

CScopedMemorySettings::~CScopedMemorySettings() { g_pInstalled = m_pPrevious; }
