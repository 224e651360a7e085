#pragma once

#include "net/MsgFields.h"
#include "net/messages/RoleItemMessages.h"

// Achievements and titles.

struct Achievement : IMsgBody {
    int32_t state = 0;
    std::string achievementId;
    int32_t progress = 0;
    std::string text;
    QG_MSG_FIELDS {
        f.i32(state);
        f.str(achievementId);
        f.i32(progress);
        f.str(text);
    }
};

struct Title : IMsgBody {
    std::string titleId, text;
    QG_MSG_FIELDS {
        f.str(titleId);
        f.str(text);
    }
};

struct GetAchievementsRequest : EmptyBody {};  // 1038
struct GetTitlesRequest : EmptyBody {};        // 1040

struct GetAchievementsResponse : IMsgBody {  // 1039
    RecordList<Achievement> achievements;
    QG_MSG_FIELDS { f.records(achievements); }
};

struct GetTitlesResponse : IMsgBody {  // 1041
    RecordList<Title> titles;
    QG_MSG_FIELDS { f.records(titles); }
};

struct UpdateTitlesRequest : IMsgBody {  // 1042
    std::string titleId;
    QG_MSG_FIELDS { f.str(titleId); }
};

struct UpdateTitlesResponse : IMsgBody {  // 1043
    std::string text;
    QG_MSG_FIELDS { f.str(text); }
};

struct PullAchievementGolsRequest : IMsgBody {  // 1074
    std::string text;
    QG_MSG_FIELDS { f.str(text); }
};

struct PullAchievementGolsResponse : IMsgBody {  // 1075
    int32_t value = 0;
    std::string text;
    QG_MSG_FIELDS {
        f.i32(value);
        f.str(text);
    }
};

struct AchievementInfoNotify : IMsgBody {  // 2011
    std::string text, text2;
    QG_MSG_FIELDS {
        f.str(text);
        f.str(text2);
    }
};
