// Runs a fuzz target without libFuzzer, for builds whose compiler has none (the cross build for
// ARM): every file of the given folders whole, every prefix of it (a read cut short), and fixed
// pseudo-random byte changes of it. A crash or an assertion fails the run; the target's own
// checks abort as they do under libFuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
// Optional in a target, as under libFuzzer.
extern "C" __attribute__((weak)) int LLVMFuzzerInitialize(int* argc, char*** argv);

namespace {

// With QG_REPLAY_KEEP=FILE every input is written there before it runs: after a crash, FILE is
// the input that crashed.
const char* s_keep = nullptr;

void runOne(const std::vector<uint8_t>& bytes, size_t size) {
    // A copy of exactly `size` bytes, so that a read past the end lands outside the buffer.
    std::vector<uint8_t> input(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(size));
    if (s_keep) {
        std::ofstream keep(s_keep, std::ios::binary | std::ios::trunc);
        keep.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    LLVMFuzzerTestOneInput(input.empty() ? nullptr : input.data(), input.size());
}

}  // namespace

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    s_keep = std::getenv("QG_REPLAY_KEEP");
    if (LLVMFuzzerInitialize)
        LLVMFuzzerInitialize(&argc, &argv);
    size_t files = 0, runs = 0;
    uint32_t state = 1;
    for (int i = 1; i < argc; ++i) {
        std::vector<fs::path> paths;
        if (fs::is_directory(argv[i])) {
            for (const auto& entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file())
                    paths.push_back(entry.path());
        } else {
            paths.emplace_back(argv[i]);
        }
        std::sort(paths.begin(), paths.end());
        for (const auto& path : paths) {
            std::ifstream in(path, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "replay: cannot read %s\n", path.c_str());
                return 2;
            }
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            ++files;
            runOne(bytes, bytes.size());
            ++runs;
            // Prefixes: all of a small input, about 256 spread over a big one.
            const size_t step = bytes.size() <= 512 ? 1 : bytes.size() / 256;
            for (size_t cut = 0; cut < bytes.size(); cut += step, ++runs)
                runOne(bytes, cut);
            // Byte changes from a fixed generator, so every run replays the same inputs.
            for (int round = 0; round < 64 && !bytes.empty(); ++round, ++runs) {
                std::vector<uint8_t> changed = bytes;
                for (int k = 0; k < 1 + round % 4; ++k) {
                    state = state * 1664525u + 1013904223u;
                    const size_t at = (state >> 8) % changed.size();
                    state = state * 1664525u + 1013904223u;
                    changed[at] = static_cast<uint8_t>(state >> 24);
                }
                runOne(changed, changed.size());
            }
        }
    }
    std::printf("replay: %zu files, %zu runs, no failure\n", files, runs);
    return files ? 0 : 2;
}
