// Loading the whole pack's tables into the store, against reading the same files' bytes alone.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/ByteBuffer.h"
#include "data/DateTemplate.h"
#include "data/XueKeTemplate.h"

namespace {

const std::string kDataDir = std::string(QG_BINARY_DIR) + "/hd/data/";

// A file that can't be opened gives an empty vector, not an error.
std::vector<unsigned char> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The table files the start menu loads, subject table first, as the list names them.
std::vector<std::string> packTables() {
    // Names are separated by colons alone, and empty ones are dropped:
    // "A.res::XueKeTemplate.res:B.res" gives XueKeTemplate.res, A.res, B.res. The subject table is
    // put in front by hand and skipped in the list, so it's loaded once.
    const std::vector<unsigned char> list = readWhole(kDataDir + "data_res.txt");
    std::vector<std::string> names{"XueKeTemplate.res"};
    std::string current;
    for (unsigned char c : list) {
        if (c == ':') {
            if (!current.empty() && current != "XueKeTemplate.res")
                names.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(c);
        }
    }
    // The last name has no colon after it to push it, so it's added here.
    if (!current.empty() && current != "XueKeTemplate.res")
        names.push_back(current);
    return names;
}

void BM_ReadPackBytes(benchmark::State& state) {
    const std::vector<std::string> names = packTables();
    size_t bytes = 0;
    // The list is read before timing starts. The byte count runs over all iterations, since the
    // rate is worked out from the total.
    for (auto _ : state) {
        for (const std::string& name : names) {
            std::vector<unsigned char> data = readWhole(kDataDir + name);
            bytes += data.size();
            benchmark::DoNotOptimize(data.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
}
BENCHMARK(BM_ReadPackBytes)->Unit(benchmark::kMillisecond);

void BM_LoadPackIntoStore(benchmark::State& state) {
    const std::vector<std::string> names = packTables();
    size_t bytes = 0;
    size_t rows = 0;
    for (auto _ : state) {
        // Each iteration fills a new store, so rows don't pile up between loads; tearing the store
        // down is part of the measured time.
        DateTemplate store;
        for (const std::string& name : names) {
            std::vector<unsigned char> data = readWhole(kDataDir + name);
            bytes += data.size();
            ByteBuffer buffer(data.data(), static_cast<int>(data.size()), true);
            store.parseDataToIExcelBean(name, &buffer);
            // The bank names go in straight after the subject table, before any other table is
            // parsed, which is why packTables puts that table first.
            if (name == "XueKeTemplate.res") {
                for (XueKeTemplate* subject : store.findAllXueKeTemplate()) {
                    store.questionBankNames.push_back(subject->bankName);
                }
            }
        }
        // Assigned, not added: the counter shows the questions of one load, however many
        // iterations ran.
        rows = store.findAllQuestionTemplate().size();
        benchmark::DoNotOptimize(rows);
    }
    state.SetBytesProcessed(static_cast<int64_t>(bytes));
    state.counters["questions"] = static_cast<double>(rows);
}
BENCHMARK(BM_LoadPackIntoStore)->Unit(benchmark::kMillisecond);

}  // namespace
