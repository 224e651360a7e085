#pragma once

#include <string>

#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace engine {
class Sprite;
}

// A button of up to three pictures (resting, pressed, disabled), of which only the one shown is a
// child. It never calls anything itself: the UI layer decides when a release counts. Without a
// pressed picture a press enlarges the resting one; without a disabled picture disabling greys it.
class KPButton : public KPComponent {
public:
    // From a description node (the integer is not used).
    static KPButton* create(const rapidjson::Value& options, int unused);
    // From sprite frames.
    static KPButton* create(const std::string& normal);
    static KPButton* create(const std::string& normal, const std::string& pressed);
    static KPButton* create(const std::string& normal, const std::string& pressed,
                            const std::string& disabled);
    // From one image file registered under the scene: pressed looks the same, disabled is a grey copy.
    static KPButton* createWithImg(int sceneId, const std::string& file);
    static KPButton* createWithImg(int sceneId, const std::string& normal, const std::string& pressed,
                                   const std::string& disabled);
    ~KPButton() override;

    // Pictures from sprite frames; a pressed or disabled name that is empty or equal to the resting
    // name means no such picture.
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled);

    engine::Node* getRendNode() override;
    bool onTouchPressed(const engine::Vec2& point, bool hit) override;
    void onTouchReleased(const engine::Vec2& point) override;
    void onTouchCancelled() override;
    KPComponent* clone() override;
    void setEnable(bool enable) override;
    void setAnchPoint(const engine::Vec2& anchor) override;
    engine::Size getSize() override;

    int getPressState() const { return pressState; }
    void setCanCancelPressed(bool can) { canCancelPressed = can; }
    bool isCanCancelPressed() const { return canCancelPressed; }

    // Tabs: the resting and pressed pictures swap roles.
    void revertNormalAndPressImage();
    // Shows the resting (or the pressed) picture without changing the press state.
    void revertNormalImage();
    void revertPressImage();
    void changeNormalSpriteWithFrameName(const std::string& frameName);
    void changePressSpriteWithFrameName(const std::string& frameName);

    const std::string& getNormalName() const { return normalName; }
    const std::string& getPressedName() const { return pressedName; }
    const std::string& getDisabledName() const { return disabledName; }
    engine::Sprite* getNormalImage() const { return normalImage; }
    engine::Sprite* getPressedImage() const { return pressedImage; }
    engine::Sprite* getDisabledImage() const { return disabledImage; }

protected:
    KPButton() = default;
    void setImages(engine::Sprite* normal, engine::Sprite* pressed, engine::Sprite* disabled);
    void show(engine::Sprite* image);
    void hide(engine::Sprite* image);
    bool isShown(engine::Sprite* image) const;
    void dropPress();
    void replaceImage(engine::Sprite*& slot, std::string& name, const std::string& frameName);

    int pressState = 0;
    std::string normalName;
    std::string pressedName;
    std::string disabledName;
    engine::Sprite* normalImage = nullptr;
    engine::Sprite* pressedImage = nullptr;
    engine::Sprite* disabledImage = nullptr;
    float savedScale = 1.f;
    bool canCancelPressed = true;
};
