#pragma once

#include <vector>

#include "gameComponet/ui/layer/ranking/RankingRows.h"
#include "net/messages/RoleItemMessages.h"

// The two lists of the free-mode ranking, built from the kept "CacheInfoQueryResponse" reply when
// they are made: their entries are copies, so a later reply that replaces the kept one leaves a
// shown list as it is.
class FreeRankingListBase : public RankingRows {
public:
    const std::vector<NodeRoleInfo>& getEntries() const { return entries; }
    void onSendtili(engine::Ref* sender);

protected:
    bool initList(int sceneId, bool friends);
    int entryCount() const override { return static_cast<int>(entries.size()); }
    void buildRow(int index) override;

    bool friendsList = false;
    std::vector<NodeRoleInfo> entries;
};

// The whole server's list, in the server's order; rows of non-friends carry an add button.
class WorldRankingScroll : public FreeRankingListBase {
public:
    static WorldRankingScroll* create(int sceneId);

private:
    WorldRankingScroll() = default;
};

// The friends' list, sorted here by score; rows of others carry a give-stamina button.
class FreeRankingScroll : public FreeRankingListBase {
public:
    static FreeRankingScroll* create(int sceneId);
    // Highest score first, by the game's exchange order (equal scores keep that order's result).
    static void sortByScore(std::vector<NodeRoleInfo>& entries);

private:
    FreeRankingScroll() = default;
};
