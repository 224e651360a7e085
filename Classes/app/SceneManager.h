#pragma once

#include <functional>
#include <vector>

#include "engine/base/Ref.h"

class GameScene;

// Screen ids of the game. No other id has a screen.
enum SceneId {
    SCENE_MAIN_TOWER = 1,
    SCENE_ONLINE_ANSWER = 2,
    SCENE_LOGIN = 20,
    SCENE_MODEL_SELECT = 21,
    SCENE_REGIST = 23,
    SCENE_CREATE_ROLE = 24,
    SCENE_SMALL_TOLLGATE = 26,
    SCENE_SCHOOL = 27,
    SCENE_ANSWER = 28,
    SCENE_BALANCE = 29,
    SCENE_ZHI_SHI_HUI_GU = 30,
    SCENE_COMMENT = 31,
    SCENE_SERVER_LIST = 32,
    SCENE_ONLINE_FIGHTING = 34,
    SCENE_ONLINE_BALANCE = 35,
    SCENE_ONLINE_FIGHTING_CG1 = 36,
    SCENE_DOWNLOAD = 38,
    SCENE_TOLLGATE = 39,
};

// How a switch treats the current screen: 1 and 2 replace it, 3 pushes it, 4 pops back.
enum SceneChangeMode {
    SCENE_CHANGE_REPLACE = 1,
    SCENE_CHANGE_REPLACE2 = 2,
    SCENE_CHANGE_PUSH = 3,
    SCENE_CHANGE_POP = 4,
};

// Visible transition of a switch run by the root layer.
enum SceneTransition {
    SCENE_TRANSITION_FADE = 2,
    SCENE_TRANSITION_CURTAIN = 4,
};

// Creates screens by id under the root layer, replaces, pushes and pops them, and holds the
// dispatch of received socket messages while a switch is under way. GL thread only.
class SceneManager : public engine::Ref {
public:
    static SceneManager* shareSceneManager();
    static bool isKnownSceneId(int sceneId);

    // The switch every screen asks for: holds dispatch and hands it to the root layer, which
    // runs the transition and ends with changeScene. Refused (with a log line) for an id no
    // screen has, a pop with nothing pushed, or while another switch is under way.
    void changeSceneWithAction(int mode, int transition, int sceneId);
    // The immediate switch; always ends by releasing the dispatch hold.
    void changeScene(int mode, int sceneId);

    // The new screen of that id (autoreleased), or null for an id no screen has.
    GameScene* createLayer(int sceneId);
    // A screen is built for the id (every id while a test's factory stands in).
    bool hasScreen(int sceneId) const;
    GameScene* getCurrentGameScene() const { return currentGameScene; }
    // onGameExit, then removal from the root layer with clean-up; the screen is destroyed at
    // the end of the frame unless something else keeps it.
    void removeCurrentScene();

    void dispatchMessageWait();
    void dispatchMessageNotify();
    // The socket layer's hold flag (a new connection also clears it).
    bool isDispatchHeld() const;

    std::size_t getSceneStackSize() const { return sceneStack.size(); }
    // The id of the screen a pop brings back; -1 with nothing pushed.
    int topStackedSceneId() const;
    // Whether a pushed screen (kept below the current one) has this id.
    bool isSceneIdStacked(int sceneId) const;

    // Makes the screens of known ids with this instead of the screen table (tests); an empty
    // function restores the table.
    using SceneFactory = std::function<GameScene*(int sceneId)>;
    void setSceneFactory(SceneFactory factory) { sceneFactory = std::move(factory); }

    // No screen, nothing pushed, no switch under way, the dispatch released and the screen
    // table in use: the scene switch as it was made (tests, which run many games in one
    // process). The screens removed are destroyed at the end of the frame.
    void reset();

    // Id given to the screen being created, set before its create runs.
    int lastCreatedSceneId = 0;

private:
    friend class GameContext;
    SceneManager() = default;
    ~SceneManager() override;
    void setDispatchHold(bool held);

    GameScene* currentGameScene = nullptr;
    std::vector<GameScene*> sceneStack;  // oldest first, each retained
    SceneFactory sceneFactory;
};
