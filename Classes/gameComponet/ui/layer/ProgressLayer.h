#pragma once

#include "engine/scene/Layer.h"

class KPImageView;
class KPLabel;
class KPLoadingBar;

// The progress layer of a long wait. Kind 2 is the update screen's: the full-screen background,
// the logo near the top-left corner and, near the bottom, a loading bar over its frame with the
// text "正在更新.. N%".
class ProgressLayer : public engine::Layer {
public:
    static constexpr int kKindUpdate = 2;

    static ProgressLayer* create(int kind);
    bool initWithKind(int kind);

    // Shows or hides the bar, its frame and the text together.
    void setBarVisible(bool visible);
    bool isBarVisible() const;
    // Sets the bar and the text; the percent is clamped to 0..100 first.
    void setPercent(int percent);
    int getPercent() const { return percent; }
    KPLabel* getTextLabel() const { return text; }

private:
    ProgressLayer() = default;
    int kind = 0;
    int percent = 0;
    engine::Node* frame = nullptr;
    KPLoadingBar* bar = nullptr;
    KPLabel* text = nullptr;
};
