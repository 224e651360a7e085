// sheetpack: PNG images in, one PNG sheet and its property list out.
//   sheetpack -o OUT.plist [--no-trim] [--max-width N] IMAGE.png...
//       frames are named by the images' file names; the sheet is OUT.png beside OUT.plist.
//   sheetpack --root PACK_DIR [--stamp FILE] LIST.sheets.tsv...
//       lists with the header "sheet	image": both paths below PACK_DIR; one sheet per distinct "sheet".
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "SheetPacker.h"

namespace fs = std::filesystem;

namespace {
// Keeps list paths below the root: joining an absolute path would discard the root, and a ".."
// component could climb out of it. Components are compared whole, so a name like "a..b" passes. An
// empty path is refused too.
bool safeRelative(const std::string& p) {
    if (p.empty() || p[0] == '/')
        return false;
    for (const auto& part : fs::path(p))
        if (part == ".." || part == ".")
            return false;
    return true;
}

// Loads all images, packs them and writes the PNG before the property list, so a failed PNG never
// leaves a new list behind. The result is used directly as the process exit code.
int writeSheet(const std::string& plistPath, const std::vector<std::string>& images,
               const sheetpack::PackOptions& opt) {
    std::vector<sheetpack::PackInput> inputs;
    for (const std::string& path : images) {
        sheetpack::PackInput in;
        // The folder is dropped from the frame name, so "a/x.png" and "b/x.png" in one sheet
        // collide and packSheet refuses them.
        in.name = fs::path(path).filename().string();
        if (!in.image.initWithFile(path)) {
            std::fprintf(stderr, "sheetpack: %s\n", in.image.getError().c_str());
            return 1;
        }
        inputs.push_back(std::move(in));
    }
    engine::Image sheet;
    std::vector<sheetpack::PackedFrame> frames;
    std::string error;
    if (!sheetpack::packSheet(inputs, opt, sheet, frames, error)) {
        std::fprintf(stderr, "sheetpack: %s: %s\n", plistPath.c_str(), error.c_str());
        return 1;
    }
    fs::path plist(plistPath);
    fs::path png = fs::path(plistPath).replace_extension(".png");
    std::error_code ec;
    fs::create_directories(plist.parent_path(), ec);
    if (!sheet.savePNG(png.string())) {
        std::fprintf(stderr, "sheetpack: cannot write %s\n", png.c_str());
        return 1;
    }
    std::ofstream out(plist, std::ios::binary | std::ios::trunc);
    // Only the PNG's file name is stored, not its folder, so the pair can be moved together.
    out << sheetpack::sheetPlist(
        frames, png.filename().string(),
        engine::Size(static_cast<float>(sheet.getWidth()), static_cast<float>(sheet.getHeight())));
    return out ? 0 : 1;
}
}  // namespace

// Has two modes. With -o the remaining arguments are images for one sheet and the paths are used
// as given; otherwise they are lists whose rows are grouped into sheets below the root. If both -o
// and --root are given, -o wins.
int main(int argc, char** argv) {
    std::string output, root, stamp;
    sheetpack::PackOptions opt;
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "-o" && i + 1 < argc)
            output = argv[++i];
        else if (a == "--root" && i + 1 < argc)
            root = argv[++i];
        else if (a == "--stamp" && i + 1 < argc)
            stamp = argv[++i];
        else if (a == "--max-width" && i + 1 < argc)
            opt.maxWidth = std::atoi(argv[++i]);
        else if (a == "--no-trim")
            opt.trim = false;
        else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "sheetpack: unknown option %s\n", a.c_str());
            return 2;
        } else
            rest.push_back(a);
    }
    if (!output.empty())
        return writeSheet(output, rest, opt);
    if (root.empty()) {
        std::fprintf(stderr,
                     "usage: sheetpack -o OUT.plist IMAGE... | sheetpack --root DIR LIST.sheets.tsv...\n");
        return 2;
    }
    // Rows are gathered from all lists before any sheet is written, so lists may add images to the
    // same sheet and a bad row in the last list stops the run before any output. Images keep their
    // row order, while sheets are written in name order.
    std::map<std::string, std::vector<std::string>> sheets;
    for (const std::string& listPath : rest) {
        std::ifstream in(listPath);
        if (!in) {
            std::fprintf(stderr, "sheetpack: cannot read %s\n", listPath.c_str());
            return 1;
        }
        std::string line;
        // Reset for each list, so every list needs its own header ahead of its first row.
        bool header = false;
        // Counts comments and blank lines too, so messages give the line number an editor shows.
        int number = 0;
        while (std::getline(in, line)) {
            ++number;
            // Removed before the blank-line test; otherwise an empty line with a Windows line
            // ending would be taken for a row.
            if (!line.empty() && line.back() == '\r')
                line.pop_back();
            if (line.empty() || line[0] == '#')
                continue;
            std::size_t tab = line.find('\t');
            // Without a tab, substr takes the whole line as the sheet and the image is empty,
            // which the header test or safeRelative then refuses.
            std::string sheet = line.substr(0, tab),
                        image = tab == std::string::npos ? "" : line.substr(tab + 1);
            if (!header) {
                if (sheet != "sheet" || image != "image") {
                    std::fprintf(stderr, "sheetpack: %s: header must be sheet, image\n", listPath.c_str());
                    return 1;
                }
                header = true;
                continue;
            }
            if (!safeRelative(sheet) || !safeRelative(image)) {
                std::fprintf(stderr, "sheetpack: %s:%d: unsafe path\n", listPath.c_str(), number);
                return 1;
            }
            sheets[sheet].push_back((fs::path(root) / image).string());
        }
    }
    // Stops at the first sheet that fails; sheets written before it remain, and the stamp is not
    // touched.
    for (const auto& s : sheets)
        if (int rc = writeSheet((fs::path(root) / s.first).string(), s.second, opt))
            return rc;
    if (!stamp.empty())
        std::ofstream(stamp) << sheets.size() << "\n";
    return 0;
}
