#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

struct QuestionAnswer;
namespace engine {
class Node;
}  // namespace engine

// A copy of one rival answer of the duel.
class QuestionAnswerObj : public engine::Ref {
public:
    static QuestionAnswerObj* create(const QuestionAnswer& answer);
    std::string questionId;
    // Which question of the duel it answers (0-based): a duel may ask one question twice.
    int position = -1;
    int answerNo = -1;
    int seconds = 0;
    int type = 0;

private:
    QuestionAnswerObj() = default;
};

// A rival answer waiting until the player's clock reaches the rival's answering time.
class NPCObjec : public engine::Ref {
public:
    static NPCObjec* create(QuestionAnswerObj* answer, float delay);
    engine::RefPtr<QuestionAnswerObj> answer;
    float delay = 0.f;

private:
    NPCObjec() = default;
};

// One running cooldown of the throwing buttons: kind 1 the cuttlefish, 2 the snowball.
class CDObject : public engine::Ref {
public:
    static constexpr int kCuttlefish = 1;
    static constexpr int kSnowball = 2;
    static CDObject* create(float elapsed, float duration, engine::Node* progressTimer);
    float elapsed = 0.f;
    float duration = 20.f;
    engine::Node* progressTimer = nullptr;  // a child of the button's parent, or null
    int kind = 0;

private:
    CDObject() = default;
};

// When one side's next speech bubble is due, on the bubble clock.
class TipObj : public engine::Ref {
public:
    static constexpr float kFirst = 5.0f;
    static TipObj* create();
    void resetObj() { time = kFirst; }
    float time = kFirst;

private:
    TipObj() = default;
};
