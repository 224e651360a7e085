#pragma once

#include <atomic>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class RefArray;
}
class MainScene;
class Question;

// Where the player stands on the login road.
enum LoginState {
    LOGIN_STATE_NONE = 0,      // not yet at the login screen
    LOGIN_STATE_AT_LOGIN = 1,  // at the login screen, or after leaving the game
    LOGIN_STATE_SENT = 2,      // login sent
    LOGIN_STATE_IN_GAME = 3,   // logged in
};

enum PlayMode {
    PLAY_MODE_NONE = 0,
    PLAY_MODE_GUEST = 1,  // single-player on the device, no account
    PLAY_MODE_FULL = 2,   // with an account and the game server
};

// One settled question of the last game and the answer it was settled with (-1: the clock ran
// out). A question may come back later in the run, so the answer is kept per entry.
struct AnsweredQuestion {
    Question* question = nullptr;  // owned by the question bank
    int chosenAnswer = 0;
};

// The one global record of the running game, read and written field by field on the GL thread
// (heartbeatPending is also cleared by the network thread, hence atomic).
class GameInfo {
public:
    static GameInfo* shareGameInfo();

    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    // Each field's start value is the one written here; a fresh game is a fresh GameContext.
    MainScene* mainScene = nullptr;
    std::string serverIp;
    int serverPort = 0;
    std::string serverId;
    std::string serverName;
    int serverState = 0;
    float scaleFactor = 0.f;
    std::string deviceId;
    std::string account;
    std::string password;
    int loginState = LOGIN_STATE_NONE;
    int bigTollgate = 0;
    int smallTollgate = 0;
    int singleMode = 0;
    int secondTeacher = 0;  // which teacher figure the last game showed (0 or 1)
    std::atomic<uint8_t> heartbeatPending{0};
    int64_t heartbeatSentAt = static_cast<int64_t>(std::time(nullptr));  // seconds since the epoch
    uint8_t netOnline = 0;
    std::vector<Question*> askedQuestions;     // owned by the question bank
    std::vector<AnsweredQuestion> answeredQuestions;
    std::string fighterName;
    int playMode = PLAY_MODE_NONE;
    uint8_t musicOn = 1;
    uint8_t soundOn = 1;
    int rightCount = 0;
    int wrongCount = 0;
    int roundScore = 0;
    uint8_t kickedOut = 0;
    uint8_t challengeAccepted = 0;
    engine::Vec2 tutorialPoint;
    uint8_t registerWidgetImages = 1;
    uint8_t tablesLoaded = 0;
    // KPEventObj records of pushed game states: state id in type, its value in intValue, at
    // most one per state id. Retained for the whole game.
    engine::RefArray* gameStateList = nullptr;

private:
    friend class GameContext;
    GameInfo();
    ~GameInfo();
};
