#include "platform/Settings.h"

#include "platform/File.h"
#include "platform/MessageFacade.h"
#include "platform/Paths.h"

#include <wx/base64.h>
#include <wx/datetime.h>
#include <wx/fileconf.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <algorithm>
#include <climits>
#include <filesystem>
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

// A settings file as text the library reads without losing a line, and what had to be mended
// for it. The library stops a line at a NUL byte, takes a whole file with one byte that is no
// UTF-8 as Latin-1 (or drops it), and gives a group written twice, or a name given twice in a
// group, to whichever it meets: here NUL bytes go, a line that is no UTF-8 is the Latin-1 text
// its bytes spell, a group written again joins the first one, and a name keeps its last value
// (the one written last). Carriage returns that end no line become kLoneCarriageReturn.
struct CReadableSettings
{
    wxString sText;
    wxString sMended;   // the first thing mended, empty when the file needed nothing
    bool bLoneCarriageReturns = false;
};

// A group header's or a value name's key: escapes undone, case ignored.
wxString LineKey(const wxString& s)
{
    wxString key;
    for (std::size_t i = 0; i < s.length(); ++i)
    {
        if (s[i] == '\\' && i + 1 < s.length())
            ++i;
        key += s[i];
    }
    return key.Strip(wxString::both).Lower();
}

// The name of a "name=value" line, or empty for any other line (a header, a comment, a line
// without '=' that the library reports).
wxString ValueNameKey(const wxString& line)
{
    const wxString t = wxString(line).Trim(false);
    if (t.empty() || t[0] == '[' || t[0] == ';' || t[0] == '#')
        return wxString();
    for (std::size_t i = 0; i < t.length(); ++i)
    {
        if (t[i] == '\\')
            ++i;
        else if (t[i] == '=')
            return LineKey(t.Left(i));
    }
    return wxString();
}

CReadableSettings ReadableSettingsText(const std::string& bytes, bool bCrLf)
{
    CReadableSettings out;
    auto mended = [&out](const char* pszWhat, std::size_t iLine) {
        if (out.sMended.empty())
            out.sMended = wxString::Format("Line %zu %s.", iLine, pszWhat);
    };
    struct Group
    {
        wxString sHeader;
        std::vector<wxString> vLines;
        std::vector<bool> vDropped;                 // a name given again later
        std::map<wxString, std::size_t> names;      // a name's key, the line that gives it
    };
    std::vector<Group> groups(1);   // the values before any header first
    std::map<wxString, std::size_t> groupIndex;
    std::size_t iCurrent = 0;
    std::size_t iStart = bytes.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (std::size_t iLine = 1; iStart < bytes.size(); ++iLine)
    {
        std::size_t iEnd = bytes.find('\n', iStart);
        if (iEnd == std::string::npos)
            iEnd = bytes.size();
        std::string raw = bytes.substr(iStart, iEnd - iStart);
        iStart = iEnd + 1;
        if (bCrLf && !raw.empty() && raw.back() == '\r')
            raw.pop_back();
        if (raw.find('\0') != std::string::npos)
        {
            mended("held a NUL byte", iLine);
            raw.erase(std::remove(raw.begin(), raw.end(), '\0'), raw.end());
        }
        wxString line = wxString::FromUTF8(raw.data(), raw.size());
        if (line.empty() && !raw.empty())
        {
            mended("was not UTF-8 text", iLine);
            line = wxString(raw.data(), wxConvISO8859_1, raw.size());
        }
        if (line.Contains("\r"))
        {
            out.bLoneCarriageReturns = true;
            line.Replace("\r", wxString(kLoneCarriageReturn));
        }
        const wxString trimmed = wxString(line).Trim(false);
        if (trimmed.StartsWith("["))
        {
            const wxString key = LineKey(trimmed.Mid(1).BeforeFirst(']'));
            const auto found = groupIndex.find(key);
            if (found != groupIndex.end())
            {
                mended("repeated a group", iLine);
                iCurrent = found->second;
                continue;
            }
            groupIndex[key] = groups.size();
            iCurrent = groups.size();
            groups.push_back({line, {}, {}, {}});
            continue;
        }
        Group& g = groups[iCurrent];
        const wxString name = ValueNameKey(line);
        if (!name.empty())
        {
            const auto [it, bNew] = g.names.emplace(name, g.vLines.size());
            if (!bNew)
            {
                mended("repeated a name", iLine);
                g.vDropped[it->second] = true;
                it->second = g.vLines.size();
            }
        }
        g.vLines.push_back(line);
        g.vDropped.push_back(false);
    }
    for (const Group& g : groups)
    {
        if (!g.sHeader.empty())
            out.sText += g.sHeader + "\n";
        for (std::size_t i = 0; i < g.vLines.size(); ++i)
            if (!g.vDropped[i])
                out.sText += g.vLines[i] + "\n";
    }
    return out;
}

// Keeps the file beside itself byte for byte under a name of its own
// ("settings-unreadable-<date>-<time>.ini"); the path of the copy, or empty when none was made.
// A file whose damage stays in it (lines the library cannot read are kept) is met at every
// start: a copy kept before with the same bytes is the copy.
wxString KeepDamagedFile(const wxString& sPath, const std::string& bytes)
{
    const wxFileName name(sPath);
    std::error_code ec;
    const std::string sPrefix = (name.GetName() + "-unreadable-").utf8_string();
    for (std::filesystem::directory_iterator it(name.GetPath().utf8_string(), ec), end; !ec && it != end;
         it.increment(ec))
        if (it->path().filename().string().rfind(sPrefix, 0) == 0 && it->is_regular_file(ec) &&
            it->file_size(ec) == bytes.size() && ReadWholeFile(wxString::FromUTF8(it->path().string())) == bytes)
            return wxString::FromUTF8(it->path().string());
    const wxString sStamp = wxDateTime::Now().Format("%Y%m%d-%H%M%S");
    for (int i = 1; i < 100; ++i)
    {
        wxString sKept = name.GetPathWithSep() + name.GetName() + "-unreadable-" + sStamp;
        if (i > 1)
            sKept += wxString::Format("-%d", i);
        if (name.HasExt())
            sKept += "." + name.GetExt();
        if (std::filesystem::exists(sKept.utf8_string(), ec))
            continue;
        if (!std::filesystem::copy_file(sPath.utf8_string(), sKept.utf8_string(), ec))
            return wxString();
        return sKept;
    }
    return wxString();
}

void (*g_fnSettingsChanged)() = nullptr;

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
        std::size_t nLineFeeds = 0, nCrLf = 0;
        for (std::size_t i = 0; i < bytes.size(); ++i)
        {
            if (bytes[i] == '\n')
                ++nLineFeeds;
            else if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++nCrLf;
        }
        m_bCrLf = nCrLf > 0 && nCrLf == nLineFeeds;
        // Only a file that needed mending, or has carriage returns outside line ends, is read
        // through a private copy.
        const CReadableSettings readable = ReadableSettingsText(bytes, m_bCrLf);
        wxString sReadFrom = m_sPath;
        wxString sCopy;
        if (!readable.sMended.empty() || readable.bLoneCarriageReturns)
        {
            sCopy = GetPrivateTempFolder() + "/settings-read.ini";
            CSafeSaveFile copy;
            const wxScopedCharBuffer utf8 = readable.sText.utf8_str();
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
        sProblem = readable.sMended.empty() ? collector.m_sFirstError : readable.sMended;
        if (!sCopy.empty())
        {
            sProblem.Replace(sCopy, m_sPath);
            wxRemoveFile(sCopy);
        }
        if (m_bReadOnly)
        {
            if (sProblem.empty())
                sProblem = "The file is read-only: changed settings are not kept in it.";
            return;
        }
        if (sProblem.empty())
            return;
        // The damaged file is kept as it was before anything is written over it; without a copy
        // it is never replaced.
        const wxString sKept = KeepDamagedFile(m_sPath, bytes);
        if (sKept.empty())
        {
            m_bReadOnly = true;
            sProblem += "\nNo copy of the damaged file could be kept, so Kelvane leaves it as it is: changed settings "
                        "are kept until Kelvane closes.";
            return;
        }
        sProblem += wxString::Format("\nThe damaged file was kept as \"%s\".", sKept);
        // What was mended is written at the next flush, each group and each name once.
        if (!readable.sMended.empty())
            NoteChange();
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
        return Put(Resolve(section, name), wxString::Format("%d", iValue));
    }
    bool SetString(const wxString& section, const wxString& name, const wxString& sValue) override
    {
        const bool tagged = sValue.StartsWith(kBinaryPrefix) || sValue.StartsWith(kTextPrefix);
        return Put(Resolve(section, name), tagged ? kTextPrefix + sValue : sValue);
    }
    bool SetBinary(const wxString& section, const wxString& name, const std::vector<std::uint8_t>& data) override
    {
        // wxBase64Encode refuses the null buffer of an empty vector; empty data is an empty text.
        const wxString sEncoded = data.empty() ? wxString() : wxBase64Encode(data.data(), data.size());
        return Put(Resolve(section, name), kBinaryPrefix + sEncoded);
    }
    bool DeleteValue(const wxString& section, const wxString& name) override
    {
        if (!m_pConfig->DeleteEntry(Resolve(section, name), false))
            return false;
        NoteChange();
        return true;
    }
    bool DeleteSection(const wxString& section) override
    {
        const wxString group = ResolveGroup(section);
        if (group == "/")
        {
            const bool any = m_pConfig->GetNumberOfEntries() + m_pConfig->GetNumberOfGroups() > 0;
            if (any)
            {
                m_pConfig->DeleteAll();
                NoteChange();
            }
            return any;
        }
        if (!m_pConfig->DeleteGroup(group))
            return false;
        NoteChange();
        return true;
    }
    bool Flush() override { return !m_bDirty || Save(); }

private:
    // A value that is already what it is to be changes nothing, and nothing is written for it.
    bool Put(const wxString& key, const wxString& text)
    {
        wxString old;
        if (m_pConfig->Read(key, &old) && old == text)
            return true;
        if (!m_pConfig->Write(key, text))
            return false;
        NoteChange();
        return !m_bReadOnly && !m_bRefused;
    }
    // The first change after a flush tells the program that a flush is due.
    void NoteChange()
    {
        if (m_bDirty)
            return;
        m_bDirty = true;
        if (g_fnSettingsChanged && !m_bReadOnly && !m_bRefused)
            g_fnSettingsChanged();
    }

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
            KvMessageBox(wxString::Format("Some of Kelvane's settings in \"%s\" could not be read:\n%s\n\nKelvane starts "
                                          "from the settings it could read and uses default values for the others.",
                                          path, problem),
                         MB_OK | MB_ICONWARNING);
    }
    return *g_pUserStore;
}

void SetSettingsStore(CSettingsStore* pStore) { g_pInstalled = pStore; }

void SetSettingsChangedHook(void (*fnChanged)()) { g_fnSettingsChanged = fnChanged; }

CScopedMemorySettings::CScopedMemorySettings() : m_pStore(MakeMemorySettings()), m_pPrevious(g_pInstalled)
{
    g_pInstalled = m_pStore.get();
}

CScopedMemorySettings::~CScopedMemorySettings() { g_pInstalled = m_pPrevious; }
