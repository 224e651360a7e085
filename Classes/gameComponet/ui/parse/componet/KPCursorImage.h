#pragma once

#include <string>

#include "gameComponet/ui/parse/componet/KPComponent.h"

namespace engine {
class Sprite;
}

// A slider knob that can be dragged along one axis (direction 0: x, any other: y) from its start
// position over `length`; `percent` is the fraction of the length it stands at. Offered by the
// toolkit; no description-file kind makes one.
class KPCursorImage : public KPComponent {
public:
    static KPCursorImage* create(const rapidjson::Value& options, int unused);
    static KPCursorImage* create(const std::string& pictureName);
    static KPCursorImage* create(engine::Sprite* like);
    void initWithImageName(const std::string& name);

    void setPercent(float fraction, bool move);
    float getPercent() const { return percent; }
    // Moves the knob and makes the point the new start position.
    void setCursorPosition(const engine::Vec2& point);

    virtual float getLength() const { return length; }
    virtual void setLength(float value) { length = value; }
    virtual int getDirection() const { return direction; }
    virtual void setDirection(int value) { direction = value; }
    virtual engine::Vec2 getStartPos() const { return startPos; }
    virtual void setStartPos(const engine::Vec2& point) { startPos = point; }
    virtual bool getEnable() const { return dragEnabled; }

    engine::Node* getRendNode() override;
    bool onTouchPressed(const engine::Vec2& point, bool hit) override;
    void onTouchReleased(const engine::Vec2& point) override;
    void onTouchMove(const engine::Vec2& point) override;
    KPComponent* clone() override;
    void setEnable(bool enable) override;

    bool isPressed() const { return pressed; }
    const std::string& getTextureName() const { return textureName; }

private:
    KPCursorImage() = default;
    void placeKnob(float along);

    engine::Sprite* knob = nullptr;  // a child, or null
    std::string textureName;
    bool pressed = false;
    float percent = 0.f;
    float length = 0.f;
    int direction = 0;
    engine::Vec2 startPos;
    bool dragEnabled = false;
};
