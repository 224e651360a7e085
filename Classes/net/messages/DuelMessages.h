/*
 * Carries a duel between two roles: the challenge, its reply with the questions, the pushed
 * answers, the result and the use of items. The order inside each field list is the wire order for
 * reading and writing alike; the order in which members are declared has no effect on it.
 * Question2 travels only as a list element, and DuelItemBody only lends its field to the item
 * messages.
 */
#pragma once

#include "net/MsgFields.h"
#include "net/messages/RoleItemMessages.h"
#include "net/messages/TollgateMessages.h"

// The online duel.

struct Question2 : IMsgBody {
    std::string questionId;
    int32_t questionType = 0;
    // At most 32767 entries are sent and the rest are left out. Without that limit a count of
    // 40000 would be read back as -25536 and taken for an empty list.
    std::vector<int32_t> answerOrder;
    QG_MSG_FIELDS {
        f.str(questionId);
        f.i32(questionType);
        f.i32List(answerOrder);
    }
};

struct GameMultiRequest : IMsgBody {
    std::string targetRoleId;
    static constexpr int kNumber = 10101;
    QG_MSG_FIELDS { f.str(targetRoleId); }
};

struct GameMultiNotify : IMsgBody {
    std::string challengerRoleId, challengerName;
    int32_t challengerRoleType = 0, param = 0;
    static constexpr int kNumber = 10102;
    QG_MSG_FIELDS {
        f.str(challengerRoleId);
        f.str(challengerName);
        f.i32(challengerRoleType);
        f.i32(param);
    }
};

struct GameMultiGetmsgRequest : IMsgBody {
    std::string roleId;
    static constexpr int kNumber = 10103;
    QG_MSG_FIELDS { f.str(roleId); }
};

struct GameMultiAnswerRequest : IMsgBody {
    int32_t reply = 0;
    std::string challengerRoleId;
    static constexpr int kNumber = 10104;
    QG_MSG_FIELDS {
        f.i32(reply);
        f.str(challengerRoleId);
    }
};

struct GameMultiAnswerNotify : IMsgBody {
    int32_t result = 0;
    std::string rivalRoleId;
    int32_t rivalRoleType = 0;
    std::string rivalName;
    RecordList<Question2> questions;
    static constexpr int kNumber = 10105;
    QG_MSG_FIELDS {
        f.i32(result);
        f.str(rivalRoleId);
        f.i32(rivalRoleType);
        f.str(rivalName);
        f.records(questions);
    }
};

struct GameMultiPushRequest : IMsgBody {
    int32_t isEnd = 0;
    // Null after reading a presence byte of 0, so test it before use. Writing a null one still
    // sends presence 1 with a default record, which the receiver sees as present.
    OptionalRecord<QuestionAnswer> answer;
    static constexpr int kNumber = 10106;
    QG_MSG_FIELDS {
        f.i32(isEnd);
        f.optional(answer);
    }
};

struct GameMultiPushNotify : IMsgBody {
    int32_t result = 0;
    OptionalRecord<QuestionAnswer> answer;
    static constexpr int kNumber = 10107;
    QG_MSG_FIELDS {
        f.i32(result);
        f.optional(answer);
    }
};

struct GameMultiResultNotify : IMsgBody {
    int32_t result = 0, score = 0, param = 0;
    std::vector<std::string> rewards;
    // Has no fixed offset in the body, as it follows a list of varying length.
    int32_t gold = 0;
    static constexpr int kNumber = 10108;
    QG_MSG_FIELDS {
        f.i32(result);
        f.i32(score);
        f.i32(param);
        f.strList(rewards);
        f.i32(gold);
    }
};

struct DuelItemBody : IMsgBody {
    // Three messages share this layout and differ only in number, so a field added here changes
    // all of them.
    std::string itemId;
    QG_MSG_FIELDS { f.str(itemId); }
};
struct GameMultiUseItemNotify : DuelItemBody {
    static constexpr int kNumber = 10109;
};
struct GameMultiCancelItemRequest : DuelItemBody {
    static constexpr int kNumber = 10110;
};
struct GameMultiCancelItemNotify : DuelItemBody {
    static constexpr int kNumber = 10111;
};

// Catalogue classes that no message number carries.
struct GameMultiResponse : IMsgBody {
    std::string text, text2;
    int32_t param = 0;
    QG_MSG_FIELDS {
        f.str(text);
        f.str(text2);
        f.i32(param);
    }
};

struct GameMultiAnswerResponse : IMsgBody {
    // Same members as GameMultiResponse, but param goes first on the wire, so neither can read the
    // other's bytes.
    int32_t param = 0;
    std::string text, text2;
    QG_MSG_FIELDS {
        f.i32(param);
        f.str(text);
        f.str(text2);
    }
};

struct GameMultiPushResponse : IMsgBody {
    int32_t param = 0;
    OptionalRecord<QuestionAnswer> answer;
    QG_MSG_FIELDS {
        f.i32(param);
        f.optional(answer);
    }
};

struct GameMultiResultResponse : IMsgBody {
    int32_t param = 0, param2 = 0, param3 = 0;
    OptionalRecord<ItemInfo> item;
    // Follows the optional record: when the item is absent on reading, this value comes right
    // after the single presence byte.
    int32_t param4 = 0;
    QG_MSG_FIELDS {
        f.i32(param);
        f.i32(param2);
        f.i32(param3);
        f.optional(item);
        f.i32(param4);
    }
};

struct GameMultiStartRequest : EmptyBody {};

struct GameMultiStartResponse : IMsgBody {
    // The list owns its records and a new read deletes them, so pointers taken from it do not
    // outlast that.
    RecordList<Question2> questions;
    QG_MSG_FIELDS { f.records(questions); }
};

struct GameMultiUseItemRequest : IMsgBody {
    std::string text;
    int32_t param = 0, param2 = 0;
    QG_MSG_FIELDS {
        f.str(text);
        f.i32(param);
        f.i32(param2);
    }
};

struct GameMultiUseItemResponse : IMsgBody {
    // Comes first here, whereas the request above starts with its text.
    int32_t param = 0;
    std::string text;
    QG_MSG_FIELDS {
        f.i32(param);
        f.str(text);
    }
};
