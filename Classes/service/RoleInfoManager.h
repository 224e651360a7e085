#pragma once

#include <string>

struct RoleInfo;

// Answers questions about the player's own role from the reply cached under "ROLE_INFO".
// Every call looks the entry up afresh; without a role, ints are 0 and texts empty.
class RoleInfoManager {
public:
    static RoleInfo* getRoleInfo();
    static std::string getRoleId();
    static std::string getRoleName();
    static std::string getChengHao();
    static int getRoleType();
    static int getGold();
    static int getDiamond();
    static int getTili();
    static int getContinuousLoginNumber();
    static int getContinuousLoginState();
    static int getBuyTiliCount();
    static int getAnswerCount();
    static int getAnswerRightCount();
    static int getAnswerScore();
    static int getFreeAnswerCount();
    static int getFreeAnswerRightCount();
    static int getHighestScore();
    static int getHighestWeekScore();
    static int getUpgradeAnswerCount();
    static int getUpgradeAnswerRightCount();
    static int getFightScore();
    static int getAchievementScore();
    static std::string getClassInfo();

    RoleInfoManager() = delete;
};
