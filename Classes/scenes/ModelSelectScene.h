#pragma once

#include <string>

#include "app/GameScene.h"

namespace GameEvents {
struct DeviceId;
}  // namespace GameEvents

class UILayer;

// The start menu, scene 21: guest play on the device or the full game through the login
// screen. Building it applies the saved music and sound settings, asks for the device id,
// fetches the HTTP configuration and shows the question-bank version; the first build of a run
// also loads every data table.
class ModelSelectScene : public GameScene {
public:
    static ModelSelectScene* create(int sceneId);
    bool initScene(int sceneId) override;

    // Loads "data/" + fileName through the search paths into the shared table store; a file
    // that cannot be read is skipped.
    static void loadFile(const std::string& fileName);
    // Loads the subject table, then every file "data/data_res.txt" lists; once per run.
    static void loadData();
    // Applies the saved music and sound settings to the player and GameInfo; the sound setting
    // is stored again ("soundVoiceSave").
    static void applySoundSettings();

    void onGuestPlayClicked(engine::Ref* sender);
    void onFullClicked(engine::Ref* sender);
    void onDviceIdCallBack(const GameEvents::DeviceId& answer);
    void devTimer(float dt);
    void httpResponseCallBack(int tag, HttpResponseObject* reply) override;

protected:
    ModelSelectScene() = default;
    const ScreenDeclaration* declaration() const override;

private:
    bool leaving = false;
};
