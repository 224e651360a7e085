#pragma once

#include <string>

#include "gameComponet/ui/parse/componet/KPComponent.h"

// A whole number drawn with one sprite frame per character (prefix + character + ".png", after an
// optional lead picture prefix + leadText + ".png"). A negative number is drawn with the sheet's
// "-" frame, or as 0 when the sheet has none. The sheet must be loaded by the user.
class NumberLayer : public KPComponent {
public:
    static NumberLayer* create(int number, const std::string& prefix, const std::string& sheet,
                               const std::string& leadText);
    static NumberLayer* createZero(int number, const std::string& prefix, const std::string& sheet,
                                   const std::string& leadText, bool zeroPad);

    // type 0: the new number at once; types 1 and 2: the old one turns away and the new one turns
    // in; any other type changes nothing. Before any number shows, every type acts as type 0.
    void changeNumber(int number, int type);
    // Places the number by the recorded anchor's x (0: left edge, 0.5: centre) at the point.
    void setPoint(const engine::Vec2& point);
    void setAnchPoint(const engine::Vec2& anchor) override;
    engine::Size getSize() override;
    int getNumber() const { return number; }
    int getWidth() const { return width; }
    // The digits as drawn ("" before the first draw), for checks.
    const std::string& getDrawnText() const { return drawnText; }

private:
    NumberLayer() = default;
    bool init(int number, const std::string& prefix, const std::string& sheet, const std::string& leadText,
              bool zeroPad);
    engine::Node* draw(int value);
    void placeContent();

    int width = 0;
    engine::Vec2 anchor{0.5f, 0.5f};
    std::string leadText;
    std::string prefix;
    engine::Node* numberSprite = nullptr;  // a child
    engine::Size size;
    bool zeroPad = false;
    int number = 0;
    std::string drawnText;
};
