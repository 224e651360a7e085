#pragma once

// The connection watchdog: once per game-loop frame it opens a connection when there is none
// (at most three attempts in a row), announces a lost link, asks the server to take the game
// up again after a link lost while playing, sends the heartbeat every 15 s of frame time and
// drops a link whose heartbeat has gone unanswered for more than 30 s (monotonic clock).
class ConnectManager {
public:
    static ConnectManager* shareConnectManager();

    void init();
    void check(float dt);

    bool reconnectPending = false;
    int connectAttempts = 0;
    float heartbeatTimer = 0.f;

    static constexpr float kHeartbeatInterval = 15.f;
    static constexpr int kHeartbeatTimeout = 30;
    static constexpr int kMaxAttempts = 3;

private:
    friend class GameContext;
    ConnectManager() = default;
};
