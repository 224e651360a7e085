#include "GameMain.h"

#include "HostOptions.h"
#include "HostRunner.h"
#include "app/NamedTargets.h"
#include "app/NativeEntry.h"
#include "app/PublicMethod.h"
#include "engine/platform/HeapSettings.h"
#include "gameComponet/ui/layer/ProgressLayer2.h"
#include "net/GameSocket.h"
#include "service/HttpService.h"

namespace host {

Located locateInGame(const std::string& name) {
    const NamedTarget target = findNamedTarget(name);
    Located located;
    located.kind = target.kind == NamedTarget::kComponent ? Located::Kind::Component
                   : target.kind == NamedTarget::kScreen  ? Located::Kind::Screen
                                                          : Located::Kind::None;
    located.x = target.centre.x;
    located.y = target.centre.y;
    located.why = target.why;
    return located;
}

int runGame(int argc, char** argv, const char* program, const std::function<void()>& afterInit) {
    engine::settleHeapForLargeBlocks();
    HostOptions options;
    int exitCode = 0;
    if (!readCommandLine(argc, argv, program, options, exitCode))
        return exitCode;
    if (!options.httpBase.empty())
        HttpService::setBaseUrl(options.httpBase);
    if (!options.gameServerIp.empty())
        HttpService::setGameServerOverride(options.gameServerIp, options.gameServerPort);
    if (options.hasSeed) {
        PublicMethod::seedRandom(static_cast<uint32_t>(options.seed));
        // The curtain's tips have a generator of their own; the same seed keeps them repeatable.
        ProgressLayer2::seedTipRandom(static_cast<uint32_t>(options.seed));
    }

    GameEntry entry;
    entry.init = [afterInit](int width, int height) {
        gameNativeInit(width, height);
        if (afterInit)
            afterInit();
    };
    entry.fireEvent = gameNativeFireEvent;
    entry.onPause = gameNativeOnPause;
    entry.onResume = gameNativeOnResume;
    entry.locate = locateInGame;
    entry.requiresPack = true;
    const int status = runHost(options, entry, labelTextWidth);
    // The game socket's thread is stopped and joined before the process ends: a thread still
    // running through exit took the leak check down with it.
    GameSocket::shareGameSocket()->closeSocket();
    return status;
}

}  // namespace host
