// libFuzzer target: arbitrary bytes taken as a zip archive and unpacked into a staging folder four
// levels below a scratch folder in the working folder. Whatever the bytes, nothing may appear beside the
// staging folder or above it, no entry may take the reserved name, and no more bytes may be written than
// allowed, in all or against the archive's size.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/platform/ZipUnpacker.h"

namespace fs = std::filesystem;

namespace {

struct Scratch {
    fs::path root, nest, stage, archive;
};

// In the working folder, emptied at start: libFuzzer's exit skips clean-up, so the next run does it.
const Scratch& scratch() {
    static const Scratch s = [] {
        Scratch made;
        made.root = fs::current_path() / "zip_fuzz_work";
        made.nest = made.root / "a/b/c/d";
        made.stage = made.nest / "stage";
        made.archive = made.root / "input.zip";
        std::error_code error;
        fs::remove_all(made.root, error);
        fs::create_directories(made.nest);
        return made;
    }();
    return s;
}

std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
    return names;
}

void expect(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "zip fuzzer: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const Scratch& s = scratch();
    std::ofstream(s.archive, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    std::error_code error;
    fs::remove_all(s.stage, error);
    fs::create_directory(s.stage);

    engine::ZipUnpacker::Options options;
    options.maxEntries = 256;
    options.maxTotalBytes = 1 << 20;
    options.reservedNames = {"reserved"};
    const engine::ZipUnpacker::Result result =
        engine::ZipUnpacker::unpack(s.archive.string(), s.stage.string(), options);

    expect(result.bytes <= options.maxTotalBytes, "more bytes written than allowed");
    expect(result.bytes <= size * options.maxRatio, "more bytes written than the ratio allows");
    expect(result.files + result.folders <= options.maxEntries, "more entries than allowed");
    expect(!fs::exists(fs::symlink_status(s.stage / "reserved")), "an entry took the reserved name");
    expect(namesIn(s.root) == std::set<std::string>{"a", "input.zip"}, "written beside the scratch folders");
    expect(namesIn(s.root / "a") == std::set<std::string>{"b"}, "written outside the staging folder");
    expect(namesIn(s.root / "a/b") == std::set<std::string>{"c"}, "written outside the staging folder");
    expect(namesIn(s.root / "a/b/c") == std::set<std::string>{"d"}, "written outside the staging folder");
    expect(namesIn(s.nest) == std::set<std::string>{"stage"}, "written outside the staging folder");
    return 0;
}
