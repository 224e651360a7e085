/*
 * Carries messages between the network and the game's listeners. A received frame is decoded by
 * dispatchMsg, and excute walks the listeners of its number, then frees the body unless it was
 * parked under a key or in the second stack. HTTP replies take the same course through excuteHttp,
 * with a registry and a cache of their own. Request methods fill a local body, and sendBody passes
 * it to sendEncoded, which writes it into a buffer for the game socket and returns a sequence
 * number, or 0 on refusal.
 */
#include "service/Service.h"

#include "app/GameContext.h"

#include <algorithm>
#include <ctime>

#include "app/ByteBuffer.h"
#include "app/GameInfo.h"
#include "engine/base/Log.h"
#include "gameComponet/ui/layer/PopupHost.h"
#include "net/GameSocket.h"
#include "net/Head.h"
#include "net/HttpResponseCallBackInterface.h"
#include "net/MessageFactory.h"
#include "net/NetClock.h"
#include "net/ResponseCallBackInterface.h"
#include "net/messages/AchievementMessages.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"
#include "service/HttpResponseObject.h"

namespace {

// For body pointers this finds the same object, not one with equal contents. The separate type P
// lets a const pointer be looked up among non-const ones.
template <class V, class P>
bool contains(const V& v, P p) {
    for (const auto& e : v)
        if (e == p)
            return true;
    return false;
}

// The player is told when a finished game could not be handed in.
void tellResultNotSent() {
    PopupHost::showTip("网络连接已断开，本局成绩未能提交");
}

}  // namespace

// The service belongs to the current GameContext, so ask for it each time rather than keep the
// pointer across a change of context.
Service* Service::shareService() {
    return GameContext::current().service();
}

// Both call-backs capture this, so the socket may run them only while this service lives. A server
// heartbeat is answered directly, without a listener walk.
Service::Service() {
    GameSocket* socket = GameSocket::shareGameSocket();
    socket->setFrameSink([this](ByteBuffer* frame) { dispatchMsg(frame); });
    socket->setServerHeartbeatAnswer([this] { sendHeartToServerResponse(); });
}

Service::~Service() {
    engine::log("~service");
}

// ---------------------------------------------------------------- socket listeners

void Service::regiseterResponse(int msgNumber, ResponseCallBackInterface* listener, bool exclusive) {
    if (listener == nullptr)
        return;
    // The flag sits on the listener, not on its registration, so the latest call decides for all
    // its numbers. Registered exclusive under 5 and then plain under 7, it no longer stops walks
    // under 5 either.
    listener->exclusive = exclusive;
    responseListeners.add(msgNumber, listener);
}

void Service::regiseterResponse(int msgNumber, ResponseCallBackInterface* listener) {
    regiseterResponse(msgNumber, listener, false);
}

void Service::unRegisterResponse(int msgNumber, ResponseCallBackInterface* listener) {
    engine::log("unRegisterResponse msgNumber:%d", msgNumber);
    for (std::size_t n = responseListeners.remove(msgNumber, listener); n > 0; --n)
        engine::log("unRegisterResponse msgNumber:%d tagrget name:%s", msgNumber, listener->name.c_str());
}

void Service::unRegisterAllResponse(ResponseCallBackInterface* listener) {
    for (int32_t n : responseListeners.keys()) unRegisterResponse(n, listener);
}

std::size_t Service::listenerCount(int msgNumber) const {
    return responseListeners.count(msgNumber);
}

// A null head has no number to walk under, so no listener hears the body; excute still frees it
// unless it is parked.
void Service::notifyResponseCallBackMethod(Head* head, IMsgBody* body) {
    if (head == nullptr)
        return;
    const int number = head->msgNumber;
    // Goes through the listeners until an exclusive one has been called. With A plain, B exclusive
    // and C plain in that order, A and B hear the message and C does not.
    const auto walked = responseListeners.walk(number, [&](ResponseCallBackInterface* listener) {
        engine::log("notifyResponseCallBackMethod msgNumber:%d", number);
        // The flag as it was before the call ends the walk, whatever the call does to it.
        const bool stop = listener->exclusive;
        listener->responseCallBack(head, body);
        return stop;
    });
    if (walked == ListenerRegistry<ResponseCallBackInterface>::Walk::Empty)
        engine::log("**************未处理应答:%d**************", number);
}

// The body is in flight during the walk, so a listener may park it and even remove the key again
// without freeing it under later listeners. Afterwards the second lambda looks in both stacks: a
// body parked under "ROLE_INFO" stays for RoleInfoManager, an unparked one is deleted.
void Service::excute(Head* head, IMsgBody* body) {
    responseStack.dispatch(
        body, [&] { notifyResponseCallBackMethod(head, body); },
        [this](const IMsgBody* b) { return containtResponseObjInStack(b); });
    // The head cannot be parked, so a listener has to copy what it needs from it before returning.
    delete head;
}

// Both pointers start null, so a decode that sets neither leads to no listener calls and harmless
// deletes. The frame is freed before the listeners run; they work from the decoded head and body.
void Service::dispatchMsg(ByteBuffer* frame) {
    Head* head = nullptr;
    IMsgBody* body = nullptr;
    MessageFactory::decode(frame, head, body);
    delete frame;
    excute(head, body);
}

// ---------------------------------------------------------------- reply cache

void Service::pushResponseToStack(const std::string& key, IMsgBody* body) {
    // Parked in the second stack counts as parked too: one owner per body.
    if (!contains(responseStack2, body))
        responseStack.push(key, body);
}

// Needed before a newer reply can take the same key, since pushResponseToStack leaves a taken key
// as it is. Don't use pointers from an earlier findResponseInStack after this.
void Service::removeResponseFromStack(const std::string& key) {
    responseStack.remove(key);
}

IMsgBody* Service::findResponseInStack(const std::string& key) const {
    return responseStack.find(key);
}

bool Service::containtResponseObjInStack(const IMsgBody* body) const {
    return body != nullptr && (responseStack.contains(body) || contains(responseStack2, body));
}

// Look the body up first, as the pointer is not returned here. During the body's own walk this
// does not hand it over: excute then finds it unparked and deletes it.
void Service::removeResponseFromStackNoDelte(const std::string& key) {
    responseStack.forget(key);
}

// The check covers both stacks, so a body held under a key is not added here as well and later
// deleted twice.
void Service::pushResponseToStack2(IMsgBody* body) {
    if (body == nullptr || containtResponseObjInStack(body))
        return;
    responseStack2.push_back(body);
}

void Service::clearResponseToStack2() {
    std::vector<IMsgBody*> old;
    // Emptying the member first matters: containtResponseObjInStack searches it and would
    // otherwise find every body there and keep them all. A body in flight is left to its walk,
    // which no longer finds it parked and deletes it.
    old.swap(responseStack2);
    for (IMsgBody* b : old)
        if (!responseStack.inFlight(b) && !containtResponseObjInStack(b))
            delete b;
}

// When this is called from a call-back, the clears spare the body or reply being dispatched, and
// its walk frees it at the end.
void Service::reset() {
    responseListeners.clear();
    httpResponseListeners.clear();
    responseStack.clear();
    httpResponseStack.clear();
    clearResponseToStack2();
    heartbeatSentAtMono_ = 0;
}

// ---------------------------------------------------------------- HTTP listeners and cache

void Service::regiseterHttpResponse(int tag, HttpResponseCallBackInterface* listener) {
    if (listener == nullptr)
        return;
    httpResponseListeners.add(tag, listener);
}

void Service::unRegisterHttpResponse(int tag, HttpResponseCallBackInterface* listener) {
    engine::log("unRegisterResponse msgNumber:%d", tag);
    for (std::size_t n = httpResponseListeners.remove(tag, listener); n > 0; --n)
        engine::log("unRegisterResponse msgNumber:%d tagrget name", tag);
}

void Service::unRegisterAllHttpResponse(HttpResponseCallBackInterface* listener) {
    for (int32_t t : httpResponseListeners.keys()) unRegisterHttpResponse(t, listener);
}

void Service::notifyHttpResponseCallBackMethod(int tag, HttpResponseObject* reply) {
    // No exclusive stop: every listener of the tag hears the reply.
    const auto walked = httpResponseListeners.walk(tag, [&](HttpResponseCallBackInterface* listener) {
        engine::log("notifyHttpResponseCallBackMethod msgNumber:%d", tag);
        listener->httpResponseCallBack(tag, reply);
        return false;
    });
    if (walked == ListenerRegistry<HttpResponseCallBackInterface>::Walk::Empty)
        engine::log("**************未处理应答:%d**************", tag);
}

// There is no second stack for HTTP replies, so only a key keeps one past its walk. A reply parked
// under "ShopResponse" survives for ShopInfoManager; an unparked one is deleted once the walk
// ends.
void Service::excuteHttp(int tag, HttpResponseObject* reply) {
    httpResponseStack.dispatch(
        reply, [&] { notifyHttpResponseCallBackMethod(tag, reply); },
        [this](const HttpResponseObject* r) { return containtHttpResponseObjInStack(r); });
}

void Service::pushHttpResponseToStack(const std::string& key, HttpResponseObject* reply) {
    httpResponseStack.push(key, reply);
}

void Service::removeHttpResponseFromStack(const std::string& key) {
    httpResponseStack.remove(key);
}

HttpResponseObject* Service::findHttpResponseInStack(const std::string& key) const {
    return httpResponseStack.find(key);
}

bool Service::containtHttpResponseObjInStack(const HttpResponseObject* reply) const {
    return httpResponseStack.contains(reply);
}

// ---------------------------------------------------------------- send operations

int Service::sendEncoded(IMsgBody& body, int msgNumber) {
    // Runs before the body is written, so the observer also sees a request that is refused below.
    if (const SendObserver& observer = shareService()->sendObserver)
        observer(msgNumber, body);
    auto* buffer = new ByteBuffer();
    ByteBuffer* out = buffer;
    body.write(&out);
    // The socket never gets a buffer whose write failed, so it is deleted here. Callers see the
    // same 0 as for a request dropped later.
    if (buffer->hasFailed()) {
        engine::logWarning("request %d refused: a text does not fit its length field", msgNumber);
        delete buffer;
        return 0;
    }
    return GameSocket::shareGameSocket()->sendRequest(buffer, msgNumber);
}

int Service::loginRequest(const std::string& deviceId, const std::string& account,
                          const std::string& password, const std::string& serverId) {
    LoginRequest b;
    b.deviceId = deviceId;
    b.account = account;
    b.password = password;
    b.serverId = serverId;
    b.platform = "android";
    return sendBody(b);
}

int Service::sendCreateRoleRequest(const std::string& roleName, int roleType) {
    CreateRoleRequest b;
    b.roleName = roleName;
    b.roleType = roleType;
    b.param = 0;
    return sendBody(b);
}

// Selling goes out as an OperateItemRequest with operateType 1, while sendUseItemRequest has a
// message of its own.
int Service::sendSaleItem(const std::string& templateId, int count, int slot) {
    OperateItemRequest b;
    b.operateType = 1;
    b.templateId = templateId;
    b.count = count;
    b.slot = slot;
    return sendBody(b);
}

int Service::sendUseItemRequest(const std::string& templateId, int count, int slot) {
    UseItemRequest b;
    b.templateId = templateId;
    b.count = count;
    b.slot = slot;
    return sendBody(b);
}

// Null entries are left out, so {a, null, c} sends two records, a before c. The body holds the
// caller's own pointers, not copies, so the caller must not use them after the call.
int Service::sendGameUpgradeFinishRequest(int bigTollgate, int smallTollgate,
                                          const std::vector<QuestionAnswer*>& answers) {
    GameUpgradeFinishRequest b;
    b.bigTollgate = bigTollgate;
    b.smallTollgate = smallTollgate;
    for (QuestionAnswer* a : answers)
        if (a)
            b.answers.push_back(a);
    const int seq = sendBody(b);
    if (seq == 0)
        tellResultNotSent();
    return seq;
}

// Treats the records and a 0 result as sendGameUpgradeFinishRequest does; boxIds is copied
// unfiltered.
int Service::sendFreeAnswerFinishRequest(const std::vector<QuestionAnswer*>& answers,
                                         const std::vector<std::string>& boxIds) {
    GameFreeFinishRequest b;
    for (QuestionAnswer* a : answers)
        if (a)
            b.answers.push_back(a);
    b.boxIds = boxIds;
    const int seq = sendBody(b);
    if (seq == 0)
        tellResultNotSent();
    return seq;
}

int Service::sendExpandBaoGuo(int pages) {
    ExpandBaoGuoRequest b;
    b.addSlots = pages;
    return sendBody(b);
}

int Service::sendChangeSceneRequest(int sceneId) {
    ChangeSceneRequest b;
    b.sceneId = sceneId;
    return sendBody(b);
}

int Service::sendRoleInfoQueryRequest(const std::string& roleId) {
    RoleInfoQueryRequest b;
    b.roleId = roleId;
    return sendBody(b);
}

int Service::sendQueryTiliRequest() {
    PhysicalQueryRequest b;
    return sendBody(b);
}

int Service::sendCacheInfoQueryRequest(int kind, int param, int param2) {
    CacheInfoQueryRequest b;
    b.kind = kind;
    b.param = param;
    b.param2 = param2;
    return sendBody(b);
}

int Service::senContinuousLoginRequest() {
    GetContinuousLoginRequest b;
    return sendBody(b);
}

int Service::senBuyPhysicalRequest() {
    BuyPhysicalRequest b;
    return sendBody(b);
}

int Service::sendHeartToServerResponse() {
    HeartServerToClientResponse b;
    b.text.clear();
    return sendBody(b);
}

// The time is read from two clocks because std::time follows the device clock and can jump when
// that is set, which would upset a time-out. Both are read after sendBody returns.
int Service::sendHeartReq() {
    HeartClientToServerRequest b;
    const int seq = sendBody(b);
    GameInfo::shareGameInfo()->heartbeatSentAt = static_cast<int64_t>(std::time(nullptr));
    heartbeatSentAtMono_ = NetClock::nowSeconds();
    return seq;
}

int Service::sendReconnectRequest(const std::string& roleId) {
    ReconnectRequest b;
    b.roleId = roleId;
    return sendBody(b);
}

int Service::sendGetMailByPage(int page) {
    GetMailRequest b;
    b.page = page;
    return sendBody(b);
}

int Service::sendDelMails(const std::vector<std::string>& mailIds) {
    DelMailRequest b;
    b.mailIds = mailIds;
    return sendBody(b);
}

int Service::sendReadMail(const std::string& mailId) {
    ReadMailRequest b;
    b.mailId = mailId;
    return sendBody(b);
}

int Service::sendTakePropInMail(const std::string& mailId) {
    PullMailRequest b;
    b.mailId = mailId;
    return sendBody(b);
}

int Service::sendGetChengJiuRequest() {
    GetAchievementsRequest b;
    return sendBody(b);
}

int Service::sendGetChengHaoRequest() {
    GetTitlesRequest b;
    return sendBody(b);
}

int Service::sendChangeChengHaoRequest(const std::string& titleId) {
    UpdateTitlesRequest b;
    b.titleId = titleId;
    return sendBody(b);
}

int Service::addFriendRequest(const std::string& roleName) {
    AddFriendRequest b;
    b.roleName = roleName;
    return sendBody(b);
}

int Service::delFriendRequest(const std::string& roleId) {
    DelFriendRequest b;
    b.roleId = roleId;
    return sendBody(b);
}

int Service::agreeFriendRequest(const std::string& roleId) {
    AgreeFriendRequest b;
    b.roleId = roleId;
    return sendBody(b);
}

int Service::refuseFriendRequest(const std::string& roleId) {
    RefuseFriendRequest b;
    b.roleId = roleId;
    return sendBody(b);
}

int Service::giveFriendTiliRequest(const std::string& roleId, int param) {
    GiveFriendTiliRequest b;
    b.roleId = roleId;
    b.param = param;
    return sendBody(b);
}

int Service::sendApplyListRequest() {
    GetApplyFriendListRequest b;
    return sendBody(b);
}

int Service::searchFriendRequest(const std::string& text) {
    SearchFriendRequest b;
    b.text = text;
    return sendBody(b);
}

// No value is checked or clamped here, so the caller has to keep rowCount and the others in range.
int Service::rankingRequest(int rankKind, int param, int param2, int param3, int param4, int rowCount) {
    BodyOrderQueryRequest b;
    b.rankKind = rankKind;
    b.param = param;
    b.param2 = param2;
    b.param3 = param3;
    b.param4 = param4;
    b.rowCount = rowCount;
    return sendBody(b);
}

int Service::sendShopBuyRequest(int shopKind, const std::string& templateId, int count) {
    ShopBuyRequest b;
    b.shopKind = shopKind;
    b.templateId = templateId;
    b.count = count;
    return sendBody(b);
}

int Service::sendRecommendFriendRequest(int param) {
    RecommendFriendRequest b;
    b.param = param;
    return sendBody(b);
}

int Service::sendPullAllMailRequest(const std::vector<std::string>& mailIds) {
    PullAllMailRequest b;
    b.mailIds = mailIds;
    return sendBody(b);
}

int Service::sendMultiFightRequest(const std::string& targetRoleId) {
    GameMultiRequest b;
    b.targetRoleId = targetRoleId;
    return sendBody(b);
}

int Service::sendMultiFightConfirmRequest(const std::string& roleId) {
    GameMultiGetmsgRequest b;
    b.roleId = roleId;
    return sendBody(b);
}

int Service::sendMultiFightAcceptOrRefuse(const std::string& challengerRoleId, int reply) {
    GameMultiAnswerRequest b;
    b.reply = reply;
    b.challengerRoleId = challengerRoleId;
    return sendBody(b);
}

// The record is made here and owned by the body, which frees it when b goes out of scope, after
// sendBody has written it. The caller has no record to give up, unlike with the finish requests.
int Service::sendMultiFinishedQuestion(int isEnd, const std::string& questionId, int answerNo,
                                       int questionType, int seconds) {
    GameMultiPushRequest b;
    b.isEnd = isEnd;
    auto* a = new QuestionAnswer();
    a->questionId = questionId;
    a->answerNo = answerNo;
    a->questionType = questionType;
    a->seconds = seconds;
    b.answer.reset(a);
    return sendBody(b);
}

// Sends a finished question with isEnd 1 and an otherwise blank record: no question id, and 0 for
// answer, type and seconds.
int Service::sendMultiJieSuan() {
    return sendMultiFinishedQuestion(1, std::string(), 0, 0, 0);
}

int Service::sendCancelEffectRequest(const std::string& itemId) {
    GameMultiCancelItemRequest b;
    b.itemId = itemId;
    return sendBody(b);
}

// Text lengths are not tested here: a write that fails on a text too long for its length field
// makes sendEncoded return 0.
int Service::sendMsgRequest(int channel, const std::string& content, const std::string& target) {
    MessageRequest b;
    b.channel = channel;
    b.content = content;
    b.target = target;
    return sendBody(b);
}
