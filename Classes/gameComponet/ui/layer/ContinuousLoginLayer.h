#pragma once

#include "engine/base/RefPtr.h"
#include "engine/render/Sprite.h"
#include "engine/scene/LayerColor.h"
#include "gameComponet/ui/layer/GameUILayer.h"
#include "gameComponet/ui/parse/componet/KPButton.h"
#include "gameComponet/ui/parse/componet/KPImageView.h"
#include "gameComponet/ui/parse/componet/KPScrollView.h"
#include "net/ResponseCallBackInterface.h"

namespace engine {
class Sprite;
}
class KPComponent;

// The seven-day login reward panel, opened by the popup host when the hub is built for a player
// whose reward of the day is not taken: the days before today marked taken, today glowing, and the
// take button. A take is sent once: the button stays disabled until the server answers or the
// wait runs out; the day is marked taken and the gift shown only on the server's grant. The close
// button leaves it at any time.
class ContinuousLoginLayer : public GameUILayer, public ResponseCallBackInterface {
public:
    static constexpr float kReplyTimeout = 5.f;
    static constexpr float kGiftPause = 1.5f;

    static ContinuousLoginLayer* create(int sceneId);
    bool initLayer(int sceneId);

    void onTackClicked(engine::Ref* sender);
    void onCloseClicked(engine::Ref* sender);
    void tackGoodsFinished();
    void responseCallBack(Head* head, IMsgBody* body) override;

    int getToday() const { return today; }
    bool isWaiting() const { return waiting; }
    bool isTaken() const { return taken; }
    engine::Sprite* getGlow() const { return glow.get(); }

private:
    ContinuousLoginLayer() = default;
    ~ContinuousLoginLayer() override;
    const ScreenDeclaration* declaration() const override;
    void markTaken(int day);
    void replyTimedOut(float);
    template <class T>
    T* dayPart(const char* name, int day) const;

    int sceneId = 0;
    int streak = 0;
    int today = 0;
    bool waiting = false;  // a take is out and not answered
    bool taken = false;
    engine::RefPtr<engine::Sprite> glow;
};
