#include "net/MessageFactory.h"

#include <algorithm>
#include <iterator>

#include "app/ByteBuffer.h"
#include "engine/base/Log.h"
#include "net/Head.h"
#include "net/messages/AchievementMessages.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"

// The catalogue from message number to body class, and decoding without dispatch (kept apart
// from the dispatch so that tools and the fuzz target need nothing of Service).

namespace {

struct Entry {
    int32_t number;
    IMsgBody* (*create)();
};

template <class T>
IMsgBody* make() {
    return new T();
}

// Sorted by number.
const Entry kCatalogue[] = {
    {1001, make<LoginRequest>},
    {1002, make<LoginResponse>},
    {1003, make<RegistRequest>},
    {1004, make<RegistResponse>},
    {1005, make<CreateRoleRequest>},
    {1006, make<CreateRoleResponse>},
    {1007, make<OperateItemRequest>},
    {1008, make<GetMailRequest>},
    {1009, make<GetMailResponse>},
    {1010, make<DelMailRequest>},
    {1011, make<DelMailResponse>},
    {1012, make<ReadMailRequest>},
    {1013, make<ReadMailResponse>},
    {1014, make<PullMailRequest>},
    {1015, make<PullMailResponse>},
    {1016, make<UseItemRequest>},
    {1017, make<UseItemResponse>},
    {1018, make<GameUpgradeFinishRequest>},
    {1019, make<GameUpgradeFinishResponse>},
    {1020, make<GameFreeFinishRequest>},
    {1021, make<GameFreeFinishResponse>},
    {1022, make<ExpandBaoGuoRequest>},
    {1023, make<ExpandBaoGuoResponse>},
    {1038, make<GetAchievementsRequest>},
    {1039, make<GetAchievementsResponse>},
    {1040, make<GetTitlesRequest>},
    {1041, make<GetTitlesResponse>},
    {1042, make<UpdateTitlesRequest>},
    {1043, make<UpdateTitlesResponse>},
    {1044, make<AddFriendRequest>},
    {1045, make<DelFriendRequest>},
    {1046, make<AgreeFriendRequest>},
    {1047, make<RefuseFriendRequest>},
    {1048, make<GiveFriendTiliRequest>},
    {1049, make<GiveFriendTiliResponse>},
    {1050, make<GetApplyFriendListRequest>},
    {1051, make<GetApplyFriendListResponse>},
    {1052, make<DelFriendResponse>},
    {1053, make<AgreeFriendResponse>},
    {1054, make<RefuseFriendResponse>},
    {1055, make<SearchFriendRequest>},
    {1056, make<SearchFriendResponse>},
    {1057, make<BodyOrderQueryRequest>},
    {1058, make<OrderQueryResponse>},
    {1059, make<ChangeSceneRequest>},
    {1060, make<RoleInfoQueryRequest>},
    {1061, make<RoleInfoQueryResponse>},
    {1062, make<PhysicalQueryRequest>},
    {1063, make<PhysicalQueryResponse>},
    {1064, make<ShopBuyRequest>},
    {1065, make<RecommendFriendRequest>},
    {1066, make<RecommendFriendResponse>},
    {1067, make<PullAllMailRequest>},
    {1068, make<PullAllMailResponse>},
    {1069, make<CacheInfoQueryRequest>},
    {1070, make<CacheInfoQueryResponse>},
    {1071, make<GetContinuousLoginRequest>},
    {1072, make<GetContinuousLoginResponse>},
    {1073, make<BuyPhysicalRequest>},
    {1074, make<PullAchievementGolsRequest>},
    {1075, make<PullAchievementGolsResponse>},
    {2001, make<ErrorNotify>},
    {2002, make<EnterMapNotify>},
    {2003, make<RoleInfoNotify>},
    {2004, make<ItemsInfoNotify>},
    {2005, make<ItemChangeNotify>},
    {2006, make<GuanKaInfoNotify>},
    {2007, make<GuanKaChangeInfoNotify>},
    {2008, make<NoticeInfoNotify>},
    {2009, make<FriendListNotify>},
    {2010, make<FriendChangedNotify>},
    {2011, make<AchievementInfoNotify>},
    {2012, make<OnlineInfoNotify>},
    {2013, make<PresentInfoNotify>},
    {2014, make<PayInfoNotify>},
    {2015, make<GameStateNotify>},
    {3001, make<UserSessionClosed>},
    {3002, make<HeartServerToClientRequest>},
    {3003, make<HeartServerToClientResponse>},
    {3004, make<HeartClientToServerRequest>},
    {3005, make<HeartClientToServerResponse>},
    {3006, make<ReconnectRequest>},
    {9001, make<SystemHandRequest>},
    {9002, make<SystemCloseSessionRequest>},
    {10101, make<GameMultiRequest>},
    {10102, make<GameMultiNotify>},
    {10103, make<GameMultiGetmsgRequest>},
    {10104, make<GameMultiAnswerRequest>},
    {10105, make<GameMultiAnswerNotify>},
    {10106, make<GameMultiPushRequest>},
    {10107, make<GameMultiPushNotify>},
    {10108, make<GameMultiResultNotify>},
    {10109, make<GameMultiUseItemNotify>},
    {10110, make<GameMultiCancelItemRequest>},
    {10111, make<GameMultiCancelItemNotify>},
    {11000, make<IndexHandRequest>},
    {11001, make<ServerHandPayRequest>},
    {11002, make<ServerHandPayResponse>},
    {11100, make<GmRequest>},
    {20101, make<MessageRequest>},
    {20102, make<MessageNotify>},
};

}  // namespace

IMsgBody* MessageFactory::createBody(int32_t msgNumber) {
    const auto* end = std::end(kCatalogue);
    const auto* it = std::lower_bound(std::begin(kCatalogue), end, msgNumber,
                                      [](const Entry& e, int32_t n) { return e.number < n; });
    if (it == end || it->number != msgNumber)
        return nullptr;
    return it->create();
}

std::vector<int32_t> MessageFactory::knownNumbers() {
    std::vector<int32_t> out;
    for (const Entry& e : kCatalogue) out.push_back(e.number);
    return out;
}

void MessageFactory::decode(ByteBuffer* frame, Head*& head, IMsgBody*& body) {
    head = new Head(frame);
    body = createBody(head->msgNumber);
    if (body == nullptr)
        return;
    body->read(frame);
    if (frame->hasFailed()) {
        engine::logWarning("message %d: body ends before its last field, dropped", head->msgNumber);
        delete body;
        body = nullptr;
    }
}
