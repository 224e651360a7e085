// transition_demo: the game started as the phone starts it, with the download screen standing in
// for the real one (its bar fills by itself) and bare screens for the others, driven through the
// switches players see: download screen -> start screen behind the curtain (with a small preload),
// start screen -> hub behind the curtain (the hub's 21-picture preload), then a push and a pop with
// the white fade. Every frame logs "demo: frame N ..." so tests can match screenshots to states.
#include <algorithm>
#include <csignal>
#include <string>

#include "ScreenHost.h"
#include "app/GameScene.h"
#include "app/MainScene.h"
#include "app/NativeEntry.h"
#include "app/SceneManager.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/ProgressLayer.h"
#include "scenes/ModelSelectScene.h"

namespace {

// The download screen as the start-up shows it while a package comes in.
class DemoDownloadScreen : public GameScene {
public:
    static DemoDownloadScreen* create(int sceneId) {
        auto* screen = new DemoDownloadScreen();
        if (!screen->initScene(sceneId)) {
            delete screen;
            return nullptr;
        }
        screen->progress = ProgressLayer::create(ProgressLayer::kDownloadKind);
        screen->addChild(screen->progress);
        screen->progress->setBarVisible(true);
        screen->progress->setPercent(0);
        screen->autorelease();
        return screen;
    }
    void advance() {
        if (percent < 100) {
            percent = std::min(100, percent + 2);
            progress->setPercent(percent);
        } else if (++held == 12) {
            // The start screen gets a small preload of its own, so its curtain shows the bar.
            ResourceManager::shareResourceManager()->pushScenePreLoadPlist(SCENE_MODEL_SELECT, "gallery/gallery.plist");
            ResourceManager::shareResourceManager()->pushScenePreLoadPlist(SCENE_MODEL_SELECT, "progress.plist");
            SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                                     SCENE_MODEL_SELECT);
        }
    }

private:
    ProgressLayer* progress = nullptr;
    int percent = 0;
    int held = 0;
};

class Conductor : public engine::Ref {
public:
    void step(float) {
        SceneManager* manager = SceneManager::shareSceneManager();
        MainScene* root = MainScene::shareMainScene();
        GameScene* current = manager->getCurrentGameScene();
        const int id = current ? current->getSceneID() : -1;
        engine::log("demo: frame %ld scene %d switching %d state %d loaded %d/%d curtain %d white %d", frame, id,
                    root->isSwitching() ? 1 : 0, root->getTransitionState(), root->getLoadedCount(),
                    root->getTotalCount(), root->getCurtain() ? 1 : 0, root->getWhiteLayer() ? 1 : 0);
        ++frame;
        // The loads run on a worker, so how many frames the switches take depends on the machine:
        // the run ends itself a little after the last one instead of at a fixed frame.
        if (done && ++afterDone == 10)
            std::raise(SIGTERM);
        if (auto* download = dynamic_cast<DemoDownloadScreen*>(current)) {
            download->advance();
            return;
        }
        if (root->isSwitching() || !current) {
            idle = 0;
            return;
        }
        if (++idle < 20)
            return;
        idle = 0;
        if (id == SCENE_MODEL_SELECT) {
            manager->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN, SCENE_MAIN_TOWER);
        } else if (id == SCENE_MAIN_TOWER && !pushed) {
            pushed = true;
            manager->changeSceneWithAction(SCENE_CHANGE_PUSH, SCENE_TRANSITION_FADE, SCENE_ZHI_SHI_HUI_GU);
        } else if (id == SCENE_ZHI_SHI_HUI_GU) {
            manager->changeSceneWithAction(SCENE_CHANGE_POP, SCENE_TRANSITION_FADE, 0);
        } else if (!done) {
            done = true;
            engine::log("demo: all switches done");
        }
    }

private:
    long frame = 0;
    int idle = 0;
    bool pushed = false;
    bool done = false;
    int afterDone = 0;
};

Conductor* g_conductor = nullptr;

void initDemo(int width, int height) {
    SceneManager::shareSceneManager()->setSceneFactory([](int id) -> GameScene* {
        if (id == SCENE_DOWNLOAD)
            return DemoDownloadScreen::create(id);
        return GameScene::create(id);
    });
    gameNativeInit(width, height);
    ModelSelectScene::loadFile("TipsTemplate.res");
    g_conductor = new Conductor();
    engine::Director::getInstance()->getScheduler()->schedule(ENGINE_SCHEDULE(Conductor::step), g_conductor, 0.f,
                                                              false);
}

}  // namespace

int main(int argc, char** argv) {
    return screenhost::run(argc, argv, "transition_demo", initDemo, [] {
        if (g_conductor)
            g_conductor->release();
        g_conductor = nullptr;
    });
}
