#pragma once

#include "app/ZOrder.h"
#include "engine/base/RefArray.h"
#include "engine/base/RefPtr.h"
#include <string>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"

namespace GameEvents {
struct NetworkError;
struct TipInfo;
}  // namespace GameEvents

namespace engine {
class RefArray;
}

// The message layer every screen holds (z 2000): "TIP_INFO_EVENT" of type 1 opens the modal message
// prompt, any other type a toast (a banner with the text that slides down from the top edge, stays
// 2 s and slides back up; toasts show one at a time in firing order); "network_error" opens the
// network-error box. It blocks no touch itself.
class TipLayer : public engine::Layer {
public:
    static constexpr const char* kBannerImage = "xitongtishilan.png";
    static constexpr int kPromptZOrder = zorder::kTipPrompt;
    static constexpr int kNetworkBoxZOrder = zorder::kTipNetworkBox;
    static constexpr float kSlideSeconds = 1.f;
    static constexpr float kStaySeconds = 2.f;

    static TipLayer* create(int sceneId);
    ~TipLayer() override;

    void onTipInfo(const GameEvents::TipInfo& tip);
    void onNetWorkError(const GameEvents::NetworkError& event);
    // Starts the next toast when none is sliding.
    void update(float dt) override;
    void onMoveFinished(engine::Node* toast);

    engine::RefArray* getToastQueue() const { return toastQueue.get(); }
    bool isShowing() const { return showing; }
    const engine::Size& getBannerSize() const { return bannerSize; }

    // The banner's horizontal scale for a text this wide: a tenth of the banner wider than the text.
    // A banner of no width (its picture is missing) is left unscaled.
    static float bannerScaleFor(float textWidth, float bannerWidth);

private:
    TipLayer() = default;
    bool initTipLayer(int sceneId);
    void buildToast(const std::string& text);

    int sceneId = 0;
    engine::RefPtr<engine::RefArray> toastQueue;  // the toast on screen stays first until it is done
    bool showing = false;
    engine::Size bannerSize;
};
