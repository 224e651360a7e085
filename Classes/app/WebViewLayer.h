#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace GameEvents {
struct WebClosed;
}  // namespace GameEvents

// A full-window white layer that blocks every touch while the Java side shows a web page, and
// goes when the page is closed ("web_closed").
class WebViewLayer : public engine::Layer {
public:
    // Asked before every other touch handler.
    static constexpr int kTouchPriority = -2147483632;

    static WebViewLayer* create();
    bool init() override;

    // Asks the Java side to show the page.
    void openURL(const std::string& address);
    void callbackClickBack(const GameEvents::WebClosed& event);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

private:
    WebViewLayer() = default;
    ~WebViewLayer() override;
};
