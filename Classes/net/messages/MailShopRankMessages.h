/*
 * Describes the bodies for mail, presents, shop purchases, payments and ranking queries, each
 * passing its members to a visitor in a fixed order. Mail operations come as request and reply
 * pairs: those on a single mail share an id body and a result body, those on several share an id
 * list. Ranking replies reuse the row type from RoleItemMessages.h, which is why that header is
 * included.
 */
#pragma once

#include "net/MsgFields.h"
#include "net/messages/RoleItemMessages.h"

// Mail, awards, the shop, payments and rankings.

struct MailInfo : IMsgBody {
    std::string mailId, title, sender, content;
    // This decides whether attachment has anything to read, so check it before splitting that
    // string at the colon.
    int32_t attachKind = 0;  // 2 carries an item, 1 none
    std::string attachment;  // item id ":" count
    // Reading a mail and taking its attachment are tracked apart, as they are also requested apart
    // (1012 and 1014).
    int32_t readState = 0, takeState = 0;
    std::string dateText;
    QG_MSG_FIELDS {
        f.str(mailId);
        f.str(title);
        f.str(sender);
        f.str(content);
        f.i32(attachKind);
        f.str(attachment);
        f.i32(readState);
        f.i32(takeState);
        f.str(dateText);
    }
};

struct PresentInfo : IMsgBody {
    // The default 0 is a real kind, so a record left unfilled reads as an achievement.
    int32_t presentKind = 0;  // 0 achievement, 1 title
    std::string name;
    int32_t param = 0;
    QG_MSG_FIELDS {
        f.i32(presentKind);
        f.str(name);
        f.i32(param);
    }
};

struct GetMailRequest : IMsgBody {
    int32_t page = 0;
    static constexpr int kNumber = 1008;
    QG_MSG_FIELDS { f.i32(page); }
};

struct GetMailResponse : IMsgBody {
    int32_t param = 0, param2 = 0;
    RecordList<MailInfo> mails;
    static constexpr int kNumber = 1009;
    QG_MSG_FIELDS {
        f.i32(param);
        f.i32(param2);
        f.records(mails);
    }
};

// Deleting takes a list even for one mail; a single id then goes in as a list of length one.
struct MailIdListBody : IMsgBody {
    std::vector<std::string> mailIds;
    QG_MSG_FIELDS { f.strList(mailIds); }
};
struct DelMailRequest : MailIdListBody {
    static constexpr int kNumber = 1010;
};
struct PullAllMailRequest : MailIdListBody {
    static constexpr int kNumber = 1067;
};

// One result stands for the whole list and no ids come back, so the sender has to remember which
// mails it asked to delete.
struct DelMailResponse : IMsgBody {
    int32_t result = 0;
    static constexpr int kNumber = 1011;
    QG_MSG_FIELDS { f.i32(result); }
};

struct MailIdBody : IMsgBody {
    std::string mailId;
    QG_MSG_FIELDS { f.str(mailId); }
};
struct ReadMailRequest : MailIdBody {
    static constexpr int kNumber = 1012;
};
struct PullMailRequest : MailIdBody {
    static constexpr int kNumber = 1014;
};

// The mailId comes back beside the result, so a reply can be matched to its mail without
// remembering the request.
struct MailResultBody : IMsgBody {
    int32_t result = 0;
    std::string mailId;
    QG_MSG_FIELDS {
        f.i32(result);
        f.str(mailId);
    }
};
struct ReadMailResponse : MailResultBody {
    static constexpr int kNumber = 1013;
};
struct PullMailResponse : MailResultBody {
    static constexpr int kNumber = 1015;
};

// Two lists let a partly successful request be told apart: of three ids, two may be in takenIds
// and one in failedIds.
struct PullAllMailResponse : IMsgBody {
    std::vector<std::string> takenIds, failedIds;
    static constexpr int kNumber = 1068;
    QG_MSG_FIELDS {
        f.strList(takenIds);
        f.strList(failedIds);
    }
};

struct PresentInfoNotify : IMsgBody {
    RecordList<PresentInfo> presents;
    static constexpr int kNumber = 2013;
    QG_MSG_FIELDS { f.records(presents); }
};

struct ShopBuyRequest : IMsgBody {
    int32_t shopKind = 0;
    std::string templateId;
    int32_t count = 0;
    static constexpr int kNumber = 1064;
    QG_MSG_FIELDS {
        f.i32(shopKind);
        f.str(templateId);
        f.i32(count);
    }
};

struct PayInfoNotify : IMsgBody {
    std::string text, goodId;
    static constexpr int kNumber = 2014;
    QG_MSG_FIELDS {
        f.str(text);
        f.str(goodId);
    }
};

// All six members are of one type, so swapping two of the calls below would still compile and
// silently exchange their values.
struct BodyOrderQueryRequest : IMsgBody {
    int32_t rankKind = 0, param = 0, param2 = 0, param3 = 0, param4 = 0, rowCount = 0;
    static constexpr int kNumber = 1057;
    QG_MSG_FIELDS {
        f.i32(rankKind);
        f.i32(param);
        f.i32(param2);
        f.i32(param3);
        f.i32(param4);
        f.i32(rowCount);
    }
};

struct OrderQueryResponse : IMsgBody {
    int32_t rankKind = 0;
    RecordList<OrderRoleInfo> roles;
    // Kept outside the rows, so the player's own rank can be given even when no row is theirs.
    int32_t myRank = 0;
    static constexpr int kNumber = 1058;
    QG_MSG_FIELDS {
        f.i32(rankKind);
        f.records(roles);
        f.i32(myRank);
    }
};

struct ServerHandPayRequest : IMsgBody {
    std::string text, text2;
    int32_t param = 0;
    static constexpr int kNumber = 11001;
    QG_MSG_FIELDS {
        f.str(text);
        f.str(text2);
        f.i32(param);
    }
};

struct ServerHandPayResponse : IMsgBody {
    std::string text;
    static constexpr int kNumber = 11002;
    QG_MSG_FIELDS { f.str(text); }
};
