#pragma once

#include "app/ZOrder.h"
#include "engine/scene/Layer.h"

namespace GameEvents {
struct LoadClose;
}  // namespace GameEvents

namespace engine {
class Sprite;
}

// The light busy overlay: the turning spinner alone, no cover, touches pass through. Closed only
// by "load_close".
class LoadUILayer : public engine::Layer {
public:
    static constexpr int kCoverOpacity = 100;
    static constexpr int kSpinnerZOrder = zorder::kLoadingSpinner;

    static LoadUILayer* create(int sceneId);
    ~LoadUILayer() override;

    bool initLoadLayer(int sceneId, bool withBackground);
    void onCloseEvent(const GameEvents::LoadClose& event);
    void changePos(const engine::Vec2& point);
    engine::Sprite* getSpinner() const { return spinner; }

private:
    LoadUILayer() = default;
    engine::Sprite* spinner = nullptr;  // a child
};
