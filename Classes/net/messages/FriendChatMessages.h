#pragma once

#include "net/MsgFields.h"

// Friends and chat.

struct FriendInfo : IMsgBody {
    std::string roleId, roleName;
    int32_t online = 0;
    std::string text;
    int32_t roleType = 0, param = 0, answerCount = 0, answerScore = 0, fightScore = 0;
    int32_t achievementScore = 0;
    int32_t changeKind = 0;  // in FriendChangedNotify: 1 add, 2 delete, 3 update
    int32_t param2 = 0, param3 = 0;
    QG_MSG_FIELDS {
        f.str(roleId);
        f.str(roleName);
        f.i32(online);
        f.str(text);
        f.i32(roleType);
        f.i32(param);
        f.i32(answerCount);
        f.i32(answerScore);
        f.i32(fightScore);
        f.i32(achievementScore);
        f.i32(changeKind);
        f.i32(param2);
        f.i32(param3);
    }
};

struct FriendRoleNameBody : IMsgBody {
    std::string roleName;
    QG_MSG_FIELDS { f.str(roleName); }
};
struct AddFriendRequest : FriendRoleNameBody {};  // 1044

struct FriendRoleIdBody : IMsgBody {
    std::string roleId;
    QG_MSG_FIELDS { f.str(roleId); }
};
struct DelFriendRequest : FriendRoleIdBody {};      // 1045
struct AgreeFriendRequest : FriendRoleIdBody {};    // 1046
struct RefuseFriendRequest : FriendRoleIdBody {};   // 1047
struct AgreeFriendResponse : FriendRoleIdBody {};   // 1053
struct RefuseFriendResponse : FriendRoleIdBody {};  // 1054

struct GiveFriendTiliRequest : IMsgBody {  // 1048
    std::string roleId;
    int32_t param = 0;
    QG_MSG_FIELDS {
        f.str(roleId);
        f.i32(param);
    }
};

struct GiveFriendTiliResponse : IMsgBody {  // 1049
    std::string text;
    int32_t param = 0;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(param);
    }
};

struct FriendTextBody : IMsgBody {
    std::string text;
    QG_MSG_FIELDS { f.str(text); }
};
struct GetApplyFriendListRequest : FriendTextBody {};  // 1050
struct DelFriendResponse : FriendTextBody {};          // 1052
struct SearchFriendRequest : FriendTextBody {};        // 1055

struct FriendListBody : IMsgBody {
    RecordList<FriendInfo> friends;
    QG_MSG_FIELDS { f.records(friends); }
};
struct GetApplyFriendListResponse : FriendListBody {};  // 1051
struct SearchFriendResponse : FriendListBody {};        // 1056
struct RecommendFriendResponse : FriendListBody {};     // 1066
struct FriendListNotify : FriendListBody {};            // 2009
struct FriendChangedNotify : FriendListBody {};         // 2010

struct RecommendFriendRequest : IMsgBody {  // 1065
    int32_t param = 0;
    QG_MSG_FIELDS { f.i32(param); }
};

struct MessageRequest : IMsgBody {  // 20101
    int32_t channel = 0;
    std::string content, target;
    QG_MSG_FIELDS {
        f.i32(channel);
        f.str(content);
        f.str(target);
    }
};

struct MessageNotify : IMsgBody {  // 20102
    int32_t channel = 0;
    std::string content, senderId, senderName;
    int32_t senderType = 0;
    QG_MSG_FIELDS {
        f.i32(channel);
        f.str(content);
        f.str(senderId);
        f.str(senderName);
        f.i32(senderType);
    }
};
