#pragma once

#include <memory>
#include <string>

#include "app/ScreenDeclaration.h"
#include "app/ZOrder.h"
#include "engine/scene/Layer.h"
#include "gameComponet/ui/parse/UIFind.h"
#include "net/HttpResponseCallBackInterface.h"
#include "net/ResponseCallBackInterface.h"
#include "service/PushTable.h"

namespace GameEvents {
struct FighterAccept;
}  // namespace GameEvents

class CommSceneLayer;
class KPEventObj;
class KeyboardLift;
class ScreenParts;
class TextFieldGroup;
class TipLayer;
class UILayer;

// Base of every screen: its scene id, the two host layers for messages and global popups, the
// handling of the server's pushes, the challenge overlay, the 0.02 s logic tick, a click sound
// on every touch, and the withdrawal of every registration when the screen goes. A screen states
// what it is made of in its declaration(), which the base builds at set-up and undoes at tear-down.
class GameScene : public engine::Layer,
                  public ResponseCallBackInterface,
                  public HttpResponseCallBackInterface {
public:
    // Z order of the host layers and overlays inside a screen.
    static constexpr int kPopupHostZOrder = zorder::kPopupHost;
    static constexpr int kChallengeOverlayZOrder = zorder::kChallengeOverlay;
    static constexpr int kTipLayerZOrder = zorder::kTipLayer;
    static constexpr int kPopupHostTag = 0;

    // A bare screen with this id (stands in for screens not built yet); autoreleased, or null.
    static GameScene* create(int sceneId);
    // The one way a screen's create() ends: the new screen initialised with the id and
    // autoreleased, or deleted and null when its set-up failed.
    template <class T>
    static T* created(T* scene, int sceneId) {
        return engine::autoreleasedIfInitialised(scene, scene->initScene(sceneId));
    }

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

    void onFighterAcceptEvent(const GameEvents::FighterAccept& accept);
    void logicUpdateTimer(float dt);

    // The layout of the declared description file; null for a screen that declares none.
    UILayer* getUILayer() const;
    // The declared layout's component of that name and kind: a missing or wrongly typed one fails
    // loudly (see UIFind.h) and answers null.
    template <class T>
    T* find(const std::string& name) const {
        return uifind::required<T>(getUILayer(), name, layoutName());
    }
    // The same, null without complaint.
    template <class T>
    T* findOptional(const std::string& name) const {
        return uifind::optional<T>(getUILayer(), name);
    }

    // The text fields of the screen (their keyboard lift is the declared one).
    TextFieldGroup& textFields();
    KeyboardLift* getKeyboardLift() const;
    // Where the declared background and layout stand (the sliding container, or the screen).
    engine::Node* getContent() const;

    TipLayer* getTipLayer() const { return tipLayer; }
    CommSceneLayer* getPopupHostLayer() const { return popupHostLayer; }
    engine::Node* getChallengeOverlay() const { return challengeOverlay; }

protected:
    GameScene();
    ~GameScene() override;

    // What the screen is made of; null: nothing beyond the base (the default).
    virtual const ScreenDeclaration* declaration() const { return nullptr; }
    // The set-up of a screen that shows no message and handles no push (the teacher's report):
    // the layer and its declaration only, called by its initScene instead of GameScene::initScene.
    bool initDeclaredOnly(int sceneId);
    // A declaration row: the screen's member handles pushes or replies of Body.
    template <class Body, class Self>
    static ScreenPush push(void (Self::*handler)(Body&)) {
        return ScreenPush{[handler](GameScene& scene) {
            Self* self = static_cast<Self*>(&scene);
            scene.listenFor<Body>([self, handler](Body& body) { (self->*handler)(body); });
        }};
    }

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
    bool overlayShown = false;                 // an overlay was put up since the screen last entered

private:
    void buildDeclaration();
    std::string layoutName() const;
    void removeChallengeOverlay();
    void listenForOwn(int number, bool exclusive);

    PushTable ownPushes;
    std::unique_ptr<ScreenParts> parts;

    TipLayer* tipLayer = nullptr;              // a child
    CommSceneLayer* popupHostLayer = nullptr;  // a child
};
