/*
 * Defines the records for a role, a ranking row and a bag item, and the messages that carry them
 * or act on them. Single records are wrapped as optional, lists as record lists, and other headers
 * reuse the ranking rows for their own replies. The bag arrives as a full list in one push and as
 * separate operations in another. Using an item needs its template id and slot, both found in the
 * item record.
 */
#pragma once

#include "net/MsgFields.h"

// The role record, the ranking rows, stamina, the login reward and the bag.

struct RoleInfo : IMsgBody {
    std::string roleId, roleName, chengHao;
    int32_t roleType = 0, gold = 0, diamond = 0, tili = 0;
    int32_t continuousLoginNumber = 0, continuousLoginState = 0, buyTiliCount = 0;
    std::string text;
    int32_t answerCount = 0, answerRightCount = 0, answerScore = 0;
    int32_t freeAnswerCount = 0, freeAnswerRightCount = 0, param = 0;
    int32_t highestScore = 0, highestWeekScore = 0;
    int32_t upgradeAnswerCount = 0, upgradeAnswerRightCount = 0, param2 = 0;
    int32_t fightScore = 0, achievementScore = 0;
    std::string classInfo;
    int32_t param3 = 0, param4 = 0, param5 = 0, param6 = 0;
    // There are 29 values, with strings at places 1 to 3, 11 and 25 and integers elsewhere. A new
    // member needs its own call here, since a member without one is not visited and keeps its
    // default.
    QG_MSG_FIELDS {
        f.str(roleId);
        f.str(roleName);
        f.str(chengHao);
        f.i32(roleType);
        f.i32(gold);
        f.i32(diamond);
        f.i32(tili);
        f.i32(continuousLoginNumber);
        f.i32(continuousLoginState);
        f.i32(buyTiliCount);
        f.str(text);
        f.i32(answerCount);
        f.i32(answerRightCount);
        f.i32(answerScore);
        f.i32(freeAnswerCount);
        f.i32(freeAnswerRightCount);
        f.i32(param);
        f.i32(highestScore);
        f.i32(highestWeekScore);
        f.i32(upgradeAnswerCount);
        f.i32(upgradeAnswerRightCount);
        f.i32(param2);
        f.i32(fightScore);
        f.i32(achievementScore);
        f.str(classInfo);
        f.i32(param3);
        f.i32(param4);
        f.i32(param5);
        f.i32(param6);
    }
};

// One row of the free-mode ranking.
struct NodeRoleInfo : IMsgBody {
    // These rows travel in CacheInfoQueryResponse, while the replies to ranking queries use
    // OrderRoleInfo; the two layouts are not interchangeable.
    std::string roleId, roleName;
    int32_t roleType = 0, param = 0, param2 = 0, param3 = 0;
    int32_t score = 0, param4 = 0, param5 = 0, param6 = 0;
    QG_MSG_FIELDS {
        f.str(roleId);
        f.str(roleName);
        f.i32(roleType);
        f.i32(param);
        f.i32(param2);
        f.i32(param3);
        f.i32(score);
        f.i32(param4);
        f.i32(param5);
        f.i32(param6);
    }
};

// One row of a ranking list.
struct OrderRoleInfo : IMsgBody {
    // Two integers come before the id here, unlike in NodeRoleInfo, which starts with its strings.
    int32_t param = 0, buttonNo = 0;
    std::string roleId, roleName;
    int32_t roleType = 0, score = 0, online = 0;
    QG_MSG_FIELDS {
        f.i32(param);
        f.i32(buttonNo);
        f.str(roleId);
        f.str(roleName);
        f.i32(roleType);
        f.i32(score);
        f.i32(online);
    }
};

struct ItemInfo : IMsgBody {
    std::string templateId;
    // AnswerRound passes slot on when it uses an item, so it must stay in step with the bag.
    int32_t count = 0, slot = 0, param = 0;
    QG_MSG_FIELDS {
        f.str(templateId);
        f.i32(count);
        f.i32(slot);
        f.i32(param);
    }
};

struct ItemOperate : IMsgBody {
    OptionalRecord<ItemInfo> itemInfo;
    // The default 0 is none of the listed operations, so an unset value can be told from a real
    // one.
    int32_t operateType = 0;  // 1 add, 2 delete, 3 update
    QG_MSG_FIELDS {
        f.optional(itemInfo);
        f.i32(operateType);
    }
};

struct RoleInfoNotify : IMsgBody {
    // The record is optional, so a receiver has to allow for a push without one.
    OptionalRecord<RoleInfo> roleInfo;
    static constexpr int kNumber = 2003;
    QG_MSG_FIELDS { f.optional(roleInfo); }
};

struct RoleInfoQueryRequest : IMsgBody {
    std::string roleId;
    static constexpr int kNumber = 1060;
    QG_MSG_FIELDS { f.str(roleId); }
};

struct RoleInfoQueryResponse : IMsgBody {
    // Same contents as RoleInfoNotify under another number; here the record answers a query for a
    // given roleId, and it may likewise be absent.
    OptionalRecord<RoleInfo> roleInfo;
    static constexpr int kNumber = 1061;
    QG_MSG_FIELDS { f.optional(roleInfo); }
};

// A body without fields.
struct EmptyBody : IMsgBody {
    // Written by hand because there is nothing to visit. It still has to accept a visitor, so that
    // code which visits a body's fields compiles for these messages too.
    template <class F>
    void fields(F&) {}
};
struct PhysicalQueryRequest : EmptyBody {
    static constexpr int kNumber = 1062;
};
struct BuyPhysicalRequest : EmptyBody {
    static constexpr int kNumber = 1073;
};
struct GetContinuousLoginRequest : EmptyBody {
    static constexpr int kNumber = 1071;
};

struct PhysicalQueryResponse : IMsgBody {
    int32_t tili = 0, tiliSeconds = 0;
    static constexpr int kNumber = 1063;
    QG_MSG_FIELDS {
        f.i32(tili);
        f.i32(tiliSeconds);
    }
};

struct GetContinuousLoginResponse : IMsgBody {
    int32_t result = 0;
    static constexpr int kNumber = 1072;
    QG_MSG_FIELDS { f.i32(result); }
};

// Holds the items as a whole list along with the bag's sizes; ItemChangeNotify holds operations
// and no sizes.
struct ItemsInfoNotify : IMsgBody {
    int32_t slotCount = 0, maxCount = 0;
    RecordList<ItemInfo> items;
    static constexpr int kNumber = 2004;
    QG_MSG_FIELDS {
        f.i32(slotCount);
        f.i32(maxCount);
        f.records(items);
    }
};

// Each entry has its own operateType, so one push can remove one item and add another.
struct ItemChangeNotify : IMsgBody {
    RecordList<ItemOperate> operates;
    static constexpr int kNumber = 2005;
    QG_MSG_FIELDS { f.records(operates); }
};

struct OperateItemRequest : IMsgBody {
    int32_t operateType = 0;
    std::string templateId;
    int32_t count = 0, slot = 0;
    static constexpr int kNumber = 1007;
    QG_MSG_FIELDS {
        f.i32(operateType);
        f.str(templateId);
        f.i32(count);
        f.i32(slot);
    }
};

// AnswerRound sends this with a count of 1 and the slot of the item it found in the bag.
struct UseItemRequest : IMsgBody {
    std::string templateId;
    int32_t count = 0, slot = 0;
    static constexpr int kNumber = 1016;
    QG_MSG_FIELDS {
        f.str(templateId);
        f.i32(count);
        f.i32(slot);
    }
};

// The reply names the item but not the slot or the quiz question. AnswerRound therefore remembers
// for itself which question a use was sent for, and it takes an empty templateId as a refusal.
struct UseItemResponse : IMsgBody {
    int32_t result = 0;
    std::string templateId;
    static constexpr int kNumber = 1017;
    QG_MSG_FIELDS {
        f.i32(result);
        f.str(templateId);
    }
};

// The request gives the number of slots to add, not the new total.
struct ExpandBaoGuoRequest : IMsgBody {
    int32_t addSlots = 0;
    static constexpr int kNumber = 1022;
    QG_MSG_FIELDS { f.i32(addSlots); }
};

struct ExpandBaoGuoResponse : IMsgBody {
    int32_t result = 0, param = 0;
    static constexpr int kNumber = 1023;
    QG_MSG_FIELDS {
        f.i32(result);
        f.i32(param);
    }
};
