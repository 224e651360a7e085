#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "net/FrameAssembler.h"

class ByteBuffer;

// One connection to the game server with its own network thread. The thread connects, sends
// the queued frames, receives and reassembles frames, answers the server's heartbeat itself and
// queues every other frame for the GL thread. One object serves one connection attempt and the
// link that follows; a failed or lost link is never reused.
//
// Shared with the GL thread under one lock: both queues, the link state, the sequence counter.
// The lock is never held across a select, connect, send, read or join. The descriptor belongs to
// the network thread while it runs and is closed by the destructor after the join.
class NetSocket {
public:
    NetSocket();
    ~NetSocket();
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    // Called on the network thread when the server asks for (HeartServerToClientRequest) or
    // answers (HeartClientToServerResponse) a heartbeat; neither frame reaches the receive
    // queue. Set them before StartSocket.
    std::function<void()> onServerHeartbeat;
    std::function<void()> onHeartbeatAnswer;

    // Starts the network thread, which connects to the dotted IPv4 address and port. From here
    // on requests are queued: they go out once the link is up and are dropped if it never comes.
    // A second call on the same object does nothing. Always returns 1.
    int StartSocket(const std::string& ip, int port);

    // The link counts as up: connecting or connected.
    bool IsConnected() const;
    // The network thread has been started and its connection attempt has not finished.
    bool IsThreadStarting() const;

    // Frames the body with the next sequence number and queues the frame, as one locked step.
    // Returns the sequence number, or 0 when the link is down or the body is too big to frame.
    int QueueRequest(const unsigned char* body, std::size_t len, int32_t msgNumber);
    // Appends an already framed request (owned by the connection from now on); drops and frees
    // it when the link is down. Returns whether it was queued.
    bool AddSendQueue(ByteBuffer* frame);
    // The sequence number of the last frame queued (0 before the first).
    int LastSequence() const;

    bool IsEmptyWithReceiveQueue() const;
    // Takes the oldest received frame out of the queue in one locked step (null when empty);
    // the caller owns it.
    ByteBuffer* PopReceiveFrame();

    // Raises the stop flag; the thread ends after its current step, and the link then counts
    // as down.
    void closeThread();
    // Marks the link down and ends the thread. Safe from either thread.
    void CloseSocket();

    // Frames waiting to be sent, and received frames waiting for dispatch (diagnostics).
    std::size_t PendingSendCount() const;
    std::size_t ReceiveQueueSize() const;

private:
    enum class Link { Idle, Connecting, Connected, Down };

    void WorkThread();
    bool ConnectServer();
    bool SetSocket(int fd);
    void NetLogic();
    void SendData();
    void ReceiveData();
    void Fail(const char* why);  // network thread: link down, queues emptied, thread ends
    int TestingNet(int seconds, int microseconds, int mode) const;
    void ResetDataLocked();

    mutable std::mutex lock_;
    Link link_ = Link::Idle;
    bool started_ = false;
    bool threadStarting_ = false;
    int seqCounter_ = 0;
    std::deque<ByteBuffer*> receiveQueue_;
    std::deque<ByteBuffer*> sendQueue_;

    std::atomic<bool> stop_{false};
    std::thread thread_;

    // Network-thread only.
    std::string ip_;
    int port_ = 0;
    int fd_ = -1;
    ByteBuffer* sending_ = nullptr;
    std::size_t sentLen_ = 0;
    FrameAssembler assembler_;
    std::vector<unsigned char> readBuf_;
    std::vector<unsigned char> frameOut_;
};
