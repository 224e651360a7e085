#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "net/HttpResponseCallBackInterface.h"
#include "net/ResponseCallBackInterface.h"
#include "service/PushTable.h"

class CommSceneLayer;
class KPEventObj;
class TipLayer;

// Base of every screen: its scene id, the two host layers for messages and global popups, the
// handling of the server's pushes, the challenge overlay, the 0.02 s logic tick, a click sound
// on every touch, and the withdrawal of every registration when the screen goes.
class GameScene : public engine::Layer,
                  public ResponseCallBackInterface,
                  public HttpResponseCallBackInterface {
public:
    // Z order of the host layers and overlays inside a screen.
    static constexpr int kPopupHostZOrder = 1001;
    static constexpr int kChallengeOverlayZOrder = 1100;
    static constexpr int kTipLayerZOrder = 2000;
    static constexpr int kPopupHostTag = 0;

    // A bare screen with this id (stands in for screens not built yet); autoreleased, or null.
    static GameScene* create(int sceneId);

    // Stores the id, then runs the base initialisation; screens build themselves after it.
    virtual bool initScene(int sceneId);
    bool init() override;

    int getSceneID() const { return sceneId; }
    void setSceneID(int) {}

    // Called by the scene switch once the screen has been added as the current one / when it is
    // removed or pushed away.
    virtual void onGameEnter() {}
    virtual void onGameExit() {}

    // The consumer of every server push: the pushes every screen handles (ScenePushes), then
    // the screen's own (listenFor). A screen that overrides these calls the base first with
    // every message.
    void responseCallBack(Head* head, IMsgBody* body) override;
    void httpResponseCallBack(int tag, HttpResponseObject* reply) override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    void onFighterAcceptEvent(engine::Ref* event);
    void logicUpdateTimer(float dt);

    TipLayer* getTipLayer() const { return tipLayer; }
    CommSceneLayer* getPopupHostLayer() const { return popupHostLayer; }
    engine::Node* getChallengeOverlay() const { return challengeOverlay; }

protected:
    GameScene() = default;
    ~GameScene() override;

    // A push or reply of this screen's own: registers the screen for Body's number and runs the
    // handler (with the body as a Body&) after the handling every screen shares. The
    // registration goes with the screen. The exclusive flag belongs to the screen, not to one
    // number: a plain registration makes the screen plain for every number, its base's included.
    template <class Body, class Handler>
    void listenFor(Handler handler, bool exclusive = true) {
        listenForOwn(Body::kNumber, exclusive);
        ownPushes.on<Body>(std::move(handler));
    }

    int sceneId = 0;
    engine::Node* challengeOverlay = nullptr;  // a child of this screen while set

private:
    void removeChallengeOverlay();
    void listenForOwn(int number, bool exclusive);

    PushTable ownPushes;

    TipLayer* tipLayer = nullptr;              // a child
    CommSceneLayer* popupHostLayer = nullptr;  // a child
};
