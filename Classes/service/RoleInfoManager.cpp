/*
 * Reads single values of the player's role out of the reply that Service keeps parked. Each getter
 * passes a pointer to member to field, which asks getRoleInfo for the current role and copies that
 * member out. Nothing is stored here, so the values appear once the reply is parked and go when
 * its key is removed.
 */
#include "service/RoleInfoManager.h"

#include "net/messages/RoleItemMessages.h"
#include "service/Service.h"

// A free key gives null and dynamic_cast turns a body of another class into null too, so one test
// covers both. The role still belongs to the parked body: don't delete it or keep the pointer.
RoleInfo* RoleInfoManager::getRoleInfo() {
    auto* notify = dynamic_cast<RoleInfoNotify*>(Service::shareService()->findResponseInStack("ROLE_INFO"));
    return notify ? notify->roleInfo.get() : nullptr;
}

namespace {
// T follows from the member: &RoleInfo::gold makes it int, so T() is 0. Callers therefore can't
// tell a missing role from a real 0.
template <class T>
T field(T RoleInfo::*member) {
    RoleInfo* r = RoleInfoManager::getRoleInfo();
    return r ? r->*member : T();
}
}  // namespace

std::string RoleInfoManager::getRoleId() {
    return field(&RoleInfo::roleId);
}
std::string RoleInfoManager::getRoleName() {
    return field(&RoleInfo::roleName);
}
std::string RoleInfoManager::getChengHao() {
    return field(&RoleInfo::chengHao);
}
int RoleInfoManager::getRoleType() {
    return field(&RoleInfo::roleType);
}
int RoleInfoManager::getGold() {
    return field(&RoleInfo::gold);
}
int RoleInfoManager::getDiamond() {
    return field(&RoleInfo::diamond);
}
int RoleInfoManager::getTili() {
    return field(&RoleInfo::tili);
}
int RoleInfoManager::getContinuousLoginNumber() {
    return field(&RoleInfo::continuousLoginNumber);
}
int RoleInfoManager::getContinuousLoginState() {
    return field(&RoleInfo::continuousLoginState);
}
int RoleInfoManager::getBuyTiliCount() {
    return field(&RoleInfo::buyTiliCount);
}
int RoleInfoManager::getAnswerCount() {
    return field(&RoleInfo::answerCount);
}
int RoleInfoManager::getAnswerRightCount() {
    return field(&RoleInfo::answerRightCount);
}
int RoleInfoManager::getAnswerScore() {
    return field(&RoleInfo::answerScore);
}
int RoleInfoManager::getFreeAnswerCount() {
    return field(&RoleInfo::freeAnswerCount);
}
int RoleInfoManager::getFreeAnswerRightCount() {
    return field(&RoleInfo::freeAnswerRightCount);
}
int RoleInfoManager::getHighestScore() {
    return field(&RoleInfo::highestScore);
}
int RoleInfoManager::getHighestWeekScore() {
    return field(&RoleInfo::highestWeekScore);
}
int RoleInfoManager::getUpgradeAnswerCount() {
    return field(&RoleInfo::upgradeAnswerCount);
}
int RoleInfoManager::getUpgradeAnswerRightCount() {
    return field(&RoleInfo::upgradeAnswerRightCount);
}
int RoleInfoManager::getFightScore() {
    return field(&RoleInfo::fightScore);
}
int RoleInfoManager::getAchievementScore() {
    return field(&RoleInfo::achievementScore);
}
std::string RoleInfoManager::getClassInfo() {
    return field(&RoleInfo::classInfo);
}
