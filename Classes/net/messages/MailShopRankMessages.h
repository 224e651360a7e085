#pragma once

#include "net/MsgFields.h"
#include "net/messages/RoleItemMessages.h"

// Mail, awards, the shop, payments and rankings.

struct MailInfo : IMsgBody {
    std::string mailId, title, sender, content;
    int32_t attachKind = 0;  // 2 carries an item, 1 none
    std::string attachment;  // item id ":" count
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
    int32_t presentKind = 0;  // 0 achievement, 1 title
    std::string name;
    int32_t param = 0;
    QG_MSG_FIELDS {
        f.i32(presentKind);
        f.str(name);
        f.i32(param);
    }
};

struct GetMailRequest : IMsgBody {  // 1008
    int32_t page = 0;
    QG_MSG_FIELDS { f.i32(page); }
};

struct GetMailResponse : IMsgBody {  // 1009
    int32_t param = 0, param2 = 0;
    RecordList<MailInfo> mails;
    QG_MSG_FIELDS {
        f.i32(param);
        f.i32(param2);
        f.records(mails);
    }
};

struct MailIdListBody : IMsgBody {
    std::vector<std::string> mailIds;
    QG_MSG_FIELDS { f.strList(mailIds); }
};
struct DelMailRequest : MailIdListBody {};      // 1010
struct PullAllMailRequest : MailIdListBody {};  // 1067

struct DelMailResponse : IMsgBody {  // 1011
    int32_t result = 0;
    QG_MSG_FIELDS { f.i32(result); }
};

struct MailIdBody : IMsgBody {
    std::string mailId;
    QG_MSG_FIELDS { f.str(mailId); }
};
struct ReadMailRequest : MailIdBody {};  // 1012
struct PullMailRequest : MailIdBody {};  // 1014

struct MailResultBody : IMsgBody {
    int32_t result = 0;
    std::string mailId;
    QG_MSG_FIELDS {
        f.i32(result);
        f.str(mailId);
    }
};
struct ReadMailResponse : MailResultBody {};  // 1013
struct PullMailResponse : MailResultBody {};  // 1015

struct PullAllMailResponse : IMsgBody {  // 1068
    std::vector<std::string> takenIds, failedIds;
    QG_MSG_FIELDS {
        f.strList(takenIds);
        f.strList(failedIds);
    }
};

struct PresentInfoNotify : IMsgBody {  // 2013
    RecordList<PresentInfo> presents;
    QG_MSG_FIELDS { f.records(presents); }
};

struct ShopBuyRequest : IMsgBody {  // 1064
    int32_t shopKind = 0;
    std::string templateId;
    int32_t count = 0;
    QG_MSG_FIELDS {
        f.i32(shopKind);
        f.str(templateId);
        f.i32(count);
    }
};

struct PayInfoNotify : IMsgBody {  // 2014
    std::string text, goodId;
    QG_MSG_FIELDS {
        f.str(text);
        f.str(goodId);
    }
};

struct BodyOrderQueryRequest : IMsgBody {  // 1057
    int32_t rankKind = 0, param = 0, param2 = 0, param3 = 0, param4 = 0, rowCount = 0;
    QG_MSG_FIELDS {
        f.i32(rankKind);
        f.i32(param);
        f.i32(param2);
        f.i32(param3);
        f.i32(param4);
        f.i32(rowCount);
    }
};

struct OrderQueryResponse : IMsgBody {  // 1058
    int32_t rankKind = 0;
    RecordList<OrderRoleInfo> roles;
    int32_t myRank = 0;
    QG_MSG_FIELDS {
        f.i32(rankKind);
        f.records(roles);
        f.i32(myRank);
    }
};

struct ServerHandPayRequest : IMsgBody {  // 11001
    std::string text, text2;
    int32_t param = 0;
    QG_MSG_FIELDS {
        f.str(text);
        f.str(text2);
        f.i32(param);
    }
};

struct ServerHandPayResponse : IMsgBody {  // 11002
    std::string text;
    QG_MSG_FIELDS { f.str(text); }
};
