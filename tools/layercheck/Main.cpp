// layercheck SOURCE_ROOT RULES_FILE: prints every include that breaks the layers, and every
// allowance of the rules that no file uses, and fails.
#include "LayerCheck.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: layercheck SOURCE_ROOT RULES_FILE\n";
        return 2;
    }
    layercheck::Rules rules;
    std::string error;
    if (!layercheck::ReadRules(argv[2], &rules, &error)) {
        std::cerr << error << "\n";
        return 2;
    }
    const auto found = layercheck::CheckTree(argv[1], rules);
    for (const auto& v : found)
        std::cerr << v.file << ":" << v.line << ": #include " << v.include << ": " << v.reason << "\n";
    const auto unused = layercheck::UnusedAllowances(argv[1], rules);
    for (const auto& line : unused)
        std::cerr << argv[2] << ": \"" << line << "\" admits a header no file of the folder reaches\n";
    if (!found.empty())
        std::cerr << found.size() << " include(s) break the layers; see " << argv[2] << "\n";
    return found.empty() && unused.empty() ? 0 : 1;
}
