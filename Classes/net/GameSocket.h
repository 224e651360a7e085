#pragma once

#include <atomic>
#include <cstdint>

class ByteBuffer;
class NetSocket;

// The one owner of the connection to the game server: frames and queues the requests of
// Service, and takes at most one received frame per game-loop frame to the message factory.
class GameSocket {
public:
    static GameSocket* shareGameSocket();

    void init();
    // Makes a new connection to GameInfo's serverIp:serverPort the current one (the caller has
    // closed the previous one).
    void startSocket();
    // Stops and joins the current connection's thread, frees it with everything it had queued.
    // Never call it from the network thread.
    void closeSocket();
    // Frames the body and queues it on the current connection; frees the body. Returns the
    // frame's sequence number, or 0 when it was dropped (no link, or too big to frame).
    // Safe from the GL thread and the network thread.
    int sendRequest(ByteBuffer* body, int msgNumber);
    // The per-frame dispatch: one received frame at most, none while dispatchHold is 1.
    void logic();

    // The current connection, null when there is none.
    NetSocket* getNetSocket() const { return netSocket.load(); }
    // The sequence number of the last frame queued on the current connection.
    int seqCounter() const;
    // The current connection has been started and has not finished its attempt.
    bool isConnecting() const;
    bool isConnected() const;

    // Set while a scene change is under way (SceneManager); received frames wait meanwhile.
    uint8_t dispatchHold = 0;

    std::atomic<NetSocket*> netSocket{nullptr};

private:
    GameSocket() = default;
};
