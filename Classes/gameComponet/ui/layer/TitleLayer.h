#pragma once

#include <string>
#include <vector>

#include "app/GameEvents.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/ResponseCallBackInterface.h"

class KPComponent;
class KPImageView;
class KPScrollView;
struct Title;

// Every title of the title table with its icon, name and attribute. Owned titles (the server's
// list) have a use button; the title in use has the in-use board. A use sends the change at once;
// the row shows the new title as pending until the server's role push confirms it.
class TitleLayer : public GameUILayer, public ResponseCallBackInterface {
public:
    static constexpr const char* kCacheKey = "GetTitlesResponse";

    // Created by the hub's display with the hub's scene id.
    static TitleLayer* create(int sceneId);
    bool initLayer(int sceneId);
    void resetUI();

    void responseCallBack(Head* head, IMsgBody* body) override;
    void onCloseButtonClicked(engine::Ref* sender);
    void onscrollMove(engine::Ref* sender);
    void onPressed(engine::Ref* sender);
    void onTitleClicked(engine::Ref* sender);
    void onItemClicked(engine::Ref* sender);
    void onRoleInfoFlush(const GameEvents::RoleInfoFlush& event);

    const engine::RefArray* getRows() const { return rows.get(); }
    KPComponent* getInUseButton() const { return inUseButton; }
    KPImageView* getInUseBackground() const { return inUseBackground; }
    // The title asked for and not yet confirmed by the server ("" when none).
    const std::string& getPendingTitle() const { return pendingTitle; }

private:
    TitleLayer() = default;
    ~TitleLayer() override;
    const ScreenDeclaration* declaration() const override;
    bool owns(const std::string& titleId) const;
    // Marks row i (1-based) as the one in use, the board and the disabled button.
    void markInUse(int i);

    int sceneId = 0;
    std::vector<Title*> titles;  // the cached reply's records
    KPScrollView* scroll = nullptr;
    engine::RefPtr<engine::RefArray> rows;
    engine::RefPtr<KPComponent> inUseButton;
    engine::RefPtr<KPImageView> inUseBackground;
    std::string pendingTitle;
    bool scrolling = false;
};

// A title's name, attribute and two descriptions.
class TitleDetailsLayer : public GameUILayer {
public:
    static TitleDetailsLayer* create(int sceneId, const std::string& titleId);
    bool initLayer(int sceneId, const std::string& titleId);
    void onCloseButtonClicked(engine::Ref* sender);

private:
    TitleDetailsLayer() : GameUILayer(touchprio::kOverlay) {}
    const ScreenDeclaration* declaration() const override;
    std::string titleId;
};
