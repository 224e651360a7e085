#pragma once

#include <string>

#include "gameComponet/ui/parse/componet/KPComponent.h"

// A progress bar: an image file shown from one end up to a percentage of its length. Direction 0 fills
// from the left end to the right; direction 1 is held at its right end and fills to the left. A
// position given to the bar is its centre.
class KPLoadingBar : public KPComponent {
public:
    static KPLoadingBar* create(const rapidjson::Value& options);
    static KPLoadingBar* create(const std::string& file);

    // The image registered under the screen being built (while widget images are registered).
    void initBar(const std::string& file);
    void initBarWithImageName(const std::string& file);
    void setDirection(int value) { direction = value; }
    int getDirection() const { return direction; }
    // 0-100 shows that part of the bar; other values are kept but change nothing on screen.
    void setPercent(float value);
    float getPercent() const { return percent; }
    float getLength() const { return length; }
    float getBarHeight() const { return barHeight; }
    engine::Vec2 getBarPosPoint() const;
    void setTextureName(const std::string& file) { textureName = file; }
    const std::string& getTextureName() const { return textureName; }

    using KPComponent::setPosition;
    // Stores the centre moved by half the length towards the bar's fixed end.
    void setPosition(const engine::Vec2& centre) override;
    engine::Node* getRendNode() override;
    KPComponent* clone() override;

private:
    KPLoadingBar() = default;
    bool makeBar(const std::string& file, bool nineSliced);
    void placeBar();

    std::string textureName;
    engine::Node* bar = nullptr;  // a sprite or a nine-slice sprite; a child
    int direction = 0;
    float percent = 0.f;
    float length = 0.f;
    float barHeight = 0.f;
    engine::Vec2 centre;
};
