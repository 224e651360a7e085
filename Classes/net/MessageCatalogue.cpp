/*
 * Creates a fresh message body for a message number and lists the numbers it knows. A compile-time
 * table pairs each class's number with a function that makes the class, and createBody finds the
 * entry by binary search. The table is the only state and does not change at run time. A new
 * message needs a class with kNumber and a default constructor, and an entry at the right place in
 * the order, or the build stops at the static_assert.
 */
#include "net/MessageFactory.h"

#include <algorithm>
#include <iterator>

#include "net/messages/AchievementMessages.h"
#include "net/messages/DuelMessages.h"
#include "net/messages/FriendChatMessages.h"
#include "net/messages/MailShopRankMessages.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/SessionMessages.h"
#include "net/messages/TollgateMessages.h"

// The catalogue from message number to body class. Each number comes from its class's kNumber.

namespace {

// Holds a function pointer rather than an object, so the table can be constexpr and no body exists
// until one is asked for.
struct Entry {
    int32_t number;
    IMsgBody* (*create)();
};

// One instance per class gives them all the same signature, which Entry needs; T must derive from
// IMsgBody for the returned pointer to convert.
template <class T>
IMsgBody* make() {
    return new T();
}

// Takes both halves of the pair from the same T, so a number cannot be matched with another
// class's maker.
template <class T>
constexpr Entry entry() {
    return Entry{T::kNumber, &make<T>};
}

// Every body class that a message number names, in ascending order of number.
constexpr Entry kCatalogue[] = {
    entry<LoginRequest>(),
    entry<LoginResponse>(),
    entry<RegistRequest>(),
    entry<RegistResponse>(),
    entry<CreateRoleRequest>(),
    entry<CreateRoleResponse>(),
    entry<OperateItemRequest>(),
    entry<GetMailRequest>(),
    entry<GetMailResponse>(),
    entry<DelMailRequest>(),
    entry<DelMailResponse>(),
    entry<ReadMailRequest>(),
    entry<ReadMailResponse>(),
    entry<PullMailRequest>(),
    entry<PullMailResponse>(),
    entry<UseItemRequest>(),
    entry<UseItemResponse>(),
    entry<GameUpgradeFinishRequest>(),
    entry<GameUpgradeFinishResponse>(),
    entry<GameFreeFinishRequest>(),
    entry<GameFreeFinishResponse>(),
    entry<ExpandBaoGuoRequest>(),
    entry<ExpandBaoGuoResponse>(),
    entry<GetAchievementsRequest>(),
    entry<GetAchievementsResponse>(),
    entry<GetTitlesRequest>(),
    entry<GetTitlesResponse>(),
    entry<UpdateTitlesRequest>(),
    entry<UpdateTitlesResponse>(),
    entry<AddFriendRequest>(),
    entry<DelFriendRequest>(),
    entry<AgreeFriendRequest>(),
    entry<RefuseFriendRequest>(),
    entry<GiveFriendTiliRequest>(),
    entry<GiveFriendTiliResponse>(),
    entry<GetApplyFriendListRequest>(),
    entry<GetApplyFriendListResponse>(),
    entry<DelFriendResponse>(),
    entry<AgreeFriendResponse>(),
    entry<RefuseFriendResponse>(),
    entry<SearchFriendRequest>(),
    entry<SearchFriendResponse>(),
    entry<BodyOrderQueryRequest>(),
    entry<OrderQueryResponse>(),
    entry<ChangeSceneRequest>(),
    entry<RoleInfoQueryRequest>(),
    entry<RoleInfoQueryResponse>(),
    entry<PhysicalQueryRequest>(),
    entry<PhysicalQueryResponse>(),
    entry<ShopBuyRequest>(),
    entry<RecommendFriendRequest>(),
    entry<RecommendFriendResponse>(),
    entry<PullAllMailRequest>(),
    entry<PullAllMailResponse>(),
    entry<CacheInfoQueryRequest>(),
    entry<CacheInfoQueryResponse>(),
    entry<GetContinuousLoginRequest>(),
    entry<GetContinuousLoginResponse>(),
    entry<BuyPhysicalRequest>(),
    entry<PullAchievementGolsRequest>(),
    entry<PullAchievementGolsResponse>(),
    entry<ErrorNotify>(),
    entry<EnterMapNotify>(),
    entry<RoleInfoNotify>(),
    entry<ItemsInfoNotify>(),
    entry<ItemChangeNotify>(),
    entry<GuanKaInfoNotify>(),
    entry<GuanKaChangeInfoNotify>(),
    entry<NoticeInfoNotify>(),
    entry<FriendListNotify>(),
    entry<FriendChangedNotify>(),
    entry<AchievementInfoNotify>(),
    entry<OnlineInfoNotify>(),
    entry<PresentInfoNotify>(),
    entry<PayInfoNotify>(),
    entry<GameStateNotify>(),
    entry<UserSessionClosed>(),
    entry<HeartServerToClientRequest>(),
    entry<HeartServerToClientResponse>(),
    entry<HeartClientToServerRequest>(),
    entry<HeartClientToServerResponse>(),
    entry<ReconnectRequest>(),
    entry<SystemHandRequest>(),
    entry<SystemCloseSessionRequest>(),
    entry<GameMultiRequest>(),
    entry<GameMultiNotify>(),
    entry<GameMultiGetmsgRequest>(),
    entry<GameMultiAnswerRequest>(),
    entry<GameMultiAnswerNotify>(),
    entry<GameMultiPushRequest>(),
    entry<GameMultiPushNotify>(),
    entry<GameMultiResultNotify>(),
    entry<GameMultiUseItemNotify>(),
    entry<GameMultiCancelItemRequest>(),
    entry<GameMultiCancelItemNotify>(),
    entry<IndexHandRequest>(),
    entry<ServerHandPayRequest>(),
    entry<ServerHandPayResponse>(),
    entry<GmRequest>(),
    entry<MessageRequest>(),
    entry<MessageNotify>(),
};

// Compares neighbours only, which is enough for the whole order. Numbers 10, 20, 20 fail at k = 2
// because equal counts as out of order; a single entry passes without a comparison.
template <std::size_t N>
constexpr bool strictlyAscending(const Entry (&entries)[N]) {
    for (std::size_t k = 1; k < N; ++k)
        if (entries[k - 1].number >= entries[k].number)
            return false;
    return true;
}
// The look-up is a binary search; a number given to two classes would make one unreachable.
static_assert(strictlyAscending(kCatalogue), "catalogue out of order, or a number given twice");

}  // namespace

// The body comes from new and belongs to the caller; nothing has been read into it yet.
IMsgBody* MessageFactory::createBody(int32_t msgNumber) {
    const auto* end = std::end(kCatalogue);
    const auto* it = std::lower_bound(std::begin(kCatalogue), end, msgNumber,
                                      [](const Entry& e, int32_t n) { return e.number < n; });
    // lower_bound gives the first entry not below the number. With 10, 20 and 30 in the table, 20
    // finds itself, 25 stops at 30 and fails the comparison, and 35 reaches the end, which must be
    // tested before it is dereferenced.
    if (it == end || it->number != msgNumber)
        return nullptr;
    return it->create();
}

std::vector<int32_t> MessageFactory::knownNumbers() {
    std::vector<int32_t> out;
    // Keeps the table's order, so the result is ascending and without duplicates.
    for (const Entry& e : kCatalogue) out.push_back(e.number);
    return out;
}
