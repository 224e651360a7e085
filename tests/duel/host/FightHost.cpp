// duel_fight_host: quizgame whose first screen is the duel screen over a cached accepted challenge of
// ten text (or picture) questions from the bank, for screenshot tests. The environment names what lies on it:
//   QG_DUEL_ITEMS   bag counts, "35:2,67:1,68:12"
//   QG_DUEL_PICTURES  "1": the questions are picture questions
//   QG_DUEL_EFFECT  "ice" (the rival's snowball landed), "ink" (the rival's cuttlefish landed),
//                   "ink_half" (the ink with its left half wiped off)
#include <cstdlib>
#include <string>

#include "BagPush.h"
#include "GameMain.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/UserDataManager.h"
#include "engine/scene/Director.h"
#include "gameComponet/sprite/EraserSprite.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "scenes/ModelSelectScene.h"
#include "scenes/OnLineFightingScene.h"
#include "scenes/Question.h"
#include "scenes/QuestionManager.h"
#include "service/Service.h"

namespace {

std::string envText(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

void fillBag(const std::string& counts) {
    std::vector<std::pair<std::string, int>> bag;
    for (const std::string& entry : PublicMethod::splite(counts, ',')) {
        const std::vector<std::string> parts = PublicMethod::splite(entry, ':');
        if (parts.size() == 2)
            bag.emplace_back(parts[0], std::atoi(parts[1].c_str()));
    }
    pushBag(bag);
}

void cacheChallenge(bool pictures) {
    auto* notify = new GameMultiAnswerNotify();
    notify->rivalName = "小明";
    notify->rivalRoleId = "r2";
    notify->rivalRoleType = 2;
    const QuestionManager* bank = QuestionManager::shareQuestionManager();
    for (int i = 0; i < bank->getQuestionCount() && notify->questions.size() < 10; ++i) {
        const Question* q = bank->questionAt(i);
        if (q == nullptr || (q->kind == Question::kPictureKind) != pictures || q->answer(4).empty())
            continue;
        auto* q2 = new Question2();
        q2->questionId = q->id;
        q2->answerOrder = {3, 1, 4, 2};
        notify->questions.push_back(q2);
    }
    Service::shareService()->removeResponseFromStack("GameMultiAnswerNotify");
    Service::shareService()->pushResponseToStack("GameMultiAnswerNotify", notify);
}

void start() {
    ModelSelectScene::loadData();
    GameInfo* info = GameInfo::shareGameInfo();
    info->playMode = PLAY_MODE_GUEST;
    UserDataManager::shareUserDataManager()->seedGuestPlay();
    fillBag(envText("QG_DUEL_ITEMS"));
    cacheChallenge(envText("QG_DUEL_PICTURES") == "1");
    SceneManager* scenes = SceneManager::shareSceneManager();
    scenes->changeScene(SCENE_CHANGE_REPLACE, SCENE_ONLINE_FIGHTING);
    auto* duel = dynamic_cast<OnLineFightingScene*>(scenes->getCurrentGameScene());
    if (duel == nullptr)
        return;
    const std::string effect = envText("QG_DUEL_EFFECT");
    if (effect == "ice")
        duel->landSnowball();
    if (effect == "ink" || effect == "ink_half") {
        duel->landInk();
        EraserSprite* ink = duel->getInk();
        if (ink != nullptr && effect == "ink_half") {
            const engine::Size size = ink->getContentSize();
            for (float y = 0.f; y <= size.height; y += 40.f)
                for (float x = 0.f; x <= size.width / 2.f; x += 40.f) ink->eraseByBlend(engine::Vec2(x, y));
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    return host::runGame(argc, argv, "duel_fight_host", start);
}
