// quizgame: runs the game library on Linux as the phone's activity runs it.

#include "HostOptions.h"
#include "HostRunner.h"
#include "app/NativeEntry.h"
#include "app/PublicMethod.h"
#include "gameComponet/ui/layer/ProgressLayer2.h"
#include "service/HttpService.h"

int main(int argc, char** argv) {
    host::HostOptions options;
    int exitCode = 0;
    if (!host::readCommandLine(argc, argv, "quizgame", options, exitCode))
        return exitCode;
    if (!options.httpBase.empty())
        HttpService::setBaseUrl(options.httpBase);
    if (options.hasSeed) {
        PublicMethod::seedRandom(static_cast<uint32_t>(options.seed));
        // The curtain's tips have a generator of their own; the same seed keeps them repeatable.
        ProgressLayer2::seedTipRandom(static_cast<uint32_t>(options.seed));
    }

    host::GameEntry entry;
    entry.init = gameNativeInit;
    entry.fireEvent = gameNativeFireEvent;
    entry.onPause = gameNativeOnPause;
    entry.onResume = gameNativeOnResume;
    return host::runHost(options, entry, host::labelTextWidth);
}
