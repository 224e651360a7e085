#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class LayerColor;
}
class KPLabel;
class KPLoadingBar;
class UILayer;

// Two covers in one class. Kind 2 is the download screen: background, logo, a bar in its frame
// and "正在更新.. N%". Every other kind is an opaque white cover over the whole window whose
// opacity the caller steps. Registers no touch delegate: touches pass through it. GL thread only.
class ProgressLayer : public engine::Layer {
public:
    static constexpr int kDownloadKind = 2;

    static ProgressLayer* create(int kind);
    ~ProgressLayer() override;
    void initProgressLayer(int kind);

    // White cover only (0-255 expected; the value is converted to a whole number and held to 0-255).
    void setOpacity(float opacity);
    float getOpacity() const;
    using engine::Node::setOpacity;

    // Download screen only: the bar, its frame and the percentage text together.
    void setBarVisible(bool visible);
    void setPercent(int percent);

    void loadResource(const std::string&) {}
    void releaseResource() {}

    KPLoadingBar* getBar() const { return bar; }
    KPLabel* getLabel() const { return label; }
    UILayer* getUILayer() const { return uiLayer; }
    engine::LayerColor* getCover() const { return cover; }

    // "正在更新.. " + the percentage + "%".
    static std::string percentText(int percent);
    // Registers the download kind's background, logo and bar sheet with the screen that shows it,
    // so that they go with that screen instead of staying loaded for the rest of the run.
    static void registerDownloadPictures(int sceneId);

private:
    ProgressLayer() = default;

    KPLoadingBar* bar = nullptr;
    KPLabel* label = nullptr;
    UILayer* uiLayer = nullptr;
    engine::LayerColor* cover = nullptr;
};
