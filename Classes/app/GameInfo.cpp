#include "app/GameInfo.h"

#include <ctime>

#if __has_include("engine/base/RefArray.h")
#include "engine/base/RefArray.h"
#define QG_HAVE_REF_ARRAY 1
#endif

GameInfo* GameInfo::shareGameInfo() {
    static GameInfo* instance = new GameInfo();
    return instance;
}

GameInfo::GameInfo() {
    heartbeatSentAt = static_cast<int64_t>(std::time(nullptr));
#ifdef QG_HAVE_REF_ARRAY
    gameStateList = engine::RefArray::create();
    gameStateList->retain();
#endif
}
