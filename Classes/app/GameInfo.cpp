#include "app/GameInfo.h"

#include <ctime>

#include "engine/base/RefArray.h"

GameInfo* GameInfo::shareGameInfo() {
    static GameInfo* instance = new GameInfo();
    return instance;
}

GameInfo::GameInfo() {
    heartbeatSentAt = static_cast<int64_t>(std::time(nullptr));
    gameStateList = engine::RefArray::create();
    gameStateList->retain();
}
