#include "net/GameSocket.h"

#include "app/GameContext.h"

#include "app/ByteBuffer.h"
#include "app/GameInfo.h"
#include "engine/base/Log.h"
#include "net/NetSocket.h"

GameSocket* GameSocket::shareGameSocket() {
    return GameContext::current().gameSocket();
}

void GameSocket::init() {
    dispatchHold = 0;
}

void GameSocket::startSocket() {
    // A new link replaces the old one, which is stopped, joined and freed first: overwriting it
    // left its thread running and its socket unfreed.
    closeSocket();
    GameInfo* info = GameInfo::shareGameInfo();
    auto* s = new NetSocket();
    s->onServerHeartbeat = serverHeartbeatAnswer;
    s->onHeartbeatAnswer = [] { GameInfo::shareGameInfo()->heartbeatPending = 0; };
    engine::log("start scoket ip:%s,port:%d", info->serverIp.c_str(), info->serverPort);
    netSocket.store(s);
    ++linkNumber;
    s->StartSocket(info->serverIp, info->serverPort);
    init();
}

void GameSocket::closeSocket() {
    engine::log("GameSocket::closeSocket.....");
    NetSocket* s = netSocket.load();
    if (s == nullptr)
        return;
    // Stop first so the thread ends, then join and free; only then forget the pointer, which
    // the network thread may still read while it winds down.
    s->closeThread();
    delete s;
    netSocket.store(nullptr);
}

int GameSocket::sendRequest(ByteBuffer* body, int msgNumber) {
    NetSocket* s = netSocket.load();
    if (s == nullptr || !s->IsConnected()) {
        delete body;
        return 0;
    }
    engine::log("*****send request:%d", msgNumber);
    const int seq = s->QueueRequest(body->getBuffer(), static_cast<std::size_t>(body->length), msgNumber);
    delete body;
    return seq;
}

void GameSocket::logic() {
    NetSocket* s = netSocket.load();
    if (s == nullptr || !s->IsConnected() || dispatchHold == 1 || !frameSink)
        return;
    ByteBuffer* f = s->PopReceiveFrame();
    if (f == nullptr)
        return;
    engine::log("response dispatchMsg");
    frameSink(f);
}

int GameSocket::seqCounter() const {
    NetSocket* s = netSocket.load();
    return s ? s->LastSequence() : 0;
}

bool GameSocket::isConnecting() const {
    NetSocket* s = netSocket.load();
    return s != nullptr && s->IsThreadStarting();
}

bool GameSocket::isConnected() const {
    NetSocket* s = netSocket.load();
    return s != nullptr && s->IsConnected();
}
