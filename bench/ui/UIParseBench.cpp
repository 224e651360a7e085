// Building a layer from the pack's largest UI description file (its text already cached, its sheets
// loaded), against rapidjson parsing the same text alone.
#include <benchmark/benchmark.h>

#include <rapidjson/document.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "UiCheck.h"
#include "app/DeviceInfo.h"
#include "app/SystemInfo.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"

namespace fs = std::filesystem;

namespace {

const std::string kPack = std::string(QG_BINARY_DIR) + "/hd";

struct Largest {
    std::string file;  // below 960_640/
    std::string text;
};

// The largest description file, with its screen's sheets loaded as the screen loads them.
const Largest& largest() {
    static const Largest found = [] {
        Largest best;
        std::uintmax_t size = 0;
        const fs::path root = fs::path(kPack) / "960_640";
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            if (entry.is_regular_file() && entry.path().extension() == ".json" && entry.file_size() > size) {
                size = entry.file_size();
                best.file = fs::relative(entry.path(), root).generic_string();
            }
        }
        std::ifstream in(root / best.file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        best.text = text.str();

        for (const std::string& path : SystemInfo::searchPathsForRoot(kPack))
            engine::FileUtils::getInstance()->addSearchPath(path);
        engine::GLView* view = engine::GLView::getInstance();
        view->setFrameSize(960, 640);
        engine::Director::getInstance()->setOpenGLView(view);
        DeviceInfo::shareDeviceInfo()->initDevice();
        std::vector<uicheck::Screen> screens;
        std::vector<uicheck::Problem> problems;
        uicheck::readManifest(std::string(QG_SOURCE_DIR) + "/resources/ui/uicheck.tsv", screens, problems);
        for (const uicheck::Screen& screen : screens)
            if (screen.file == best.file)
                for (const std::string& sheet : screen.sheets)
                    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet);
        // The parser's log lines are debug lines, off by default; here they would only measure stderr.
        std::freopen("/dev/null", "w", stderr);
        UIParser::shareUIParser()->parseJsonFile(best.file);  // into the text cache
        return best;
    }();
    return found;
}

void BM_ParseDescriptionIntoLayer(benchmark::State& state) {
    const Largest& file = largest();
    size_t components = 0;
    for (auto _ : state) {
        UILayer* layer = UIParser::shareUIParser()->parseUIWithFile(file.file, 6);
        components += layer->getChildrenCount();
        benchmark::DoNotOptimize(layer);
        engine::AutoreleasePool::getInstance()->clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.text.size()));
    state.SetLabel(file.file);
    benchmark::DoNotOptimize(components);
}
BENCHMARK(BM_ParseDescriptionIntoLayer)->Unit(benchmark::kMicrosecond);

// The same with the layer's first frame walked on the null back end: labels draw their text when it
// is first used, so this is the cost of a window until it shows.
void BM_ParseDescriptionIntoLayerAndDrawOnce(benchmark::State& state) {
    const Largest& file = largest();
    auto renderer = engine::Renderer::createNull();
    for (auto _ : state) {
        UILayer* layer = UIParser::shareUIParser()->parseUIWithFile(file.file, 6);
        renderer->beginFrame(960, 640);
        layer->visit(renderer.get(), engine::AffineTransform::IDENTITY);
        renderer->endFrame();
        benchmark::DoNotOptimize(layer);
        engine::AutoreleasePool::getInstance()->clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.text.size()));
    state.SetLabel(file.file);
}
BENCHMARK(BM_ParseDescriptionIntoLayerAndDrawOnce)->Unit(benchmark::kMicrosecond);

void BM_RapidjsonParseAlone(benchmark::State& state) {
    const Largest& file = largest();
    for (auto _ : state) {
        rapidjson::Document doc;
        doc.Parse(file.text.c_str(), file.text.size());
        benchmark::DoNotOptimize(doc.IsObject());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.text.size()));
    state.SetLabel(file.file);
}
BENCHMARK(BM_RapidjsonParseAlone)->Unit(benchmark::kMicrosecond);

}  // namespace
