// Choosing the questions of 1,000 challenge games from the whole bank (grade test, exclusion of
// every question asked so far in the run, recycling), against a plain shuffle of the same ids
// for each game.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/ByteBuffer.h"
#include "app/PublicMethod.h"
#include "data/DateTemplate.h"
#include "data/SingleAnswerTemplate.h"
#include "data/XueKeTemplate.h"
#include "scenes/Question.h"
#include "scenes/QuestionManager.h"

namespace {

const std::string kDataDir = std::string(QG_BINARY_DIR) + "/hd/data/";
constexpr int kGames = 1000;

std::vector<unsigned char> readWhole(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes are declared before the buffer over them, so they outlive it while the store parses.
void parse(DateTemplate& store, const std::string& name) {
    std::vector<unsigned char> data = readWhole(kDataDir + name);
    ByteBuffer buffer(data.data(), static_cast<int>(data.size()), true);
    store.parseDataToIExcelBean(name, &buffer);
}

// The pack's subjects, question banks and tollgates, loaded once.
struct Pack {
    // The order matters: the subject rows name the bank files to parse, and the question bank is
    // filled only once all of those are in the store.
    Pack() {
        parse(store, "XueKeTemplate.res");
        for (XueKeTemplate* subject : store.findAllXueKeTemplate()) {
            store.questionBankNames.push_back(subject->bankName);
            parse(store, subject->bankName + ".res");
        }
        parse(store, "SingleAnswerTemplate.res");
        bank.initFrom(store.findAllQuestionTemplate());
        tollgates = store.findAllSingleAnswerTemplate();
        for (int i = 0; i < bank.getQuestionCount(); ++i) ids.push_back(bank.questionAt(i)->id);
    }
    // Declared first and so destroyed last: the tollgate pointers below come from this store.
    DateTemplate store;
    QuestionManager bank;
    std::vector<SingleAnswerTemplate*> tollgates;
    std::vector<std::string> ids;
};

// Built on the first call and then shared by both benchmarks, which fetch it before their timed
// loops, so loading isn't measured.
Pack& pack() {
    static Pack p;
    return p;
}

void BM_SelectQuestionsOf1000Games(benchmark::State& state) {
    Pack& p = pack();
    PublicMethod::seedRandom(7);
    std::size_t asked = 0;
    for (auto _ : state) {
        // Starts empty in each iteration but is kept across its 1,000 games, so later games search
        // with a longer list of used questions.
        std::vector<Question*> used;
        for (int game = 0; game < kGames; ++game) {
            // Games go round the tollgate rows: with 30 rows, game 30 takes row 0 again. At least
            // one row is needed for the remainder.
            const SingleAnswerTemplate* row = p.tollgates[game % p.tollgates.size()];
            for (int n = 0; n < row->questionCount; ++n) {
                // Searched anew for every single question, because the pick before it has just
                // joined the used list.
                std::vector<Question*> candidates = p.bank.findQuestionsByType(-1, row->questionLevel, used);
                // A question with no candidate is skipped and not counted, and randomIndex never
                // gets a size of 0.
                if (candidates.empty())
                    continue;
                used.push_back(candidates[PublicMethod::randomIndex(static_cast<int>(candidates.size()))]);
                ++asked;
            }
        }
        benchmark::DoNotOptimize(used.data());
    }
    state.counters["bank"] = static_cast<double>(p.bank.getQuestionCount());
    // Items are questions actually picked, as in the shuffle below, so the two rates can be
    // compared.
    state.SetItemsProcessed(static_cast<int64_t>(asked));
}
BENCHMARK(BM_SelectQuestionsOf1000Games)->Unit(benchmark::kMillisecond);

void BM_ShuffleIdsOf1000Games(benchmark::State& state) {
    Pack& p = pack();
    PublicMethod::seedRandom(7);
    std::size_t asked = 0;
    for (auto _ : state) {
        std::vector<std::string> taken;
        for (int game = 0; game < kGames; ++game) {
            const SingleAnswerTemplate* row = p.tollgates[game % p.tollgates.size()];
            // Each game shuffles its own copy of the full id list, so an id can come up again in a
            // later game; nothing is excluded here.
            std::vector<std::string> ids = p.ids;
            std::shuffle(ids.begin(), ids.end(), PublicMethod::randomEngine());
            // Stops at the shorter of the two: a row asking 10 questions of a bank of 6 takes 6.
            for (int n = 0; n < row->questionCount && n < static_cast<int>(ids.size()); ++n) {
                taken.push_back(ids[n]);
                ++asked;
            }
        }
        benchmark::DoNotOptimize(taken.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(asked));
}
BENCHMARK(BM_ShuffleIdsOf1000Games)->Unit(benchmark::kMillisecond);

}  // namespace
