#pragma once

#include <string>

#include "gameComponet/ui/parse/componet/KPComponent.h"

// A whole number drawn from digit pictures of a sheet (frames prefix + character + ".png", the minus
// sign included), after an optional leading picture, placed by a horizontal anchor and centred
// vertically on the component's position. The sheet must be loaded first.
class KPNumber : public KPComponent {
public:
    // `sheet`: the sheet's file name; its texture is the name up to its last "." with ".png".
    static KPNumber* create(int number, const std::string& prefix, const std::string& sheet,
                            const std::string& leadFrame);

    void setAnchPoint(const engine::Vec2& anchor) override;
    engine::Size getSize() override;
    int getWidth() const { return width; }
    engine::Node* getContainer() const { return container; }

private:
    KPNumber() = default;
    bool initNumber(int number, const std::string& prefix, const std::string& sheet,
                    const std::string& leadFrame);

    int width = 0;
    int height = 0;
    engine::Vec2 rowAnchor;
    engine::Node* container = nullptr;  // a child
};
