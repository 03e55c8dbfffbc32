/*
 * Checks include lines against a ranking of source folders. The rules text is parsed first, and
 * the position of a folder in it becomes its rank. A walk then gathers the source files of the
 * listed folders and judges each include line directly, then follows the headers it admits through
 * a cached include graph, so that an indirect upward include is reported at the line that let it
 * in. The same walk records which exceptions were needed, and running it again with the violations
 * ignored yields the exceptions nothing needed. Paths are compared as text, relative to the root
 * and with forward slashes.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace layercheck {

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of a long string is
// not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool Contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

// Chooses the files a check starts from; the match is case-sensitive. Headers with other
// extensions are still followed when one of these files includes them.
bool IsSourceFile(const fs::path& p)
{
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

// Window code (<folder>/wx/), the program's entry (<folder>/main/) and benchmarks of windows
// (bench/gui/) sit above every layer.
bool IsAboveLayers(const std::string& sRelative)
{
    // The slashes on both sides make this match a whole folder name below the first one:
    // "view/wx/Frame.cpp" matches, "wx/Frame.cpp" does not.
    for (const char* s : {"/wx/", "/main/", "/gui/"})
        if (sRelative.find(s) != std::string::npos)
            return true;
    return false;
}

// "items/Tool.h" gives "items"; a bare "Local.h" gives an empty string, which then ranks as an
// unlisted folder.
std::string FirstFolder(const std::string& sRelative)
{
    const size_t slash = sRelative.find('/');
    return slash == std::string::npos ? std::string() : sRelative.substr(0, slash);
}

// The index in the list is the layer: with "folders base mid top", base is 0 and top is 2. An
// unlisted folder gets -1, below every layer, so including from it is never an upward include.
int Rank(const Rules& rules, const std::string& sFolder)
{
    const auto it = std::find(rules.folders.begin(), rules.folders.end(), sFolder);
    return it == rules.folders.end() ? -1 : int(it - rules.folders.begin());
}

const std::regex& QuotedInclude()
{
    // Built on first use and kept, because compiling a regex for every line read would be slow.
    // Group 1 is the text between the quotes; the directive must begin its line, apart from
    // spaces.
    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    return quoted;
}

// The headers a file includes with quotes, each as a path relative to the source root when it is
// a project header written from the root ("items/Tool.h") or from the file's own folder
// ("Local.h"); others (generated ones, missing ones) as written, with nothing to follow.
class CIncludeGraph
{
public:
    explicit CIncludeGraph(const fs::path& root) : m_root(root) {}

    // Reads a header once and answers later calls from the cache. The returned reference stays
    // valid while other headers are added, since a std::map does not move its elements. A name
    // that cannot be opened gets an empty list, which ends the walk there.
    const std::vector<std::string>& IncludesOf(const std::string& sRelative)
    {
        const auto found = m_cache.find(sRelative);
        if (found != m_cache.end())
            return found->second;
        std::vector<std::string>& out = m_cache[sRelative];
        std::ifstream in(m_root / sRelative);
        std::string line;
        while (std::getline(in, line))
        {
            std::smatch m;
            if (std::regex_search(line, m, QuotedInclude()))
            {
                const std::string resolved = Resolve(sRelative, m[1]);
                // An unresolved name is kept as written, so its folder can still be judged even
                // though there is no file to read.
                out.push_back(resolved.empty() ? std::string(m[1]) : resolved);
            }
        }
        return out;
    }

    // Tries the root before the including file's folder, so a root match wins when both exist.
    // Normalizing gives each file one spelling, which the cache and the seen set rely on:
    // "items/../view/A.h" becomes "view/A.h". Empty means neither place has the file.
    std::string Resolve(const std::string& sFrom, const std::string& sInclude) const
    {
        if (fs::is_regular_file(m_root / sInclude))
            return fs::path(sInclude).lexically_normal().generic_string();
        const fs::path local = fs::path(sFrom).parent_path() / sInclude;
        if (fs::is_regular_file(m_root / local))
            return local.lexically_normal().generic_string();
        return std::string();
    }

private:
    fs::path m_root;
    std::map<std::string, std::vector<std::string>> m_cache;
};

// The service and pending lines a walk found in use, as (folder, header).
using Allowances = std::set<std::pair<std::string, std::string>>;

// Why a file of the folder may not reach the header (a higher folder's); empty when it may. A
// service or pending line that admits it is noted in pUsed.
std::string Refusal(const Rules& rules, const std::string& sFolder, int rank, const std::string& inc,
                    Allowances* pUsed)
{
    const int incRank = Rank(rules, FirstFolder(inc));
    // Equal rank is the folder itself, lower is a layer below, and -1 is a header outside the
    // layers; all pass without using up an allowance.
    if (incRank <= rank)
        return std::string();
    // Tested before the allowances, so no service or pending line can admit a window header of a
    // higher folder.
    if (StartsWith(inc, FirstFolder(inc) + "/wx/"))
        return "a window class included by core code";
    if (const auto it = rules.serviceHeaders.find(sFolder);
        it != rules.serviceHeaders.end() && Contains(it->second, inc))
    {
        // Only the pair is stored, not the kind of line, so a header listed as both service and
        // pending counts as used for both.
        pUsed->emplace(sFolder, inc);
        return std::string();
    }
    const bool pending = std::any_of(rules.pending.begin(), rules.pending.end(),
                                     [&](const auto& p) { return p.first == sFolder && p.second == inc; });
    if (!pending)
        return "an include from a lower folder of a higher one";
    pUsed->emplace(sFolder, inc);
    return std::string();
}

// Every header of a higher folder that the header sThrough reaches and the folder may not
// include, once each, reported at the line that includes sThrough.
void CheckReached(CIncludeGraph& graph, const Rules& rules, const std::string& rel, const std::string& folder,
                  int rank, int number, const std::string& sThrough, std::set<std::string>* pSeen,
                  Allowances* pUsed, std::vector<Violation>* pOut)
{
    // An explicit stack replaces recursion. sThrough itself is not judged here, as the caller has
    // already admitted it; only what it brings in is.
    std::vector<std::string> stack{sThrough};
    while (!stack.empty())
    {
        const std::string header = stack.back();
        stack.pop_back();
        for (const std::string& inc : graph.IncludesOf(header))
        {
            // Marking before judging stops include cycles and keeps a refused header from being
            // reported again through a later include of the same file.
            if (!pSeen->insert(inc).second)
                continue;
            // A refused header is reported once; what it brings in with it goes with it.
            const std::string why = Refusal(rules, folder, rank, inc, pUsed);
            if (why.empty())
                stack.push_back(inc);
            else
                pOut->push_back({rel, number, inc, why + ", reached through " + sThrough});
        }
    }
}

void CheckFile(const fs::path& root, const fs::path& file, const Rules& rules, CIncludeGraph& graph,
               Allowances* pUsed, std::vector<Violation>* pOut)
{
    const std::string rel = fs::relative(file, root).generic_string();
    const std::string folder = FirstFolder(rel);
    const int rank = Rank(rules, folder);
    // Files above the layers are exempt from both the window header test and the rank test, so
    // nothing they include counts as use of an allowance.
    const bool above = IsAboveLayers(rel);

    static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");

    // The headers this file reaches, so that each is looked at once.
    std::set<std::string> seen{rel};
    std::ifstream in(file);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::smatch m;
        if (std::regex_search(line, m, angled)) {
            const std::string inc = m[1];
            if (!above && IsWindowHeader(inc))
                pOut->push_back({rel, number, inc, "a window header outside a wx/ folder"});
            continue;
        }
        // A folder without a rank, such as a "core" one, has only its window headers checked,
        // which happened above.
        if (above || rank < 0 || !std::regex_search(line, m, QuotedInclude()))
            continue;
        const std::string inc = m[1];
        // Direct includes are judged on every line, even if the header was already reached through
        // another, so each offending line gets its own report.
        const std::string why = Refusal(rules, folder, rank, inc, pUsed);
        if (!why.empty())
        {
            pOut->push_back({rel, number, inc, why});
            continue;
        }
        // A header the file may include may not bring in what the file may not.
        const std::string resolved = graph.Resolve(rel, inc);
        if (!resolved.empty() && seen.insert(resolved).second)
            CheckReached(graph, rules, rel, folder, rank, number, resolved, &seen, pUsed, pOut);
    }
}

std::vector<Violation> Walk(const fs::path& root, const Rules& rules, Allowances* pUsed)
{
    std::vector<Violation> out;
    std::vector<std::string> folders = rules.folders;
    // Core folders are walked too, but are left out of rules.folders, so they keep rank -1.
    folders.insert(folders.end(), rules.otherCoreFolders.begin(), rules.otherCoreFolders.end());
    std::vector<fs::path> files;
    for (const std::string& folder : folders) {
        const fs::path dir = root / folder;
        if (!fs::is_directory(dir))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.is_regular_file() && IsSourceFile(entry.path()))
                files.push_back(entry.path());
    }
    // Directory iteration order is unspecified; sorting makes the reports come out in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    // One graph serves the whole walk, so a header shared by many files is read from disk once.
    CIncludeGraph graph(root);
    for (const fs::path& f : files)
        CheckFile(root, f, rules, graph, pUsed, &out);
    return out;
}

} // namespace

bool IsWindowHeader(const std::string& inc)
{
    if (!StartsWith(inc, "wx/"))
        return false;
    // Whole folders are matched by prefix and single headers by exact name, so "wx/aui/aui.h" is
    // caught while "wx/string.h" passes.
    static const char* const kFolders[] = {"wx/ribbon/", "wx/aui/", "wx/propgrid/", "wx/html/", "wx/richtext/",
                                           "wx/gtk/", "wx/generic/"};
    for (const char* f : kFolders)
        if (StartsWith(inc, f))
            return true;
    static const char* const kHeaders[] = {
        "wx/wx.h", "wx/window.h", "wx/toplevel.h", "wx/frame.h", "wx/dialog.h", "wx/panel.h", "wx/control.h",
        "wx/button.h", "wx/bmpbuttn.h", "wx/textctrl.h", "wx/stattext.h", "wx/statbmp.h", "wx/sizer.h",
        "wx/menu.h", "wx/msgdlg.h", "wx/filedlg.h", "wx/dirdlg.h", "wx/statusbr.h", "wx/toolbar.h",
        "wx/listbox.h", "wx/listctrl.h", "wx/treectrl.h", "wx/combobox.h", "wx/odcombo.h", "wx/choice.h",
        "wx/checkbox.h", "wx/radiobut.h", "wx/spinctrl.h", "wx/slider.h", "wx/gauge.h", "wx/notebook.h",
        "wx/propdlg.h", "wx/scrolwin.h", "wx/popupwin.h", "wx/splash.h", "wx/print.h", "wx/printdlg.h",
        "wx/prntbase.h", "wx/cursor.h", "wx/bitmap.h", "wx/icon.h", "wx/dc.h", "wx/dcclient.h",
        "wx/dcbuffer.h", "wx/dcmemory.h", "wx/dcscreen.h", "wx/settings.h", "wx/display.h", "wx/infobar.h",
        "wx/tipwin.h", "wx/uiaction.h", "wx/vlbox.h", "wx/colordlg.h", "wx/fontdlg.h", "wx/progdlg.h",
        "wx/tipdlg.h", "wx/wizard.h", "wx/artprov.h", "wx/caret.h", "wx/vscroll.h"};
    for (const char* h : kHeaders)
        if (inc == h)
            return true;
    return false;
}

// Adds to what pRules already holds, and lines read before a bad one stay in it. Several "folders"
// lines continue one ranking: "folders a b" then "folders c" gives c rank 2.
bool ReadRules(const fs::path& file, Rules* pRules, std::string* pError)
{
    std::ifstream in(file);
    if (!in) {
        *pError = "cannot read " + file.string();
        return false;
    }
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::string key;
        if (!(words >> key))
            continue;
        std::vector<std::string> args;
        for (std::string w; words >> w;)
            args.push_back(w);
        // The argument counts are settled here, so the branches below can index args freely and
        // the last one can only be "core".
        const bool ok = (key == "folders" && !args.empty()) || (key == "service" && args.size() >= 2) ||
                        (key == "pending" && args.size() == 2) || (key == "core" && args.size() == 1);
        if (!ok) {
            *pError = file.string() + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        if (key == "folders")
            pRules->folders.insert(pRules->folders.end(), args.begin(), args.end());
        else if (key == "service")
        {
            std::vector<std::string>& headers = pRules->serviceHeaders[args[0]];
            headers.insert(headers.end(), args.begin() + 1, args.end());
        }
        else if (key == "pending")
            pRules->pending.emplace_back(args[0], args[1]);
        else
            pRules->otherCoreFolders.push_back(args[0]);
    }
    return true;
}

std::vector<Violation> CheckTree(const fs::path& root, const Rules& rules)
{
    Allowances used;
    return Walk(root, rules, &used);
}

// Repeats the full walk just for its record of used pairs, then lists the allowances missing from
// it, service lines first, one entry per header even when a line named several.
std::vector<std::string> UnusedAllowances(const fs::path& root, const Rules& rules)
{
    Allowances used;
    Walk(root, rules, &used);
    std::vector<std::string> out;
    for (const auto& [folder, headers] : rules.serviceHeaders)
        for (const std::string& header : headers)
            if (!used.count({folder, header}))
                out.push_back("service " + folder + " " + header);
    for (const auto& [folder, header] : rules.pending)
        if (!used.count({folder, header}))
            out.push_back("pending " + folder + " " + header);
    return out;
}

} // namespace layercheck
