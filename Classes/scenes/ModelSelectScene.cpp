/*
 * Prepares a run of the game and offers the choice between guest and full play. initScene applies
 * the saved sound settings, loads the data tables, and only then builds what depends on them, the
 * question manager and the version text. The device id and the HTTP configuration are requested
 * here but arrive later through callbacks, which store them in shared objects that other screens
 * can read. Either button sets the play mode and starts the scene change, and the leaving flag
 * lets only the first tap through.
 */
#include "scenes/ModelSelectScene.h"

#include <vector>

#include "app/ByteBuffer.h"
#include "app/DeviceInfo.h"
#include "app/FileManager.h"
#include "app/GameEvents.h"
#include "app/GameInfo.h"
#include "app/PublicMethod.h"
#include "app/SceneManager.h"
#include "app/SoundManager.h"
#include "app/UserDataManager.h"
#include "data/DateTemplate.h"
#include "data/XueKeTemplate.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "gameComponet/ui/parse/UILayer.h"
#include "gameComponet/ui/parse/VisibleRect.h"
#include "gameComponet/ui/parse/componet/KPLabelColor.h"
#include "scenes/DownLoadScene.h"
#include "scenes/QuestionManager.h"
#include "service/HttpConfigInfo.h"
#include "service/HttpResponseObject.h"
#include "service/HttpService.h"
#include "service/Service.h"

namespace {
const char* const kSubjectTable = "XueKeTemplate.res";
const char* const kVersionTable = "VersionTemplate.res";
const char* const kMusic = "mus_00001.mp3";
}  // namespace

void ModelSelectScene::loadFile(const std::string& fileName) {
    // An empty entry in the file list would otherwise ask for the bare path "data/".
    if (fileName.empty())
        return;
    bool ok = false;
    std::vector<unsigned char> bytes = engine::FileUtils::getInstance()->getFileData("data/" + fileName, &ok);
    if (!ok || bytes.empty())
        return;
    ByteBuffer buffer(bytes.data(), static_cast<int>(bytes.size()), true);
    DateTemplate::shareDateTemplate()->parseDataToIExcelBean(fileName, &buffer);
}

void ModelSelectScene::loadData() {
    GameInfo* info = GameInfo::shareGameInfo();
    // Returning to this menu must not load again: besides the wasted time, the loop below would
    // append every bank name a second time.
    if (info->tablesLoaded)
        return;

    DateTemplate* store = DateTemplate::shareDateTemplate();
    // Loaded ahead of the list because the bank names are collected from its rows.
    loadFile(kSubjectTable);
    for (XueKeTemplate* subject : store->findAllXueKeTemplate()) {
        store->questionBankNames.push_back(subject->bankName);
    }

    const std::string list = FileManager::readFile("data/data_res.txt");
    const std::vector<std::string> entries = FileManager::splite(list, ':');
    const int total = static_cast<int>(entries.size());
    for (int i = 0; i < total; ++i) {
        engine::log("load data %d/%d:%s", i + 1, total, entries[i].c_str());
        // Already loaded above, so its entry in the list is passed over.
        if (entries[i] == kSubjectTable)
            continue;
        // The version table is read once per run, by the download screen.
        if (entries[i] == kVersionTable && store->findVersionTemplateById("1"))
            continue;
        loadFile(entries[i]);
    }
    // Set even when some files were skipped, so a table that could not be read is not tried again
    // in this run.
    info->tablesLoaded = true;
}

void ModelSelectScene::applySoundSettings() {
    GameInfo* info = GameInfo::shareGameInfo();
    SoundManager* sound = SoundManager::shareSoundManager();
    UserDataManager* save = UserDataManager::shareUserDataManager();
    // The saved volume serves only as a switch: any positive value, say 35, gives 100, and zero or
    // less gives 0.
    if (save->getUserData()->musicVolume > 0) {
        engine::log("----musicVoice>0------");
        sound->setBackgroundMusicVolume(100);
        info->musicOn = 1;
    } else {
        engine::log("----musicVoice<=0------");
        sound->setBackgroundMusicVolume(0);
        info->musicOn = 0;
    }
    // The saved setting, not the player's volume of the moment: a fresh process starts at full
    // volume, which would switch the sound back on at every start.
    const bool soundOn = save->getString("soundVoiceSave").empty() || save->getInt("soundVoiceSave") > 0;
    sound->setEffectsVolume(soundOn ? 100 : 0);
    save->saveSoundVoice();
    info->soundOn = soundOn ? 1 : 0;
}

const ScreenDeclaration* ModelSelectScene::declaration() const {
    // Static, so the pointer returned below stays valid after the call and later calls reuse the
    // same declaration.
    static const ScreenDeclaration declared = [] {
        ScreenDeclaration d;
        d.layout = "login/modelselect.json";
        d.touchPriority = touchprio::kFrontLayout;
        d.background = "login/login_bg.png";
        d.handlers = {released("experience", &ModelSelectScene::onGuestPlayClicked),
                      released("full", &ModelSelectScene::onFullClicked)};
        return d;
    }();
    return &declared;
}

ModelSelectScene* ModelSelectScene::create(int sceneId) { return created(new ModelSelectScene(), sceneId); }

// The order carries dependencies: the listener comes before the device id request, the tables
// before the question manager, and the response registration before the configuration request.
bool ModelSelectScene::initScene(int id) {
    if (!GameScene::initScene(id))
        return false;
    applySoundSettings();

    // The answer comes back through the bridge, which hands it to the GL thread's queue; the
    // handler only ever runs there.
    GameEvents::listen<&ModelSelectScene::onDviceIdCallBack>(this);
    // Asks for the device id once, shortly after the scene is built, when the listener above is
    // already in place.
    scheduleOnce(ENGINE_SCHEDULE(ModelSelectScene::devTimer), 0.02f);

    // Must come before the question manager is first used below.
    loadData();
    // Built from the question rows on first use, so after the tables.
    QuestionManager::shareQuestionManager();

    KPLabelColor* version = KPLabelColor::create(0.f, 0.5f, 170);
    const engine::Vec2 corner = VisibleRect::subRightTop();
    version->setPosition(engine::Vec2(700 + corner.x, 580 + corner.y));
    version->appendLabel2("题库版本:V" + DownLoadScene::questionVersion(), 20, "Helvetica-Bold",
                          engine::Color3B(255, 255, 255));
    addChild(version, zorder::kVersionText);

    // Registered before the request goes out, so that the reply has a receiver whenever it comes.
    Service::shareService()->regiseterHttpResponse(HttpService::TAG_CONFIG, this);
    HttpService::sendGetConfig();
    SoundManager::shareSoundManager()->playSceneBgMusic(sceneId, kMusic, true);
    return true;
}

void ModelSelectScene::devTimer(float) { DeviceInfo::shareDeviceInfo()->getDeviceId(); }

void ModelSelectScene::onDviceIdCallBack(const GameEvents::DeviceId& answer) {
    engine::log("device id:%s", answer.deviceId.c_str());
    GameInfo::shareGameInfo()->deviceId = answer.deviceId;
}

// Once either button has been accepted, leaving stays true for the life of this scene. A second
// tap during the curtain transition therefore cannot start another change or switch the mode.
void ModelSelectScene::onGuestPlayClicked(engine::Ref*) {
    if (leaving)
        return;
    leaving = true;
    // Set before the scene change, so the next scene finds the right mode from its first step.
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_GUEST;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_MAIN_TOWER);
}

void ModelSelectScene::onFullClicked(engine::Ref*) {
    if (leaving)
        return;
    leaving = true;
    GameInfo::shareGameInfo()->playMode = PLAY_MODE_FULL;
    SceneManager::shareSceneManager()->changeSceneWithAction(SCENE_CHANGE_REPLACE2, SCENE_TRANSITION_CURTAIN,
                                                             SCENE_LOGIN);
}

// The base class sees every reply first. After that, a null reply, another tag or an object of
// another type is ignored, and the stored URLs keep their earlier values.
void ModelSelectScene::httpResponseCallBack(int tag, HttpResponseObject* reply) {
    GameScene::httpResponseCallBack(tag, reply);
    if (!reply || tag != HttpService::TAG_CONFIG)
        return;
    auto* config = dynamic_cast<ConfigHttpResponse*>(reply);
    if (!config)
        return;
    engine::log("配置信息应答");
    HttpConfigInfo::shareHttpConfigInfo()->registHttpUrl = config->registHttpUrl;
    HttpConfigInfo::shareHttpConfigInfo()->roleInfoHttpUrl = config->roleInfoHttpUrl;
}
