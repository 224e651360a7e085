// quiz_host: quizgame whose first screen is a screen of the single-player quiz, for screenshot and
// play-through tests. The environment names it:
//   QG_QUIZ_SCENE  the screen id (28 the question screen, 29 the result, ...); "hub" for the hub
//                  with the mode chooser open
//   QG_QUIZ_MODE   1 challenge, 2 free;  QG_QUIZ_BIG, QG_QUIZ_SMALL  the tollgate
//   QG_QUIZ_GUEST  1 (default) guest play
//   QG_QUIZ_ITEMS  bag counts for guest play, "35:2,37:1,36:1"
//   QG_QUIZ_COUNTS a finished game's counts for the result screen, "right:wrong:score"
//   QG_QUIZ_BANK   question ids, "id1,id2": the bank holds only these (the tollgate must ask
//                  their grade)
#include <algorithm>
#include <cstdlib>
#include <string>

#include "BagPush.h"
#include "GameMain.h"
#include "app/GameInfo.h"
#include "app/GameScene.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "data/DateTemplate.h"
#include "data/QuestionTemplate.h"
#include "net/messages/RoleItemMessages.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/QuestionManager.h"
#include "scenes/SingleLayer.h"
#include "service/Service.h"

namespace {

int envInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0' ? std::atoi(value) : fallback;
}

std::string envText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void fillBag(const std::string& counts) {
    if (counts.empty())
        return;
    std::vector<std::pair<std::string, int>> bag;
    for (const std::string& entry : PublicMethod::splite(counts, ',')) {
        const std::vector<std::string> parts = PublicMethod::splite(entry, ':');
        if (parts.size() == 2)
            bag.emplace_back(parts[0], std::atoi(parts[1].c_str()));
    }
    pushBag(bag);
}

void narrowBank(const std::string& ids) {
    if (ids.empty())
        return;
    const std::vector<std::string> wanted = PublicMethod::splite(ids, ',');
    std::vector<QuestionTemplate*> rows;
    for (QuestionTemplate* row : DateTemplate::shareDateTemplate()->findAllQuestionTemplate())
        if (std::find(wanted.begin(), wanted.end(), row->id) != wanted.end())
            rows.push_back(row);
    QuestionManager::shareQuestionManager()->initFrom(rows);
}

void start() {
    ModelSelectScene::loadData();
    narrowBank(envText("QG_QUIZ_BANK"));
    GameInfo* info = GameInfo::shareGameInfo();
    info->playMode = envInt("QG_QUIZ_GUEST", 1) == 1 ? PLAY_MODE_GUEST : PLAY_MODE_FULL;
    UserDataManager::shareUserDataManager()->seedGuestPlay();
    fillBag(envText("QG_QUIZ_ITEMS"));
    info->singleMode = envInt("QG_QUIZ_MODE", 1);
    info->bigTollgate = envInt("QG_QUIZ_BIG", 1);
    info->smallTollgate = envInt("QG_QUIZ_SMALL", 1);
    const std::vector<std::string> counts = PublicMethod::splite(envText("QG_QUIZ_COUNTS"), ':');
    if (counts.size() == 3) {
        info->rightCount = std::atoi(counts[0].c_str());
        info->wrongCount = std::atoi(counts[1].c_str());
        info->roundScore = std::atoi(counts[2].c_str());
    }
    const std::string scene = envText("QG_QUIZ_SCENE");
    if (scene == "hub") {
        // The hub's single-player building opens the mode chooser over the hub.
        SceneManager* scenes = SceneManager::shareSceneManager();
        scenes->changeScene(SCENE_CHANGE_REPLACE, SCENE_MAIN_TOWER);
        if (GameScene* hub = scenes->getCurrentGameScene())
            if (SingleLayer* chooser = SingleLayer::create(SCENE_MAIN_TOWER))
                hub->addChild(chooser, 1001);
        return;
    }
    SceneManager::shareSceneManager()->changeScene(SCENE_CHANGE_REPLACE, scene.empty() ? SCENE_ANSWER : std::atoi(scene.c_str()));
}

}  // namespace

int main(int argc, char** argv) {
    return host::runGame(argc, argv, "quiz_host", start);
}
