#pragma once

#include "gameComponet/ui/layer/GameUILayer.h"

// The activities panel: one static entry, as its description file lays it out.
class ActivityUILayer : public GameUILayer {
public:
    // The hub's display opens it on the current screen.
    static ActivityUILayer* create(int sceneId);
    bool initLayer(int sceneId);
    void onCloseButtonClicked(engine::Ref* sender);

private:
    ActivityUILayer() = default;
    const ScreenDeclaration* declaration() const override;
};
