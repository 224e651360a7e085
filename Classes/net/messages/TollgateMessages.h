/*
 * Defines what a finished single-player game reports and what comes back, for both the challenge
 * and the free mode. The two finish requests carry the same answer records; the challenge one adds
 * its tollgate, the free one the boxes won. Progress is pushed as GuanKa records, either as a list
 * or as one changed entry.
 */
#pragma once

#include "net/MsgFields.h"

// The finish requests of a single-player game, their replies and the tollgate progress pushes.

struct QuestionAnswer : IMsgBody {
    std::string questionId;
    int32_t answerNo = 0;  // 1-6 in the question's own numbering; -1 when the clock ran out
    int32_t questionType = 0;
    // AnswerRound::finishAnswers fills this with 0, so it holds no measured time for those
    // records.
    int32_t seconds = 0;
    QG_MSG_FIELDS {
        f.str(questionId);
        f.i32(answerNo);
        f.i32(questionType);
        f.i32(seconds);
    }
};

struct BoxItem : IMsgBody {
    std::string text, itemId;
    int32_t count = 0;
    QG_MSG_FIELDS {
        f.str(text);
        f.str(itemId);
        f.i32(count);
    }
};

struct GuanKa : IMsgBody {
    // Progress is placed by two indexes, so an entry is found by the pair and not by smallIndex
    // alone.
    int32_t bigIndex = 0, smallIndex = 0, score = 0, money = 0, star = 0;
    QG_MSG_FIELDS {
        f.i32(bigIndex);
        f.i32(smallIndex);
        f.i32(score);
        f.i32(money);
        f.i32(star);
    }
};

struct GameUpgradeFinishRequest : IMsgBody {
    int32_t bigTollgate = 0, smallTollgate = 0;
    // Time-outs are among the answers with answerNo -1, so the list is not limited to tapped
    // options.
    RecordList<QuestionAnswer> answers;
    static constexpr int kNumber = 1018;
    QG_MSG_FIELDS {
        f.i32(bigTollgate);
        f.i32(smallTollgate);
        f.records(answers);
    }
};

struct GameUpgradeFinishResponse : IMsgBody {
    int32_t rightCount = 0, wrongCount = 0, score = 0, param = 0, gold = 0, param2 = 0;
    int32_t stars = 0, param3 = 0, param4 = 0;
    static constexpr int kNumber = 1019;
    QG_MSG_FIELDS {
        f.i32(rightCount);
        f.i32(wrongCount);
        f.i32(score);
        f.i32(param);
        f.i32(gold);
        f.i32(param2);
        f.i32(stars);
        f.i32(param3);
        f.i32(param4);
    }
};

struct GameFreeFinishRequest : IMsgBody {
    RecordList<QuestionAnswer> answers;
    // Filled from ids alone; the contents come back as boxItems in the reply.
    std::vector<std::string> boxIds;
    static constexpr int kNumber = 1020;
    QG_MSG_FIELDS {
        f.records(answers);
        f.strList(boxIds);
    }
};

// Shares its first five values with the challenge reply, then differs: it has no stars but a text
// and the box items.
struct GameFreeFinishResponse : IMsgBody {
    int32_t rightCount = 0, wrongCount = 0, score = 0, param = 0, gold = 0;
    int32_t param2 = 0, param3 = 0, param4 = 0;
    std::string text;
    int32_t param5 = 0, param6 = 0;
    RecordList<BoxItem> boxItems;
    static constexpr int kNumber = 1021;
    QG_MSG_FIELDS {
        f.i32(rightCount);
        f.i32(wrongCount);
        f.i32(score);
        f.i32(param);
        f.i32(gold);
        f.i32(param2);
        f.i32(param3);
        f.i32(param4);
        f.str(text);
        f.i32(param5);
        f.i32(param6);
        f.records(boxItems);
    }
};

struct GuanKaInfoNotify : IMsgBody {
    RecordList<GuanKa> guanKas;
    static constexpr int kNumber = 2006;
    QG_MSG_FIELDS { f.records(guanKas); }
};

struct GuanKaChangeInfoNotify : IMsgBody {
    // One entry or none, so a receiver must allow for its absence before merging it into the list
    // from 2006.
    OptionalRecord<GuanKa> guanKa;
    static constexpr int kNumber = 2007;
    QG_MSG_FIELDS { f.optional(guanKa); }
};
