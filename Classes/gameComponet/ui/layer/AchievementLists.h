#pragma once

#include <string>
#include <vector>

#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/ResponseCallBackInterface.h"

class KPScrollView;
struct Achievement;

// The tab pages of the achievements window. Each asks the server for the player's achievement
// states when it opens, keeps the reply under "GetAchievementsResponse" while it lives and opens
// an achievement's details for a tapped row.
class AchievementPage : public GameUILayer, public ResponseCallBackInterface {
public:
    static constexpr const char* kCacheKey = "GetAchievementsResponse";

    void responseCallBack(Head* head, IMsgBody* body) override;
    virtual void resetUI() = 0;

    void onscrollMove(engine::Ref* sender);
    void onPressed(engine::Ref* sender);
    void onItemClicked(engine::Ref* sender);

    const engine::RefArray* getRows() const { return rows.get(); }

protected:
    AchievementPage() : GameUILayer(touchprio::kWindowModal) {}
    ~AchievementPage() override;
    // Builds the layout, then asks for the states under a busy overlay.
    bool openPage(int sceneId, const char* scrollName, bool summary);
    // Removes the old rows; the scroll view's template row, hidden, or null.
    KPComponent* clearRows();
    KPComponent* addRow(KPComponent* templateRow, int index, const std::string& buttonName,
                        const std::string& achievementId);

    int sceneId = 0;
    engine::RefPtr<KPScrollView> scroll;
    engine::RefPtr<engine::RefArray> rows;
    std::vector<Achievement*> achievements;  // the cached reply's records
    bool scrolling = false;
};

// Every achievement of one page of the table (0 comprehensive, 1 answering) with its progress.
class PublicAchievementLayer : public AchievementPage {
public:
    static PublicAchievementLayer* create(int sceneId, int page);
    void resetUI() override;
    int getPage() const { return page; }

private:
    PublicAchievementLayer() = default;
    const ScreenDeclaration* declaration() const override;
    int page = 0;
};

// The share reached of all achievements and the last four reached ones, newest at the top.
class SumUpLayer : public AchievementPage {
public:
    static SumUpLayer* create(int sceneId);
    void resetUI() override;

private:
    SumUpLayer() = default;
    const ScreenDeclaration* declaration() const override;
};
