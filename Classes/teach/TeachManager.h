#pragma once

#include "engine/base/RefPtr.h"
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefArray.h"

class TeachGroupTemplate;
class TeachInterface;
class TeachTemplate;

// One queued tutorial: its group row, the current step and where that step stands.
class TeachObj : public engine::Ref {
public:
    enum State { kWaiting = 0, kShowing = 1, kFinished = 2 };

    static TeachObj* create(TeachGroupTemplate* group);

    TeachGroupTemplate* group = nullptr;  // a table row, alive for the run
    int stepIndex = 0;
    int state = kWaiting;
};

// The tutorial engine: a first-in, first-out queue of tutorials, advanced from each screen's
// logic tick. Each step shows an overlay on the root layer, above every screen and popup, and the
// overlay reports the step done. GL thread only.
class TeachManager : public engine::Ref {
public:
    // The group that goes on while a duel challenge is accepted.
    static constexpr const char* kDuelGroup = "3";
    // Over every screen and popup.
    static constexpr int kOverlayZ = 2000;

    static TeachManager* shareTeachManager();

    // Queues the tutorial of that group id; an id without a row queues nothing.
    void appendTeach(const std::string& groupId);
    // One step of the engine (every 0.02 s).
    void check(float elapsed);
    bool isTeaching() const { return queue.count() > 0; }
    // The step row of the head group's current step, or null.
    TeachTemplate* getCurrentTeachTemplate() const;
    // The finished call-back every overlay gets: removes it and, when it is the overlay of the
    // head group's showing step, marks that step finished. An overlay left from a cleared queue,
    // or one reporting twice, finishes nothing.
    void onNext(engine::Ref* overlay);
    // Marks the head group's step finished.
    void setNext();
    // Drops every group; an overlay already shown stays until it is tapped.
    void clear();
    // As at start (tests): no group and no overlay remembered.
    void reset();
    TeachObj* findNext() const;
    void removeTeach(TeachObj* teach);

    // The overlay now showing for the head group, or null.
    TeachInterface* getShowingOverlay() const { return showing.get(); }

private:
    friend class GameContext;
    TeachManager();
    ~TeachManager() override;
    // Shows the current step of the head group, or skips a step the tables cannot show.
    void showStep(TeachObj* head);
    void forgetShowing();

    engine::RefArray queue;  // of TeachObj
    // The overlay on screen and the group it was shown for (both retained), so that a report is
    // matched to its own step.
    engine::RefPtr<TeachInterface> showing;
    engine::RefPtr<TeachObj> showingFor;
};
