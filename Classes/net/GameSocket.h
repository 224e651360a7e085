#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

class ByteBuffer;
class NetSocket;

// The one owner of the connection to the game server: frames and queues the requests of
// Service, and hands at most one received frame per game-loop frame to the frame sink. The sink
// and the heartbeat answer are installed by the layer above (Service), so that this layer knows
// nothing of who consumes the messages.
class GameSocket {
public:
    // Takes the received frame over.
    using FrameSink = std::function<void(ByteBuffer* frame)>;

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
    // The per-frame dispatch: one received frame at most to the sink, none while the dispatch
    // is held or no sink is installed (frames then wait in arrival order).
    void logic();

    // Where received frames go. GL thread.
    void setFrameSink(FrameSink sink) { frameSink = std::move(sink); }
    // Answers the server's heartbeat request; called on the network thread. Taken over by each
    // connection when it starts, so install it before the first startSocket.
    void setServerHeartbeatAnswer(std::function<void()> answer) { serverHeartbeatAnswer = std::move(answer); }

    // Held while a scene change is under way (SceneManager); a new connection releases it.
    void holdDispatch(bool held) { dispatchHold = held ? 1 : 0; }
    bool isDispatchHeld() const { return dispatchHold == 1; }

    // The current connection, null when there is none.
    NetSocket* getNetSocket() const { return netSocket.load(); }
    // The sequence number of the last frame queued on the current connection.
    int seqCounter() const;
    // The current connection has been started and has not finished its attempt.
    bool isConnecting() const;
    bool isConnected() const;
    // Counts the connections started in the run: a new number is a new link, even where the new
    // connection object took the old one's address. GL thread.
    unsigned long linkSerial() const { return linkNumber; }

private:
    friend class GameContext;
    GameSocket() = default;

    uint8_t dispatchHold = 0;
    unsigned long linkNumber = 0;
    std::atomic<NetSocket*> netSocket{nullptr};
    FrameSink frameSink;
    std::function<void()> serverHeartbeatAnswer;
};
