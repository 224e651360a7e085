#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "service/ListenerRegistry.h"
#include "service/ReplyCache.h"

class ByteBuffer;
class Head;
class IMsgBody;
class HttpResponseObject;
class ResponseCallBackInterface;
class HttpResponseCallBackInterface;
struct QuestionAnswer;

// The one object through which the game talks to its servers: the listener registries, the
// listener walks, the reply caches and one send operation per socket request.
//
// The walks are re-entrant: they run over a copy of the listener sequence, and a listener that
// an earlier call-back of the same walk withdrew (or destroyed, which withdraws it) is skipped.
// A body or reply stays alive for the whole walk that dispatches it, even when a call-back
// removes the cache key it was parked under.
//
// GL thread only, except sendHeartToServerResponse (network thread), which touches no state.
class Service {
public:
    static Service* shareService();

    // ---- socket listeners ----
    void regiseterResponse(int msgNumber, ResponseCallBackInterface* listener, bool exclusive);
    void regiseterResponse(int msgNumber, ResponseCallBackInterface* listener);
    void unRegisterResponse(int msgNumber, ResponseCallBackInterface* listener);
    void unRegisterAllResponse(ResponseCallBackInterface* listener);
    // Takes both: runs the walk, then deletes the header and, unless parked, the body.
    void excute(Head* head, IMsgBody* body);
    // The game socket's frame sink: decodes one received frame (MessageFactory::decode), frees
    // it and runs excute with the header and the body (null for an unknown or cut body).
    void dispatchMsg(ByteBuffer* frame);
    void notifyResponseCallBackMethod(Head* head, IMsgBody* body);
    std::size_t listenerCount(int msgNumber) const;

    // ---- reply cache ----
    // Who owns a body afterwards, operation by operation:
    // Parks the body under the key: the cache owns it from then on. When the key is taken or the
    // body is parked already, nothing changes and the body stays its owner's (a walk frees the
    // body it dispatched; any other caller still has to delete it).
    void pushResponseToStack(const std::string& key, IMsgBody* body);
    // Erases the key and deletes its body (a body that a walk is dispatching is freed by the walk).
    void removeResponseFromStack(const std::string& key);
    // The cache keeps the body; null when the key is free.
    IMsgBody* findResponseInStack(const std::string& key) const;
    bool containtResponseObjInStack(const IMsgBody* body) const;
    // Erases the key without deleting: the caller takes the body over.
    void removeResponseFromStackNoDelte(const std::string& key);
    // Parks the body without a key: the cache owns it until clearResponseToStack2 (nothing for
    // null or a body parked already).
    void pushResponseToStack2(IMsgBody* body);
    // Deletes the bodies parked without a key, except one a walk is dispatching or one parked
    // under a key meanwhile, which stays with that owner.
    void clearResponseToStack2();

    // Withdraws every socket and HTTP listener and deletes every parked body and reply: the
    // service as it was made (tests, which run many games in one process).
    void reset();

    // ---- HTTP listeners and cache ----
    void regiseterHttpResponse(int tag, HttpResponseCallBackInterface* listener);
    void unRegisterHttpResponse(int tag, HttpResponseCallBackInterface* listener);
    void unRegisterAllHttpResponse(HttpResponseCallBackInterface* listener);
    void excuteHttp(int tag, HttpResponseObject* reply);
    void notifyHttpResponseCallBackMethod(int tag, HttpResponseObject* reply);
    void pushHttpResponseToStack(const std::string& key, HttpResponseObject* reply);
    void removeHttpResponseFromStack(const std::string& key);
    HttpResponseObject* findHttpResponseInStack(const std::string& key) const;
    bool containtHttpResponseObjInStack(const HttpResponseObject* reply) const;

    // ---- send operations: sessions, role and items, single-player results ----
    // Each returns the frame's sequence number, or 0 when the request was dropped.
    int loginRequest(const std::string& deviceId, const std::string& account, const std::string& password,
                     const std::string& serverId);
    int sendCreateRoleRequest(const std::string& roleName, int roleType);
    int sendSaleItem(const std::string& templateId, int count, int slot);
    int sendUseItemRequest(const std::string& templateId, int count, int slot);
    // Both finish requests take over the records. When the link is down the player is told
    // that the result could not be handed in.
    int sendGameUpgradeFinishRequest(int bigTollgate, int smallTollgate,
                                     const std::vector<QuestionAnswer*>& answers);
    int sendFreeAnswerFinishRequest(const std::vector<QuestionAnswer*>& answers,
                                    const std::vector<std::string>& boxIds);
    int sendExpandBaoGuo(int pages);
    int sendChangeSceneRequest(int sceneId);
    int sendRoleInfoQueryRequest(const std::string& roleId);
    int sendQueryTiliRequest();
    int sendCacheInfoQueryRequest(int kind, int param, int param2);
    int senContinuousLoginRequest();
    int senBuyPhysicalRequest();
    int sendHeartToServerResponse();
    // Also records when the request went out (GameInfo::heartbeatSentAt, wall clock, and
    // heartbeatSentAtMonotonic for the time-out), whether or not it could be queued.
    int sendHeartReq();
    int sendReconnectRequest(const std::string& roleId);
    int64_t heartbeatSentAtMonotonic() const { return heartbeatSentAtMono_; }

    // ---- send operations: achievements, duels, friends, chat, mail, shop, rankings ----
    int sendGetMailByPage(int page);
    int sendDelMails(const std::vector<std::string>& mailIds);
    int sendReadMail(const std::string& mailId);
    int sendTakePropInMail(const std::string& mailId);
    int sendGetChengJiuRequest();
    int sendGetChengHaoRequest();
    int sendChangeChengHaoRequest(const std::string& titleId);
    int addFriendRequest(const std::string& roleName);
    int delFriendRequest(const std::string& roleId);
    int agreeFriendRequest(const std::string& roleId);
    int refuseFriendRequest(const std::string& roleId);
    int giveFriendTiliRequest(const std::string& roleId, int param);
    int sendApplyListRequest();
    int searchFriendRequest(const std::string& text);
    int rankingRequest(int rankKind, int param, int param2, int param3, int param4, int rowCount);
    int sendShopBuyRequest(int shopKind, const std::string& templateId, int count);
    int sendRecommendFriendRequest(int param);
    int sendPullAllMailRequest(const std::vector<std::string>& mailIds);
    int sendMultiFightRequest(const std::string& targetRoleId);
    int sendMultiFightConfirmRequest(const std::string& roleId);
    int sendMultiFightAcceptOrRefuse(const std::string& challengerRoleId, int reply);
    int sendMultiFinishedQuestion(int isEnd, const std::string& questionId, int answerNo, int questionType,
                                  int seconds);
    int sendMultiJieSuan();
    int sendCancelEffectRequest(const std::string& itemId);
    int sendMsgRequest(int channel, const std::string& content, const std::string& target);

    // Sees each request as it goes out, before the socket frames it (whether or not a link is
    // up): the tests' view of what a screen asked the server. Gone with the game's state.
    using SendObserver = std::function<void(int msgNumber, const IMsgBody& body)>;
    void setSendObserver(SendObserver observer) { sendObserver = std::move(observer); }

    // Writes the body and hands it to the game socket under its class's number (the common
    // steps of every request).
    template <class Body>
    static int sendBody(Body& body) {
        return sendEncoded(body, Body::kNumber);
    }

private:
    friend class GameContext;
    // Installs the frame sink and the heartbeat answer on the game socket.
    Service();
    ~Service();
    static int sendEncoded(IMsgBody& body, int msgNumber);

    SendObserver sendObserver;
    ListenerRegistry<ResponseCallBackInterface> responseListeners;
    ListenerRegistry<HttpResponseCallBackInterface> httpResponseListeners;
    ReplyCache<IMsgBody> responseStack;
    ReplyCache<HttpResponseObject> httpResponseStack;
    std::vector<IMsgBody*> responseStack2;

    int64_t heartbeatSentAtMono_ = 0;
};
