/*
 * Lays out the friend and chat messages as structs whose field lists hand their members to a
 * visitor f, one call per member. The calls run in declaration order, and that order is the layout
 * a visitor meets. Messages with equal contents inherit a common body and add just their kNumber,
 * so a change to a body reaches all its heirs. Friend lists travel as FriendInfo records, in
 * replies and pushes alike.
 */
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
    // changeKind is visited eleventh, ahead of param2 and param3; moving a call shifts the later
    // values for a visitor that goes by position.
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
// The new friend is given by name, whereas deleting, agreeing and refusing go by roleId.
struct AddFriendRequest : FriendRoleNameBody {
    static constexpr int kNumber = 1044;
};

// Five messages share this layout. It has no kNumber of its own, so it serves as a base and not as
// a message.
struct FriendRoleIdBody : IMsgBody {
    std::string roleId;
    QG_MSG_FIELDS { f.str(roleId); }
};
struct DelFriendRequest : FriendRoleIdBody {
    static constexpr int kNumber = 1045;
};
struct AgreeFriendRequest : FriendRoleIdBody {
    static constexpr int kNumber = 1046;
};
struct RefuseFriendRequest : FriendRoleIdBody {
    static constexpr int kNumber = 1047;
};
struct AgreeFriendResponse : FriendRoleIdBody {
    static constexpr int kNumber = 1053;
};
struct RefuseFriendResponse : FriendRoleIdBody {
    static constexpr int kNumber = 1054;
};

struct GiveFriendTiliRequest : IMsgBody {
    std::string roleId;
    int32_t param = 0;
    static constexpr int kNumber = 1048;
    QG_MSG_FIELDS {
        f.str(roleId);
        f.i32(param);
    }
};

struct GiveFriendTiliResponse : IMsgBody {
    std::string text;
    int32_t param = 0;
    static constexpr int kNumber = 1049;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(param);
    }
};

struct FriendTextBody : IMsgBody {
    std::string text;
    QG_MSG_FIELDS { f.str(text); }
};
struct GetApplyFriendListRequest : FriendTextBody {
    static constexpr int kNumber = 1050;
};
// The reply brings a text and no roleId, so it does not name the friend that was deleted.
struct DelFriendResponse : FriendTextBody {
    static constexpr int kNumber = 1052;
};
struct SearchFriendRequest : FriendTextBody {
    static constexpr int kNumber = 1055;
};

struct FriendListBody : IMsgBody {
    RecordList<FriendInfo> friends;
    QG_MSG_FIELDS { f.records(friends); }
};
struct GetApplyFriendListResponse : FriendListBody {
    static constexpr int kNumber = 1051;
};
struct SearchFriendResponse : FriendListBody {
    static constexpr int kNumber = 1056;
};
struct RecommendFriendResponse : FriendListBody {
    static constexpr int kNumber = 1066;
};
struct FriendListNotify : FriendListBody {
    static constexpr int kNumber = 2009;
};
// Each record has its own changeKind, so one push can mix adds, deletes and updates.
struct FriendChangedNotify : FriendListBody {
    static constexpr int kNumber = 2010;
};

struct RecommendFriendRequest : IMsgBody {
    int32_t param = 0;
    static constexpr int kNumber = 1065;
    QG_MSG_FIELDS { f.i32(param); }
};

struct MessageRequest : IMsgBody {
    int32_t channel = 0;
    std::string content, target;
    static constexpr int kNumber = 20101;
    QG_MSG_FIELDS {
        f.i32(channel);
        f.str(content);
        f.str(target);
    }
};

// Names the sender but has no target, the reverse of MessageRequest.
struct MessageNotify : IMsgBody {
    int32_t channel = 0;
    std::string content, senderId, senderName;
    int32_t senderType = 0;
    static constexpr int kNumber = 20102;
    QG_MSG_FIELDS {
        f.i32(channel);
        f.str(content);
        f.str(senderId);
        f.str(senderName);
        f.i32(senderType);
    }
};
