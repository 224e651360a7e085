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

void GameInfo::reset() {
    serverIp.clear();
    serverPort = 0;
    serverId.clear();
    serverName.clear();
    serverState = 0;
    scaleFactor = 0.f;
    deviceId.clear();
    account.clear();
    password.clear();
    loginState = LOGIN_STATE_NONE;
    bigTollgate = 0;
    smallTollgate = 0;
    singleMode = 0;
    secondTeacher = 0;
    heartbeatPending = 0;
    heartbeatSentAt = static_cast<int64_t>(std::time(nullptr));
    netOnline = 0;
    askedQuestions.clear();
    answeredQuestions.clear();
    fighterName.clear();
    playMode = PLAY_MODE_NONE;
    musicOn = 1;
    soundOn = 1;
    rightCount = 0;
    wrongCount = 0;
    roundScore = 0;
    kickedOut = 0;
    challengeAccepted = 0;
    tutorialPoint = engine::Vec2();
    registerWidgetImages = 1;
    gameStateList->removeAllObjects();
}
