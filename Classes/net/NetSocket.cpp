/*
 * Runs one TCP link on its own thread. StartSocket launches WorkThread, which connects and then
 * repeats NetLogic: each pass sends at most one chunk of the oldest queued frame, then takes in at
 * most one received frame. Callers share the two queues, the link state and the counter with it
 * under lock_, while the descriptor, the partial send and the assembler belong to the network
 * thread until the destructor has joined it. Raising stop_ ends the loop. Errors on that thread
 * end in Fail, which closes the descriptor, marks the link down and empties both queues.
 */
#include "net/NetSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "app/ByteBuffer.h"
#include "engine/base/Log.h"
#include "net/Frame.h"
#include "net/messages/SessionMessages.h"

namespace {
constexpr int kSocketBufferSize = 32768;
constexpr int kConnectWaitSeconds = 5;
}  // namespace

NetSocket::NetSocket() : readBuf_(FrameAssembler::kReadChunk) {}

NetSocket::~NetSocket() {
    engine::log("NetSocket::StopSocket.....");
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    // Still open when the loop ended through stop_ rather than Fail. Closing has to wait for the
    // join, as the thread polls and reads this descriptor.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    std::lock_guard<std::mutex> g(lock_);
    ResetDataLocked();
}

int NetSocket::StartSocket(const std::string& ip, int port) {
    std::lock_guard<std::mutex> g(lock_);
    if (started_)
        return 1;
    // Written before the thread exists, so ConnectServer can read both without the lock.
    ip_ = ip;
    port_ = port;
    stop_ = false;
    // Connecting already counts as up, so a request made right after the start is queued.
    link_ = Link::Connecting;
    // Set before the thread is created; set afterwards, it could overwrite the false that
    // WorkThread stores when the attempt ends.
    threadStarting_ = true;
    started_ = true;
    thread_ = std::thread(&NetSocket::WorkThread, this);
    return 1;
}

bool NetSocket::IsConnected() const {
    std::lock_guard<std::mutex> g(lock_);
    return link_ == Link::Connecting || link_ == Link::Connected;
}

bool NetSocket::IsThreadStarting() const {
    std::lock_guard<std::mutex> g(lock_);
    return threadStarting_;
}

int NetSocket::QueueRequest(const unsigned char* body, std::size_t len, int32_t msgNumber) {
    if (len > frame::kMaxBodySize) {
        engine::logWarning("request %d refused: body of %zu bytes does not fit a frame", msgNumber, len);
        return 0;
    }
    std::lock_guard<std::mutex> g(lock_);
    if (link_ != Link::Connecting && link_ != Link::Connected)
        return 0;
    // Numbering and queueing share one lock, so frames from this method go out in sequence order.
    // The first number is 1, which leaves 0 free to mean refused.
    const int seq = ++seqCounter_;
    ByteBuffer* f = frame::build(body, len, seq, msgNumber);
    sendQueue_.push_back(f);
    return seq;
}

bool NetSocket::AddSendQueue(ByteBuffer* f) {
    std::lock_guard<std::mutex> g(lock_);
    if (link_ != Link::Connecting && link_ != Link::Connected) {
        delete f;
        return false;
    }
    sendQueue_.push_back(f);
    return true;
}

int NetSocket::LastSequence() const {
    std::lock_guard<std::mutex> g(lock_);
    // Moves only in QueueRequest; AddSendQueue leaves the counter alone.
    return seqCounter_;
}

bool NetSocket::IsEmptyWithReceiveQueue() const {
    std::lock_guard<std::mutex> g(lock_);
    return receiveQueue_.empty();
}

ByteBuffer* NetSocket::PopReceiveFrame() {
    // Testing and taking under one lock spares the caller a separate emptiness check, whose answer
    // may be out of date once its lock is released.
    std::lock_guard<std::mutex> g(lock_);
    if (receiveQueue_.empty())
        return nullptr;
    ByteBuffer* f = receiveQueue_.front();
    receiveQueue_.pop_front();
    return f;
}

std::size_t NetSocket::PendingSendCount() const {
    std::lock_guard<std::mutex> g(lock_);
    return sendQueue_.size();
}

std::size_t NetSocket::ReceiveQueueSize() const {
    std::lock_guard<std::mutex> g(lock_);
    return receiveQueue_.size();
}

void NetSocket::closeThread() {
    stop_ = true;
}

void NetSocket::CloseSocket() {
    engine::log("NetSocket::CloseSocket.....");
    std::lock_guard<std::mutex> g(lock_);
    if (link_ != Link::Idle)
        link_ = Link::Down;
    stop_ = true;
}

// The caller holds lock_ and is either the network thread or the destructor after the join,
// because the send progress and the assembler are used elsewhere without the lock.
void NetSocket::ResetDataLocked() {
    for (ByteBuffer* b : receiveQueue_) delete b;
    receiveQueue_.clear();
    // The frame being sent is the head of the send queue; it goes with the queue.
    for (ByteBuffer* b : sendQueue_) delete b;
    sendQueue_.clear();
    sending_ = nullptr;
    sentLen_ = 0;
    assembler_.reset();
}

// Call it without holding lock_, which it takes itself and which is not recursive. A null reason
// logs nothing.
void NetSocket::Fail(const char* why) {
    if (why)
        engine::logWarning("%s", why);
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    std::lock_guard<std::mutex> g(lock_);
    link_ = Link::Down;
    stop_ = true;
    ResetDataLocked();
}

void NetSocket::WorkThread() {
    if (!stop_) {
        engine::log("WorkThread ConnectServer.");
        const bool ok = ConnectServer();
        std::lock_guard<std::mutex> g(lock_);
        // CloseSocket may have marked the link down while the connect was running, so a late
        // success must not turn it back to Connected.
        if (ok && !stop_ && link_ == Link::Connecting)
            link_ = Link::Connected;
        threadStarting_ = false;
    } else {
        std::lock_guard<std::mutex> g(lock_);
        threadStarting_ = false;
    }
    while (!stop_) NetLogic();
    // A thread that has ended serves no link, whatever stopped it (closeThread included): the
    // link counts as down, so later requests are dropped instead of queued for nobody.
    std::lock_guard<std::mutex> g(lock_);
    link_ = Link::Down;
}

bool NetSocket::SetSocket(int fd) {
    const int one = 1;
    const int size = kSocketBufferSize;
    // Turns off Nagle's algorithm, so a small frame is not held back to be merged with later data.
    if (setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one) != 0) {
        engine::logWarning("change to NoDelay error");
        return false;
    }
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0) {
        engine::logWarning("change recv buffer error");
        return false;
    }
    if (setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0) {
        engine::logWarning("change send buffer error");
        return false;
    }
    return true;
}

bool NetSocket::ConnectServer() {
    engine::log("ConnectServer enter..");
    // Every early exit goes through here, so a half-made socket is closed and the link marked down
    // before WorkThread sees false.
    auto fail = [this](const char* why) {
        if (why)
            engine::logWarning("%s", why);
        engine::logWarning("start socket error");
        Fail(nullptr);
        engine::log("ConnectServer leave..");
        return false;
    };

    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    // The range check comes before the cast to 16 bits, which would turn port 65537 into port 1.
    if (port_ <= 0 || port_ > 65535 || inet_pton(AF_INET, ip_.c_str(), &addr.sin_addr) != 1)
        return fail("bad server address");
    addr.sin_port = htons(static_cast<uint16_t>(port_));

    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0)
        return fail("init socket failed");
    if (!SetSocket(fd_))
        return fail("SetSocket() error");
    // Non-blocking before connect, so that connect returns at once and the wait below can watch
    // stop_. Later sends and reads rely on it too.
    const int flags = fcntl(fd_, F_GETFL, 0);
    if (flags < 0 || fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0)
        return fail("SetSocket() error");

    const int rc = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    engine::log("connect result~~~~~~~~~~~~~~~~~:%d", rc);
    if (rc != 0) {
        // An interrupted connect carries on in the background, so EINTR is waited out like
        // EINPROGRESS.
        if (errno != EINPROGRESS && errno != EINTR)
            return fail(nullptr);
        // Wait for writability in short slices so that closing the connection is not held up
        // by the whole connect wait.
        int ready = 0;
        // Five seconds in slices of 100 ms: about 50 polls at most, with stop_ looked at between
        // them.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kConnectWaitSeconds);
        while (!stop_ && std::chrono::steady_clock::now() < deadline) {
            ready = TestingNet(0, 100000, 2);
            if (ready != 0)
                break;
        }
        // Tested before the result, so that a requested close is not logged as a time-out.
        if (stop_)
            return fail(nullptr);
        if (ready == 0)
            return fail("connect out of time");
        if (ready < 0)
            return fail("connect select error");
    } else {
        engine::log("connect finished at once");
    }
    // Writable only means the attempt is over, and a refused connection gets here too; SO_ERROR
    // tells the two apart.
    int soError = 0;
    socklen_t len = sizeof soError;
    if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &soError, &len) != 0 || soError != 0)
        return fail(nullptr);
    engine::log("connect ok");
    engine::log("ConnectServer leave..");
    return true;
}

// Positive means ready, 0 means timed out or no descriptor, negative means an error. Mode 1 waits
// for input, any other value for room to send.
int NetSocket::TestingNet(int seconds, int microseconds, int mode) const {
    if (fd_ < 0)
        return 0;
    // poll rather than select: no limit on the descriptor's number.
    pollfd p{fd_, static_cast<short>(mode == 1 ? POLLIN : POLLOUT), 0};
    // poll counts in milliseconds: 100000 microseconds become 100, 1000 become 1, and anything
    // under 1000 becomes 0, a check without waiting.
    const int timeoutMs = seconds * 1000 + microseconds / 1000;
    int rc;
    do {
        rc = ::poll(&p, 1, timeoutMs);
    } while (rc < 0 && errno == EINTR);
    if (rc > 0 && (p.revents & POLLNVAL))
        return -1;
    // An error or hang-up counts as ready: the following send, read or SO_ERROR tells which.
    return rc;
}

void NetSocket::NetLogic() {
    {
        std::lock_guard<std::mutex> g(lock_);
        if (link_ != Link::Connected) {
            if (link_ == Link::Down)
                stop_ = true;
            return;
        }
        // The frame stays at the head of the queue until its last byte is sent, so it still counts
        // as pending and has a single owner if the queue is emptied.
        if (sending_ == nullptr && !sendQueue_.empty()) {
            sending_ = sendQueue_.front();
            sentLen_ = 0;
        }
    }
    if (sending_ != nullptr)
        SendData();
    if (!stop_)
        ReceiveData();
}

void NetSocket::SendData() {
    const int ready = TestingNet(0, 1000, 2);
    if (ready == 0)
        return;  // the frame waits for the next pass
    if (ready < 0) {
        Fail("send test error");
        return;
    }
    const std::size_t total = static_cast<std::size_t>(sending_->length);
    // One chunk per pass lets receiving take its turn between chunks. A frame one byte longer than
    // two chunks needs at least three passes.
    const std::size_t chunk = std::min(total - sentLen_, FrameAssembler::kReadChunk);
    // With MSG_NOSIGNAL, sending to a closed peer returns an error instead of raising SIGPIPE,
    // which by default ends the process.
    const ssize_t n = ::send(fd_, sending_->getBuffer() + sentLen_, chunk, MSG_NOSIGNAL);
    if (n < 0) {
        // sentLen_ has not moved, so the next pass offers the same bytes again.
        if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
            return;  // buffer full
        Fail("send_return = -1 error");
        return;
    }
    sentLen_ += static_cast<std::size_t>(n);
    if (sentLen_ < total)
        return;
    std::lock_guard<std::mutex> g(lock_);
    if (!sendQueue_.empty() && sendQueue_.front() == sending_)
        sendQueue_.pop_front();
    delete sending_;
    sending_ = nullptr;
    sentLen_ = 0;
}

void NetSocket::ReceiveData() {
    const int ready = TestingNet(0, 1000, 1);
    if (ready < 0) {
        Fail(nullptr);
        return;
    }
    std::size_t got = 0;
    if (ready > 0) {
        std::size_t want = assembler_.nextReadLen();
        // A read of zero bytes would return 0 and pass for a connection closed by the peer, so at
        // least a header's length is asked for.
        if (want < 1)
            want = frame::kHeaderSize;
        const ssize_t n = ::recv(fd_, readBuf_.data(), want, 0);
        if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK)) {
            engine::logWarning("receive connect cut. error_id:%d", n == 0 ? 0 : errno);
            Fail(nullptr);
            return;
        }
        if (n > 0)
            got = static_cast<std::size_t>(n);
    }
    // Bytes carried over from an earlier read may already hold another frame, so they are stepped
    // even when nothing new has arrived.
    if (got == 0 && assembler_.carryOverSize() == 0)
        return;

    const FrameAssembler::Result r = assembler_.step(readBuf_.data(), got, frameOut_);
    if (r == FrameAssembler::Result::Malformed) {
        Fail("malformed frame length: link closed");
        return;
    }
    if (r != FrameAssembler::Result::Frame)
        return;

    // Heartbeats stop here and never reach the receive queue. Their callbacks run without lock_
    // held, so they can queue a frame themselves.
    const int number = frame::numberOf(frameOut_.data());
    if (number == HeartClientToServerResponse::kNumber) {
        engine::log("来自服务器心跳应答");
        if (onHeartbeatAnswer)
            onHeartbeatAnswer();
    } else if (number == HeartServerToClientRequest::kNumber) {
        engine::log("来自服务器的心跳请求");
        if (onServerHeartbeat)
            onServerHeartbeat();
    } else {
        ByteBuffer* f = new ByteBuffer(frameOut_.data(), static_cast<int>(frameOut_.size()), true);
        std::lock_guard<std::mutex> g(lock_);
        receiveQueue_.push_back(f);
    }
    frameOut_.clear();
    engine::log("received page finish!");
}
