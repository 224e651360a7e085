// artgen: placeholder art from lists.
//   artgen --font FONT_FILE --out PACK_DIR [--stamp FILE] LIST.art.tsv...
// Every row becomes PACK_DIR/<file>, a PNG of the given size and colour with its caption.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "ArtGenerator.h"

namespace fs = std::filesystem;

// Options and list paths may come in any order, because parsing finishes before the first list is
// opened. The exit code is 2 for a bad command line and 1 for the first list or image that fails;
// images written before that failure stay on disk.
int main(int argc, char** argv) {
    std::string font, out, stamp;
    std::vector<std::string> lists;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // An option given as the last argument has no value, fails this test and falls through to
        // the unknown-option branch.
        if ((a == "--font" || a == "--out" || a == "--stamp") && i + 1 < argc) {
            (a == "--font" ? font : a == "--out" ? out : stamp) = argv[++i];
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "artgen: unknown option %s\n", a.c_str());
            return 2;
        } else {
            lists.push_back(a);
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "usage: artgen --font FONT --out DIR [--stamp FILE] LIST...\n");
        return 2;
    }
    int made = 0;
    for (const std::string& listPath : lists) {
        std::ifstream in(listPath, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "artgen: cannot read %s\n", listPath.c_str());
            return 1;
        }
        std::stringstream ss;
        ss << in.rdbuf();
        std::vector<artgen::ArtItem> items;
        std::string error;
        if (!artgen::parseArtList(ss.str(), items, error)) {
            std::fprintf(stderr, "artgen: %s: %s\n", listPath.c_str(), error.c_str());
            return 1;
        }
        for (const artgen::ArtItem& item : items) {
            // Joining with an absolute path would drop out altogether, so this line relies on
            // parseArtList having refused such rows.
            fs::path target = fs::path(out) / item.file;
            // The folder error is not reported here; if the folder could not be made, savePNG
            // fails and names the target.
            std::error_code ec;
            fs::create_directories(target.parent_path(), ec);
            engine::Image image = artgen::drawArt(item, font);
            if (!image.savePNG(target.string())) {
                std::fprintf(stderr, "artgen: %s:%d: cannot write %s\n", listPath.c_str(), item.line,
                             target.c_str());
                return 1;
            }
            ++made;
        }
    }
    // Reached only when every row of every list was written, so a failed run leaves an earlier
    // stamp as it was.
    if (!stamp.empty())
        std::ofstream(stamp) << made << "\n";
    return 0;
}
