// quizgame: runs the game library on Linux as the phone's activity runs it.
#include <cmath>
#include <cstdio>
#include <string>

#include "HostOptions.h"
#include "HostRunner.h"
#include "app/NativeEntry.h"
#include "app/PublicMethod.h"
#include "engine/render/LabelTTF.h"
#include "service/HttpService.h"

int main(int argc, char** argv) {
    host::HostOptions options;
    std::string error;
    if (!host::parseHostOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "quizgame: %s\n%s", error.c_str(), host::hostUsage());
        return 2;
    }
    if (options.help) {
        std::fputs(host::hostUsage(), stdout);
        return 0;
    }
    if (!options.httpBase.empty())
        HttpService::setBaseUrl(options.httpBase);
    if (options.hasSeed)
        PublicMethod::seedRandom(static_cast<uint32_t>(options.seed));

    host::GameEntry entry;
    entry.init = gameNativeInit;
    entry.fireEvent = gameNativeFireEvent;
    entry.onPause = gameNativeOnPause;
    entry.onResume = gameNativeOnResume;
    host::TextMeasure measure = [](const std::string& text, const std::string& font, int size) {
        return static_cast<int>(
            std::lround(engine::LabelTTF::measureTextWidth(text, font, static_cast<float>(size))));
    };
    return host::runHost(options, entry, measure);
}
