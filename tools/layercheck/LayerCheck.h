#pragma once
// Keeps the source folders in their layers: a core folder includes its own headers, those of the
// folders below it and the few service headers of the folders above that are listed for it; no
// core file includes a window header of wxWidgets. A file is held to this through every project
// header it reaches, so a listed or lower header cannot bring in what the folder may not include.
// Window code lives in <folder>/wx/ and may include anything.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace layercheck {

struct Violation
{
    std::string file;      // relative to the source root
    int line = 0;
    std::string include;   // as written between the quotes or angle brackets
    std::string reason;
};

struct Rules
{
    // Folders from the lowest layer up.
    std::vector<std::string> folders;
    // Per folder, the headers of higher folders its files may include ("items" ->
    // "foundation/FrameOptions.h").
    std::map<std::string, std::vector<std::string>> serviceHeaders;
    // Upward includes still waiting to be moved: a folder and the header it may include for now.
    std::vector<std::pair<std::string, std::string>> pending;
    // Folders outside the layers whose files must not include window headers either.
    std::vector<std::string> otherCoreFolders;
};

// Reads the rules file: "folders ...", "service FOLDER HEADER...", "pending FOLDER HEADER" and
// "core FOLDER" lines; '#' starts a comment. Returns false with a message on a bad line.
bool ReadRules(const std::filesystem::path& file, Rules* pRules, std::string* pError);

// True for an angle-bracket include of a wxWidgets header that needs a window system.
bool IsWindowHeader(const std::string& sInclude);

std::vector<Violation> CheckTree(const std::filesystem::path& root, const Rules& rules);

// The service and pending lines ("service FOLDER HEADER") that admit a header no file of their
// folder reaches: an allowance nothing uses is one a later include could slip through unseen.
std::vector<std::string> UnusedAllowances(const std::filesystem::path& root, const Rules& rules);

} // namespace layercheck
