#pragma once

#include <vector>

#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"

class KPButton;
class KPScrollView;
class UILayer;

// The knowledge review (scene 30): the questions of the last game in a list, each numbered and
// marked when it was answered wrong, and the selected one's text with its explanation. Pushed
// over the result screen, which it pops back to.
class ZhiShiHuiGuScene : public GameScene {
public:
    static ZhiShiHuiGuScene* create(int sceneId);
    bool initScene(int sceneId) override;
    ~ZhiShiHuiGuScene() override;

    // Rebuilds both views with the item at `selected` chosen (an index outside the list chooses
    // nothing and leaves the content empty).
    void resetUI(const std::vector<AnsweredQuestion>& questions, int selected);

    void onSelected(engine::Ref* button);
    void onScrollMoved(engine::Ref* sender);
    void onScrollEnd(engine::Ref* sender);
    void onResetTimer(float dt);
    void onReturn(engine::Ref* sender);
    void onReturnClicked(engine::Ref* sender);
    void onSureClicked(engine::Ref* sender);

    UILayer* getReviewLayer() const { return getUILayer(); }
    KPButton* getSelectedButton() const { return selectedButton; }
    int getSelectedIndex() const { return selectedIndex; }

protected:
    ZhiShiHuiGuScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    KPScrollView* questionList = nullptr;
    KPScrollView* contentView = nullptr;
    engine::RefPtr<engine::RefArray> builtNodes = engine::RefArray::create();
    int scrolling = 0;
    int selectedIndex = 0;
    KPButton* selectedButton = nullptr;
};
