/*
 * Hands out the current GameContext's record, which holds one reference on gameStateList from
 * construction to destruction.
 */
#include "app/GameInfo.h"

#include "app/GameContext.h"

#include "engine/base/RefArray.h"

GameInfo* GameInfo::shareGameInfo() {
    return GameContext::current().gameInfo();
}

GameInfo::GameInfo() {
    gameStateList = engine::RefArray::create();
    gameStateList->retain();
}

GameInfo::~GameInfo() {
    gameStateList->release();
}
