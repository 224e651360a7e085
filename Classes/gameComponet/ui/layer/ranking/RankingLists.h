#pragma once

#include <string>
#include <vector>

#include "gameComponet/ui/layer/ranking/RankingOrder.h"
#include "gameComponet/ui/layer/ranking/RankingRows.h"

// The six lists of the ranking window, one per ranking kind: the world rankings of the duel,
// achievement and answer scores show the rows the server sent (read from the kept reply at every
// tick), and the same three among the player's friends are computed from the friend list and the
// player's own role.
class RankingWorldList : public RankingRows {
public:
    // The kept reply's key of a world kind (1 to 3), "" for any other.
    static const char* cacheKey(int kind);

protected:
    bool initList(int sceneId, int kind, const std::string& caption);
    int entryCount() const override;
    void buildRow(int index) override;

private:
    int kind = 0;
    std::string caption;  // the score's caption; "" keeps the layout's
};

class RankingFriendList : public RankingRows {
public:
    const std::vector<FriendInfo>& getEntries() const { return entries; }

protected:
    bool initList(int sceneId, rankorder::Score score, const std::string& caption);
    int entryCount() const override { return static_cast<int>(entries.size()); }
    void buildRow(int index) override;

private:
    rankorder::Score score = rankorder::Score::kFight;
    std::string caption;
    std::vector<FriendInfo> entries;  // copies, the player's own record among them
};

#define QG_RANKING_LIST(Class, Base, ...)                                                         \
    class Class : public Base {                                                                   \
    public:                                                                                       \
        static Class* create(int sceneId) {                                                       \
            auto* list = new Class();                                                             \
            return engine::autoreleasedIfInitialised(list, list->init() && list->initList(sceneId, __VA_ARGS__)); \
        }                                                                                         \
                                                                                                  \
    private:                                                                                      \
        Class() = default;                                                                        \
    };

QG_RANKING_LIST(FightSrc, RankingWorldList, 1, "")
QG_RANKING_LIST(AchievementSrc, RankingWorldList, 2, "成就积分：")
QG_RANKING_LIST(AnswerSrc, RankingWorldList, 3, "答题积分：")
QG_RANKING_LIST(FightFriendSrc, RankingFriendList, rankorder::Score::kFight, "")
QG_RANKING_LIST(AchievementFriendSrc, RankingFriendList, rankorder::Score::kAchievement, "成就积分：")
QG_RANKING_LIST(AnswerFriendSrc, RankingFriendList, rankorder::Score::kAnswer, "答题积分：")

#undef QG_RANKING_LIST
