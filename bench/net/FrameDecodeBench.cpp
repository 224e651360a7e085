// Decoding a received stream of 100,000 mixed frames (reassembly by the length field, header,
// body of the numbered class) against two baselines in the same run: a plain copy of the same
// bytes, and the reassembly of the same frames alone, so that decoding over reassembly is what the
// bodies cost. Measured at the default log level: the per-frame header line is a debug line.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "app/ByteBuffer.h"
#include "net/Frame.h"
#include "net/FrameAssembler.h"
#include "net/Head.h"
#include "net/MessageFactory.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"

namespace {

constexpr int kFrames = 100000;

// Frames the body under its class's number.
template <class Body>
void append(std::vector<unsigned char>& stream, Body& body, int seq) {
    ByteBuffer b;
    ByteBuffer* p = &b;
    body.write(&p);
    std::unique_ptr<ByteBuffer> f(
        frame::build(b.getBuffer(), static_cast<std::size_t>(b.length), seq, Body::kNumber));
    stream.insert(stream.end(), f->getBuffer(), f->getBuffer() + f->length);
}

const std::vector<unsigned char>& mixedStream() {
    static std::vector<unsigned char> stream = [] {
        std::vector<unsigned char> s;
        RoleInfoNotify role;
        role.roleInfo.reset(new RoleInfo());
        role.roleInfo->roleName = "测试玩家";
        role.roleInfo->classInfo = "1,10,7;4,20,5";
        ItemsInfoNotify bag;
        for (int k = 0; k < 12; ++k) {
            auto* i = new ItemInfo();
            i->templateId = std::to_string(30 + k);
            i->count = k;
            bag.items.push_back(i);
        }
        GuanKaInfoNotify progress;
        for (int k = 0; k < 10; ++k) progress.guanKas.push_back(new GuanKa());
        ErrorNotify error;
        error.text = "服务器维护中";
        GameStateNotify state;
        GameUpgradeFinishResponse result;
        for (int k = 0; k < kFrames; ++k) {
            switch (k % 6) {
                case 0:
                    append(s, role, k);
                    break;
                case 1:
                    append(s, bag, k);
                    break;
                case 2:
                    append(s, progress, k);
                    break;
                case 3:
                    append(s, error, k);
                    break;
                case 4:
                    append(s, state, k);
                    break;
                default:
                    append(s, result, k);
                    break;
            }
        }
        return s;
    }();
    return stream;
}

void BM_PlainCopy(benchmark::State& state) {
    const auto& stream = mixedStream();
    std::vector<unsigned char> copy(stream.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), stream.data(), stream.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_PlainCopy)->Unit(benchmark::kMillisecond);

// Feeds the stream to a fresh assembler in the reads it asks for, as the network thread does;
// each completed frame goes to onFrame. The count of frames that onFrame accepted.
template <class OnFrame>
int reassemble(const std::vector<unsigned char>& stream, std::vector<unsigned char>& frameBytes,
               OnFrame onFrame) {
    FrameAssembler assembler;
    std::size_t pos = 0;
    int accepted = 0;
    while (pos < stream.size()) {
        const std::size_t n = std::min(assembler.nextReadLen(), stream.size() - pos);
        const auto r = assembler.step(stream.data() + pos, n, frameBytes);
        pos += n;
        if (r == FrameAssembler::Result::Frame)
            accepted += onFrame(frameBytes);
    }
    return accepted;
}

void BM_ReassembleFrames(benchmark::State& state) {
    const auto& stream = mixedStream();
    std::vector<unsigned char> frameBytes;
    for (auto _ : state) {
        const int frames = reassemble(stream, frameBytes, [](std::vector<unsigned char>& bytes) {
            benchmark::DoNotOptimize(bytes.data());
            return 1;
        });
        if (frames != kFrames)
            state.SkipWithError("not every frame reassembled");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_ReassembleFrames)->Unit(benchmark::kMillisecond);

void BM_DecodeFrames(benchmark::State& state) {
    const auto& stream = mixedStream();
    std::vector<unsigned char> frameBytes;
    for (auto _ : state) {
        const int decoded = reassemble(stream, frameBytes, [](std::vector<unsigned char>& bytes) {
            ByteBuffer frame(bytes.data(), static_cast<int>(bytes.size()), true);
            Head* head = nullptr;
            IMsgBody* body = nullptr;
            MessageFactory::decode(&frame, head, body);
            const int ok = body != nullptr;
            delete head;
            delete body;
            return ok;
        });
        if (decoded != kFrames)
            state.SkipWithError("not every frame decoded");
    }
    state.SetItemsProcessed(state.iterations() * kFrames);  // frames per second
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(stream.size()));
}
BENCHMARK(BM_DecodeFrames)->Unit(benchmark::kMillisecond);

}  // namespace
