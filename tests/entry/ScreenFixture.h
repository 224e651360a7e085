#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PeerProcess.h"
#include "UITestSupport.h"
#include "app/UserDataManager.h"

class GameScene;
namespace engine {
class RecordingAudioBackend;
}

namespace scenetest {

// A password store in memory.
class MemoryPasswordStore : public UserDataManager::PasswordStore {
public:
    bool store(const std::string& entry, const std::string& secret) override {
        secrets[entry] = secret;
        return true;
    }
    bool read(const std::string& entry, std::string& out) override {
        auto it = secrets.find(entry);
        if (it == secrets.end())
            return false;
        out = it->second;
        return true;
    }
    std::map<std::string, std::string> secrets;
};

// A fresh game on the pack built in the build folder, a writable folder of the test's own, a
// silent audio player, the root layer running, and a Java side that answers the device id with
// "test-device" and records every event it is sent. The screens are the game's own; the servers
// are the stand-in server started by the test.
class ScreenFixture : public uitest::UIFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the stand-in server on a folder of this test's (plus the extra switches) and points
    // the game's HTTP base at it.
    // Starts afresh unless keepStandInData is set (a second run of the same server).
    void startStandIn(const std::vector<std::string>& extra = {});
    bool keepStandInData = false;
    // The lines of the stand-in server's record (one JSON object each).
    std::vector<std::string> standInRecord() const;

    // Runs frames (with short real pauses, so replies of the worker threads arrive) until the
    // condition holds; false after maxFrames.
    bool runUntil(const std::function<bool()>& condition, int maxFrames = 600);
    // A switch straight to the screen of that id, as the scene manager makes it.
    GameScene* show(int sceneId);
    GameScene* current() const;
    int currentId() const;
    // The events of the Java side, "name|type|value".
    std::vector<std::string> javaEvents;
    // The passing messages fired, in order.
    std::vector<std::string> tips;

    std::string writable;
    std::string standInData;
    std::unique_ptr<PeerProcess> standIn;
    int gamePort = 0;
    MemoryPasswordStore passwords;
    engine::RecordingAudioBackend* audio = nullptr;

    // The game's own per-frame update (watchdog, socket dispatch), as the application runs it.
    void startGameUpdate();
    engine::Ref* gameApp = nullptr;
};

}  // namespace scenetest
