/*
 * Wraps the shared host so that a small program can show one view of its own. run() reads the
 * switches, seeds the generators and hands the init function to the host's frame loop.
 * runOverBackdrop() builds on it: it takes out its own switch, then has initBackdrop() enter a
 * BackdropScreen, which opens the requested thing a moment later. The director is reset once the
 * loop has ended.
 */
#include "ScreenHost.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "GameMain.h"
#include "GameView.h"
#include "HostOptions.h"
#include "HostRunner.h"
#include "app/DeviceInfo.h"
#include "app/GameScene.h"
#include "app/JNIEvent.h"
#include "app/MainScene.h"
#include "app/NativeEntry.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SystemInfo.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scheduler/GLThreadQueue.h"
#include "gameComponet/resourceManager/ResourceManager.h"
#include "gameComponet/ui/layer/ProgressLayer2.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/UIParser.h"

namespace screenhost {

namespace {

// run() takes init as a plain function pointer, which can carry no data, so runOverBackdrop()
// leaves the program and the kind here for initBackdrop() and the screen.
const BackdropProgram* backdropProgram = nullptr;
std::string shownKind;

// A screen with something on it to cover: the gallery of components.
class BackdropScreen : public GameScene {
public:
    // The screen comes back autoreleased, so the caller must not delete it; when initScene() fails
    // it is deleted here and the result is null.
    static GameScene* create(int sceneId) {
        auto* screen = new BackdropScreen();
        if (!screen->initScene(sceneId)) {
            delete screen;
            return nullptr;
        }
        screen->autorelease();
        return screen;
    }

    bool initScene(int id) override {
        if (!GameScene::initScene(id))
            return false;
        ResourceManager::shareResourceManager()->loadTmpPlistFile(sceneId, "gallery/gallery.plist", true);
        addChild(UIParser::shareUIParser()->parseUIWithFile("gallery/gallery.json", 6));
        scheduleOnce(ENGINE_SCHEDULE(BackdropScreen::open), 0.3f);
        return true;
    }

    void open(float) {
        if (!backdropProgram->open(shownKind, this))
            engine::log("%s: nothing to show for \"%s\"", backdropProgram->program, shownKind.c_str());
    }
};

void initBackdrop(int width, int height) {
    prepareProgram(width, height);
    engine::Director::getInstance()->runWithScene(MainScene::scene());
    SceneManager* manager = SceneManager::shareSceneManager();
    // The factory has to be in place before changeScene(), which needs it to make the backdrop
    // instead of a game screen.
    manager->setSceneFactory([](int id) { return BackdropScreen::create(id); });
    if (backdropProgram->prepare)
        backdropProgram->prepare(shownKind);
    manager->changeScene(SCENE_CHANGE_REPLACE, backdropProgram->sceneId);
}

}  // namespace

void prepareProgram(int width, int height) {
    prepareView(width, height);
    for (const std::string& path : SystemInfo::searchPathsForRoot("hd"))
        engine::FileUtils::getInstance()->addSearchPath(path);
}

int run(int argc, const char* const argv[], const char* program, void (*init)(int, int),
        void (*beforeRelease)()) {
    host::HostOptions options;
    int exitCode = 0;
    if (!host::readCommandLine(argc, argv, program, options, exitCode))
        return exitCode;
    if (options.hasSeed) {
        PublicMethod::seedRandom(static_cast<uint32_t>(options.seed));
        ProgressLayer2::seedTipRandom(static_cast<uint32_t>(options.seed));
    }
    host::GameEntry entry;
    entry.init = init;
    entry.fireEvent = gameNativeFireEvent;
    entry.onPause = gameNativeOnPause;
    entry.onResume = gameNativeOnResume;
    entry.locate = host::locateInGame;
    const int status = host::runHost(options, entry, host::labelTextWidth);
    // This is the last moment at which the director still holds its state; the backdrop programs
    // reset the scene manager here.
    if (beforeRelease)
        beforeRelease();
    engine::Director::getInstance()->reset();
    return status;
}

int runOverBackdrop(int argc, char** argv, const BackdropProgram& program) {
    // Only the address is kept, so the caller's struct must live until run() returns.
    backdropProgram = &program;
    std::vector<const char*> rest;
    for (int i = 0; i < argc; ++i) {
        // A --show as the last argument has no value and is passed on to the host. From "prog
        // --show tip --seed 5" the host sees "prog --seed 5" and shownKind becomes "tip"; if the
        // switch is repeated, the last one counts.
        if (i > 0 && std::strcmp(argv[i], "--show") == 0 && i + 1 < argc) {
            shownKind = argv[++i];
            continue;
        }
        rest.push_back(argv[i]);
    }
    return run(static_cast<int>(rest.size()), rest.data(), program.program, initBackdrop,
               [] { SceneManager::shareSceneManager()->reset(); });
}

}  // namespace screenhost
