#pragma once

#include <string>
#include <vector>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/scene/Director.h"
#include "engine/scene/GLView.h"
#include "engine/scene/Node.h"

namespace enginetest {

// Reports its own destruction, so tests can see exactly when the last reference went.
class Tracked : public engine::Ref {
public:
    explicit Tracked(bool* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override {
        if (destroyed_)
            *destroyed_ = true;
    }

private:
    bool* destroyed_;
};

// A node that records its destruction and what happened to it, in order.
class ProbeNode : public engine::Node {
public:
    static ProbeNode* create(std::vector<std::string>* journal = nullptr, const std::string& name = "") {
        auto* node = new ProbeNode(journal, name);
        node->autorelease();
        return node;
    }
    ProbeNode(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    ~ProbeNode() override {
        if (destroyedFlag)
            *destroyedFlag = true;
    }

    void tick(float dt) {
        ticks.push_back(dt);
        note("tick");
    }
    void update(float dt) override {
        updates.push_back(dt);
        note("update");
    }
    void onEnter() override {
        note("enter");
        Node::onEnter();
    }
    void onExit() override {
        note("exit");
        Node::onExit();
    }
    void draw(engine::Renderer*, const engine::AffineTransform&) override { note("draw"); }

    void note(const std::string& what) {
        if (journal_)
            journal_->push_back(name_.empty() ? what : name_ + ":" + what);
    }

    std::vector<float> ticks;
    std::vector<float> updates;
    bool* destroyedFlag = nullptr;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

// Each test starts with a clean director on a 960x640 view with that design size.
inline void resetEngine() {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    auto* view = new engine::GLView();
    view->setFrameSize(960, 640);
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::NO_BORDER);
    director->setOpenGLView(view);
    view->release();
    director->setRenderer(nullptr);
}

}  // namespace enginetest
