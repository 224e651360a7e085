#pragma once

#include "gameComponet/ui/parse/componet/KPComponent.h"

// A container of a fixed size (anchored at its bottom-left corner) that can clip its drawing to its
// area and remembers whether it was pressed, so a whole panel can act as one button. Clips nest: a
// panel inside a clipping panel draws only where both allow.
class KPPanel : public KPComponent {
public:
    static KPPanel* create(const rapidjson::Value& options);
    static KPPanel* create();

    void setClipAble(bool clip) { clipEnabled = clip; }
    bool isClip() const { return clipEnabled; }
    // A fixed clip area in world points, used instead of the panel's own area.
    void setClipRect(const engine::Rect& rect);
    void setRender(KPComponent* component) { renderComponent = component; }
    void setCanCancelPressed(bool can) { canCancelPressed = can; }
    bool isCanCancelPressed() const { return canCancelPressed; }
    int getPressState() const { return pressState; }
    engine::Rect getRect() const;

    void visit(engine::Renderer* renderer, const engine::AffineTransform& parentWorld) override;
    engine::Node* getRendNode() override;
    bool onTouchPressed(const engine::Vec2& point, bool hit) override;
    void onTouchReleased(const engine::Vec2& point) override;
    void onTouchCancelled() override;
    engine::Rect getComponentGameRect() override;
    KPComponent* clone() override;

protected:
    KPPanel() = default;
    bool initWithOptions(const rapidjson::Value& options);
    // The panel's settings and a clone of every child that can be copied.
    void copyPanelTo(KPPanel* other, bool withClipping) const;

    bool hasClipRect = false;
    int pressState = 0;
    bool clipEnabled = false;
    engine::Rect clipRect;
    KPComponent* renderComponent = nullptr;  // not owned
    bool canCancelPressed = false;
};

// The touchable panel of the description files: hands presses, releases and the enable switch on to
// the components inside it, so its buttons react together.
class KPButtonPanel : public KPPanel {
public:
    static KPButtonPanel* create(const rapidjson::Value& options);

    bool onTouchPressed(const engine::Vec2& point, bool hit) override;
    void onTouchReleased(const engine::Vec2& point) override;
    void onTouchCancelled() override;
    KPComponent* clone() override;
    void setEnable(bool enable) override;

private:
    KPButtonPanel() = default;
};
