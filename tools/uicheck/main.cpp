// uicheck: checks the UI description files of a built pack.
//   uicheck --pack PACK_DIR --manifest resources/ui/uicheck.tsv
// Prints one line per problem and exits 1 when there is any, 2 on bad arguments.
#include <cstdio>
#include <string>

#include "UiCheck.h"

// Gathers the problems from reading the manifest, from the pack check and from the preload check
// into one list, then prints them in that order. The manifest must be read first, since its
// screens are what the pack is checked against.
int main(int argc, char** argv) {
    std::string pack, manifest;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pack" && i + 1 < argc)
            pack = argv[++i];
        else if (arg == "--manifest" && i + 1 < argc)
            manifest = argv[++i];
        else {
            // A flag given last without its value also lands here: `--pack` alone fails `i + 1 <
            // argc`.
            std::fprintf(stderr, "uicheck: unknown argument %s\n", arg.c_str());
            return 2;
        }
    }
    if (pack.empty() || manifest.empty()) {
        std::fprintf(stderr, "usage: uicheck --pack PACK_DIR --manifest MANIFEST.tsv\n");
        return 2;
    }
    std::vector<uicheck::Screen> screens;
    std::vector<uicheck::Problem> problems;
    uicheck::readManifest(manifest, screens, problems);
    // The returned temporary vector lives until the loop ends, so its elements can be moved out.
    for (uicheck::Problem& p : uicheck::checkPack(pack, screens)) problems.push_back(std::move(p));
    for (uicheck::Problem& p : uicheck::checkPreloads(pack, uicheck::preloadScenes())) problems.push_back(std::move(p));
    // An empty `file` prints the manifest's path instead; an empty `where` drops its separator
    // too.
    for (const uicheck::Problem& p : problems)
        std::printf("uicheck: %s%s%s: %s\n", p.file.empty() ? manifest.c_str() : p.file.c_str(),
                    p.where.empty() ? "" : ": ", p.where.c_str(), p.message.c_str());
    if (!problems.empty()) {
        std::printf("uicheck: %zu problem(s)\n", problems.size());
        return 1;
    }
    std::printf("uicheck: %zu description file(s) clean\n", screens.size());
    return 0;
}
