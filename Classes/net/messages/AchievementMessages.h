/*
 * Describes the wire bodies for achievements and titles. Each body lists its fields once, and that
 * list serves both reading and writing, so moving or adding a field changes the format in both
 * directions. Achievement and Title have no number of their own: they travel as list elements in
 * the two get responses.
 */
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

struct GetAchievementsRequest : EmptyBody {
    static constexpr int kNumber = 1038;
};
struct GetTitlesRequest : EmptyBody {
    static constexpr int kNumber = 1040;
};

struct GetAchievementsResponse : IMsgBody {
    RecordList<Achievement> achievements;
    static constexpr int kNumber = 1039;
    // Two achievements go out as the count 2, then a marker byte and four fields for each. Reading
    // frees the elements already held before it adds new ones.
    QG_MSG_FIELDS { f.records(achievements); }
};

struct GetTitlesResponse : IMsgBody {
    RecordList<Title> titles;
    static constexpr int kNumber = 1041;
    QG_MSG_FIELDS { f.records(titles); }
};

struct UpdateTitlesRequest : IMsgBody {
    std::string titleId;
    static constexpr int kNumber = 1042;
    QG_MSG_FIELDS { f.str(titleId); }
};

struct UpdateTitlesResponse : IMsgBody {
    std::string text;
    static constexpr int kNumber = 1043;
    QG_MSG_FIELDS { f.str(text); }
};

struct PullAchievementGolsRequest : IMsgBody {
    std::string text;
    static constexpr int kNumber = 1074;
    QG_MSG_FIELDS { f.str(text); }
};

struct PullAchievementGolsResponse : IMsgBody {
    int32_t value = 0;
    std::string text;
    static constexpr int kNumber = 1075;
    QG_MSG_FIELDS {
        f.i32(value);
        f.str(text);
    }
};

struct AchievementInfoNotify : IMsgBody {
    std::string text, text2;
    static constexpr int kNumber = 2011;
    QG_MSG_FIELDS {
        f.str(text);
        f.str(text2);
    }
};
