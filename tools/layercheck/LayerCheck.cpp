#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace fs = std::filesystem;

namespace layercheck {

namespace {

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

bool Contains(const std::vector<std::string>& v, const std::string& s)
{
    return std::find(v.begin(), v.end(), s) != v.end();
}

bool IsSourceFile(const fs::path& p)
{
    const std::string ext = p.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".cc";
}

// Window code (<folder>/wx/), the program's entry (<folder>/main/) and benchmarks of windows
// (bench/gui/) sit above every layer.
bool IsAboveLayers(const std::string& sRelative)
{
    for (const char* s : {"/wx/", "/main/", "/gui/"})
        if (sRelative.find(s) != std::string::npos)
            return true;
    return false;
}

std::string FirstFolder(const std::string& sRelative)
{
    const size_t slash = sRelative.find('/');
    return slash == std::string::npos ? std::string() : sRelative.substr(0, slash);
}

int Rank(const Rules& rules, const std::string& sFolder)
{
    const auto it = std::find(rules.folders.begin(), rules.folders.end(), sFolder);
    return it == rules.folders.end() ? -1 : int(it - rules.folders.begin());
}

void CheckFile(const fs::path& root, const fs::path& file, const Rules& rules, std::vector<Violation>* pOut)
{
    const std::string rel = fs::relative(file, root).generic_string();
    const std::string folder = FirstFolder(rel);
    const int rank = Rank(rules, folder);
    const bool above = IsAboveLayers(rel);

    static const std::regex quoted(R"(^\s*#\s*include\s*"([^"]+)\")");
    static const std::regex angled(R"(^\s*#\s*include\s*<([^>]+)>)");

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
        if (above || rank < 0 || !std::regex_search(line, m, quoted))
            continue;
        const std::string inc = m[1];
        const int incRank = Rank(rules, FirstFolder(inc));
        if (incRank <= rank)
            continue;
        if (StartsWith(inc, FirstFolder(inc) + "/wx/")) {
            pOut->push_back({rel, number, inc, "a window class included by core code"});
            continue;
        }
        if (Contains(rules.serviceHeaders, inc))
            continue;
        const bool pending = std::any_of(rules.pending.begin(), rules.pending.end(),
                                         [&](const auto& p) { return p.first == folder && p.second == inc; });
        if (!pending)
            pOut->push_back({rel, number, inc, "an include from a lower folder of a higher one"});
    }
}

} // namespace

bool IsWindowHeader(const std::string& inc)
{
    if (!StartsWith(inc, "wx/"))
        return false;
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
        const bool ok = (key == "folders" && !args.empty()) || (key == "service" && args.size() == 1) ||
                        (key == "pending" && args.size() == 2) || (key == "core" && args.size() == 1);
        if (!ok) {
            *pError = file.string() + ":" + std::to_string(number) + ": cannot read \"" + line + "\"";
            return false;
        }
        if (key == "folders")
            pRules->folders.insert(pRules->folders.end(), args.begin(), args.end());
        else if (key == "service")
            pRules->serviceHeaders.push_back(args[0]);
        else if (key == "pending")
            pRules->pending.emplace_back(args[0], args[1]);
        else
            pRules->otherCoreFolders.push_back(args[0]);
    }
    return true;
}

std::vector<Violation> CheckTree(const fs::path& root, const Rules& rules)
{
    std::vector<Violation> out;
    std::vector<std::string> folders = rules.folders;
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
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files)
        CheckFile(root, f, rules, &out);
    return out;
}

} // namespace layercheck
